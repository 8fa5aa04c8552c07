// Whole outputs as the program writes them on this platform, for the tests that run it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "texts.h"

// Text with each line end as CR LF, as Windows' C runtime and a terminal write it.
inline std::string with_crlf(const std::string &text)
{
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// What the platform decides, all of it here. Windows' C runtime writes text streams with
// CRLF line ends. The pause waits only for a person at a console or terminal, so with a
// file or a pipe on either side no platform writes a pause text. Exponents have two
// digits on both: the program writes numbers with to_chars, and the expected listings
// in the tests come from the stream, which on mingw-w64 formats with its own C99 printf as
// glibc's does; only the old msvcrt.dll printf wrote three. Messages quote a byte that
// starts no UTF-8 character escaped, but on Windows, where a console shows every byte
// from 0x80 on as a letter or sign of its code page, as it is.
#ifdef _WIN32
inline std::string as_written(const std::string &text)
{
    return with_crlf(text);
}
inline const std::string BYTE_FF_QUOTED = "\xff";
#else
inline std::string as_written(const std::string &text)
{
    return text;
}
inline const std::string BYTE_FF_QUOTED = "\\xFF";
#endif

// Title, prompt and the two listings, as written.
inline std::string listings(const std::string &first, const std::string &second)
{
    return as_written(TITLE + BEFORE + first + "\n" + AFTER + second + "\n");
}

// Values as the program writes them, each followed by after: ", " in a listing.
inline std::string each_followed_by(const std::vector<double> &values, const char *after)
{
    std::ostringstream out;
    for (double v : values)
        out << v << after;
    return out.str();
}

inline std::string listing(const std::vector<double> &values)
{
    return each_followed_by(values, ", ");
}

// count distinct nonzero values in no order, each written exactly by a listing.
inline std::vector<double> numbers(int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back((i * 7919 % 2003) - 1001.5);
    return values;
}
