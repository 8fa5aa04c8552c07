// What both fuzz targets need: the fuzz input as the program's standard input, and a
// check that stops the fuzzer with the rule that was broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../tests/program.h"

// The bytes as all of the program's standard input; returns where they start.
inline const char *feed_bytes(const std::uint8_t *data, std::size_t length)
{
    const char *text = reinterpret_cast<const char *>(data);
    feed_input(text, length);
    return text;
}

// How many of the bytes the program has taken.
inline std::size_t consumed(const char *text)
{
    return static_cast<std::size_t>(wejscie_poz - text);
}

// Aborts, which libFuzzer reports as a finding with the input that caused it.
inline void require(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}
