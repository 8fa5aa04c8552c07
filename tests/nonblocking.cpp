// Runs a program with the open file description of its standard input made non-blocking
// (O_NONBLOCK), as a program before it may leave a terminal. At a terminal, standard
// output and standard error share that description.
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: nonblocking PROGRAM [ARGUMENT]...\n", stderr);
        return 2;
    }
    const int flags = fcntl(0, F_GETFL);
    if (flags < 0 || fcntl(0, F_SETFL, flags | O_NONBLOCK) != 0) {
        std::perror("nonblocking: fcntl");
        return 1;
    }
    execv(argv[1], argv + 1);
    std::perror("nonblocking: execv");
    return 127;
}
