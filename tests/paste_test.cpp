// The pause at a real terminal, as people use one: pastes of any size at any moment, an
// Enter pressed at once, Ctrl+C and Ctrl+Z. tmux marks a paste where the program asks for
// it (bracketed paste); a pseudo-terminal alone, like the Linux console, marks nothing.
// A shell after the program reads the next line: nothing pasted may reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "expected.h"
#include "run.h"
#include "texts.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string PAUSE_SHOWN = PAUSE_LINE + PASTE_MARKS_ON;
const std::string ENDED = "ended\r\n";
const std::string LEFT_OK = "left:[ok]\r\n";
// The shell line the pastes are tried with: the program, then a read of the next line.
const std::string SHELL_AFTER =
    std::string("'") + HEAPSORT_EXE + "'; echo ended; read x; echo \"left:[$x]\"";

// Lines of numbers, as people paste them, of about the bytes given.
std::string pasted(std::size_t bytes)
{
    std::string text;
    for (int i = 1; text.size() < bytes; ++i)
        text += std::to_string(i) + " " + std::to_string(i * 7 % 1000) + " 0.5\n";
    return text;
}

struct PasteCase {
    std::string name;
    std::size_t bytes;      // each paste
    std::vector<int> at_ms; // when each comes, from the pause line on
};

std::vector<PasteCase> paste_cases()
{
    std::vector<PasteCase> cases;
    for (const std::size_t bytes : {std::size_t{5000}, std::size_t{50000}, std::size_t{500000}})
        for (const int at : {100, 1000, 5000})
            cases.push_back({std::to_string(bytes / 1000) + " KB at " + std::to_string(at) + " ms",
                             bytes,
                             {at}});
    // bursts 0.2 s to 1 s apart: the quiet between them is no answer either
    cases.push_back({"5 KB bursts", 5000, {100, 300, 800, 1800, 2100}});
    cases.push_back({"50 KB bursts", 50000, {400, 1400, 1700, 2300}});
    return cases;
}

// Waits until the time given after start.
void at(Clock::time_point start, int ms)
{
    std::this_thread::sleep_until(start + milliseconds(ms));
}

// One case in tmux: "" when all went as it should, else what went wrong.
std::string paste_in_tmux(const PasteCase &c)
{
    TmuxRun tmux(SHELL_AFTER);
    if (!tmux.started())
        return "tmux did not start";
    if (!tmux.wait_for(TITLE.substr(0, 20)) || !tmux.type("3 1 2 0") || !tmux.keys("Enter") ||
        !tmux.wait_for(PAUSE_SHOWN))
        return "no pause:\n" + tmux.written();
    const auto shown = Clock::now();
    for (const int ms : c.at_ms) {
        at(shown, ms);
        if (!tmux.paste(pasted(c.bytes)))
            return "tmux did not paste";
    }
    at(Clock::now(), PAUSE_READY_MS);
    if (tmux.written().find(ENDED) != std::string::npos)
        return "the paste answered the pause:\n" + tmux.written();
    // tmux hands the Enter over after all of the paste
    if (!tmux.keys("Enter") || !tmux.wait_for(ENDED, 30))
        return "the Enter did not end the pause:\n" + tmux.written();
    if (!tmux.type("ok") || !tmux.keys("Enter") || !tmux.wait_for("left:", 10))
        return "the shell read nothing:\n" + tmux.written();
    const std::string written = tmux.written();
    if (written.find(LEFT_OK) == std::string::npos)
        return "the paste reached the shell: " + written.substr(written.find("left:"));
    return "";
}

// One case at a pseudo-terminal, where nothing marks a paste.
std::string paste_at_a_terminal(const PasteCase &c)
{
    TerminalRun program(TerminalSides::Both, "", {"/bin/sh", "-c", SHELL_AFTER});
    if (!program.started())
        return "no pseudo-terminal";
    program.wait_for(with_crlf(TITLE));
    program.type("3 1 2 0\n");
    if (program.wait_for(PAUSE_SHOWN).find(PAUSE_SHOWN) == std::string::npos)
        return "no pause:\n" + program.screen();
    const auto shown = Clock::now();
    for (const int ms : c.at_ms) {
        program.watch(static_cast<int>(
            std::chrono::duration_cast<milliseconds>(shown + milliseconds(ms) - Clock::now())
                .count()));
        if (!program.paste({pasted(c.bytes)}, 0))
            return "the terminal took no more of the paste";
    }
    program.watch(PAUSE_READY_MS);
    if (program.screen().find(ENDED) != std::string::npos)
        return "the paste answered the pause:\n" + program.screen();
    program.type("\n");
    if (program.wait_for(ENDED).find(ENDED) == std::string::npos)
        return "the Enter did not end the pause:\n" + program.screen();
    program.type("ok\n");
    const std::string &screen = program.wait_for("left:");
    if (screen.find("left:") == std::string::npos)
        return "the shell read nothing:\n" + screen;
    program.wait_for(LEFT_OK);
    if (program.screen().find(LEFT_OK) == std::string::npos)
        return "the paste reached the shell: " + program.screen().substr(screen.find("left:"));
    return "";
}

