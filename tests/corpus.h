// The real-world number texts beside the project (shared/testdata), with the double each
// must read as. A fresh clone has none: tests that need them skip, saying so.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

struct CorpusEntry {
    double value; // the correctly rounded value of text
    std::string text;
    bool out_of_range; // strtod reports ERANGE for text: it cannot be read
};

// The corpus entries, or none when the file is absent.
inline std::vector<CorpusEntry> load_corpus()
{
    std::vector<CorpusEntry> entries;
    std::ifstream file(NUMBER_CORPUS);
    std::string bits;
    std::string text;
    while (file >> bits >> text) {
        std::uint64_t raw = std::stoull(bits, nullptr, 16);
        double value = 0;
        std::memcpy(&value, &raw, sizeof value);
        errno = 0;
        std::strtod(text.c_str(), nullptr);
        entries.push_back({value, text, errno == ERANGE});
    }
    return entries;
}

#define SKIP_WITHOUT_CORPUS(entries)                                                               \
    if ((entries).empty())                                                                         \
    GTEST_SKIP() << "number corpus not found at " NUMBER_CORPUS                                    \
                    " (it lies beside the project, not in it)"
