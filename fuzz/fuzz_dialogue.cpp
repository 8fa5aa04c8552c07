// A whole run but the pause, with the fuzz input as standard input: whatever the bytes,
// the run ends with 0, stores only nonzero numbers and no more than the list holds,
// lists them sorted largest first (or twice as entered when there are too many), leaves
// the heap empty and writes nothing but the dialogue and its two messages.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "../tests/texts.h"
#include "harness.h"

namespace {

const std::string OPENING = TITLE + BEFORE;

// The program's state as it is at the start of a run.
void reset_state()
{
    std::fill(vector, vector + VECTOR_MAX, 0.0);
    size = 0;
    std::fill(heap, heap + HEAP_MAX + 1, 0.0);
    heap_size = 0;
    blad_wyjscia = 0;
    wyjscie_dl = 0;
    komunikat_dl = 0;
}

// The listing's text for the stored numbers, in the stream's default format.
std::string listing_of_vector()
{
    std::ostringstream text;
    for (int i = 0; i < size; ++i)
        text << vector[i] << ", ";
    return text.str();
}

std::vector<std::string> items(const std::string &listing)
{
    std::vector<std::string> found;
    for (std::size_t start = 0; start < listing.size();) {
        const std::size_t end = listing.find(", ", start);
        require(end != std::string::npos, "every listed number is followed by \", \"");
        found.push_back(listing.substr(start, end - start));
        start = end + 2;
    }
    return found;
}

// Splits the output into its two listings, checking all the text around them.
void listings(const std::string &out, std::string &first, std::string &second)
{
    require(out.compare(0, OPENING.size(), OPENING) == 0, "title, prompt and first heading");
    const std::size_t first_end = out.find('\n', OPENING.size());
    require(first_end != std::string::npos, "the first listing ends its line");
    first = out.substr(OPENING.size(), first_end - OPENING.size());
    require(out.compare(first_end + 1, AFTER.size(), AFTER) == 0, "the second heading");
    const std::size_t second_start = first_end + 1 + AFTER.size();
    const std::size_t second_end = out.find('\n', second_start);
    require(second_end + 1 == out.size(), "the second listing is the last line");
    second = out.substr(second_start, second_end - second_start);
}

bool ends_with(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// At most one line for unreadable text, with no control character in it and a hint only
// for a comma, or one for a 0 with a comma after it; then the warning exactly when the
// list was too long to sort.
void check_errors(const std::string &err)
{
    std::string rest = err;
    const bool zero = rest.compare(0, ZERO_COMMA_START.size(), ZERO_COMMA_START) == 0;
    if (zero || rest.compare(0, UNREADABLE_START.size(), UNREADABLE_START) == 0) {
        const std::size_t end = rest.find('\n');
        require(end != std::string::npos, "the message for unreadable text is a line");
        const std::string line = rest.substr(0, end + 1);
        const bool comma = line.compare(UNREADABLE_START.size(), 1, ",") == 0;
        require(zero ? ends_with(line, ZERO_COMMA_END)
                     : ends_with(line, UNREADABLE_END) ||
                           (comma && (ends_with(line, DECIMAL_COMMA_END) ||
                                      ends_with(line, SEPARATOR_COMMA_END))),
                "the message for unreadable text, a hint only for a comma");
        for (std::size_t i = 0; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(rest[i]);
            require(byte >= 0x20 && byte != 0x7f, "no control character in the message");
        }
        rest.erase(0, end + 1);
    }
    require(rest == (size > HEAP_MAX ? NOT_SORTED : ""), "the warning only for a long list");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Standard input not a terminal, so the pause is a no-op here as in any script.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != STDIN_FILENO) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length)
{
    reset_state();
    const char *input = feed_bytes(data, length);
    Capture out(STDOUT_FILENO);
    Capture err(STDERR_FILENO);
    char name[] = "heapsort";
    char *argv[] = {name, nullptr};
    const int status = heapsort_main(1, argv);
    const std::string written = out.text();
    const std::string errors = err.text();

    require(status == 0, "exit status 0");
    require(consumed(input) <= length, "no more read than given");
    require(size >= 0 && size <= VECTOR_MAX, "at most 1001 numbers stored");
    require(std::count(vector, vector + size, 0.0) == 0, "no 0 stored");
    require(heap_size == 0, "the heap empty afterwards");

    std::string first;
    std::string second;
    listings(written, first, second);
    require(second == listing_of_vector(), "the second listing shows the list");
    std::vector<std::string> entered = items(first);
    require(entered.size() == static_cast<std::size_t>(size), "every number listed");
    if (size <= HEAP_MAX) {
        require(std::is_sorted(vector, vector + size, std::greater<double>()),
                "sorted largest first");
        std::vector<std::string> sorted = items(second);
        std::sort(entered.begin(), entered.end());
        std::sort(sorted.begin(), sorted.end());
        require(entered == sorted, "the same numbers before and after sorting");
    } else {
        require(first == second, "a list too long to sort is listed as entered");
    }
    check_errors(errors);
    return 0;
}