// Runs every case side by side, each at a terminal of its own; what went wrong, by case.
void run_side_by_side(std::string (*one)(const PasteCase &))
{
    const std::vector<PasteCase> cases = paste_cases();
    std::vector<std::string> outcomes(cases.size());
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < cases.size(); ++i)
        runs.emplace_back([&, i] { outcomes[i] = one(cases[i]); });
    for (std::thread &run : runs)
        run.join();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(outcomes[i], "") << cases[i].name;
}

bool have_tmux()
{
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

} // namespace

TEST(PasteAtThePause, InTmuxNoneOfItAnswersOrReachesTheShell)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed (Debian: tmux): not checked";
    run_side_by_side(paste_in_tmux);
}

TEST(PasteAtThePause, AtATerminalThatMarksNoPasteNoneOfItAnswersOrReachesTheShell)
{
    run_side_by_side(paste_at_a_terminal);
}

// Whether the terminal echoes what is typed: the pause turns echo off while it waits. A
// terminal gone says yes: the pause ended before it did.
static bool echoes(int terminal)
{
    termios settings{};
    return tcgetattr(terminal, &settings) != 0 || (settings.c_lflag & ECHO) != 0;
}

// How many milliseconds after an Enter in tmux the pause ends its line, as a person sees
// it end: the Enter pressed 50 ms after the pause line shows, right after a paste of the
// bytes given where there are any. -1 where it did not come to the Enter. (The end of the
// pause line, not of the program, which first drops a held Enter's repeats; and a
// sanitizer's checks at the exit take longer.)
static long ms_to_end_after_enter(std::size_t pasted_bytes)
{
    TmuxRun tmux(std::string("exec '") + HEAPSORT_EXE + "'");
    const int pid = tmux.started() ? tmux.pane_pid() : -1;
    if (pid <= 0 || !tmux.wait_for(TITLE.substr(0, 20)) || !tmux.type("3 1 2 0") ||
        !tmux.keys("Enter") || !tmux.wait_for(PAUSE_SHOWN))
        return -1;
    // the program's terminal, as the program has it
    const std::string input = "/proc/" + std::to_string(pid) + "/fd/0";
    const int terminal = open(input.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || echoes(terminal)) {
        if (terminal >= 0)
            close(terminal);
        return -1;
    }
    std::this_thread::sleep_for(milliseconds(50));
    long took = -1;
    const std::size_t shown = tmux.written().find(PAUSE_SHOWN);
    const auto line_ended = [&] {
        return tmux.written().find(PASTE_MARKS_OFF + "\r\n", shown) != std::string::npos;
    };
    if ((pasted_bytes == 0 || tmux.paste(pasted(pasted_bytes))) && tmux.keys("Enter")) {
        const auto pressed = Clock::now(); // tmux has the Enter: it hands it over from now on
        while (!line_ended() && Clock::now() - pressed < std::chrono::seconds(5))
            std::this_thread::sleep_for(milliseconds(1));
        took = static_cast<long>(
            std::chrono::duration_cast<milliseconds>(Clock::now() - pressed).count());
    }
    close(terminal);
    return took;
}

// Where the terminal marks pastes, an Enter outside one is known for a person's at once:
// however soon after the pause line it comes, and right after a paste. On a loaded machine
// one run may wait for the processor longer than that: the best of three counts, where a
// pause that waits for quiet takes 300 ms every time.
TEST(TerminalTmux, EnterEndsThePauseAtOnce)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed (Debian: tmux): not checked";
    const struct {
        const char *name;
        std::size_t pasted; // bytes pasted just before the Enter
    } ways[] = {{"50 ms after the pause line", 0}, {"right after a paste of 5 KB", 5000}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        std::string took; // of the slow runs
        int slow = 0;
        for (; slow < 3; ++slow) {
            const long ms = ms_to_end_after_enter(way.pasted);
            ASSERT_GE(ms, 0) << "the run did not come to the Enter";
            if (ms < 50)
                break;
            took += std::to_string(ms) + " ms ";
        }
        EXPECT_LT(slow, 3) << "the pause ended " << took << "after the Enter";
    }
}

