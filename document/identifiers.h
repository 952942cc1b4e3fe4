#pragma once
#include "document/random_source.h"

#include <array>
#include <cstdint>
#include <string>

// A slide identifier: 32 hexadecimal digits, made in upper case, accepted in either case.
bool IsValidID(const std::string& text);

// The identifier text of a GUID: Data1 as 8 digits, Data2 and Data3 as 4, then the 8 bytes of
// Data4 as 2 digits each, leading zeros kept, upper case, no separators.
std::string FormatGUID(uint32_t data1, uint16_t data2, uint16_t data3, const std::array<uint8_t, 8>& data4);

// A fresh random (version 4) GUID as an identifier text. Never empty with these sources; callers
// still treat an empty result as "no identifier available".
std::string NewGUID(RandomSource& random);
std::string NewGUID();
