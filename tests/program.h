// The whole program compiled into a test, its main renamed, so that tests can reach the
// heap, the sort and the reader directly. Include it after the test framework, in one
// source file per test executable.
#pragma once

// Everything main.cpp includes comes first, so that the rename touches only main.cpp.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <shellapi.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

#define main heapsort_main
#include "../main.cpp"
#undef main

// Gives the program text as all of its input: the reader takes it from its input buffer
// and, having met the end of input, reads no further.
inline void feed_input(const char *text, std::size_t length)
{
    wejscie_poz = text;
    wejscie_kon = text + length;
    koniec_wejscia = true;
    blad_wejscia = 0;
}
