#pragma once
#include <cstdint>

// Whole numbers from fractions: halves go to the even neighbour, everywhere.
int64_t RoundHalfEven(double value);

// Remainder that keeps the sign of the dividend (as Mod does); 0 for a zero divisor.
int64_t ModSigned(int64_t dividend, int64_t divisor);
