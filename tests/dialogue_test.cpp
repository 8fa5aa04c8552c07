// The built program run as scripts and people run it: its whole output, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "corpus.h"
#include "expected.h"
#include "run.h"
#include "texts.h"

namespace {

// All of standard output for a run that lists first and then second.
std::string expected_output(const std::string &first, const std::string &second)
{
    return listings(first, second);
}

std::string unreadable(const std::string &quoted)
{
    return UNREADABLE_START + quoted + UNREADABLE_END;
}

std::string decimal_comma(const std::string &quoted)
{
    return UNREADABLE_START + quoted + DECIMAL_COMMA_END;
}

std::string separated_by_commas(const std::string &quoted)
{
    return UNREADABLE_START + quoted + SEPARATOR_COMMA_END;
}

std::string zero_comma(const std::string &quoted)
{
    return ZERO_COMMA_START + quoted + ZERO_COMMA_END;
}

std::vector<double> largest_first(std::vector<double> values)
{
    std::sort(values.begin(), values.end(), std::greater<double>());
    return values;
}

std::string repeated(const std::string &text, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

struct Case {
    std::string name;
    std::string input;
    std::string first;  // the listing as entered
    std::string second; // the listing after sorting
    std::string err;    // all of standard error
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<Case> cases()
{
    const std::vector<double> thousand = numbers(1000);
    const std::vector<double> too_many = numbers(1001);
    // UTF-8 texts, written as bytes so that no compiler reads them in another code page.
    const std::string piec = "pi\xC4\x99\xC4\x87";               // "pięć"
    const std::string zolw = "\xC5\xBC\xC3\xB3\xC5\x82w";        // "żółw"
    const std::string zolc = "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"; // "żółć"
    const std::string emoji = "\xF0\x9F\x98\x80";                // U+1F600, 4 bytes
    std::string letters24; // as many letters, of two bytes each, as a message quotes
    for (int i = 0; i < 6; ++i)
        letters24 += zolc;
    std::vector<Case> table = {
        {"OneRun", "4\n1.5\n-3\n10\n0\n", "4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ", ""},
        {"NumbersOnOneLine", "4 1.5 -3 10 0\n", "4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ", ""},
        {"CrlfLineEnds", "4\r\n1.5\r\n-3\r\n10\r\n0\r\n", "4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ",
         ""},
        {"FirstInputZero", "0\n", "", "", ""},
        {"EmptyInput", "", "", "", ""},
        {"EqualValues", "2\n1\n2\n0\n", "2, 1, 2, ", "2, 2, 1, ", ""},
        {"AlreadyAscending", "1\n2\n3\n0\n", "1, 2, 3, ", "3, 2, 1, ", ""},
        {"ZeroInOtherNotations", "5 -0 6 0\n", "5, ", "5, ", ""},
        {"ZeroWithPointAndExponent", "5 0.0 6 0e5 7 0\n", "5, ", "5, ", ""},
        {"GeneralFormat", "1234567 0.00001 1e300 -2.5e-7 123456 0.0001 .5 5. 0\n",
         "1.23457e+06, 1e-05, 1e+300, -2.5e-07, 123456, 0.0001, 0.5, 5, ",
         "1e+300, 1.23457e+06, 123456, 5, 0.5, 0.0001, 1e-05, -2.5e-07, ", ""},
        {"MinusSplitsNumbers", "1-2 0\n", "1, -2, ", "1, -2, ", ""},
        {"EndOfInputWithoutZero", "3\n1\n2", "3, 1, 2, ", "3, 2, 1, ", ""},
        {"DecimalComma", "1,5\n2\n0\n", "1, ", "1, ", decimal_comma(",5")},
        {"DecimalCommaAfterDigits", "7 -12,50 0\n", "7, -12, ", "7, -12, ", decimal_comma(",50")},
        // after a number with a point or an exponent a comma separates a list
        {"CommaAfterPoint", "1.5,2.25,3\n", "1.5, ", "1.5, ", separated_by_commas(",2.25,3")},
        {"CommaAfterExponent", "7 2.5e3,5 0\n", "7, 2500, ", "2500, 7, ",
         separated_by_commas(",5")},
        {"CommaAfterPointWithoutDigits", "7 5.,1 0\n", "7, 5, ", "7, 5, ",
         separated_by_commas(",1")},
        {"CommaAfterExponentWithoutPoint", "1e5,2\n", "100000, ", "100000, ",
         separated_by_commas(",2")},
        {"DecimalCommaAfterSign", "+3,5\n", "3, ", "3, ", decimal_comma(",5")},
        // the number right before the comma decides, not those before it
        {"DecimalCommaAfterNumbersWithPoints", "1.5 2,5\n", "1.5, 2, ", "2, 1.5, ",
         decimal_comma(",5")},
        // a comma that follows no number's digits is no decimal comma
        {"CommaAfterBlank", "1 ,5 0\n", "1, ", "1, ", unreadable(",5")},
        {"CommaFirst", ",5 0\n", "", "", unreadable(",5")},
        {"CommaAfterText", "7 x,5 0\n", "7, ", "7, ", unreadable("x,5")},
        // a comma before white space, another comma or the end separates, after any number
        {"CommaAndBlankAfterDigits", "1, 2, 3 0\n", "1, ", "1, ", separated_by_commas(",")},
        {"TwoCommasAfterDigits", "1,,2 0\n", "1, ", "1, ", separated_by_commas(",,2")},
        {"CommaAtTheEndAfterDigits", "7 1,", "7, 1, ", "7, 1, ", separated_by_commas(",")},
        // a 0 with a decimal comma ends entry all the same, and says so; output is as ever
        {"ZeroWithADecimalComma", "3 0,5 7 0\n", "3, ", "3, ", zero_comma("0,5")},
        {"NegativeZeroWithADecimalComma", "3 -0,25 7 0\n", "3, ", "3, ", zero_comma("-0,25")},
        {"ZeroCommaAndNoDigit", "3 0,x 7 0\n", "3, ", "3, ", ""},
        {"ZeroWithAPointAndAComma", "3 0.0,5 7 0\n", "3, ", "3, ", ""},
        // the mark a UTF-8 text may start with, as Notepad writes one, is no text
        {"ByteOrderMarkSkipped",
         "\xEF\xBB\xBF"
         "4 1.5 0\n",
         "4, 1.5, ", "4, 1.5, ", ""},
        {"ByteOrderMarkAlone", "\xEF\xBB\xBF", "", "", ""},
        {"Utf16OnStandardInput",
         std::string("\xFF\xFE"
                     "5\0 \0"
                     "3\0 \0"
                     "0\0\n\0",
                     14),
         "5, 3, ", "5, 3, ", ""},
        // UTF-16 without a mark, as iconv and .NET write it: an ASCII character and a zero
        // byte start it little-endian, a zero byte and an ASCII character big-endian
        {"Utf16WithoutAMarkLittleEndian",
         std::string("1\0"
                     "5\0 \0"
                     "3\0 \0"
                     "0\0\n\0",
                     14),
         "15, 3, ", "15, 3, ", ""},
        // the shortest such text: one character, "5"
        {"Utf16WithoutAMarkOneCharacter", std::string("5\0", 2), "5, ", "5, ", ""},
        {"Utf16WithoutAMarkBigEndian",
         std::string("\0"
                     "1\0"
                     "5\0 \0"
                     "3\0 \0"
                     "0\0\n",
                     14),
         "15, 3, ", "15, 3, ", ""},
        // a high surrogate as the last unit, and before a unit that is no low one (U+E000)
        {"Utf16HighSurrogateLast",
         std::string("\xFF\xFE"
                     "5\0 \0"
                     "\x3D\xD8",
                     8),
         "5, ", "5, ", unreadable("\\x3D\\xD8")},
        {"TooLarge", "7\n1e999\n0\n", "7, ", "7, ", unreadable("1e999")},
        {"TooSmall", "7\n1e-400\n0\n", "7, ", "7, ", unreadable("1e-400")},
        {"ExponentWithoutDigits", "7 1e\n0\n", "7, ", "7, ", unreadable("1e")},
        {"LoneSign", "7 - 8 0\n", "7, ", "7, ", unreadable("-")},
        {"Letters", "abc 0\n", "", "", unreadable("abc")},
        {"ControlCharactersEscaped", "7 \x01\x7f\"\\\x1b 0\n", "7, ", "7, ",
         unreadable("\\x01\\x7F\\\"\\\\\\x1B")},
        // a byte of all ones is a byte like any other, not the end of input
        {"ByteFF", "3 \xff 4 0\n", "3, ", "3, ", unreadable(BYTE_FF_QUOTED)},
        {"LongTextCut", "7 " + std::string(100, 'x') + "\n", "7, ", "7, ",
         unreadable(std::string(24, 'x') + "...")},
        {"TextOfTheQuotedLengthWhole", "7 " + std::string(24, 'x') + " 0\n", "7, ", "7, ",
         unreadable(std::string(24, 'x'))},
        {"LongNumberOutOfRangeCut", "7 1" + std::string(400, '0') + "\n", "7, ", "7, ",
         unreadable("1" + std::string(23, '0') + "...")},
        // typed letters are quoted as typed
        {"PolishWordQuotedAsTyped", "3 " + piec + " 0\n", "3, ", "3, ", unreadable(piec)},
        {"OtherPolishWordQuotedAsTyped", "3 " + zolw + " 0\n", "3, ", "3, ", unreadable(zolw)},
        // The output buffer's 4096 bytes start with the first listing's heading, every read
        // having emptied it: the 5 ends the first listing at the buffer's end, and the
        // last number of the second goes one byte past its next end.
        {"ListingsAtTheOutputBuffersEnd",
         repeated("12\n", 13) + repeated("-1.23457e-100\n", 267) + "5 0\n",
         repeated("12, ", 13) + repeated("-1.23457e-100, ", 267) + "5, ",
         repeated("12, ", 13) + "5, " + repeated("-1.23457e-100, ", 267), ""},
        {"ThousandNumbersSorted", each_followed_by(thousand, "\n") + "0\n", listing(thousand),
         listing(largest_first(thousand)), ""},
        {"ThousandAndOneNotSorted", each_followed_by(too_many, "\n") + "0\n", listing(too_many),
         listing(too_many), NOT_SORTED},
        // entry stops with the list full; what follows is left unread, unreadable or not
        {"MoreThanTheListHolds", each_followed_by(too_many, "\n") + "5\nabc\n0\n",
         listing(too_many), listing(too_many), NOT_SORTED},
        // a number too long for the quick reading: its exponent makes the comma a separator
        {"CommaAfterALongNumberWithAnExponent", "7 1" + std::string(44, '0') + "e5,2\n",
         "7, 1e+49, ", "1e+49, 7, ", separated_by_commas(",2")},
        // only a comma gets a hint
        {"LetterRightAfterANumber", "7x 0\n", "7, ", "7, ", unreadable("x")},
    };
#ifndef _WIN32
    // Windows writes bytes from 0x80 on as typed unless the console shows UTF-8: there
    // these would be quoted otherwise. A character counts as one however many bytes it
    // has, and is never cut; every byte that makes no character is escaped.
    const std::vector<Case> utf8 = {
        {"PolishLettersOfTheQuotedLengthWhole", "7 " + letters24 + " 0\n", "7, ", "7, ",
         unreadable(letters24)},
        {"PolishLettersCutAfterTheQuotedLength", "7 " + letters24 + "\xC4\x85 0\n", "7, ", "7, ",
         unreadable(letters24 + "...")},
        {"FourByteCharacterLastQuoted", "7 " + std::string(23, 'x') + emoji + "y 0\n", "7, ", "7, ",
         unreadable(std::string(23, 'x') + emoji + "...")},
        {"FourByteCharacterPastTheQuotedLength", "7 " + std::string(24, 'x') + emoji + " 0\n",
         "7, ", "7, ", unreadable(std::string(24, 'x') + "...")},
        // U+0080 and U+009F are C1 controls, U+00A1 is not
        {"C1ControlsEscaped", "7 x\xC2\x80\xC2\x9F\xC2\xA1y 0\n", "7, ", "7, ",
         unreadable("x\\xC2\\x80\\xC2\\x9F\xC2\xA1y")},
        // what a reader cannot see, or what turns the line, byte by byte: U+00A0, U+1680,
        // U+2000, U+200A, U+202F, U+205F, U+3000
        {"NonAsciiSpacesEscaped",
         "7 x\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80y 0\n",
         "7, ", "7, ",
         unreadable("x\\xC2\\xA0\\xE1\\x9A\\x80\\xE2\\x80\\x80\\xE2\\x80\\x8A\\xE2\\x80\\xAF"
                    "\\xE2\\x81\\x9F\\xE3\\x80\\x80y")},
        // U+00AD, U+200B, U+2028, U+2060, U+2064, U+FEFF
        {"ZeroWidthAndFormatCharactersEscaped",
         "7 x\xC2\xAD\xE2\x80\x8B\xE2\x80\xA8\xE2\x81\xA0\xE2\x81\xA4\xEF\xBB\xBFy 0\n", "7, ",
         "7, ",
         unreadable("x\\xC2\\xAD\\xE2\\x80\\x8B\\xE2\\x80\\xA8\\xE2\\x81\\xA0\\xE2\\x81\\xA4"
                    "\\xEF\\xBB\\xBFy")},
        // U+200F, U+202A, U+202E, U+2066, U+2069
        {"DirectionCharactersEscaped",
         "7 x\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9y 0\n", "7, ", "7, ",
         unreadable("x\\xE2\\x80\\x8F\\xE2\\x80\\xAA\\xE2\\x80\\xAE\\xE2\\x81\\xA6"
                    "\\xE2\\x81\\xA9y")},
        // and all else Unicode counts among them: U+061C, U+034F, U+180E, U+3164, U+FFA0,
        // U+FE0F, U+E0001 (the first before a digit, which it would turn)
        {"InvisibleByUnicodesPropertiesEscaped",
         "1 2\xD8\x9C"
         "3\xCD\x8F\xE1\xA0\x8E\xE3\x85\xA4\xEF\xBE\xA0\xEF\xB8\x8F\xF3\xA0\x80\x81 0\n",
         "1, 2, ", "2, 1, ",
         unreadable("\\xD8\\x9C"
                    "3\\xCD\\x8F\\xE1\\xA0\\x8E\\xE3\\x85\\xA4\\xEF\\xBE\\xA0"
                    "\\xEF\\xB8\\x8F\\xF3\\xA0\\x80\\x81")},
        // their visible neighbours as typed: U+2010, U+2027, U+2030, U+205E, U+3001
        {"VisibleNeighboursAsTyped",
         "7 x\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xB0\xE2\x81\x9E\xE3\x80\x81y 0\n", "7, ", "7, ",
         unreadable("x\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xB0\xE2\x81\x9E\xE3\x80\x81y")},
        {"Utf16HighSurrogateBeforeAPrivateUseCharacter",
         std::string("\xFF\xFE"
                     "5\0 \0"
                     "\x3D\xD8\x00\xE0"
                     " \0"
                     "0\0\n\0",
                     16),
         "5, ", "5, ", unreadable("\\x3D\\xD8\xEE\x80\x80")},
        {"StrayContinuationBytesEscaped", "7 x\x80\xBFy 0\n", "7, ", "7, ",
         unreadable("x\\x80\\xBFy")},
        // "/" in two bytes, U+00E9 in three, U+20AC in four
        {"OverlongFormsEscaped", "7 \xC0\xAF\xE0\x83\xA9\xF0\x82\x82\xAC 0\n", "7, ", "7, ",
         unreadable("\\xC0\\xAF\\xE0\\x83\\xA9\\xF0\\x82\\x82\\xAC")},
        // U+D7FF is a character; U+D800 and U+DFFF are surrogates
        {"SurrogatesEscaped", "7 \xED\x9F\xBF\xED\xA0\x80\xED\xBF\xBF 0\n", "7, ", "7, ",
         unreadable("\xED\x9F\xBF\\xED\\xA0\\x80\\xED\\xBF\\xBF")},
        // U+10FFFF is the last code point
        {"AboveTheLastCodePointEscaped", "7 \xF4\x8F\xBF\xBF\xF4\x90\x80\x80 0\n", "7, ", "7, ",
         unreadable("\xF4\x8F\xBF\xBF\\xF4\\x90\\x80\\x80")},
        // cut short by a letter, and by the end of the text
        {"TruncatedSequencesEscaped", "7 \xE2\x82z\xF0\x9F\x98 0\n", "7, ", "7, ",
         unreadable("\\xE2\\x82z\\xF0\\x9F\\x98")},
        // F5 to FF lead no sequence: FC with three continuation bytes is four escaped bytes
        {"LeadBytesOfNoSequenceEscaped", "7 \xFC\x80\x80\x80\xF8\x90\x80\x80 0\n", "7, ", "7, ",
         unreadable("\\xFC\\x80\\x80\\x80\\xF8\\x90\\x80\\x80")},
    };
    table.insert(table.end(), utf8.begin(), utf8.end());
#endif
    return table;
}

class Dialogue : public ::testing::TestWithParam<Case> {};

TEST_P(Dialogue, WritesExactlyTheListingsAndExitsZero)
{
    const Case &c = GetParam();
    const ProgramRun run = run_program(c.input);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, expected_output(c.first, c.second));
    EXPECT_EQ(run.err, as_written(c.err));
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Dialogue, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> &param) {
                             return param.param.name;
                         });

TEST(Entry, EndsAtTheZeroWithoutWaitingForTheEndOfInput)
{
    const ProgramRun run = run_program_open_input("3 1 2 0\n");
    ASSERT_FALSE(run.hung);
    const std::string listed = expected_output("3, 1, 2, ", "3, 2, 1, ");
    EXPECT_EQ(run.out_before_end_of_input, listed) << "the listings waited for the end of input";
    EXPECT_FALSE(run.waited_for_end_of_input) << "a pipe held open held the program";
    EXPECT_EQ(run.out, listed);
    EXPECT_EQ(run.status, 0);
}

#ifndef _WIN32
// A pipe another program has left non-blocking says "try again" where it would wait: the
// program waits all the same, sleeping, not asking again and again, and leaves the pipe
// as it found it.
TEST(NonblockingPipe, InputThatPausesInANumberIsWaitedFor)
{
    const int pause_ms = 1000;
    const NonblockingRun run = run_program_paced_input({"3 1", "2 0\n"}, pause_ms);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, expected_output("3, 12, ", "12, 3, "));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.still_nonblocking);
    EXPECT_LT(run.cpu_seconds, pause_ms / 1000.0 / 10) << "it spun while the pipe was empty";
}

