// heapsort: sorts the real numbers typed at the console with a min-heap.
//
// A run, in order: the command line, title, prompt, entry until the first 0, the numbers
// as entered, the sort, the numbers largest first, a pause, exit. The exit status is 0
// when the run did its work, 1 when its input could not be read or standard output
// written, 2 for a command line it does not understand.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// from_chars for doubles as a header: the code libstdc++ carries inside, without the
// runtime that its library function pulls in (memory resources, exceptions), and on
// every C++ library, libc++ 14 included, which has none.
#include <fast_float/fast_float.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX // windows.h would make min a macro
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <shellapi.h>
#ifndef STDIN_FILENO
#define STDIN_FILENO 0
#endif
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

#ifndef HEAPSORT_VERSION
#define HEAPSORT_VERSION "(wersja nieznana)" // the build names it; a build by hand may not
#endif

// Windows hands the command line over as UTF-16 whatever its code page, so a file name
// with any letters in it opens there; elsewhere arguments are bytes.
#ifdef _WIN32
using znak_arg = wchar_t;
#define ARG(tekst) L##tekst
#else
using znak_arg = char;
#define ARG(tekst) tekst
#endif

// ---- Limits and state ------------------------------------------------------

const int HEAP_MAX = 1000;              // the longest list that is sorted
const int VECTOR_MAX = HEAP_MAX + 1;    // room for one number more, so a too long list shows
const std::size_t WEJSCIE_MAX = 4096;   // bytes of input read at a time: a terminal's whole line
const std::size_t WYJSCIE_MAX = 4096;   // bytes of output gathered before they are written
const std::size_t KOMUNIKAT_MAX = 1024; // the longest message written to standard error at once
const std::size_t FRAGMENT_MAX = 24;    // characters of unreadable text quoted in a message
const std::size_t FRAGMENT_BAJTY = 4 * (FRAGMENT_MAX + 1); // kept of it: a character more, in UTF-8
const std::size_t LICZBA_TEKST_MAX = 32; // room for a number as text: "-2.22507e-308" and more
const unsigned ASCII_KONIEC = 0x80;      // the bytes below it are ASCII

static double vector[VECTOR_MAX]; // entered numbers in vector[0..size-1], in typed order
static int size;                  // how many numbers were entered
static double heap[HEAP_MAX + 1]; // the min-heap in heap[1..heap_size]; slot 0 unused
static int heap_size;             // how many values the heap holds
static bool kroki;                // --kroki: the heap is shown after every step of the sort

// With --html the sort is recorded for the page: every slot a step writes, with the value
// written; where each step's writes end; and the slot whose value stopped the step's walk.
// A step writes one slot per level of the heap at most. Each comparison that moved a value
// shows as that move; the one that stopped the walk moved nothing, so its slot is noted.
// Noting is plain stores, nothing the heap's loops must wait for: the page finds each
// value's place in the table of values only when it is written.
const int POZIOMY_MAX = 10;                     // levels of a heap of HEAP_MAX values
const int KROKI_MAX = 2 * HEAP_MAX;             // an insert and a removal per value
const int ZAPISY_MAX = KROKI_MAX * POZIOMY_MAX; // slots written by a whole sort, at most
static_assert((1 << POZIOMY_MAX) > HEAP_MAX, "a level more than the heap can fill");
static const znak_arg *strona_plik;         // --html: the page's file, or null
static std::int16_t zapis_slot[ZAPISY_MAX]; // the slots written, in order
static double zapis_wartosc[ZAPISY_MAX];    // the value each got
static int zapisy_n;
static int koniec_kroku[KROKI_MAX];          // zapisy_n after each step
static double wartosc_kroku[KROKI_MAX];      // the value each step inserted or removed
static std::int16_t koniec_drogi[KROKI_MAX]; // the slot compared last, 0 where none stopped it
static int kroki_n;

// The table of values: each value entered, once, with its text as the listings write it,
// keyed by its bits. The listings find a kept text instead of making it again, and the
// page's record names a value by its place here. Open addressing: a slot holds one more
// than a place, 0 when free; places fill as values are first written, so a short run
// touches few pages. Only the values entered are ever written: the table never fills.
const std::size_t WARTOSCI_SLOTY = 2048;  // over twice VECTOR_MAX: a short search
const std::size_t WARTOSC_TEKST_MAX = 15; // a value's text: "-2.22507e-308" and more
static std::uint64_t wartosci_bity[VECTOR_MAX];
static char wartosci_tekst[VECTOR_MAX][WARTOSC_TEKST_MAX + 1]; // each text after its length
static std::uint16_t wartosci_sloty[WARTOSCI_SLOTY];
static std::uint16_t wartosci_n;

// The page goes out through a buffer of its own, into the file PLIK names: the one the look
// before the run found and holds open, or a new one; or where standard output or error goes.
// With no file open yet, the buffer's bytes are only counted: the page's length.
static char strona_bufor[WYJSCIE_MAX];
static std::size_t strona_dl;
static std::size_t strona_razem; // the page's bytes, counted
static int strona_fd = -1;
static int blad_strony; // why the page could not be written (an errno), or 0
#ifdef _WIN32
static DWORD blad_strony_win; // or the system's code, where Windows itself said no
#endif

// The command line, kept for its file operands, which are opened one by one as entry
// reaches them. Without any, standard input is the one source.
static const znak_arg *const *argumenty;
static int argumenty_n;
static int nastepny_argument = 1;    // where the search for the next operand goes on
static bool po_opcjach;              // that search has passed "--"
static bool wziete_zrodlo;           // a source has been taken: no stand-in for a missing operand
static int zrodlo = -1;              // the descriptor read now, or -1 between sources
static const znak_arg *nazwa_zrodla; // its file name, or null for standard input
static bool poczatek_zrodla;         // nothing read from it yet: a byte-order mark may start it
static bool koniec_zrodla;           // it has given its last byte: no read is tried again

// How the source read now is written: bytes as they are (ASCII, UTF-8, a code page), or
// UTF-16 in either byte order, which the reader gets as UTF-8. A UTF-16 byte that makes no
// character comes to it as ZNACZNIK and the byte's two halves, each 0x80 | 4 bits: text
// that is no number and that a message shows as the byte it is.
enum kodowanie { BAJTY, UTF16LE, UTF16BE };
static kodowanie kodowanie_zrodla;
const unsigned char ZNACZNIK = 0xFF;       // never in the UTF-8 that UTF-16 makes
const std::size_t UTF16_MAX = WEJSCIE_MAX; // bytes read at a time from a UTF-16 source
static char utf16[UTF16_MAX];              // read from it, not yet given to the reader
static std::size_t utf16_dl;

// The input, read in blocks through its descriptor, so that the end of input and a failed
// read mean the same on every C++ library. The bytes read and not yet taken are
// wejscie_poz..wejscie_kon.
static char wejscie[WEJSCIE_MAX];
static const char *wejscie_poz = wejscie;
static const char *wejscie_kon = wejscie;
static bool koniec_wejscia;        // every source is read or failed: no read is tried again
static bool koniec_stdin;          // standard input has met its end: the user is done typing
static char ostatni_stdin = '\n';  // the last byte read from standard input
static int blad_wejscia;           // why the input could not be read (an errno), or 0
static const znak_arg *blad_pliku; // the file that could not be read, or null for standard input
static bool wiersz_uciety; // the terminal cut a line: entry ends at the number before the cut

// Standard output goes through one buffer, written out when full, before every read that
// can wait and at the end. Standard error gets each message whole: in one write, or where
// it quotes a long name, in several as the message buffer fills.
static char wyjscie[WYJSCIE_MAX];
static std::size_t wyjscie_dl;
static int blad_wyjscia; // why standard output could not be written (an errno), or 0
static char komunikat[KOMUNIKAT_MAX];
static std::size_t komunikat_dl;

#ifndef _WIN32
// The pause changes the terminal while it waits, and puts it back on every way out, a
// signal's too: the settings it found, and its own, with no echo.
static termios terminal_przed;
static termios terminal_pauzy;
static bool terminal_zmieniony; // the settings could be read, so are changed and restored
static volatile sig_atomic_t pauza_na_terminalu; // the terminal has the pause's settings now
static bool wklejki_znaczone;                    // the terminal is asked to mark pastes
static bool w_wklejce;                           // between a paste's start and end marks
static std::size_t znacznik_dl;                  // bytes of a paste's mark read so far
#endif

// ---- Record of the sort ----------------------------------------------------

// Notes, for the page, that the heap's slot has just been written.
static void notuj_zapis(int slot)
{
    if (strona_plik == nullptr || zapisy_n == ZAPISY_MAX)
        return;
    zapis_slot[zapisy_n] = static_cast<std::int16_t>(slot);
    zapis_wartosc[zapisy_n++] = heap[slot];
}

// Notes, for the page, that the walk of the step being made stopped at a comparison with
// the value in slot, or with none (0) at the root or a leaf.
static void notuj_koniec(int slot)
{
    if (strona_plik == nullptr || kroki_n == KROKI_MAX)
        return;
    koniec_drogi[kroki_n] = static_cast<std::int16_t>(slot);
}

// Notes, for the page, that a step which inserted or removed x is done.
static void notuj_krok(double x)
{
    if (strona_plik == nullptr || kroki_n == KROKI_MAX)
        return;
    koniec_kroku[kroki_n] = zapisy_n;
    wartosc_kroku[kroki_n++] = x;
}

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
        notuj_zapis(hole);
        hole = parent;
        parent = hole / 2;
    }
    heap[hole] = x;
    notuj_zapis(hole);
    notuj_koniec(parent);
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
        notuj_zapis(hole);
        hole = child;
        child = min_child(child);
    }
    heap[hole] = last;
    notuj_zapis(hole);
    notuj_koniec(child);
}

// ---- Heap sort -------------------------------------------------------------

static void pokaz_krok(const char *co, double x);

// Sorts values[0..count-1] largest first through the heap; more than HEAP_MAX values
// are left as they are. The heap is empty before and after. With --kroki every step is
// shown as the heap stands after it; with --html each is noted for the page.
static void heapsort(double *values, int count)
{
    if (count > HEAP_MAX)
        return;
    for (int i = 0; i < count; ++i) {
        insert(values[i]);
        if (kroki)
            pokaz_krok("wstawiono ", values[i]);
        notuj_krok(values[i]);
    }
    for (int i = count - 1; i >= 0; --i) {
        values[i] = min();
        remove_min();
        if (kroki)
            pokaz_krok("usunieto ", values[i]);
        notuj_krok(values[i]);
    }
}

// ---- Descriptors -----------------------------------------------------------

enum kierunek { CZYTANIE, PISANIE };

// Whether a read or write on fd that gave wynik is to be made again: it was interrupted,
// or the descriptor, left non-blocking by another program, was not ready yet, and now is.
static bool jeszcze_raz(int fd, kierunek k, long wynik)
{
    if (wynik >= 0)
        return false;
#ifdef _WIN32
    (void)fd;
    (void)k;
#else
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd gotowy{fd, static_cast<short>(k == PISANIE ? POLLOUT : POLLIN), 0};
        (void)poll(&gotowy, 1, -1); // whatever it says, the next call tells
        return true;
    }
#endif
    return errno == EINTR;
}

// One read of up to n bytes from fd; the count, 0 at the end of input, -1 with errno set
// when the read failed.
static long czytaj(int fd, char *cel, std::size_t n)
{
    long wynik = 0;
    do {
#ifdef _WIN32
        wynik = _read(fd, cel, static_cast<unsigned>(n));
#else
        wynik = read(fd, cel, n);
#endif
    } while (jeszcze_raz(fd, CZYTANIE, wynik));
    return wynik;
}

// Writes all n bytes to fd; 0, or the errno of the write that failed.
static int zapisz(int fd, const char *dane, std::size_t n)
{
    while (n > 0) {
#ifdef _WIN32
        const long wynik = _write(fd, dane, static_cast<unsigned>(n));
#else
        const long wynik = write(fd, dane, n);
#endif
        if (jeszcze_raz(fd, PISANIE, wynik))
            continue;
        if (wynik <= 0)
            return wynik < 0 ? errno : EIO;
        const std::size_t zapisane =
            static_cast<std::size_t>(wynik) < n ? static_cast<std::size_t>(wynik) : n;
        dane += zapisane;
        n -= zapisane;
    }
    return 0;
}

// Whether both standard input and standard output are a console or terminal, where a
// person reads and types; a file or a pipe on either side means a script.
static bool przy_konsoli()
{
#ifdef _WIN32
    DWORD tryb = 0; // _isatty would also say yes for NUL and any other character device
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &tryb) != 0 &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &tryb) != 0;
#else
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
#endif
}

// ---- Output ----------------------------------------------------------------

// Sends what the output buffer holds to standard output; false once it cannot be written,
// with the system's reason kept for the message. Output that cannot be written is dropped.
static bool wypchnij()
{
    if (blad_wyjscia == 0 && wyjscie_dl > 0)
        blad_wyjscia = zapisz(1, wyjscie, wyjscie_dl);
    wyjscie_dl = 0;
    return blad_wyjscia == 0;
}

// Appends n bytes to a buffer of WYJSCIE_MAX bytes that holds *dl, sending it on with
// wyslij whenever it fills. Standard output and the page are both written this way.
static void dopisz(char *bufor, std::size_t *dl, bool (*wyslij)(), const char *tekst, std::size_t n)
{
    while (n > WYJSCIE_MAX - *dl) {
        const std::size_t czesc = WYJSCIE_MAX - *dl;
        std::memcpy(bufor + *dl, tekst, czesc);
        *dl += czesc;
        tekst += czesc;
        n -= czesc;
        wyslij();
    }
    std::memcpy(bufor + *dl, tekst, n);
    *dl += n;
}

// Appends n bytes to the output.
static void pisz_bajty(const char *tekst, std::size_t n)
{
    dopisz(wyjscie, &wyjscie_dl, wypchnij, tekst, n);
}

static void pisz(const char *tekst)
{
    pisz_bajty(tekst, std::strlen(tekst));
}

// Makes x's text as printf's %g does, into tekst; its length. At most six significant
// digits, no trailing zeros, and the exponent form below 1e-4 and from 1e6 on. When the
// shortest text that reads back as x has six digits or fewer, they are %g's digits, so
// it is only laid out; otherwise (and for subnormals, whose shortest text is shorter
// than their value) x is rounded.
static std::size_t tekst_liczby(double x, char *tekst)
{
    const int PRECYZJA = 6;         // %g's default
    char naukowa[LICZBA_TEKST_MAX]; // the shortest text in exponent form: [-]d[.ddd]e±dd
    const char *koniec =
        std::to_chars(naukowa, naukowa + sizeof naukowa, x, std::chars_format::scientific).ptr;
    const char *e = static_cast<const char *>(
        std::memchr(naukowa, 'e', static_cast<std::size_t>(koniec - naukowa)));
    const char *cyfry = naukowa + (naukowa[0] == '-' ? 1 : 0);
    const std::ptrdiff_t dl_mantysy = e != nullptr ? e - cyfry : 0;
    const std::ptrdiff_t ile_cyfr =
        dl_mantysy > 1 ? dl_mantysy - 1 : dl_mantysy; // without the point
    const bool normalna = x >= DBL_MIN || x <= -DBL_MIN;
    if (e == nullptr || ile_cyfr > PRECYZJA || !normalna)
        return static_cast<std::size_t>(
            std::to_chars(tekst, tekst + LICZBA_TEKST_MAX, x, std::chars_format::general, PRECYZJA)
                .ptr -
            tekst);
    int wykladnik = 0;
    for (const char *p = e + 2; p < koniec; ++p)
        wykladnik = wykladnik * 10 + (*p - '0');
    if (e[1] == '-')
        wykladnik = -wykladnik;
    if (wykladnik < -4 || wykladnik >= PRECYZJA) { // %g's exponent form is this text
        std::memcpy(tekst, naukowa, static_cast<std::size_t>(koniec - naukowa));
        return static_cast<std::size_t>(koniec - naukowa);
    }
    // Fixed form: the digits d, ddd... around the point the exponent puts.
    char *p = tekst;
    if (naukowa[0] == '-')
        *p++ = '-';
    char same_cyfry[PRECYZJA]; // the digits without the point
    same_cyfry[0] = cyfry[0];
    for (std::ptrdiff_t i = 1; i < ile_cyfr; ++i)
        same_cyfry[i] = cyfry[i + 1];
    if (wykladnik < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > wykladnik; --i)
            *p++ = '0';
        for (std::ptrdiff_t i = 0; i < ile_cyfr; ++i)
            *p++ = same_cyfry[i];
    } else {
        for (std::ptrdiff_t i = 0; i <= wykladnik; ++i)
            *p++ = i < ile_cyfr ? same_cyfry[i] : '0';
        if (ile_cyfr > wykladnik + 1)
            *p++ = '.';
        for (std::ptrdiff_t i = wykladnik + 1; i < ile_cyfr; ++i)
            *p++ = same_cyfry[i];
    }
    return static_cast<std::size_t>(p - tekst);
}

// x's place in the table of values, its text made and kept when it is new; -1 where it
// cannot be kept. Making a text costs far more than finding it.
static int nr_wartosci(double x)
{
    const std::uint64_t MIESZAJ = 0x9E3779B97F4A7C15U; // 2^64 / golden ratio: spreads the bits
    const unsigned KLUCZ_BITY = 64;
    const unsigned SLOTY_BITY = 11;
    static_assert(WARTOSCI_SLOTY == std::size_t{1} << SLOTY_BITY, "the hash fills the table");
    std::uint64_t bity = 0;
    std::memcpy(&bity, &x, sizeof bity);
    std::size_t slot = static_cast<std::size_t>((bity * MIESZAJ) >> (KLUCZ_BITY - SLOTY_BITY));
    while (wartosci_sloty[slot] != 0 && wartosci_bity[wartosci_sloty[slot] - 1] != bity)
        slot = (slot + 1) & (WARTOSCI_SLOTY - 1);
    if (wartosci_sloty[slot] != 0)
        return wartosci_sloty[slot] - 1;
    char tekst[LICZBA_TEKST_MAX];
    const std::size_t dl = tekst_liczby(x, tekst);
    if (wartosci_n == VECTOR_MAX || dl > WARTOSC_TEKST_MAX)
        return -1;
    char *nowy = wartosci_tekst[wartosci_n];
    nowy[0] = static_cast<char>(dl);
    std::memcpy(nowy + 1, tekst, dl);
    wartosci_bity[wartosci_n++] = bity;
    wartosci_sloty[slot] = wartosci_n;
    return wartosci_n - 1;
}

// Writes x as the listings show it, from the table of values: the second listing and the
// steps show the same values again.
static void pisz_liczbe(double x)
{
    const int nr = nr_wartosci(x);
    if (nr >= 0) {
        const char *znany = wartosci_tekst[nr];
        pisz_bajty(znany + 1, static_cast<unsigned char>(znany[0]));
        return;
    }
    char tekst[LICZBA_TEKST_MAX];
    pisz_bajty(tekst, tekst_liczby(x, tekst));
}

// ---- Messages --------------------------------------------------------------

// Writes what the message buffer holds to standard error, after all output before it,
// and empties it. Where standard error cannot be written there is nobody left to tell:
// the write is dropped and the run goes on. A reader of standard error that has gone
// must not end the run by SIGPIPE either, so the signal is ignored for this write alone;
// standard output keeps it, and ends by it as other filters do. The program has one
// thread: nothing else can write in that moment.
static void kom_wyslij()
{
    wypchnij();
#ifdef _WIN32
    (void)zapisz(2, komunikat, komunikat_dl);
#else
    struct sigaction ignoruj {};
    struct sigaction bylo {};
    ignoruj.sa_handler = SIG_IGN;
    (void)sigemptyset(&ignoruj.sa_mask);
    const bool zmieniony = sigaction(SIGPIPE, &ignoruj, &bylo) == 0;
    (void)zapisz(2, komunikat, komunikat_dl);
    if (zmieniony)
        (void)sigaction(SIGPIPE, &bylo, nullptr);
#endif
    komunikat_dl = 0;
}

// Appends text to the message being made. A full buffer is written out first, so that a
// message is whole however long: an ordinary one in one write, a long one in several.
static void kom_bajty(const char *tekst, std::size_t n)
{
    while (n > KOMUNIKAT_MAX - komunikat_dl) {
        const std::size_t czesc = KOMUNIKAT_MAX - komunikat_dl;
        std::memcpy(komunikat + komunikat_dl, tekst, czesc);
        komunikat_dl += czesc;
        tekst += czesc;
        n -= czesc;
        kom_wyslij();
    }
    std::memcpy(komunikat + komunikat_dl, tekst, n);
    komunikat_dl += n;
}

static void kom(const char *tekst)
{
    kom_bajty(tekst, std::strlen(tekst));
}

// Whether text in the messages is UTF-8. On Windows a console shows another code page,
// where every byte from 0x80 on is a letter or sign: there such bytes go as they are.
static bool komunikaty_utf8()
{
#ifdef _WIN32
    return GetConsoleOutputCP() == CP_UTF8;
#else
    return true;
#endif
}

