// heapsort: sorts the real numbers typed at the console with a min-heap.
//
// A run, in order: title, prompt, entry until the first 0, the numbers as entered,
// the sort, the numbers largest first, a pause, exit. The exit status is 0 when the run
// did its work, 1 when standard input could not be read or standard output written.

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// ---- Limits and state ------------------------------------------------------

const int HEAP_MAX = 1000;           // the longest list that is sorted
const int VECTOR_MAX = HEAP_MAX + 1; // room for one number more, so a too long list shows
const int WEJSCIE_MAX = 4096;        // bytes of input read at a time: a terminal's whole line

static double vector[VECTOR_MAX]; // entered numbers in vector[0..size-1], in typed order
static int size;                  // how many numbers were entered
static double heap[HEAP_MAX + 1]; // the min-heap in heap[1..heap_size]; slot 0 unused
static int heap_size;             // how many values the heap holds

// Standard input, read in blocks through its descriptor, so that the end of input and a
// failed read mean the same on every C++ library. The bytes read and not yet taken are
// wejscie_poz..wejscie_kon.
static char wejscie[WEJSCIE_MAX];
static const char *wejscie_poz = wejscie;
static const char *wejscie_kon = wejscie;
static bool koniec_wejscia; // a read met the end of input or failed: none is tried again
static int blad_wejscia;    // why standard input could not be read (an errno), or 0
static int blad_wyjscia;    // why standard output could not be written (an errno), or 0

// ---- Min-heap --------------------------------------------------------------
//
// The children of slot i are slots 2i and 2i + 1, its parent is slot i / 2, and
//
//     heap[i / 2] <= heap[i]   for every i from 2 to heap_size,
//
// so heap[1] is the smallest value held. Each operation walks one path between the
// root and a leaf, moving a hole along it: one copy per level, no swaps. The callers
// keep 0 < heap_size <= HEAP_MAX where it matters; nothing here checks it.

// Adds x: the hole climbs from the new last slot while its parent is greater than x.
static void insert(double x)
{
    int hole = ++heap_size;
    int parent = hole / 2;
    while (parent != 0 && heap[parent] > x) {
        heap[hole] = heap[parent];
        hole = parent;
        parent = hole / 2;
    }
    heap[hole] = x;
}

// The smallest value held.
static double min()
{
    return heap[1];
}

// The slot of i's smaller child (the right one on a tie), or 0 when i has no child.
static int min_child(int i)
{
    int left = 2 * i;
    int right = left + 1;
    if (left > heap_size)
        return 0;
    if (right > heap_size)
        return left;
    return heap[right] > heap[left] ? left : right;
}

// Drops the root: the last value sinks from the root while a child is smaller.
static void remove_min()
{
    double last = heap[heap_size--]; // its old slot no longer counts as a child
    int hole = 1;
    int child = min_child(hole);
    while (child != 0 && last > heap[child]) {
        heap[hole] = heap[child];
        hole = child;
        child = min_child(child);
    }
    heap[hole] = last;
}

// ---- Heap sort -------------------------------------------------------------

// Sorts values[0..count-1] largest first through the heap; more than HEAP_MAX values
// are left as they are. The heap is empty before and after.
static void heapsort(double *values, int count)
{
    if (count > HEAP_MAX)
        return;
    for (int i = 0; i < count; ++i)
        insert(values[i]);
    for (int i = count - 1; i >= 0; --i) {
        values[i] = min();
        remove_min();
    }
}

// ---- Standard streams ------------------------------------------------------

const int EOF_ZNAK = -1; // what znak gives at the end of input

// Sends what standard output holds on to its device; false once it cannot be written,
// with the system's reason kept for the message.
static bool wypchnij()
{
    if (blad_wyjscia == 0 && !std::cout.flush())
        blad_wyjscia = errno != 0 ? errno : EIO;
    return blad_wyjscia == 0;
}