// The program, run by the shell in the pane, among the shell's children.
static int program_of(int shell)
{
    const std::string children =
        "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children";
    for (int tries = 0; tries < 500; ++tries) {
        std::ifstream list(children);
        for (int child = 0; list >> child;) {
            std::ifstream cmdline("/proc/" + std::to_string(child) + "/cmdline");
            std::string program;
            if (std::getline(cmdline, program, '\0') && program == HEAPSORT_EXE)
                return child;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return -1;
}

// Whether the last bracketed paste switch written turned the mode off, or none was written.
static bool paste_marks_left_off(const std::string &written)
{
    const std::size_t last = written.rfind(PASTE_MARKS_ON.substr(0, PASTE_MARKS_ON.size() - 1));
    return last == std::string::npos ||
           written.compare(last, PASTE_MARKS_OFF.size(), PASTE_MARKS_OFF) == 0;
}

// However the pause ends, by a key or a signal, the terminal is left as it was: its
// settings as before, and bracketed paste off. The shell's trap lets it go on after Ctrl+C.
TEST(TerminalTmux, TheTerminalIsAsItWasAfterThePauseHoweverItEnds)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed (Debian: tmux): not checked";
    const struct {
        const char *name;
        const char *key; // pressed at the pause, or null
        int signal;      // or sent to the program
        int status;      // the program's exit status, as the shell gives it
    } ways[] = {
        {"Enter", "Enter", 0, 0},
        {"Ctrl+D", "C-d", 0, 0},
        {"Ctrl+C", "C-c", 0, 128 + SIGINT},
        {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
        {"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TmuxRun tmux(std::string("trap : INT; stty -g > before; '") + HEAPSORT_EXE +
                     "'; s=$?; stty -g > after; echo \"status:$s\"; cmp -s before after && "
                     "echo same; sleep 5");
        ASSERT_TRUE(tmux.started());
        ASSERT_TRUE(tmux.wait_for(TITLE.substr(0, 20)));
        const int program = program_of(tmux.pane_pid());
        ASSERT_GT(program, 0);
        ASSERT_TRUE(tmux.type("3 1 2 0") && tmux.keys("Enter"));
        ASSERT_TRUE(tmux.wait_for(PAUSE_SHOWN)) << tmux.written();
        if (way.key != nullptr) {
            ASSERT_TRUE(tmux.keys(way.key));
        } else {
            kill(program, way.signal);
        }
        const std::string status = "status:" + std::to_string(way.status) + "\r\n";
        EXPECT_TRUE(tmux.wait_for(status)) << tmux.written();
        EXPECT_TRUE(tmux.wait_for("same\r\n")) << "the terminal's settings changed";
        EXPECT_TRUE(paste_marks_left_off(tmux.written())) << tmux.written();
    }
}

// Ctrl+Z at the pause: the terminal is the shell's as it was while the program is
// stopped, and the pause's again, its line shown anew, once it is back in the foreground.
TEST(TerminalTmux, StoppedAtThePauseAndBackInTheForeground)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed (Debian: tmux): not checked";
    // An interactive shell, for job control; its prompt is "$ ".
    TmuxRun tmux("PS1='$ ' ENV= exec /bin/sh -i");
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("$ "));
    ASSERT_TRUE(tmux.type(std::string("stty -g > before; '") + HEAPSORT_EXE + "'") &&
                tmux.keys("Enter"));
    ASSERT_TRUE(tmux.wait_for(TITLE.substr(0, 20)));
    ASSERT_TRUE(tmux.type("3 1 2 0") && tmux.keys("Enter"));
    ASSERT_TRUE(tmux.wait_for(PAUSE_SHOWN)) << tmux.written();
    ASSERT_TRUE(tmux.keys("C-z"));
    ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.written();
    EXPECT_TRUE(paste_marks_left_off(tmux.written())) << tmux.written();
    ASSERT_TRUE(tmux.type("stty -g > stopped; cmp -s before stopped && echo same-stopped") &&
                tmux.keys("Enter"));
    EXPECT_TRUE(tmux.wait_for("same-stopped\r\n")) << tmux.written();
    const std::size_t before_fg = tmux.written().size();
    ASSERT_TRUE(tmux.type("fg") && tmux.keys("Enter"));
    ASSERT_TRUE(tmux.wait_for(PAUSE_LINE + PASTE_MARKS_ON)) << tmux.written();
    const auto back = [&] { return tmux.written().substr(before_fg); };
    for (int i = 0; i < 250 && back().find(PAUSE_LINE) == std::string::npos; ++i)
        std::this_thread::sleep_for(milliseconds(20));
    EXPECT_NE(back().find(PAUSE_LINE + PASTE_MARKS_ON), std::string::npos)
        << "the pause line was not shown again:\n"
        << back();
    ASSERT_TRUE(tmux.keys("Enter"));
    for (int i = 0; i < 250 && back().find(PASTE_MARKS_OFF + "\r\n$ ") == std::string::npos; ++i)
        std::this_thread::sleep_for(milliseconds(20));
    ASSERT_TRUE(tmux.type("stty -g > after; cmp -s before after && echo same-after") &&
                tmux.keys("Enter"));
    EXPECT_TRUE(tmux.wait_for("same-after\r\n")) << tmux.written();
    EXPECT_TRUE(paste_marks_left_off(tmux.written())) << tmux.written();
}
