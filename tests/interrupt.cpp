// Preloaded into the program (POSIX): every other read and every other write fails at
// first with EINTR, as when a signal arrives, and the call made again is the real one.
#include <cerrno>
#include <cstddef>

#include <dlfcn.h>
#include <sys/types.h>

namespace {

// The call this library stands in front of, looked up once. (No static initialised at
// run time: its guard would need the C++ library, which the program does not load.)
template <typename Call> Call real(Call &next, const char *name)
{
    if (next == nullptr)
        next = reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
    return next;
}

// Whether this call is one to interrupt: the first, the third, ...
bool interrupt(unsigned &calls)
{
    if (calls++ % 2 != 0)
        return false;
    errno = EINTR;
    return true;
}

} // namespace

extern "C" ssize_t read(int fd, void *buffer, std::size_t n)
{
    using Read = ssize_t (*)(int, void *, std::size_t);
    static Read next;
    static unsigned calls;
    return interrupt(calls) ? -1 : real(next, "read")(fd, buffer, n);
}

extern "C" ssize_t write(int fd, const void *buffer, std::size_t n)
{
    using Write = ssize_t (*)(int, const void *, std::size_t);
    static Write next;
    static unsigned calls;
    return interrupt(calls) ? -1 : real(next, "write")(fd, buffer, n);
}
