#include "run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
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
    HANDLE err = output_handle(streams.err, err_file);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        run.err = "cannot create temporary files";
        close_handle(out);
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
        run.err = "cannot start " HEAPSORT_EXE;
    } else {
        await(process.hProcess, run, out, out_file, open_input);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    close_handle(out);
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
// once, and this runner makes no connection: no endless input, none reset.
bool can_make(const Streams &streams)
{
    return streams.out != Stream::BrokenPipeSignal && streams.in != Stream::BrokenPipe &&
           streams.in != Stream::BrokenPipeSignal && streams.in != Stream::Endless &&
           streams.in != Stream::ResetAfterInput;
}

ProgramRun run_program(const std::string &input, const Streams &streams,
                       const std::vector<std::string> &args)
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
