// heapsort: sorts the real numbers typed at the console with a min-heap.
//
// A run, in order: title, prompt, entry until the first 0, the numbers as entered,
// the sort, the numbers largest first, a pause, exit status 0.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#ifndef _WIN32
#include <unistd.h>
#endif

// ---- Limits and state ------------------------------------------------------

const int HEAP_MAX = 1000;           // the longest list that is sorted
const int VECTOR_MAX = HEAP_MAX + 1; // room for one number more, so a too long list shows

static double vector[VECTOR_MAX]; // entered numbers in vector[0..size-1], in typed order
static int size;                  // how many numbers were entered
static double heap[HEAP_MAX + 1]; // the min-heap in heap[1..heap_size]; slot 0 unused
static int heap_size;             // how many values the heap holds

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
// read. The text goes to strtod in a normal form that fits a fixed buffer whatever the
// length typed: leading zeros dropped, the point moved into the exponent, and digits past
// CYFRY_MAX stood for by one sticky 1 when any of them is not 0. Correct rounding never
// needs more than 768 significant digits, so the value stays the same.

enum odczyt { LICZBA, KONIEC, NIECZYTELNA }; // a number, end of input, text not a number

const std::size_t CYFRY_MAX = 800;            // significant digits passed on to strtod
const std::size_t FRAGMENT_MAX = 24;          // characters of unreadable text quoted in a message
const std::size_t TEKST_MAX = CYFRY_MAX + 32; // the digits, and room for "-0.", "1", "e-100000"
// The exponent handed to strtod is clamped to WYKLADNIK_MAX: beyond it every value
// overflows or underflows. A typed exponent is taken exactly up to POTEGA_MAX, far more
// than the digits of any text could shift the point back.
const long long WYKLADNIK_MAX = 100000;
const long long POTEGA_MAX = 1000000000000000;

const int EOF_ZNAK = std::char_traits<char>::eof(); // what the stream gives at the end

// Moves past c, keeping it in the fragment (up to one character more than is quoted,
// to tell that the text goes on); returns the next character.
static int wez(int c, char *fragment)
{
    std::size_t dlugosc = std::strlen(fragment);
    if (dlugosc <= FRAGMENT_MAX) {
        fragment[dlugosc] = static_cast<char>(c);
        fragment[dlugosc + 1] = '\0';
    }
    return std::cin.rdbuf()->snextc();
}

// Reads the next number from standard input into *liczba. The characters taken for it
// start the fragment (FRAGMENT_MAX + 2 chars), which an error message quotes.
static odczyt czytaj_liczbe(double *liczba, char *fragment)
{
    std::streambuf *wejscie = std::cin.rdbuf();
    if (std::cin.tie() != nullptr)
        std::cin.tie()->flush(); // whatever was asked for is on the console before we wait
    fragment[0] = '\0';

    int c = wejscie->sgetc();
    while (c != EOF_ZNAK && std::isspace(c))
        c = wejscie->snextc();
    if (c == EOF_ZNAK)
        return KONIEC;

    char tekst[TEKST_MAX]; // [-]0.DDD...[1]e<exponent>
    std::size_t n = 0;
    if (c == '+' || c == '-') {
        if (c == '-')
            tekst[n++] = '-';
        c = wez(c, fragment);
    }
    tekst[n++] = '0';
    tekst[n++] = '.';

    bool cyfra = false;      // the mantissa has a digit
    bool kropka = false;     // the point has been passed
    std::size_t cyfry = 0;   // significant digits in tekst
    bool reszta = false;     // a digit past CYFRY_MAX is not 0
    long long wykladnik = 0; // the value is 0.DDD... times ten to this
    for (;; c = wez(c, fragment)) {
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
        c = wez(c, fragment);
        bool ujemny = c == '-';
        if (c == '+' || c == '-')
            c = wez(c, fragment);
        if (!std::isdigit(c))
            return NIECZYTELNA;
        long long potega = 0;
        for (; std::isdigit(c); c = wez(c, fragment))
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
    *std::to_chars(tekst + n, tekst + sizeof tekst - 1, wykladnik).ptr = '\0'; // always fits

    errno = 0;
    double wartosc = std::strtod(tekst, nullptr);
    if (errno == ERANGE)
        return NIECZYTELNA;
    *liczba = wartosc;
    return LICZBA;
}

// Tells on standard error that entry ended at text that is not a number, quoting the
// start of that text up to the next white space (control characters escaped).
static void zglos_nieczytelna(char *fragment)
{
    std::size_t dlugosc = std::strlen(fragment);
    int c = std::cin.rdbuf()->sgetc();
    while (dlugosc <= FRAGMENT_MAX && c != EOF_ZNAK && !std::isspace(c)) {
        c = wez(c, fragment);
        ++dlugosc;
    }

    static const char HEX[] = "0123456789ABCDEF";
    char cytat[4 * FRAGMENT_MAX + 1]; // each character escaped at most as \xNN
    std::size_t n = 0;
    for (std::size_t i = 0; i < dlugosc && i < FRAGMENT_MAX; ++i) {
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
    std::cerr << "Blad: nie mozna odczytac liczby \"" << cytat
              << (dlugosc > FRAGMENT_MAX ? "..." : "") << "\" - wprowadzanie zakonczone\n";
}

// Reads numbers into vector until a 0, and sets size. Entry also stops, keeping what
// was stored, at the end of input, at text that is not a number, or with vector full.
static void wprowadzanie_liczb()
{
    char fragment[FRAGMENT_MAX + 2];
    int licznik = 0;
    while (licznik < VECTOR_MAX) {
        double liczba = 0;
        odczyt wynik = czytaj_liczbe(&liczba, fragment);
        if (wynik == NIECZYTELNA)
            zglos_nieczytelna(fragment);
        if (wynik != LICZBA || liczba == 0) // -0, 0.0 and 0e5 end entry too
            break;
        vector[licznik++] = liczba;
    }
    size = licznik;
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
    std::cout.flush();          // the interpreter's text must come after the listings
    (void)std::system("PAUSE"); // whatever it returns, the run has done its work
#else
    // No POSIX shell knows PAUSE, and asking one would run whatever program of that name
    // comes first on PATH. Wait here instead, and only for a person at a terminal.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return;
    std::streambuf *wejscie = std::cin.rdbuf();
    int c = wejscie->sgetc();
    while (c != EOF_ZNAK && c != '\n') // the rest of the line with the 0 does not count
        c = wejscie->snextc();
    if (c == EOF_ZNAK)
        return;
    std::cout << "Nacisnij ENTER, aby zakonczyc . . . " << std::flush;
    do
        c = wejscie->snextc();
    while (c != EOF_ZNAK && c != '\n');
#endif
}

// ---- Dialogue --------------------------------------------------------------

int main()
{
    std::ios_base::sync_with_stdio(false); // own stream buffers: no C library call per character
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
    pauza();
    return 0;
}
