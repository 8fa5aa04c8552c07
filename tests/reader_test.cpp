// The number reader: what it makes of a text, and where it leaves the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.h"
#include "program.h"

namespace {

// One outcome of a read: a number with its value, the end of input, or unreadable text.
struct Outcome {
    odczyt kind;
    double value;
};

bool operator==(const Outcome &a, const Outcome &b)
{
    return a.kind == b.kind && (a.kind != LICZBA || a.value == b.value);
}

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    if (o.kind == LICZBA)
        return out << std::setprecision(17) << o.value;
    return out << (o.kind == KONIEC ? "end of input" : "unreadable");
}

Outcome number(double value)
{
    return {LICZBA, value};
}
const Outcome END{KONIEC, 0};
const Outcome BAD{NIECZYTELNA, 0};

// Gives the reader a text as its standard input.
class Reader : public ::testing::Test {
protected:
    void feed(const std::string &text)
    {
        input_ = text;
        feed_input(input_.data(), input_.size());
    }

    static odczyt read(double *value) { return czytaj_liczbe(value); }

    // Every read of the text, until the end of input or unreadable text (or one more than
    // expected, so that a text read in too many pieces shows).
    std::vector<Outcome> read_all(const std::string &text, std::size_t expected)
    {
        feed(text);
        std::vector<Outcome> got;
        do {
            double value = 0;
            odczyt kind = read(&value);
            got.push_back({kind, value});
        } while (got.back().kind == LICZBA && got.size() <= expected);
        return got;
    }

    static int next_unread() { return znak(); }

private:
    std::string input_;
};

// A text that rounds up to DBL_MIN in magnitude, but to a value below it were the exponent
// unbounded: glibc counts it as too small, the Windows runtime only a rounded result below
// DBL_MIN.
std::vector<Outcome> tiny_but_dbl_min(bool negative)
{
#ifdef _WIN32
    return {number(negative ? -DBL_MIN : DBL_MIN), END};
#else
    (void)negative;
    return {BAD};
#endif
}

struct Case {
    std::string text;
    std::vector<Outcome> outcomes; // reads until the end of input or unreadable text
};

std::string bits_text(std::uint64_t bits)
{
    std::ostringstream out;
    out << std::hex << bits;
    return out.str();
}

std::string zeros(int count)
{
    return std::string(static_cast<std::size_t>(count), '0');
}

std::string nines(int count)
{
    return std::string(static_cast<std::size_t>(count), '9');
}

// 2^1024 - 2^970, halfway between DBL_MAX and 2^1024: from here on a value overflows.
const std::string OVERFLOW_THRESHOLD =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758"
    "72070963302864166928879109465555478519404026306574886715058206819089020007083836762738548458177"
    "11531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508"
    "093042880177904174497792";
// The same less one, written as an integer.
const std::string BELOW_OVERFLOW_THRESHOLD =
    OVERFLOW_THRESHOLD.substr(0, OVERFLOW_THRESHOLD.size() - 1) + "1";

