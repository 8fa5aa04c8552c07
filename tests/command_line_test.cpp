// The built program given a command line: options, file operands, and the heap shown
// step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include "expected.h"
#include "run.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory, the working directory while it lives, so that the program is given
// plain file names as a user types them; removed with all in it afterwards.
class TempDir {
public:
    TempDir() : previous_(fs::current_path())
    {
        std::random_device random;
        do
            path_ = fs::temp_directory_path() / ("heapsort-test-" + std::to_string(random()));
        while (!fs::create_directory(path_));
        fs::current_path(path_);
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    static void write(const fs::path &name, const std::string &content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }

private:
    fs::path previous_;
    fs::path path_;
};

// ---- Options and files -------------------------------------------------------

// Standard input for the runs that must not read it: its 5 would be listed.
const std::string UNREAD = "5 0\n";

std::string unknown_option(const std::string &option)
{
    return UNKNOWN_OPTION_START + option + UNKNOWN_OPTION_END;
}

// The message for a file that cannot be read, up to its reason.
std::string cannot_read(const std::string &name)
{
    return CANNOT_READ_FILE_START + name + CANNOT_READ_FILE_MIDDLE;
}

#ifndef _WIN32
std::string repeated(const std::string &text, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}
#endif

// Text as UTF-16, little-endian or big-endian, with its byte-order mark; text is ASCII.
std::string utf16(const std::string &text, bool big_endian = false)
{
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        bytes += big_endian ? '\0' : c;
        bytes += big_endian ? c : '\0';
    }
    return bytes;
}

#ifdef _WIN32
// Text as the console's output code page writes it, where the program quotes UTF-16.
std::string in_console_code_page(const wchar_t *text)
{
    char bytes[256];
    const UINT page = GetConsoleOutputCP();
    const int n = WideCharToMultiByte(page != 0 ? page : CP_ACP, 0, text, -1, bytes,
                                      static_cast<int>(sizeof bytes), nullptr, nullptr);
    return n > 0 ? std::string(bytes, static_cast<std::size_t>(n - 1)) : "?";
}
#endif

// A number that a UTF-16 file's first read cuts: the reads take 4096 bytes, the mark
// and 2047 characters, and "12345" starts 3 characters before their end.
const std::string UTF16_CUT_NUMBER = "3" + std::string(2043, ' ') + "12345 0\r\n";

struct CommandLine {
    std::string name;
    std::vector<std::string> args;
    std::string input; // standard input
    std::string out;   // all of standard output, as written
    std::string err;   // all of standard error; with a reason, the message up to it
    int reason;        // the errno whose text ends the message, before CANNOT_READ_END
    int status;
    Streams streams = {};
    int descriptors = 0; // how many it may have open, where that is limited
};