// Made by tests/invisible_characters.py; a test compares it with Unicode's files.
// The characters a reader cannot see, or that turn the line's direction, by Unicode
// 15.0.0: Default_Ignorable_Code_Point, White_Space but ASCII's, and Bidi_Control; each
// run as its first and last code point, in order.
static const std::uint32_t NIEWIDOCZNE[][2] = {
    {0x0085, 0x0085},   {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},
    {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};
// (end of what tests/invisible_characters.py made)

// Whether a reader cannot see the character, or it turns the line's direction.
static bool niewidoczny(unsigned kod)
{
    for (const auto &przedzial : NIEWIDOCZNE) {
        if (kod < przedzial[0])
            return false;
        if (kod <= przedzial[1])
            return true;
    }
    return false;
}

// How many bytes of s (of n) make its first character, as a message may show it: one
// printable ASCII character, or one UTF-8 sequence that is neither overlong nor a
// surrogate nor a C1 control nor invisible. 0 when the first byte must be escaped.
static std::size_t znak_tekstu(const unsigned char *s, std::size_t n, bool utf8)
{
    const unsigned DEL = 0x7F;
    const unsigned SPACJA = 0x20;
    const unsigned c = s[0];
    if (c < ASCII_KONIEC)
        return c >= SPACJA && c != DEL ? 1 : 0;
    if (!utf8)
        return 1;
    // The lead byte's leading ones tell the length, its other bits start the code point;
    // each continuation byte is 10xxxxxx. The least code point of each length rules out
    // overlong forms.
    const std::size_t DL_MAX = 4;
    const unsigned CIAG_MASKA = 0xC0;
    const unsigned CIAG_BITY = 6;
    const unsigned CIAG_WARTOSC = 0x3F;
    const unsigned C1_KONIEC = 0x9F;
    const unsigned SUROGAT_OD = 0xD800;
    const unsigned SUROGAT_DO = 0xDFFF;
    const unsigned UNICODE_MAX = 0x10FFFF;
    static const unsigned NAJMNIEJSZY[DL_MAX + 1] = {0, 0, 0x80, 0x800, 0x10000}; // by length
    std::size_t dl = 0;
    while (dl <= DL_MAX && ((c << dl) & ASCII_KONIEC) != 0)
        ++dl;
    if (dl < 2 || dl > DL_MAX || n < dl)
        return 0;
    unsigned kod = c & (DEL >> dl);
    for (std::size_t i = 1; i < dl; ++i) {
        const unsigned ciag = s[i];
        if ((ciag & CIAG_MASKA) != ASCII_KONIEC)
            return 0;
        kod = kod << CIAG_BITY | (ciag & CIAG_WARTOSC);
    }
    const bool zly = kod < NAJMNIEJSZY[dl] || kod > UNICODE_MAX ||
                     (kod >= SUROGAT_OD && kod <= SUROGAT_DO) || kod <= C1_KONIEC ||
                     niewidoczny(kod);
    return zly ? 0 : dl;
}

#ifdef _WIN32
// Appends one UTF-8 character as the console's code page writes it.
static void kom_w_stronie_konsoli(const char *znak, std::size_t dl)
{
    wchar_t szeroki[2];
    char tekst[8];
    const int w = MultiByteToWideChar(CP_UTF8, 0, znak, static_cast<int>(dl), szeroki, 2);
    const UINT strona = GetConsoleOutputCP();
    const int n = WideCharToMultiByte(strona != 0 ? strona : CP_ACP, 0, szeroki, w, tekst,
                                      static_cast<int>(sizeof tekst), nullptr, nullptr);
    kom_bajty(tekst, n > 0 ? static_cast<std::size_t>(n) : 0);
}
#endif

// Appends n bytes of text, quoted as a person can read them: characters as they are, '"'
// and '\' after a backslash, every other byte as \xNN. At most max characters (an escaped
// byte counting as one, a character never cut), then "..." where more was left out. Text
// from a UTF-16 source is UTF-8 with its stray bytes marked (ZNACZNIK).
static void kom_cytat(const char *tekst, std::size_t n, std::size_t max, bool ucieto, bool z_utf16)
{
    static const char HEX[] = "0123456789ABCDEF";
    const unsigned POLOWA = 0x0F;
    const bool konsola_utf8 = komunikaty_utf8();
    const bool utf8 = konsola_utf8 || z_utf16;
    const auto *s = reinterpret_cast<const unsigned char *>(tekst);
    std::size_t i = 0;
    for (std::size_t znaki = 0; i < n && znaki < max; ++znaki) {
        unsigned bajt = s[i];
        std::size_t dl = 0;
        if (z_utf16 && bajt == ZNACZNIK && n - i >= 3) {
            bajt = (s[i + 1] & POLOWA) * 16 + (s[i + 2] & POLOWA);
            i += 2;
        } else {
            dl = znak_tekstu(s + i, n - i, utf8);
        }
        if (dl == 0) {
            const char ucieczka[] = {'\\', 'x', HEX[bajt / 16], HEX[bajt % 16]};
            kom_bajty(ucieczka, sizeof ucieczka);
            ++i;
            continue;
        }
        if (s[i] == '"' || s[i] == '\\')
            kom("\\");
#ifdef _WIN32
        if (z_utf16 && !konsola_utf8) {
            kom_w_stronie_konsoli(tekst + i, dl);
            i += dl;
            continue;
        }
#endif
        kom_bajty(tekst + i, dl);
        i += dl;
    }
    if (ucieto || i < n)
        kom("...");
}

// Appends a command-line argument, quoted whole however long. On Windows it is turned into
// the console's code page a piece at a time, a surrogate pair never split.
static void kom_argument(const znak_arg *argument)
{
#ifdef _WIN32
    const int KAWALEK = 256; // UTF-16 units turned at a time
    char tekst[4 * KAWALEK]; // room for them in any code page
    const UINT strona = GetConsoleOutputCP();
    while (*argument != 0) {
        int n = 0;
        while (n < KAWALEK && argument[n] != 0)
            ++n;
        if (argument[n] != 0 && IS_HIGH_SURROGATE(argument[n - 1]))
            --n;
        const int dl = WideCharToMultiByte(strona != 0 ? strona : CP_ACP, 0, argument, n, tekst,
                                           static_cast<int>(sizeof tekst), nullptr, nullptr);
        const std::size_t bajty = dl > 0 ? static_cast<std::size_t>(dl) : 0;
        kom_cytat(tekst, bajty, bajty, dl <= 0, false);
        argument += n;
    }
#else
    const std::size_t n = std::strlen(argument);
    kom_cytat(argument, n, n, false, false); // each byte at most one character
#endif
}

// Tells that the input could not be read, naming the file where it was one.
static void zglos_blad_wejscia()
{
    if (blad_pliku != nullptr) {
        kom("Blad: nie mozna czytac pliku \"");
        kom_argument(blad_pliku);
        kom("\" (");
    } else {
        kom("Blad: nie mozna czytac standardowego wejscia (");
    }
    kom(std::strerror(blad_wejscia));
    kom(") - wprowadzanie zakonczone\n");
    kom_wyslij();
}

// ---- Command line ----------------------------------------------------------

static const char POMOC[] =
    "Uzycie: heapsort [OPCJA]... [PLIK]...\n"
    "Czyta liczby rzeczywiste az do 0, wypisuje je w kolejnosci wprowadzenia, sortuje\n"
    "je przez wstawianie do kopca (min-heap) i wypisuje od najwiekszej.\n"
    "Sortuje najwyzej 1000 liczb.\n"
    "\n"
    "  -h, --help     wypisuje ten opis i konczy\n"
#ifdef _WIN32
    "  /?             to samo co --help\n"
#endif
    "      --version  wypisuje wersje programu i konczy\n"
    "      --kroki    pokazuje kopiec po kazdym wstawieniu i usunieciu liczby\n"
    "      --html=PLIK, --html PLIK\n"
    "                 zapisuje tez do PLIKU strone HTML, ktora pokazuje kopiec\n"
    "                 jako drzewo krok po kroku (- to tu plik o nazwie -); PLIK nie\n"
    "                 moze byc plikiem z liczbami; istniejacy pusty plik albo strone\n"
    "                 tego programu, ktore wolno pisac, zapisuje w miejscu\n"
    "  --             konczy opcje: dalsze argumenty to pliki\n"
    "\n"
    "Liczby czytane sa z PLIKOW po kolei, kazdy jakby konczyl sie ENTERem; bez PLIKU,\n"
    "i gdy PLIK to -, ze standardowego wejscia. Liczby oddziela sie spacja lub\n"
    "ENTERem, ulamki pisze sie z kropka (1.5). Wprowadzanie konczy 0 (takze 0.0\n"
#ifdef _WIN32
    "albo -0) albo koniec danych: Ctrl+Z i ENTER.\n"
    "\n"
    "Status wyjscia: 0 gdy wszystko sie udalo, 1 gdy nie mozna czytac wejscia ani\n"
    "pisac wyjscia, 2 przy blednej opcji lub nazwie strony. Wiecej w README.md\n"
    "obok programu.\n";
#else
    "albo -0) albo koniec danych: Ctrl+D na poczatku wiersza.\n"
    "\n"
    "Status wyjscia: 0 gdy wszystko sie udalo, 1 gdy nie mozna czytac wejscia ani\n"
    "pisac wyjscia, 2 przy blednej opcji lub nazwie strony. Wiecej: man heapsort\n";
#endif

static const char WERSJA[] = "heapsort " HEAPSORT_VERSION "\n"
                             "Licencja MIT: wolno uzywac, zmieniac i rozpowszechniac.\n";

// Whether two arguments are the same text.
static bool rowne(const znak_arg *a, const znak_arg *b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Where an argument starts with the text poczatek, the rest of it; otherwise null.
static const znak_arg *po_poczatku(const znak_arg *argument, const znak_arg *poczatek)
{
    while (*poczatek != 0 && *argument == *poczatek) {
        ++argument;
        ++poczatek;
    }
    return *poczatek == 0 ? argument : nullptr;
}

// Whether an argument before "--" is an option: it starts with '-' and is not "-" alone.
static bool jest_opcja(const znak_arg *argument)
{
#ifdef _WIN32
    if (rowne(argument, ARG("/?")))
        return true;
#endif
    return argument[0] == '-' && argument[1] != 0;
}

static bool strona_dozwolona();

// Takes the options from the command line and keeps it for the file operands. Returns the
// exit status where the run ends here (help, version, an option it does not know, a page
// it may not write), or -1.
static int opcje(int argc, char **argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    argumenty = CommandLineToArgvW(GetCommandLineW(), &argumenty_n); // kept for the whole run
    if (argumenty == nullptr)
        argumenty_n = 0;
#else
    argumenty = argv;
    argumenty_n = argc;
#endif
    for (int i = 1; i < argumenty_n; ++i) {
        const znak_arg *argument = argumenty[i];
        if (rowne(argument, ARG("--")))
            break;
        if (!jest_opcja(argument))
            continue;
        if (rowne(argument, ARG("--help")) || rowne(argument, ARG("-h")) ||
            rowne(argument, ARG("/?"))) {
            pisz(POMOC);
            return 0;
        }
        if (rowne(argument, ARG("--version"))) {
            pisz(WERSJA);
            return 0;
        }
        if (rowne(argument, ARG("--kroki"))) {
            kroki = true;
            continue;
        }
        const znak_arg *nazwa = po_poczatku(argument, ARG("--html="));
        if (nazwa != nullptr && nazwa[0] != 0) {
            strona_plik = nazwa;
            continue;
        }
        const bool html = nazwa != nullptr || rowne(argument, ARG("--html"));
        if (html && nazwa == nullptr && i + 1 < argumenty_n) {
            strona_plik = argumenty[++i]; // whatever it is, even "--" or "-x": a file name
            continue;
        }
        if (html) {
            kom("heapsort: opcja --html wymaga nazwy pliku\nWiecej informacji: heapsort --help\n");
            kom_wyslij();
            return 2;
        }
        kom("heapsort: nieznana opcja \"");
        kom_argument(argument);
        kom("\"\nWiecej informacji: heapsort --help\n");
        kom_wyslij();
        return 2;
    }
    return strona_plik == nullptr || strona_dozwolona() ? -1 : 2;
}

// The first file operand from argument *i on, *i moved past it; null when none is left.
// *po: "--" has been passed, after which every argument is one, "--html" too.
static const znak_arg *operand(int *i, bool *po)
{
    while (*i < argumenty_n) {
        const znak_arg *argument = argumenty[(*i)++];
        if (!*po && rowne(argument, ARG("--"))) {
            *po = true;
            continue;
        }
        if (!*po && rowne(argument, ARG("--html"))) {
            ++*i; // its page's name is no operand
            continue;
        }
        if (*po || !jest_opcja(argument))
            return argument;
    }
    return nullptr;
}

// The next file operand, "-" standing for standard input; "-" also when there are no
// operands at all; null when none is left.
static const znak_arg *nastepny_plik()
{
    const znak_arg *argument = operand(&nastepny_argument, &po_opcjach);
    if (argument == nullptr && !wziete_zrodlo)
        argument = ARG("-");
    wziete_zrodlo = true;
    return argument;
}

// ---- Input -----------------------------------------------------------------

// fd, a file the program opened, moved off descriptors 0, 1 and 2: one of those free at
// the start stands for a standard stream that is missing, never for the file.
static int nad_standardowymi(int fd)
{
    const int PIERWSZY_WOLNY = 3;
    if (fd < 0 || fd >= PIERWSZY_WOLNY)
        return fd;
#ifdef _WIN32
    const int nowy = nad_standardowymi(_dup(fd)); // the lowest free one, until it is above
    const int blad = errno;
    (void)_close(fd);
#else
    const int nowy = fcntl(fd, F_DUPFD_CLOEXEC, PIERWSZY_WOLNY);
    const int blad = errno;
    (void)close(fd);
#endif
    errno = blad;
    return nowy;
}

// Makes the file the one read next; false, with the reason kept, when it cannot be opened.
// Bytes are read as they are: on Windows too, where text mode would end a file at a byte
// that UTF-16 text may hold; the reading below does what text mode did for other text.
static bool otworz(const znak_arg *plik)
{
    nazwa_zrodla = nullptr;
    poczatek_zrodla = true;
    koniec_zrodla = false;
    kodowanie_zrodla = BAJTY;
    utf16_dl = 0;
    if (rowne(plik, ARG("-"))) {
        if (!koniec_stdin) { // once ended, standard input has nothing more to give
            zrodlo = STDIN_FILENO;
#ifdef _WIN32
            (void)_setmode(STDIN_FILENO, _O_BINARY);
#endif
        }
        return true;
    }
#ifdef _WIN32
    zrodlo = nad_standardowymi(_wopen(plik, _O_RDONLY | _O_BINARY));
#else
    zrodlo = nad_standardowymi(open(plik, O_RDONLY | O_CLOEXEC));
#endif
    if (zrodlo < 0) {
        blad_wejscia = errno;
        blad_pliku = plik;
        return false;
    }
    nazwa_zrodla = plik;
    return true;
}

// The byte-order marks a source may start with.
static const unsigned char BOM_UTF8[] = {0xEF, 0xBB, 0xBF};
static const unsigned char BOM_UTF16LE[] = {0xFF, 0xFE};
static const unsigned char BOM_UTF16BE[] = {0xFE, 0xFF};

// Whether the n bytes read from a source's start may be a byte-order mark not read whole,
// or the first half of a character of UTF-16 without one.
static bool czesc_znacznika(const unsigned char *s, std::size_t n)
{
    return (n < sizeof BOM_UTF8 && std::memcmp(s, BOM_UTF8, n) == 0) ||
           (n == 1 && (s[0] == BOM_UTF16LE[0] || s[0] == BOM_UTF16BE[0] || s[0] < ASCII_KONIEC));
}

// How a source is written that starts with the n bytes s (n >= 2) without a byte-order
// mark: an ASCII character and a zero byte is UTF-16 LE, a zero byte and an ASCII
// character UTF-16 BE. A zero byte is never text of a number, so no source of numbers
// readable as bytes is taken for UTF-16.
static kodowanie bez_znacznika(const unsigned char *s)
{
    const auto ascii = [](unsigned c) { return c != 0 && c < ASCII_KONIEC; };
    if (ascii(s[0]) && s[1] == 0)
        return UTF16LE;
    if (s[0] == 0 && ascii(s[1]))
        return UTF16BE;
    return BAJTY;
}

// Writes byte b of a UTF-16 source that makes no character into cel, marked so that it
// stays no number and a message shows it as it is; how many bytes that takes.
static std::size_t obcy_bajt(unsigned char *cel, unsigned b)
{
    const unsigned POLOWA = 0x0F;
    const unsigned CIAG = 0x80;
    cel[0] = ZNACZNIK;
    cel[1] = static_cast<unsigned char>(CIAG | b / 16);
    cel[2] = static_cast<unsigned char>(CIAG | (b & POLOWA));
    return 3;
}

// Turns the UTF-16 bytes held into UTF-8 in the input, as far as they make whole
// characters and the input has room; at the source's end what is left over too, as stray
// bytes. An unpaired surrogate is two stray bytes. How many bytes it made.
static std::size_t dekoduj_utf16()
{
    const std::size_t KROK_MAX = 6; // the most one code unit makes: two stray bytes
    const unsigned WYSOKI_OD = 0xD800;
    const unsigned NISKI_OD = 0xDC00;
    const unsigned NISKI_DO = 0xDFFF;
    const unsigned POZA_BMP = 0x10000;
    const unsigned SUROGAT_BITY = 10;
    const unsigned CIAG = 0x80; // a continuation byte, 10xxxxxx
    const unsigned CIAG_BITY = 6;
    const unsigned CIAG_WARTOSC = 0x3F;
    const unsigned DO_1 = 0x80; // the least code point that needs 2, 3 bytes
    const unsigned DO_2 = 0x800;
    static const unsigned char PROWADZACY[] = {0, 0, 0xC0, 0xE0, 0xF0}; // by length
    const auto *s = reinterpret_cast<const unsigned char *>(utf16);
    auto *cel = reinterpret_cast<unsigned char *>(wejscie);
    const bool le = kodowanie_zrodla == UTF16LE;
    const auto jednostka = [s, le](std::size_t i) {
        const unsigned BAJT_BITY = 8;
        return le ? s[i] | static_cast<unsigned>(s[i + 1]) << BAJT_BITY
                  : static_cast<unsigned>(s[i]) << BAJT_BITY | s[i + 1];
    };
    std::size_t i = 0;
    std::size_t n = 0;
    while (n + KROK_MAX <= WEJSCIE_MAX && utf16_dl - i >= 2) {
        unsigned kod = jednostka(i);
        std::size_t wziete = 2;
        if (kod >= WYSOKI_OD && kod <= NISKI_DO) {
            const bool para_cala = utf16_dl - i >= 4;
            if (kod < NISKI_OD && !para_cala && !koniec_zrodla)
                break; // its pair may come with the next read
            const unsigned drugi = para_cala ? jednostka(i + 2) : 0;
            if (kod >= NISKI_OD || drugi < NISKI_OD || drugi > NISKI_DO) {
                n += obcy_bajt(cel + n, s[i]);
                n += obcy_bajt(cel + n, s[i + 1]);
                i += 2;
                continue;
            }
            kod = POZA_BMP + ((kod - WYSOKI_OD) << SUROGAT_BITY) + (drugi - NISKI_OD);
            wziete = 4;
        }
        i += wziete;
        if (kod < DO_1) {
            cel[n++] = static_cast<unsigned char>(kod);
            continue;
        }
        const std::size_t dl = kod < DO_2 ? 2 : kod < POZA_BMP ? 3 : 4;
        for (std::size_t k = dl - 1; k > 0; --k, kod >>= CIAG_BITY)
            cel[n + k] = static_cast<unsigned char>(CIAG | (kod & CIAG_WARTOSC));
        cel[n] = static_cast<unsigned char>(PROWADZACY[dl] | kod);
        n += dl;
    }
    if (koniec_zrodla && utf16_dl - i == 1 && n + KROK_MAX <= WEJSCIE_MAX)
        n += obcy_bajt(cel + n, s[i++]); // an odd byte at the end
    std::memmove(utf16, utf16 + i, utf16_dl - i);
    utf16_dl -= i;
    return n;
}

// Gives the reader the next characters of a UTF-16 source as UTF-8, reading on where the
// bytes held make none; false, with errno set, when it cannot be read.
static bool czytaj_utf16()
{
    std::size_t n = dekoduj_utf16();
    while (n == 0 && !koniec_zrodla) {
        const long wynik = czytaj(zrodlo, utf16 + utf16_dl, UTF16_MAX - utf16_dl);
        if (wynik < 0)
            return false;
        koniec_zrodla = wynik == 0;
        utf16_dl += static_cast<std::size_t>(wynik);
        n = dekoduj_utf16();
    }
    wejscie_poz = wejscie;
    wejscie_kon = wejscie + n;
    return true;
}

// Whether fd is a terminal, or on Windows the console: what comes from it is typed.
static bool terminal(int fd)
{
#ifdef _WIN32
    return _isatty(fd) != 0;
#else
    return isatty(fd) != 0;
#endif
}

// Reads the source's next bytes into the input: as they are, or as UTF-8 where the source
// is UTF-16, which a UTF-16 byte-order mark at its start says. A UTF-8 mark there is
// skipped. The input may stay empty; false, with errno set, when the source cannot be read.
static bool czytaj_zrodlo()
{
    if (kodowanie_zrodla != BAJTY)
        return czytaj_utf16();
    const auto *s = reinterpret_cast<const unsigned char *>(wejscie);
    std::size_t n = 0;
    do {
        const long wynik = czytaj(zrodlo, wejscie + n, WEJSCIE_MAX - n);
        if (wynik < 0)
            return false;
        if (wynik == 0) {
            koniec_zrodla = true;
            break;
        }
        n += static_cast<std::size_t>(wynik);
    } while (poczatek_zrodla && czesc_znacznika(s, n));
    wejscie_poz = wejscie;
    wejscie_kon = wejscie + n;
    if (poczatek_zrodla) {
        poczatek_zrodla = false;
        std::size_t znacznik = sizeof BOM_UTF16LE; // both marks have two bytes
        if (n >= znacznik && std::memcmp(s, BOM_UTF16LE, znacznik) == 0)
            kodowanie_zrodla = UTF16LE;
        else if (n >= znacznik && std::memcmp(s, BOM_UTF16BE, znacznik) == 0)
            kodowanie_zrodla = UTF16BE;
        else if (n >= 2) {
            kodowanie_zrodla = bez_znacznika(s);
            znacznik = 0;
        }
        // A terminal sends keys as bytes: a zero byte typed first is Ctrl+Space.
        if (kodowanie_zrodla != BAJTY && terminal(zrodlo))
            kodowanie_zrodla = BAJTY;
        if (kodowanie_zrodla != BAJTY) {
            utf16_dl = n - znacznik; // it fits, as n did
            std::memcpy(utf16, wejscie + znacznik, utf16_dl);
            return czytaj_utf16();
        }
        if (n >= sizeof BOM_UTF8 && std::memcmp(s, BOM_UTF8, sizeof BOM_UTF8) == 0)
            wejscie_poz += sizeof BOM_UTF8;
    }
#ifdef _WIN32
    // Ctrl+Z ends the text, as the C runtime's text mode reads it
    const char CTRL_Z = 0x1A;
    const void *ctrl_z =
        std::memchr(wejscie_poz, CTRL_Z, static_cast<std::size_t>(wejscie_kon - wejscie_poz));
    if (ctrl_z != nullptr) {
        wejscie_kon = static_cast<const char *>(ctrl_z);
        koniec_zrodla = true;
    }
#endif
    return true;
}

#ifdef __linux__
// Linux's terminal keeps at most this many bytes of a line being typed (its line buffer
// less the room for the line end), and silently drops the rest; the line then reads as
// those bytes and its end.
const std::size_t WIERSZ_TERMINALA = 4095;
static_assert(WEJSCIE_MAX >= WIERSZ_TERMINALA + 1, "a cut line is read in one block");
#endif

static bool odstep(int c);

// Where the block just read from standard input is a line the terminal has cut, the text
// at the cut is no number (100584 may have come as 100): the block ends at the white space
// before it, and entry ends there, since the rest of the line, its 0 too, is gone.
static void obetnij_uciety_wiersz()
{
#ifdef __linux__
    static int kanoniczny = -1; // standard input is a terminal reading whole lines: 1, or 0
    const std::size_t n = static_cast<std::size_t>(wejscie_kon - wejscie);
    const bool pelny =
        n == WIERSZ_TERMINALA || (n == WIERSZ_TERMINALA + 1 && ostatni_stdin == '\n');
    if (!pelny || kodowanie_zrodla != BAJTY)
        return;
    if (kanoniczny < 0) {
        termios ustawienia{};
        const bool tak =
            tcgetattr(STDIN_FILENO, &ustawienia) == 0 && (ustawienia.c_lflag & ICANON) != 0;
        kanoniczny = tak ? 1 : 0;
    }
    if (kanoniczny == 0)
        return;
    const char *koniec = wejscie + WIERSZ_TERMINALA;
    if (!odstep(static_cast<unsigned char>(koniec[-1])))
        while (koniec > wejscie_poz && !odstep(static_cast<unsigned char>(koniec[-1])))
            --koniec;
    wejscie_kon = koniec;
    wiersz_uciety = true;
    koniec_wejscia = true;
#endif
}

// Tells on standard error that the terminal cut a line, and how to enter a long list.
static void zglos_uciety_wiersz()
{
    kom("Blad: terminal obcial zbyt dlugi wiersz - wprowadzanie zakonczone (dluga liste "
        "wklejaj po jednej liczbie w wierszu albo czytaj z pliku: heapsort liczby.txt)\n");
    kom_wyslij();
}

// Reads the next block of input, from the next source where one has ended, having first
// shown everything written so far; false at the end of the last source, when a source
// cannot be opened or read, or when nothing can be shown any more. Each source's end comes
// as a line end of its own, so that no number and no text runs on into the next.
static bool wczytaj_blok()
{
    while (!koniec_wejscia && wypchnij()) {
        if (zrodlo < 0) {
            const znak_arg *plik = nastepny_plik();
            if (plik == nullptr || !otworz(plik))
                break;
            continue;
        }
        if (!koniec_zrodla) {
            if (!czytaj_zrodlo()) {
                blad_wejscia = errno;
                blad_pliku = nazwa_zrodla;
                break;
            }
            if (wejscie_poz == wejscie_kon)
                continue; // a byte-order mark alone, or UTF-16 that is no character yet
            if (zrodlo == STDIN_FILENO) {
                ostatni_stdin = wejscie_kon[-1];
                obetnij_uciety_wiersz();
            }
            return true;
        }
        if (zrodlo == STDIN_FILENO) { // after Ctrl+D a terminal would read on; the user is done
            koniec_stdin = true;
#ifndef _WIN32
            if (ostatni_stdin != '\n' && przy_konsoli())
                pisz("\n"); // Ctrl+D ended a typed line: a message or the listings start anew
#endif
        } else {
#ifdef _WIN32
            (void)_close(zrodlo);
#else
            (void)close(zrodlo);
#endif
        }
        zrodlo = -1;
        static const char KONIEC_WIERSZA[] = "\n";
        wejscie_poz = KONIEC_WIERSZA;
        wejscie_kon = KONIEC_WIERSZA + 1;
        return true;
    }
    koniec_wejscia = true;
    return false;
}

const int EOF_ZNAK = -1; // what znak gives at the end of input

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

// White space as C's isspace has it in the "C" locale (a bit for each byte up to the
// blank: one test and one shift, where blanks run long), and decimal digits.
static bool odstep(int c)
{
    const std::uint64_t ODSTEPY = std::uint64_t{1} << ' ' | std::uint64_t{1} << '\t' |
                                  std::uint64_t{1} << '\n' | std::uint64_t{1} << '\v' |
                                  std::uint64_t{1} << '\f' | std::uint64_t{1} << '\r';
    return static_cast<unsigned>(c) <= ' ' && (ODSTEPY >> c & 1) != 0;
}

static bool cyfra(int c)
{
    return c >= '0' && c <= '9';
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
// next read: "1-2" is 1 and -2, "1,5" is 1 and then the comma. Its value is the correctly
// rounded double; a value out of range (too large, or too small as strtod reports it)
// cannot be read. The text goes to the conversion in a normal form that fits a fixed
// buffer whatever the length typed: leading zeros dropped, the point moved into the
// exponent, and digits past CYFRY_MAX stood for by one sticky 1 when any of them is not 0.
// Correct rounding never needs more than 768 significant digits, so the value stays the
// same.

enum odczyt { LICZBA, KONIEC, NIECZYTELNA }; // a number, end of input, text not a number

const std::size_t CYFRY_MAX = 800;            // significant digits passed on to the conversion
const std::size_t TEKST_MAX = CYFRY_MAX + 32; // the digits, and room for "-0.", "1", "e-100000"
// The exponent handed to the conversion is clamped to WYKLADNIK_MAX: beyond it every
// value overflows or underflows. A typed exponent is taken exactly up to POTEGA_MAX, far
// more than the digits of any text could shift the point back.
const long long WYKLADNIK_MAX = 100000;
const long long POTEGA_MAX = 1000000000000000;

static char fragment[FRAGMENT_BAJTY]; // the start of the text read last, for a message
static std::size_t fragment_dl;       // how many bytes that text has had so far
static bool po_odstepie;              // white space came before the text read last
static bool ulamkowa;                 // the last number read had a point or an exponent

// Takes c into the fragment and moves past it; returns the next character.
static int wez(int c)
{
    if (fragment_dl < FRAGMENT_BAJTY)
        fragment[fragment_dl] = static_cast<char>(c);
    ++fragment_dl;
    return nastepny();
}

// Whether x is a double that no reading can dispute: finite and above DBL_MIN in size.
static bool wyrazna(double x)
{
    return (x > DBL_MIN && x <= DBL_MAX) || (x < -DBL_MIN && x >= -DBL_MAX);
}

// The value of a text in normal form; false when it is out of range. from_chars's
// correctly rounded value stands, and infinity from it means too large; strtod's verdict
// rules only at the bottom of the range, where the C library decides what is too small.
// (mingw-w64's strtod misreads some long texts near the top, so it must not decide there.
// It also takes some long ties between subnormals for DBL_MIN, without ERANGE: a verdict
// on another value is none on the text, which is refused, as a tie between subnormals
// underflows by every rule.)
static bool zamien(const char *tekst, const char *koniec, double *liczba)
{
    double szybko = 0;
    fast_float::from_chars(tekst, koniec, szybko); // the text is a number: it takes it all
    if (wyrazna(szybko)) {
        *liczba = szybko;
        return true;
    }
    if (szybko > DBL_MAX || szybko < -DBL_MAX)
        return false;
    errno = 0;
    const double wartosc = std::strtod(tekst, nullptr);
    if (errno == ERANGE || wartosc != szybko)
        return false;
    *liczba = szybko;
    return true;
}

// Skips white space, a block at a time, noting whether there was any; false at the end
// of input.
static bool pomin_odstepy()
{
    po_odstepie = false;
    for (;;) {
        const char *p = wejscie_poz;
        while (p < wejscie_kon && odstep(static_cast<unsigned char>(*p)))
            ++p;
        po_odstepie = po_odstepie || p != wejscie_poz;
        wejscie_poz = p;
        if (p < wejscie_kon)
            return true;
        if (!wczytaj_blok())
            return false;
    }
}

// The common case, read in place: a number of at most SZYBKO_MAX characters that ends
// within the block read, whose value from_chars gives away from the bottom of the range.
// False, having taken nothing, for every other text, zeros too (from_chars gives 0 for a
// text too small as well): the full reading below then decides.
static bool czytaj_szybko(double *liczba)
{
    const std::ptrdiff_t SZYBKO_MAX = 40;
    const char *p = wejscie_poz;
    const char *kon = wejscie_kon;
    const char *od = p + (*p == '+' ? 1 : 0); // from_chars takes no plus sign
    p += *p == '+' || *p == '-' ? 1 : 0;
    const char *mantysa = p;
    while (p < kon && cyfra(*p))
        ++p;
    const bool kropka = p < kon && *p == '.';
    if (kropka)
        ++p;
    while (p < kon && cyfra(*p))
        ++p;
    if (p - mantysa == (kropka ? 1 : 0)) // no digit
        return false;
    const bool e = p < kon && (*p == 'e' || *p == 'E');
    if (e) {
        ++p;
        p += p < kon && (*p == '+' || *p == '-') ? 1 : 0;
        const char *potega = p;
        while (p < kon && cyfra(*p))
            ++p;
        if (p == potega)
            return false;
    }
    if (p == kon || p - wejscie_poz > SZYBKO_MAX) // it may go on in the next block
        return false;
    double wartosc = 0;
    fast_float::from_chars(od, p, wartosc);
    if (!wyrazna(wartosc))
        return false;
    *liczba = wartosc;
    ulamkowa = kropka || e;
    wejscie_poz = p;
    return true;
}

// Reads the next number from the input into *liczba. The characters taken for it start
// the fragment, which an error message quotes.
static odczyt czytaj_liczbe(double *liczba)
{
    fragment_dl = 0;
    if (!pomin_odstepy())
        return KONIEC;
    if (czytaj_szybko(liczba))
        return LICZBA;
    int c = znak();

    char tekst[TEKST_MAX]; // [-]0.DDD...[1]e<exponent>
    std::size_t n = 0;
    if (c == '+' || c == '-') {
        if (c == '-')
            tekst[n++] = '-';
        c = wez(c);
    }
    tekst[n++] = '0';
    tekst[n++] = '.';

    bool jest_cyfra = false; // the mantissa has a digit
    bool kropka = false;     // the point has been passed
    std::size_t cyfry = 0;   // significant digits in tekst
    bool reszta = false;     // a digit past CYFRY_MAX is not 0
    long long wykladnik = 0; // the value is 0.DDD... times ten to this
    for (;; c = wez(c)) {
        if (c == '.' && !kropka) {
            kropka = true;
            continue;
        }
        if (!cyfra(c))
            break;
        jest_cyfra = true;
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
    if (!jest_cyfra)
        return NIECZYTELNA;
    n += cyfry;

    const bool e = c == 'e' || c == 'E';
    if (e) {
        c = wez(c);
        bool ujemny = c == '-';
        if (c == '+' || c == '-')
            c = wez(c);
        if (!cyfra(c))
            return NIECZYTELNA;
        long long potega = 0;
        for (; cyfra(c); c = wez(c))
            if (potega < POTEGA_MAX) // past it the exact figure no longer matters
                potega = potega * 10 + (c - '0');
        wykladnik += ujemny ? -potega : potega;
    }

    if (cyfry == 0) { // a zero in any notation, exact whatever its exponent
        *liczba = tekst[0] == '-' ? -0.0 : 0.0;
        ulamkowa = kropka || e;
        return LICZBA;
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
    if (!zamien(tekst, koniec, liczba))
        return NIECZYTELNA;
    ulamkowa = kropka || e;
    return LICZBA;
}

// Tells on standard error that entry ended at text that is not a number, quoting the
// start of that text up to the next white space. A comma right after a number's digits
// is taken for a decimal comma; after a number with a point or an exponent, and where
// white space, another comma or the end of input follows it, for a list separated by
// commas. The message then says what to type.
static void zglos_nieczytelna(bool po_liczbie)
{
    int c = znak();
    while (fragment_dl < FRAGMENT_BAJTY && c != EOF_ZNAK && !odstep(c))
        c = wez(c);
    const bool ucieto = fragment_dl > FRAGMENT_BAJTY ||
                        (fragment_dl == FRAGMENT_BAJTY && c != EOF_ZNAK && !odstep(c));

    kom("Blad: nie mozna odczytac liczby \"");
    kom_cytat(fragment, fragment_dl < FRAGMENT_BAJTY ? fragment_dl : FRAGMENT_BAJTY, FRAGMENT_MAX,
              ucieto, kodowanie_zrodla != BAJTY);
    kom("\" - wprowadzanie zakonczone");
    if (po_liczbie && fragment_dl > 0 && fragment[0] == ',') {
        const bool lista = ulamkowa || fragment_dl == 1 || fragment[1] == ',';
        kom(lista ? " (liczby oddzielaj spacja lub ENTERem)"
                  : " (ulamki zapisuj z kropka, np. 1.5)");
    }
    kom("\n");
    kom_wyslij();
}

// After a 0 that ended entry, typed as digits: where a comma and a digit follow it in what
// is read already (0,5), the user meant a fraction, and is told that the 0 ended entry.
// Nothing more is read to find out.
static void zglos_zero_z_przecinkiem()
{
    const char *p = wejscie_poz;
    if (ulamkowa || wejscie_kon - p < 2 || p[0] != ',' || !cyfra(p[1]))
        return;
    char tekst[FRAGMENT_BAJTY]; // the 0 as typed, the comma and the digits after it
    std::size_t n = fragment_dl < FRAGMENT_BAJTY ? fragment_dl : FRAGMENT_BAJTY;
    std::memcpy(tekst, fragment, n);
    if (n < fragment_dl)
        p = wejscie_kon; // the 0 alone fills the quote
    else
        tekst[n++] = *p++;
    while (n < FRAGMENT_BAJTY && p < wejscie_kon && cyfra(*p))
        tekst[n++] = *p++;
    kom("Uwaga: \"");
    kom_cytat(tekst, n, FRAGMENT_MAX, n < fragment_dl || (p < wejscie_kon && cyfra(*p)), false);
    kom("\" odczytano jako 0, ktore konczy wprowadzanie (ulamki zapisuj z kropka, np. 0.5)\n");
    kom_wyslij();
}

// Reads numbers into vector until a 0, and sets size. Entry also stops, keeping what
// was stored, at the end of input, at text that is not a number, with vector full, or
// when the input cannot be read.
static void wprowadzanie_liczb()
{
    int licznik = 0;
    while (licznik < VECTOR_MAX) {
        double liczba = 0;
        odczyt wynik = czytaj_liczbe(&liczba);
        if (wynik == NIECZYTELNA)
            zglos_nieczytelna(licznik > 0 && !po_odstepie);
        if (wynik == LICZBA && liczba == 0) // -0, 0.0 and 0e5 end entry too
            zglos_zero_z_przecinkiem();
        if (wynik == KONIEC && wiersz_uciety)
            zglos_uciety_wiersz();
        if (wynik != LICZBA || liczba == 0)
            break;
        vector[licznik++] = liczba;
    }
    size = licznik;
    if (blad_wejscia != 0)
        zglos_blad_wejscia();
}

// ---- Listings and pause ----------------------------------------------------

// Writes vector[0..size-1], each followed by ", ".
static void drukowanie_tablicy()
{
    for (int i = 0; i < size; ++i) {
        pisz_liczbe(vector[i]);
        pisz_bajty(", ", 2);
    }
}

// One step of the sort with --kroki: what was done with which value, then the heap's
// slots 1 to heap_size as they stand, level by level.
static void pokaz_krok(const char *co, double x)
{
    pisz(co);
    pisz_liczbe(x);
    pisz(":");
    if (heap_size == 0)
        pisz(" (pusty)");
    for (int i = 1; i <= heap_size; ++i) {
        const bool nowy_poziom = i > 1 && (i & (i - 1)) == 0; // slots 2, 4, 8... start one
        pisz(nowy_poziom ? " | " : " ");
        pisz_liczbe(heap[i]);
    }
    pisz("\n");
}

#ifndef _WIN32
// The pause line, and the terminal's bracketed paste mode: while it is on, the terminal
// puts WKLEJKA_OD before pasted text and WKLEJKA_DO after it, so that a paste is known
// for one whenever it comes. Terminals that do not know the mode ignore it.
static const char PAUZA[] = "Nacisnij ENTER, aby zakonczyc . . . ";
static const char WKLEJKI_WL[] = "\x1b[?2004h";
static const char WKLEJKI_WYL[] = "\x1b[?2004l";
static const char WKLEJKA_OD[] = "\x1b[200~";
static const char WKLEJKA_DO[] = "\x1b[201~";
const std::size_t WKLEJKA_ZNACZNIK = sizeof WKLEJKA_OD - 1; // both marks are as long

// Whether a signal, by default, ends or stops the program: at the pause each gives the
// terminal back first, and SIGCONT, which brings a stopped program back, takes it again.
// SIGKILL and SIGSTOP cannot be caught; the three others do nothing by default.
static bool sygnal_pauzy(int nr)
{
    return nr != SIGKILL && nr != SIGSTOP && nr != SIGCHLD && nr != SIGURG && nr != SIGWINCH;
}
static struct sigaction sygnaly_przed[NSIG]; // their actions before the pause

// Whether the terminal is the program's to use: its process group is the terminal's
// foreground one, or the terminal is not its controlling one, which no shell takes away.
static bool na_pierwszym_planie()
{
    const pid_t grupa = tcgetpgrp(STDIN_FILENO);
    return grupa < 0 || grupa == getpgrp();
}

// Writes to the terminal as a signal handler may: straight, giving up where it cannot.
static void do_terminala(const char *tekst, std::size_t n)
{
    while (n > 0) {
        const long wynik = write(STDOUT_FILENO, tekst, n);
        if (wynik < 0 && errno == EINTR)
            continue;
        if (wynik <= 0)
            return;
        tekst += wynik;
        n -= static_cast<std::size_t>(wynik);
    }
}

// The terminal as the pause has it, from the foreground only: bytes as they come, no
// echo, pastes marked; with the pause line shown anew where the terminal was given away.
static void terminal_na_pauze(bool z_wierszem)
{
    if (!na_pierwszym_planie())
        return;
    if (terminal_zmieniony)
        (void)tcsetattr(STDIN_FILENO, TCSANOW, &terminal_pauzy);
    if (z_wierszem)
        do_terminala(PAUZA, sizeof PAUZA - 1);
    if (wklejki_znaczone)
        do_terminala(WKLEJKI_WL, sizeof WKLEJKI_WL - 1);
    pauza_na_terminalu = 1;
}

// The terminal as it was before the pause, where the pause has it; whether it had. In the
// background the terminal is another's, as that program set it: it is left alone.
static bool terminal_jak_byl()
{
    const bool mial = pauza_na_terminalu != 0 && na_pierwszym_planie();
    pauza_na_terminalu = 0;
    if (!mial)
        return false;
    if (wklejki_znaczone)
        do_terminala(WKLEJKI_WYL, sizeof WKLEJKI_WYL - 1);
    if (terminal_zmieniony)
        (void)tcsetattr(STDIN_FILENO, TCSANOW, &terminal_przed);
    return true;
}

// A signal at the pause: the terminal goes back as it was, and the signal then does what
// it does by default, ending the program or stopping it; one that comes back in the
// foreground finds the pause as it left it, and one continued in the background waits
// without touching the terminal. SIGCONT alone only sets the terminal for the pause again.
static void sygnal_przy_pauzie(int nr)
{
    const int blad = errno;
    if (nr == SIGCONT) {
        if (na_pierwszym_planie())
            terminal_na_pauze(pauza_na_terminalu == 0);
        else
            pauza_na_terminalu = 0; // the shell's now: taken again once back in the foreground
        errno = blad;
        return;
    }
    if (terminal_jak_byl())
        do_terminala("\n", 1); // what the shell writes then starts on a line of its own
    struct sigaction domyslna {};
    struct sigaction ta {};
    domyslna.sa_handler = SIG_DFL;
    (void)sigemptyset(&domyslna.sa_mask);
    (void)sigaction(nr, &domyslna, &ta);
    sigset_t sam;
    (void)sigemptyset(&sam);
    (void)sigaddset(&sam, nr);
    (void)sigprocmask(SIG_UNBLOCK, &sam, nullptr);
    (void)raise(nr); // here the program ends, or stops until it is continued
    (void)sigprocmask(SIG_BLOCK, &sam, nullptr);
    (void)sigaction(nr, &ta, nullptr);
    terminal_na_pauze(true); // back from a stop
    errno = blad;
}

// Blocks the pause's signals, or unblocks them again (what was blocked before stays so).
static void sygnaly_pauzy_wstrzymane(bool wstrzymane, sigset_t *przed)
{
    if (!wstrzymane) {
        (void)sigprocmask(SIG_SETMASK, przed, nullptr);
        return;
    }
    sigset_t sygnaly;
    (void)sigemptyset(&sygnaly);
    for (int nr = 1; nr < NSIG; ++nr)
        if (sygnal_pauzy(nr))
            (void)sigaddset(&sygnaly, nr);
    (void)sigprocmask(SIG_BLOCK, &sygnaly, przed);
}

// Sets the terminal for the pause and the signals that must restore it; they are blocked
// meanwhile. A signal ignored before (a program started by nohup) stays ignored.
static void pauza_poczatek()
{
    sigset_t maska;
    sygnaly_pauzy_wstrzymane(true, &maska);
    // A dumb terminal (Emacs's shell) would show the mode's switches as text.
    const char *typ = std::getenv("TERM");
    wklejki_znaczone = typ == nullptr || std::strcmp(typ, "dumb") != 0;
    terminal_zmieniony = tcgetattr(STDIN_FILENO, &terminal_przed) == 0;
    terminal_pauzy = terminal_przed;
    // Each byte as it comes, so that every mark and the pace of every byte are seen, and
    // no line limit cuts a paste; signal keys too, which a paste may hold as text.
    terminal_pauzy.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    terminal_pauzy.c_cc[VMIN] = 1;
    terminal_pauzy.c_cc[VTIME] = 0;
    struct sigaction obsluga {};
    obsluga.sa_handler = sygnal_przy_pauzie;
    obsluga.sa_mask = maska;
    for (int nr = 1; nr < NSIG; ++nr)
        if (sygnal_pauzy(nr))
            (void)sigaddset(&obsluga.sa_mask, nr);
    for (int nr = 1; nr < NSIG; ++nr)
        if (sygnal_pauzy(nr) && sigaction(nr, nullptr, &sygnaly_przed[nr]) == 0 &&
            sygnaly_przed[nr].sa_handler != SIG_IGN)
            (void)sigaction(nr, &obsluga, nullptr);
    if (na_pierwszym_planie()) {
        (void)tcflush(STDIN_FILENO, TCIFLUSH); // typed or pasted before the pause: no answer
        if (terminal_zmieniony)
            (void)tcsetattr(STDIN_FILENO, TCSANOW, &terminal_pauzy);
        pauza_na_terminalu = 1;
    }
    sygnaly_pauzy_wstrzymane(false, &maska);
}

// Puts the terminal and the signals back as they were, ending the pause line where the
// answer has not ended it yet, and drops what came with the answer.
static void pauza_koniec(bool wiersz_zakonczony)
{
    sigset_t maska;
    sygnaly_pauzy_wstrzymane(true, &maska);
    if (!wiersz_zakonczony) {
        if (wklejki_znaczone)
            pisz(WKLEJKI_WYL);
        pisz("\n"); // no echo at the pause: the shell's prompt then starts on a line of its own
    }
    (void)wypchnij();
    if (pauza_na_terminalu != 0 && na_pierwszym_planie()) {
        (void)tcflush(STDIN_FILENO, TCIFLUSH);
        if (terminal_zmieniony)
            (void)tcsetattr(STDIN_FILENO, TCSANOW, &terminal_przed);
    }
    pauza_na_terminalu = 0;
    for (int nr = 1; nr < NSIG; ++nr)
        if (sygnal_pauzy(nr))
            (void)sigaction(nr, &sygnaly_przed[nr], nullptr);
    sygnaly_pauzy_wstrzymane(false, &maska);
}

// The signal that key c sends at the terminal as it was before the pause, or 0.
static int sygnal_klawisza(unsigned char c)
{
    const cc_t *klawisze = terminal_przed.c_cc;
    if ((terminal_przed.c_lflag & ISIG) == 0 || c == _POSIX_VDISABLE)
        return 0;
    return c == klawisze[VINTR]   ? SIGINT
           : c == klawisze[VQUIT] ? SIGQUIT
           : c == klawisze[VSUSP] ? SIGTSTP
                                  : 0;
}

// Whether key c is one that answers the pause: Enter, or Ctrl+D (the end of input).
static bool klawisz_odpowiedzi(unsigned char c)
{
    return c == '\n' || c == '\r' ||
           ((terminal_przed.c_lflag & ICANON) != 0 && c != _POSIX_VDISABLE &&
            c == terminal_przed.c_cc[VEOF]);
}

// Looks through n bytes read at the pause; whether they end with an answer that no text
// came before in the burst now arriving (*tekst tells, and is kept up to date). Text
// between a paste's marks is dropped; a mark may be split between two reads. A signal key
// outside them sends its signal to the program's process group, as the terminal would,
// and what came after it goes, as the terminal drops it.
static bool przejrzyj(const char *s, std::size_t n, bool *tekst)
{
    bool odpowiedz = false;
    for (std::size_t i = 0; i < n; ++i) {
        odpowiedz = false;
        const char *znacznik = w_wklejce ? WKLEJKA_DO : WKLEJKA_OD;
        if (s[i] == znacznik[znacznik_dl]) {
            if (++znacznik_dl == WKLEJKA_ZNACZNIK) {
                w_wklejce = !w_wklejce;
                znacznik_dl = 0;
            }
            continue;
        }
        if (znacznik_dl > 0 && !w_wklejce)
            *tekst = true; // it was no mark after all
        znacznik_dl = s[i] == znacznik[0] ? 1 : 0;
        if (znacznik_dl > 0 || w_wklejce)
            continue;
        const auto c = static_cast<unsigned char>(s[i]);
        const int nr = sygnal_klawisza(c);
        if (nr != 0) {
            if ((terminal_przed.c_lflag & NOFLSH) == 0)
                (void)tcflush(STDIN_FILENO, TCIFLUSH);
            (void)kill(0, nr);
            return false;
        }
        odpowiedz = !*tekst && klawisz_odpowiedzi(c);
        *tekst = true;
    }
    return odpowiedz;
}

// Whether more input comes within the time given.
static bool nadchodzi(int ms)
{
    pollfd gotowe{STDIN_FILENO, POLLIN, 0};
    int wynik = 0;
    while ((wynik = poll(&gotowe, 1, ms)) < 0 && errno == EINTR) {
    }
    return wynik != 0;
}
#endif

// Keeps the listings on the screen until the user has read them: only for a person at
// a console, who has not ended the input already. What was typed or pasted before is no
// answer, and nor is a paste that comes while it waits, so that none of it reaches the
// program run next: only Enter, or Ctrl+D, ends it.
//
// At a terminal the pause reads each byte as it comes. A paste comes marked (bracketed
// paste mode), and text between its marks is dropped, however long; a terminal that marks
// none is told by pace: an Enter is a person's only where it comes alone, with no other
// text in the burst it ends (bytes less than SERIA_MS apart) and nothing after it within
// WKLEJKA_MS. A paste quiet for CISZA_MS has ended, whether or not its end mark came.
// After the answer, what follows at once (a held Enter's repeats) is dropped until
// PUSZCZENIE_MS pass without a key, and what comes with it after that reaches the next
// program as typed.
static void pauza()
{
    const int CISZA_MS = 300; // far shorter than a person takes to read and press a key
    if (!przy_konsoli())
        return;
#ifdef _WIN32
    const HANDLE klawisze = GetStdHandle(STD_INPUT_HANDLE);
    do
        (void)FlushConsoleInputBuffer(klawisze);
    while (WaitForSingleObject(klawisze, static_cast<DWORD>(CISZA_MS)) == WAIT_OBJECT_0);
    (void)std::system("PAUSE"); // whatever it returns, the run has done its work
    (void)FlushConsoleInputBuffer(klawisze);
#else
    // No POSIX shell knows PAUSE, and asking one would run whatever program of that name
    // comes first on PATH. Wait here instead.
    const int WKLEJKA_MS = 5;      // far shorter than between two keys a person presses
    const int SERIA_MS = 50;       // far longer than between a paste's bytes, a serial line's too
    const int PUSZCZENIE_MS = 100; // longer than between a held key's repeats (25 to 30 a second)
    if (koniec_stdin)
        return;
    wejscie_poz = wejscie_kon; // the rest of a pasted entry, held here, is no answer
    pauza_poczatek();
    pisz(PAUZA);
    if (wklejki_znaczone)
        pisz(WKLEJKI_WL);
    bool tekst = false; // the burst arriving has brought text outside a paste's marks
    bool odpowiedz = false;
    while (wypchnij()) {
        if (!na_pierwszym_planie()) { // continued in the background: waits to be brought back
            (void)poll(nullptr, 0, CISZA_MS);
            continue;
        }
        if (pauza_na_terminalu == 0) { // back in the foreground, with no SIGCONT to say so
            sigset_t maska;
            sygnaly_pauzy_wstrzymane(true, &maska);
            terminal_na_pauze(true);
            sygnaly_pauzy_wstrzymane(false, &maska);
        }
        if (!nadchodzi(SERIA_MS)) {
            tekst = false;
            znacznik_dl = w_wklejce ? znacznik_dl : 0; // a mark comes whole in a burst
            if (!nadchodzi(CISZA_MS)) {
                w_wklejce = false; // its end mark was lost
                znacznik_dl = 0;
                continue;
            }
        }
        const long n = czytaj(STDIN_FILENO, wejscie, WEJSCIE_MAX);
        if (n == 0)
            break; // the terminal has hung up
        if (n < 0) {
            blad_wejscia = errno;
            blad_pliku = nullptr;
            break;
        }
        odpowiedz =
            przejrzyj(wejscie, static_cast<std::size_t>(n), &tekst) && !nadchodzi(WKLEJKA_MS);
        if (odpowiedz)
            break;
    }
    if (odpowiedz) { // the line ends at once; a held Enter's repeats go
        if (wklejki_znaczone)
            pisz(WKLEJKI_WYL);
        pisz("\n");
        while (wypchnij() && nadchodzi(PUSZCZENIE_MS) &&
               czytaj(STDIN_FILENO, wejscie, WEJSCIE_MAX) > 0) {
        }
    }
    pauza_koniec(odpowiedz);
    if (blad_wejscia != 0)
        zglos_blad_wejscia();
#endif
}

// Shows what is left to show and says what failed, if anything; the exit status.
static int zakonczenie()
{
    if (wypchnij())
        return blad_wejscia != 0 ? 1 : 0;
    kom("Blad: nie mozna pisac na standardowe wyjscie (");
    kom(std::strerror(blad_wyjscia));
    kom(")\n");
    kom_wyslij();
    return 1;
}

// ---- Dialogue --------------------------------------------------------------

static bool napisz_strone();

int main(int argc, char **argv)
{
    const int status = opcje(argc, argv);
    if (status >= 0)
        return status == 0 ? zakonczenie() : status;
    pisz("Program sortujacy liczby stosuja metode wstawiania do kopca\n");
    pisz("Podaj liczby do sortowania, kazda potwierdz ENTERem, 0 konczy wprowadzanie liczb\n");
    wprowadzanie_liczb();
    pisz("Wprowadzone liczby przed sortowaniem:\n");
    drukowanie_tablicy();
    pisz("\n");
    if (kroki && size > 0 && size <= HEAP_MAX)
        pisz("Kopiec krok po kroku:\n");
    heapsort(vector, size);
    if (size > HEAP_MAX) {
        char liczba[LICZBA_TEKST_MAX] = {};
        kom("Uwaga: wprowadzono wiecej niz ");
        kom_bajty(liczba,
                  static_cast<std::size_t>(
                      std::to_chars(liczba, liczba + sizeof liczba, HEAP_MAX).ptr - liczba));
        kom(" liczb - nie zostaly posortowane\n");
        kom_wyslij();
    }
    pisz("Wprowadzone liczby po posortowaniu:\n");
    drukowanie_tablicy();
    pisz("\n");
    // The page only for a run that did its work, once its output is out; the pause after
    // it, so that the page is there while the listings are read.
    const bool wypisane = wypchnij() && blad_wejscia == 0;
    const bool strona_jest = !wypisane || napisz_strone();
    if (wypisane && strona_jest)
        pauza();
    const int wynik = zakonczenie();
    return strona_jest ? wynik : 1;
}

// ---- The page --------------------------------------------------------------
//
// --html=PLIK: the run's sort as a page that needs nothing else, for a browser. It holds
// the values once, from the table of values, and what each step wrote, slot by slot, and
// where its walk stopped, as the heap above noted it. Its script redoes or undoes one
// step's writes at a time (a jump replays them), tells each step's moves in words, and
// draws the heap as a tree and as an array. Step 0 is the numbers as entered, before the
// first insert.

static const char STRONA_GLOWA[] = R"STRONA(<!DOCTYPE html>
<!-- Strona programu heapsort (opcja --html). Kolejny przebieg moze ja zastapic. -->
<html lang="pl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>heapsort: kopiec krok po kroku</title>
<style>
)STRONA";

// The style: the page, the controls, the tree and the moves, the question, the code, the
// arrays, the marks (each in a line of its own as well as a colour), and paper.
static const char STRONA_STYL[] =
    R"STRONA(/* Page: one column on a phone, the tree beside the moves and the code on a wider screen. */
body { font-family: sans-serif; margin: 0.4em 1em; color: #222; background: #fff; line-height: 1.4; }
h1 { font-size: 1.15em; margin: 0.2em 0; }
h2 { font-size: 1em; margin: 0.4em 0 0.2em; }
p { margin: 0.25em 0; }
:focus-visible { outline: 3px solid #1a5fb4; outline-offset: 2px; }
.l { white-space: nowrap; font-family: monospace, monospace; }
.sr { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
.objasnienie { font-size: 0.9em; color: #444; }
/* Numbers and the step's line: whole lines only, scrolled when long. */
#liczby, #krok { font-family: monospace, monospace; line-height: 1.5em; overflow-y: auto; word-break: normal;
  overflow-wrap: normal; }
#liczby { display: block; max-height: 3em; }
#krok { font-size: 1.1em; background: #eef3fb; border-left: 4px solid #1a5fb4; padding: 0.25em 0.5em;
  max-height: 4.5em; }
#krok .w-trakcie { display: none; }
#krok.w-trakcie .w-trakcie { display: inline; }
#krok.w-trakcie .linia-kopca { display: none; }
.bez-sortowania .sortowanie { display: none !important; }
.bez-sortowania #liczby { max-height: none; }
/* Controls */
#sterowanie, #widok { display: flex; flex-wrap: wrap; gap: 0.4em; align-items: center; margin: 0.3em 0; }
button { font-size: 1em; min-width: 2.6em; min-height: 2.2em; color: #222; background: #f4f4f6;
  border: 1px solid #667; border-radius: 4px; }
button[aria-disabled="true"] { color: #595959; background: #fff; border-style: dashed; }
#suwak { flex: 1 1 10em; min-width: 8em; }
#liczniki { font-size: 0.9em; }
/* Tree, question, array beside the moves and the code: on a phone, the question under the tree */
#uklad { display: flex; flex-direction: column; gap: 0.2em 1em; }
#lewa, #prawa { display: contents; }
#czesc-drzewo { order: 1; }
#pytanie { order: 2; }
#czesc-tablica { order: 3; }
#opis { order: 4; }
@media (min-width: 64em) {
  #uklad { flex-direction: row; align-items: flex-start; }
  #lewa { display: block; flex: 1 1 0; min-width: 0; }
  #prawa { display: block; flex: 0 0 27em; max-width: 40%; }
  #ruchy-ramka { max-height: 34vh; overflow-y: auto; }
  #kod-ramka { max-height: 38vh; }
  #ruch-teraz { display: none; }
}
.naglowek { display: flex; flex-wrap: wrap; align-items: center; gap: 0 1em; }
.naglowek h2, .naglowek #widok { margin: 0.2em 0; }
#drzewo { border: 1px solid #99a; touch-action: pan-y; overflow: hidden; }
#svg { display: block; width: 100%; }
svg text { font-family: monospace; text-anchor: middle; dominant-baseline: central; fill: #222; }
.wezel rect { fill: #fff; stroke: #556; stroke-width: 1.5; }
.wezel .w { font-size: var(--fs, 14px); }
.wezel .nr { font-size: var(--nr, 12px); fill: #555; }
.znaki .wezel text { display: none; }
.znaki .wezel.duzy text { display: inline; }
.znaki .wezel:not(.duzy):is(.zm, .por, .dziura) rect { transform: scale(2); stroke-width: 1; }
.znaki .wezel.duzy .w { font-size: 14px; }
.znaki .wezel.duzy .nr { font-size: 12px; }
.brak { display: none; }
line { stroke: #889; stroke-width: 1.5; }
#ruch-teraz { min-height: 2.8em; margin: 0.2em 0; padding: 0.1em 0.4em; border-left: 4px solid #1a5fb4; }
#ruch-teraz:empty { border-color: transparent; }
#ruchy { margin: 0; padding-left: 2em; }
#ruchy li { margin: 0.15em 0; }
#ruchy button { text-align: left; min-width: 0; width: 100%; font-size: 0.95em; line-height: 1.4; padding: 0.2em 0.4em; }
#ruchy button[aria-pressed="true"] { background: #d6e8ff; border: 2px solid #1a5fb4; }
/* The question */
#pytanie { border: 2px solid #1a5fb4; border-radius: 4px; padding: 0.2em 0.6em; margin: 0.3em 0; }
#odpowiedzi { display: flex; flex-wrap: wrap; gap: 0.4em; }
#ocena.dobrze { color: #1b5e20; }
#ocena.zle { color: #a01010; }
.pyta-o-miejsce .wezel:not(.brak), .pyta-o-miejsce #kopiec li { cursor: pointer; }
/* The code */
#kod-ramka { overflow: auto; border: 1px solid #99a; margin: 0; }
#kod { margin: 0; padding: 0.2em 0; font-size: 0.85em; line-height: 1.35; }
#kod .linia { display: block; white-space: pre; padding: 0 0.5em; min-height: 1.35em; }
#kod .linia[aria-current="true"] { background: #ffd54f; outline: 2px solid #8a5a00; outline-offset: -2px; }
#zmienne { font-size: 0.9em; min-height: 2.8em; }
#zmienne code { display: block; background: #ffd54f; }
#zmienne code:empty { display: none; }
#zmienne span { font-family: monospace, monospace; }
/* Arrays */
ol.tablica { list-style: none; padding: 0; margin: 0; display: flex; flex-wrap: wrap; gap: 3px; }
ol.tablica li { font-family: monospace; white-space: nowrap; border: 1px solid #889; padding: 0.05em 0.3em;
  min-width: 2.5em; min-height: 1.2em; text-align: center; }
ol.tablica li::after { content: attr(data-i); content: attr(data-i) / ""; display: block; font-size: 0.75em; color: #555; }
#wektor li:empty, #kopiec li.puste { background: #f3f3f3; }
/* Marks: written (thick frame), compared (dotted frame), the hole where the moving value waits
   (dashed frame); the colours add to the frames, so paper and grey show them as well. */
.wezel.zm rect { fill: #ffd54f; stroke: #222; stroke-width: 3.5; }
ol.tablica li.zm, .zolte { background: #ffd54f; border: 3px solid #222; }
.wezel.por rect { fill: #d6e8ff; stroke: #1a5fb4; stroke-width: 3; stroke-dasharray: 2 2; }
ol.tablica li.por, .niebieskie { background: #d6e8ff; border: 3px dotted #1a5fb4; }
.wezel.dziura rect { stroke-dasharray: 6 3; stroke-width: 2.5; }
.wezel.dziura .w { font-style: italic; }
ol.tablica li.dziura, .przerywane { border: 2px dashed #222; font-style: italic; }
.wezel.puste rect { fill: #f3f3f3; stroke-dasharray: 1 3; }
.zolte, .niebieskie, .przerywane { padding: 0 0.3em; }
/* Paper: no controls, the tree as wide as the page, the step and its moves whole. */
@media print {
  body { margin: 0; }
  #sterowanie, #widok, #pytanie, #ruch-teraz, #suwak { display: none !important; }
  #liczby, #krok, #ruchy-ramka, #kod-ramka { max-height: none !important; overflow: visible !important; }
  #uklad { display: block; }
  #drzewo { break-inside: avoid; }
  #svg { height: auto; }
  #ruchy button { border: none; background: none; padding: 0; font: inherit; color: inherit; }
  #ruchy button[aria-pressed="true"] { border: 2px solid #222; }
  #ruchy li.brak { display: list-item; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)STRONA";

static const char STRONA_LICZBY[] = R"STRONA(</style>
</head>
<body>
<header><h1>Sortowanie przez kopiec (min-heap), krok po kroku</h1></header>
<main>
<p>Wprowadzone liczby: <span id="liczby">)STRONA";

static const char STRONA_KROK[] = R"STRONA(</span></p>
<p id="krok" aria-live="polite" aria-atomic="true">)STRONA";

// The controls, the tree with the question and the array, beside the moves and the code;
// then the script with the record.
static const char STRONA_SRODEK[] = R"STRONA(</p>
<p class="objasnienie sortowanie">Linia kroku jak w <span class="l">heapsort --kroki</span>: co zrobiono, potem kopiec od miejsca 1; <span class="l">|</span> zaczyna nastepny poziom drzewa.</p>
<div id="sterowanie" class="sortowanie">
<button type="button" id="pierwszy" title="Pierwszy krok (Home)" aria-label="Pierwszy krok">&#8676;</button>
<button type="button" id="poprzedni" title="Poprzedni krok (strzalka w lewo)" aria-label="Poprzedni krok">&#8592;</button>
<button type="button" id="nastepny" title="Nastepny krok albo ruch (strzalka w prawo)" aria-label="Nastepny krok">&#8594;</button>
<button type="button" id="ostatni" title="Ostatni krok (End)" aria-label="Ostatni krok">&#8677;</button>
<input id="suwak" type="range" min="0" max="0" value="0" aria-label="Krok">
<button type="button" id="graj">Odtwarzaj</button>
<label>Tempo <select id="tempo">
<option value="2000">wolno</option>
<option value="1000" selected>srednio</option>
<option value="400">szybko</option>
<option value="100">bardzo szybko</option>
</select></label>
<label><input type="checkbox" id="po-ruchu" checked> ruch po ruchu</label>
<label><input type="checkbox" id="sprawdz"> Sprawdz sie</label>
<span id="licznik"></span>
</div>
<p id="liczniki" class="sortowanie"></p>
<div id="uklad" class="sortowanie">
<div id="lewa">
<section id="czesc-drzewo" aria-labelledby="o-drzewie">
<div class="naglowek"><h2 id="o-drzewie">Kopiec jako drzewo</h2>
<div id="widok">
<button type="button" id="mniej" aria-label="Pomniejsz drzewo" title="Pomniejsz (klawisz -)">&minus;</button>
<button type="button" id="wiecej" aria-label="Powieksz drzewo" title="Powieksz (klawisz +)">+</button>
<button type="button" id="calosc" title="Cale drzewo (klawisz 0)">Cale drzewo</button>
</div></div>
<div id="drzewo" tabindex="0" role="group" aria-label="Drzewo kopca: strzalki w lewo i w prawo przesuwaja, + i - powiekszaja, 0 pokazuje cale"><svg id="svg" role="img" aria-label="Kopiec jako drzewo"></svg></div>
<p id="ruch-teraz"></p>
</section>
<section id="czesc-tablica" aria-labelledby="o-tablicy">
<h2 id="o-tablicy">Tablica heap[1..heap_size]</h2>
<ol id="kopiec" class="tablica"></ol>
<p class="objasnienie">W wezle i w tablicy wartosc, pod nia numer miejsca i: dzieci miejsca i to 2i i 2i+1.
<span class="zolte">Gruba ramka, zolte</span>: miejsce zapisane w tym kroku (albo w wybranym ruchu);
<span class="niebieskie">kropki, niebieskie</span>: porownywane wartosci;
<span class="przerywane">przerywana ramka</span>: dziura z wartoscia, ktora szuka miejsca.</p>
</section>
</div>
<div id="prawa">
<section id="pytanie" class="brak" aria-labelledby="o-pytaniu">
<h2 id="o-pytaniu">Sprawdz sie: co bedzie dalej?</h2>
<p id="pytanie-tekst"></p>
<div id="odpowiedzi"></div>
<p id="ocena" aria-live="polite"></p>
<p>Dobre odpowiedzi: <span id="wynik" aria-live="polite" aria-atomic="true">0 z 0</span></p>
</section>
<section id="opis" aria-labelledby="o-ruchach">
<h2 id="o-ruchach">Ruchy w tym kroku</h2>
<p id="bez-ruchow">Przed pierwszym krokiem: kopiec jest pusty.</p>
<div id="ruchy-ramka"><ol id="ruchy"></ol></div>
<h2 id="o-kodzie">Kod programu, ktory zrobil ten ruch</h2>
<p id="zmienne"><code></code><span></span></p>
<div id="kod-ramka"><pre id="kod"></pre></div>
</section>
</div>
</div>
<h2 class="sortowanie">Liczby wyjete z kopca: vector[0..n-1], wypelniany od konca</h2>
<p class="objasnienie sortowanie">vector[0..n-1] to n miejsc od 0 do n-1: kazde usuniecie kladzie najmniejsza wartosc kopca na ostatnie wolne, wiec na koncu najwieksza stoi w vector[0].</p>
<ol id="wektor" class="tablica sortowanie"></ol>
<p id="ogloszenie" class="sr" aria-live="polite"></p>
</main>
<script>
)STRONA";

// The script, part by part: the record, replayed one step at a time.
static const char STRONA_ZAPIS[] = R"STRONA(
(function () {
  "use strict";
  // ---- The record --------------------------------------------------------------
  // What the program noted of its own sort: T, each value's text once, as the listings
  // write it; D, the full text of the values whose texts in T are alike; X, the value each
  // step inserted or removed (a place in T); W, each step's writes, slot and value in turn,
  // in the order made; P, the slot whose value ended each step's walk, 0 where it ended at
  // the root or at a leaf. N values, K = 2N steps.
  var K = W.length;
  function $(id) { return document.getElementById(id); }
  function przewijane(el) { // a box that scrolls can be reached by keyboard, one that does not is no stop
    if (el.scrollHeight > el.clientHeight + 1 || el.scrollWidth > el.clientWidth + 1) el.setAttribute("tabindex", "0");
    else el.removeAttribute("tabindex");
  }
  (function () { // no number broken across lines: each kept whole
    var liczby = $("liczby"), czesci = liczby.textContent.split(", ");
    liczby.innerHTML = czesci.map(function (t, i) {
      return i < czesci.length - 1 ? '<span class="l">' + t + "</span>, " : t;
    }).join("");
  })();
  if (K === 0) { // why nothing was sorted comes before the numbers
    document.body.className = "bez-sortowania";
    $("krok").parentNode.insertBefore($("krok"), $("liczby").parentNode);
    przewijane($("liczby"));
    return;
  }
  function poziom(i) { return 31 - Math.clz32(i); }
  function rozmiar(k) { return k <= N ? k : 2 * N - k; }
  var POZIOMY = poziom(N) + 1;
  // What each step's writes replaced, so that a step back undoes them; and how many
  // comparisons of values and writes of values the sort made up to each step, as the
  // code below makes them: an insert compares once per level it climbs and once where it
  // stops under a parent; a removal writes vector and the heap, and per level compares
  // the two children, where there are two, and the smaller one with the value sinking.
  var przed = [], porownan = [0], zapisow = [0];
  (function () {
    var h = [], k, j, w, p, c, n, d;
    for (k = 0; k < K; k++) {
      for (w = W[k], p = [], j = 0; j < w.length; j += 2) {
        p.push(h[w[j]]);
        h[w[j]] = w[j + 1];
      }
      przed.push(p);
      c = 0;
      if (k < N) {
        c = w.length / 2 - 1 + (P[k] ? 1 : 0);
      } else if ((n = rozmiar(k + 1)) > 0) {
        for (j = 2; j < w.length; j += 2) c += (w[j] | 1) <= n ? 2 : 1; // the slot the child left
        d = w[w.length - 2]; // where the value stopped: compared with P, its children compared first
        if (P[k]) c += 2 * d + 1 <= n ? 2 : 1;
      }
      porownan.push(porownan[k] + c);
      zapisow.push(zapisow[k] + w.length / 2 + (k < N ? 0 : 1));
    }
  })();
  // The heap after step biezacy: stan[i] is slot i's place in T. A step forward or back
  // changes only the slots that step wrote; a jump replays the writes from the start.
  var stan = [], biezacy = 0;
  function naprzod() {
    for (var w = W[biezacy], j = 0; j < w.length; j += 2) stan[w[j]] = w[j + 1];
    biezacy++;
  }
  function wstecz() {
    biezacy--;
    for (var w = W[biezacy], p = przed[biezacy], j = w.length - 2; j >= 0; j -= 2) stan[w[j]] = p[j / 2];
  }
  function skocz(k) {
    stan = [];
    biezacy = 0;
    while (biezacy < k) naprzod();
  }

)STRONA";

// Every step told: its moves as sentences, from the record.
static const char STRONA_OPIS[] =
    R"STRONA(  // ---- Narration ---------------------------------------------------------------
  // Step k's moves as sentences, from its record and the heap before it; with each, what
  // the tree and the arrays show while it is selected (the heap's size, how many of the
  // step's writes are made, the slot it writes, the slots compared, the hole where the
  // moving value waits, the place in vector it fills), what it decides (the kind, the
  // values compared, the slot chosen), and the line of code that made it with its variables.
  function tekst(t) { return D[t] || T[t]; }
  function l(t) { return '<span class="l">' + tekst(t) + "</span>"; }
  function ile(n, jeden, kilka, wiele) { // as Polish counts: 1 wartosc, 2 wartosci, 5 wartosci, 22 porownania
    var d = n % 10, s = n % 100;
    return n + " " + (n === 1 ? jeden : d >= 2 && d <= 4 && (s < 12 || s > 14) ? kilka : wiele);
  }
  function ruchy(k) {
    var w = W[k - 1], p = przed[k - 1], koniec = P[k - 1], m = w.length / 2, lista = [], j;
    function wczesniej(i) { // slot i before step k
      for (var z = 0; z < w.length; z += 2) if (w[z] === i) return p[z / 2];
      return stan[i];
    }
    function ruch(tekst, o) {
      o.tekst = tekst;
      o.zapis = o.zapis || 0;
      o.por = o.por || [];
      o.wektor = o.wektor === undefined ? -1 : o.wektor;
      o.porownanie = o.por.length > 0 ? 1 : 0;
      o.porownan_dotad = (lista.length > 0 ? lista[lista.length - 1].porownan_dotad : 0) + o.porownanie;
      lista.push(o);
    }
    if (k <= N) {
      var x = X[k - 1], n = k, f = w[2 * m - 2], s, v, r;
      ruch(n === 1 ? "Kopiec jest pusty: " + l(x) + " zaczyna w korzeniu, w miejscu 1." :
           "Nowe miejsce " + n + " na koncu kopca to dziura: " + l(x) + " zaczyna w niej.",
           {rozmiar: n, zapisow: 0, dziura: n, rodzaj: "start", linia: "nowe",
            zmienne: ["x", -1 - x, "heap_size", n, "hole", n]});
      for (j = 0; j < m - 1; j++) {
        s = w[2 * j];
        v = w[2 * j + 1];
        r = s >> 1;
        ruch("Porownanie z rodzicem: " + l(v) + " (miejsce " + r + ") &gt; " + l(x) + ", wiec rodzic schodzi.",
             {rozmiar: n, zapisow: j, dziura: s, por: [r, s], rodzaj: "rodzic", gora: true, a: x, b: v,
              linia: "rodzic", zmienne: ["hole", s, "parent", r, "heap[parent]", -1 - v, "x", -1 - x]});
        ruch(l(v) + " schodzi z miejsca " + r + " do miejsca " + s + "; dziura idzie w gore do miejsca " + r + ".",
             {rozmiar: n, zapisow: j + 1, dziura: r, zapis: s, rodzaj: "schodzi", linia: "schodzi",
              zmienne: ["hole", s, "parent", r, "heap[parent]", -1 - v]});
      }
      if (koniec !== 0) {
        var pv = wczesniej(koniec);
        ruch("Porownanie z rodzicem: " + l(pv) + " (miejsce " + koniec + ") " + (pv === x ? "=" : "&lt;") + " " +
             l(x) + ", wiec " + l(x) + " zostaje.",
             {rozmiar: n, zapisow: m - 1, dziura: f, por: [koniec, f], rodzaj: "rodzic", gora: false, a: x, b: pv,
              linia: "rodzic", zmienne: ["hole", f, "parent", koniec, "heap[parent]", -1 - pv, "x", -1 - x]});
      } else if (n > 1) {
        ruch("Dziura doszla do korzenia: " + l(x) + " nie ma rodzica.",
             {rozmiar: n, zapisow: m - 1, dziura: 1, rodzaj: "korzen", linia: "rodzic",
              zmienne: ["hole", 1, "parent", 0]});
      }
      ruch(l(x) + " staje w miejscu " + f + ".",
           {rozmiar: n, zapisow: m, zapis: f, rodzaj: "staje", a: x, cel: f, linia: "staje_w",
            zmienne: ["hole", f, "x", -1 - x]});
      return lista;
    }
    var y = X[k - 1], przed_n = rozmiar(k - 1), po_n = przed_n - 1, gdzie = po_n;
    ruch("Korzen " + l(y) + ", najmniejsza wartosc w kopcu, wychodzi do vector[" + gdzie + "].",
         {rozmiar: przed_n, zapisow: 0, wektor: gdzie, wyjety: true, rodzaj: "wychodzi", linia: "wyjmij",
          zmienne: ["i", gdzie, "values[i]", -1 - y, "heap_size", przed_n]});
    if (po_n === 0) {
      ruch("Kopiec jest teraz pusty.", {rozmiar: 0, zapisow: m, rodzaj: "pusty", linia: "ostatnia",
                                        zmienne: ["last", -1 - y, "heap_size", 0]});
      return lista;
    }
    var z = w[2 * m - 1], dziura = 1;
    ruch("Ostatnia wartosc " + l(z) + " opuszcza miejsce " + przed_n + "; kopiec ma teraz " +
         ile(po_n, "wartosc", "wartosci", "wartosci") + ", a " + l(z) +
         " szuka miejsca od korzenia, gdzie jest dziura.",
         {rozmiar: po_n, zapisow: 0, dziura: 1, rodzaj: "ostatnia", linia: "ostatnia",
          zmienne: ["last", -1 - z, "heap_size", po_n, "hole", 1]});
    function dzieci(h, c, zapisow) {
      var lewe = 2 * h, prawe = lewe + 1, a = wczesniej(lewe);
      if (prawe > po_n) {
        ruch("Miejsce " + h + " ma jedno dziecko: " + l(a) + " (miejsce " + lewe + ").",
             {rozmiar: po_n, zapisow: zapisow, dziura: h, rodzaj: "jedno", linia: "jedno",
              zmienne: ["i", h, "left", lewe, "heap_size", po_n]});
        return;
      }
      var b = wczesniej(prawe);
      ruch("Porownanie dzieci miejsca " + h + ": " + l(a) + " (miejsce " + lewe + ") i " + l(b) + " (miejsce " +
           prawe + "): " + (a === b ? "rowne, wiec bierzemy prawe" : "mniejsze jest " + l(c === lewe ? a : b)) +
           " (miejsce " + c + ").",
           {rozmiar: po_n, zapisow: zapisow, dziura: h, por: [lewe, prawe], rodzaj: "dzieci", a: a, b: b,
            lewe: lewe, prawe: prawe, cel: c, linia: "dzieci",
            zmienne: ["i", h, "left", lewe, "right", prawe, "heap[left]", -1 - a, "heap[right]", -1 - b]});
    }
    for (j = 0; j < m - 1; j++) {
      var d = w[2 * j + 2], dv = w[2 * j + 1];
      dzieci(dziura, d, j);
      ruch("Porownanie: " + l(z) + " &gt; " + l(dv) + " (miejsce " + d + "), wiec dziecko idzie w gore.",
           {rozmiar: po_n, zapisow: j, dziura: dziura, por: [d, dziura], rodzaj: "dziecko", gora: true, a: z, b: dv,
            linia: "dziecko", zmienne: ["hole", dziura, "child", d, "last", -1 - z, "heap[child]", -1 - dv]});
      ruch(l(dv) + " idzie w gore z miejsca " + d + " do miejsca " + dziura + "; dziura schodzi do miejsca " + d + ".",
           {rozmiar: po_n, zapisow: j + 1, dziura: d, zapis: dziura, rodzaj: "idzie", linia: "idzie",
            zmienne: ["hole", dziura, "child", d, "heap[child]", -1 - dv]});
      dziura = d;
    }
    if (koniec !== 0) {
      var kv = wczesniej(koniec);
      dzieci(dziura, koniec, m - 1);
      ruch("Porownanie: " + l(z) + " " + (kv === z ? "=" : "&lt;") + " " + l(kv) + " (miejsce " + koniec +
           "), wiec " + l(z) + " zostaje.",
           {rozmiar: po_n, zapisow: m - 1, dziura: dziura, por: [koniec, dziura], rodzaj: "dziecko", gora: false,
            a: z, b: kv, linia: "dziecko",
            zmienne: ["hole", dziura, "child", koniec, "last", -1 - z, "heap[child]", -1 - kv]});
    } else {
      ruch("Miejsce " + dziura + " nie ma dzieci w kopcu: " + l(z) + " zostaje.",
           {rozmiar: po_n, zapisow: m - 1, dziura: dziura, rodzaj: "liscie", linia: "dziecko",
            zmienne: ["hole", dziura, "child", 0]});
    }
    ruch(l(z) + " staje w miejscu " + dziura + ".",
         {rozmiar: po_n, zapisow: m, zapis: dziura, rodzaj: "staje", a: z, cel: dziura, linia: "staje_u",
          zmienne: ["hole", dziura, "last", -1 - z]});
    return lista;
  }

)STRONA";

// The whole tree in its box, zoomed and moved.
static const char STRONA_DRZEWO[] =
    R"STRONA(  // ---- Tree --------------------------------------------------------------------
  // The whole tree fits its box at first, each node with its value at 12 px or more where
  // the box has room; where the deepest level has not, its nodes stand in two rows, every
  // other one lower. Zoom spreads the tree sideways, up to a full node per leaf, and the box
  // then shows a part of it, moved by keys, drag or the marked slots. Where nodes are too
  // small for their values they are marks, and the marked ones are drawn whole on top,
  // inside the box and apart from each other.
  var LISC_MAX = 120, BOK_MAX = 150, WIERSZ_MAX = 58, FS_MIN = 12, FS_MAX = 18, FS_DUZY = 14;
  var svg = $("svg"), drzewo = $("drzewo"), czesci = [], i, DL = 1;
  for (i = 2; i <= N; i++) czesci.push('<line class="brak"/>');
  for (i = 1; i <= N; i++)
    czesci.push('<g class="wezel brak" data-i="' + i + '"><title></title><rect rx="6"/><text class="w"></text>' +
                '<text class="nr">' + i + "</text></g>");
  svg.innerHTML = czesci.join("");
  var wezly = [null], linie = [null, null];
  for (i = 1; i <= N; i++) {
    var g = svg.children[N - 2 + i];
    wezly.push({g: g, tytul: g.children[0], r: g.children[1], w: g.children[2], nr: g.children[3], duzy: false});
    if (i > 1) linie.push(svg.children[i - 2]);
  }
  for (i = 0; i < T.length; i++) DL = Math.max(DL, tekst(i).length);
  DL = Math.min(DL, 9); // longer values are squeezed into their node
  var pomiar = document.createElementNS(svg.namespaceURI, "text");
  pomiar.setAttribute("style", "font-size: 100px");
  pomiar.textContent = "0123456789";
  svg.appendChild(pomiar);
  var ZNAK = pomiar.getComputedTextLength() / 1000 || 0.6; // a character's width per px of font size
  svg.removeChild(pomiar);
  var zoom = 1, przes = 0, szer = 0, wys = 0, wiersz = 0, pelne = true, schodki = false, fs = 14, nrs = 12, pad = 0;
  var bok = BOK_MAX, wysw = 38;
  function wx(i) { // where nodes are wider than a leaf's room, the outermost keep inside
    var p = poziom(i), d = Math.pow(2, p);
    return pad + (i - d + 0.5) * (szer * zoom - 2 * pad) / d;
  }
  function wy(i) {
    var p = poziom(i);
    return p * wiersz + wiersz / 2 + 4 + (schodki && p === POZIOMY - 1 && (i & 1) ? 0.8 * wiersz : 0);
  }
  function zoom_max() { return Math.max(1, LISC_MAX * Math.pow(2, POZIOMY - 1) / szer); }
  function napis(i) { // the value's text kept within its node
    var wz = wezly[i], t = wz.w, b = wz.duzy ? wz.bok : bok, dl = t.textContent.length * ZNAK * (wz.duzy ? FS_DUZY : fs);
    if ((pelne || wz.duzy) && dl > b - 8) {
      t.setAttribute("textLength", b - 8);
      t.setAttribute("lengthAdjust", "spacingAndGlyphs");
    } else if (t.hasAttribute("textLength")) {
      t.removeAttribute("textLength");
      t.removeAttribute("lengthAdjust");
    }
  }
  function ksztalt(i, x, y, b, h, wz) { // a node's place and size
    wz.g.setAttribute("transform", "translate(" + x.toFixed(1) + "," + y.toFixed(1) + ")");
    wz.r.setAttribute("x", (-b / 2).toFixed(1));
    wz.r.setAttribute("y", (-h / 2).toFixed(1));
    wz.r.setAttribute("width", b.toFixed(1));
    wz.r.setAttribute("height", h.toFixed(1));
  }
  function rozloz() { // every node and line where the zoom and the box put them
    szer = drzewo.clientWidth || 300;
    zoom = Math.min(Math.max(zoom, 1), zoom_max());
    przes = Math.min(Math.max(przes, 0), szer * zoom - szer);
    var lisc = szer * zoom / Math.pow(2, POZIOMY - 1), potrzeba = DL * ZNAK * FS_MIN + 14;
    schodki = POZIOMY > 1 && lisc < potrzeba && 2 * lisc * Math.pow(2, POZIOMY - 1) / (Math.pow(2, POZIOMY - 1) + 1) >= potrzeba;
    pad = 0;
    if (schodki) { // half a leaf's room at each side, for nodes twice as wide
      lisc = szer * zoom / (Math.pow(2, POZIOMY - 1) + 1);
      pad = lisc / 2;
    }
    var miejsce = schodki ? 2 * lisc : lisc, wiersze = POZIOMY + (schodki ? 0.8 : 0);
    wys = Math.max(160, Math.min(Math.ceil(wiersze * WIERSZ_MAX + 8), Math.round(window.innerHeight * 0.55)));
    svg.setAttribute("height", wys);
    svg.setAttribute("viewBox", "0 0 " + szer + " " + wys);
    wiersz = (wys - 8) / wiersze;
    fs = Math.min(FS_MAX, (miejsce - 14) / (DL * ZNAK), ((schodki ? 0.8 : 1) * wiersz - 10) / 1.9);
    pelne = fs >= FS_MIN;
    fs = Math.max(FS_MIN, Math.floor(fs * 2) / 2);
    nrs = Math.max(FS_MIN, Math.round(fs * 0.8));
    svg.style.setProperty("--fs", fs + "px");
    svg.style.setProperty("--nr", nrs + "px");
    svg.classList.toggle("znaki", !pelne);
    bok = pelne ? Math.min(BOK_MAX, miejsce - 6) : Math.max(3, Math.min(14, lisc * 0.8, wiersz * 0.6));
    wysw = pelne ? fs + nrs + 8 : bok;
    for (var i = 1; i <= N; i++) {
      var x = wx(i) - przes, y = wy(i), wz = wezly[i];
      wz.w.setAttribute("y", (-nrs / 2 - 1).toFixed(1));
      wz.nr.setAttribute("y", (fs / 2 + 1).toFixed(1));
      if (!wz.duzy || pelne) ksztalt(i, x, y, bok, wysw, wz);
      napis(i);
      if (i > 1) {
        var ln = linie[i];
        ln.setAttribute("x1", (wx(i >> 1) - przes).toFixed(1));
        ln.setAttribute("y1", wy(i >> 1).toFixed(1));
        ln.setAttribute("x2", x.toFixed(1));
        ln.setAttribute("y2", y.toFixed(1));
      }
    }
    duze();
  }
  // Where the nodes are marks: the marked ones whole, on top, inside the box, none over another.
  var duze_teraz = [];
  function duze() {
    var nowe = [], wiersze = {}, i, wz, h = FS_DUZY + FS_MIN + 8;
    // the values a selected move names; a whole step's path stays marks, as the line above names them
    if (!pelne && wybrany >= 0) for (i in oznaczone) if (Number(i) <= rozmiar_pokazany) nowe.push(Number(i));
    if (nowe.length === 0 && duze_teraz.length === 0) return;
    var zmalal = false; // a node shrunk stays last in the drawing: the big ones go after it again
    duze_teraz.forEach(function (i) {
      if (nowe.indexOf(i) >= 0) return;
      zmalal = true;
      wz = wezly[i];
      wz.duzy = false;
      wz.g.classList.remove("duzy");
      ksztalt(i, wx(i) - przes, wy(i), bok, wysw, wz);
      napis(i);
    });
    duze_teraz = nowe;
    nowe.forEach(function (i) {
      wz = wezly[i];
      if (!wz.duzy || zmalal) svg.appendChild(wz.g); // drawn last, over the marks around it
      wz.duzy = true;
      wz.g.classList.add("duzy");
      wz.bok = Math.min(szer - 4, wz.w.textContent.length * ZNAK * FS_DUZY + 14);
      (wiersze[poziom(i)] = wiersze[poziom(i)] || []).push(i);
    });
    Object.keys(wiersze).forEach(function (p) {
      var rz = wiersze[p], x = [], j, od;
      rz.sort(function (a, b) { return a - b; });
      for (j = 0; j < rz.length; j++) { // apart, left to right, then moved into the box as a whole
        x[j] = wx(rz[j]) - przes;
        if (j > 0) x[j] = Math.max(x[j], x[j - 1] + wezly[rz[j - 1]].bok / 2 + wezly[rz[j]].bok / 2 + 4);
      }
      od = Math.max(0, x[rz.length - 1] + wezly[rz[rz.length - 1]].bok / 2 + 1 - szer);
      for (j = 0; j < rz.length; j++) x[j] -= od;
      od = Math.max(0, wezly[rz[0]].bok / 2 + 1 - x[0]);
      for (j = 0; j < rz.length; j++) {
        wz = wezly[rz[j]];
        ksztalt(rz[j], x[j] + od, Math.min(Math.max(wy(rz[j]), h / 2 + 1), wys - h / 2 - 1), wz.bok, h, wz);
        napis(rz[j]);
      }
    });
  }
  function droga() { // the slots the frame shown marks: its path
    var s = [];
    for (var i in oznaczone) if (Number(i) <= rozmiar_pokazany) s.push(Number(i));
    return s;
  }
  // Brings every marked slot into the box: by moving it where they fit, by zooming out where
  // they do not; the deepest in the middle where even that cannot show them whole.
  function do_widoku() {
    var s = droga(), od = Infinity, doo = -Infinity, gleb = 0, pol = (pelne ? bok : 40) / 2 + 4;
    if (zoom <= 1 || s.length === 0) return;
    s.forEach(function (i) { od = Math.min(od, wx(i)); doo = Math.max(doo, wx(i)); gleb = Math.max(gleb, i); });
    if (pelne && doo - od > szer - 2 * pol) {
      zoom = Math.max(1, zoom * (szer - 2 * pol) / (doo - od) * 0.98);
      rozloz();
      return do_widoku_po_zoomie(s);
    }
    var stare = przes, MARG = Math.min(pol + 16, szer / 4);
    if (doo - od <= szer - 2 * MARG) {
      if (od < przes + MARG) przes = od - MARG;
      if (doo > przes + szer - MARG) przes = doo - szer + MARG;
    } else if (doo - od <= szer - 2 * pol) {
      przes = (od + doo) / 2 - szer / 2;
    } else {
      przes = wx(gleb) - szer / 2;
    }
    przes = Math.min(Math.max(przes, 0), szer * zoom - szer);
    if (przes !== stare) rozloz();
  }
  function do_widoku_po_zoomie(s) { // after a zoom out: the marked slots' middle in the middle
    var od = Infinity, doo = -Infinity;
    s.forEach(function (i) { od = Math.min(od, wx(i)); doo = Math.max(doo, wx(i)); });
    przes = Math.min(Math.max((od + doo) / 2 - szer / 2, 0), szer * zoom - szer);
    rozloz();
  }
  function powieksz(o, x) { // zooms by o about the box's point x, then keeps the path in view
    var u = (x === undefined ? szer / 2 : x) + przes, stary = zoom;
    zoom = Math.min(Math.max(zoom * o, 1), zoom_max());
    przes = u * zoom / stary - (x === undefined ? szer / 2 : x);
    rozloz();
    do_widoku();
  }
  function przesun(dx) { przes += dx; rozloz(); }

)STRONA";

// The tree's nodes and the arrays, drawn a frame at a time.
static const char STRONA_TABLICE[] =
    R"STRONA(  // ---- Arrays and marks ----------------------------------------------------------
  // One frame: a step, after all its moves or while one of them is selected. Only slots
  // whose text, mark or presence changes are touched. Each cell says what it holds and how
  // it is marked in words, for a screen reader; an empty one says so.
  var kopiec = $("kopiec"), wektor = $("wektor"), pozycje = [null], pokazane = [], komorki, oznaczone = {};
  var rozmiar_pokazany = 0, wybrany = -1, lista_ruchow = [], komorka_zm = -1, ostatnio = {};
  var ZNAKI = {zm: "zapisane", por: "porownywane", dziura: "dziura z wartoscia, ktora szuka miejsca",
               puste: "wartosc wyszla do vector"};
  for (czesci = [], i = 0; i < N; i++)
    czesci.push('<li data-i="' + i + '" aria-label="vector[' + i + ']: puste"></li>');
  wektor.innerHTML = czesci.join("");
  komorki = wektor.children;
  for (i = 1; i <= N; i++) {
    pozycje.push(document.createElement("li"));
    pozycje[i].setAttribute("data-i", i);
    pokazane[i] = {t: -1, k: "brak"};
  }
  function slowa(klasa) { // a slot's marks in words
    return klasa ? klasa.split(" ").map(function (k) { return ", " + ZNAKI[k]; }).join("") : "";
  }
  function pokaz_slot(i, t, klasa) { // t: a place in T, or -1 where the slot's value has left
    var p = pokazane[i], wz = wezly[i];
    if (p.t === t && p.k === klasa) return;
    if (p.t !== t) {
      p.t = t;
      wz.w.textContent = pozycje[i].textContent = t < 0 ? "" : tekst(t);
      wz.tytul.textContent = "miejsce " + i + ": " + (t < 0 ? "puste" : tekst(t));
      napis(i);
    }
    if (p.k !== klasa) {
      p.k = klasa;
      wz.g.setAttribute("class", "wezel" + (klasa ? " " + klasa : ""));
      if (klasa) pozycje[i].className = klasa; else pozycje[i].removeAttribute("class");
    }
    if (nazwy_pozniej) nazwy_pozniej.push(i); else nazwij(i);
  }
  function nazwij(i) { // a cell's name: its place, its value and its marks
    var p = pokazane[i];
    pozycje[i].setAttribute("aria-label", "miejsce " + i + ": " + (p.t < 0 ? "puste" : tekst(p.t)) + slowa(p.k));
  }
  // After a jump every cell changes: their names are given once the frame is drawn.
  var nazwy_pozniej = null;
  function nazwij_pozniej() {
    var lista = nazwy_pozniej;
    nazwy_pozniej = null;
    lista.forEach(function (i) { if (pozycje[i].parentNode) nazwij(i); });
  }
  function ukryj_slot(i) {
    if (pokazane[i].k !== "brak") {
      pokazane[i].k = "brak";
      wezly[i].g.setAttribute("class", "wezel brak");
      if (i > 1) linie[i].setAttribute("class", "brak");
    }
    if (pozycje[i].parentNode) kopiec.removeChild(pozycje[i]);
  }
  var w_komorce = [];
  function komorka(i, t, zm) { // vector[i] holds the value t, or nothing (-1); zm: its mark changed
    if (w_komorce[i] === t && !zm) return;
    w_komorce[i] = t;
    komorki[i].textContent = t < 0 ? "" : T[t];
    komorki[i].setAttribute("aria-label", "vector[" + i + "]: " + (t < 0 ? "puste" : T[t]) +
                            (i === komorka_zm ? ", " + ZNAKI.zm : ""));
  }
  // Draws frame (k, ruch): slots, marks and the size; all slots when calosc is true.
  function rysuj(calosc) {
    var k = biezacy, r = wybrany >= 0 ? lista_ruchow[wybrany] : null, nowe = {}, i, w = k > 0 ? W[k - 1] : [];
    var n = r ? r.rozmiar : rozmiar(k), wartosc = {}, j;
    if (r) {
      for (j = 0; j < w.length; j += 2) wartosc[w[j]] = j / 2 < r.zapisow ? w[j + 1] : przed[k - 1][j / 2];
      if (r.zapis) nowe[r.zapis] = "zm";
      r.por.forEach(function (s) { nowe[s] = "por"; });
      if (r.dziura) nowe[r.dziura] = (nowe[r.dziura] ? nowe[r.dziura] + " " : "") + "dziura";
      if (r.wyjety) nowe[1] = "puste"; // the root has gone to vector: its slot is empty
    } else {
      for (j = 0; j < w.length; j += 2) nowe[w[j]] = "zm";
    }
    var moving = r && r.dziura ? (k <= N ? X[k - 1] : W[k - 1][W[k - 1].length - 1]) : -1;
    var slot = function (s) {
      if (s > n) return ukryj_slot(s);
      var t = r && r.dziura === s ? moving : r && r.wyjety && s === 1 ? -1 : (s in wartosc ? wartosc[s] : stan[s]);
      if (pokazane[s].k === "brak") {
        pokazane[s].k = "-";
        if (s > 1) linie[s].removeAttribute("class");
        kopiec.appendChild(pozycje[s]);
      }
      pokaz_slot(s, t, nowe[s] || "");
    };
    var dotkniete = {}, stary = rozmiar_pokazany;
    if (calosc) {
      for (i = 1; i <= N; i++) dotkniete[i] = 1;
    } else {
      for (i in ostatnio) dotkniete[i] = 1;
      for (i in nowe) dotkniete[i] = 1;
      for (j = 0; j < w.length; j += 2) dotkniete[w[j]] = 1;
      for (i = Math.min(stary, n) + 1; i <= Math.max(stary, n); i++) dotkniete[i] = 1;
    }
    // the li of the array stay in slot order: the ones leaving go from the end first
    var kolejne = Object.keys(dotkniete).map(Number).sort(function (a, b) { return a - b; });
    if (calosc && !nazwy_pozniej) {
      nazwy_pozniej = [];
      setTimeout(nazwij_pozniej, 0);
    }
    for (i = kolejne.length - 1; i >= 0; i--) if (kolejne[i] > n) slot(kolejne[i]);
    for (i = 0; i < kolejne.length; i++) if (kolejne[i] <= n) slot(kolejne[i]);
    oznaczone = nowe;
    ostatnio = {};
    for (i in nowe) ostatnio[i] = 1;
    for (j = 0; j < w.length; j += 2) ostatnio[w[j]] = 1;
    rozmiar_pokazany = n;
    // vector: removal r, step N + r, puts its value in vector[N - r]
    var zm = k > N && (!r || r.wektor >= 0) ? 2 * N - k : -1, bylo = komorka_zm;
    if (bylo !== zm) {
      komorka_zm = zm;
      if (bylo >= 0) komorki[bylo].removeAttribute("class");
      if (zm >= 0) komorki[zm].className = "zm";
    }
    if (calosc) for (i = 0; i < N; i++) komorka(i, k >= 2 * N - i ? X[2 * N - i - 1] : -1, false);
    if (bylo >= 0 && bylo !== zm) komorka(bylo, k >= 2 * N - bylo ? X[2 * N - bylo - 1] : -1, true);
    if (zm >= 0 && bylo !== zm) komorka(zm, X[k - 1], true);
    duze();
  }
  // The step's line, as --kroki writes it: what was done, then each slot, its separator
  // before it, and its value whole on a line. A step changes the slots it wrote and the last.
  // While a question waits inside a step, the heap after it is not told yet.
  var krok = $("krok"), linia_co = document.createElement("span"), linia_x = document.createElement("span");
  var linia_kopiec = document.createElement("span"), linia_pusty = document.createTextNode(" (pusty)");
  var linia_trwa = document.createElement("span");
  var linia_sloty = [null], linia_n = 0;
  linia_x.className = "l";
  linia_kopiec.className = "linia-kopca";
  linia_trwa.className = "w-trakcie";
  krok.textContent = "";
  [linia_co, linia_x, document.createTextNode(":"), linia_kopiec, linia_trwa].forEach(function (c) {
    krok.appendChild(c);
  });
  for (i = 1; i <= N; i++) {
    linia_sloty.push({przed: document.createTextNode(i > 1 && (i & (i - 1)) === 0 ? " | " : " "),
                      w: document.createElement("span")});
    linia_sloty[i].w.className = "l";
  }
  function linia_kroku(k, sloty) { // sloty: those whose values may have changed, or all
    var n = rozmiar(k), i;
    linia_co.textContent = k === 0 ? "przed sortowaniem" : (k <= N ? "wstawiono " : "usunieto ");
    linia_x.textContent = k === 0 ? "" : T[X[k - 1]];
    for (i = linia_n; i > n; i--) {
      linia_kopiec.removeChild(linia_sloty[i].przed);
      linia_kopiec.removeChild(linia_sloty[i].w);
    }
    for (i = linia_n + 1; i <= n; i++) {
      linia_sloty[i].w.textContent = T[stan[i]];
      linia_kopiec.appendChild(linia_sloty[i].przed);
      linia_kopiec.appendChild(linia_sloty[i].w);
    }
    if (sloty === null) for (i = 1; i <= Math.min(n, linia_n); i++) linia_sloty[i].w.textContent = T[stan[i]];
    else sloty.forEach(function (s) { if (s <= Math.min(n, linia_n)) linia_sloty[s].w.textContent = T[stan[s]]; });
    if ((n === 0) !== (linia_pusty.parentNode !== null)) {
      if (n === 0) linia_kopiec.appendChild(linia_pusty); else linia_kopiec.removeChild(linia_pusty);
    }
    // a screen reader hears what was done, and the heap up to 31 values; the array has it all
    if ((n > 31) !== linia_kopiec.hasAttribute("aria-hidden")) {
      if (n > 31) linia_kopiec.setAttribute("aria-hidden", "true"); else linia_kopiec.removeAttribute("aria-hidden");
    }
    linia_n = n;
  }
  // The moves of the step shown, one li each, the selected one pressed.
  function pokaz_ruchy() {
    var ol = $("ruchy"), w_liscie = ol.contains(document.activeElement), czesci = [];
    lista_ruchow = biezacy > 0 ? ruchy(biezacy) : [];
    lista_ruchow.forEach(function (r) {
      czesci.push('<li><button type="button" aria-pressed="false">' + r.tekst + "</button></li>");
    });
    ol.innerHTML = czesci.join("");
    $("bez-ruchow").className = biezacy > 0 ? "brak" : "";
    if (w_liscie) (ol.querySelector("button") || $("nastepny")).focus(); // focus is never dropped
  }

)STRONA";

// The heap's code as the page shows it: insert, min_child, remove_min and heapsort as they
// stand above, less the lines that note the sort for the page. Made by tests/browser/code.mjs
// (node tests/browser/code.mjs --write main.cpp), whose test compares it with them.
static const char STRONA_KOD_TEKST[] = R"STRONA(  var KOD = [
"static void insert(double x)",
"{",
"    int hole = ++heap_size;",
"    int parent = hole / 2;",
"    while (parent != 0 && heap[parent] > x) {",
"        heap[hole] = heap[parent];",
"        hole = parent;",
"        parent = hole / 2;",
"    }",
"    heap[hole] = x;",
"}",
"",
"static int min_child(int i)",
"{",
"    int left = 2 * i;",
"    int right = left + 1;",
"    if (left > heap_size)",
"        return 0;",
"    if (right > heap_size)",
"        return left;",
"    return heap[right] > heap[left] ? left : right;",
"}",
"",
"static void remove_min()",
"{",
"    double last = heap[heap_size--]; // its old slot no longer counts as a child",
"    int hole = 1;",
"    int child = min_child(hole);",
"    while (child != 0 && last > heap[child]) {",
"        heap[hole] = heap[child];",
"        hole = child;",
"        child = min_child(child);",
"    }",
"    heap[hole] = last;",
"}",
"",
"static void heapsort(double *values, int count)",
"{",
"    if (count > HEAP_MAX)",
"        return;",
"    for (int i = 0; i < count; ++i) {",
"        insert(values[i]);",
"        if (kroki)",
"            pokaz_krok(\"wstawiono \", values[i]);",
"    }",
"    for (int i = count - 1; i >= 0; --i) {",
"        values[i] = min();",
"        remove_min();",
"        if (kroki)",
"            pokaz_krok(\"usunieto \", values[i]);",
"    }",
"}"
];
)STRONA";

// The code beside the moves: the line that made the move selected, lit, and its variables.
static const char STRONA_KOD[] =
    R"STRONA(  // ---- Code --------------------------------------------------------------------
  // Each kind of move is made by one line of the heap's code, found by the function it
  // stands in and a piece of its text, so that the copy above can follow the program.
  var MIEJSCA = {
    wstaw: ["heapsort", "insert("], usun: ["heapsort", "remove_min();"], wyjmij: ["heapsort", "= min()"],
    nowe: ["insert", "++heap_size"], rodzic: ["insert", "heap[parent] >"], schodzi: ["insert", "= heap[parent]"],
    staje_w: ["insert", "= x;"], ostatnia: ["remove_min", "heap_size--"],
    dzieci: ["min_child", "heap[right] > heap[left]"], jedno: ["min_child", "return left;"],
    dziecko: ["remove_min", "last > heap[child]"], idzie: ["remove_min", "= heap[child]"],
    staje_u: ["remove_min", "= last;"]
  };
  var kod = $("kod"), kod_ramka = $("kod-ramka"), linie_kodu = [], lit = -1, zmienne = $("zmienne"), WYS_LINII = 0;
  var przewin_kod = 0;
  kod.innerHTML = KOD.map(function () { return '<span class="linia"></span>'; }).join("");
  KOD.forEach(function (t, j) { linie_kodu.push(kod.children[j]); kod.children[j].textContent = t; });
  Object.keys(MIEJSCA).forEach(function (m) {
    var f = MIEJSCA[m][0], tekst = MIEJSCA[m][1], j = 0, re = new RegExp("^static \\w+ " + f + "\\(");
    while (j < KOD.length && !re.test(KOD[j])) j++;
    while (j < KOD.length && KOD[j] !== "}" && KOD[j].indexOf(tekst) < 0) j++;
    MIEJSCA[m] = j < KOD.length && KOD[j] !== "}" ? j : -1;
  });
  // Lights the line that made move r of step k, or the whole step's line in heapsort.
  function pokaz_kod(k, r) {
    var j = k === 0 ? -1 : MIEJSCA[r ? r.linia : (k <= N ? "wstaw" : "usun")], z;
    if (j !== lit) {
      if (lit >= 0) linie_kodu[lit].removeAttribute("aria-current");
      if (j >= 0) linie_kodu[j].setAttribute("aria-current", "true");
      lit = j;
      if (j >= 0 && !przewin_kod) { // in the middle of its box, once the browser lays the page out anyway
        przewin_kod = requestAnimationFrame(function () {
          przewin_kod = 0;
          if (!WYS_LINII) WYS_LINII = linie_kodu[0].offsetHeight || 16;
          if (lit >= 0) kod_ramka.scrollTop = Math.max(0, (lit + 0.5) * WYS_LINII - kod_ramka.clientHeight / 2);
        });
      }
    }
    if (k === 0) z = [];
    else if (r) z = r.zmienne;
    else z = ["i", k <= N ? k - 1 : 2 * N - k, "count", N, "heap_size", rozmiar(k)];
    // names and values in turn; a value of the heap as -1 - its place in T, a slot as itself
    for (var t = [], n = 0; n < z.length; n += 2) t.push(z[n] + " = " + (z[n + 1] < 0 ? tekst(-1 - z[n + 1]) : z[n + 1]));
    zmienne.firstChild.textContent = j < 0 ? "" : KOD[j].trim();
    zmienne.lastChild.textContent = t.length === 0 ? "" : "gdzie " + t.join(", ");
  }

)STRONA";

// The questions: the learner says what the next move will be before it is shown.
static const char STRONA_PYTANIA[] =
    R"STRONA(  // ---- Questions ---------------------------------------------------------------
  // With "Sprawdz sie" on, the step arrow and play go move by move, and before a move that
  // decides something the page asks what it will be: whether the value goes up or stays,
  // which child is the smaller, where the value stops. The answer is told right or wrong
  // with its reason, from the same record as the sentences, and the move is shown. A
  // question counts once, when it is met going forward; going back or jumping asks nothing.
  var sprawdz = $("sprawdz"), pytanie = $("pytanie"), odpowiedzi = $("odpowiedzi"), ocena = $("ocena");
  var czeka = null, odpowiedziane = {}, dobre = 0, zadane = 0;
  var WSTEP = "Przed kazdym ruchem, ktory cos rozstrzyga, odpowiedz, co sie stanie. Nastepny ruch: " +
              "strzalka w prawo albo Dalej.";
  function pytanie_o(r) { // the question that move r answers, or null
    var x = l(r.a), y = r.b === undefined ? "" : l(r.b), s, miejsca = [];
    if (r.rodzaj === "rodzic") return {
      tekst: "Rodzic " + y + " (miejsce " + r.por[0] + ") i " + x + ": czy " + x + " idzie w gore?",
      odp: [["gora", x + " idzie w gore"], ["zostaje", x + " zostaje"]], dobra: r.gora ? "gora" : "zostaje",
      powod: r.gora ? x + " &lt; " + y + ", wiec " + x + " idzie w gore" :
        x + (r.a === r.b ? " = " : " &gt; ") + y + ", wiec " + x + " zostaje"};
    if (r.rodzaj === "dzieci") return {
      tekst: "Ktore dziecko miejsca " + r.dziura + " jest mniejsze? Wybierz je w drzewie, w tablicy albo tutaj.",
      odp: [[r.lewe, "miejsce " + r.lewe + ": " + x], [r.prawe, "miejsce " + r.prawe + ": " + y]],
      miejsca: true, dobra: r.cel,
      powod: r.a === r.b ? x + " = " + y + ": rowne, wiec bierzemy prawe, miejsce " + r.prawe :
        (r.cel === r.lewe ? x + " &lt; " + y : y + " &lt; " + x) + ", wiec mniejsze jest dziecko w miejscu " + r.cel};
    if (r.rodzaj === "dziecko") return {
      tekst: "Mniejsze dziecko " + y + " (miejsce " + r.por[0] + ") i " + x + ": czy dziecko idzie w gore, czy " +
             x + " zostaje w miejscu " + r.dziura + "?",
      odp: [["gora", "dziecko idzie w gore"], ["zostaje", x + " zostaje"]], dobra: r.gora ? "gora" : "zostaje",
      powod: r.gora ? x + " &gt; " + y + ", wiec " + y + " idzie w gore" :
        x + (r.a === r.b ? " = " : " &lt; ") + y + ", wiec " + x + " zostaje"};
    if (r.rodzaj !== "staje" || r.rozmiar < 2) return null;
    // where the value stops: the slots of its path so far, and the next one it might have taken
    if (biezacy <= N) {
      for (s = r.rozmiar; s >= r.cel; s >>= 1) miejsca.push(s);
      if (r.cel > 1) miejsca.push(r.cel >> 1);
    } else {
      for (s = r.cel; s >= 1; s >>= 1) miejsca.push(s);
      for (s = 2 * r.cel; s <= Math.min(2 * r.cel + 1, r.rozmiar); s++) miejsca.push(s);
    }
    miejsca.sort(function (a, b) { return a - b; });
    return {
      tekst: "Gdzie staje " + x + "? Wybierz miejsce w drzewie, w tablicy albo tutaj.",
      odp: miejsca.map(function (m) { return [m, "miejsce " + m]; }), miejsca: true, dobra: r.cel,
      powod: "dziura jest w miejscu " + r.cel + ", a " + x + " dalej nie idzie, wiec staje w miejscu " + r.cel};
  }
  function pokaz_pytanie(tekst, przyciski) {
    $("pytanie-tekst").innerHTML = tekst;
    odpowiedzi.innerHTML = przyciski.map(function (o, n) {
      return '<button type="button" data-n="' + n + '"' + (o[0] === null ? ' id="dalej"' : "") + ">" + o[1] +
             "</button>";
    }).join("");
  }
  function przerwij() { // the question waiting is dropped, uncounted
    if (!czeka) return;
    czeka = null;
    document.body.classList.remove("pyta-o-miejsce");
    pokaz_pytanie(WSTEP, [[null, "Dalej"]]);
  }
  // Asks before move j of the step shown; false where that move asks nothing.
  function zadaj(j) {
    var r = lista_ruchow[j], klucz = biezacy + ":" + j, q;
    if (!sprawdz.checked || !r || odpowiedziane[klucz] || !(q = pytanie_o(r))) return false;
    czeka = {j: j, klucz: klucz, q: q};
    pokaz_pytanie(q.tekst, q.odp);
    ocena.textContent = "";
    ocena.className = "";
    document.body.classList.toggle("pyta-o-miejsce", !!q.miejsca);
    odpowiedzi.firstChild.focus();
    stan_przyciskow();
    return true;
  }
  function odpowiedz(wartosc) {
    if (!czeka) return;
    var q = czeka.q, dobrze = String(wartosc) === String(q.dobra), j = czeka.j;
    odpowiedziane[czeka.klucz] = 1;
    zadane++;
    if (dobrze) dobre++;
    czeka = null;
    document.body.classList.remove("pyta-o-miejsce");
    pokaz_pytanie(q.tekst, [[null, "Dalej"]]);
    ocena.innerHTML = (dobrze ? "Dobrze: " : "Zle: ") + q.powod + ".";
    ocena.className = dobrze ? "dobrze" : "zle";
    $("wynik").textContent = dobre + " z " + zadane;
    wybierz(j);
    $("dalej").focus();
    if (zegar !== null) { // play goes on after a whole beat, so the answer can be read
      clearInterval(zegar);
      zegar = setInterval(dalej, Number($("tempo").value));
    }
  }
  // The next move, asked first where it decides something; the next step's first move
  // after the last one.
  function nastepny_ruch() {
    if (czeka) return;
    if (wybrany >= 0 && wybrany + 1 < lista_ruchow.length) {
      if (!zadaj(wybrany + 1)) wybierz(wybrany + 1);
    } else if (biezacy < K) {
      pokaz(biezacy + 1);
      if (lista_ruchow.length > 0) wybierz(0);
    }
  }
  odpowiedzi.addEventListener("click", function (e) {
    var b = e.target.closest("button");
    if (!b) return;
    if (b.id === "dalej") { stop(); nastepny_ruch(); } else if (czeka) odpowiedz(czeka.q.odp[Number(b.dataset.n)][0]);
  });
  function miejsce_klikniete(el, wybor) {
    var m = el && el.closest(wybor);
    if (m && czeka && czeka.q.miejsca) odpowiedz(Number(m.getAttribute("data-i")));
  }
  svg.addEventListener("click", function (e) { miejsce_klikniete(e.target, ".wezel"); });
  kopiec.addEventListener("click", function (e) { miejsce_klikniete(e.target, "li"); });
  sprawdz.addEventListener("change", function () {
    przerwij();
    pytanie.className = sprawdz.checked ? "" : "brak";
    pokaz_pytanie(WSTEP, [[null, "Dalej"]]);
    ocena.textContent = "";
    if (wybrany >= 0) wybierz(wybrany); else stan_przyciskow();
  });

)STRONA";

// The controls: buttons, slider, keys, play, zoom, the link.
static const char STRONA_STEROWANIE[] =
    R"STRONA(  // ---- Controls ------------------------------------------------------------------
  var zegar = null, pierwszy = true, adres = null, ukryte = false;
  function adres_kroku() {
    adres = null;
    try { history.replaceState(null, "", "#krok=" + biezacy); } catch { /* a link is a nicety */ }
  }
  function stan_przyciskow() { // a button with nothing to do says so
    var tylko_ruchy = sprawdz.checked && wybrany >= 0 && wybrany < lista_ruchow.length - 1;
    $("pierwszy").setAttribute("aria-disabled", biezacy === 0);
    $("poprzedni").setAttribute("aria-disabled", biezacy === 0);
    $("nastepny").setAttribute("aria-disabled", (biezacy === K && !tylko_ruchy) || czeka !== null);
    $("ostatni").setAttribute("aria-disabled", biezacy === K && wybrany < 0);
    // the heap after the step is told once the step is whole
    var w_trakcie = tylko_ruchy || czeka !== null;
    if (w_trakcie !== krok.classList.contains("w-trakcie")) {
      krok.classList.toggle("w-trakcie", w_trakcie);
      linia_trwa.textContent = w_trakcie ? " ..." : "";
    }
  }
  function pokaz_liczniki() { // comparisons and writes of values, in this step and since the start
    var k = biezacy, r = wybrany >= 0 ? lista_ruchow[wybrany] : null;
    var p = r ? r.porownan_dotad : porownan[k] - (k > 0 ? porownan[k - 1] : 0);
    var z = r ? r.zapisow + (k > N ? 1 : 0) : zapisow[k] - (k > 0 ? zapisow[k - 1] : 0);
    $("liczniki").textContent = "Porownania wartosci: " + p + " w tym kroku, " + (porownan[k > 0 ? k - 1 : 0] +
      (k > 0 ? p : 0)) + " od poczatku; zapisy wartosci: " + z + " w tym kroku, " +
      (zapisow[k > 0 ? k - 1 : 0] + (k > 0 ? z : 0)) + " od poczatku. Dla n = " + N + ": n log2 n = " +
      Math.round(N * Math.log2(Math.max(N, 1))) + ".";
  }
  function pokaz(k) { // shows step k after all its moves
    k = Math.max(0, Math.min(K, k));
    var bylo = biezacy, skok = pierwszy || Math.abs(k - bylo) > 1;
    przerwij();
    if (k === biezacy + 1) naprzod();
    else if (k === biezacy - 1) wstecz();
    else if (k !== biezacy || pierwszy) skocz(k);
    wybrany = -1;
    ukryte = false;
    pokaz_ruchy();
    rysuj(skok);
    pierwszy = false;
    var zapisane = null; // the slots a step forward or back wrote
    if (Math.abs(k - bylo) === 1) zapisane = W[Math.max(k, bylo) - 1].filter(function (s, j) { return j % 2 === 0; });
    linia_kroku(k, skok ? null : zapisane);
    $("suwak").value = k;
    $("licznik").textContent = "krok " + k + " z " + K;
    $("ruch-teraz").textContent = "";
    stan_przyciskow();
    pokaz_liczniki();
    pokaz_kod(k, null);
    if (adres === null) adres = setTimeout(adres_kroku, 150); // the link follows once stepping pauses
    do_widoku();
  }
  function wybierz(j) { // selects move j of the step shown, or none (-1)
    var przyciski = $("ruchy").querySelectorAll("button"), r = j >= 0 ? lista_ruchow[j] : null;
    if (czeka && czeka.j !== j + 1) przerwij();
    if (wybrany >= 0 && przyciski[wybrany]) przyciski[wybrany].setAttribute("aria-pressed", "false");
    wybrany = j;
    if (j >= 0) przyciski[j].setAttribute("aria-pressed", "true");
    if (sprawdz.checked || ukryte) { // asked moves: the ones after it are not told yet
      ukryte = sprawdz.checked && j >= 0;
      for (var n = 0; n < przyciski.length; n++) przyciski[n].parentNode.className = ukryte && n > j ? "brak" : "";
    }
    $("ruch-teraz").innerHTML = r ? r.tekst : "";
    rysuj(false);
    stan_przyciskow();
    pokaz_liczniki();
    pokaz_kod(biezacy, r);
    do_widoku();
  }
  function stop() {
    if (zegar === null) return;
    clearInterval(zegar);
    zegar = null;
    $("graj").textContent = "Odtwarzaj";
  }
  function dalej() { // play's next frame: the step's next move, its end, or the next step
    var po_ruchu = $("po-ruchu").checked || sprawdz.checked;
    if (czeka) return; // a question waits for its answer
    if (sprawdz.checked) {
      nastepny_ruch();
    } else if (po_ruchu && wybrany >= 0) {
      wybierz(wybrany + 1 < lista_ruchow.length ? wybrany + 1 : -1);
    } else {
      pokaz(biezacy + 1);
      if (po_ruchu && lista_ruchow.length > 0) wybierz(0);
    }
    // each move played is told to a screen reader; each step's line is told by its own
    if (wybrany >= 0 && !czeka) $("ogloszenie").textContent = $("ruch-teraz").textContent;
    if (biezacy >= K && (wybrany < 0 || sprawdz.checked && wybrany === lista_ruchow.length - 1)) stop();
  }
  function graj() {
    if (zegar !== null) return stop();
    if (biezacy >= K && (wybrany < 0 || wybrany === lista_ruchow.length - 1)) pokaz(0);
    zegar = setInterval(dalej, Number($("tempo").value));
    $("graj").textContent = "Pauza";
  }
  function idz(k) { stop(); pokaz(k); }
  function przycisk(id, cel) { // a control with nothing to do at this step stays, and says so
    $(id).addEventListener("click", function () {
      if (this.getAttribute("aria-disabled") !== "true") cel();
    });
  }
  function naprzod_krok() { // a step, or in questions a move
    stop();
    if (sprawdz.checked) nastepny_ruch(); else pokaz(biezacy + 1);
  }
  przycisk("pierwszy", function () { idz(0); });
  przycisk("poprzedni", function () { idz(biezacy - 1); });
  przycisk("nastepny", naprzod_krok);
  przycisk("ostatni", function () { idz(K); });
  $("suwak").max = K;
  $("suwak").addEventListener("input", function () { idz(Number(this.value)); });
  $("graj").addEventListener("click", graj);
  $("tempo").addEventListener("change", function () { if (zegar !== null) { stop(); graj(); } });
  $("ruchy").addEventListener("click", function (e) {
    var b = e.target.closest("button"), przyciski = Array.prototype.slice.call(this.querySelectorAll("button"));
    if (!b) return;
    stop();
    var j = przyciski.indexOf(b);
    wybierz(j === wybrany ? -1 : j);
  });
  $("ruchy").addEventListener("keydown", function (e) {
    var o = {ArrowDown: 1, ArrowUp: -1}[e.key], przyciski = this.querySelectorAll("button");
    if (o === undefined || przyciski.length === 0) return;
    e.preventDefault();
    e.stopPropagation();
    stop();
    var ile_widac = Array.prototype.filter.call(przyciski, function (b) { return !b.parentNode.className; }).length;
    var j = Math.max(0, Math.min(ile_widac - 1, (wybrany < 0 ? (o > 0 ? -1 : ile_widac) : wybrany) + o));
    przyciski[j].focus();
    wybierz(j);
  });
  $("mniej").addEventListener("click", function () { powieksz(1 / 1.5); });
  $("wiecej").addEventListener("click", function () { powieksz(1.5); });
  $("calosc").addEventListener("click", function () { zoom = 1; przes = 0; rozloz(); });
  drzewo.addEventListener("keydown", function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    var o = {"+": 1, "=": 1, "-": -1, "0": 0, ArrowLeft: "l", ArrowRight: "p"}[e.key];
    if (o === undefined) return;
    e.preventDefault();
    e.stopPropagation();
    if (o === "l" || o === "p") przesun((o === "l" ? -1 : 1) * szer / 4);
    else if (o === 0) { zoom = 1; przes = 0; rozloz(); } else powieksz(o > 0 ? 1.5 : 1 / 1.5);
  });
  drzewo.addEventListener("wheel", function (e) { // a wheel or a touchpad's pinch; the page's own where nothing zooms
    var o = Math.exp(-e.deltaY / 300);
    if (o === 1 || (o < 1 && zoom <= 1) || (o > 1 && zoom >= zoom_max())) return;
    e.preventDefault();
    powieksz(o, e.clientX - drzewo.getBoundingClientRect().left);
  }, {passive: false});
  var wskazniki = {}, odleglosc = 0;
  function para() {
    var p = Object.keys(wskazniki).map(function (k) { return wskazniki[k]; });
    return p.length === 2 ? p : null;
  }
  drzewo.addEventListener("pointerdown", function (e) {
    wskazniki[e.pointerId] = {x: e.clientX, y: e.clientY};
    var p = para();
    if (p) odleglosc = Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
  });
  drzewo.addEventListener("pointermove", function (e) { // one finger or the mouse drags, two pinch
    var stary = wskazniki[e.pointerId];
    if (!stary) return;
    wskazniki[e.pointerId] = {x: e.clientX, y: e.clientY};
    var p = para();
    if (p) {
      var d = Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
      if (odleglosc > 0) powieksz(d / odleglosc, (p[0].x + p[1].x) / 2 - drzewo.getBoundingClientRect().left);
      odleglosc = d;
    } else if (Object.keys(wskazniki).length === 1 && (e.buttons & 1)) {
      przesun(stary.x - e.clientX);
    }
  });
  function pusc(e) { delete wskazniki[e.pointerId]; odleglosc = 0; }
  drzewo.addEventListener("pointerup", pusc);
  drzewo.addEventListener("pointercancel", pusc);
  document.addEventListener("keydown", function (e) {
    var cel = e.target && e.target.tagName; // the slider, the speed and the tree have keys of their own
    if (e.altKey || e.ctrlKey || e.metaKey || e.target.type === "range" || cel === "SELECT") return;
    var cel_kroku = {ArrowLeft: biezacy - 1, ArrowRight: biezacy + 1, Home: 0, End: K}[e.key];
    if (cel_kroku === undefined) return;
    e.preventDefault();
    if (e.key === "ArrowRight") naprzod_krok(); else idz(cel_kroku);
  });
  function z_adresu(e) { // the address as given: a link the page writes may have come since
    var h = e && e.newURL ? e.newURL.slice(e.newURL.indexOf("#") + 1) : location.hash.slice(1), m;
    try { h = decodeURIComponent(h); } catch { /* as it stands */ }
    m = /^krok=(\d+)$/i.exec(h);
    idz(m ? Number(m[1]) : 0);
  }
  function po_zmianie_rozmiaru() {
    rozloz();
    do_widoku();
    przewijane($("liczby"));
    przewijane($("krok"));
    przewijane(kod_ramka);
  }
  window.addEventListener("hashchange", z_adresu);
  if (window.ResizeObserver) {
    new ResizeObserver(po_zmianie_rozmiaru).observe(drzewo);
    // told after layout, so a step does not wait for one: the line's box grew or shrank
    new ResizeObserver(function () { przewijane($("krok")); }).observe($("krok"));
  }
  window.addEventListener("resize", po_zmianie_rozmiaru);
  // on paper the whole tree, as wide as the page lets it be
  window.addEventListener("beforeprint", function () { zoom = 1; przes = 0; rozloz(); });
  pokaz_pytanie(WSTEP, [[null, "Dalej"]]);
  rozloz();
  z_adresu();
  przewijane($("liczby"));
  przewijane(kod_ramka);
})();

</script>
</body>
</html>
)STRONA";

// Sends what the page's buffer holds to its file, or with none open counts it; false once
// it cannot be written.
static bool strona_wypchnij()
{
    if (strona_fd < 0)
        strona_razem += strona_dl;
    else if (blad_strony == 0 && strona_dl > 0)
        blad_strony = zapisz(strona_fd, strona_bufor, strona_dl);
    strona_dl = 0;
    return blad_strony == 0;
}

// Appends n bytes to the page.
static void str_bajty(const char *tekst, std::size_t n)
{
    dopisz(strona_bufor, &strona_dl, strona_wypchnij, tekst, n);
}

static void str(const char *tekst)
{
    str_bajty(tekst, std::strlen(tekst));
}

// Appends a whole number, and after it a comma.
static void str_calkowita(int n)
{
    char tekst[LICZBA_TEKST_MAX];
    char *koniec = std::to_chars(tekst, tekst + sizeof tekst, n).ptr;
    *koniec++ = ',';
    str_bajty(tekst, static_cast<std::size_t>(koniec - tekst));
}

// Appends the value in place nr of the table of values, as the listings write it: digits,
// '-', '.', 'e' and '+', nothing to escape. The first listing has put every value entered
// there before the page is written.
static void str_wartosc(int nr)
{
    str_bajty(wartosci_tekst[nr] + 1, static_cast<unsigned char>(wartosci_tekst[nr][0]));
}

// Marks, in jak_inne, the values of the table written as another one is (1 and 1.0000001
// are both "1"): sorted by text, such values stand side by side.
static void znajdz_jak_inne(bool *jak_inne)
{
    static std::uint16_t po_tekscie[VECTOR_MAX];
    const auto porownaj = [](std::uint16_t a, std::uint16_t b) { // lengths, then texts
        return std::memcmp(wartosci_tekst[a], wartosci_tekst[b], WARTOSC_TEKST_MAX + 1);
    };
    for (std::uint16_t j = 0; j < wartosci_n; ++j)
        po_tekscie[j] = j;
    std::sort(po_tekscie, po_tekscie + wartosci_n,
              [porownaj](std::uint16_t a, std::uint16_t b) { return porownaj(a, b) < 0; });
    for (std::uint16_t j = 1; j < wartosci_n; ++j)
        if (porownaj(po_tekscie[j - 1], po_tekscie[j]) == 0)
            jak_inne[po_tekscie[j - 1]] = jak_inne[po_tekscie[j]] = true;
}

// The page: the numbers as entered, the first step's line, the controls, then the record
// of the sort for the script.
static void tresc_strony()
{
    const bool posortowane = size > 0 && size <= HEAP_MAX;
    str(STRONA_GLOWA);
    str(STRONA_STYL);
    str(STRONA_LICZBY);
    for (int i = 0; i < size; ++i) { // sorted in place by now: the inserts kept their order
        str_wartosc(nr_wartosci(posortowane ? wartosc_kroku[i] : vector[i]));
        str(", ");
    }
    str(STRONA_KROK);
    if (posortowane) {
        str("przed sortowaniem: (pusty)");
    } else if (size == 0) {
        str("Nie wprowadzono zadnej liczby - nie ma czego sortowac");
    } else {
        char liczba[LICZBA_TEKST_MAX];
        str("Uwaga: wprowadzono wiecej niz ");
        str_bajty(liczba,
                  static_cast<std::size_t>(
                      std::to_chars(liczba, liczba + sizeof liczba, HEAP_MAX).ptr - liczba));
        str(" liczb - nie zostaly posortowane");
    }
    str(STRONA_SRODEK);
    str("var N = ");
    str_calkowita(posortowane ? size : 0);
    str("\nT = [");
    for (int j = 0; posortowane && j < wartosci_n; ++j) {
        str("\"");
        str_wartosc(j);
        str("\",");
    }
    str("],\nX = [");
    for (int k = 0; k < kroki_n; ++k)
        str_calkowita(nr_wartosci(wartosc_kroku[k]));
    str("],\nW = [");
    for (int k = 0, z = 0; k < kroki_n; ++k) {
        str("[");
        for (; z < koniec_kroku[k]; ++z) {
            str_calkowita(zapis_slot[z]);
            str_calkowita(nr_wartosci(zapis_wartosc[z]));
        }
        str("],\n");
    }
    str("],\nP = [");
    for (int k = 0; k < kroki_n; ++k)
        str_calkowita(koniec_drogi[k]);
    str("],\nD = {");
    static bool jak_inne[VECTOR_MAX];
    znajdz_jak_inne(jak_inne);
    for (int j = 0; posortowane && j < wartosci_n; ++j) { // values that %g makes alike, in full
        if (!jak_inne[j])
            continue;
        char pelny[LICZBA_TEKST_MAX];
        double x = 0;
        std::memcpy(&x, &wartosci_bity[j], sizeof x);
        const std::size_t dl =
            static_cast<std::size_t>(std::to_chars(pelny, pelny + sizeof pelny, x).ptr - pelny);
        const char *t = wartosci_tekst[j];
        if (dl == static_cast<unsigned char>(t[0]) && std::memcmp(pelny, t + 1, dl) == 0)
            continue;
        char nr[LICZBA_TEKST_MAX];
        str_bajty(nr, static_cast<std::size_t>(std::to_chars(nr, nr + sizeof nr, j).ptr - nr));
        str_bajty(":\"", 2);
        str_bajty(pelny, dl);
        str("\",");
    }
    str("};");
    for (const char *czesc : {STRONA_ZAPIS, STRONA_OPIS, STRONA_DRZEWO, STRONA_TABLICE,
                              STRONA_KOD_TEKST, STRONA_KOD, STRONA_PYTANIA, STRONA_STEROWANIE})
        str(czesc);
}

// ---- The page's file ---------------------------------------------------------
//
// PLIK is looked at before anything is read, by one open that lets the system resolve it
// (links, /proc entries, ".."), so that each protection it has holds for the page as for
// the shell's '>'. An existing file is then opened for writing as the shell opens one, and
// held: the page goes into that very file, in place, so that it keeps its owner, mode,
// ACL, extended attributes and other names. Every later decision goes through descriptors.

// What PLIK is, and so how the page is written.
enum rodzaj_strony {
    NOWA,      // nothing there yet: the page is made at the end, as any new file is
    NASZA,     // an empty file, or a page this program wrote, held open: written over
    W_MIEJSCU, // no file on a disk (a character device, a pipe, a terminal), or the file
               // standard output or error goes to: the page is written into it as it is
};

static const char OBCA_STRONA[] = "istnieje i nie jest strona tego programu";
static const char OBCY_PLIK[] = "plik istnieje i nie jest strona tego programu";
static const char DOWIAZANIE_DONIKAD[] = "dowiazanie do nieistniejacego pliku";
static rodzaj_strony strona_rodzaj;
static int strona_widziana = -1; // PLIK as the look found it, held until the page is written
static const char *powod_strony; // why not, in words, where no error code says it
const int PIERWSZY_WLASNY = 3;   // 1 and 2 are standard output and error, kept open
const std::size_t STRONA_ZNACZNIK = 128; // room for the page's first two lines

// Which file a name or a descriptor stands for, links followed: every name of one file
// gives the same. On Windows only a file on a disk has one.
#ifdef _WIN32
using id_pliku = BY_HANDLE_FILE_INFORMATION;
#else
using id_pliku = struct stat;
#endif
static id_pliku strona_id; // what the look found

static bool ten_sam(const id_pliku &a, const id_pliku &b)
{
#ifdef _WIN32
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
#else
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#endif
}

#ifdef _WIN32
static bool id_uchwytu(HANDLE h, id_pliku *id)
{
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(h, id) != 0;
}

// A file's handle that only looks at it, or INVALID_HANDLE_VALUE; with
// FILE_FLAG_OPEN_REPARSE_POINT in flagi, a link's own.
static HANDLE uchwyt(const wchar_t *nazwa, DWORD flagi = 0)
{
    return CreateFileW(nazwa, FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flagi, nullptr);
}

#else
#ifdef O_PATH
const int OBEJRZENIE = O_PATH | O_CLOEXEC; // opens nothing: no device, FIFO or socket is touched
#else
const int OBEJRZENIE = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
#endif
#endif

// What the file open as fd is: false where that cannot be told.
static bool id_deskryptora(int fd, id_pliku *id)
{
#ifdef _WIN32
    return id_uchwytu(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), id);
#else
    return fstat(fd, id) == 0;
#endif
}

static bool id_nazwy(const znak_arg *nazwa, id_pliku *id)
{
#ifdef _WIN32
    const HANDLE h = uchwyt(nazwa);
    const bool jest = id_uchwytu(h, id);
    if (h != INVALID_HANDLE_VALUE)
        (void)CloseHandle(h);
    return jest;
#else
    return stat(nazwa, id) == 0;
#endif
}

// Standard input, output or error (fd 0, 1 or 2), where it is a file that has one.
static bool id_standardowego(int fd, id_pliku *id)
{
#ifdef _WIN32
    const DWORD STD[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    return id_uchwytu(GetStdHandle(STD[fd]), id);
#else
    return fstat(fd, id) == 0;
#endif
}

// Whether an id is that of a file on a disk, not a directory, a device or a pipe.
static bool zwykly(const id_pliku &id)
{
#ifdef _WIN32
    return (id.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
    return S_ISREG(id.st_mode);
#endif
}

// Whether a file has a name still: one deleted while it was held open has none.
static bool nazwany(const id_pliku &id)
{
#ifdef _WIN32
    return id.nNumberOfLinks > 0;
#else
    return id.st_nlink > 0;
#endif
}

// Whether the file is still as the look found it: the same one, of the same kind, owner
// and mode (on Windows, as writable).
static bool jak_widziana(const id_pliku &teraz)
{
#ifdef _WIN32
    return ten_sam(teraz, strona_id) &&
           ((teraz.dwFileAttributes ^ strona_id.dwFileAttributes) & FILE_ATTRIBUTE_READONLY) == 0;
#else
    return ten_sam(teraz, strona_id) && teraz.st_mode == strona_id.st_mode &&
           teraz.st_uid == strona_id.st_uid && teraz.st_gid == strona_id.st_gid;
#endif
}

// Closes a descriptor the program opened; false, with errno set, where what was written
// through it did not reach its file.
static bool zamknij(int fd)
{
#ifdef _WIN32
    return _close(fd) == 0;
#else
    return close(fd) == 0 || errno == EINTR; // the descriptor is closed either way
#endif
}

// How PLIK is opened for the page: at the look, a file on a disk, also read for its first
// lines; at the end, what is no file, or a new file, which fails where one is there.
enum otwarcie { DO_ZAPISU_I_ODCZYTU, DO_ZAPISU, NOWY };

// PLIK opened as the shell opens a file for '>' (no file emptied here), above the standard
// streams: a new one gets 0666 less the umask, or a directory's default ACL. -1, with errno.
static int otworz_strone(otwarcie jak)
{
#ifdef _WIN32
    static const int FLAGI[] = {_O_RDWR | _O_CREAT, _O_WRONLY, _O_WRONLY | _O_CREAT | _O_EXCL};
    return nad_standardowymi(
        _wopen(strona_plik, FLAGI[jak] | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE));
#else
    // O_CREAT on an existing file too: the system's protections of sticky directories apply
    static const int FLAGI[] = {O_RDWR | O_CREAT, O_WRONLY | O_CREAT, O_WRONLY | O_CREAT | O_EXCL};
    const mode_t DLA_WSZYSTKICH = 0666;
    return nad_standardowymi(open(strona_plik, FLAGI[jak] | O_NOCTTY | O_CLOEXEC, DLA_WSZYSTKICH));
#endif
}

// Whether the file open as fd is empty or starts as this program's pages do: their first
// two lines, the second saying which program wrote it. Its start is read where the page
// will be written from.
static bool nasza_strona(int fd)
{
    char poczatek[STRONA_ZNACZNIK];
    const char *pierwszy = std::strchr(STRONA_GLOWA, '\n');
    const std::size_t dl =
        static_cast<std::size_t>(std::strchr(pierwszy + 1, '\n') + 1 - STRONA_GLOWA);
    if (dl > sizeof poczatek)
        return false;
    std::size_t n = 0;
    long wynik = 0;
    do {
#ifdef _WIN32
        wynik = czytaj(fd, poczatek + n, dl - n);
#else
        do
            wynik = pread(fd, poczatek + n, dl - n, static_cast<off_t>(n));
        while (jeszcze_raz(fd, CZYTANIE, wynik));
#endif
        n += wynik > 0 ? static_cast<std::size_t>(wynik) : 0;
    } while (wynik > 0 && n < dl);
#ifdef _WIN32
    if (_lseeki64(fd, 0, SEEK_SET) != 0)
        return false;
#endif
    return wynik >= 0 && (n == 0 || (n == dl && std::memcmp(poczatek, STRONA_GLOWA, dl) == 0));
}

// Appends why the page could not be written: in words, the C library's, or Windows' own.
static void kom_powod_strony()
{
    if (powod_strony != nullptr) {
        kom(powod_strony);
        return;
    }
#ifdef _WIN32
    if (blad_strony_win != 0) {
        char tekst[KOMUNIKAT_MAX / 2];
        DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                     FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                 nullptr, blad_strony_win, 0, tekst, sizeof tekst, nullptr);
        while (n > 0 && (tekst[n - 1] == ' ' || tekst[n - 1] == '.' || tekst[n - 1] == '\r' ||
                         tekst[n - 1] == '\n'))
            --n;
        if (n > 0) {
            kom_bajty(tekst, n);
            return;
        }
        char liczba[LICZBA_TEKST_MAX];
        kom("blad systemu ");
        kom_bajty(liczba,
                  static_cast<std::size_t>(
                      std::to_chars(liczba, liczba + sizeof liczba, blad_strony_win).ptr - liczba));
        return;
    }
#endif
    kom(std::strerror(blad_strony));
}

// Says, in the command line's way, why the run ends before it reads anything: PLIK is the
// file plik, which the run reads ("-": standard input); with plik null, another's file, or
// with blad nonzero, what cannot take the page for the reason kept.
static bool odmowa(const znak_arg *plik, int blad = 0)
{
    if (blad != 0)
        blad_strony = blad;
    kom(plik == nullptr && blad != 0 ? "heapsort: nie mozna uzyc pliku strony \""
                                     : "heapsort: plik strony \"");
    kom_argument(strona_plik);
    if (blad != 0) {
        kom("\" (");
        kom_powod_strony();
        kom(")");
    } else if (plik == nullptr) {
        kom("\" ");
        kom(OBCA_STRONA);
        kom(" - podaj inna nazwe albo usun ten plik");
    } else if (rowne(plik, ARG("-"))) {
        kom("\" to standardowe wejscie - podaj inna nazwe strony");
    } else {
        kom("\" to plik z liczbami \"");
        kom_argument(plik);
        kom("\" - podaj inna nazwe strony");
    }
    kom("\nWiecej informacji: heapsort --help\n");
    kom_wyslij();
    return false;
}

// Whether standard input, with this id, holds what the run reads to its end: a file, or a
// pipe, which a page written into it would fill with nobody left to read it.
static bool wejscie_danych(const id_pliku &id)
{
#ifdef _WIN32
    return zwykly(id);
#else
    return S_ISREG(id.st_mode) || S_ISFIFO(id.st_mode);
#endif
}

// Where the look found nothing it can tell of: nothing yet (NOWA), a device that opens
// only to be written (Windows' CON), or false, having said why not. A link to nothing is
// refused, as cp refuses it, and only the name itself tells one.
static bool nic_jeszcze()
{
#ifdef _WIN32
    const DWORD blad = GetLastError();
    if (blad != ERROR_FILE_NOT_FOUND && blad != ERROR_PATH_NOT_FOUND) {
        const int fd = otworz_strone(DO_ZAPISU);
        const bool urzadzenie =
            fd >= 0 && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK;
        if (fd >= 0)
            (void)_close(fd);
        strona_rodzaj = W_MIEJSCU;
        blad_strony_win = blad;
        return urzadzenie || odmowa(nullptr, EACCES);
    }
    const HANDLE link = uchwyt(strona_plik, FILE_FLAG_OPEN_REPARSE_POINT);
    if (link == INVALID_HANDLE_VALUE)
        return true;
    (void)CloseHandle(link);
#else
    if (errno != ENOENT)
        return odmowa(nullptr, errno);
    const int link = open(strona_plik, OBEJRZENIE | O_NOFOLLOW);
    if (link < 0 && errno == ENOENT)
        return true;
    if (link >= 0)
        (void)close(link);
#endif
    powod_strony = DOWIAZANIE_DONIKAD;
    return odmowa(nullptr, EEXIST);
}

// Before anything is read: whether PLIK may take the page. It is no file the run reads,
// under any name (an operand not reached too, standard input where that is a file or a
// pipe), no directory, socket or disk, and no file but an empty one or a page of this
// program's that the user may write, which is opened for writing now and held. Where PLIK
// may not take the page, says why: the run ends there.
static bool strona_dozwolona()
{
    strona_rodzaj = NOWA;
#ifdef _WIN32
    const HANDLE h = uchwyt(strona_plik);
    if (h == INVALID_HANDLE_VALUE)
        return nic_jeszcze();
    const bool na_dysku = GetFileType(h) == FILE_TYPE_DISK;
    const bool znany = id_uchwytu(h, &strona_id);
    (void)CloseHandle(h);
    strona_rodzaj = W_MIEJSCU;
    if (!na_dysku) // NUL, CON, a pipe
        return true;
    if (!znany)
        return odmowa(nullptr, EACCES);
#else
    strona_widziana = nad_standardowymi(open(strona_plik, OBEJRZENIE));
    if (strona_widziana < 0)
        return nic_jeszcze();
    if (fstat(strona_widziana, &strona_id) != 0)
        return odmowa(nullptr, errno);
    strona_rodzaj = W_MIEJSCU;
    if (S_ISSOCK(strona_id.st_mode))
        return odmowa(nullptr, ENXIO); // as opening one says: only a connection reaches it
    if (S_ISDIR(strona_id.st_mode))
        return odmowa(nullptr, EISDIR);
#endif
    id_pliku czytany{};
    int i = 1;
    bool po = false;
    const znak_arg *plik = operand(&i, &po); // none: standard input is read
    for (plik = plik != nullptr ? plik : ARG("-"); plik != nullptr; plik = operand(&i, &po)) {
        const bool jest = rowne(plik, ARG("-"))
                              ? id_standardowego(0, &czytany) && wejscie_danych(czytany)
                              : id_nazwy(plik, &czytany);
        if (jest && ten_sam(czytany, strona_id))
            return odmowa(plik);
    }
#ifdef _WIN32
    if (!zwykly(strona_id))
        return odmowa(nullptr, EISDIR);
#else
    if (S_ISBLK(strona_id.st_mode))
        return odmowa(nullptr); // a disk's own bytes: never written over
#endif
    for (int fd = 1; fd <= 2; ++fd)
        if (id_standardowego(fd, &czytany) && ten_sam(czytany, strona_id)) {
            strona_fd = fd; // the page follows what was written there
            return true;
        }
    if (!zwykly(strona_id))
        return true;
    const int fd = otworz_strone(DO_ZAPISU_I_ODCZYTU);
    if (fd < 0)
        return odmowa(nullptr, errno);
#ifndef _WIN32
    (void)close(strona_widziana);
#endif
    strona_widziana = fd;
    strona_rodzaj = NASZA;
    // the name may have been given to another file since the look: that one is no page
    return (id_deskryptora(fd, &czytany) && ten_sam(czytany, strona_id) && nasza_strona(fd)) ||
           odmowa(nullptr);
}

// Opens the page's file once the run has done its work: the file held since the look,
// where it is still as then and a page; or a new page, where the look found nothing or the
// file it found is gone; or what is no file, opened anew, which must be the one the look
// found. False, with the reason kept, where the page cannot be written.
static bool otworz_do_strony()
{
    if (strona_fd >= 0) // standard output or error, written where it is
        return true;
    id_pliku teraz{};
    const bool widziana = strona_widziana >= 0 && id_deskryptora(strona_widziana, &teraz);
    if (widziana && !nazwany(teraz) && nazwany(strona_id))
        strona_rodzaj = NOWA; // deleted since the look: made anew, as '>' would
    if (strona_rodzaj == NASZA) {
        strona_fd = strona_widziana;
        strona_widziana = -1;
        if (!widziana || !jak_widziana(teraz) || !nasza_strona(strona_fd))
            powod_strony = OBCY_PLIK;
        return powod_strony == nullptr;
    }
    if (strona_widziana >= 0) {
        (void)zamknij(strona_widziana); // held no more, so that a FIFO's open waits for a reader
        strona_widziana = -1;
    }
    strona_fd = otworz_strone(strona_rodzaj == NOWA ? NOWY : DO_ZAPISU);
    if (strona_fd < 0) {
        blad_strony = errno;
        if (blad_strony == EEXIST)
            powod_strony = OBCY_PLIK; // it came while the numbers were typed
        return false;
    }
#ifndef _WIN32
    if (strona_rodzaj == W_MIEJSCU && !(fstat(strona_fd, &teraz) == 0 && jak_widziana(teraz)))
        powod_strony = OBCY_PLIK;
#endif
    return powod_strony == nullptr;
}

// Room on the disk for the page's whole length, where the file system gives it ahead; 0,
// or the errno that says there is none.
static int miejsce_na_strone()
{
#ifdef _WIN32
    const long long dl = _filelengthi64(strona_fd);
    return dl >= 0 && static_cast<unsigned long long>(dl) < strona_razem
               ? _chsize_s(strona_fd, static_cast<long long>(strona_razem))
               : 0;
#else
    const int blad = posix_fallocate(strona_fd, 0, static_cast<off_t>(strona_razem));
    return blad == EOPNOTSUPP || blad == ENOSYS || blad == EINVAL ? 0 : blad;
#endif
}

// Cuts the page's file to dl bytes; 0, or the errno of the failure.
static int przytnij_strone(std::size_t dl)
{
#ifdef _WIN32
    return _chsize_s(strona_fd, static_cast<long long>(dl));
#else
    return ftruncate(strona_fd, static_cast<off_t>(dl)) == 0 ? 0 : errno;
#endif
}

// With --html, writes the page once the run has done its work; false, having said why, when
// it cannot be written. A file on a disk first gets room for the whole page, so that a full
// disk leaves an older page whole, is written from its start and cut to the page's length
// last; the signals that end a program wait meanwhile, so that it always holds a whole page.
// A new page that cannot be written is left empty.
static bool napisz_strone()
{
    if (strona_plik == nullptr)
        return true;
    if (strona_fd < 0) {
        tresc_strony(); // counted, with no file open yet
        strona_wypchnij();
    }
    if (otworz_do_strony()) {
        const bool plik = strona_rodzaj != W_MIEJSCU;
#ifndef _WIN32
        sigset_t konczace;
        sigset_t przed;
        (void)sigemptyset(&konczace);
        for (const int nr : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
            (void)sigaddset(&konczace, nr);
        if (plik)
            (void)sigprocmask(SIG_BLOCK, &konczace, &przed);
#endif
        if (plik)
            blad_strony = miejsce_na_strone();
        if (blad_strony == 0) {
            tresc_strony();
            strona_wypchnij();
        }
        if (plik && (blad_strony == 0 || strona_rodzaj == NOWA)) {
            const int blad = przytnij_strone(blad_strony == 0 ? strona_razem : 0);
            blad_strony = blad_strony != 0 ? blad_strony : blad;
        }
#ifndef _WIN32
        if (plik)
            (void)sigprocmask(SIG_SETMASK, &przed, nullptr);
#endif
    }
    if (strona_fd >= PIERWSZY_WLASNY && !zamknij(strona_fd) && blad_strony == 0)
        blad_strony = errno;
    strona_fd = -1;
    if (blad_strony == 0 && powod_strony == nullptr)
        return true;
    kom("Blad: nie mozna zapisac strony \"");
    kom_argument(strona_plik);
    kom("\" (");
    kom_powod_strony();
    kom(")\n");
    kom_wyslij();
    return false;
}
