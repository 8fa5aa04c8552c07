#include "run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
const auto time_limit = std::chrono::seconds(30);
// At a terminal the program answers at once: what it has not shown by then, it never will.
const auto terminal_limit = std::chrono::seconds(5);
// How long a program with open input may be quiet before that input is closed.
const auto quiet_time = std::chrono::seconds(3);

// What the program has written to the file so far. A running program shares the file's
// offset, so it is read without moving that.
std::string contents(int fd)
{
    std::string text;
    char block[65536];
    ssize_t n = 0;
    while ((n = pread(fd, block, sizeof block, static_cast<off_t>(text.size()))) > 0)
        text.append(block, static_cast<std::size_t>(n));
    return text;
}

// Whether pid has ended, reaping it: its wait status, and the processor time it took.
bool ended(pid_t pid, int options, int &wstatus, ProgramRun &run)
{
    rusage usage{};
    if (wait4(pid, &wstatus, options, &usage) == 0)
        return false;
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return true;
}

// Waits for pid until the time limit, then kills it; fills status and hung. With an
// open input (its write end given), closes that (and sets it to -1) once the program
// has written something and then been quiet for a while, keeping what it wrote by then.
void await(pid_t pid, ProgramRun &run, std::FILE *out, int *open_input)
{
    const auto deadline = Clock::now() + time_limit;
    auto last_change = Clock::now();
    off_t written = 0;
    int wstatus = 0;
    while (!ended(pid, WNOHANG, wstatus, run)) {
        if (Clock::now() > deadline) {
            run.hung = true;
            kill(pid, SIGKILL);
            ended(pid, 0, wstatus, run);
            break;
        }
        if (open_input != nullptr && *open_input >= 0) {
            struct stat file {};
            fstat(fileno(out), &file);
            if (file.st_size != written) {
                written = file.st_size;
                last_change = Clock::now();
            } else if (written > 0 && Clock::now() - last_change > quiet_time) {
                run.out_before_end_of_input = contents(fileno(out));
                run.waited_for_end_of_input = true;
                close(*open_input);
                *open_input = -1;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (open_input != nullptr && *open_input >= 0)
        run.out_before_end_of_input = contents(fileno(out));
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
}

// A descriptor that stands for the stream asked for, opened here; -1 for none (Closed,
// or it could not be opened). Files are made by the caller.
int open_stream(Stream stream)
{
    int pipe_fds[2];
    switch (stream) {
    case Stream::Unreadable:
        return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    case Stream::Unwritable:
        return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case Stream::Endless:
        return open("/dev/zero", O_RDONLY | O_CLOEXEC);
    case Stream::BrokenPipe:
    case Stream::BrokenPipeSignal:
        if (pipe2(pipe_fds, O_CLOEXEC) != 0)
            return -1;
        close(pipe_fds[0]); // its reader is gone before the program starts
        return pipe_fds[1];
    case Stream::File:
    case Stream::Closed:
    case Stream::ResetAfterInput:
    case Stream::IntoOutput:
        break;
    }
    return -1;
}

// Waits a few seconds at most for fd to be readable, or failed or hung up when events is
// 0; whether it came to that.
bool await_event(int fd, short events)
{
    pollfd ready{fd, events, 0};
    return poll(&ready, 1, 5000) > 0;
}

// One end of a loopback TCP connection holding input, whose other end has then been
// reset: reads there give the input, then fail with ECONNRESET. -1 when it cannot be made.
int reset_connection(const std::string &input)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto *any = reinterpret_cast<sockaddr *>(&address);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sender = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int reader = -1;
    if (listener >= 0 && sender >= 0 && bind(listener, any, sizeof address) == 0 &&
        listen(listener, 1) == 0 && getsockname(listener, any, &length) == 0 &&
        connect(sender, any, sizeof address) == 0)
        reader = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // The input is there before the reset; a reset with no linger drops no data already
    // received, and the reader learns of it once that data is read.
    const linger reset{1, 0};
    const bool made =
        reader >= 0 &&
        write(sender, input.data(), input.size()) == static_cast<ssize_t>(input.size()) &&
        await_event(reader, POLLIN) &&
        setsockopt(sender, SOL_SOCKET, SO_LINGER, &reset, sizeof reset) == 0;
    for (int fd : {listener, sender})
        if (fd >= 0)
            close(fd);
    if (made && await_event(reader, 0)) // the reset has arrived
        return reader;
    if (reader >= 0)
        close(reader);
    return -1;
}

// Makes the program's descriptor target the stream: the file or other descriptor given,
// or nothing at all.
void give(posix_spawn_file_actions_t &actions, Stream stream, int fd, int target)
{
    if (stream == Stream::Closed)
        posix_spawn_file_actions_addclose(&actions, target);
    else
        posix_spawn_file_actions_adddup2(&actions, fd, target);
}

// The environment for the program: this one's, and with interrupted the library that
// interrupts its reads and writes preloaded. AddressSanitizer's runtime refuses to start
// behind another library unless told not to check.
std::vector<std::string> environment(bool interrupted)
{
    std::vector<std::string> variables;
    std::string asan_options = "ASAN_OPTIONS=verify_asan_link_order=0";
    for (char **variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (!interrupted)
            variables.push_back(text);
        else if (text.rfind("ASAN_OPTIONS=", 0) == 0)
            asan_options += ":" + text.substr(std::strlen("ASAN_OPTIONS="));
        else if (text.rfind("LD_PRELOAD=", 0) != 0)
            variables.push_back(text);
    }
    if (interrupted) {
        variables.push_back(asan_options);
        variables.push_back("LD_PRELOAD=" INTERRUPT_LIB);
    }
    return variables;
}

// Starts the program with in, out and err as its standard streams, or none where streams
// says Closed, and args after its name; close_too, if any, is closed in it; with
// descriptors above 0, it may open no more than that many. Its process id, or -1.
pid_t launch(int in, int out, int err, const Streams &streams, const std::vector<std::string> &args,
             int close_too, int descriptors = 0, const std::vector<std::string> &wrapper = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    give(actions, streams.in, in, 0);
    give(actions, streams.out, out, 1);
    give(actions, streams.err, streams.err == Stream::IntoOutput ? out : err, 2);
    if (close_too >= 0)
        posix_spawn_file_actions_addclose(&actions, close_too);
    // A spawned program keeps the signals its parent ignores: SIGPIPE is ignored for it
    // only where asked, and at its default otherwise.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    const bool ignore_sigpipe =
        streams.out == Stream::BrokenPipe || streams.err == Stream::BrokenPipe;
    if (!ignore_sigpipe)
        sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    if (ignore_sigpipe)
        sigaction(SIGPIPE, &ignore, &before);

    std::vector<std::string> words = wrapper;
    words.push_back(HEAPSORT_EXE);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment(streams.interrupted);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    // The limit is inherited: it stands here only while the program is started.
    rlimit usual{};
    const bool limited = descriptors > 0 && getrlimit(RLIMIT_NOFILE, &usual) == 0;
    if (limited) {
        const rlimit few{static_cast<rlim_t>(descriptors), usual.rlim_max};
        setrlimit(RLIMIT_NOFILE, &few);
    }
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    if (limited)
        setrlimit(RLIMIT_NOFILE, &usual);
    if (ignore_sigpipe)
        sigaction(SIGPIPE, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// A temporary file that the program gets only where it is given as one of its streams.
std::FILE *temporary_file()
{
    std::FILE *file = std::tmpfile();
    if (file != nullptr)
        fcntl(fileno(file), F_SETFD, FD_CLOEXEC);
    return file;
}

// Starts the program with the given descriptor as standard input and the streams asked
// for, output going to temporary files that are read back once it has ended.
ProgramRun spawn(int input_fd, int *open_input, const Streams &streams = {},
                 const std::vector<std::string> &args = {}, int descriptors = 0,
                 const std::vector<std::string> &wrapper = {})
{
    ProgramRun run;
    std::FILE *out = temporary_file();
    std::FILE *err = temporary_file();
    if (out == nullptr || err == nullptr) {
        run.err = "cannot create temporary files";
        return run;
    }
    const int other_out = open_stream(streams.out);
    const int other_err = open_stream(streams.err);
    const pid_t pid = launch(input_fd, streams.out == Stream::File ? fileno(out) : other_out,
                             streams.err == Stream::File ? fileno(err) : other_err, streams, args,
                             open_input != nullptr ? *open_input : -1, descriptors, wrapper);
    for (int fd : {other_out, other_err})
        if (fd >= 0)
            close(fd);
    if (pid < 0) {
        run.err = "cannot start " HEAPSORT_EXE;
    } else {
        await(pid, run, out, open_input);
        run.out = contents(fileno(out));
        run.err = contents(fileno(err));
    }
    std::fclose(out);
    std::fclose(err);
    return run;
}

// Runs the program (under wrapper, where it has words) with input from a file, or the
// stream asked for.
ProgramRun run_from_file(const std::string &input, const Streams &streams,
                         const std::vector<std::string> &args, int descriptors,
                         const std::vector<std::string> &wrapper)
{
    std::FILE *in = temporary_file();
    if (in == nullptr)
        return ProgramRun{};
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    const int other_in =
        streams.in == Stream::ResetAfterInput ? reset_connection(input) : open_stream(streams.in);
    ProgramRun run = spawn(streams.in == Stream::File ? fileno(in) : other_in, nullptr, streams,
                           args, descriptors, wrapper);
    if (other_in >= 0)
        close(other_in);
    std::fclose(in);
    return run;
}

} // namespace

bool can_make(const Streams &)
{
    return true;
}

ProgramRun run_program(const std::string &input, const Streams &streams,
                       const std::vector<std::string> &args, int descriptors)
{
    return run_from_file(input, streams, args, descriptors, {});
}

ProgramRun run_program_wrapped(const std::vector<std::string> &wrapper, const std::string &input,
                               const std::vector<std::string> &args)
{
    return run_from_file(input, Streams{}, args, 0, wrapper);
}

ProgramRun run_program_open_input(const std::string &input)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return ProgramRun{};
    // Small enough to fit the pipe's buffer, so this write cannot block.
    if (write(pipe_fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        return ProgramRun{};
    int write_end = pipe_fds[1];
    ProgramRun run = spawn(pipe_fds[0], &write_end);
    if (write_end >= 0)
        close(write_end);
    close(pipe_fds[0]);
    return run;
}

TerminalRun::TerminalRun(TerminalSides sides, const std::string &piped_input,
                         const std::vector<std::string> &command, const std::string &term)
{
    std::vector<std::string> variables = {"TERM=" + term};
    for (char **variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "TERM=", 5) != 0)
            variables.push_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    std::vector<std::string> words = command;
    if (words.empty())
        words.push_back(HEAPSORT_EXE);
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC); // runs side by side get none of it
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        return;
    // ptsname's answer is one buffer for every thread: runs side by side, each started by
    // a thread of its own, would open one another's terminal
    char terminal[128];
    if (ptsname_r(master_, terminal, sizeof terminal) != 0)
        return;
    const std::string terminal_name = terminal;
    int input = -1;
    if (sides == TerminalSides::InputOnly) {
        std::FILE *file = std::tmpfile();
        if (file == nullptr)
            return;
        output_ = dup(fileno(file));
        std::fclose(file);
    } else if (sides == TerminalSides::OutputOnly) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0)
            return;
        input = pipe_fds[0];
        input_pipe_ = pipe_fds[1];
        // Small enough to fit the pipe's buffer, so this write cannot block.
        if (write(input_pipe_, piped_input.data(), piped_input.size()) < 0)
            return;
    }
    // Only the program opens the terminal's other side: the screen's end, which tells
    // that all it wrote has been read, comes once no descriptor of that side is open.
    pid_ = fork();
    if (pid_ == 0) {
        setsid(); // the new session takes the terminal as its controlling one
        int fd = open(terminal_name.c_str(), O_RDWR);
        if (fd < 0)
            _exit(127);
        dup2(input >= 0 ? input : fd, 0);
        dup2(output_ >= 0 ? output_ : fd, 1);
        dup2(fd, 2);
        close(master_);
        if (input_pipe_ >= 0)
            close(input_pipe_);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (input >= 0)
        close(input);
}

TerminalRun::~TerminalRun()
{
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, output_, input_pipe_})
        if (fd >= 0)
            close(fd);
}

