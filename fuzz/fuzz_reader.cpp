// The number reader against a plain reading of its grammar: the longest prefix after
// white space that is a number, converted by strtod. Both must give the same verdict and
// the same double, bit for bit, and the next read must start right after the number.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness.h"

namespace {

struct Verdict {
    odczyt wynik = KONIEC;
    double value = 0;
    std::size_t end = 0; // where the next read starts, for a number
};

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// number = [sign] (digits ["." {digit}] | "." digits) [("e" | "E") [sign] digits]
Verdict plain_reading(const std::string &text)
{
    Verdict verdict;
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i]))
        ++i;
    if (i == text.size())
        return verdict; // KONIEC
    verdict.wynik = NIECZYTELNA;
    const std::size_t start = i;
    auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    auto digits = [&] {
        std::size_t count = 0;
        while (is_digit(at(i))) {
            ++i;
            ++count;
        }
        return count;
    };

    if (at(i) == '+' || at(i) == '-')
        ++i;
    std::size_t mantissa = digits();
    if (at(i) == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return verdict;
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-')
            ++i;
        if (digits() == 0)
            return verdict;
    }

    const std::string number = text.substr(start, i - start);
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE)
        return verdict;
    verdict.wynik = LICZBA;
    verdict.value = value;
    verdict.end = i;
    return verdict;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t length)
{
    const std::string text(reinterpret_cast<const char *>(data), length);
    const Verdict expected = plain_reading(text);

    const char *input = feed_bytes(data, length);
    Capture errors(STDERR_FILENO);
    double value = 0;
    const odczyt wynik = czytaj_liczbe(&value);
    const std::size_t after_number = consumed(input);
    if (wynik == NIECZYTELNA)
        zglos_nieczytelna(false);
    const std::size_t taken = consumed(input);
    const std::string message = errors.text();

    require(wynik == expected.wynik, "the verdict is the plain reading's");
    if (wynik == LICZBA) {
        require(std::memcmp(&value, &expected.value, sizeof value) == 0,
                "the value is strtod's, bit for bit");
        require(after_number == expected.end, "the next read starts right after the number");
    }
    require(taken <= length, "no more read than given");
    const std::size_t line_end = message.find('\n');
    require((wynik == NIECZYTELNA) ==
                (line_end != std::string::npos && line_end + 1 == message.size()),
            "one line on standard error for text that is not a number, nothing otherwise");
    return 0;
}
