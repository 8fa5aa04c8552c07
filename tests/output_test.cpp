// Numbers as the listings write them: exactly the stream's default format (printf's %g),
// which the program lays out from the shortest text where that has six digits or fewer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"

namespace {

// What the program writes for x, taken from its output buffer before it goes anywhere.
// Written twice, since the second time the text comes from what the first one kept
// (while there is room to keep it).
std::string written(double x)
{
    wyjscie_dl = 0;
    pisz_liczbe(x);
    pisz_liczbe(x);
    std::string twice(wyjscie, wyjscie_dl);
    wyjscie_dl = 0;
    const std::string once = twice.substr(0, twice.size() / 2);
    return twice == once + once ? once : "kept as " + twice.substr(once.size());
}

std::string default_format(double x)
{
    std::ostringstream out;
    out << x;
    return out.str();
}

// x, its neighbours on both sides, and the same with a minus sign.
std::vector<double> around(double x)
{
    const double up = std::nextafter(x, HUGE_VAL);
    const double down = std::nextafter(x, 0.0);
    return {x, up, down, -x, -up, -down};
}

// Every decimal exponent a double has, with the mantissas where %g's choices turn: six
// digits or seven, rounding up to the next power of ten, fixed form or exponent form.
TEST(Listing, WritesEveryNumberAsPrintfsGeneralFormat)
{
    const char *mantissas[] = {"1",         "1.5",       "2.5",       "9.99999", "9.999994",
                               "9.999995",  "9.9999950", "9.9999951", "1.00001", "1.000005",
                               "1.0000049", "1.234565",  "1.2345651", "7.77777", "9.5"};
    std::vector<double> values;
    for (int exponent = -330; exponent <= 310; ++exponent) {
        for (const char *mantissa : mantissas) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            const double x = std::strtod(text.c_str(), nullptr);
            if (x != 0 && std::isfinite(x))
                for (double v : around(x))
                    values.push_back(v);
        }
    }
    for (double edge : {DBL_MIN, DBL_MAX, DBL_TRUE_MIN, 1e-4, 1e6, 999999.5, 0.0001, 0.00001})
        for (double v : around(edge))
            values.push_back(v);

    int wrong = 0;
    for (double x : values) {
        if (x == 0)
            continue;
        const std::string want = default_format(x);
        const std::string got = written(x);
        if (got != want && ++wrong <= 10)
            ADD_FAILURE() << "wrote " << got << ", want " << want;
    }
    EXPECT_EQ(wrong, 0) << "of " << values.size() << " values";
}

TEST(Listing, WritesRandomDoublesAsPrintfsGeneralFormat)
{
    std::mt19937_64 random(20261215); // the same doubles every run
    int wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x) || x == 0)
            continue;
        const std::string want = default_format(x);
        const std::string got = written(x);
        if (got != want && ++wrong <= 10)
            ADD_FAILURE() << "wrote " << got << ", want " << want;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
