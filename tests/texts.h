// The program's own texts, as the tests expect them written (with "\n" line ends).
#pragma once

#include <string>

inline const std::string TITLE =
    "Program sortujacy liczby stosuja metode wstawiania do kopca\n"
    "Podaj liczby do sortowania, kazda potwierdz ENTERem, 0 konczy wprowadzanie liczb\n";
inline const std::string BEFORE = "Wprowadzone liczby przed sortowaniem:\n";
inline const std::string AFTER = "Wprowadzone liczby po posortowaniu:\n";
inline const std::string NOT_SORTED =
    "Uwaga: wprowadzono wiecej niz 1000 liczb - nie zostaly posortowane\n";
// The message for text that is not a number, around the quoted text.
inline const std::string UNREADABLE_START = "Blad: nie mozna odczytac liczby \"";
inline const std::string UNREADABLE_END = "\" - wprowadzanie zakonczone\n";
