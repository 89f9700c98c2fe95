#include "platform/ui/clamp.h"

#include <gtest/gtest.h>
#include <limits>

namespace ondrel::ui {
namespace {

TEST(ClampTest, KeepsTheValueBetweenTheBoundsAndLetsTheLowerWinWhenTheyCross)
{
    struct Case
    {
        double v, lo, hi, expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {5, 0, 10, 5},    {-1, 0, 10, 0},   {11, 0, 10, 10},
        {5, 12, 4, 12}, // a window narrower than the bounds need: lo, not undefined behaviour
        {inf, 0, 10, 10}, {-inf, 0, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampLoHi(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(clampLoHi(std::numeric_limits<double>::quiet_NaN(), 12.0, 400.0), 12.0);
    EXPECT_EQ(clampLoHi(3, 7, 2), 7);
}

} // namespace
} // namespace ondrel::ui
