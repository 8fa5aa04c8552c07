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
// When standard input cannot be read or standard output written, around the reason.
inline const std::string CANNOT_READ_START = "Blad: nie mozna czytac standardowego wejscia (";
inline const std::string CANNOT_READ_END = ") - wprowadzanie zakonczone\n";
inline const std::string CANNOT_WRITE_START = "Blad: nie mozna pisac na standardowe wyjscie (";
inline const std::string CANNOT_WRITE_END = ")\n";
