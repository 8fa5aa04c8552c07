// Runs a program with its standard streams on the console this one is attached to, as a
// console window gives them, and exits with its exit status. A process started at a
// pseudo console keeps its parent's standard handles; this one opens the console's own.
//
//     at_console [--input-only | --output-only] PROGRAM
//
// With --input-only only standard input is the console, and standard output and error go
// to the NUL device; with --output-only standard input is NUL. NUL, like the console, is
// a character device, but nobody reads or types there.
#include <windows.h>

#include <string>

namespace {

HANDLE open_inherited(const wchar_t *name)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Read and write access both, as a console's own handles have: GetConsoleMode needs
    // read access even on the output.
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, OPEN_EXISTING, 0, nullptr);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const int CANNOT_START = 125;
    const std::wstring sides = argc == 3 ? argv[1] : L"";
    if (argc < 2 || argc > 3 ||
        (argc == 3 && sides != L"--input-only" && sides != L"--output-only"))
        return CANNOT_START;
    HANDLE in = open_inherited(sides == L"--output-only" ? L"NUL" : L"CONIN$");
    HANDLE out = open_inherited(sides == L"--input-only" ? L"NUL" : L"CONOUT$");
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE)
        return CANNOT_START;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + std::wstring(argv[argc - 1]) + L"\""; // its path may have blanks
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process) == 0)
        return CANNOT_START;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = CANNOT_START;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
