// What both fuzz targets need: the fuzz input as the program's standard input, and a
// check that stops the fuzzer with the rule that was broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "../tests/program.h"

// The bytes as all of the program's standard input; returns where they start.
inline const char *feed_bytes(const std::uint8_t *data, std::size_t length)
{
    const char *text = reinterpret_cast<const char *>(data);
    feed_input(text, length);
    return text;
}

// How many of the bytes the program has taken.
inline std::size_t consumed(const char *text)
{
    return static_cast<std::size_t>(wejscie_poz - text);
}

// Aborts, which libFuzzer reports as a finding with the input that caused it.
inline void require(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}

// Takes what the program writes to a descriptor while it lives: a memory file stands in
// for the descriptor, which is given back on text().
class Capture {
public:
    explicit Capture(int fd) : fd_(fd), saved_(dup(fd)), file_(memfd_create("capture", 0))
    {
        require(saved_ >= 0 && file_ >= 0, "a memory file to capture output in");
        dup2(file_, fd_);
    }
    ~Capture()
    {
        restore();
        close(file_);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    // All that was written, the descriptor being its own again.
    std::string text()
    {
        restore();
        std::string all;
        char block[65536];
        ssize_t n = 0;
        while ((n = pread(file_, block, sizeof block, static_cast<off_t>(all.size()))) > 0)
            all.append(block, static_cast<std::size_t>(n));
        return all;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }

    int fd_;
    int saved_;
    int file_;
};