void PrintTo(const CommandLine &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<CommandLine> command_lines()
{
    const std::string sorted_file = listings("4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ");
    const std::string no_zero = listings("3, 1, 2, ", "3, 2, 1, ");
    const std::string long_option = "--" + std::string(1098, 'x');
    std::string long_path; // 4,000 bytes, in a directory that does not exist
    for (int i = 0; i < 798; ++i)
        long_path += "brak/";
    long_path += "liczby.txt";
    // The longest name a file may have, 255 bytes, of the Polish letters in Latin-2, in an
    // order that makes no UTF-8: each byte is escaped, and quoted the name is 1,020 bytes.
    const std::string latin2_letters = "\xE6\xB1\xEA\xB3\xF1\xB6\xF3\xBC\xBF";
    const char hex[] = "0123456789ABCDEF";
    std::string latin2_name;
    std::string latin2_quoted;
    for (std::size_t i = 0; i < 255; ++i) {
        const auto byte = static_cast<unsigned char>(latin2_letters[i % latin2_letters.size()]);
        latin2_name += static_cast<char>(byte);
        latin2_quoted += std::string("\\x") + hex[byte / 16] + hex[byte % 16];
    }
    std::vector<CommandLine> table = {
        {"Help", {"--help"}, UNREAD, as_written(HELP), "", 0, 0},
        {"HelpShort", {"-h"}, UNREAD, as_written(HELP), "", 0, 0},
        // help is all such a run does: no file is opened, no other option matters
        {"HelpAmidFilesAndOptions",
         {"--kroki", "brak.txt", "-h", "--x"},
         UNREAD,
         as_written(HELP),
         "",
         0,
         0},
#ifdef _WIN32
        {"HelpTheWindowsWay", {"/?"}, UNREAD, as_written(HELP), "", 0, 0},
#endif
        {"Version", {"--version"}, UNREAD, as_written(VERSION), "", 0, 0},
        {"UnknownOption", {"--x"}, UNREAD, "", unknown_option("--x"), 0, 2},
        {"UnknownShortOption", {"-q"}, UNREAD, "", unknown_option("-q"), 0, 2},
        // options count after files too; a known one with more to it is not known
        {"UnknownOptionAfterAFile",
         {"liczby.txt", "--kroki=1"},
         UNREAD,
         "",
         unknown_option("--kroki=1"),
         0,
         2},
        {"DoubleDashEndsOptions", {"--", "-x"}, UNREAD, listings("7, ", "7, "), "", 0, 0},
        // after "--" even an option's name is a file: no steps are shown
        {"OptionNameAsAFile", {"--", "--kroki"}, UNREAD, listings("8, ", "8, "), "", 0, 0},
        {"OneFile", {"liczby.txt"}, UNREAD, sorted_file, "", 0, 0},
        // each file ends as a line does: "1" and "2 0" are two numbers
        {"NoNumberRunsOnIntoTheNextFile",
         {"poczatek.txt", "koniec.txt"},
         UNREAD,
         listings("1, 2, ", "2, 1, "),
         "",
         0,
         0},
        {"DashIsStandardInputAmidFiles",
         {"poczatek.txt", "-", "koniec.txt"},
         "5 30",
         listings("1, 5, 30, 2, ", "30, 5, 2, 1, "),
         "",
         0,
         0},
        // a 0 as a file's last byte ends entry: the next file is never opened
        {"ZeroAtAFilesEndBeforeAMissingFile",
         {"zero-na-koncu.txt", "brak.txt"},
         UNREAD,
         listings("1, ", "1, "),
         "",
         0,
         0},
#ifndef _WIN32
        {"ZeroAtAFilesEndBeforeAFifo",
         {"zero-na-koncu.txt", "kolejka"},
         UNREAD,
         listings("1, ", "1, "),
         "",
         0,
         0},
#endif
        // text at a file's end is quoted from that file alone, and ends entry there
        {"TextAtAFilesEnd",
         {"tekst-na-koncu.txt", "brak.txt"},
         UNREAD,
         listings("5, ", "5, "),
         UNREADABLE_START + "abc" + UNREADABLE_END,
         0,
         0},
        {"ByteOrderMarkOnAFile", {"bom.txt"}, UNREAD, sorted_file, "", 0, 0},
        {"Utf16LittleEndian", {"utf16le.txt"}, UNREAD, sorted_file, "", 0, 0},
        {"Utf16BigEndian", {"utf16be.txt"}, UNREAD, sorted_file, "", 0, 0},
        // UTF-16 is the file's own: the next file is read as bytes again
        {"Utf16EndsWithItsFile",
         {"utf16-piec.txt", "koniec.txt"},
         UNREAD,
         listings("5, 2, ", "5, 2, "),
         "",
         0,
         0},
        {"Utf16NumberAcrossReads",
         {"utf16-dlugi.txt"},
         UNREAD,
         listings("3, 12345, ", "12345, 3, "),
         "",
         0,
         0},
        // a byte that makes no UTF-16 character is quoted as it is
        {"Utf16OddFinalByte",
         {"utf16-nieparzysty.txt"},
         UNREAD,
         listings("5, ", "5, "),
         UNREADABLE_START + "\\x37" + UNREADABLE_END,
         0,
         0},
        {"Utf16UnpairedSurrogate",
         {"utf16-surogat.txt"},
         UNREAD,
         listings("5, ", "5, "),
         UNREADABLE_START + "\\x00\\xD8x" + UNREADABLE_END,
         0,
         0},
        // UTF-16 holds bytes 0x1A (Ctrl+Z) that end no text: here U+001A itself
        {"Utf16ByteCtrlZ",
         {"utf16-ctrl-z.txt"},
         UNREAD,
         listings("4, 5, ", "5, 4, "),
         UNREADABLE_START + "\\x1A" + UNREADABLE_END,
         0,
         0},
        // a file opened while descriptor 0 is closed is not taken for standard input
        {"ClosedStandardInputAfterAFile",
         {"bez-zera.txt", "-"},
         "",
         no_zero,
         CANNOT_READ_START,
         EBADF,
         1,
         {Stream::Closed}},
        {"FileWithoutAZero", {"bez-zera.txt"}, UNREAD, no_zero, "", 0, 0},
        {"MissingFile",
         {"bez-zera.txt", "brak.txt"},
         UNREAD,
         no_zero,
         cannot_read("brak.txt"),
         ENOENT,
         1},
        {"Directory",
         {"bez-zera.txt", "katalog"},
         UNREAD,
         no_zero,
         cannot_read("katalog"),
         EISDIR,
         1},
        // entry has ended at the 0: the next file is never opened
        {"MissingFileAfterTheZero", {"liczby.txt", "brak.txt"}, UNREAD, sorted_file, "", 0, 0},
#ifndef _WIN32
        // UTF-16 quoted as UTF-8, a character of two units too
        {"Utf16QuotedAsUtf8",
         {"utf16-tekst.txt"},
         UNREAD,
         listings("5, ", "5, "),
         UNREADABLE_START + "pi\xC4\x99\xC4\x87\xF0\x9F\x98\x80" + UNREADABLE_END,
         0,
         0},
        {"Utf16PairAcrossReads",
         {"utf16-para.txt"},
         UNREAD,
         listings("3, ", "3, "),
         UNREADABLE_START + "\xF0\x9F\x98\x80" + UNREADABLE_END,
         0,
         0},
#else
        // UTF-16 text is quoted in the console's code page, as the console shows it
        {"Utf16TextQuotedInTheConsolesCodePage",
         {"utf16-pl.txt"},
         UNREAD,
         listings("5, ", "5, "),
         UNREADABLE_START + in_console_code_page(L"pi\u0119\u0107") + UNREADABLE_END,
         0,
         0},
        // Ctrl+Z ends a file of bytes, as text mode reads it, and that file alone
        {"CtrlZEndsAFile",
         {"ctrl-z.txt", "-"},
         "7 0\n",
         listings("4, 5, 7, ", "7, 5, 4, "),
         "",
         0,
         0},
#endif
        // a message is whole however long what it quotes: its closing text, its line end,
        // and for an option its second line
        {"LongUnknownOptionQuotedWhole",
         {long_option},
         UNREAD,
         "",
         unknown_option(long_option),
         0,
         2},
        {"LongPathQuotedWhole",
         {"bez-zera.txt", long_path},
         UNREAD,
         no_zero,
         cannot_read(long_path),
         ENOENT,
         1},
#ifndef _WIN32
        {"LongNonUtf8NameQuotedWhole",
         {"bez-zera.txt", latin2_name},
         UNREAD,
         no_zero,
         cannot_read(latin2_quoted),
         ENOENT,
         1},
#endif
        // the page's name is the argument after --html, whatever it is, and no operand
        {"PageNameIsNoOperand",
         {"--html", "strona.html", "bez-zera.txt"},
         UNREAD,
         no_zero,
         "",
         0,
         0},
        {"PageNamedLikeAnOption", {"--html", "--x", "liczby.txt"}, UNREAD, sorted_file, "", 0, 0},
        {"PageWithoutAName", {"liczby.txt", "--html"}, UNREAD, "", PAGE_NEEDS_A_NAME, 0, 2},
        {"PageWithAnEmptyName", {"--html=", "liczby.txt"}, UNREAD, "", PAGE_NEEDS_A_NAME, 0, 2},
#ifdef _WIN32
        {"FileNameWithPolishLetters",
         {u8"dane-źródłowe.txt"},
         UNREAD,
         listings("9, ", "9, "),
         "",
         0,
         0},
#endif
        // after "--", "--html" is a file like any other, and the name after it one too
        {"PageOptionAfterDoubleDashIsAFile",
         {"--", "--html", "liczby.txt"},
         UNREAD,
         listings("2, 4, 1.5, -3, 10, ", "10, 4, 2, 1.5, -3, "),
         "",
         0,
         0},
        // "--" ends the options once; a second one is a file's name
        {"DoubleDashTwice", {"--", "--"}, UNREAD, listings("6, ", "6, "), "", 0, 0},
        // a space is a character like any other, not a byte to escape
        {"UnknownOptionWithASpace", {"--a b"}, UNREAD, "", unknown_option("--a b"), 0, 2},
        // entry ends at a source that fails: the files after it are not read
        {"NothingReadAfterAFileThatCannotBeOpened",
         {"brak.txt", "liczby.txt"},
         UNREAD,
         listings("", ""),
         cannot_read("brak.txt"),
         ENOENT,
         1},
        {"NothingReadAfterAFileThatCannotBeRead",
         {"katalog", "liczby.txt"},
         UNREAD,
         listings("", ""),
         cannot_read("katalog"),
         EISDIR,
         1},
#ifndef _WIN32
        // with room for only a few descriptors, each file must be closed at its end
        {"EveryFileClosedAtItsEnd",
         std::vector<std::string>(30, "bez-zera.txt"),
         UNREAD,
         listings(repeated("3, 1, 2, ", 30),
                  repeated("3, ", 30) + repeated("2, ", 30) + repeated("1, ", 30)),
         "",
         0,
         0,
         {},
         8},
        // nor is a text quoted from beyond a failed read
        {"QuoteEndsAtAFailedRead",
         {"-", "liczby.txt"},
         "3 ab",
         listings("3, ", "3, "),
         UNREADABLE_START + "ab" + UNREADABLE_END + CANNOT_READ_START,
         ECONNRESET,
         1,
         {Stream::ResetAfterInput}},
        // every read and write is interrupted once: each is made again, files, standard
        // input, output and error alike
        {"InterruptedReadsAndWrites",
         {"poczatek.txt", "-", "brak.txt"},
         " 5 3 ",
         listings("1, 5, 3, ", "5, 3, 1, "),
         cannot_read("brak.txt"),
         ENOENT,
         1,
         {Stream::File, Stream::File, Stream::File, true}},
#endif
    };
    return table;
}

class CommandLines : public ::testing::TestWithParam<CommandLine> {
protected:
    void SetUp() override
    {
        TempDir::write("liczby.txt", "4 1.5\n-3 10\n0\n");
        TempDir::write("poczatek.txt", "1");
        TempDir::write("koniec.txt", "2 0\n");
        TempDir::write("bez-zera.txt", "3 1 2\n");
        TempDir::write("zero-na-koncu.txt", "1 0");
        TempDir::write("tekst-na-koncu.txt", "5 abc");
        TempDir::write("bom.txt", "\xEF\xBB\xBF"
                                  "4 1.5\n-3 10\n0\n");
        TempDir::write("utf16le.txt", utf16("4 1.5\r\n-3 10\r\n0\r\n"));
        TempDir::write("utf16be.txt", utf16("4 1.5\r\n-3 10\r\n0\r\n", true));
        TempDir::write("utf16-dlugi.txt", utf16(UTF16_CUT_NUMBER));
        TempDir::write("utf16-piec.txt", utf16("5 "));
        // U+0119 and U+0107: "5 pięć"
        TempDir::write("utf16-pl.txt",
                       utf16("5 pi") + std::string("\x19\x01\x07\x01", 4) + utf16(" 0").substr(2));
        TempDir::write("utf16-nieparzysty.txt", utf16("5 ") + "7");
        TempDir::write("utf16-surogat.txt", utf16("5 ") + std::string("\0\xD8x\0", 4));
        TempDir::write("utf16-ctrl-z.txt", utf16("4 5 \x1A 6 0"));
        // U+0119, U+0107 and U+1F600, the last as two units
        TempDir::write("utf16-tekst.txt", utf16("5 pi") + std::string("\x19\x01\x07\x01", 4) +
                                              std::string("\x3D\xD8\x00\xDE", 4) +
                                              utf16(" 0").substr(2));
        // the pair's first unit is the last that the first read takes
        TempDir::write("utf16-para.txt", utf16("3" + std::string(2045, ' ')) +
                                             std::string("\x3D\xD8\x00\xDE", 4) +
                                             utf16(" 0").substr(2));
        TempDir::write("ctrl-z.txt", "4 5\x1A 6 0\n");
#ifndef _WIN32
        mkfifo("kolejka", 0600);
#endif
        TempDir::write("-x", "7 0\n");
        TempDir::write("--kroki", "8 0\n");
        TempDir::write("--", "6 0\n");
        TempDir::write("--html", "2\n");
        fs::create_directory("katalog");
#ifdef _WIN32
        TempDir::write(fs::u8path(u8"dane-źródłowe.txt"), "9 0\n");
#endif
    }

private:
    TempDir dir_;
};

TEST_P(CommandLines, WriteExactlyThisAndExitWithTheirStatus)
{
    const CommandLine &c = GetParam();
    if (!can_make(c.streams))
        GTEST_SKIP() << "this platform's runner cannot make these standard streams";
    const ProgramRun run = run_program(c.input, c.streams, c.args, c.descriptors);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status);
    if (c.reason == 0) {
        EXPECT_EQ(run.err, as_written(c.err));
        return;
    }
#ifdef _WIN32
    // The reasons are the C runtime's words, and a directory fails to open there.
    const std::string start = as_written(c.err);
    const std::string end = as_written(CANNOT_READ_END);
    EXPECT_EQ(run.err.rfind(start, 0), 0U) << run.err;
    EXPECT_GT(run.err.size(), start.size() + end.size()) << "no reason given: " << run.err;
    EXPECT_EQ(run.err.find(end), run.err.size() - end.size()) << run.err;
#else
    EXPECT_EQ(run.err, c.err + std::strerror(c.reason) + CANNOT_READ_END);
#endif
}

INSTANTIATE_TEST_SUITE_P(Args, CommandLines, ::testing::ValuesIn(command_lines()),
                         [](const ::testing::TestParamInfo<CommandLine> &param) {
                             return param.param.name;
                         });

#ifndef _WIN32
// The pause reads the terminal, not the next file: it waits whether or not the file
// ended entry with a 0.
TEST(TerminalWithAFile, PausesForEnterAfterBothListings)
{
    TempDir dir;
    TempDir::write("z-zerem.txt", "3 1 2 0\n");
    TempDir::write("bez-zera.txt", "3 1 2\n");
    const std::string shown = with_crlf(TITLE + BEFORE + "3, 1, 2, \n" + AFTER + "3, 2, 1, \n") +
                              PAUSE_LINE + PASTE_MARKS_ON;
    for (const char *file : {"z-zerem.txt", "bez-zera.txt"}) {
        SCOPED_TRACE(file);
        TerminalRun program(TerminalSides::Both, "", {HEAPSORT_EXE, file});
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        EXPECT_EQ(program.wait_for(PAUSE_LINE), shown);
        program.watch(PAUSE_READY_MS);
        EXPECT_TRUE(program.running()) << "the program ended without waiting for Enter";
        program.type("\n");
        EXPECT_EQ(program.wait_exit(), 0);
    }
}
#endif

// ---- The heap step by step ---------------------------------------------------

// What a run wrote between the line of the first listing and the second's heading.
std::string between_listings(const std::string &out)
{
    const std::size_t heading = out.find(as_written(BEFORE));
    const std::size_t line_end = out.find('\n', heading + as_written(BEFORE).size());
    const std::size_t after = out.find(as_written(AFTER));
    if (heading == std::string::npos || line_end == std::string::npos ||
        after == std::string::npos || after < line_end)
        return "[no listings in:]\n" + out;
    return out.substr(line_end + 1, after - line_end - 1);
}

