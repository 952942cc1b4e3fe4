#pragma once
#include "document/random_source.h"
#include "document/variant.h"

#include <string>

// Element texts are held encoded: an array of Long, element 0 = key × kKeyFactor, element i =
// (256 − code of character i) + key × m with a fresh key and fresh multipliers on every call.
// The ranges keep every element, and every checksum sum over them, inside 32 bits.
constexpr int32_t kKeyFactor = 1031;
constexpr int32_t kKeyMin = 257;
constexpr int32_t kKeyMax = 65535;
constexpr int32_t kMultiplierMin = 1;
constexpr int32_t kMultiplierMax = 32767;
constexpr int32_t kEmptyMarkMin = 2130706432;
constexpr int32_t kEmptyMarkMax = 2147483391;

// UTF-8 text → encoded text. Characters without a Windows-1251 code are encoded as "?".
Variant EncodeText(const std::string& utf8, RandomSource& random);
Variant EncodeText(const std::string& utf8);

// Encoded text → UTF-8 text; the empty text for anything that does not decode completely.
std::string DecodeText(const Variant& encoded);