// White space counts however the reads split the input: a comma after it gets no hint.
TEST(NonblockingPipe, CommaAfterBlankInAnEarlierReadGetsNoHint)
{
    const NonblockingRun run = run_program_paced_input({"7 1 ", ",5 0\n"}, 100);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, expected_output("7, 1, ", "7, 1, "));
    EXPECT_EQ(run.err, unreadable(",5"));
    EXPECT_EQ(run.status, 0);
}

// A UTF-16 source is known by its first two bytes however the reads split them: a mark,
// or the first character of text without one.
TEST(NonblockingPipe, Utf16StartSplitBetweenReadsIsKnown)
{
    const std::string rest("\0 \0"
                           "3\0 \0"
                           "0\0\n\0",
                           10);
    const struct {
        const char *name;
        std::vector<std::string> pieces;
    } splits[] = {
        {"a mark",
         {"\xFF", "\xFE"
                  "5" +
                      rest}},
        {"little-endian without a mark", {"5", rest}},
        {"big-endian without a mark",
         {std::string(1, '\0'), "5" + rest.substr(0, rest.size() - 1)}},
    };
    for (const auto &split : splits) {
        SCOPED_TRACE(split.name);
        const NonblockingRun run = run_program_paced_input(split.pieces, 100);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.out, expected_output("5, 3, ", "5, 3, "));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

// "0,5" is told only from what was read: a digit left in the input buffer from an earlier,
// longer read is none of it.
TEST(NonblockingPipe, ZeroCommaAtTheEndOfAReadGetsNoHint)
{
    const NonblockingRun run = run_program_paced_input({"111111 ", "0,", "5 7 0\n"}, 100);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, expected_output("111111, ", "111111, "));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// A message ignores SIGPIPE for its own write alone: standard output, whose reader has
// gone by then, still ends the program by the signal, as in (printf x; sleep 1) |
// heapsort | head -c1.
TEST(BrokenPipe, StandardOutputDiesBySigpipeAfterAMessage)
{
    char folder[] = "/tmp/heapsort-sigpipe-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string status_file = std::string(folder) + "/status";
    const std::string command = "(printf x; sleep 1) | ('" + std::string(HEAPSORT_EXE) +
                                "' 2>/dev/null; echo $? > '" + status_file +
                                "') | head -c1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::FILE *file = std::fopen(status_file.c_str(), "r");
    ASSERT_NE(file, nullptr);
    int status = -1;
    EXPECT_EQ(std::fscanf(file, "%d", &status), 1);
    std::fclose(file);
    std::remove(status_file.c_str());
    rmdir(folder);
    EXPECT_EQ(status, 128 + SIGPIPE) << "it did not end by SIGPIPE";
}

// Into a socket a write stops wherever the buffer fills, and goes on from there.
TEST(NonblockingPipe, OutputIntoAFullPipeIsWaitedFor)
{
    const std::vector<double> thousand = numbers(1000);
    for (Channel channel : {Channel::Pipe, Channel::Socket}) {
        SCOPED_TRACE(channel == Channel::Pipe ? "pipe" : "socket");
        const NonblockingRun run =
            run_program_slow_reader(each_followed_by(thousand, "\n") + "0\n", channel);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.out, expected_output(listing(thousand), listing(largest_first(thousand))));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.still_nonblocking);
    }
}
#endif

