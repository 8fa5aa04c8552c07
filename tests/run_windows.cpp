#include "run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Times are read from the clock: on a loaded machine, and under Wine, a wait of a few
// milliseconds can take many more, and counting the waits would stretch every limit.
using Clock = std::chrono::steady_clock;
const auto time_limit = std::chrono::seconds(30);
// How long a program with open input may be quiet before that input is closed.
const auto quiet_time = std::chrono::seconds(3);
// How long a console run waits for what it looks for, or for the program's end.
const DWORD console_time_limit_ms = 10000;

// A temporary file's name, removed when it goes out of scope.
class TempFile {
public:
    TempFile()
    {
        char dir[MAX_PATH];
        char name[MAX_PATH];
        if (GetTempPathA(MAX_PATH, dir) != 0 && GetTempFileNameA(dir, "hs", 0, name) != 0)
            path_ = name;
    }
    ~TempFile()
    {
        if (!path_.empty())
            DeleteFileA(path_.c_str());
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const std::string &path() const { return path_; }
    // A handle the program inherits, for reading or for writing from the start.
    HANDLE open(bool for_writing) const
    {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        return CreateFileA(path_.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           for_writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    std::string contents() const
    {
        std::ifstream file(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

// Waits for the program until the time limit, then stops it; fills status and hung.
// With an open input (its write end given), closes that (and sets it to null) once the
// program has written something and then been quiet for a while, keeping what it wrote
// by then.
void await(HANDLE process, ProgramRun &run, HANDLE out, const TempFile &out_file,
           HANDLE *open_input)
{
    const auto deadline = Clock::now() + time_limit;
    auto last_change = Clock::now();
    LARGE_INTEGER written{};
    while (WaitForSingleObject(process, 10) == WAIT_TIMEOUT) {
        if (Clock::now() > deadline) {
            run.hung = true;
            TerminateProcess(process, 1);
            WaitForSingleObject(process, INFINITE);
            return;
        }
        if (open_input == nullptr || *open_input == nullptr)
            continue;
        LARGE_INTEGER now_written{};
        GetFileSizeEx(out, &now_written);
        if (now_written.QuadPart != written.QuadPart) {
            written = now_written;
            last_change = Clock::now();
        } else if (written.QuadPart > 0 && Clock::now() - last_change > quiet_time) {
            run.out_before_end_of_input = out_file.contents();
            run.waited_for_end_of_input = true;
            CloseHandle(*open_input);
            *open_input = nullptr;
        }
    }
    if (open_input != nullptr && *open_input != nullptr)
        run.out_before_end_of_input = out_file.contents();
    DWORD status = 0;
    if (GetExitCodeProcess(process, &status) != 0)
        run.status = static_cast<int>(status);
}

// A pipe whose reader has gone: the write end, which the program inherits, or null.
HANDLE broken_pipe()
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &inherit, 0) == 0)
        return nullptr;
    CloseHandle(read_end);
    return write_end;
}

// The handle standing for an output stream: its file opened for writing, or for reading
// only where it must not be written, a broken pipe, or none at all.
HANDLE output_handle(Stream stream, const TempFile &file)
{
    switch (stream) {
    case Stream::File:
        return file.open(true);
    case Stream::Unwritable:
        return file.open(false);
    case Stream::BrokenPipe:
        return broken_pipe();
    default:
        return nullptr;
    }
}

void close_handle(HANDLE handle)
{
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
}

// Runs the program with the given standard input, its output going to temporary files
// (or the streams asked for) that are read back once it has ended or has been stopped at
// the time limit.
// Text in UTF-8 as UTF-16, for the wide calls that take any file name.
std::wstring wide(const std::string &text)
{
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], length);
    return result;
}

// One argument on a command line, quoted so that the C runtime's parsing gives it back.
std::wstring quoted(const std::wstring &argument)
{
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote, and the quote itself, are escaped.
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

ProgramRun spawn(HANDLE input, HANDLE *open_input, const Streams &streams = {},
                 const std::vector<std::string> &args = {})
{
    ProgramRun run;
    TempFile out_file;
    TempFile err_file;
    HANDLE out = output_handle(streams.out, out_file);
    // 2>&1: the one handle, and with it the one file position, for both
    const bool err_into_out = streams.err == Stream::IntoOutput;
    HANDLE err = err_into_out ? out : output_handle(streams.err, err_file);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        run.err = "cannot create temporary files";
        close_handle(out);
        if (!err_into_out)
            close_handle(err);
        return run;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring command = quoted(wide(HEAPSORT_EXE));
    for (const std::string &arg : args)
        command += L" " + quoted(wide(arg));
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process) == 0) {
        const DWORD error = GetLastError();
        run.err =
            std::string("cannot start ") + HEAPSORT_EXE + " (error " + std::to_string(error) + ")";
    } else {
        await(process.hProcess, run, out, out_file, open_input);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    close_handle(out);
    if (!err_into_out)
        close_handle(err);
    if (run.err.empty()) {
        if (streams.out == Stream::File)
            run.out = out_file.contents();
        if (streams.err == Stream::File)
            run.err = err_file.contents();
    }
    return run;
}

} // namespace

