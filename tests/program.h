// The whole program compiled into a test, its main renamed, so that tests can reach the
// heap, the sort and the reader directly. Include it after the test framework, in one
// source file per test executable.
#pragma once

// Everything main.cpp includes comes first, so that the rename touches only main.cpp.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#ifndef _WIN32
#include <unistd.h>
#endif

#define main heapsort_main
#include "../main.cpp"
#undef main
