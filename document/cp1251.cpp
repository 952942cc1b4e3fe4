/*
 * Converts between Unicode and the Windows-1251 single-byte charset, and between UTF-8 and code
 * points. One table gives the characters of the upper 128 codes. Going from a code to a character
 * indexes that table directly. Going from a character to a code handles ASCII and one contiguous
 * letter run by arithmetic, then searches the rest of the table. A shared UTF-8 walker feeds every
 * conversion from UTF-8 and turns each malformed byte into "?". The conversions differ only in
 * what they do with characters the charset lacks: replace them, reject the whole text, or list
 * them.
 */
#include "document/cp1251.h"

#include <optional>

namespace {

// Unicode of the codes 0x80..0xFF; 0 marks 0x98, which has no character.
constexpr char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

} // namespace

int Cp1251Code(char32_t ch)
{
    // Codes below 0x80 are the same as their characters.
    if (ch < 0x80)
        return static_cast<int>(ch);
    // Codes 0xC0..0xFF form one run: U+0410 gives 0xC0 and U+044F gives 0xFF. So only the first 64
    // table entries, codes 0x80..0xBF, need the search below.
    if (ch >= 0x0410 && ch <= 0x044F)
        return static_cast<int>(ch - 0x0410 + 0xC0);
    for (int i = 0; i < 0x40; ++i) {
        if (kHighHalf[i] != 0 && kHighHalf[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

char32_t Cp1251Char(uint8_t code)
{
    if (code < 0x80)
        return code;
    // A zero entry becomes "?", so no high code decodes to U+0000.
    char16_t ch = kHighHalf[code - 0x80];
    return ch != 0 ? ch : U'?';
}

namespace {

// Calls take(code point) for each character of utf8; a malformed byte gives one "?". False when there was
// one.
template <typename Take>
bool ForEachCodePoint(const std::string& utf8, Take take)
{
    bool wellFormed = true;
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            take(char32_t{b0});
            ++i;
            continue;
        }
        // The sequence length comes from the lead byte's high bits: 110xxxxx means two bytes,
        // 1110xxxx three, 11110xxx four. A stray continuation byte, or 0xF8..0xFF, gives 0 and
        // counts as malformed.
        size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        // Keeps the payload bits of the lead byte. When len is 0 the value is never used, because
        // ok is false.
        char32_t ch = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        // A sequence cut off by the end of the text is malformed. For example, a lone 0xC3 at the
        // end gives "?".
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            ok = (b & 0xC0) == 0x80;
            ch = (ch << 6) | (b & 0x3F);
        }
        // Rejects overlong forms, values past U+10FFFF and surrogates. For example, 0xC0 0x80
        // decodes to 0, which is below 0x80, so it is malformed.
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (ch < kLeast[len] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)))
            ok = false;
        // Only one byte is consumed, so the rest of a bad sequence is read again. For example,
        // 0xC0 0x80 yields two "?", the second because 0x80 cannot start a sequence.
        if (!ok) {
            take(U'?');
            wellFormed = false;
            ++i;
            continue;
        }
        take(ch);
        i += len;
    }
    return wellFormed;
}

} // namespace

std::u32string Utf8ToCodePoints(const std::string& utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    ForEachCodePoint(utf8, [&](char32_t ch) { out.push_back(ch); });
    return out;
}

void AppendUtf8(std::string& out, char32_t ch)
{
    // Each branch uses the fewest bytes the value needs. For example, U+0416 is below 0x800 and
    // becomes 0xD0 0x96.
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string Utf8ToCp1251(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    ForEachCodePoint(utf8, [&](char32_t ch) {
        const int code = Cp1251Code(ch);
        // Unmapped characters get kUnmappableCode, the code of "?". The output therefore has
        // exactly one byte per decoded character.
        out += static_cast<char>(code < 0 ? kUnmappableCode : code);
    });
    return out;
}

std::optional<std::string> Utf8ToCp1251Exactly(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    bool mapped = true;
    const bool wellFormed = ForEachCodePoint(utf8, [&](char32_t ch) {
        const int code = Cp1251Code(ch);
        // Once any character is unmapped the whole result is dropped, so the byte appended for it
        // does not matter.
        mapped = mapped && code >= 0;
        out += static_cast<char>(code);
    });
    // Malformed input also fails here, even though the walker has already put "?" in its place.
    if (!wellFormed || !mapped)
        return std::nullopt;
    return out;
}

std::string Cp1251ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        AppendUtf8(out, Cp1251Char(static_cast<uint8_t>(b)));
    return out;
}

std::u32string UnstorableCharacters(const std::string& utf8)
{
    std::u32string found;
    // Malformed bytes arrive as "?", which has a code, so only well-formed characters without a
    // code are listed. The find keeps each character once, at its first appearance.
    for (const char32_t ch : Utf8ToCodePoints(utf8))
        if (Cp1251Code(ch) < 0 && found.find(ch) == std::u32string::npos)
            found.push_back(ch);
    return found;
}

std::string PlainStandIn(char32_t ch)
{
    // Typographic quotes, the ellipsis and dashes are stored as they are; only their look-alikes
    // outside the charset need a stand-in.
    struct StandIn {
        char32_t ch;
        const char* text;
    };
    static constexpr StandIn kStandIns[] = {
        {U'\u00D7', "x"},   {U'\u2212', "-"},   {U'\u2010', "-"},   {U'\u2011', "-"},   {U'\u2012', "-"},
        {U'\u2015', "-"},   {U'\u201C', "\""},  {U'\u201D', "\""},  {U'\u201F', "\""},  {U'\u2033', "\""},
        {U'\u2026', "..."}, {U'\u2032', "'"},   {U'\u201B', "'"},   {U'\u00F7', ":"},   {U'\u2264', "<="},
        {U'\u2265', ">="},  {U'\u2260', "<>"},  {U'\u2009', " "},   {U'\u202F', " "},   {U'\u2007', " "},
    };
    // A linear search over the fixed table; a character that is not in it gives an empty string.
    for (const StandIn& s : kStandIns)
        if (s.ch == ch)
            return s.text;
    return {};
}