// When standard input cannot be read or standard output written: one line on standard
// error with the system's reason, no pause, status 1. With standard error gone, a clean
// run is as ever. The reasons are the C library's texts for them; Windows gives its own
// for the handles its runner makes, so there the line's form is checked.
struct StreamCase {
    std::string name;
    Streams streams;
    std::string input;
    std::string out; // all of standard output, where that is a file
    std::string message_start;
    int reason; // the errno whose text stands in the message
    std::string message_end;
    int status;
    int signal;
    std::vector<std::string> args = {}; // after the program's name
};

void PrintTo(const StreamCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<StreamCase> stream_cases()
{
    const std::string nothing_read = listings("", "");
    const std::string listed = expected_output("3, 1, 2, ", "3, 2, 1, ");
    const std::vector<double> too_many = numbers(1001);
#ifdef _WIN32
    const Stream errors_gone = Stream::BrokenPipe; // no signals: only the write fails
#else
    const Stream errors_gone = Stream::BrokenPipeSignal;
#endif
    std::vector<StreamCase> table = {
        {"InputIsADirectory",
         {Stream::Unreadable},
         "",
         nothing_read,
         CANNOT_READ_START,
         EISDIR,
         CANNOT_READ_END,
         1,
         0},
        {"InputClosed",
         {Stream::Closed},
         "",
         nothing_read,
         CANNOT_READ_START,
         EBADF,
         CANNOT_READ_END,
         1,
         0},
        {"OutputToAFullDevice",
         {Stream::File, Stream::Unwritable},
         "3 1 2 0\n",
         "",
         CANNOT_WRITE_START,
         ENOSPC,
         CANNOT_WRITE_END,
         1,
         0},
        // once output has failed the run only ends: nothing more is read, nothing else said
        {"TextAfterOutputFailed",
         {Stream::File, Stream::Unwritable},
         "x\n",
         "",
         CANNOT_WRITE_START,
         ENOSPC,
         CANNOT_WRITE_END,
         1,
         0},
        // the last write is checked too: here it is the only one
        {"VersionToAFullDevice",
         {Stream::File, Stream::Unwritable},
         "",
         "",
         CANNOT_WRITE_START,
         ENOSPC,
         CANNOT_WRITE_END,
         1,
         0,
         {"--version"}},
        {"OutputClosed",
         {Stream::File, Stream::Closed},
         "3 1 2 0\n",
         "",
         CANNOT_WRITE_START,
         EBADF,
         CANNOT_WRITE_END,
         1,
         0},
        {"OutputIntoABrokenPipe",
         {Stream::File, Stream::BrokenPipe},
         "3 1 2 0\n",
         "",
         CANNOT_WRITE_START,
         EPIPE,
         CANNOT_WRITE_END,
         1,
         0},
        // a read that fails after numbers were read is told as well
        {"InputResetAfterNumbers",
         {Stream::ResetAfterInput},
         "3 1 2\n",
         listed,
         CANNOT_READ_START,
         ECONNRESET,
         CANNOT_READ_END,
         1,
         0},
        {"ErrorsClosed",
         {Stream::File, Stream::File, Stream::Closed},
         "3 1 2 0\n",
         listed,
         "",
         0,
         "",
         0,
         0},
        {"ErrorsClosedAndTextNotANumber",
         {Stream::File, Stream::File, Stream::Closed},
         "3 1 2 x\n",
         listed,
         "",
         0,
         "",
         0,
         0},
        // a reader of standard error that has gone costs the run nothing, SIGPIPE at its
        // default or not: the listings are whole and the status is as without the message
        {"ErrorsIntoABrokenPipeAndTextNotANumber",
         {Stream::File, Stream::File, errors_gone},
         "5 x 0\n",
         expected_output("5, ", "5, "),
         "",
         0,
         "",
         0,
         0},
        {"ErrorsIntoABrokenPipeAndTooManyNumbers",
         {Stream::File, Stream::File, errors_gone},
         each_followed_by(too_many, "\n") + "0\n",
         expected_output(listing(too_many), listing(too_many)),
         "",
         0,
         "",
         0,
         0},
        // 2>&1: a message follows all the output written before it
        {"ErrorsIntoOutput",
         {Stream::File, Stream::File, Stream::IntoOutput},
         each_followed_by(too_many, "\n") + "0\n",
         as_written(TITLE + BEFORE + listing(too_many) + "\n" + NOT_SORTED + AFTER +
                    listing(too_many) + "\n"),
         "",
         0,
         "",
         0,
         0},
        // the reason is the failed read's, not that of the conversion of the text before it
        {"InputResetRightAfterATextOutOfRange",
         {Stream::ResetAfterInput},
         "3 1e-310",
         expected_output("3, ", "3, "),
         unreadable("1e-310") + CANNOT_READ_START,
         ECONNRESET,
         CANNOT_READ_END,
         1,
         0},
#ifndef _WIN32
        // like every filter, it ends by the signal where SIGPIPE is at its default
        {"OutputIntoABrokenPipeEndsBySignal",
         {Stream::File, Stream::BrokenPipeSignal},
         "3 1 2 0\n",
         "",
         "",
         0,
         "",
         -1,
         SIGPIPE},
#endif
    };
    return table;
}

class BrokenStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(BrokenStreams, SaysWhyAndExitsOneOrRunsAsEver)
{
    const StreamCase &c = GetParam();
    if (!can_make(c.streams))
        GTEST_SKIP() << "this platform's runner cannot make these standard streams";
    const ProgramRun run = run_program(c.input, c.streams, c.args);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.signal, c.signal);
    if (c.streams.out == Stream::File) {
        EXPECT_EQ(run.out, c.out);
    }
    if (c.message_start.empty()) {
        EXPECT_EQ(run.err, "");
        return;
    }
#ifdef _WIN32
    const std::string start = as_written(c.message_start);
    const std::string end = as_written(c.message_end);
    EXPECT_EQ(run.err.rfind(start, 0), 0U) << run.err;
    EXPECT_GT(run.err.size(), start.size() + end.size()) << "no reason given: " << run.err;
    EXPECT_EQ(run.err.find(end), run.err.size() - end.size()) << run.err;
#else
    EXPECT_EQ(run.err, c.message_start + std::strerror(c.reason) + c.message_end);
#endif
}

