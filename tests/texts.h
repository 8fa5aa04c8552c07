// The program's own texts, as the tests expect them written (with "\n" line ends).
#pragma once

#include <string>

inline const std::string TITLE =
    "Program sortujacy liczby stosuja metode wstawiania do kopca\n"
    "Podaj liczby do sortowania, kazda potwierdz ENTERem, 0 konczy wprowadzanie liczb\n";
inline const std::string BEFORE = "Wprowadzone liczby przed sortowaniem:\n";
inline const std::string AFTER = "Wprowadzone liczby po posortowaniu:\n";
// At a terminal, after the second listing (no line end: the cursor waits after it).
inline const std::string PAUSE_LINE = "Nacisnij ENTER, aby zakonczyc . . . ";
// At a terminal the pause turns bracketed paste on right after its line, and off again
// before the line end that ends the pause.
inline const std::string PASTE_MARKS_ON = "\x1b[?2004h";
inline const std::string PASTE_MARKS_OFF = "\x1b[?2004l";
// The pause takes an Enter only once the terminal has been quiet for 0.3 s: a test waits
// this long after the pause line shows before it types one, time to spare under load.
inline const int PAUSE_READY_MS = 1000;
inline const std::string NOT_SORTED =
    "Uwaga: wprowadzono wiecej niz 1000 liczb - nie zostaly posortowane\n";
// The message for text that is not a number, around the quoted text.
inline const std::string UNREADABLE_START = "Blad: nie mozna odczytac liczby \"";
inline const std::string UNREADABLE_END = "\" - wprowadzanie zakonczone\n";
// Its end where the text is a comma right after a number: a decimal comma.
inline const std::string DECIMAL_COMMA_END =
    "\" - wprowadzanie zakonczone (ulamki zapisuj z kropka, np. 1.5)\n";
// Its end where the comma follows a number with a point or an exponent: a list.
inline const std::string SEPARATOR_COMMA_END =
    "\" - wprowadzanie zakonczone (liczby oddzielaj spacja lub ENTERem)\n";
// After a 0 that ends entry with a comma and a digit after it, around the text "0,5".
inline const std::string ZERO_COMMA_START = "Uwaga: \"";
inline const std::string ZERO_COMMA_END =
    "\" odczytano jako 0, ktore konczy wprowadzanie (ulamki zapisuj z kropka, np. 0.5)\n";
// A line the terminal cut at its limit: entry ends at the last number before the cut.
inline const std::string CUT_LINE =
    "Blad: terminal obcial zbyt dlugi wiersz - wprowadzanie zakonczone (dluga liste wklejaj "
    "po jednej liczbie w wierszu albo czytaj z pliku: heapsort liczby.txt)\n";
// When standard input cannot be read or standard output written, around the reason.
inline const std::string CANNOT_READ_START = "Blad: nie mozna czytac standardowego wejscia (";
inline const std::string CANNOT_READ_END = ") - wprowadzanie zakonczone\n";
inline const std::string CANNOT_WRITE_START = "Blad: nie mozna pisac na standardowe wyjscie (";
inline const std::string CANNOT_WRITE_END = ")\n";
// The command line.
inline const std::string HELP =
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
// The version comes from the build, as the program's does.
inline const std::string VERSION =
    "heapsort " HEAPSORT_VERSION "\nLicencja MIT: wolno uzywac, zmieniac i rozpowszechniac.\n";
// An option it does not know, around the option as given.
inline const std::string UNKNOWN_OPTION_START = "heapsort: nieznana opcja \"";
inline const std::string UNKNOWN_OPTION_END = "\"\nWiecej informacji: heapsort --help\n";
// A file that cannot be opened or read, around its name; then the reason and CANNOT_READ_END.
inline const std::string CANNOT_READ_FILE_START = "Blad: nie mozna czytac pliku \"";
inline const std::string CANNOT_READ_FILE_MIDDLE = "\" (";
// With --kroki, the heading of the steps, between the two listings.
inline const std::string STEPS = "Kopiec krok po kroku:\n";
// --html: with no file name, and a page that cannot be written, around its name and reason.
inline const std::string PAGE_NEEDS_A_NAME =
    "heapsort: opcja --html wymaga nazwy pliku\nWiecej informacji: heapsort --help\n";
inline const std::string CANNOT_WRITE_PAGE_START = "Blad: nie mozna zapisac strony \"";
inline const std::string CANNOT_WRITE_PAGE_MIDDLE = "\" (";
inline const std::string CANNOT_WRITE_PAGE_END = ")\n";
// The page's first two lines: the second is the mark by which a later run knows a page it
// may replace.
inline const std::string PAGE_MARK =
    "<!DOCTYPE html>\n"
    "<!-- Strona programu heapsort (opcja --html). Kolejny przebieg moze ja zastapic. -->\n";
// A page that would replace a file the run reads, or another's file: the run ends before it
// reads anything. Around the page's name, and where the message names it, the file's.
inline const std::string SEE_HELP = "\nWiecej informacji: heapsort --help\n";
inline const std::string PAGE_REFUSED_START = "heapsort: plik strony \"";
inline const std::string PAGE_IS_A_FILE_READ = "\" to plik z liczbami \"";
inline const std::string PAGE_IS_A_FILE_READ_END = "\" - podaj inna nazwe strony" + SEE_HELP;
inline const std::string PAGE_IS_STANDARD_INPUT_END =
    "\" to standardowe wejscie - podaj inna nazwe strony" + SEE_HELP;
inline const std::string PAGE_IS_ANOTHERS_END =
    "\" istnieje i nie jest strona tego programu - podaj inna nazwe albo usun ten plik" + SEE_HELP;
// The reason where such a file came under the page's name while the numbers were read.
inline const std::string PAGE_ANOTHERS_REASON = "plik istnieje i nie jest strona tego programu";
// What the look finds cannot take the page, around its reason (an error's text, or below).
inline const std::string PAGE_CANNOT_USE_START = "heapsort: nie mozna uzyc pliku strony \"";
inline const std::string PAGE_CANNOT_USE_END = ")" + SEE_HELP;
inline const std::string PAGE_DANGLING_LINK_REASON = "dowiazanie do nieistniejacego pliku";
// The page's own line for step 0, and its words where nothing was sorted.
inline const std::string PAGE_STEP_ZERO = "przed sortowaniem: (pusty)";
inline const std::string PAGE_NOTHING_ENTERED =
    "Nie wprowadzono zadnej liczby - nie ma czego sortowac";