TEST_F(Reader, ReadsWhatTheGrammarAllowsAndStopsAtTheFirstCharacterThatCannotFollow)
{
    const std::vector<Case> cases = {
        {"4 1.5\n-3\t10", {number(4), number(1.5), number(-3), number(10), END}},
        {"1\r\n2\r\n", {number(1), number(2), END}},
        {"", {END}},
        {" \t\r\n\v\f", {END}},
        {"1-2", {number(1), number(-2), END}},
        {"1,5", {number(1), BAD}},
        {".5 5. +5 -.5e1 5.e2 1E-2 1e+2",
         {number(0.5), number(5), number(5), number(-5), number(500), number(0.01), number(100),
          END}},
        {"1.2.3", {number(1.2), number(0.3), END}},
        {"1e5.5", {number(1e5), number(0.5), END}},
        {"1e5e5", {number(1e5), BAD}},
        {"0x10", {number(0), BAD}},
        {"-0 0.0 0e5 000.000e-99999999999999999999",
         {number(0), number(0), number(0), number(0), END}},
        // out of range, as strtod reports it
        {"1e999", {BAD}},
        {"-1e999", {BAD}},
        {"1e-400", {BAD}},
        {"1e99999999999999999999999", {BAD}},
        {"1e-99999999999999999999999", {BAD}},
        // exponents past what 64 bits hold
        {"1e18446744073709551617", {BAD}},
        {"1e-18446744073709551617", {BAD}},
        {"0e18446744073709551617", {number(0), END}},
        // not numbers at all
        {"1e", {BAD}},
        {"1e+", {BAD}},
        {"1ex", {BAD}},
        {"-", {BAD}},
        {"+", {BAD}},
        {".", {BAD}},
        {".e1", {BAD}},
        {"--1", {BAD}},
        {"abc", {BAD}},
        {"inf", {BAD}},
        {"nan", {BAD}},
        {",5", {BAD}},
        // texts far longer than any double needs
        {"1e" + zeros(50) + "5", {number(1e5), END}},
        {"1" + zeros(400), {BAD}},
        {"0." + zeros(400) + "1", {BAD}},
        {"1" + zeros(999) + "e-999", {number(1), END}},
        {"0." + zeros(2000) + "1e2010", {number(1e9), END}},
        {"-" + zeros(5000) + "." + zeros(5000), {number(0), END}},
        // the point shifted further than any exponent a double could take
        {"0." + zeros(2000000) + "1e2000005", {number(1e4), END}},
        {"1" + zeros(2000000) + "e-2000000", {number(1), END}},
        // halfway between two doubles: a nonzero digit far out decides
        {"9007199254740993." + zeros(800), {number(9007199254740992.0), END}},
        {"9007199254740993." + zeros(800) + "1", {number(9007199254740994.0), END}},
        // just below the overflow threshold, however many digits: DBL_MAX; at it, too large
        {BELOW_OVERFLOW_THRESHOLD + "." + nines(22), {number(DBL_MAX), END}},
        {"-" + BELOW_OVERFLOW_THRESHOLD + "." + nines(700), {number(-DBL_MAX), END}},
        {"1.79769313486231580793728971405301" + nines(320) + "e308", {number(DBL_MAX), END}},
        {OVERFLOW_THRESHOLD, {BAD}},
        // the 19th digit decides
        {"1.797693134862315807e308", {number(DBL_MAX), END}},
        {"1.797693134862315808e308", {BAD}},
        // the bottom of the normal range
        {"2.2250738585072012e-308", tiny_but_dbl_min(false)},
        {"2.2250738585072014e-308", {number(DBL_MIN), END}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read_all(c.text, c.outcomes.size()), c.outcomes)
            << "text: \"" << c.text.substr(0, 60) << "\"";
}

TEST_F(Reader, LeavesTheCharacterAfterANumberUnread)
{
    const std::vector<std::string> texts = {"7x", "7\n", "7.5,", "7e1-", "-7 "};
    for (const std::string &text : texts) {
        feed(text);
        double value = 0;
        ASSERT_EQ(read(&value), LICZBA) << text;
        EXPECT_EQ(next_unread(), text.back()) << text;
    }
}

// Near the ends of the range the faster conversion hands over to strtod: the verdict and
// the value must be strtod's, bit for bit, on either side of each end.
TEST_F(Reader, JudgesTheEndsOfTheRangeAsStrtodDoes)
{
    const std::vector<std::string> texts = {
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "-1.7976931348623157e308",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "2.2250738585072009e-308",
        "-2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "1e-323",
        "0.0000001e-301",
    };
    for (const std::string &text : texts) {
        errno = 0;
        const double want = std::strtod(text.c_str(), nullptr);
        const bool readable = errno != ERANGE;
        feed(text);
        double value = 0;
        const odczyt kind = read(&value);
        EXPECT_EQ(kind, readable ? LICZBA : NIECZYTELNA) << text;
        if (readable && kind == LICZBA) {
            EXPECT_EQ(std::memcmp(&value, &want, sizeof value), 0) << text << " read as " << value;
        }
    }
}

// Texts at both ends of the range and halfway between neighbouring doubles, up to 1150
// characters long, each with what it must read as (range_ends.txt, worked out by
// range_ends.py with exact arithmetic): the bits of its double (none is 0, so equal values
// are equal bits), "out" of range, or "tiny", which the platform decides.
TEST_F(Reader, ReadsTextsAtTheEndsOfTheRangeAsTheirExactDouble)
{
    std::ifstream file(RANGE_ENDS);
    ASSERT_TRUE(file.is_open()) << "cannot open " RANGE_ENDS;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t blank = line.find(' ');
        const std::string want = line.substr(0, blank);
        const std::string text = line.substr(blank + 1);
        std::vector<Outcome> expected = {BAD};
        if (want == "tiny") {
            expected = tiny_but_dbl_min(text[0] == '-');
        } else if (want != "out") {
            const std::uint64_t bits = std::stoull(want, nullptr, 16);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            expected = {number(value), END};
        }
        EXPECT_EQ(read_all(text, expected.size()), expected)
            << "text: \"" << text.substr(0, 60) << "...\" (" << text.size() << " characters)";
    }
}

// Every corpus text, one a line in one input: each must read as its exact double, or
// be unreadable where strtod reports it out of range, and the next read must start
// at the next line.
TEST_F(Reader, ReadsEveryRealWorldTextAsItsExactDouble)
{
    const std::vector<CorpusEntry> corpus = load_corpus();
    ASSERT_CORPUS_READ(corpus);

    std::string all;
    for (const CorpusEntry &e : corpus)
        all += e.text + "\n";
    feed(all);

    int wrong = 0;
    for (const CorpusEntry &e : corpus) {
        double value = 0;
        odczyt kind = read(&value);
        std::uint64_t got_bits = 0;
        std::uint64_t want_bits = 0;
        std::memcpy(&got_bits, &value, sizeof value);
        std::memcpy(&want_bits, &e.value, sizeof value);
        const bool right =
            e.out_of_range ? kind == NIECZYTELNA : kind == LICZBA && got_bits == want_bits;
        if (!right && ++wrong <= 10)
            ADD_FAILURE() << "\"" << e.text.substr(0, 60) << "\" read as " << Outcome{kind, value}
                          << " (bits " << std::hex << got_bits << "), want "
                          << (e.out_of_range ? "unreadable" : "bits " + bits_text(want_bits));
    }
    EXPECT_EQ(wrong, 0);
    double value = 0;
    EXPECT_EQ(read(&value), KONIEC);
}

} // namespace