INSTANTIATE_TEST_SUITE_P(Streams, BrokenStreams, ::testing::ValuesIn(stream_cases()),
                         [](const ::testing::TestParamInfo<StreamCase> &param) {
                             return param.param.name;
                         });

#ifndef _WIN32
// At a terminal, as a person types. Whatever ends entry, the listings are on the screen
// before the program waits for anything more; "\x04" is Ctrl+D.
const std::string PROMPT_SHOWN = with_crlf(TITLE);
const std::string SORTED_SHOWN = with_crlf(AFTER + "3, 2, 1, \n");

TEST(Terminal, PausesForAFreshEnterAfterTheListings)
{
    // Enter alone, or after text typed at the pause, which goes with it; a key at a time
    for (const std::vector<std::string> &answer :
         {std::vector<std::string>{"\n"}, std::vector<std::string>{"o", "k", "\n"}}) {
        SCOPED_TRACE(answer.size());
        TerminalRun program;
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";

        const std::string prompt = program.wait_for(PROMPT_SHOWN);
        EXPECT_EQ(prompt.find(PROMPT_SHOWN), 0U) << prompt;
        program.type("3 1 2 0 7\n"); // the 7 after the 0 is no answer to the pause
        const std::string shown = program.wait_for(PAUSE_LINE);
        const std::size_t pause = shown.find(PAUSE_LINE);
        ASSERT_NE(pause, std::string::npos) << shown;
        EXPECT_LT(shown.find(SORTED_SHOWN), pause) << shown;

        program.watch(PAUSE_READY_MS);
        EXPECT_TRUE(program.running()) << "the program ended without waiting for Enter";
        program.type_each(answer, 150);
        EXPECT_EQ(program.wait_exit(), 0);
    }
}

