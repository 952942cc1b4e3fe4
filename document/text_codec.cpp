/*
 * Turns UTF-8 text into the encoded Long array described in the header and back. Decoding divides
 * element 0 by kKeyFactor to get the key, then takes each later element modulo the key to recover
 * 256 minus a Windows-1251 code. An element that fails to decode makes the whole result empty.
 */
#include "document/text_codec.h"

#include "document/cp1251.h"
#include "document/numeric.h"

#include <cmath>

Variant EncodeText(const std::string& utf8, RandomSource& random)
{
    // Works on code points, so each character gets exactly one element.
    const std::u32string chars = Utf8ToCodePoints(utf8);
    if (chars.empty())
        return Variant::LongArray({static_cast<int32_t>(random.Uniform(kEmptyMarkMin, kEmptyMarkMax))});

    const int64_t key = random.Uniform(kKeyMin, kKeyMax);
    std::vector<int32_t> elements;
    elements.reserve(chars.size() + 1);
    elements.push_back(static_cast<int32_t>(key * kKeyFactor));
    for (char32_t ch : chars) {
        int code = Cp1251Code(ch);
        if (code < 0)
            code = kUnmappableCode;
        const int64_t m = random.Uniform(kMultiplierMin, kMultiplierMax);
        // 256 - code lies in 1 to 256, below every key, so the remainder modulo the key recovers
        // it. Key 300, code 65 and m 2 give 191 + 600 = 791, and 791 mod 300 = 191.
        elements.push_back(static_cast<int32_t>(256 - code + key * m));
    }
    return Variant::LongArray(elements);
}

Variant EncodeText(const std::string& utf8)
{
    return EncodeText(utf8, CurrentRandomSource());
}

std::string DecodeText(const Variant& encoded)
{
    const std::optional<Variant> first = encoded.ItemAt(0);
    if (!first)
        return {};
    std::optional<double> head = first->ToDouble();
    if (!head)
        return {};
    const double keyReal = std::trunc(*head / kKeyFactor);
    // A zero key would make the remainder meaningless, and a huge or non-finite quotient cannot be
    // an int key.
    if (keyReal == 0 || !(std::fabs(keyReal) <= 2147483647.0)) // out of range, or not a number at all
        return {};
    const auto key = static_cast<int64_t>(keyReal);

    std::string out;
    out.reserve(encoded.Count());
    int64_t index = encoded.LowerBound();
    for (const Variant& item : encoded.Items()) {
        // Skips element 0, the key, and anything below it.
        if (index++ < 1)
            continue;
        std::optional<int32_t> element = item.ToLong();
        if (!element)
            return {};
        const int64_t code = 256 - ModSigned(*element, key);
        // 256 minus a remainder outside 1 to 256 is no byte, so the whole text is dropped.
        if (code < 0 || code > 255)
            return {};
        AppendUtf8(out, Cp1251Char(static_cast<uint8_t>(code)));
    }
    return out;
}