// No signals on Windows: a broken pipe is a failed write there. Its NUL device ends at
// once, and this runner makes no connection: no endless input, none reset. Nothing is
// preloaded into a program here to interrupt its calls.
bool can_make(const Streams &streams)
{
    return streams.out != Stream::BrokenPipeSignal && streams.err != Stream::BrokenPipeSignal &&
           streams.in != Stream::BrokenPipe && streams.in != Stream::BrokenPipeSignal &&
           streams.in != Stream::Endless && streams.in != Stream::ResetAfterInput &&
           !streams.interrupted;
}

// A child's descriptors are not limited here: descriptors is not used.
ProgramRun run_program(const std::string &input, const Streams &streams,
                       const std::vector<std::string> &args, int /*descriptors*/)
{
    TempFile in_file;
    {
        std::ofstream file(in_file.path(), std::ios::binary);
        file << input;
    }
    // Input that cannot be read is the same file opened for writing only.
    HANDLE in =
        streams.in == Stream::Closed ? nullptr : in_file.open(streams.in == Stream::Unreadable);
    if (in == INVALID_HANDLE_VALUE)
        return ProgramRun{};
    ProgramRun run = spawn(in, nullptr, streams, args);
    close_handle(in);
    return run;
}

ProgramRun run_program_open_input(const std::string &input)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &inherit, 65536) == 0)
        return ProgramRun{};
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0); // only we hold it open
    DWORD written = 0;
    // Small enough to fit the pipe's buffer, so this write cannot block.
    WriteFile(write_end, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    ProgramRun run = spawn(read_end, &write_end);
    if (write_end != nullptr)
        CloseHandle(write_end);
    CloseHandle(read_end);
    return run;
}

// ---- At a pseudo console ---------------------------------------------------

namespace {

#ifndef PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE
#define PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE 0x00020016 // headers name it only for 1809 on
#endif

using CreatePseudoConsoleCall = HRESULT(WINAPI *)(COORD, HANDLE, HANDLE, DWORD, void **);
using ClosePseudoConsoleCall = void(WINAPI *)(void *);

// A kernel32 function looked up as the test runs, so that the tests start on a Windows
// without it too.
template <typename Call> Call kernel32_call(const char *name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

// What the console shows, as text: escape sequences and carriage returns left out, and
// the blanks at the end of each line, which the console may draw as an erased line.
std::string visible_text(const std::string &shown)
{
    const char ESC = '\x1b';
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        if (c == ESC && i + 1 < shown.size()) {
            const char kind = shown[++i];
            if (kind == '[') { // parameters, then a final byte from '@' to '~'
                while (i + 1 < shown.size() && (shown[i + 1] < '@' || shown[i + 1] > '~'))
                    ++i;
                ++i;
            } else if (kind == ']') { // a window title and the like, up to BEL or ESC '\'
                while (i + 1 < shown.size() && shown[i + 1] != '\a' && shown[i + 1] != ESC)
                    ++i;
                ++i;
                if (i < shown.size() && shown[i] == ESC)
                    ++i;
            }
            continue;
        }
        if (c == '\r')
            continue;
        if (c == '\n')
            text.erase(text.find_last_not_of(' ') + 1);
        text += c;
    }
    return text;
}

} // namespace

