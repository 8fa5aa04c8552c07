// What both fuzz targets need: the fuzz input as the program's standard input, and a
// check that stops the fuzzer with the rule that was broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <streambuf>

// A read-only stream buffer over the bytes, which tells how far the program has read.
class InputBuffer : public std::streambuf {
public:
    InputBuffer(const std::uint8_t *data, std::size_t length)
    {
        // The buffer is only read from: nothing here writes through these pointers.
        char *begin = const_cast<char *>(reinterpret_cast<const char *>(data));
        setg(begin, begin, begin + length);
    }
    std::size_t consumed() const { return static_cast<std::size_t>(gptr() - eback()); }
};

// Aborts, which libFuzzer reports as a finding with the input that caused it.
inline void require(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}
