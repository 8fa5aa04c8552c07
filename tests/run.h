// Runs the built program as a user or a script would: input piped in, or at a terminal.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
    std::string out;   // all it wrote to standard output
    std::string err;   // all it wrote to standard error
    int status = -1;   // exit status, or -1 when it did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    bool hung = false; // killed after the time limit
    // For a run with open input: what it wrote before its input ended, and whether it
    // was still waiting then, having been quiet for a while.
    std::string out_before_end_of_input;
    bool waited_for_end_of_input = false;
    double cpu_seconds = 0; // the processor time it took, user and system (POSIX)
};

// What one of the program's standard streams is. Each platform's runner makes what it
// can; can_make says whether it can.
enum class Stream {
    File,             // a file: the input given, or one that the output is read back from
    Unreadable,       // input that cannot be read: a directory (Windows: a write-only handle)
    Unwritable,       // output that cannot be written: /dev/full (Windows: a read-only handle)
    Closed,           // no stream at all: the descriptor (handle) is not open
    BrokenPipe,       // a pipe whose reader has gone, with SIGPIPE ignored
    BrokenPipeSignal, // the same with SIGPIPE at its default, as a shell leaves it (POSIX)
    Endless,          // input that never ends: /dev/zero (POSIX)
    ResetAfterInput,  // a connection holding the input given, then reset by its other end,
                      // so that a read after the input fails (POSIX)
    IntoOutput,       // standard error only: where standard output goes, as 2>&1 makes it;
                      // all the program wrote is then in out, in the order written
};

struct Streams {
    Stream in = Stream::File;
    Stream out = Stream::File;
    Stream err = Stream::File;
    // Every other read and write the program makes fails at first with EINTR, as when a
    // signal arrives, through a library preloaded into it (POSIX).
    bool interrupted = false;
};

bool can_make(const Streams &streams);

// Runs the program with input as its standard input, from a file, and its output and
// errors going to files, unless streams says otherwise; args follow the program's name.
// With descriptors above 0 it may have no more than that many open (POSIX: ulimit -n).
ProgramRun run_program(const std::string &input, const Streams &streams = {},
                       const std::vector<std::string> &args = {}, int descriptors = 0);

// Runs the program with input written into a pipe that stays open until it exits, or
// until it has written something and then been quiet for a few seconds.
ProgramRun run_program_open_input(const std::string &input);

// Which of the program's standard streams are the terminal (on Windows, the console); the
// others are, on POSIX, a file for output and a pipe, held open, for input, and on Windows
// the NUL device.
enum class TerminalSides { Both, InputOnly, OutputOnly };

#ifdef _WIN32
// The program at a console of its own, a pseudo console, started through at_console. The
// console redraws what is written, with escape sequences between the text: what is
// compared is the visible text, lines without trailing blanks.
class ConsoleRun {
public:
    explicit ConsoleRun(TerminalSides sides = TerminalSides::Both);
    ~ConsoleRun();
    ConsoleRun(const ConsoleRun &) = delete;
    ConsoleRun &operator=(const ConsoleRun &) = delete;

    // False where there is no pseudo console (before Windows 10 1809, or in an old Wine).
    bool started() const { return process_ != nullptr; }
    // Keys as the console reads them: Enter is "\r", Ctrl+Z "\x1a".
    void type(const std::string &keys);
    // Reads what the console shows until done says so for the visible text, or a few
    // seconds pass; returns the visible text.
    std::string wait_until(const std::function<bool(const std::string &)> &done);
    // Goes on reading what the console shows for the time given.
    void watch(int milliseconds);
    bool running();
    // Waits a few seconds for the program to end, then reads what the console shows until
    // it is quiet; the exit status, or -1 if the program did not end in that time.
    int wait_exit();
    std::string visible() const;

private:
    void drain(int milliseconds);

    void *console_ = nullptr; // the pseudo console
    void *keys_ = nullptr;    // what it reads: our write end
    void *screen_ = nullptr;  // what it shows: our read end
    void *process_ = nullptr; // at_console, which waits for the program
    void *job_ = nullptr;     // holds at_console and the program, so that both end with it
    std::string shown_;
};
#else
#include <termios.h>

