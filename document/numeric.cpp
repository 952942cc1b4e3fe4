/*
 * Integer helpers with fixed results on edge inputs: NaN and out-of-range doubles, and divisors of
 * zero or -1.
 */
#include "document/numeric.h"

#include <cmath>
#include <limits>

int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(value)); // default mode rounds halves to even
}

int64_t ModSigned(int64_t dividend, int64_t divisor)
{
    // Any number modulo -1 is 0, and skipping the % avoids the overflow of INT64_MIN % -1.
    if (divisor == 0 || (divisor == -1))
        return 0;
    return dividend % divisor;
}