std::string TerminalRun::output() const
{
    return contents(output_);
}

bool TerminalRun::settings(termios &now) const
{
    return tcgetattr(master_, &now) == 0; // the terminal's other side has the same
}

void TerminalRun::type_paced(const std::string &text, int milliseconds)
{
    for (const char c : text) {
        type(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        drain(0);
    }
}

void TerminalRun::type(const std::string &keys)
{
    if (write(master_, keys.data(), keys.size()) < 0)
        screen_ += "\n[cannot type]\n";
}

bool TerminalRun::drain(int milliseconds)
{
    if (closed_)
        return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, milliseconds) <= 0)
        return true;
    char block[4096];
    const ssize_t n = read(master_, block, sizeof block);
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0) {
        // Every descriptor of the terminal's other side is closed (Linux says EIO, others
        // end of input): all the program wrote has been read.
        closed_ = true;
        return false;
    }
    screen_.append(block, static_cast<std::size_t>(n));
    return true;
}

const std::string &TerminalRun::wait_for(const std::string &text)
{
    const auto deadline = Clock::now() + terminal_limit;
    while (screen_.find(text) == std::string::npos && Clock::now() < deadline && drain(50)) {
    }
    return screen_;
}

void TerminalRun::type_each(const std::vector<std::string> &pieces, int milliseconds)
{
    for (const std::string &piece : pieces) {
        type(piece);
        watch(milliseconds);
    }
}

