// Runs the built program as a user or a script would: input piped in, or at a terminal.
#pragma once

#include <string>

struct ProgramRun {
    std::string out;   // all it wrote to standard output
    std::string err;   // all it wrote to standard error
    int status = -1;   // exit status, or -1 when it did not exit normally
    bool hung = false; // killed after the time limit
    // For a run with open input: what it wrote before its input ended, and whether it
    // was still waiting then, having been quiet for a while.
    std::string out_before_end_of_input;
    bool waited_for_end_of_input = false;
};

// Runs the program with input as its standard input, from a file.
ProgramRun run_program(const std::string &input);

// Runs the program with input written into a pipe that stays open until it exits, or
// until it has written something and then been quiet for a few seconds.
ProgramRun run_program_open_input(const std::string &input);

#ifndef _WIN32
// The program at a pseudo-terminal: standard input, output and error are the terminal.
class TerminalRun {
public:
    TerminalRun();
    ~TerminalRun();
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    bool started() const { return pid_ > 0; }
    void type(const std::string &keys);
    // Reads the screen until it holds text, or the time limit passes; returns all seen.
    const std::string &wait_for(const std::string &text);
    const std::string &screen() const { return screen_; }
    // Goes on reading the screen for the time given.
    void watch(int milliseconds);
    bool running();
    // Waits for the program to end; its exit status, or -1 if it did not exit normally.
    int wait_exit();

private:
    // Reads what the terminal shows within the time given; false once it is gone.
    bool drain(int milliseconds);

    int master_ = -1;
    int pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::string screen_;
};
#endif
