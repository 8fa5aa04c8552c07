// The pause at a real terminal, as people use one: pastes of any size at any moment, an
// Enter pressed at once, Ctrl+C and Ctrl+Z. tmux marks a paste where the program asks for
// it (bracketed paste); a pseudo-terminal alone, like the Linux console, marks nothing.
// A shell after the program reads the next line: nothing pasted may reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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
    std::size_t bytes;      // each paste: lines of numbers of about this many bytes
    std::vector<int> at_ms; // when each comes, from the pause line on
    std::string text;       // or this text, where it is not empty
    bool marked = true;     // tmux marks it, where the program has asked for that
};

std::vector<PasteCase> paste_cases()
{
    std::vector<PasteCase> cases;
    for (const std::size_t bytes : {std::size_t{5000}, std::size_t{50000}, std::size_t{500000}})
        for (const int at : {100, 1000, 5000})
            cases.push_back({std::to_string(bytes / 1000) + " KB at " + std::to_string(at) + " ms",
                             bytes,
                             {at},
                             "",
                             true});
    // bursts 0.2 s to 1 s apart: the quiet between them is no answer either
    cases.push_back({"5 KB bursts", 5000, {100, 300, 800, 1800, 2100}, "", true});
    cases.push_back({"50 KB bursts", 50000, {400, 1400, 1700, 2300}, "", true});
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
        if (!tmux.paste(c.text.empty() ? pasted(c.bytes) : c.text, c.marked))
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
template <typename Case>
void run_side_by_side(const std::vector<Case> &cases, std::string (*one)(const Case &))
{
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
    run_side_by_side(paste_cases(), paste_in_tmux);
}

TEST(PasteAtThePause, AtATerminalThatMarksNoPasteNoneOfItAnswersOrReachesTheShell)
{
    run_side_by_side(paste_cases(), paste_at_a_terminal);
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

// One line of 1000 six-digit numbers, 7 KB, with no line end: longer than a terminal in
// line mode keeps of a line.
static std::string long_line()
{
    std::string line;
    for (int i = 0; i < 1000; ++i)
        line += std::to_string(100000 + i) + " ";
    return line;
}

// Pastes of the shapes that a terminal in line mode hid, in tmux: one long line with no
// line end, whose end mark the line limit dropped; a line with its Enter that tmux pastes
// unmarked (paste-buffer without -p), three times; Ctrl+C and Ctrl+D inside a marked paste,
// which are text there. None answers, the Enter after them does, and the shell reads only
// what is typed.
TEST(TerminalTmux, PastesOfEveryShapeAreNoAnswer)
{
    if (!have_tmux())
        GTEST_SKIP() << "tmux is not installed (Debian: tmux): not checked";
    run_side_by_side(
        std::vector<PasteCase>{
            {"one 7 KB line without a line end", 0, {100}, long_line(), true},
            {"a line and its Enter unmarked, three 0.2 s apart",
             0,
             {100, 300, 500},
             "echo pasted\n",
             false},
            {"Ctrl+C and Ctrl+D inside the marks", 0, {100}, "echo a\x03 b\x04 c\n", true},
        },
        paste_in_tmux);
}

// Keys as they reach a terminal that marks no paste, where only their pace tells a paste
// from a person: each text typed a byte at a time, byte_ms apart (all at once where 0),
// then a wait of then_ms.
struct Keys {
    std::string text;
    int byte_ms;
    int then_ms;
};

enum class Pace {
    AtThePause,      // typed once the pause line shows
    BeforeThePause,  // begun right after the 0's line, before the pause line shows
    MayAnswer,       // at the pause, and they may end it (a held Enter is a person's)
    AtADumbTerminal, // at the pause, where TERM=dumb: no marks are asked for
};

struct PaceCase {
    std::string name;
    std::vector<Keys> keys;
    Pace pace;
};

// One case at a pseudo-terminal, a shell after the program: "" when the keys did not
// answer the pause (where they may not), a lone Enter after them did, and the shell read
// only what was typed after that; else what went wrong.
static std::string keys_at_a_terminal(const PaceCase &c)
{
    TerminalRun program(TerminalSides::Both, "", {"/bin/sh", "-c", SHELL_AFTER},
                        c.pace == Pace::AtADumbTerminal ? "dumb" : "xterm");
    if (!program.started())
        return "no pseudo-terminal";
    program.wait_for(with_crlf(TITLE));
    program.type("3 1 2 0\n");
    if (c.pace != Pace::BeforeThePause &&
        program.wait_for(PAUSE_LINE).find(PAUSE_LINE) == std::string::npos)
        return "no pause:\n" + program.screen();
    for (const Keys &keys : c.keys) {
        if (keys.byte_ms == 0)
            program.type(keys.text);
        else
            program.type_paced(keys.text, keys.byte_ms);
        if (keys.then_ms < 20)
            std::this_thread::sleep_for(milliseconds(keys.then_ms));
        else
            program.watch(keys.then_ms);
    }
    program.watch(PAUSE_READY_MS);
    if (program.screen().find(PAUSE_LINE) == std::string::npos)
        return "no pause:\n" + program.screen();
    if (program.screen().find(ENDED) != std::string::npos && c.pace != Pace::MayAnswer)
        return "the keys answered the pause:\n" + program.screen();
    if (program.screen().find(ENDED) == std::string::npos) {
        program.type("\n");
        if (program.wait_for(ENDED).find(ENDED) == std::string::npos)
            return "a lone Enter did not end the pause:\n" + program.screen();
    }
    program.type("ok\n");
    const std::string &screen = program.wait_for(LEFT_OK);
    if (screen.find(LEFT_OK) == std::string::npos)
        return "the keys reached the shell:\n" + screen.substr(screen.find(ENDED));
    return "";
}

// At a terminal that marks no paste, the pause reads each byte as it comes: a paste at a
// serial line's pace (a byte a millisecond), at the pause or begun before it, a line and
// its Enter in one burst, and text with a line end right after it, are no answer, however
// the kernel would have cut them into lines; a paste whose end mark is lost leaves a lone
// Enter its meaning; the line ends that a held Enter repeats reach nobody.
TEST(TerminalPace, OnlyALoneEnterAnswersAndNothingElseReachesTheShell)
{
    std::string five_lines;
    for (int i = 1; i <= 5; ++i)
        five_lines += "echo pasted line " + std::to_string(i) + "\n";
    const std::vector<Keys> line_thrice = {
        {"echo pasted\n", 0, 200}, {"echo pasted\n", 0, 200}, {"echo pasted\n", 0, 0}};
    run_side_by_side(
        std::vector<PaceCase>{
            {"5 lines at a serial line's pace", {{five_lines, 1, 0}}, Pace::AtThePause},
            {"5 lines at a serial line's pace, begun before the pause",
             {{five_lines, 1, 0}},
             Pace::BeforeThePause},
            {"abc, then a lone line end 2 ms later",
             {{"abc", 0, 2}, {"\n", 0, 0}},
             Pace::AtThePause},
            {"a line and its Enter in one burst, three 0.2 s apart", line_thrice, Pace::AtThePause},
            {"the same at a dumb terminal", line_thrice, Pace::AtADumbTerminal},
            {"a marked paste whose end mark is lost",
             {{"\x1b[200~" + long_line(), 0, 0}},
             Pace::AtThePause},
            {"Enter held down, a repeat every 33 ms",
             {{std::string(30, '\n'), 33, 0}},
             Pace::MayAnswer},
            {"Enter held down, a repeat every 10 ms",
             {{std::string(100, '\n'), 10, 0}},
             Pace::MayAnswer},
        },
        keys_at_a_terminal);
}

// The state of process pid, as /proc shows it ('T' stopped, 'Z' ended, not yet reaped), or
// 0 when it is gone.
static char state_of(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos ||
        line.rfind(')') + 2 >= line.size())
        return 0;
    return line[line.rfind(')') + 2];
}

// Waits a few seconds at most until pid's state is one that done accepts.
static bool await_state(int pid, bool (*done)(char))
{
    for (int i = 0; i < 500; ++i) {
        if (done(state_of(pid)))
            return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

static bool gone(char state)
{
    return state == 0 || state == 'Z';
}

static bool stopped(char state)
{
    return state == 'T';
}

static bool running(char state)
{
    return state == 'S' || state == 'R';
}

static bool same(const termios &a, const termios &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

enum class Outcome {
    Ends,          // the program ends by the signal
    Stops,         // it stops; fg brings the pause back
    StopsThenBg,   // it stops; bg lets it wait unseen, fg brings the pause back
    IgnoredBefore, // ignored when the program started (nohup): the pause goes on
};

struct SignalCase {
    std::string name;
    int signal;      // sent to the program with kill
    const char *key; // or this key typed
    Outcome outcome;
};

// One case under an interactive shell, which runs the program as a job of its own and
// leaves the terminal as the program leaves it: "" when the terminal had its settings
// back, and bracketed paste off, whenever the shell had it, else what went wrong.
static std::string signal_at_the_pause(const SignalCase &c)
{
    TerminalRun shell(TerminalSides::Both, "", {"/usr/bin/env", "PS1=$ ", "ENV=", "/bin/sh", "-i"});
    if (!shell.started())
        return "no pseudo-terminal";
    shell.wait_for("$ ");
    termios before{};
    termios now{};
    if (!shell.settings(before))
        return "the terminal's settings cannot be read";
    // no core file from the signals that leave one
    const std::string ignore = c.outcome == Outcome::IgnoredBefore ? "trap '' HUP; " : "";
    shell.type("ulimit -c 0; " + ignore + "'" + HEAPSORT_EXE + "'\n");
    const int program = program_of(shell.pid());
    if (program <= 0)
        return "the program did not start";
    shell.wait_for(with_crlf(TITLE));
    shell.type("3 1 2 0\n");
    if (shell.wait_for(PAUSE_SHOWN).find(PAUSE_SHOWN) == std::string::npos)
        return "no pause:\n" + shell.screen();
    shell.watch(100);
    if (c.key != nullptr)
        shell.type(c.key);
    else
        kill(program, c.signal);
    const auto given_back = [&](const char *when) -> std::string {
        if (!shell.settings(now) || !same(before, now))
            return std::string("the terminal's settings were not given back ") + when;
        if (!paste_marks_left_off(shell.screen()))
            return std::string("bracketed paste was left on ") + when + ":\n" + shell.screen();
        return "";
    };
    const auto back_in_the_foreground = [&]() -> std::string {
        const std::size_t from = shell.screen().size();
        shell.type("fg\n");
        for (int i = 0; i < 100 && shell.screen().find(PAUSE_SHOWN, from) == std::string::npos; ++i)
            shell.watch(50);
        if (shell.screen().find(PAUSE_SHOWN, from) == std::string::npos)
            return "fg did not show the pause again:\n" + shell.screen().substr(from);
        if (!shell.settings(now) || (now.c_lflag & ICANON) != 0)
            return "fg did not set the terminal for the pause again";
        shell.watch(100);
        shell.type("\n");
        return "";
    };
    std::string wrong;
    switch (c.outcome) {
    case Outcome::Ends:
        break;
    case Outcome::IgnoredBefore:
        shell.watch(300);
        if (!running(state_of(program)))
            return "the signal ended the pause though it was ignored";
        shell.type("\n");
        break;
    case Outcome::Stops:
    case Outcome::StopsThenBg:
        if (!await_state(program, stopped))
            return "the program did not stop";
        shell.watch(100);
        wrong = given_back("while it was stopped");
        if (!wrong.empty())
            return wrong;
        if (c.outcome == Outcome::StopsThenBg) {
            const std::size_t from = shell.screen().size();
            shell.type("bg\n");
            shell.watch(500);
            // the shell reads what is typed now; the program must not try to
            shell.type("echo typed\n");
            shell.wait_for("typed\r\n$ ");
            shell.watch(100);
            if (!running(state_of(program)))
                return "in the background it stopped again";
            if (shell.screen().find(PAUSE_LINE, from) != std::string::npos)
                return "in the background it wrote:\n" + shell.screen().substr(from);
            wrong = given_back("while it ran in the background");
            if (!wrong.empty())
                return wrong;
        }
        wrong = back_in_the_foreground();
        if (!wrong.empty())
            return wrong;
        break;
    }
    if (!await_state(program, gone))
        return "the program did not end";
    shell.watch(100);
    return given_back("once it had ended");
}

// Whatever signal ends or stops the program at the pause, the terminal is the shell's as
// it was: its settings, bracketed paste off. One continued in the background leaves the
// terminal alone and waits unseen; one ignored when the program started stays ignored.
TEST(TerminalSignals, EachGivesTheTerminalBack)
{
    std::vector<SignalCase> cases = {
        {"Ctrl+\\", 0, "\x1c", Outcome::Ends},
        {"SIGQUIT", SIGQUIT, nullptr, Outcome::Ends},
        {"SIGUSR1", SIGUSR1, nullptr, Outcome::Ends},
        {"SIGUSR2", SIGUSR2, nullptr, Outcome::Ends},
        {"SIGALRM", SIGALRM, nullptr, Outcome::Ends},
        {"SIGVTALRM", SIGVTALRM, nullptr, Outcome::Ends},
        {"SIGPROF", SIGPROF, nullptr, Outcome::Ends},
        {"SIGXCPU", SIGXCPU, nullptr, Outcome::Ends},
        {"SIGXFSZ", SIGXFSZ, nullptr, Outcome::Ends},
#ifdef SIGPWR
        {"SIGPWR", SIGPWR, nullptr, Outcome::Ends},
#endif
#ifdef SIGIO
        {"SIGIO", SIGIO, nullptr, Outcome::Ends},
#endif
        {"SIGTTIN", SIGTTIN, nullptr, Outcome::Stops},
        {"SIGTTOU", SIGTTOU, nullptr, Outcome::Stops},
        {"Ctrl+Z, then bg", 0, "\x1a", Outcome::StopsThenBg},
        {"SIGHUP ignored by nohup", SIGHUP, nullptr, Outcome::IgnoredBefore},
    };
    run_side_by_side(cases, signal_at_the_pause);
}