bool TerminalRun::paste(const std::vector<std::string> &pieces, int milliseconds)
{
    // Not blocking, so that a program gone or not reading cannot hold the test.
    const int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    bool taken = true;
    for (std::size_t i = 0; i < pieces.size() && taken; ++i) {
        const std::string &piece = pieces[i];
        const auto deadline = Clock::now() + terminal_limit;
        for (std::size_t at = 0; at < piece.size() && taken;) {
            const ssize_t n = write(master_, piece.data() + at, piece.size() - at);
            if (n > 0)
                at += static_cast<std::size_t>(n);
            else if ((n < 0 && errno != EAGAIN && errno != EINTR) || Clock::now() > deadline)
                taken = false;
            else
                watch(1);
        }
        watch(milliseconds);
    }
    fcntl(master_, F_SETFL, flags);
    return taken;
}

void TerminalRun::watch(int milliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < deadline && drain(10)) {
    }
}

bool TerminalRun::running()
{
    if (ended_)
        return false;
    // Once the terminal is gone, so is the program, which held its other side; it may take
    // a moment more to be reaped.
    const auto deadline = Clock::now() + terminal_limit;
    int wstatus = 0;
    while (waitpid(pid_, &wstatus, WNOHANG) == 0) {
        if (!closed_ || Clock::now() > deadline)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ended_ = true;
    status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return false;
}

int TerminalRun::wait_exit()
{
    // The screen is read all along, so the program never blocks on it, and after the
    // exit too: what the program wrote last may still be in the terminal then. The
    // program holds the terminal's only other side, so its end follows that text.
    const auto deadline = Clock::now() + terminal_limit;
    while ((running() || !closed_) && Clock::now() < deadline) {
        if (!drain(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // What it wrote last may still be in the terminal: read on until the terminal is gone,
    // or quiet.
    for (std::size_t seen = screen_.size() + 1;
         ended_ && seen != screen_.size() && Clock::now() < deadline;) {
        seen = screen_.size();
        if (!drain(50))
            break;
    }
    return ended_ ? status_ : -1;
}

namespace {

// How long a program may take to read what is waiting for it.
const auto reading_limit = std::chrono::seconds(5);

bool make_nonblocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool is_nonblocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

// Waits until the pipe's reader has taken all it holds.
void wait_until_taken(int write_end)
{
    const auto deadline = Clock::now() + reading_limit;
    int held = 0;
    while (ioctl(write_end, FIONREAD, &held) == 0 && held > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Reads the pipe a little at a time, pausing between reads, until the program has ended
// and the pipe is empty; fills out, status, signal and hung.
void read_slowly(pid_t pid, int read_end, ProgramRun &run)
{
    const auto deadline = Clock::now() + time_limit;
    bool done = false;
    int wstatus = 0;
    char block[256];
    for (;;) {
        pollfd ready{read_end, POLLIN, 0};
        if (poll(&ready, 1, 10) > 0) {
            const ssize_t n = read(read_end, block, sizeof block);
            if (n > 0) {
                run.out.append(block, static_cast<std::size_t>(n));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
        }
        if (done)
            break;
        if (ended(pid, WNOHANG, wstatus, run)) {
            done = true;
        } else if (Clock::now() > deadline) {
            run.hung = true;
            kill(pid, SIGKILL);
            done = ended(pid, 0, wstatus, run);
        }
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
}

} // namespace

NonblockingRun run_program_paced_input(const std::vector<std::string> &pieces, int pause_ms)
{
    NonblockingRun run;
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        return run;
    const int read_end = pipe_fds[0];
    const int write_end = pipe_fds[1]; // closed on exec: the input ends when the writer is done
    if (make_nonblocking(read_end)) {
        std::thread writer([&pieces, pause_ms, write_end] {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0) {
                    wait_until_taken(write_end);
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
                }
                if (write(write_end, pieces[i].data(), pieces[i].size()) < 0)
                    break;
            }
            close(write_end);
        });
        static_cast<ProgramRun &>(run) = spawn(read_end, nullptr);
        writer.join();
        run.still_nonblocking = is_nonblocking(read_end);
    } else {
        close(write_end);
    }
    close(read_end);
    return run;
}

// A loopback TCP connection, the sender's buffer and the reader's window as small as they
// go: where the reader is slow, a write finds room for part of what it gives. Its reading
// end in fds[0], its sending end in fds[1]; false when it cannot be made.
bool small_connection(int fds[2])
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto *any = reinterpret_cast<sockaddr *>(&address);
    const int least = 1; // the system raises it to its least
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fds[1] = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before the connection is made, so that its window is made to fit.
    if (listener >= 0 && fds[1] >= 0 &&
        setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &least, sizeof least) == 0 &&
        setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &least, sizeof least) == 0 &&
        bind(listener, any, sizeof address) == 0 && listen(listener, 1) == 0 &&
        getsockname(listener, any, &length) == 0 && connect(fds[1], any, sizeof address) == 0)
        fds[0] = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (listener >= 0)
        close(listener);
    return fds[0] >= 0 && fds[1] >= 0;
}

NonblockingRun run_program_slow_reader(const std::string &input, Channel channel)
{
    NonblockingRun run;
    std::FILE *in = temporary_file();
    std::FILE *err = temporary_file();
    int ends[2] = {-1, -1};
    const bool made =
        channel == Channel::Socket ? small_connection(ends) : pipe2(ends, O_CLOEXEC) == 0;
    if (in != nullptr && err != nullptr && made) {
        std::fwrite(input.data(), 1, input.size(), in);
        std::fflush(in);
        std::rewind(in);
#ifdef F_SETPIPE_SZ
        if (channel == Channel::Pipe)
            (void)fcntl(ends[1], F_SETPIPE_SZ, 4096); // one page, the least a pipe holds
#endif
        // The write end stays open here, so that its flags can be read after the run.
        const pid_t pid =
            make_nonblocking(ends[1]) ? launch(fileno(in), ends[1], fileno(err), {}, {}, -1) : -1;
        if (pid > 0) {
            read_slowly(pid, ends[0], run);
            run.err = contents(fileno(err));
            run.still_nonblocking = is_nonblocking(ends[1]);
        }
    }
    for (int fd : ends)
        if (fd >= 0)
            close(fd);
    for (std::FILE *file : {in, err})
        if (file != nullptr)
            std::fclose(file);
    return run;
}

namespace {

// A temporary folder of its own; empty where none could be made.
std::string temporary_folder()
{
    char name[] = "/tmp/heapsort-tmux-XXXXXX";
    return mkdtemp(name) != nullptr ? name : "";
}

// Waits for pid, a child, for the seconds given at most, killing it then; its exit status,
// or -1.
int reap(pid_t pid, int seconds)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

std::string quoted(const std::string &text)
{
    std::string all = "'";
    for (char c : text)
        all += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return all + "'";
}

} // namespace

TmuxRun::TmuxRun(const std::string &command) : dir_(temporary_folder())
{
    if (dir_.empty())
        return;
    // The command waits until the record runs, so that it misses nothing written.
    const std::string go = quoted(dir_ + "/go");
    const std::string script =
        "while [ ! -e " + go + " ]; do sleep 0.01; done; cd " + quoted(dir_) + "; " + command;
    started_ = tmux({"new-session", "-d", "-x", "120", "-y", "40", "/bin/sh", "-c", script}) == 0 &&
               tmux({"pipe-pane", "cat >> " + quoted(dir_ + "/written")}) == 0;
    if (started_) {
        std::FILE *file = std::fopen((dir_ + "/go").c_str(), "w");
        started_ = file != nullptr;
        if (file != nullptr)
            std::fclose(file);
    }
}

TmuxRun::~TmuxRun()
{
    if (dir_.empty())
        return;
    tmux({"kill-server"});
    const std::string remove = "rm -rf " + quoted(dir_);
    if (std::system(remove.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir_.c_str());
}

int TmuxRun::tmux(const std::vector<std::string> &args, std::string *out) const
{
    std::vector<std::string> words = {"tmux", "-S", dir_ + "/server", "-f", "/dev/null"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char **variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "TMUX=", 5) != 0) // a tmux the tests run in is not this one
            variables.push_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    int pipe_fds[2] = {-1, -1};
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // "no server"...
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string text;
    char block[256];
    ssize_t n = 0;
    while (failed == 0 && (n = read(pipe_fds[0], block, sizeof block)) != 0)
        if (n > 0)
            text.append(block, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(pipe_fds[0]);
    if (out != nullptr)
        *out = text;
    return failed == 0 ? reap(pid, 10) : -1;
}

std::string TmuxRun::written() const
{
    const int fd = open((dir_ + "/written").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text = contents(fd);
    close(fd);
    return text;
}

bool TmuxRun::wait_for(const std::string &text, int seconds) const
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (written().find(text) == std::string::npos) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool TmuxRun::keys(const std::string &names)
{
    return tmux({"send-keys", names}) == 0;
}

bool TmuxRun::type(const std::string &text)
{
    return tmux({"send-keys", "-l", text}) == 0;
}

bool TmuxRun::paste(const std::string &text, bool marked)
{
    const std::string file = dir_ + "/paste-" + std::to_string(++pastes_);
    std::FILE *out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !whole)
        return false;
    std::vector<std::string> args = {"load-buffer",  "-b", "paste", file,   ";",
                                     "paste-buffer", "-d", "-b",    "paste"};
    if (marked)
        args.emplace_back("-p");
    return tmux(args) == 0;
}

int TmuxRun::pane_pid()
{
    std::string pid;
    if (tmux({"display-message", "-p", "#{pane_pid}"}, &pid) != 0)
        return -1;
    return std::atoi(pid.c_str());
}
