// The built program given a command line: options and file operands.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

struct CommandLine {
    std::string name;
    std::vector<std::string> args;
    std::string input; // standard input
    std::string out;   // all of standard output, as written
    std::string err;   // all of standard error; with a reason, the message up to it
    int reason;        // the errno whose text ends the message, before CANNOT_READ_END
    int status;
};

void PrintTo(const CommandLine &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<CommandLine> command_lines()
{
    const std::string sorted_file = listings("4, 1.5, -3, 10, ", "10, 4, 1.5, -3, ");
    const std::string no_zero = listings("3, 1, 2, ", "3, 2, 1, ");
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
        // read as if concatenated: "1" and "2 0" are 12
        {"ANumberSplitAcrossTwoFiles",
         {"poczatek.txt", "koniec.txt"},
         UNREAD,
         listings("12, ", "12, "),
         "",
         0,
         0},
        {"DashIsStandardInputAmidFiles",
         {"poczatek.txt", "-", "koniec.txt"},
         "5 30 ",
         listings("15, 30, 2, ", "30, 15, 2, "),
         "",
         0,
         0},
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
#ifdef _WIN32
        {"FileNameWithPolishLetters",
         {u8"dane-źródłowe.txt"},
         UNREAD,
         listings("9, ", "9, "),
         "",
         0,
         0},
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
        TempDir::write("-x", "7 0\n");
        TempDir::write("--kroki", "8 0\n");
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
    const ProgramRun run = run_program(c.input, Streams{}, c.args);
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
    const std::string shown =
        with_crlf(TITLE + BEFORE + "3, 1, 2, \n" + AFTER + "3, 2, 1, \n") + PAUSE_LINE;
    for (const char *file : {"z-zerem.txt", "bez-zera.txt"}) {
        SCOPED_TRACE(file);
        TerminalRun program(TerminalSides::Both, "", {HEAPSORT_EXE, file});
        if (!program.started())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
        EXPECT_EQ(program.wait_for(PAUSE_LINE), shown);
        program.watch(300);
        EXPECT_TRUE(program.running()) << "the program ended without waiting for Enter";
        program.type("\n");
        EXPECT_EQ(program.wait_exit(), 0);
    }
}
#endif

} // namespace
