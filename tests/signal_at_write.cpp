// Preloaded into the program (POSIX): the signal numbered in HEAPSORT_SIGNAL is sent to it
// at its second write to a file on a disk, before that write, as one may come while the
// page is written.
#include <cstddef>
#include <cstdlib>

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void *buffer, std::size_t n)
{
    using Write = ssize_t (*)(int, const void *, std::size_t);
    static Write next;
    static unsigned writes;
    if (next == nullptr)
        next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    struct stat file {};
    const char *signal = std::getenv("HEAPSORT_SIGNAL");
    if (signal != nullptr && fd > 2 && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
        ++writes == 2)
        (void)kill(getpid(), static_cast<int>(std::strtol(signal, nullptr, 10)));
    return next(fd, buffer, n);
}