TEST(Terminal, EndOfInputAtThePauseEndsItOnALineOfItsOwn)
{
    TerminalRun program;
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";

    program.wait_for(PROMPT_SHOWN);
    program.type("3 1 2 0\n");
    program.wait_for(PAUSE_LINE);
    program.type("\x04");
    EXPECT_EQ(program.wait_exit(), 0);
    const std::string &shown = program.screen();
    const std::string end = PAUSE_LINE + PASTE_MARKS_ON + PASTE_MARKS_OFF + "\r\n";
    ASSERT_GE(shown.size(), end.size()) << shown;
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

// Only Enter ends the pause: letters handed over by Ctrl+D, with no line end, do not.
TEST(Terminal, LettersWithoutEnterAreNoAnswerToThePause)
{
    TerminalRun program;
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";

    program.wait_for(PROMPT_SHOWN);
    program.type("3 1 2 0\n");
    ASSERT_NE(program.wait_for(PAUSE_LINE).find(PAUSE_LINE), std::string::npos) << program.screen();
    // Each key comes well after the terminal has been quiet, as a person types.
    program.watch(1000);
    program.type_each({"x\x04"}, 1000);
    EXPECT_TRUE(program.running()) << "letters without Enter ended the pause";
    program.type("\n");
    EXPECT_EQ(program.wait_exit(), 0);
}

// Once the input has ended there is nothing to wait on: the listings, no pause, status 0.
TEST(Terminal, EndOfInputEndsEntryWithoutAPause)
{
    const struct {
        const char *name;
        std::vector<std::string> keys; // typed one after the other
        std::vector<std::string> args;
    } ways[] = {
        {"Ctrl+D at the start of a line", {"3 1 2\n", "\x04"}, {}},
        // the first Ctrl+D hands over the line; the reader must see past the 0
        {"Ctrl+D twice right after the 0", {"3 1 2 0\x04", "\x04"}, {}},
        // and past text that is not a number: its quote must not wait for more
        {"Ctrl+D twice right after text not a number", {"3 1 2 1e\x04", "\x04"}, {}},
        // standard input named twice: once it has ended, the second is not read
        {"Ctrl+D with - given twice", {"3 1 2\n", "\x04"}, {"-", "-"}},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::string> command = {HEAPSORT_EXE};
        command.insert(command.end(), way.args.begin(), way.args.end());
        TerminalRun program(TerminalSides::Both, "", command);
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        program.wait_for(PROMPT_SHOWN);
        program.type_each(way.keys, 100);
        EXPECT_NE(program.wait_for(SORTED_SHOWN).find(SORTED_SHOWN), std::string::npos)
            << program.screen();
        EXPECT_EQ(program.wait_exit(), 0);
        EXPECT_EQ(program.screen().find(PAUSE_LINE), std::string::npos) << program.screen();
    }
}

// A paste can be ahead of the program: whatever is typed before the pause line shows is
// dropped, what the program holds and what the terminal still queues, and so is what goes
// on arriving of a paste longer than the terminal's queue. Only an Enter typed once it has
// stopped ends the pause, and what comes with that Enter goes too. A shell after the
// program shows what reaches the terminal's next reader.
TEST(Terminal, PastedLinesAreNoAnswerToThePause)
{
    std::vector<std::string> lines_1005; // 100 a piece: the last holds the 1001st to the 1005th
    for (int first = 1; first <= 1005; first += 100) {
        std::string piece;
        for (int i = first; i < first + 100 && i <= 1005; ++i)
            piece += std::to_string(i) + "\n";
        lines_1005.push_back(piece);
    }
    std::string long_paste = "3\n1\n2\n0\n"; // then 1 to 5000, a line each: 24 KB
    for (int i = 1; i <= 5000; ++i)
        long_paste += std::to_string(i) + "\n";
    std::vector<std::string> pieces_512;
    for (std::size_t at = 0; at < long_paste.size(); at += 512)
        pieces_512.push_back(long_paste.substr(at, 512));
    const struct {
        const char *name;
        std::vector<std::string> pieces; // each written at once, the screen read in between
        int apart_ms;
    } pastes[] = {
        {"lines after the 0", {"5\n3\n0\n7\n8\n"}, 10},
        {"1005 numbers, 1001 stored", lines_1005, 10},
        {"24 KB after the 0, 512 bytes a millisecond apart", pieces_512, 1},
    };
    const std::string ended = "ended\r\n";
    const std::vector<std::string> shell = {"/bin/sh", "-c",
                                            std::string("'") + HEAPSORT_EXE +
                                                "'; echo ended; read x; echo \"left:$x\""};
    for (const auto &paste : pastes) {
        SCOPED_TRACE(paste.name);
        TerminalRun program(TerminalSides::Both, "", shell);
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        program.wait_for(PROMPT_SHOWN);
        ASSERT_TRUE(program.paste(paste.pieces, paste.apart_ms))
            << "the terminal took no more of the paste\n"
            << program.screen();
        ASSERT_NE(program.wait_for(PAUSE_LINE).find(PAUSE_LINE), std::string::npos)
            << program.screen();
        program.watch(PAUSE_READY_MS);
        ASSERT_EQ(program.screen().find(ended), std::string::npos)
            << "the paste answered the pause";
        // typed on right after the Enter has ended the pause line, unfinished: it goes too
        program.type("\n");
        const std::string line_ended = PASTE_MARKS_OFF + "\r\n";
        ASSERT_NE(program.wait_for(line_ended).find(line_ended), std::string::npos)
            << program.screen();
        program.type("abc");
        EXPECT_NE(program.wait_for(ended).find(ended), std::string::npos) << program.screen();
        program.type("ok\n");
        const std::string left = "left:ok\r\n";
        EXPECT_NE(program.wait_for(left).find(left), std::string::npos) << program.screen();
        EXPECT_EQ(program.wait_exit(), 0);
    }
}

// A dumb terminal (Emacs's shell) would show the switches of bracketed paste as text: the
// pause does without them there.
TEST(Terminal, NoPasteModeAtADumbTerminal)
{
    TerminalRun program(TerminalSides::Both, "", {}, "dumb");
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    program.wait_for(PROMPT_SHOWN);
    program.type("3 1 2 0\n");
    ASSERT_NE(program.wait_for(PAUSE_LINE).find(PAUSE_LINE), std::string::npos) << program.screen();
    program.watch(PAUSE_READY_MS);
    program.type("\n");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(program.screen().find("\x1b[?2004"), std::string::npos) << program.screen();
}

// A terminal that a program before has left non-blocking: the program still waits for
// typing, at entry and at the pause.
TEST(Terminal, WaitsAtATerminalLeftNonblocking)
{
    TerminalRun program(TerminalSides::Both, "", {NONBLOCKING_EXE, HEAPSORT_EXE});
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";

    program.wait_for(PROMPT_SHOWN);
    program.watch(300);
    ASSERT_TRUE(program.running()) << "the program did not wait for input\n" << program.screen();
    program.type("3 1 2 0\n");
    const std::string shown = program.wait_for(PAUSE_LINE);
    EXPECT_NE(shown.find(SORTED_SHOWN + PAUSE_LINE), std::string::npos) << shown;
    program.watch(PAUSE_READY_MS);
    EXPECT_TRUE(program.running()) << "the program did not wait at the pause";
    program.type("\n");
    EXPECT_EQ(program.wait_exit(), 0);
}

// Ctrl+D after text on a line hands the text over without a line end: the program ends
// that line, once, so that what it writes next starts on a line of its own.
TEST(Terminal, EndOfInputAfterTextOnALineEndsThatLine)
{
    const struct {
        const char *name;
        std::vector<std::string> keys; // typed one after the other
        std::string shown;             // on the screen from the typed text on
    } ways[] = {
        {"numbers", {"5 3\x04", "\x04"}, "5 3\r\n" + with_crlf(BEFORE + "5, 3, \n")},
        {"numbers and the 0",
         {"3 1 2 0\x04", "\x04"},
         "3 1 2 0\r\n" + with_crlf(BEFORE + "3, 1, 2, \n")},
        {"text not a number",
         {"5 abc\x04", "\x04"},
         "5 abc\r\n" + with_crlf(unreadable("abc") + BEFORE + "5, \n")},
        {"a line ended by Enter", {"5 3\n", "\x04"}, with_crlf("5 3\n" + BEFORE + "5, 3, \n")},
        // no line was begun: the headings follow the prompt at once
        {"nothing typed", {"\x04"}, with_crlf(TITLE + BEFORE + "\n" + AFTER + "\n")},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TerminalRun program;
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        program.wait_for(PROMPT_SHOWN);
        program.type_each(way.keys, 100);
        EXPECT_NE(program.wait_for(way.shown).find(way.shown), std::string::npos)
            << program.screen();
        EXPECT_EQ(program.wait_exit(), 0);
    }
}

// What a terminal hands over of a typed line is not misread: a line longer than the
// terminal keeps is cut there, and the number it cut is no number, nor are those lost
// after it (nor the 0: entry ends, and standard error says why); a zero byte (Ctrl+Space)
// as the first key is that byte, not the start of UTF-16.
TEST(Terminal, WhatTheTerminalHandsOverIsNotMisread)
{
    // 5, then 1000 six-digit numbers: Linux keeps 4095 bytes of a line, which end inside
    // 100584
    std::string line = "5";
    std::vector<double> kept = {5};
    for (int i = 0; i < 1000; ++i) {
        line += " " + std::to_string(100000 + i);
        if (line.size() < 4095)
            kept.push_back(100000 + i);
    }
    const struct {
        const char *name;
        std::string typed;
        std::string shown; // on the screen, what the program writes after the typed line
    } ways[] = {
#ifdef __linux__
        {"a line of 7 KB", line + " 0\n",
         with_crlf(CUT_LINE + BEFORE + listing(kept) + "\n" + AFTER + listing(largest_first(kept)) +
                   "\n" + PAUSE_LINE)},
#endif
        {"Ctrl+Space first",
         std::string("\0"
                     "5 3 0\n",
                     7),
         with_crlf(unreadable("\\x005") + BEFORE + "\n" + AFTER + "\n" + PAUSE_LINE)},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TerminalRun program;
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        program.wait_for(PROMPT_SHOWN);
        ASSERT_TRUE(program.paste({way.typed}, 0)) << program.screen();
        const std::string &shown = program.wait_for(way.shown);
        EXPECT_NE(shown.find(way.shown), std::string::npos) << shown.substr(shown.size() / 2);
        program.watch(PAUSE_READY_MS);
        program.type("\n");
        EXPECT_EQ(program.wait_exit(), 0);
    }
}

// There is no typed line to end where the output goes to a file.
TEST(Terminal, EndOfInputAfterTextLeavesOutputToAFileAsEver)
{
    TerminalRun program(TerminalSides::InputOnly);
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    program.type("3 1 2\x04");
    program.watch(100);
    program.type("\x04");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(program.output(), listings("3, 1, 2, ", "3, 2, 1, "));
}

// With only one side a terminal nobody is both reading and typing: no pause.
TEST(Terminal, NoPauseWhenOnlyInputIsATerminal)
{
    TerminalRun program(TerminalSides::InputOnly);
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    program.type("3 1 2 0\n");
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_EQ(program.output(), listings("3, 1, 2, ", "3, 2, 1, "));
}

TEST(Terminal, NoPauseWhenOnlyOutputIsATerminal)
{
    TerminalRun program(TerminalSides::OutputOnly, "3 1 2 0\n"); // the pipe stays open
    if (!program.started())
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_NE(program.screen().find(SORTED_SHOWN), std::string::npos) << program.screen();
    EXPECT_EQ(program.screen().find(PAUSE_LINE), std::string::npos) << program.screen();
}
#else
// At a console, where the pause is the command interpreter's PAUSE, whose prompt is in the
// language of Windows: something must follow the listings, and the program must wait there
// until a key. The console reads keys raw: Enter is "\r", Ctrl+Z "\x1a".
TEST(Console, PausesAfterTheListingsUntilAKey)
{
    std::string long_paste;
    for (int i = 1; i <= 15000; ++i)
        long_paste += std::to_string(i) + "\r";
    const struct {
        const char *name;
        std::string keys;
    } ways[] = {
        {"0 ends entry", "3 1 2 0\r"},
        {"Ctrl+Z and Enter end entry", "3 1 2\r\x1a\r"},
        // what was typed before the pause is no answer to it
        {"an Enter typed ahead", "3 1 2 0\r\r"},
        // nor what goes on arriving of a long paste
        {"a paste of 15000 lines after the 0", "3 1 2 0\r" + long_paste},
    };
    const std::string first_line = TITLE.substr(0, TITLE.find('\n'));
    const std::string sorted = AFTER + "3, 2, 1,\n"; // the console drops the last blank
    const auto pause_shown = [&sorted](const std::string &shown) {
        const std::size_t listed = shown.find(sorted);
        return listed != std::string::npos &&
               shown.find_first_not_of(" \n", listed + sorted.size()) != std::string::npos;
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ConsoleRun program;
        if (!program.started())
            GTEST_SKIP() << "no pseudo console here (Windows 10 1809 and later have one)";
        program.wait_until(
            [&](const std::string &shown) { return shown.find(first_line) != std::string::npos; });
        program.type(way.keys);
        EXPECT_TRUE(pause_shown(program.wait_until(pause_shown))) << program.visible();
        program.watch(500);
        EXPECT_TRUE(program.running()) << "it ended without waiting: " << program.visible();
        program.type("x");
        EXPECT_EQ(program.wait_exit(), 0) << program.visible();
    }
}

// With the other side the NUL device nobody is both reading and typing: no pause. (NUL is
// a character device, as a console is.)
TEST(Console, NoPauseWhenOnlyOneSideIsTheConsole)
{
    {
        SCOPED_TRACE("only input at the console");
        ConsoleRun program(TerminalSides::InputOnly);
        if (!program.started())
            GTEST_SKIP() << "no pseudo console here (Windows 10 1809 and later have one)";
        program.type("3 1 2 0\r");
        EXPECT_EQ(program.wait_exit(), 0) << "it did not end by itself";
    }
    {
        SCOPED_TRACE("only output at the console");
        ConsoleRun program(TerminalSides::OutputOnly);
        EXPECT_EQ(program.wait_exit(), 0) << program.visible();
        const std::string shown = program.visible();
        const std::string sorted = AFTER + "\n"; // nothing entered
        const std::size_t listed = shown.find(sorted);
        ASSERT_NE(listed, std::string::npos) << shown;
        EXPECT_EQ(shown.find_first_not_of(" \n", listed + sorted.size()), std::string::npos)
            << "a pause after the listings: " << shown;
    }
}
#endif

// Input of any size is read in fixed storage and in one pass: 10 MB take well under the
// limit even in a sanitizer build.
const auto quickly = std::chrono::seconds(10);
const std::size_t ten_mb = 10 * 1000 * 1000;

ProgramRun timed_run(const std::string &input, std::chrono::steady_clock::duration &took)
{
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run = run_program(input);
    took = std::chrono::steady_clock::now() - start;
    return run;
}

TEST(HugeInput, TenMegabytesOfOneTextAreReadInOnePass)
{
    const struct {
        const char *name;
        std::string input;
        std::string listed;
    } texts[] = {
        {"digits", "1." + std::string(ten_mb, '5') + "\n0\n", "1.55556, "},
        {"leading zeros", "0." + std::string(ten_mb, '0') + "25e10000001 0\n", "2.5, "},
        {"white space", std::string(ten_mb, ' ') + "5 0\n", "5, "},
    };
    for (const auto &text : texts) {
        SCOPED_TRACE(text.name);
        std::chrono::steady_clock::duration took{};
        const ProgramRun run = timed_run(text.input, took);
        ASSERT_FALSE(run.hung);
        EXPECT_LT(took, quickly);
        EXPECT_EQ(run.out, expected_output(text.listed, text.listed));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST(HugeInput, TenMegabytesOfRandomBytes)
{
    std::mt19937 random(20261215); // the same bytes every run
    std::uniform_int_distribution<int> byte(0, 255);
    std::string input(ten_mb, '\0');
    for (char &c : input)
        c = static_cast<char>(byte(random));

    std::chrono::steady_clock::duration took{};
    const ProgramRun run = timed_run(input, took);
    ASSERT_FALSE(run.hung);
    EXPECT_LT(took, quickly);
    // These bytes start with text that is not a number: no number is stored.
    EXPECT_EQ(run.out, expected_output("", ""));
    EXPECT_EQ(run.err.rfind(UNREADABLE_START, 0), 0U) << run.err;
    EXPECT_EQ(run.status, 0);
}

// Text that never ends is quoted as far as a message quotes, and ends entry at once.
TEST(HugeInput, EndlessTextEndsEntry)
{
    const Streams endless{Stream::Endless};
    if (!can_make(endless))
        GTEST_SKIP() << "this platform's runner cannot make endless input";
    const ProgramRun run = run_program("", endless);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, expected_output("", ""));
    EXPECT_EQ(run.err, as_written(unreadable(repeated("\\x00", 24) + "...")));
    EXPECT_EQ(run.status, 0);
}

// The corpus's readable texts, in batches a run can sort, each listed as its double.
TEST(Corpus, ListsEveryReadableRealWorldNumber)
{
    std::vector<CorpusEntry> corpus = load_corpus();
    ASSERT_CORPUS_READ(corpus);
    corpus.erase(
        std::remove_if(corpus.begin(), corpus.end(),
                       [](const CorpusEntry &e) { return e.out_of_range || e.value == 0; }),
        corpus.end());

    const std::size_t batch = 1000;
    for (std::size_t start = 0; start < corpus.size(); start += batch) {
        std::string input;
        std::vector<double> values;
        for (std::size_t i = start; i < std::min(start + batch, corpus.size()); ++i) {
            input += corpus[i].text + "\n";
            values.push_back(corpus[i].value);
        }
        const ProgramRun run = run_program(input + "0\n");
        ASSERT_EQ(run.out, expected_output(listing(values), listing(largest_first(values))))
            << "batch from line " << start;
        ASSERT_EQ(run.err, "");
        ASSERT_EQ(run.status, 0);
    }
}

} // namespace
