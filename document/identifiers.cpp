/*
 * Checks and makes slide identifiers, which are 32 hexadecimal digits formed from the four GUID
 * fields.
 */
#include "document/identifiers.h"

#include <cstdio>

bool IsValidID(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool lower = c >= 'a' && c <= 'f';
        const bool upper = c >= 'A' && c <= 'F';
        if (!digit && !lower && !upper)
            return false;
    }
    return true;
}

std::string FormatGUID(uint32_t data1, uint16_t data2, uint16_t data3, const std::array<uint8_t, 8>& data4)
{
    // The 33 bytes hold the 16 digits of the first three fields plus the terminator. The buffer is
    // then reused for each two-digit byte, giving 32 digits in all. For example, data1 0x1A prints
    // as 0000001A.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08X%04X%04X", static_cast<unsigned>(data1), static_cast<unsigned>(data2),
                  static_cast<unsigned>(data3));
    std::string out(buf);
    for (uint8_t b : data4) {
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(b));
        out += buf;
    }
    return out;
}

std::string NewGUID(RandomSource& random)
{
    const auto data1 = static_cast<uint32_t>(random.Uniform(0, 0xFFFFFFFFll));
    const auto data2 = static_cast<uint16_t>(random.Uniform(0, 0xFFFF));
    // For draws up to 0x0FFF, the OR makes the top nibble 4, which marks version 4.
    const auto data3 = static_cast<uint16_t>((random.Uniform(0, 0x0FFF)) | 0x4000);
    std::array<uint8_t, 8> data4{};
    for (uint8_t& b : data4)
        b = static_cast<uint8_t>(random.Uniform(0, 0xFF));
    // Keeps the low six bits and sets the top two to binary 10, the GUID variant, so the byte lies
    // in 0x80..0xBF.
    data4[0] = static_cast<uint8_t>((data4[0] & 0x3F) | 0x80);
    return FormatGUID(data1, data2, data3, data4);
}

std::string NewGUID()
{
    // Uses the program-wide source returned by CurrentRandomSource.
    return NewGUID(CurrentRandomSource());
}