// Reads the next block of standard input, having first shown everything written so far;
// false at the end of input, when the read fails, or when nothing can be shown any more.
static bool wczytaj_blok()
{
    if (koniec_wejscia || !wypchnij())
        return false;
    for (;;) {
#ifdef _WIN32
        const int n = _read(0, wejscie, WEJSCIE_MAX);
#else
        const ssize_t n = read(STDIN_FILENO, wejscie, WEJSCIE_MAX);
#endif
        if (n > 0) {
            wejscie_poz = wejscie;
            wejscie_kon = wejscie + n;
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            blad_wejscia = errno;
        koniec_wejscia = true; // after Ctrl+D a terminal would read on; the user is done
        return false;
    }
}

// The next byte of input, not taken yet, or EOF_ZNAK when there is none.
static int znak()
{
    if (wejscie_poz == wejscie_kon && !wczytaj_blok())
        return EOF_ZNAK;
    return static_cast<unsigned char>(*wejscie_poz);
}

// Takes the byte znak gave; returns the one after it.
static int nastepny()
{
    ++wejscie_poz;
    return znak();
}

// ---- Number entry ----------------------------------------------------------
//
// A number is read as the stream's formatted extraction reads one, character by
// character, after white space (line ends included):
//
//     number   = [sign] mantissa [exponent]
//     mantissa = digit {digit} ["." {digit}]  |  "." digit {digit}
//     exponent = ("e" | "E") [sign] digit {digit}
//
// It ends at the first character that cannot continue it, which stays unread for the
// next read: "1-2" is 1 and -2, "1,5" is 1 and then the comma. Its value is what
// strtod makes of it; a value out of range (ERANGE, too large or too small) cannot be
// read. The text goes to the conversion in a normal form that fits a fixed buffer
// whatever the length typed: leading zeros dropped, the point moved into the exponent,
// and digits past CYFRY_MAX stood for by one sticky 1 when any of them is not 0. Correct
// rounding never needs more than 768 significant digits, so the value stays the same.

enum odczyt { LICZBA, KONIEC, NIECZYTELNA }; // a number, end of input, text not a number

const std::size_t CYFRY_MAX = 800;            // significant digits passed on to strtod
const std::size_t FRAGMENT_MAX = 24;          // characters of unreadable text quoted in a message
const std::size_t TEKST_MAX = CYFRY_MAX + 32; // the digits, and room for "-0.", "1", "e-100000"
// The exponent handed to strtod is clamped to WYKLADNIK_MAX: beyond it every value
// overflows or underflows. A typed exponent is taken exactly up to POTEGA_MAX, far more
// than the digits of any text could shift the point back.
const long long WYKLADNIK_MAX = 100000;
const long long POTEGA_MAX = 1000000000000000;

static char fragment[FRAGMENT_MAX]; // the start of the text read last, for a message
static std::size_t fragment_dl;     // how many characters that text has had so far
static bool po_odstepie;            // white space came before the text read last

// Takes c into the fragment and moves past it; returns the next character.
static int wez(int c)
{
    if (fragment_dl < FRAGMENT_MAX)
        fragment[fragment_dl] = static_cast<char>(c);
    ++fragment_dl;
    return nastepny();
}

// The value of a text in normal form, as strtod gives it; false when it is out of range.
// from_chars, where the library has it, gives the same correctly rounded double faster;
// strtod alone decides near the ends of the range, where its verdict is what counts.
static bool zamien(const char *tekst, const char *koniec, double *liczba)
{
#ifdef __cpp_lib_to_chars
    double szybko = 0;
    if (std::from_chars(tekst, koniec, szybko).ec == std::errc() && std::fabs(szybko) > DBL_MIN &&
        std::fabs(szybko) < DBL_MAX) {
        *liczba = szybko;
        return true;
    }
#else
    (void)koniec;
#endif
    errno = 0;
    const double wartosc = std::strtod(tekst, nullptr);
    if (errno == ERANGE)
        return false;
    *liczba = wartosc;
    return true;
}

// Reads the next number from standard input into *liczba. The characters taken for it
// start the fragment, which an error message quotes.
static odczyt czytaj_liczbe(double *liczba)
{
    fragment_dl = 0;
    po_odstepie = false;
    int c = znak();
    while (c != EOF_ZNAK && std::isspace(c)) {
        po_odstepie = true;
        c = nastepny();
    }
    if (c == EOF_ZNAK)
        return KONIEC;

    char tekst[TEKST_MAX]; // [-]0.DDD...[1]e<exponent>
    std::size_t n = 0;
    if (c == '+' || c == '-') {
        if (c == '-')
            tekst[n++] = '-';
        c = wez(c);
    }
    tekst[n++] = '0';
    tekst[n++] = '.';

    bool cyfra = false;      // the mantissa has a digit
    bool kropka = false;     // the point has been passed
    std::size_t cyfry = 0;   // significant digits in tekst
    bool reszta = false;     // a digit past CYFRY_MAX is not 0
    long long wykladnik = 0; // the value is 0.DDD... times ten to this
    for (;; c = wez(c)) {
        if (c == '.' && !kropka) {
            kropka = true;
            continue;
        }
        if (!std::isdigit(c))
            break;
        cyfra = true;
        if (cyfry == 0 && c == '0') { // a leading zero only moves the point
            if (kropka)
                --wykladnik;
            continue;
        }
        if (!kropka)
            ++wykladnik;
        if (cyfry < CYFRY_MAX)
            tekst[n + cyfry++] = static_cast<char>(c);
        else if (c != '0')
            reszta = true;
    }
    if (!cyfra)
        return NIECZYTELNA;
    n += cyfry;

    if (c == 'e' || c == 'E') {
        c = wez(c);
        bool ujemny = c == '-';
        if (c == '+' || c == '-')
            c = wez(c);
        if (!std::isdigit(c))
            return NIECZYTELNA;
        long long potega = 0;
        for (; std::isdigit(c); c = wez(c))
            if (potega < POTEGA_MAX) // past it the exact figure no longer matters
                potega = potega * 10 + (c - '0');
        wykladnik += ujemny ? -potega : potega;
    }

    if (cyfry == 0) { // a zero in any notation
        tekst[n++] = '0';
        wykladnik = 0;
    }
    if (reszta)
        tekst[n++] = '1';
    if (wykladnik > WYKLADNIK_MAX)
        wykladnik = WYKLADNIK_MAX;
    if (wykladnik < -WYKLADNIK_MAX)
        wykladnik = -WYKLADNIK_MAX;
    tekst[n++] = 'e';
    char *koniec = std::to_chars(tekst + n, tekst + sizeof tekst - 1, wykladnik).ptr; // fits
    *koniec = '\0';
    return zamien(tekst, koniec, liczba) ? LICZBA : NIECZYTELNA;
}

// Tells on standard error that entry ended at text that is not a number, quoting the
// start of that text up to the next white space (control characters escaped). A comma
// right after a number is taken for a decimal comma, and the message says what to type.
static void zglos_nieczytelna(bool po_liczbie)
{
    int c = znak();
    while (fragment_dl <= FRAGMENT_MAX && c != EOF_ZNAK && !std::isspace(c))
        c = wez(c);

    static const char HEX[] = "0123456789ABCDEF";
    char cytat[4 * FRAGMENT_MAX + 1]; // each character escaped at most as \xNN
    std::size_t n = 0;
    for (std::size_t i = 0; i < fragment_dl && i < FRAGMENT_MAX; ++i) {
        unsigned char z = static_cast<unsigned char>(fragment[i]);
        if (!std::isprint(z)) {
            cytat[n++] = '\\';
            cytat[n++] = 'x';
            cytat[n++] = HEX[z / 16];
            cytat[n++] = HEX[z % 16];
        } else {
            if (z == '"' || z == '\\')
                cytat[n++] = '\\';
            cytat[n++] = static_cast<char>(z);
        }
    }
    cytat[n] = '\0';
    const bool przecinek = po_liczbie && fragment_dl > 0 && fragment[0] == ',';
    std::cerr << "Blad: nie mozna odczytac liczby \"" << cytat
              << (fragment_dl > FRAGMENT_MAX ? "..." : "") << "\" - wprowadzanie zakonczone"
              << (przecinek ? " (ulamki zapisuj z kropka, np. 1.5)" : "") << "\n";
}

// Reads numbers into vector until a 0, and sets size. Entry also stops, keeping what
// was stored, at the end of input, at text that is not a number, with vector full, or
// when standard input cannot be read.
static void wprowadzanie_liczb()
{
    int licznik = 0;
    while (licznik < VECTOR_MAX) {
        double liczba = 0;
        odczyt wynik = czytaj_liczbe(&liczba);
        if (wynik == NIECZYTELNA)
            zglos_nieczytelna(licznik > 0 && !po_odstepie);
        if (wynik != LICZBA || liczba == 0) // -0, 0.0 and 0e5 end entry too
            break;
        vector[licznik++] = liczba;
    }
    size = licznik;
    if (blad_wejscia != 0)
        std::cerr << "Blad: nie mozna czytac standardowego wejscia (" << std::strerror(blad_wejscia)
                  << ") - wprowadzanie zakonczone\n";
}

// ---- Output and pause ------------------------------------------------------

// Writes vector[0..size-1] in the stream's default format, each followed by ", ". That
// format is printf's %g: to_chars writes it exactly, without printf's machinery, into a
// block that goes out whole.
static void drukowanie_tablicy()
{
    const int PRECYZJA = 6;            // the stream's default precision
    const std::size_t LICZBA_MAX = 32; // room for "-1.23457e-308, " and more
    const std::size_t BLOK_MAX = 4096; // bytes written at a time
    char blok[BLOK_MAX];
    char *koniec = blok;
    for (int i = 0; i < size; ++i) {
        if (static_cast<std::size_t>(blok + sizeof blok - koniec) < LICZBA_MAX) {
            std::cout.write(blok, koniec - blok);
            koniec = blok;
        }
        koniec = std::to_chars(koniec, blok + sizeof blok, vector[i], std::chars_format::general,
                               PRECYZJA)
                     .ptr;
        *koniec++ = ',';
        *koniec++ = ' ';
    }
    std::cout.write(blok, koniec - blok);
}

// Keeps the listings on the screen until the user has read them.
static void pauza()
{
#ifdef _WIN32
    (void)std::system("PAUSE"); // whatever it returns, the run has done its work
#else
    // No POSIX shell knows PAUSE, and asking one would run whatever program of that name
    // comes first on PATH. Wait here instead, and only for a person at a terminal who
    // has not ended the input already.
    if (koniec_wejscia || isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return;
    // The rest of the entry's last line, typed already, is no answer to the pause.
    const void *koniec_linii =
        std::memchr(wejscie_poz, '\n', static_cast<std::size_t>(wejscie_kon - wejscie_poz));
    wejscie_poz =
        koniec_linii != nullptr ? static_cast<const char *>(koniec_linii) + 1 : wejscie_kon;
    std::cout << "Nacisnij ENTER, aby zakonczyc . . . ";
    int c = znak();
    while (c != EOF_ZNAK && c != '\n')
        c = nastepny();
    if (c == EOF_ZNAK)
        std::cout << "\n"; // the shell's prompt then starts on a line of its own
#endif
}

// Shows what is left to show and says what failed, if anything; the exit status.
static int zakonczenie()
{
    if (wypchnij())
        return blad_wejscia != 0 ? 1 : 0;
    std::cerr << "Blad: nie mozna pisac na standardowe wyjscie (" << std::strerror(blad_wyjscia)
              << ")\n";
    return 1;
}

// ---- Dialogue --------------------------------------------------------------

int main()
{
    std::ios_base::sync_with_stdio(false); // own stream buffers: no C library call per write
    std::cout << "Program sortujacy liczby stosuja metode wstawiania do kopca\n";
    std::cout
        << "Podaj liczby do sortowania, kazda potwierdz ENTERem, 0 konczy wprowadzanie liczb\n";
    wprowadzanie_liczb();
    std::cout << "Wprowadzone liczby przed sortowaniem:\n";
    drukowanie_tablicy();
    std::cout << "\n";
    heapsort(vector, size);
    if (size > HEAP_MAX)
        std::cerr << "Uwaga: wprowadzono wiecej niz " << HEAP_MAX
                  << " liczb - nie zostaly posortowane\n";
    std::cout << "Wprowadzone liczby po posortowaniu:\n";
    drukowanie_tablicy();
    std::cout << "\n";
    if (wypchnij() && blad_wejscia == 0)
        pauza();
    return zakonczenie();
}