// The program at a pseudo-terminal.
class TerminalRun {
public:
    // piped_input: with OutputOnly, what the pipe holds. command: what runs there, the
    // program alone when empty. term: the terminal's type, as TERM names it to programs.
    explicit TerminalRun(TerminalSides sides = TerminalSides::Both,
                         const std::string &piped_input = "",
                         const std::vector<std::string> &command = {},
                         const std::string &term = "xterm");
    ~TerminalRun();
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    bool started() const { return pid_ > 0; }
    // The process started there: the program, or the command's first.
    int pid() const { return pid_; }
    // The terminal's settings now, as a program at it reads them; false where they cannot
    // be read.
    bool settings(termios &now) const;
    void type(const std::string &keys);
    // Types text a byte at a time, the milliseconds given apart, as a serial line paces it.
    void type_paced(const std::string &text, int milliseconds);
    // Reads the screen until it holds text, or a few seconds pass; returns all seen.
    const std::string &wait_for(const std::string &text);
    const std::string &screen() const { return screen_; }
    // With InputOnly, all the program has written to standard output.
    std::string output() const;
    // Goes on reading the screen for the time given.
    void watch(int milliseconds);
    // Types each piece in turn, reading the screen for the time given after each.
    void type_each(const std::vector<std::string> &pieces, int milliseconds);
    // The same for a paste that may outrun the program: each piece waits for room in the
    // terminal, a few seconds at most. False when the terminal took no more of it.
    bool paste(const std::vector<std::string> &pieces, int milliseconds);
    bool running();
    // Waits a few seconds for the program to end and reads the screen to its end; the
    // exit status, or -1 if it did not exit normally in that time.
    int wait_exit();

private:
    // Reads what the terminal shows within the time given; false once it is gone.
    bool drain(int milliseconds);

    int master_ = -1;
    int pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
    bool closed_ = false; // the terminal has given all the program wrote
    int output_ = -1;     // the file standard output goes to, with InputOnly
    int input_pipe_ = -1; // the pipe's write end, held open, with OutputOnly
    std::string screen_;
};
#endif

#ifndef _WIN32
// Runs the program as run_program does, started by the command wrapper: its words, then
// the program's path and args, as "$0" and "$@" of a shell line.
ProgramRun run_program_wrapped(const std::vector<std::string> &wrapper, const std::string &input,
                               const std::vector<std::string> &args);

// The program at a terminal that tmux emulates, as a person runs it there: tmux marks a
// paste (bracketed paste) where the program asks for it. Each run has a tmux server of its
// own, in a temporary folder, and all the pane shows is recorded from the start.
class TmuxRun {
public:
    // Runs the shell command line in the pane (with /bin/sh).
    explicit TmuxRun(const std::string &command);
    ~TmuxRun();
    TmuxRun(const TmuxRun &) = delete;
    TmuxRun &operator=(const TmuxRun &) = delete;

    // False where tmux is not installed or would not start.
    bool started() const { return started_; }
    // All that the pane's programs have written so far, escape sequences and all.
    std::string written() const;
    // Waits until text has been written, for the seconds given at most; whether it was.
    bool wait_for(const std::string &text, int seconds = 5) const;
    // Keys as tmux names them: "Enter", "C-c", "C-z".
    bool keys(const std::string &names);
    // Text typed as it stands.
    bool type(const std::string &text);
    // Text pasted as a terminal pastes it: marked, where the program has asked for that;
    // or, unmarked, as a terminal that marks none does (and tmux without -p).
    bool paste(const std::string &text, bool marked = true);
    // The process running in the pane: the program, where the command line ends by exec.
    int pane_pid();

private:
    // Runs tmux with the arguments on this run's server; its exit status, what it wrote.
    int tmux(const std::vector<std::string> &args, std::string *out = nullptr) const;

    std::string dir_; // the temporary folder: the server's socket, the record, the pastes
    bool started_ = false;
    int pastes_ = 0;
};

// A run through a pipe whose open file description is non-blocking (O_NONBLOCK), as a
// program before this one may leave it: reads and writes then say "try again" where they
// would wait.
struct NonblockingRun : ProgramRun {
    bool still_nonblocking = false; // the pipe's description kept O_NONBLOCK after the run
};

// Runs the program with its input from such a pipe, written piece by piece: each piece
// once the program has taken all before it and a pause has passed.
NonblockingRun run_program_paced_input(const std::vector<std::string> &pieces, int pause_ms);

// What a slow reader reads the program's output from: a pipe, whose writes of up to a
// page go whole or not at all, or a socket, whose writes stop wherever its buffer fills.
enum class Channel { Pipe, Socket };

// Runs the program with input from a file and its output into such a pipe or socket, its
// buffer made as small as it goes and read slowly: a few bytes, a pause, and again.
NonblockingRun run_program_slow_reader(const std::string &input, Channel channel = Channel::Pipe);
#endif