ConsoleRun::ConsoleRun(TerminalSides sides)
{
    const auto create = kernel32_call<CreatePseudoConsoleCall>("CreatePseudoConsole");
    if (create == nullptr)
        return;
    HANDLE keys_read = nullptr;
    HANDLE keys_write = nullptr;
    HANDLE screen_read = nullptr;
    HANDLE screen_write = nullptr;
    if (CreatePipe(&keys_read, &keys_write, nullptr, 0) == 0)
        return;
    keys_ = keys_write;
    if (CreatePipe(&screen_read, &screen_write, nullptr, 0) == 0) {
        CloseHandle(keys_read);
        return;
    }
    screen_ = screen_read;
    const COORD size{80, 25};
    const HRESULT made = create(size, keys_read, screen_write, 0, &console_);
    CloseHandle(keys_read); // the console has its own
    CloseHandle(screen_write);
    if (FAILED(made)) {
        console_ = nullptr;
        return;
    }

    SIZE_T bytes = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &bytes);
    std::vector<char> list_space(bytes);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_space.data());
    if (InitializeProcThreadAttributeList(list, 1, 0, &bytes) == 0)
        return;
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_ != nullptr &&
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits) !=
            0 &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_,
                                  sizeof console_, nullptr, nullptr) != 0) {
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.lpAttributeList = list;
        std::wstring command = quoted(wide(AT_CONSOLE_EXE));
        if (sides != TerminalSides::Both)
            command += sides == TerminalSides::InputOnly ? L" --input-only" : L" --output-only";
        command += L" " + quoted(wide(HEAPSORT_EXE));
        PROCESS_INFORMATION process{};
        // Suspended until it is in the job, so that the program it starts is too.
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE,
                           EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED, nullptr, nullptr,
                           &startup.StartupInfo, &process) != 0) {
            if (AssignProcessToJobObject(job_, process.hProcess) != 0 &&
                ResumeThread(process.hThread) != static_cast<DWORD>(-1)) {
                process_ = process.hProcess;
            } else {
                TerminateProcess(process.hProcess, 1);
                CloseHandle(process.hProcess);
            }
            CloseHandle(process.hThread);
        }
    }
    DeleteProcThreadAttributeList(list);
}

ConsoleRun::~ConsoleRun()
{
    if (job_ != nullptr) {
        TerminateJobObject(job_, 1);
        CloseHandle(job_);
    }
    if (process_ != nullptr)
        CloseHandle(process_);
    // Our end of what it shows goes first: closing the console may wait for that to be read.
    close_handle(screen_);
    if (console_ != nullptr)
        kernel32_call<ClosePseudoConsoleCall>("ClosePseudoConsole")(console_);
    close_handle(keys_);
}

void ConsoleRun::type(const std::string &keys)
{
    DWORD written = 0;
    WriteFile(keys_, keys.data(), static_cast<DWORD>(keys.size()), &written, nullptr);
}

void ConsoleRun::drain(int milliseconds)
{
    const int step_ms = 10;
    for (int waited = 0;; waited += step_ms) {
        DWORD available = 0;
        while (PeekNamedPipe(screen_, nullptr, 0, nullptr, &available, nullptr) != 0 &&
               available > 0) {
            char block[4096];
            DWORD got = 0;
            if (ReadFile(screen_, block, available < sizeof block ? available : sizeof block, &got,
                         nullptr) == 0 ||
                got == 0)
                break;
            shown_.append(block, got);
        }
        if (waited >= milliseconds)
            return;
        Sleep(step_ms);
    }
}

std::string ConsoleRun::visible() const
{
    return visible_text(shown_);
}

std::string ConsoleRun::wait_until(const std::function<bool(const std::string &)> &done)
{
    const int step_ms = 10;
    for (int waited = 0; waited < static_cast<int>(console_time_limit_ms); waited += step_ms) {
        drain(step_ms);
        if (done(visible()))
            break;
    }
    return visible();
}

void ConsoleRun::watch(int milliseconds)
{
    drain(milliseconds);
}

bool ConsoleRun::running()
{
    drain(0);
    return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

int ConsoleRun::wait_exit()
{
    const int step_ms = 10;
    for (int waited = 0; waited < static_cast<int>(console_time_limit_ms); waited += step_ms) {
        drain(step_ms);
        if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) {
            // The console may still be drawing: read until it has been quiet a while.
            const int quiet_ms = 300;
            for (std::size_t seen = shown_.size() + 1;
                 seen != shown_.size() && waited < static_cast<int>(console_time_limit_ms);
                 waited += quiet_ms) {
                seen = shown_.size();
                drain(quiet_ms);
            }
            DWORD status = 0;
            return GetExitCodeProcess(process_, &status) != 0 ? static_cast<int>(status) : -1;
        }
    }
    return -1;
}
