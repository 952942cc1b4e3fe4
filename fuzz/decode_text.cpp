// Decoding texts from hostile arrays: never crashes, always yields valid UTF-8 that re-encodes.
#include "document/cp1251.h"
#include "document/text_codec.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Only whole 4-byte groups become elements; up to three trailing bytes are dropped, and an
    // input under 4 bytes gives an empty array.
    std::vector<int32_t> elements(size / 4);
    if (!elements.empty())
        std::memcpy(elements.data(), data, elements.size() * 4);
    const std::string text = DecodeText(Variant::LongArray(elements));
    if (Cp1251ToUtf8(Utf8ToCp1251(text)) != text)
        std::abort();
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string bytes = Utf8ToCp1251(raw);
    // Converting to the single-byte code page must never lengthen the text, whatever bytes raw
    // holds.
    if (bytes.size() > raw.size())
        std::abort();
    return 0;
}