// ---- The invisible characters -------------------------------------------------------

namespace {

// The code points with one of the properties in a file of Unicode's character database
// ("0600..0605 ; Prepended_Concatenation_Mark # ..."); its version in *version.
std::vector<bool> with_property(const std::string &file, const std::vector<std::string> &names,
                                std::string *version)
{
    std::vector<bool> found(0x110000, false);
    std::ifstream in(std::string(UNICODE_DATA) + "/" + file);
    std::string line;
    std::getline(in, line); // "# DerivedCoreProperties-15.0.0.txt"
    const std::size_t dash = line.find('-');
    *version = dash == std::string::npos ? line : line.substr(dash + 1);
    if (version->find(".txt") != std::string::npos)
        version->resize(version->find(".txt"));
    while (std::getline(in, line)) {
        if (line.find('#') != std::string::npos)
            line.resize(line.find('#'));
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string::npos)
            continue;
        std::istringstream property(line.substr(semicolon + 1));
        std::string name;
        property >> name;
        if (std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const std::string range = line.substr(0, semicolon);
        const std::size_t dots = range.find("..");
        const unsigned long first = std::stoul(range, nullptr, 16);
        const unsigned long last =
            dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
        for (unsigned long c = first; c <= last && c < found.size(); ++c)
            found[c] = true;
    }
    return found;
}

} // namespace

// A message escapes what Unicode's own files say a reader cannot see or that turns the
// line's direction: the table in the program must be theirs, made again by
// tests/invisible_characters.py when Unicode changes it.
TEST(InvisibleCharacters, AreThoseOfUnicodesFiles)
{
    std::ifstream probe(std::string(UNICODE_DATA) + "/PropList.txt");
    if (!probe)
        GTEST_SKIP() << "Unicode's files are not in " UNICODE_DATA
                        " (Debian: unicode-data): not checked";
    std::string derived_version;
    std::string proplist_version;
    const std::vector<bool> ignorable = with_property(
        "DerivedCoreProperties.txt", {"Default_Ignorable_Code_Point"}, &derived_version);
    const std::vector<bool> white =
        with_property("PropList.txt", {"White_Space"}, &proplist_version);
    const std::vector<bool> bidi =
        with_property("PropList.txt", {"Bidi_Control"}, &proplist_version);
    ASSERT_TRUE(white[0x3000] && ignorable[0x200B] && bidi[0x061C]) << "the files were not read";
    int wrong = 0;
    for (unsigned c = 0; c < ignorable.size(); ++c) {
        const bool ascii_blank = c == ' ' || (c >= '\t' && c <= '\r'); // they end a text anyway
        const bool expected = ignorable[c] || (white[c] && !ascii_blank) || bidi[c];
        if (niewidoczny(c) != expected && ++wrong <= 10)
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << c << ": the files say "
                          << (expected ? "invisible" : "visible") << " (" << derived_version << ")";
    }
    EXPECT_EQ(wrong, 0) << "make the table again: python3 tests/invisible_characters.py "
                           "--write main.cpp";
}

#ifndef _WIN32
// ---- What the pause reads ------------------------------------------------------------

// A terminal in bracketed paste mode marks a paste; a read may end anywhere, in a mark
// too. Only the Enter after the paste's end mark answers, since the paste is no text typed
// before it; text that merely starts like a mark is text, and an Enter after text in the
// same burst is no answer.
TEST(PauseInput, PasteMarksAreKnownWhereverAReadEnds)
{
    const std::string typed = "\x1b[200~12\n34\n\x1b[201~\n";
    for (std::size_t split = 1; split < typed.size(); ++split) {
        SCOPED_TRACE("the first read takes " + std::to_string(split) + " bytes");
        w_wklejce = false;
        znacznik_dl = 0;
        bool tekst = false;
        EXPECT_FALSE(przejrzyj(typed.data(), split, &tekst));
        EXPECT_TRUE(przejrzyj(typed.data() + split, typed.size() - split, &tekst));
        EXPECT_FALSE(w_wklejce);
    }
    w_wklejce = false;
    znacznik_dl = 0;
    bool tekst = false;
    EXPECT_FALSE(przejrzyj("\x1b[20x", 5, &tekst));
    EXPECT_TRUE(tekst);
    tekst = false; // a burst of its own
    EXPECT_FALSE(przejrzyj("\x1b[", 2, &tekst));
    EXPECT_FALSE(przejrzyj("\n", 1, &tekst)) << "an Enter after an Escape key in one burst";
    tekst = false;
    znacznik_dl = 0;
    EXPECT_TRUE(przejrzyj("\n", 1, &tekst));
}
#endif
