// The real-world number texts in tests/data, with the double each must read as.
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

// The corpus entries, or none when the file cannot be read to its end.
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
    if (!file.eof())
        entries.clear(); // absent, unreadable, or a line that is not BITS TEXT
    return entries;
}

#define ASSERT_CORPUS_READ(entries)                                                                \
    ASSERT_FALSE((entries).empty()) << "cannot read the number corpus " NUMBER_CORPUS