// The steps' heading and lines, or nothing where there are no lines.
std::string steps_text(const std::vector<std::string> &lines)
{
    std::string text = lines.empty() ? "" : STEPS;
    for (const std::string &line : lines)
        text += line + "\n";
    return as_written(text);
}

TEST(Steps, ShowTheHeapAfterEveryInsertAndRemoval)
{
    const ProgramRun run = run_program("4 1.5 -3 10 0\n", Streams{}, {"--kroki"});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, as_written(TITLE + BEFORE + "4, 1.5, -3, 10, \n" + STEPS +
                                  "wstawiono 4: 4\n"
                                  "wstawiono 1.5: 1.5 | 4\n"
                                  "wstawiono -3: -3 | 4 1.5\n"
                                  "wstawiono 10: -3 | 4 1.5 | 10\n"
                                  "usunieto -3: 1.5 | 4 10\n"
                                  "usunieto 1.5: 4 | 10\n"
                                  "usunieto 4: 10\n"
                                  "usunieto 10: (pusty)\n" +
                                  AFTER + "10, 4, 1.5, -3, \n"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// The steps are all the option adds: without it the same run lists, as ever, and no more.
TEST(Steps, AreAllTheOptionAdds)
{
    const ProgramRun with = run_program("4 1.5 -3 10 0\n", Streams{}, {"--kroki"});
    const ProgramRun without = run_program("4 1.5 -3 10 0\n");
    EXPECT_EQ(without.out, listings("4, 1.5, -3, 10, ", "10, 4, 1.5, -3, "));
    const std::string steps = between_listings(with.out);
    ASSERT_EQ(steps.rfind(as_written(STEPS), 0), 0U) << with.out;
    std::string steps_cut = with.out;
    steps_cut.erase(steps_cut.find(steps), steps.size());
    EXPECT_EQ(steps_cut, without.out);
}

struct StepsCase {
    std::string name;
    std::string input;
    std::vector<std::string> lines; // every step, in order
};

void PrintTo(const StepsCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<StepsCase> steps_cases()
{
    std::vector<StepsCase> table = {
        {"NothingEnteredNoHeading", "0\n", {}},
        {"OneNumber", "7 0\n", {"wstawiono 7: 7", "usunieto 7: (pusty)"}},
        {"EqualFirstAndLast",
         "2 1 2 0\n",
         {"wstawiono 2: 2", "wstawiono 1: 1 | 2", "wstawiono 2: 1 | 2 2", "usunieto 1: 2 | 2",
          "usunieto 2: 2", "usunieto 2: (pusty)"}},
        {"EqualLastTwo",
         "1 2 2 0\n",
         {"wstawiono 1: 1", "wstawiono 2: 1 | 2", "wstawiono 2: 1 | 2 2", "usunieto 1: 2 | 2",
          "usunieto 2: 2", "usunieto 2: (pusty)"}},
        {"AllEqual",
         "5 5 5 0\n",
         {"wstawiono 5: 5", "wstawiono 5: 5 | 5", "wstawiono 5: 5 | 5 5", "usunieto 5: 5 | 5",
          "usunieto 5: 5", "usunieto 5: (pusty)"}},
        // the last insert climbs two levels; the first removal sinks 5 one
        {"ClimbAndSink",
         "5 3 8 1 0\n",
         {"wstawiono 5: 5", "wstawiono 3: 3 | 5", "wstawiono 8: 3 | 5 8",
          "wstawiono 1: 1 | 3 8 | 5", "usunieto 1: 3 | 5 8", "usunieto 3: 5 | 8", "usunieto 5: 8",
          "usunieto 8: (pusty)"}},
        // equal children: the hole goes right, so 6 ends there and 5 stays put
        {"EqualChildrenRightOneTaken",
         "1 3 3 5 6 0\n",
         {"wstawiono 1: 1", "wstawiono 3: 1 | 3", "wstawiono 3: 1 | 3 3",
          "wstawiono 5: 1 | 3 3 | 5", "wstawiono 6: 1 | 3 3 | 5 6", "usunieto 1: 3 | 3 6 | 5",
          "usunieto 3: 3 | 5 6", "usunieto 3: 5 | 6", "usunieto 5: 6", "usunieto 6: (pusty)"}},
        {"NumbersWrittenAsInTheListings",
         "1234567 0.00001 -2.5 0\n",
         {"wstawiono 1.23457e+06: 1.23457e+06", "wstawiono 1e-05: 1e-05 | 1.23457e+06",
          "wstawiono -2.5: -2.5 | 1.23457e+06 1e-05", "usunieto -2.5: 1e-05 | 1.23457e+06",
          "usunieto 1e-05: 1.23457e+06", "usunieto 1.23457e+06: (pusty)"}},
        // each insert climbs to the root; the 16th starts a fifth level
        {"SixteenDescending",
         "16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0\n",
         {"wstawiono 16: 16",
          "wstawiono 15: 15 | 16",
          "wstawiono 14: 14 | 16 15",
          "wstawiono 13: 13 | 14 15 | 16",
          "wstawiono 12: 12 | 13 15 | 16 14",
          "wstawiono 11: 11 | 13 12 | 16 14 15",
          "wstawiono 10: 10 | 13 11 | 16 14 15 12",
          "wstawiono 9: 9 | 10 11 | 13 14 15 12 | 16",
          "wstawiono 8: 8 | 9 11 | 10 14 15 12 | 16 13",
          "wstawiono 7: 7 | 8 11 | 10 9 15 12 | 16 13 14",
          "wstawiono 6: 6 | 7 11 | 10 8 15 12 | 16 13 14 9",
          "wstawiono 5: 5 | 7 6 | 10 8 11 12 | 16 13 14 9 15",
          "wstawiono 4: 4 | 7 5 | 10 8 6 12 | 16 13 14 9 15 11",
          "wstawiono 3: 3 | 7 4 | 10 8 6 5 | 16 13 14 9 15 11 12",
          "wstawiono 2: 2 | 7 3 | 10 8 6 4 | 16 13 14 9 15 11 12 5",
          "wstawiono 1: 1 | 2 3 | 7 8 6 4 | 10 13 14 9 15 11 12 5 | 16",
          "usunieto 1: 2 | 7 3 | 10 8 6 4 | 16 13 14 9 15 11 12 5",
          "usunieto 2: 3 | 7 4 | 10 8 6 5 | 16 13 14 9 15 11 12",
          "usunieto 3: 4 | 7 5 | 10 8 6 12 | 16 13 14 9 15 11",
          "usunieto 4: 5 | 7 6 | 10 8 11 12 | 16 13 14 9 15",
          "usunieto 5: 6 | 7 11 | 10 8 15 12 | 16 13 14 9",
          "usunieto 6: 7 | 8 11 | 10 9 15 12 | 16 13 14",
          "usunieto 7: 8 | 9 11 | 10 14 15 12 | 16 13",
          "usunieto 8: 9 | 10 11 | 13 14 15 12 | 16",
          "usunieto 9: 10 | 13 11 | 16 14 15 12",
          "usunieto 10: 11 | 13 12 | 16 14 15",
          "usunieto 11: 12 | 13 15 | 16 14",
          "usunieto 12: 13 | 14 15 | 16",
          "usunieto 13: 14 | 16 15",
          "usunieto 14: 15 | 16",
          "usunieto 15: 16",
          "usunieto 16: (pusty)"}},
    };
    return table;
}

class StepLayouts : public ::testing::TestWithParam<StepsCase> {};

TEST_P(StepLayouts, ShowTheseLayouts)
{
    const StepsCase &c = GetParam();
    const ProgramRun run = run_program(c.input, Streams{}, {"--kroki"});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(between_listings(run.out), steps_text(c.lines));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StepLayouts, ::testing::ValuesIn(steps_cases()),
                         [](const ::testing::TestParamInfo<StepsCase> &param) {
                             return param.param.name;
                         });

// The lines of text, each without its line end as written.
std::vector<std::string> lines_of(const std::string &text)
{
    const std::string end = as_written("\n");
    std::vector<std::string> lines;
    for (std::size_t start = 0, next = 0; start < text.size(); start = next + end.size()) {
        next = text.find(end, start);
        if (next == std::string::npos)
            next = text.size();
        lines.push_back(text.substr(start, next - start));
    }
    return lines;
}

// One step line taken apart: what it says was done, and the heap's levels.
struct Step {
    std::string done; // up to the colon: "wstawiono 4"
    std::vector<std::vector<double>> levels;
};

Step parse_step(const std::string &line)
{
    Step step;
    const std::size_t colon = line.find(": ");
    step.done = line.substr(0, colon);
    if (colon == std::string::npos || line.substr(colon + 2) == "(pusty)")
        return step;
    std::istringstream heap(line.substr(colon + 2));
    step.levels.emplace_back();
    std::string word;
    while (heap >> word) {
        if (word == "|")
            step.levels.emplace_back();
        else
            step.levels.back().push_back(std::stod(word));
    }
    return step;
}

// Around a level boundary: 15 numbers fill four levels, a 16th starts a fifth. Each line
// must hold a heap of the values the steps so far leave, laid out level by level.
TEST(Steps, EveryLineHoldsTheHeapItShould)
{
    std::vector<double> fifteen = numbers(15);
    std::vector<double> sixteen = fifteen;
    sixteen.push_back(fifteen[3]); // and a tie
    for (const std::vector<double> &values : {fifteen, sixteen}) {
        SCOPED_TRACE(values.size());
        const ProgramRun run =
            run_program(each_followed_by(values, " ") + "0\n", Streams{}, {"--kroki"});
        const std::vector<std::string> lines = lines_of(between_listings(run.out));
        ASSERT_EQ(lines.size(), 1 + 2 * values.size());
        EXPECT_EQ(lines[0] + "\n", STEPS);

        std::vector<double> held; // what the heap should hold, smallest first
        for (std::size_t k = 0; k < 2 * values.size(); ++k) {
            const std::string &line = lines[k + 1];
            SCOPED_TRACE(line);
            const Step step = parse_step(line);
            double value = 0;
            if (k < values.size()) {
                value = values[k];
                held.insert(std::upper_bound(held.begin(), held.end(), value), value);
            } else {
                value = held.front();
                held.erase(held.begin());
            }
            const char *done = k < values.size() ? "wstawiono " : "usunieto ";
            EXPECT_EQ(step.done, done + each_followed_by({value}, ""));

            std::vector<double> slots; // slots 1, 2, ... as slots[0], slots[1], ...
            for (std::size_t level = 0; level < step.levels.size(); ++level) {
                const std::size_t full = std::size_t{1} << level;
                const std::size_t size = step.levels[level].size();
                const bool last = level + 1 == step.levels.size();
                EXPECT_TRUE(last ? size >= 1 && size <= full : size == full) << level;
                slots.insert(slots.end(), step.levels[level].begin(), step.levels[level].end());
            }
            for (std::size_t i = 1; i < slots.size(); ++i)
                EXPECT_LE(slots[(i + 1) / 2 - 1], slots[i]) << "slot " << i + 1;
            std::sort(slots.begin(), slots.end());
            EXPECT_EQ(slots, held);
        }
    }
}

// Steps go with a sort: 1000 numbers show them all, 1001 are not sorted and show none.
TEST(Steps, OnlyForAListThatIsSorted)
{
    const std::vector<double> thousand = numbers(1000);
    const ProgramRun sorted =
        run_program(each_followed_by(thousand, "\n") + "0\n", Streams{}, {"--kroki"});
    const std::vector<std::string> lines = lines_of(between_listings(sorted.out));
    ASSERT_EQ(lines.size(), 1 + 2 * thousand.size());
    EXPECT_EQ(lines[0] + "\n", STEPS);
    EXPECT_EQ(lines[1], "wstawiono " + each_followed_by({thousand[0]}, ": ") +
                            each_followed_by({thousand[0]}, ""));
    EXPECT_EQ(lines.back(),
              "usunieto " + each_followed_by({*std::max_element(thousand.begin(), thousand.end())},
                                             ": (pusty)"));

    const std::vector<double> too_many = numbers(1001);
    const ProgramRun not_sorted =
        run_program(each_followed_by(too_many, "\n") + "0\n", Streams{}, {"--kroki"});
    EXPECT_EQ(not_sorted.out, listings(listing(too_many), listing(too_many)));
    EXPECT_EQ(not_sorted.err, as_written(NOT_SORTED));
    EXPECT_EQ(not_sorted.status, 0);
}

// ---- The page ----------------------------------------------------------------

// The whole content of a file, or "[missing]".
std::string file_content(const fs::path &name)
{
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return "[missing]";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The names in the working directory, sorted: what a run left there.
std::vector<std::string> files_here()
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

struct PageRun {
    std::string name;
    std::string input;
    std::vector<std::string> args; // besides --html
};

void PrintTo(const PageRun &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<PageRun> page_runs()
{
    return {
        {"Sorted", "4 1.5 -3 10 0\n", {}},
        {"SortedWithSteps", "4 1.5 -3 10 0\n", {"--kroki"}},
        {"NothingEntered", "0\n", {"--kroki"}},
        {"TooMany", each_followed_by(numbers(1001), "\n"), {"--kroki"}},
        {"EntryEndedByText", "3 1 x 2 0\n", {}},
        {"FromAFile", "", {"liczby.txt"}},
    };
}

class PageRuns : public ::testing::TestWithParam<PageRun> {};

// The page is all --html adds: the run writes the same, and the page beside it, nothing else.
TEST_P(PageRuns, WriteThePageAndTheSameAsWithoutIt)
{
    const PageRun &c = GetParam();
    TempDir dir;
    TempDir::write("liczby.txt", "4 1.5\n-3 10\n0\n");
    const ProgramRun without = run_program(c.input, Streams{}, c.args);
    std::vector<std::string> args = {"--html=strona.html"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun with = run_program(c.input, Streams{}, args);
    ASSERT_FALSE(with.hung);
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(with.err, without.err);
    EXPECT_EQ(with.status, without.status);
    EXPECT_EQ(files_here(), (std::vector<std::string>{"liczby.txt", "strona.html"}));
    EXPECT_EQ(file_content("strona.html").rfind(PAGE_MARK, 0), 0U);
    // readable as any new file is, not kept to its owner as a temporary file
    EXPECT_EQ(fs::status("strona.html").permissions(), fs::status("liczby.txt").permissions());
}

INSTANTIATE_TEST_SUITE_P(Inputs, PageRuns, ::testing::ValuesIn(page_runs()),
                         [](const ::testing::TestParamInfo<PageRun> &param) {
                             return param.param.name;
                         });

// A file named "-" is a page like any other: standard input is still read.
TEST(Page, NamedDash)
{
    TempDir dir;
    const ProgramRun run = run_program("2 1 0\n", Streams{}, {"--html", "-"});
    EXPECT_EQ(run.out, listings("2, 1, ", "2, 1, "));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(files_here(), std::vector<std::string>{"-"});
}

// The page is whole or not there: where the run fails, an older page stays as it was, and
// no temporary file is left.
TEST(Page, OlderPageKeptWhenTheRunFails)
{
    struct Case {
        const char *name;
        Streams streams;
        std::vector<std::string> operands;
    };
    const std::vector<Case> cases = {
        {"input unreadable", Streams{Stream::Unreadable, Stream::File, Stream::File}, {}},
        {"a file missing", Streams{}, {"brak.txt"}},
        {"output unwritable", Streams{Stream::File, Stream::Unwritable, Stream::File}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!can_make(c.streams))
            continue;
        TempDir dir;
        TempDir::write("strona.html", PAGE_MARK + "starsza strona\n");
        std::vector<std::string> args = {"--html=strona.html"};
        args.insert(args.end(), c.operands.begin(), c.operands.end());
        const ProgramRun run = run_program("4 1.5 -3 10 0\n", c.streams, args);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(file_content("strona.html"), PAGE_MARK + "starsza strona\n");
        EXPECT_EQ(files_here(), std::vector<std::string>{"strona.html"});
    }
}

// A page that cannot be made: the run lists as ever, then one line names the page and the
// reason, and the status is 1; nothing is left behind.
TEST(Page, CannotBeWritten)
{
    struct Case {
        std::string page;
        int reason; // the errno whose text the line ends with; 0 on Windows: its own words
        std::string quoted = page; // the name as the line quotes it
    };
    std::vector<Case> cases = {
        {"brak/strona.html", ENOENT},
#ifndef _WIN32 // there a control character makes no name: the look refuses it
        // root may write anywhere a file system lets it: there, one that lets nobody
        {geteuid() == 0 ? "/sys/strona.html" : "zamkniety/strona.html", EACCES},
        {"brak/a\"b\x1B.html", ENOENT, "brak/a\\\"b\\x1B.html"},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        TempDir dir;
        fs::create_directory("katalog");
        fs::create_directory("zamkniety");
        fs::permissions("zamkniety", fs::perms::owner_read | fs::perms::owner_exec);
        const ProgramRun run = run_program("4 1.5 -3 10 0\n", Streams{}, {"--html", c.page});
        fs::permissions("zamkniety", fs::perms::owner_all);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.out, listings("4, 1.5, -3, 10, ", "10, 4, 1.5, -3, "));
        EXPECT_EQ(run.status, 1);
        const std::string start = as_written(CANNOT_WRITE_PAGE_START + c.quoted + "\" (");
        const std::string end = as_written(CANNOT_WRITE_PAGE_END);
        if (c.reason != 0) {
            EXPECT_EQ(run.err, start + std::strerror(c.reason) + end);
        }
        EXPECT_EQ(run.err.rfind(start, 0), 0U) << run.err;
        EXPECT_GT(run.err.size(), start.size() + end.size()) << "no reason given: " << run.err;
        EXPECT_EQ(files_here(), (std::vector<std::string>{"katalog", "zamkniety"}));
        EXPECT_TRUE(fs::is_empty("katalog"));
    }
}

// Every platform writes the same page, byte for byte, under any name: the one kept here,
// made from the README's numbers (printf '4 1.5 -3 10 0\n' | heapsort --html=page.html).
TEST(Page, SameBytesOnEveryPlatform)
{
    const std::string expected = file_content(fs::u8path(PAGE_EXPECTED));
    ASSERT_NE(expected, "[missing]") << PAGE_EXPECTED;
    TempDir dir;
    const std::string name = u8"strona-źródło.html";
    const ProgramRun run = run_program("4 1.5 -3 10 0\n", Streams{}, {"--html", name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_content(fs::u8path(name)), expected);
}

// ---- The page's file -------------------------------------------------------------
//
// What PLIK may be, and how each kind is written: one row each. Standard input holds the
// README's numbers, and so does dane.txt, so that a page written is tests/page.html.

const std::string NUMBERS = "4 1.5 -3 10 0\n";

std::string expected_page()
{
    return file_content(fs::u8path(PAGE_EXPECTED));
}

std::string refused_as_read(const std::string &page, const std::string &file)
{
    return PAGE_REFUSED_START + page + PAGE_IS_A_FILE_READ + file + PAGE_IS_A_FILE_READ_END;
}

std::string refused_as_anothers(const std::string &page)
{
    return PAGE_REFUSED_START + page + PAGE_IS_ANOTHERS_END;
}

// Refused by the look before the run, for the reason given.
std::string refused_because(const std::string &page, const std::string &reason)
{
    return PAGE_CANNOT_USE_START + page + CANNOT_WRITE_PAGE_MIDDLE + reason + PAGE_CANNOT_USE_END;
}

#ifndef _WIN32
// Not written at the end of the run, for the reason given.
std::string not_written_because(const std::string &page, const std::string &reason)
{
    return CANNOT_WRITE_PAGE_START + page + CANNOT_WRITE_PAGE_MIDDLE + reason +
           CANNOT_WRITE_PAGE_END;
}
#endif

// What a row's program writes to standard output.
enum class Written { Nothing, Listings, ListingsThenPage };

struct PageFileCase {
    std::string name;
    void (*make)(); // the files there before the run (dane.txt is always there)
    std::vector<std::string> args;
    int status;
    Written out;
    std::string err;                // all of standard error, as written
    std::vector<std::string> left;  // all the working directory holds afterwards
    void (*check)();                // what else must hold afterwards, or null
    std::vector<std::string> shell; // where the run needs one: the line that starts it
                                    // ("$0" "$@"), in a private /dev as root (POSIX)
    // POSIX: the protection in /proc/sys/fs that the row sets for its run, and to what
    const char *protection = nullptr;
    int protection_value = 1;
    bool others = false; // the row makes files of another user's, which takes root
};

void PrintTo(const PageFileCase &c, std::ostream *out)
{
    *out << c.name;
}

// In a row's text, "{dir}" stands for the working directory, quoted as a message quotes
// it where quoted is true.
std::string in_dir(std::string text, bool quoted = false)
{
    std::string dir;
    for (char c : fs::current_path().u8string())
        dir += quoted && c == '\\' ? std::string("\\\\") : std::string(1, c);
    for (std::size_t at = 0; (at = text.find("{dir}", at)) != std::string::npos;)
        text.replace(at, 5, dir);
    return text;
}

void no_files() {}

const std::string ANOTHERS = "<!DOCTYPE html>\n<html><body>moja strona</body></html>\n";
const std::string OLDER_PAGE = PAGE_MARK + "<html>starsza</html>\n";

#ifndef _WIN32
int held = -1; // a FIFO's read end or a listening socket, from a row's make to its check

// The numbers file kept as it was: the run that refused has not touched it.
void numbers_kept()
{
    EXPECT_EQ(file_content("dane.txt"), NUMBERS);
}

// A private /dev, as root: device nodes and the link to standard output, made in a
// mount namespace of the run's own, which the real /dev never sees; what they are after
// the run goes to dev.txt.
const std::string PRIVATE_DEV_MADE =
    "mount -t tmpfs -o mode=755 heapsort-dev /dev && mknod -m 666 /dev/null c 1 3 &&"
    " mknod -m 660 /dev/dysk b 7 255 && ln -s /proc/self/fd/1 /dev/stdout";
const std::vector<std::string> PRIVATE_DEV = {
    "unshare", "-m", "sh", "-c",
    PRIVATE_DEV_MADE + " || exit 99; \"$0\" \"$@\"; s=$?;"
                       " stat -c %F /dev/null /dev/stdout > dev.txt; exit $s"};

void dev_kept()
{
    EXPECT_EQ(file_content("dev.txt"), "character special file\nsymbolic link\n");
}

// Another user, whose files the rows that need one make, as root, and who runs the
// program in the rows that start it by AS_NOBODY.
const uid_t NOBODY = 65534;
const std::vector<std::string> AS_NOBODY = {"setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups"};

// A directory shared as /tmp is: anyone may make a file there, only its owner remove it.
void shared_directory()
{
    fs::create_directory("wspolny");
    EXPECT_EQ(chmod("wspolny", 01777), 0);
}

// A file or a link made the other user's.
void theirs(const char *name)
{
    EXPECT_EQ(lchown(name, NOBODY, NOBODY), 0) << name;
}

// Root's own file, a page unless said otherwise, which no row may write: what it holds,
// its owner and its mode.
const std::string ROOTS_FILE = "korzen.html";

void roots_file(const std::string &content = OLDER_PAGE)
{
    TempDir::write(ROOTS_FILE, content);
    EXPECT_EQ(chmod(ROOTS_FILE.c_str(), 0644), 0);
}

void roots_file_kept(const std::string &content = OLDER_PAGE)
{
    EXPECT_TRUE(file_content(ROOTS_FILE) == content) << "root's file written";
    struct stat file {};
    ASSERT_EQ(stat(ROOTS_FILE.c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, 0U);
    EXPECT_EQ(file.st_mode & 07777, 0644U);
}

// An extended attribute's bytes, or "[none]".
std::string attribute(const char *file, const char *name)
{
    char bytes[256];
    const ssize_t n = getxattr(file, name, bytes, sizeof bytes);
    return n < 0 ? "[none]" : std::string(bytes, static_cast<std::size_t>(n));
}

// A POSIX ACL as the kernel keeps it in an extended attribute: its version, then each
// entry's tag, permissions and user or group (none for the owner, group, mask and others).
const unsigned OWNER = 0x01, USER = 0x02, GROUP = 0x04, MASK = 0x10, OTHERS = 0x20;
const unsigned NONE = 0xFFFFFFFF;

std::string acl(std::initializer_list<std::array<unsigned, 3>> entries)
{
    std::string bytes;
    const auto add = [&bytes](unsigned value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    add(2, 4);
    for (const std::array<unsigned, 3> &entry : entries) {
        add(entry[0], 2);
        add(entry[1], 2);
        add(entry[2], 4);
    }
    return bytes;
}

// The other user may not even read it, though the others may.
const std::string DENYING_ACL = acl(
    {{OWNER, 6, NONE}, {USER, 0, NOBODY}, {GROUP, 4, NONE}, {MASK, 4, NONE}, {OTHERS, 4, NONE}});
const char *const ACL_ACCESS = "system.posix_acl_access";
const char *const ACL_DEFAULT = "system.posix_acl_default";
const char *const USER_ATTRIBUTE = "user.heapsort";
bool attributes_set; // the file system keeps them: the row's own set them

// The link still a link to the same name, and the page where it leads, alone in its
// directory: no temporary file left beside it.
void link_kept(const char *link, const char *target, const char *page)
{
    std::error_code error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link, error), fs::path(target));
    EXPECT_EQ(file_content(page), expected_page());
    const fs::path dir = fs::path(page).parent_path();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << dir;
}
#endif

std::vector<PageFileCase> page_file_cases()
{
    const std::vector<std::string> numbers_only = {"dane.txt"};
    const std::vector<std::string> numbers_and_page = {"dane.txt", "strona.html"};
    return {
        // PLIK is never a file the run reads, under any name
        {"NamesTheNumbersFile",
         no_files,
         {"--html=dane.txt", "dane.txt"},
         2,
         Written::Nothing,
         refused_as_read("dane.txt", "dane.txt"),
         numbers_only,
         nullptr,
         {}},
        {"NamesTheNumbersFileByItsFullPath",
         no_files,
         {"--html=./dane.txt", "{dir}/dane.txt"},
         2,
         Written::Nothing,
         refused_as_read("./dane.txt", "{dir}/dane.txt"),
         numbers_only,
         nullptr,
         {}},
        // a hard link is the same file by another name, here an operand never reached
        {"NamesAnOperandNeverReached",
         [] {
             TempDir::write("dalsze.txt", "7 0\n");
             fs::create_hard_link("dalsze.txt", "kopia.txt");
         },
         {"--html", "kopia.txt", "dane.txt", "dalsze.txt"},
         2,
         Written::Nothing,
         refused_as_read("kopia.txt", "dalsze.txt"),
         {"dalsze.txt", "dane.txt", "kopia.txt"},
         [] { EXPECT_EQ(file_content("kopia.txt"), "7 0\n"); },
         {}},
        // the page's name forgotten: the numbers file is no page to replace
        {"NameForgotten",
         no_files,
         {"--html", "dane.txt"},
         2,
         Written::Nothing,
         refused_as_anothers("dane.txt"),
         numbers_only,
         nullptr,
         {}},
        {"AnothersPage",
         [] { TempDir::write("strona.html", ANOTHERS); },
         {"--html=strona.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_as_anothers("strona.html"),
         numbers_and_page,
         [] { EXPECT_EQ(file_content("strona.html"), ANOTHERS); },
         {}},
        {"EmptyFileReplaced",
         [] { TempDir::write("strona.html", ""); },
         {"--html=strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         numbers_and_page,
         [] { EXPECT_EQ(file_content("strona.html"), expected_page()); },
         {}},
        {"Directory",
         [] { fs::create_directory("katalog"); },
         {"--html=katalog", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("katalog", std::strerror(EISDIR)),
         {"dane.txt", "katalog"},
         [] { EXPECT_TRUE(fs::is_empty("katalog")); },
         {}},
#ifdef _WIN32
        {"OlderPageReplaced",
         [] { TempDir::write("strona.html", OLDER_PAGE); },
         {"--html=strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         numbers_and_page,
         [] { EXPECT_EQ(file_content("strona.html"), expected_page()); },
         {}},
        // the device, written as it is: no file of that name is made
        {"NulDevice",
         no_files,
         {"--html=NUL", "dane.txt"},
         0,
         Written::Listings,
         "",
         numbers_only,
         nullptr,
         {}},
#else
        {"PageIsStandardInput",
         no_files,
         {"--html=/dev/stdin"},
         2,
         Written::Nothing,
         PAGE_REFUSED_START + "/dev/stdin" + PAGE_IS_STANDARD_INPUT_END,
         numbers_only,
         nullptr,
         {}},
        // a pipe, which the page would fill with nobody left to read it
        {"PageIsPipedStandardInput",
         no_files,
         {"--html=/dev/stdin"},
         2,
         Written::Nothing,
         PAGE_REFUSED_START + "/dev/stdin" + PAGE_IS_STANDARD_INPUT_END,
         numbers_only,
         nullptr,
         {"sh", "-c", "cat | \"$0\" \"$@\""}},
        // a private page stays private; as root, its owner stays too
        {"OlderPageReplacedWithItsModeAndOwner",
         [] {
             TempDir::write("strona.html", OLDER_PAGE);
             chmod("strona.html", 0600);
             if (geteuid() == 0) {
                 EXPECT_EQ(chown("strona.html", 1234, 5678), 0);
             }
         },
         {"--html=strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         numbers_and_page,
         [] {
             EXPECT_EQ(file_content("strona.html"), expected_page());
             struct stat page {};
             ASSERT_EQ(stat("strona.html", &page), 0);
             EXPECT_EQ(page.st_mode & 07777, 0600U);
             if (geteuid() == 0) {
                 EXPECT_EQ(page.st_uid, 1234U);
                 EXPECT_EQ(page.st_gid, 5678U);
             }
         },
         {}},
        {"DeviceNodeAsRoot",
         no_files,
         {"--html=/dev/null", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "dev.txt"},
         dev_kept,
         PRIVATE_DEV},
        // a disk's bytes are never written over (a loop device that holds none)
        {"DiskAsRoot",
         no_files,
         {"--html=/dev/dysk", "dane.txt"},
         2,
         Written::Nothing,
         refused_as_anothers("/dev/dysk"),
         {"dane.txt", "dev.txt"},
         dev_kept,
         PRIVATE_DEV},
        // the page follows the listings where standard output goes, a file here
        {"StandardOutputAsRoot",
         no_files,
         {"--html=/dev/stdout", "dane.txt"},
         0,
         Written::ListingsThenPage,
         "",
         {"dane.txt", "dev.txt"},
         dev_kept,
         PRIVATE_DEV},
        {"ProcessSubstitution",
         no_files,
         {"dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "wc.txt"},
         [] { EXPECT_EQ(file_content("wc.txt"), std::to_string(expected_page().size()) + "\n"); },
         {"bash", "-c", "\"$0\" --html=>(wc -c > wc.txt) \"$@\"; s=$?; wait $!; exit $s"}},
        {"Fifo",
         [] {
             mkfifo("kolejka", 0600);
             held = open("kolejka", O_RDONLY | O_NONBLOCK | O_CLOEXEC); // the page fits its buffer
         },
         {"--html=kolejka", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "kolejka"},
         [] {
             std::string read;
             char block[4096];
             for (ssize_t n; (n = ::read(held, block, sizeof block)) > 0;)
                 read.append(block, static_cast<std::size_t>(n));
             close(held);
             EXPECT_EQ(read, expected_page());
             EXPECT_TRUE(fs::is_fifo("kolejka"));
         },
         {}},
        // refused as the shell's '>' refuses one: no connection is made to it
        {"Socket",
         [] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strcpy(address.sun_path, "gniazdo");
             held = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
             EXPECT_EQ(bind(held, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
             EXPECT_EQ(listen(held, 1), 0);
         },
         {"--html=gniazdo", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("gniazdo", std::strerror(ENXIO)),
         {"dane.txt", "gniazdo"},
         [] {
             EXPECT_LT(accept4(held, nullptr, nullptr, SOCK_CLOEXEC), 0);
             close(held);
         },
         {}},
        {"Link",
         [] {
             fs::create_directory("www");
             TempDir::write("www/strona.html", OLDER_PAGE);
             fs::create_symlink("www/strona.html", "s.html");
         },
         {"--html=s.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "s.html", "www"},
         [] { link_kept("s.html", "www/strona.html", "www/strona.html"); },
         {}},
        // a link's relative target starts in the link's own directory
        {"LinkToALinkInAnotherDirectory",
         [] {
             fs::create_directory("www");
             fs::create_directory("strony");
             TempDir::write("strony/c.html", OLDER_PAGE);
             fs::create_symlink("../strony/c.html", "www/b.html");
             fs::create_symlink("www/b.html", "a.html");
         },
         {"--html=a.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"a.html", "dane.txt", "strony", "www"},
         [] {
             link_kept("a.html", "www/b.html", "strony/c.html");
             link_kept("www/b.html", "../strony/c.html", "strony/c.html");
         },
         {}},
        // as cp refuses it: nothing is made where it points
        {"DanglingLink",
         [] {
             fs::create_directory("www");
             fs::create_symlink("www/nowa.html", "s.html");
         },
         {"--html=s.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("s.html", PAGE_DANGLING_LINK_REASON),
         {"dane.txt", "s.html", "www"},
         [] { EXPECT_TRUE(fs::is_empty("www")); },
         {}},
        // more links than the system follows in one name: its own count decides
        {"FortyDirectoryLinksAndOneMore",
         [] {
             fs::create_directory("www");
             TempDir::write("www/strona.html", OLDER_PAGE);
             fs::create_directory("linki");
             fs::create_directory_symlink("../www", "linki/l1");
             for (int i = 2; i <= 40; ++i)
                 fs::create_directory_symlink("l" + std::to_string(i - 1),
                                              "linki/l" + std::to_string(i));
             fs::create_symlink("linki/l40/strona.html", "s.html");
         },
         {"--html=s.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("s.html", std::strerror(ELOOP)),
         {"dane.txt", "linki", "s.html", "www"},
         [] { EXPECT_EQ(file_content("www/strona.html"), OLDER_PAGE); },
         {}},
        // the page is the same file, so its other name shows it too
        {"HardLinkSharesThePage",
         [] {
             TempDir::write("strona.html", OLDER_PAGE);
             fs::create_hard_link("strona.html", "kopia.html");
         },
         {"--html=strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "kopia.html", "strona.html"},
         [] { EXPECT_EQ(file_content("kopia.html"), expected_page()); },
         {}},
        // where the file system keeps them (the check says where it does not)
        {"AclAndExtendedAttributesKept",
         [] {
             TempDir::write("strona.html", OLDER_PAGE);
             attributes_set = setxattr("strona.html", ACL_ACCESS, DENYING_ACL.data(),
                                       DENYING_ACL.size(), 0) == 0 &&
                              setxattr("strona.html", USER_ATTRIBUTE, "moje", 4, 0) == 0;
             if (!attributes_set)
                 std::printf("no ACL or extended attributes here: only the page checked\n");
         },
         {"--html=strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         numbers_and_page,
         [] {
             EXPECT_EQ(file_content("strona.html"), expected_page());
             if (attributes_set) {
                 EXPECT_EQ(attribute("strona.html", USER_ATTRIBUTE), "moje");
                 EXPECT_EQ(attribute("strona.html", ACL_ACCESS), DENYING_ACL);
             }
         },
         {}},
        // the mode and ACL come from the open that makes it, as for any new file there
        {"NewPageInADirectoryWithADefaultAcl",
         [] {
             fs::create_directory("www");
             const std::string inherited = acl({{OWNER, 7, NONE},
                                                {USER, 7, NOBODY},
                                                {GROUP, 5, NONE},
                                                {MASK, 7, NONE},
                                                {OTHERS, 5, NONE}});
             if (setxattr("www", ACL_DEFAULT, inherited.data(), inherited.size(), 0) != 0)
                 std::printf("no ACL here: only the page's mode checked\n");
         },
         {"--html=www/nowa.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "www"},
         [] {
             EXPECT_EQ(file_content("www/nowa.html"), expected_page());
             const int made = open("www/wzor", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
             close(made);
             EXPECT_EQ(attribute("www/nowa.html", ACL_ACCESS), attribute("www/wzor", ACL_ACCESS));
             EXPECT_EQ(fs::status("www/nowa.html").permissions(),
                       fs::status("www/wzor").permissions());
         },
         {}},
        // the user's own page made read-only: as the user, never written (root may write it)
        {"ReadOnlyPage",
         [] {
             TempDir::write("strona.html", OLDER_PAGE);
             theirs("strona.html");
             EXPECT_EQ(chmod("strona.html", 0444), 0);
         },
         {"--html=strona.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("strona.html", std::strerror(EACCES)),
         numbers_and_page,
         [] { EXPECT_EQ(file_content("strona.html"), OLDER_PAGE); },
         AS_NOBODY,
         nullptr,
         1,
         true},
        // the page is written where it is: the directory is not written
        {"PageInADirectoryTheUserMayNotWrite",
         [] {
             fs::create_directory("www");
             TempDir::write("www/strona.html", OLDER_PAGE);
             theirs("www/strona.html");
         },
         {"--html=www/strona.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", "www"},
         [] {
             EXPECT_EQ(file_content("www/strona.html"), expected_page());
             EXPECT_EQ(std::distance(fs::directory_iterator("www"), fs::directory_iterator()), 1);
         },
         AS_NOBODY,
         nullptr,
         1,
         true},
        // Another user's names in a shared directory, the page written by root: with the
        // system's protections on, the program is refused as the shell's '>' is.
        {"OthersLinkToRootsFile",
         [] {
             roots_file();
             shared_directory();
             fs::create_symlink("../" + ROOTS_FILE, "wspolny/s.html");
             theirs("wspolny/s.html");
         },
         {"--html=wspolny/s.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("wspolny/s.html", std::strerror(EACCES)),
         {"dane.txt", ROOTS_FILE, "wspolny"},
         [] { roots_file_kept(); },
         {},
         "protected_symlinks",
         1,
         true},
        {"OthersLinkToNothingInARootOnlyDirectory",
         [] {
             fs::create_directory("tylko-root");
             EXPECT_EQ(chmod("tylko-root", 0700), 0);
             shared_directory();
             fs::create_symlink(in_dir("{dir}/tylko-root/ld.so.preload"), "wspolny/s.html");
             theirs("wspolny/s.html");
         },
         {"--html=wspolny/s.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("wspolny/s.html", std::strerror(EACCES)),
         {"dane.txt", "tylko-root", "wspolny"},
         [] { EXPECT_TRUE(fs::is_empty("tylko-root")); },
         {},
         "protected_symlinks",
         1,
         true},
        // their link to their own deleted file, held open, beside a name as the system
        // shows that file's, leading to root's file: at any setting the page goes into their
        // deleted file (here with the links followed), and root's file stays
        {"OthersLinkToTheirDeletedFile",
         [] {
             roots_file();
             shared_directory();
             held = open("wspolny/x", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
             EXPECT_EQ(fchmod(held, 0666), 0);
             EXPECT_EQ(fchown(held, NOBODY, NOBODY), 0);
             EXPECT_EQ(unlink("wspolny/x"), 0);
             fs::create_symlink("../" + ROOTS_FILE, "wspolny/x (deleted)");
             theirs("wspolny/x (deleted)");
             fs::create_symlink("/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(held),
                                "wspolny/s.html");
             theirs("wspolny/s.html");
         },
         {"--html=wspolny/s.html", "dane.txt"},
         0,
         Written::Listings,
         "",
         {"dane.txt", ROOTS_FILE, "wspolny"},
         [] {
             roots_file_kept();
             std::string read(expected_page().size() + 1, '\0');
             const ssize_t n = pread(held, &read[0], read.size(), 0);
             close(held);
             EXPECT_EQ(read.substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)), expected_page());
         },
         {},
         "protected_symlinks",
         0,
         true},
        // their FIFO: the page is refused at the end, when it is opened to be written
        {"OthersFifo",
         [] {
             shared_directory();
             EXPECT_EQ(mkfifo("wspolny/kolejka", 0666), 0);
             theirs("wspolny/kolejka");
             held = open("wspolny/kolejka", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         },
         {"--html=wspolny/kolejka", "dane.txt"},
         1,
         Written::Listings,
         not_written_because("wspolny/kolejka", std::strerror(EACCES)),
         {"dane.txt", "wspolny"},
         [] {
             char byte = 0;
             EXPECT_LE(::read(held, &byte, 1), 0);
             close(held);
         },
         {},
         "protected_fifos",
         1,
         true},
        {"OthersEmptyFile",
         [] {
             shared_directory();
             TempDir::write("wspolny/strona.html", "");
             theirs("wspolny/strona.html");
         },
         {"--html=wspolny/strona.html", "dane.txt"},
         2,
         Written::Nothing,
         refused_because("wspolny/strona.html", std::strerror(EACCES)),
         {"dane.txt", "wspolny"},
         [] { EXPECT_EQ(file_content("wspolny/strona.html"), ""); },
         {},
         "protected_regular",
         1,
         true},
#endif
    };
}

#ifndef _WIN32
// One of the system's protections (fs.protected_symlinks, _fifos, _regular) set as a row
// needs it while the row runs, and put back after, under a lock that every run of these
// tests on the machine takes, so that no other sets it meanwhile.
class Protection {
public:
    Protection(const char *name, int value)
        : path_(std::string("/proc/sys/fs/") + (name != nullptr ? name : ""))
    {
        if (name == nullptr)
            return;
        lock_ = open("/tmp/heapsort-test-protections.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock_ < 0 || flock(lock_, LOCK_EX) != 0)
            return;
        before_ = file_content(path_);
        std::ofstream(path_) << value << "\n";
        set_ = file_content(path_) == std::to_string(value) + "\n";
    }
    ~Protection()
    {
        if (set_)
            std::ofstream(path_) << before_;
        if (lock_ >= 0)
            close(lock_);
    }
    Protection(const Protection &) = delete;
    Protection &operator=(const Protection &) = delete;

    bool set() const { return set_; }

private:
    std::string path_;
    std::string before_;
    int lock_ = -1;
    bool set_ = false;
};
#endif

class PageFiles : public ::testing::TestWithParam<PageFileCase> {};

TEST_P(PageFiles, WrittenOnlyWhereTheyMayBeAndAsTheyAre)
{
    const PageFileCase &c = GetParam();
#ifndef _WIN32
    if (c.shell == PRIVATE_DEV &&
        (geteuid() != 0 ||
         std::system(("unshare -m sh -c '" + PRIVATE_DEV_MADE + "' 2>/dev/null").c_str()) != 0))
        GTEST_SKIP() << "needs root and a private mount namespace (unshare -m), where the "
                        "device and the link are made: not run, so that no real one is touched";
    if (c.others && geteuid() != 0)
        GTEST_SKIP() << "needs root, to make files another user's (uid " << NOBODY << ")";
    if (c.shell == AS_NOBODY && std::system("setpriv --reuid=65534 true 2>/dev/null") != 0)
        GTEST_SKIP() << "setpriv (util-linux) cannot run the program as uid " << NOBODY;
    const Protection protection(c.protection, c.protection_value);
    if (c.protection != nullptr && !protection.set())
        GTEST_SKIP() << "needs fs." << c.protection << " set to " << c.protection_value
                     << " for the run, which this machine does not allow (root, /proc/sys)";
#endif
    TempDir dir;
    TempDir::write("dane.txt", NUMBERS);
    c.make();
    std::vector<std::string> args;
    for (const std::string &arg : c.args)
        args.push_back(in_dir(arg));
#ifdef _WIN32
    const ProgramRun run = run_program(NUMBERS, Streams{}, args);
#else
    const ProgramRun run = c.shell.empty() ? run_program(NUMBERS, Streams{}, args)
                                           : run_program_wrapped(c.shell, NUMBERS, args);
#endif
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string listed = listings("4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ");
    EXPECT_EQ(run.out, c.out == Written::Nothing    ? ""
                       : c.out == Written::Listings ? listed
                                                    : listed + expected_page());
    EXPECT_EQ(run.err, as_written(in_dir(c.err, true)));
    EXPECT_EQ(files_here(), c.left);
#ifndef _WIN32
    if (c.out == Written::Nothing)
        numbers_kept();
#endif
    if (c.check != nullptr)
        c.check();
}

#ifndef _WIN32
// PLIK is looked at again when the page is written: a file that came under its name while
// the numbers were read is another's, and stays; the run lists them, and fails.
TEST(Page, AnothersFileThatCameDuringEntryIsKept)
{
    TempDir dir;
    ASSERT_EQ(mkfifo("kolejka", 0600), 0);
    std::thread other([] {
        // the program opens the FIFO once its command line is checked, and not before
        int fifo = -1;
        for (int tries = 0; fifo < 0 && tries < 10000; ++tries) {
            fifo = open("kolejka", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fifo < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        TempDir::write("strona.html", ANOTHERS);
        EXPECT_EQ(write(fifo, "5 0\n", 4), 4);
        close(fifo);
    });
    const ProgramRun run = run_program("", Streams{}, {"--html=strona.html", "kolejka"});
    other.join();
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.out, listings("5, ", "5, "));
    EXPECT_EQ(run.err, CANNOT_WRITE_PAGE_START + "strona.html" + CANNOT_WRITE_PAGE_MIDDLE +
                           PAGE_ANOTHERS_REASON + CANNOT_WRITE_PAGE_END);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(file_content("strona.html"), ANOTHERS);
    EXPECT_EQ(files_here(), (std::vector<std::string>{"kolejka", "strona.html"}));
}
#endif

#ifndef _WIN32
// A signal that ends the program while the page is written (here at its second write)
// waits until the page is whole: what the file holds is the whole page, nothing is left
// beside it, and the signal then ends the run.
TEST(Page, SignalWhileWrittenLeavesAWholePage)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        TempDir::write("dane.txt", NUMBERS);
        TempDir::write("strona.html", OLDER_PAGE);
        const ProgramRun run = run_program_wrapped({"env", "LD_PRELOAD=" SIGNAL_LIB,
                                                    "ASAN_OPTIONS=verify_asan_link_order=0",
                                                    "HEAPSORT_SIGNAL=" + std::to_string(signal)},
                                                   "", {"--html=strona.html", "dane.txt"});
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.signal, signal) << run.err;
        EXPECT_EQ(file_content("strona.html"), expected_page());
        EXPECT_EQ(files_here(), (std::vector<std::string>{"dane.txt", "strona.html"}));
    }
}

// Another user swaps their empty file in a shared directory with their link to root's
// file, again and again while the program runs, with links followed (the system's
// protection of them off): root's page is never written.
TEST(Page, AnothersSwapOfFileAndLinkNeverReachesRootsFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to make files another user's (uid " << NOBODY << ")";
    const Protection protection("protected_symlinks", 0);
    if (!protection.set())
        GTEST_SKIP() << "needs fs.protected_symlinks set to 0 for the runs, which this "
                        "machine does not allow (root, /proc/sys)";
    TempDir dir;
    TempDir::write("dane.txt", NUMBERS);
    const std::string ROOTS = "dane roota\n"; // no page: the look at the link refuses it
    roots_file(ROOTS);
    shared_directory();
    TempDir::write("wspolny/s.html", "");
    theirs("wspolny/s.html");
    fs::create_symlink("../" + ROOTS_FILE, "wspolny/zapas");
    theirs("wspolny/zapas");
    std::atomic<bool> done{false};
    std::thread other([&done] {
        while (!done)
            (void)renameat2(AT_FDCWD, "wspolny/s.html", AT_FDCWD, "wspolny/zapas", RENAME_EXCHANGE);
    });
    const int RUNS = 400;
    int written = 0;
    for (int i = 0; i < RUNS; ++i) {
        const ProgramRun run = run_program(NUMBERS, Streams{}, {"--html=wspolny/s.html"});
        ASSERT_FALSE(run.hung);
        written += run.status == 0 ? 1 : 0;
    }
    done = true;
    other.join();
    roots_file_kept(ROOTS);
    std::printf("%d runs of %d wrote the page into the other user's file\n", written, RUNS);
}
#endif

INSTANTIATE_TEST_SUITE_P(Kinds, PageFiles, ::testing::ValuesIn(page_file_cases()),
                         [](const ::testing::TestParamInfo<PageFileCase> &param) {
                             return param.param.name;
                         });

// ---- The page in a browser -----------------------------------------------------
//
// Chromium, headless, opens the page as a person does, from its file, and gives back the
// document as its script has left it (and, for people, a picture of the first view). Each
// page gets a small driver appended, which moves through steps as a link or the keys do
// and notes what the page then shows, for the test to compare with the steps' lines.

#ifndef _WIN32
// What the page shows at one moment: the step's line and the heap's slots.
struct Shown {
    std::string line;
    std::vector<std::string> slots;
    bool operator==(const Shown &other) const { return line == other.line && slots == other.slots; }
};

std::ostream &operator<<(std::ostream &out, const Shown &shown)
{
    out << '"' << shown.line << "\" [";
    for (const std::string &slot : shown.slots)
        out << ' ' << slot;
    return out << " ]";
}

// What a step line of --kroki says the page shows: the line and its values, bars left out.
Shown shown_by(const std::string &line)
{
    Shown shown{line, {}};
    const std::size_t colon = line.find(": ");
    std::istringstream heap(line.substr(colon + 2));
    std::string word;
    while (heap >> word)
        if (word != "|" && word != "(pusty)")
            shown.slots.push_back(word);
    return shown;
}

// The text of the element whose start tag begins with start, its tags left out.
std::string element_text(const std::string &dom, const std::string &start, const char *end)
{
    const std::size_t from = dom.find(start);
    if (from == std::string::npos)
        return "[no " + start + "]";
    const std::size_t content = dom.find('>', from) + 1;
    std::string text;
    bool in_tag = false;
    for (std::size_t i = content; i < dom.size() && dom.compare(i, std::strlen(end), end) != 0;
         ++i) {
        if (dom[i] == '<' || dom[i] == '>')
            in_tag = dom[i] == '<';
        else if (!in_tag)
            text += dom[i];
    }
    return text;
}

// The slots as the list shows them, one item each.
std::vector<std::string> list_items(const std::string &dom, const std::string &start)
{
    const std::size_t from = dom.find(start);
    const std::size_t to = dom.find("</ol>", from);
    std::vector<std::string> items;
    for (std::size_t li = dom.find("<li", from); li < to; li = dom.find("<li", li + 1)) {
        const std::size_t content = dom.find('>', li) + 1;
        items.push_back(dom.substr(content, dom.find("</li>", content) - content));
    }
    return items;
}

// Where Chromium is, or empty where it is not installed.
std::string chromium()
{
    for (const char *path : {CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (path[0] != '\0' && access(path, X_OK) == 0)
            return path;
    return "";
}

// Opens the page in Chromium at the address's fragment, with the driver's script after it,
// and returns the document as the scripts left it; a picture of the view goes to picture.
std::string open_in_browser(const fs::path &page, const std::string &fragment,
                            const std::string &driver, const fs::path &picture)
{
    const fs::path driven = fs::absolute(page.stem().string() + "-driven.html");
    std::ofstream(driven, std::ios::binary) << file_content(page) << "<script>\n"
                                            << driver << "\n</script>\n";
    const fs::path profile = fs::absolute("profile"); // fresh: nothing of another run's
    fs::remove_all(profile);
    fs::create_directory(profile);
    fs::create_directories(picture.parent_path());
    const std::string command =
        "timeout 120 '" + chromium() +
        "' --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" +
        profile.string() + "' --window-size=1366,768 --screenshot='" + picture.string() +
        "' --dump-dom 'file://" + driven.string() + fragment + "' 2>/dev/null";
    std::FILE *browser = popen(command.c_str(), "r");
    if (browser == nullptr)
        return "[not started]";
    std::string dom;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, browser)) > 0;)
        dom.append(block, n);
    pclose(browser);
    return dom;
}

// The driver: notes what the page shows now, then after each of the moves: a line each, the
// step's line, a tab, the heap's slots.
std::string driver(const std::string &moves)
{
    return R"(
(function () {
  var noted = [];
  function note() {
    var slots = [], li = document.querySelectorAll("#kopiec li");
    for (var i = 0; i < li.length; i++) slots.push(li[i].textContent);
    noted.push(document.getElementById("krok").textContent + "\t" + slots.join(" "));
  }
  function key(name, target) {
    (target || document.body).dispatchEvent(new KeyboardEvent("keydown", {key: name, bubbles: true}));
  }
  function link(step) {
    location.hash = "#krok=" + step;
    window.dispatchEvent(new HashChangeEvent("hashchange"));
  }
  note();
)" + moves +
           R"(
  var out = document.createElement("pre");
  out.id = "noted";
  out.style.display = "none";
  out.textContent = noted.join("\n") + "\n";
  document.body.appendChild(out);
})();)";
}

// What the driver noted, in order.
std::vector<Shown> noted(const std::string &dom)
{
    std::vector<Shown> all;
    const std::string text = element_text(dom, "<pre id=\"noted\"", "</pre>");
    for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos;
         at = end + 1) {
        const std::string one = text.substr(at, end - at);
        const std::size_t line_end = one.find('\t');
        Shown shown{one.substr(0, line_end), {}};
        std::istringstream slots(one.substr(line_end + 1));
        for (std::string slot; slots >> slot;)
            shown.slots.push_back(slot);
        all.push_back(shown);
    }
    return all;
}

struct BrowserCase {
    std::string name;
    std::string input;
};

void PrintTo(const BrowserCase &c, std::ostream *out)
{
    *out << c.name;
}

// Random numbers, some of them equal, with up to two decimals.
std::string random_numbers(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> hundredths(-99999, 99999);
    std::ostringstream text;
    for (int i = 0; i < count; ++i) {
        const int value = hundredths(random) / (i % 3 == 0 ? 100 : 1) * (i % 3 == 0 ? 100 : 1);
        text << (value == 0 ? 1 : value) / 100.0 << (i % 10 == 9 ? "\n" : " ");
    }
    return text.str() + "0\n";
}

std::vector<BrowserCase> browser_cases()
{
    std::string descending;
    for (int i = 16; i >= 1; --i)
        descending += std::to_string(i) + " ";
    return {
        {"ReadmeNumbers", "4 1.5 -3 10 0\n"},           {"Ties", "2 1 2 0\n"},
        {"SixteenDescending", descending + "0\n"},      {"ThirtyOneRandom", random_numbers(31, 31)},
        {"ThousandRandom", random_numbers(1000, 1000)},
    };
}

class BrowserPages : public ::testing::TestWithParam<BrowserCase> {};

// Opened at a step's link, and moved by links to the first, the last and steps between, the
// page shows each step's line as --kroki writes it, and the heap's slots as the line holds
// them; the numbers as entered stand above, as the first listing has them.
TEST_P(BrowserPages, ShowEachStepAsTheStepsLineHasIt)
{
    const BrowserCase &c = GetParam();
    if (chromium().empty())
        GTEST_SKIP() << "Chromium is not installed: the page is not checked in a browser";
    TempDir dir;
    const ProgramRun run = run_program(c.input, Streams{}, {"--kroki", "--html=strona.html"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = lines_of(between_listings(run.out));
    ASSERT_GT(lines.size(), 2U);
    lines[0] = PAGE_STEP_ZERO; // the heading's place: step 0
    const std::size_t last = lines.size() - 1;

    const std::size_t opened = last / 3; // the link the page is opened at
    std::vector<std::size_t> steps = {0, 1, last / 2, last / 2 + 1, last - 1, last, 2};
    std::string moves;
    for (std::size_t step : steps)
        moves += "  link(" + std::to_string(step) + "); note();\n";
    moves += "  link(" + std::to_string(opened) + ");\n"; // the picture shows that step
    const std::string dom = open_in_browser("strona.html", "#krok=" + std::to_string(opened),
                                            driver(moves), fs::path(PAGES_DIR) / (c.name + ".png"));

    const std::string entered =
        run.out.substr(run.out.find(BEFORE) + BEFORE.size(),
                       run.out.find('\n', run.out.find(BEFORE) + BEFORE.size()) -
                           run.out.find(BEFORE) - BEFORE.size());
    EXPECT_EQ(element_text(dom, "<span id=\"liczby\"", "</span></p>"), entered);
    const std::vector<Shown> shown = noted(dom);
    ASSERT_EQ(shown.size(), steps.size() + 1) << dom.substr(0, 2000);
    steps.insert(steps.begin(), opened);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(shown[i], shown_by(lines[steps[i]])) << "step " << steps[i];
    // what the driver left: the step opened, in the page's own elements
    EXPECT_EQ(element_text(dom, "<p id=\"krok\"", "</p>"), lines[opened]);
    EXPECT_EQ(list_items(dom, "<ol id=\"kopiec\""), shown_by(lines[opened]).slots);
}

INSTANTIATE_TEST_SUITE_P(BrowserInputs, BrowserPages, ::testing::ValuesIn(browser_cases()),
                         [](const ::testing::TestParamInfo<BrowserCase> &param) {
                             return param.param.name;
                         });

// The arrow keys move a step, Home and End to the ends; keys on the slider are its own.
TEST(BrowserKeys, MoveTheStep)
{
    if (chromium().empty())
        GTEST_SKIP() << "Chromium is not installed: the page is not checked in a browser";
    TempDir dir;
    const ProgramRun run = run_program("4 1.5 -3 10 0\n", Streams{}, {"--kroki", "--html=s.html"});
    std::vector<std::string> lines = lines_of(between_listings(run.out));
    ASSERT_EQ(lines.size(), 9U);
    lines[0] = PAGE_STEP_ZERO;
    const std::string moves = R"(
  key("End"); note();
  key("ArrowLeft"); note();
  key("ArrowLeft"); note();
  key("Home"); note();
  key("ArrowLeft"); note();
  key("ArrowRight"); note();
  key("ArrowRight", document.getElementById("suwak")); note();
  key("ArrowRight"); note();
)";
    const std::vector<Shown> shown =
        noted(open_in_browser("s.html", "", driver(moves), fs::path(PAGES_DIR) / "keys.png"));
    const std::vector<std::size_t> steps = {0, 8, 7, 6, 0, 0, 1, 1, 2};
    ASSERT_EQ(shown.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(shown[i], shown_by(lines[steps[i]])) << "after move " << i;
}

// With nothing sorted the page shows the numbers as entered and says why, in the words of
// the program; the heap is empty, and there are no steps to move through.
TEST(BrowserPagesUnsorted, SayWhyNothingWasSorted)
{
    if (chromium().empty())
        GTEST_SKIP() << "Chromium is not installed: the page is not checked in a browser";
    const std::vector<double> too_many = numbers(1001);
    const struct {
        const char *name;
        std::string input;
        std::string entered;
        std::string why;
    } cases[] = {
        {"NothingEntered", "0\n", "", PAGE_NOTHING_ENTERED},
        {"TooMany", each_followed_by(too_many, "\n"), listing(too_many),
         NOT_SORTED.substr(0, NOT_SORTED.size() - 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(run_program(c.input, Streams{}, {"--html=s.html"}).status, 0);
        const std::string controls = R"(
  noted.push((document.getElementById("sterowanie").offsetHeight === 0 ? "no" : "") +
             " controls\t");)";
        const std::string dom =
            open_in_browser("s.html", "#krok=1", driver(controls),
                            fs::path(PAGES_DIR) / (std::string(c.name) + ".png"));
        EXPECT_EQ(element_text(dom, "<span id=\"liczby\"", "</span></p>"), c.entered);
        EXPECT_EQ(noted(dom), (std::vector<Shown>{{c.why, {}}, {"no controls", {}}}));
    }
}
#endif

} // namespace
