/*
 * Checks that RoundHalfEven sends exact halves to the nearest even integer, and that the ModSigned
 * remainder takes the dividend's sign, with a zero divisor giving 0.
 */
#include "document/numeric.h"
#include <gtest/gtest.h>

TEST(Numeric, RoundsHalvesToEven)
{
    const struct { double in; int64_t out; } rows[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8},
    };
    for (const auto& r : rows)
        EXPECT_EQ(RoundHalfEven(r.in), r.out) << r.in;
}

TEST(Numeric, RemainderKeepsTheSignOfTheDividend)
{
    EXPECT_EQ(ModSigned(7, 3), 1);
    EXPECT_EQ(ModSigned(-7, 3), -1);
    EXPECT_EQ(ModSigned(7, -3), 1);
    EXPECT_EQ(ModSigned(-7, -3), -1);
    EXPECT_EQ(ModSigned(5, 0), 0);
}
