/*
 * Implements Variant, a 16-byte tagged value holding Empty, Null, the numeric kinds, Currency as
 * an int64 scaled by kCurrencyScale, Date, Text, Boolean, Byte or an Array. An array lives in a
 * heap ArrayData in one of three forms: packed, with fixed-size elements back to back in the
 * file's little-endian layout; compact, where a list of Variants or texts keeps each element's
 * file-form bytes in one buffer indexed by starts, with kEmptySlot and kNullSlot marks; or whole,
 * as a vector of Variants. Reads through ItemAt and Items decode on demand. Writes through
 * SetItem, Append and ResizeUpper convert to the element kind, append bytes to a compact buffer
 * and collect garbage, and switch a compact list to whole form through MakeWhole when it gets a
 * value it cannot keep. Conversions, two kinds of equality and the Held counts complete it.
 */
#include "document/variant.h"

#include "document/cp1251.h"

#include "document/numeric.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Kinds whose payload is an exact integer in payload_.whole. Currency is left out because its
// payload is scaled.
bool IsWholeKind(VarKind k)
{
    return k == VarKind::Integer || k == VarKind::Long || k == VarKind::Boolean || k == VarKind::Byte;
}

// Kinds whose payload is payload_.real.
bool IsRealKind(VarKind k)
{
    return k == VarKind::Single || k == VarKind::Double || k == VarKind::Date;
}

// Trims spaces and tabs, drops one leading '+' and reads commas as decimal points, so " +1,5 "
// gives 1.5 and "1,000" gives 1. from_chars must consume everything, and infinities and NaN are
// rejected.
std::optional<double> ParseNumber(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    std::string s = text.substr(begin, end - begin + 1);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    for (char& c : s) {
        if (c == ',')
            c = '.';
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whole number from a value scaled by 10 000, halves to even.
int64_t RoundScaled(int64_t scaled)
{
    // Truncating division leaves r with the sign of scaled. 25000 gives 2 (a half, q even), 35000
    // gives 4, and -15000 gives q = -1, r = -5000, then -2.
    int64_t q = scaled / kCurrencyScale;
    int64_t r = scaled % kCurrencyScale;
    int64_t sign = scaled < 0 ? -1 : 1;
    int64_t a = r < 0 ? -r : r;
    if (a > kCurrencyScale / 2 || (a == kCurrencyScale / 2 && (q % 2) != 0))
        q += sign;
    return q;
}

std::optional<int64_t> WholeFromReal(double value, double lo, double hi)
{
    // The half-unit margin lets values that round into the range through. The check after rounding
    // catches the edge: 2147483647.5 passes here but rounds to 2147483648 and is rejected.
    if (!std::isfinite(value) || value < lo - 0.5 || value > hi + 0.5)
        return std::nullopt;
    int64_t r = RoundHalfEven(value);
    if (r < lo || r > hi)
        return std::nullopt;
    return r;
}

std::string FormatReal(double value)
{
    char buf[64];
    // Shortest text that reads back to the same double.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc())
        return "0";
    return std::string(buf, ptr);
}

std::string FormatCurrency(int64_t scaled)
{
    bool negative = scaled < 0;
    // Negating through uint64_t keeps the smallest int64 exact.
    uint64_t a = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string s = std::to_string(a / kCurrencyScale);
    uint64_t frac = a % kCurrencyScale;
    if (frac != 0) {
        // Adding the scale and dropping the first digit pads the fraction to four digits. frac 50
        // gives "0050", then "005" once trailing zeros go, so -12345 prints as "-1.2345".
        std::string f = std::to_string(frac + kCurrencyScale).substr(1);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return negative ? "-" + s : s;
}

} // namespace

// Kinds an array may have as its element kind. Array and anything unknown fall to false.
bool IsElementKind(VarKind kind)
{
    switch (kind) {
    case VarKind::Empty: case VarKind::Null: case VarKind::Integer: case VarKind::Long:
    case VarKind::Single: case VarKind::Double: case VarKind::Currency: case VarKind::Date:
    case VarKind::Text: case VarKind::Boolean: case VarKind::Variant: case VarKind::Byte:
        return true;
    default:
        return false;
    }
}

// ---- storage ----

static_assert(sizeof(Variant) == 16, "array elements of Variant stay small");

// Copies the tag and payload bits, then deep-copies a text or array so that the two values never
// share heap data. A null text pointer stands for the empty text and is not copied. A copied
// compact array with garbage is compacted at once.
Variant::Variant(const Variant& other)
    : kind_(other.kind_), elementKind_(other.elementKind_), lowerBound_(other.lowerBound_), payload_(other.payload_)
{
    if (kind_ == VarKind::Text && other.payload_.text)
        payload_.text = new std::string(*other.payload_.text);
    else if (kind_ == VarKind::Array) {
        payload_.array = new ArrayData(*other.payload_.array);
        if (payload_.array->garbage > 0)
            CollectGarbage();
    }
}

// Takes the heap pointer and leaves other Empty, so only one value ever deletes it.
Variant::Variant(Variant&& other) noexcept
    : kind_(other.kind_), elementKind_(other.elementKind_), lowerBound_(other.lowerBound_), payload_(other.payload_)
{
    other.kind_ = VarKind::Empty;
    other.payload_.whole = 0;
}

Variant& Variant::operator=(const Variant& other)
{
    // Copying into a temporary and moving it in keeps the old payload alive until the copy is
    // complete.
    if (this != &other)
        *this = Variant(other);
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        // Taken from other first: other may be one of this array's elements.
        const VarKind kind = other.kind_;
        const Payload payload = other.payload_;
        elementKind_ = other.elementKind_;
        lowerBound_ = other.lowerBound_;
        other.kind_ = VarKind::Empty;
        other.payload_.whole = 0;
        // Only Text and Array own heap data. Release reads just kind_ and payload_, so updating
        // elementKind_ and lowerBound_ first is harmless.
        if (kind_ == VarKind::Text || kind_ == VarKind::Array)
            Release();
        kind_ = kind;
        payload_ = payload;
    }
    return *this;
}

void Variant::Release() noexcept
{
    if (kind_ == VarKind::Text)
        delete payload_.text;
    else if (kind_ == VarKind::Array)
        delete payload_.array;
    kind_ = VarKind::Empty;
    payload_.whole = 0;
}

// All element kinds except Text and Variant have a fixed size, so their arrays are stored as raw
// bytes.
bool Variant::IsPackedKind(VarKind elementKind)
{
    return IsElementKind(elementKind) && elementKind != VarKind::Text && elementKind != VarKind::Variant;
}

namespace {

// Packed bytes are memcpy'd to and from native values, which matches the file only on a
// little-endian target.
static_assert(std::endian::native == std::endian::little, "packed arrays keep the files' little-endian form");

template <typename T>
void StorePackedValue(uint8_t* p, T v)
{
    // memcpy rather than a pointer cast, because elements at position * size may be misaligned.
    std::memcpy(p, &v, sizeof v);
}

} // namespace

Variant Variant::PackedItem(size_t position) const
{
    // Decodes the element at a zero-based position. Booleans are already 0 or -1 in the buffer, so
    // they are wrapped without conversion.
    const uint8_t* p = payload_.array->packed.data() + position * PackedSize(elementKind_);
    switch (elementKind_) {
    case VarKind::Null: return Null();
    case VarKind::Integer: return Integer(LoadPacked<int16_t>(p));
    case VarKind::Boolean: return Whole(VarKind::Boolean, LoadPacked<int16_t>(p));
    case VarKind::Long: return Long(LoadPacked<int32_t>(p));
    case VarKind::Single: return Single(LoadPacked<float>(p));
    case VarKind::Double: return Double(LoadPacked<double>(p));
    case VarKind::Date: return Date(LoadPacked<double>(p));
    case VarKind::Currency: return CurrencyRaw(LoadPacked<int64_t>(p));
    case VarKind::Byte: return Byte(*p);
    default: return Variant();
    }
}

// Callers convert value to elementKind_ first, so the narrowing casts below only re-encode values
// already in range. Currency is stored as its raw scaled integer.
void Variant::StorePacked(size_t position, const Variant& value)
{
    uint8_t* p = payload_.array->packed.data() + position * PackedSize(elementKind_);
    switch (elementKind_) {
    case VarKind::Integer: case VarKind::Boolean: StorePackedValue(p, static_cast<int16_t>(value.IntValue())); break;
    case VarKind::Long: StorePackedValue(p, static_cast<int32_t>(value.IntValue())); break;
    case VarKind::Single: StorePackedValue(p, static_cast<float>(value.RealValue())); break;
    case VarKind::Double: case VarKind::Date: StorePackedValue(p, value.RealValue()); break;
    case VarKind::Currency: StorePackedValue(p, value.IntValue()); break;
    case VarKind::Byte: *p = static_cast<uint8_t>(value.IntValue()); break;
    default: break; // Empty, Null: nothing stored
    }
}

// ---- compact lists ----
//
// A compact list keeps each element in its file form, appended to one buffer: a 16-bit type code, then the
// data; an array has the dimension count 1, its 32-bit element count and lower bound before the packed
// elements. A compact array of texts keeps each text as the file has it inside such an array: its 16-bit
// length and bytes, no type code (StoredLength). Empty and Null elements, and empty texts, are starts of
// their own and take no bytes. Storing over an element appends the new form and leaves the old bytes as
// garbage, which is collected once it is half the buffer.

namespace {

constexpr size_t kArrayHeadBytes = 12; // type code, dimensions, count, lower bound

// Whether a compactable value holds, at any depth, an array of Empty or Null kind.
bool HoldsDataless(const Variant& value)
{
    if (!value.IsArray())
        return false;
    if (value.ElementKind() != VarKind::Variant)
        return value.ElementKind() == VarKind::Empty || value.ElementKind() == VarKind::Null;
    if (value.IsCompact())
        return value.HoldsDatalessArrays();
    const VariantItems items = value.Items();
    return std::any_of(items.begin(), items.end(), HoldsDataless);
}

// Whether a text stored in its file form (Windows-1251, a 16-bit length) reads back as the same text.
bool TextKeepsFileForm(const std::string& utf8)
{
    // More than 4 × 65535 UTF-8 bytes cannot fit in 65535 single-byte characters, so the
    // conversion is skipped.
    if (utf8.size() > 4 * size_t{UINT16_MAX}) // four bytes at most per character
        return false;
    const auto bytes = Utf8ToCp1251Exactly(utf8);
    // A conversion with no value, or one longer than the 16-bit length allows, would not read back
    // as the same text.
    return bytes && bytes->size() <= UINT16_MAX;
}

template <typename T>
void AppendValue(std::vector<uint8_t>& out, T v)
{
    uint8_t raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    out.insert(out.end(), raw, raw + sizeof v);
}

} // namespace

// Whether a value can sit in a compact list. Texts must keep their file form, scalars always can,
// and arrays of a fixed-size kind can. A list or text array can if it is already compact, or if
// every element can, checked recursively.
bool Variant::IsCompactable(const Variant& value)
{
    if (value.kind_ == VarKind::Text)
        return TextKeepsFileForm(value.TextValue());
    if (!value.IsArray())
        return true;
    if (value.elementKind_ != VarKind::Variant && value.elementKind_ != VarKind::Text)
        return IsPackedKind(value.elementKind_);
    if (value.payload_.array->compact)
        return true;
    const auto& items = value.payload_.array->items;
    return std::all_of(items.begin(), items.end(), IsCompactable);
}

namespace {

constexpr uint16_t kListCode = kArrayFlag | static_cast<uint16_t>(VarKind::Variant);
constexpr uint16_t kBooleanCode = static_cast<uint16_t>(VarKind::Boolean);

} // namespace

// Walks the element count at p + 4, adding 2 plus the 16-bit length of each text after the 12-byte
// head.
size_t Variant::EncodedTextArrayLength(const uint8_t* p)
{
    size_t length = kArrayHeadBytes;
    for (int32_t i = LoadPacked<int32_t>(p + 4); i > 0; --i)
        length += 2 + size_t{LoadPacked<uint16_t>(p + length)};
    return length;
}

// Sums the file-form length of each element after the head, recursing through EncodedLength.
size_t Variant::EncodedListLength(const uint8_t* p)
{
    size_t length = kArrayHeadBytes;
    for (int32_t i = LoadPacked<int32_t>(p + 4); i > 0; --i)
        length += EncodedLength(p + length);
    return length;
}

namespace {

// A text's file form without its type code: 16-bit length, then its bytes in the file's charset.
void AppendTextData(std::vector<uint8_t>& out, const std::string& utf8)
{
    const std::string bytes = Utf8ToCp1251(utf8);
    AppendValue(out, static_cast<uint16_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The text whose data (as AppendTextData writes it) starts at p.
std::string TextOfData(const uint8_t* p)
{
    return Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(p + 2), LoadPacked<uint16_t>(p)));
}

// Appends the file form of a compactable value.
void AppendEncoded(std::vector<uint8_t>& out, const Variant& value)
{
    // The type code of an array carries kArrayFlag, so a reader can tell arrays from scalars from
    // the code alone.
    AppendValue<uint16_t>(out, value.TypeCode());
    if (value.IsArray()) {
        AppendValue<uint16_t>(out, 1);
        AppendValue<int32_t>(out, static_cast<int32_t>(value.Count()));
        AppendValue<int32_t>(out, value.LowerBound());
        if (value.ElementKind() == VarKind::Text) { // each text's length and bytes, without a type code
            for (const Variant& text : value.Items())
                AppendTextData(out, text.TextValue());
        } else if (value.ElementKind() != VarKind::Variant) {
            out.insert(out.end(), value.PackedData(), value.PackedData() + value.PackedBytes());
        } else if (value.IsCompact()) {
            for (size_t i = 0; i < value.Count(); ++i) {
                const auto encoded = value.EncodedItem(i);
                out.insert(out.end(), encoded.begin(), encoded.end());
            }
        } else {
            for (const Variant& item : value.Items())
                AppendEncoded(out, item);
        }
        return;
    }
    switch (value.Kind()) {
    case VarKind::Integer: case VarKind::Boolean: AppendValue(out, static_cast<int16_t>(value.IntValue())); break;
    case VarKind::Long: AppendValue(out, static_cast<int32_t>(value.IntValue())); break;
    case VarKind::Single: AppendValue(out, static_cast<float>(value.RealValue())); break;
    case VarKind::Double: case VarKind::Date: AppendValue(out, value.RealValue()); break;
    case VarKind::Currency: AppendValue(out, value.IntValue()); break;
    case VarKind::Byte: out.push_back(static_cast<uint8_t>(value.IntValue())); break;
    case VarKind::Text: AppendTextData(out, value.TextValue()); break;
    default: break; // Empty, Null
    }
}

// Any nonzero 16-bit value becomes -1.
void NormaliseBooleans(uint8_t* p, size_t count)
{
    for (size_t i = 0; i < count; ++i, p += 2) {
        const int16_t v = LoadPacked<int16_t>(p) != 0 ? -1 : 0;
        std::memcpy(p, &v, 2);
    }
}

// A text's bytes without a character as "?", for its file form at p without the type code; its length.
size_t NormaliseTextData(uint8_t* p)
{
    const uint16_t length = LoadPacked<uint16_t>(p);
    std::replace(p + 2, p + 2 + length, kByteWithoutCharacter, kUnmappableCode);
    return 2 + size_t{length};
}

// Booleans are kept as 0 / -1 whatever a file held, and a text's bytes without a character as "?" (what
// the text reads as); walks one element in its file form, returns its length.
size_t NormaliseEncoded(uint8_t* p)
{
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (code == static_cast<uint16_t>(VarKind::Text))
        NormaliseTextData(p + 2);
    if (code == kTextArrayCode) {
        uint8_t* text = p + kArrayHeadBytes;
        for (int32_t i = LoadPacked<int32_t>(p + 4); i > 0; --i)
            text += NormaliseTextData(text);
    }
    if (code == kBooleanCode)
        NormaliseBooleans(p + 2, 1);
    else if (code == (kArrayFlag | kBooleanCode))
        NormaliseBooleans(p + kArrayHeadBytes, static_cast<size_t>(LoadPacked<int32_t>(p + 4)));
    // Only a list can hold Booleans or texts at deeper levels, so every other code is measured and
    // left alone.
    if (code != kListCode)
        return Variant::EncodedLength(p);
    size_t length = kArrayHeadBytes;
    // Recursing both normalises nested elements and sums their lengths to step over the list.
    for (int32_t i = LoadPacked<int32_t>(p + 4); i > 0; --i)
        length += NormaliseEncoded(p + length);
    return length;
}

} // namespace

// Builds a compact list from elements already in file form at encoded + starts[i]. Starts at or
// above kNullSlot are Empty or Null marks and take no bytes. normalise rewrites Booleans and
// unmappable text bytes in the copy, and holdsDataless is taken as given.
Variant Variant::CompactList(const uint8_t* encoded, size_t encodedSize, std::vector<uint32_t> starts,
                             int32_t lowerBound, bool normalise, bool holdsDataless)
{
    Variant v = NewArray(VarKind::Variant, lowerBound);
    ArrayData& data = *v.payload_.array;
    data.compact = true;
    data.holdsDataless = holdsDataless;
    data.count = starts.size();
    // With no marks, the starts are kept as given and the whole buffer is copied in one go.
    if (std::none_of(starts.begin(), starts.end(), [](uint32_t start) { return start >= kNullSlot; })) {
        data.packed.assign(encoded, encoded + encodedSize); // the elements back to back: one copy
    } else {
        // Otherwise only the live elements are measured and copied, and each start is rewritten to
        // its offset in the new buffer.
        size_t live = 0;
        for (const uint32_t start : starts)
            if (start < kNullSlot)
                live += EncodedLength(encoded + start);
        data.packed.reserve(live);
        for (uint32_t& start : starts) {
            if (start >= kNullSlot)
                continue;
            const uint8_t* p = encoded + start;
            start = static_cast<uint32_t>(data.packed.size());
            data.packed.insert(data.packed.end(), p, p + EncodedLength(p));
        }
    }
    if (normalise)
        for (const uint32_t start : starts)
            if (start < kNullSlot)
                NormaliseEncoded(data.packed.data() + start);
    data.starts = std::move(starts);
    return v;
}

// Builds a compact text array from count texts in file form (16-bit length, then bytes). The first
// pass sizes the buffer for the non-empty texts; the second copies them and gives empty texts the
// kEmptySlot mark.
Variant Variant::CompactTexts(const uint8_t* texts, size_t count, int32_t lowerBound, bool normalise)
{
    Variant v = NewArray(VarKind::Text, lowerBound);
    ArrayData& data = *v.payload_.array;
    data.compact = true;
    data.count = count;
    data.starts.reserve(count);
    size_t bytes = 0;
    const uint8_t* text = texts;
    for (size_t i = 0; i < count; ++i) {
        const size_t length = LoadPacked<uint16_t>(text);
        bytes += length > 0 ? 2 + length : 0;
        text += 2 + length;
    }
    data.packed.reserve(bytes);
    text = texts;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t length = LoadPacked<uint16_t>(text);
        if (length == 0) {
            data.starts.push_back(kEmptySlot); // the empty text, the default of the kind, takes no bytes
        } else {
            // Each text as the file has it in an array of texts: without a type code.
            data.starts.push_back(static_cast<uint32_t>(data.packed.size()));
            data.packed.insert(data.packed.end(), text, text + 2 + length);
            if (normalise)
                NormaliseTextData(data.packed.data() + data.starts.back());
        }
        text += 2 + size_t{length};
    }
    return v;
}

size_t Variant::StoredLength(const uint8_t* p) const
{
    // An element of a text array is stored without a type code, as 2 bytes of length plus its
    // bytes.
    if (elementKind_ == VarKind::Text)
        return 2 + size_t{LoadPacked<uint16_t>(p)};
    return EncodedLength(p);
}

// Decodes one stored element into a standalone Variant. Nested arrays come back compact or packed
// like their parent's bytes, and their bytes are not normalised again.
Variant Variant::CompactItem(size_t position) const
{
    const ArrayData& data = *payload_.array;
    const uint32_t slot = data.starts[position];
    if (slot == kEmptySlot)
        return elementKind_ == VarKind::Text ? Text({}) : Variant(); // the element kind's default
    if (slot == kNullSlot)
        return Null();
    const uint8_t* p = data.packed.data() + slot;
    if (elementKind_ == VarKind::Text)
        return Text(TextOfData(p));
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (code == kTextArrayCode)
        return CompactTexts(p + kArrayHeadBytes, static_cast<size_t>(LoadPacked<int32_t>(p + 4)),
                            LoadPacked<int32_t>(p + 8), false);
    if (code == kListCode) {
        // Recovers each nested element's offset by walking the lengths from the end of the head.
        std::vector<uint32_t> starts(static_cast<size_t>(LoadPacked<int32_t>(p + 4)));
        uint32_t at = 0;
        for (uint32_t& start : starts) {
            start = at;
            at += static_cast<uint32_t>(EncodedLength(p + kArrayHeadBytes + at));
        }
        // What the whole list holds, an element of it may hold.
        return CompactList(p + kArrayHeadBytes, at, std::move(starts), LoadPacked<int32_t>(p + 8), false,
                           data.holdsDataless);
    }
    // Any other array code holds a fixed-size kind, rebuilt as a packed array.
    if (code & kArrayFlag)
        return PackedArray(static_cast<VarKind>(code & ~kArrayFlag), p + kArrayHeadBytes,
                           static_cast<size_t>(LoadPacked<int32_t>(p + 4)), LoadPacked<int32_t>(p + 8));
    if (code == static_cast<uint16_t>(VarKind::Text))
        return Text(TextOfData(p + 2));
    // A scalar is read as the one element of a packed array of its kind.
    const auto kind = static_cast<VarKind>(code);
    Variant scalar;
    scalar.kind_ = kind;
    scalar.payload_.whole = 0;
    p += 2;
    switch (kind) {
    case VarKind::Integer: case VarKind::Boolean: scalar.payload_.whole = LoadPacked<int16_t>(p); break;
    case VarKind::Long: scalar.payload_.whole = LoadPacked<int32_t>(p); break;
    case VarKind::Single: scalar.payload_.real = LoadPacked<float>(p); break;
    case VarKind::Double: case VarKind::Date: scalar.payload_.real = LoadPacked<double>(p); break;
    case VarKind::Currency: scalar.payload_.whole = LoadPacked<int64_t>(p); break;
    case VarKind::Byte: scalar.payload_.whole = *p; break;
    default: break;
    }
    return scalar;
}

// Stores value at position, or appends it when position equals count. A whole list just assigns. A
// compact list appends the value's bytes and points the slot at them.
void Variant::StoreInList(size_t position, Variant value)
{
    ArrayData& data = *payload_.array;
    if (!data.compact) {
        if (position == data.count) {
            data.items.push_back(std::move(value));
            ++data.count;
        } else {
            data.items[position] = std::move(value);
        }
        return;
    }
    // A value with no lossless file form, or a buffer that has reached half of kNullSlot, turns
    // the list whole. The second condition keeps every offset below the mark values.
    if (!IsCompactable(value) || data.packed.size() >= kNullSlot / 2) {
        MakeWhole();
        StoreInList(position, std::move(value));
        return;
    }
    // Once set, the flag stays set even if the dataless element is later overwritten.
    data.holdsDataless = data.holdsDataless || HoldsDataless(value);
    uint32_t slot = kEmptySlot;
    if (value.IsNull()) {
        slot = kNullSlot;
    } else if (elementKind_ == VarKind::Text) {
        slot = static_cast<uint32_t>(data.packed.size());
        AppendTextData(data.packed, value.TextValue());
    } else if (!value.IsEmpty()) {
        slot = static_cast<uint32_t>(data.packed.size());
        AppendEncoded(data.packed, value);
    }
    if (position == data.count) {
        data.starts.push_back(slot);
        ++data.count;
    } else {
        // The overwritten element's bytes stay in the buffer as garbage. Marks had no bytes to
        // count.
        const uint32_t old = data.starts[position];
        if (old < kNullSlot)
            data.garbage += StoredLength(data.packed.data() + old);
        data.starts[position] = slot;
    }
    // Collects only when garbage exceeds 4096 bytes and over half the buffer. 5200 of 10000
    // collects; 3000 of 5000 does not.
    if (data.garbage > 4096 && data.garbage > data.packed.size() / 2)
        CollectGarbage();
}

// Copies the live elements into a fresh buffer in slot order and rewrites their starts, so the
// starts rise afterwards. Marks are left as they are.
void Variant::CollectGarbage()
{
    ArrayData& data = *payload_.array;
    std::vector<uint8_t> live;
    live.reserve(data.packed.size() - data.garbage);
    for (uint32_t& slot : data.starts) {
        if (slot >= kNullSlot)
            continue;
        const uint8_t* p = data.packed.data() + slot;
        slot = static_cast<uint32_t>(live.size());
        live.insert(live.end(), p, p + StoredLength(p));
    }
    data.packed = std::move(live);
    data.garbage = 0;
}

// Decodes every element with CompactItem into items, then drops the compact buffer, starts and
// garbage count.
void Variant::MakeWhole()
{
    ArrayData& data = *payload_.array;
    std::vector<Variant> items;
    items.reserve(data.count);
    for (size_t i = 0; i < data.count; ++i)
        items.push_back(CompactItem(i));
    data.items = std::move(items);
    data.packed = {};
    data.starts = {};
    data.garbage = 0;
    data.compact = false;
}

bool Variant::IsCompact() const { return Compact(); }

// The stored bytes of one element. Marks give a two-byte code with no data, and a non-compact
// array or out-of-range position gives an empty span.
std::span<const uint8_t> Variant::EncodedItem(size_t position) const
{
    const uint8_t* p = EncodedItemData(position);
    if (!p)
        return {};
    return {p, StoredLength(p)};
}

const uint8_t* Variant::EncodedItemData(size_t position) const
{
    static const uint8_t empty[2] = {0, 0};
    static const uint8_t null[2] = {1, 0};
    if (!Compact() || position >= payload_.array->count)
        return nullptr;
    const ArrayData& data = *payload_.array;
    const uint32_t slot = data.starts[position];
    if (slot == kEmptySlot)
        return empty; // also the empty text's length, in an array of texts
    if (slot == kNullSlot)
        return null;
    return data.packed.data() + slot;
}

std::span<const uint8_t> Variant::EncodedElements() const
{
    // Returns the buffer only when it is exactly the elements' file forms back to back in slot
    // order.
    if (!Compact() || elementKind_ != VarKind::Variant) // an array of texts keeps type codes its file lacks
        return {};
    const ArrayData& data = *payload_.array;
    if (data.garbage != 0 || data.holdsDataless || (data.count > 0 && data.starts[0] != 0))
        return {};
    // With no byte left behind, starts that rise (no Empty or Null marks among them) leave no room between
    // the elements either.
    for (size_t i = 1; i < data.count; ++i)
        if (data.starts[i] <= data.starts[i - 1] || data.starts[i] >= kNullSlot)
            return {};
    return {data.packed.data(), data.packed.size()};
}

// Views a packed array's bytes in place. The pointer is only good while the array is not changed.
std::optional<PackedSpan> Variant::AsPackedSpan() const
{
    if (!Packed())
        return std::nullopt;
    return PackedSpan{elementKind_, lowerBound_, payload_.array->count, payload_.array->packed.data()};
}

// For an element of a list that is itself a packed array, gives a view of its bytes without
// decoding it. A packed array has no such elements, so it returns nullopt.
std::optional<PackedSpan> Variant::PackedItemSpan(int64_t index) const
{
    if (!HasIndex(index) || Packed())
        return std::nullopt;
    const size_t position = static_cast<size_t>(index - lowerBound_);
    const ArrayData& data = *payload_.array;
    if (!data.compact)
        return data.items[position].AsPackedSpan();
    const uint32_t slot = data.starts[position];
    if (slot >= kNullSlot || elementKind_ != VarKind::Variant)
        return std::nullopt;
    const uint8_t* p = data.packed.data() + slot;
    const uint16_t code = LoadPacked<uint16_t>(p);
    // Scalars and nested lists have no packed bytes to view.
    if (!(code & kArrayFlag) || code == kListCode)
        return std::nullopt;
    return PackedSpan{static_cast<VarKind>(code & ~kArrayFlag), LoadPacked<int32_t>(p + 8),
                      static_cast<size_t>(LoadPacked<int32_t>(p + 4)), p + kArrayHeadBytes};
}

// ---- making values ----

Variant Variant::Whole(VarKind kind, int64_t value)
{
    Variant v;
    v.kind_ = kind;
    v.payload_.whole = value;
    return v;
}

Variant Variant::Real(VarKind kind, double value)
{
    Variant v;
    v.kind_ = kind;
    v.payload_.real = value;
    return v;
}

Variant Variant::Null() { return Whole(VarKind::Null, 0); }
Variant Variant::Integer(int16_t value) { return Whole(VarKind::Integer, value); }
Variant Variant::Long(int32_t value) { return Whole(VarKind::Long, value); }
Variant Variant::Single(float value) { return Real(VarKind::Single, value); }
Variant Variant::Double(double value) { return Real(VarKind::Double, value); }
// Scales by kCurrencyScale and rounds with RoundHalfEven, so 1.5 is stored as 15000.
Variant Variant::Currency(double value) { return CurrencyRaw(RoundHalfEven(value * kCurrencyScale)); }
Variant Variant::CurrencyRaw(int64_t scaled) { return Whole(VarKind::Currency, scaled); }
Variant Variant::Date(double value) { return Real(VarKind::Date, value); }
// True is stored as -1, matching the normalised file form.
Variant Variant::Boolean(bool value) { return Whole(VarKind::Boolean, value ? -1 : 0); }
Variant Variant::Byte(uint8_t value) { return Whole(VarKind::Byte, value); }

Variant Variant::Text(std::string utf8)
{
    Variant v;
    v.kind_ = VarKind::Text;
    // The empty text allocates nothing. TextValue maps the null pointer to an empty string.
    v.payload_.text = utf8.empty() ? nullptr : new std::string(std::move(utf8));
    return v;
}

Variant Variant::DefaultOf(VarKind kind)
{
    switch (kind) {
    case VarKind::Null: return Null();
    case VarKind::Integer: return Integer(0);
    case VarKind::Long: return Long(0);
    case VarKind::Single: return Single(0);
    case VarKind::Double: return Double(0);
    case VarKind::Currency: return CurrencyRaw(0);
    case VarKind::Date: return Date(0);
    case VarKind::Text: return Text({});
    case VarKind::Boolean: return Boolean(false);
    case VarKind::Byte: return Byte(0);
    default: return Variant();
    }
}

Variant Variant::NewArray(VarKind elementKind, int32_t lowerBound)
{
    Variant v;
    v.payload_.array = new ArrayData;
    v.kind_ = VarKind::Array;
    // Element kinds that IsElementKind rejects, Array among them, become Variant.
    v.elementKind_ = IsElementKind(elementKind) ? elementKind : VarKind::Variant;
    v.lowerBound_ = lowerBound;
    return v;
}

Variant Variant::Array(VarKind elementKind, size_t count, int32_t lowerBound)
{
    Variant v = NewArray(elementKind, lowerBound);
    v.payload_.array->count = count;
    // Packed elements are zero bytes. A Variant list starts compact with every slot marked Empty
    // and no buffer. Text arrays hold whole empty texts.
    if (v.Packed())
        v.payload_.array->packed.assign(count * PackedSize(v.elementKind_), 0); // every kind's default is all zero
    else if (v.elementKind_ == VarKind::Variant) {
        v.payload_.array->compact = true;
        v.payload_.array->starts.assign(count, kEmptySlot);
    } else
        v.payload_.array->items.assign(count, DefaultOf(v.elementKind_));
    return v;
}

// Items of the wrong kind are converted, falling back to the kind's default when conversion fails,
// so the text "abc" in a Long array becomes 0.
Variant Variant::ArrayOf(VarKind elementKind, std::vector<Variant> items, int32_t lowerBound)
{
    Variant v = NewArray(elementKind, lowerBound);
    ArrayData& data = *v.payload_.array;
    data.count = items.size();
    if (v.Packed()) {
        data.packed.resize(items.size() * PackedSize(v.elementKind_));
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind_ == v.elementKind_)
                v.StorePacked(i, items[i]);
            else
                v.StorePacked(i, items[i].ConvertTo(v.elementKind_).value_or(DefaultOf(v.elementKind_)));
        }
        return v;
    }
    if (v.elementKind_ != VarKind::Variant) {
        for (Variant& item : items) {
            if (item.kind_ != v.elementKind_)
                item = item.ConvertTo(v.elementKind_).value_or(DefaultOf(v.elementKind_));
        }
    } else if (std::all_of(items.begin(), items.end(), IsCompactable)) {
        // count is reset so that each StoreInList call appends at the end.
        data.count = 0;
        data.compact = true;
        data.starts.reserve(items.size());
        for (Variant& item : items)
            v.StoreInList(data.count, std::move(item));
        return v;
    }
    data.items = std::move(items);
    return v;
}

Variant Variant::LongArray(const int32_t* values, size_t count)
{
    // Reads the int32 values as raw bytes, which is the packed layout on a little-endian target.
    return PackedArray(VarKind::Long, reinterpret_cast<const uint8_t*>(values), count);
}

Variant Variant::LongArray(const std::vector<int32_t>& values)
{
    return LongArray(values.data(), values.size());
}

Variant Variant::PackedArray(VarKind elementKind, const uint8_t* data, size_t count, int32_t lowerBound)
{
    // A kind without a fixed size gives Empty rather than an array.
    if (!IsPackedKind(elementKind))
        return Variant();
    Variant v = NewArray(elementKind, lowerBound);
    v.payload_.array->count = count;
    const size_t bytes = count * PackedSize(elementKind);
    if (bytes > 0)
        v.payload_.array->packed.assign(data, data + bytes);
    // Booleans from outside are normalised to 0 or -1, as NormaliseBooleans does for files.
    if (elementKind == VarKind::Boolean) {
        for (size_t i = 0; i < count; ++i) {
            uint8_t* p = v.payload_.array->packed.data() + 2 * i;
            StorePackedValue<int16_t>(p, LoadPacked<int16_t>(p) != 0 ? -1 : 0);
        }
    }
    return v;
}

uint16_t Variant::TypeCode() const
{
    if (IsArray())
        return static_cast<uint16_t>(kArrayFlag | static_cast<uint16_t>(elementKind_));
    return static_cast<uint16_t>(kind_);
}

bool Variant::IsNumber() const
{
    return IsWholeKind(kind_) || IsRealKind(kind_) || kind_ == VarKind::Currency;
}

int64_t Variant::IntValue() const
{
    // Any kind not handled here gives 0. Currency gives its raw scaled value.
    return (IsWholeKind(kind_) || kind_ == VarKind::Currency) ? payload_.whole : 0;
}

double Variant::RealValue() const
{
    return IsRealKind(kind_) ? payload_.real : 0;
}

const std::string& Variant::TextValue() const
{
    static const std::string empty;
    return kind_ == VarKind::Text && payload_.text ? *payload_.text : empty;
}

// Empty counts as 0, Currency is unscaled, and text is parsed with ParseNumber. Null and arrays
// give nullopt.
std::optional<double> Variant::ToDouble() const
{
    if (kind_ == VarKind::Empty)
        return 0.0;
    if (IsWholeKind(kind_))
        return static_cast<double>(payload_.whole);
    if (kind_ == VarKind::Currency)
        return static_cast<double>(payload_.whole) / kCurrencyScale;
    if (IsRealKind(kind_))
        return payload_.real;
    if (kind_ == VarKind::Text)
        return ParseNumber(TextValue());
    return std::nullopt;
}

std::optional<int64_t> Variant::ToCurrencyScaled() const
{
    if (kind_ == VarKind::Empty)
        return 0;
    // Whole kinds scale exactly in integers. Everything else goes through a double, rounded and
    // bounded just inside int64 at ±9.2e18.
    if (IsWholeKind(kind_))
        return payload_.whole * kCurrencyScale;
    if (kind_ == VarKind::Currency)
        return payload_.whole;
    std::optional<double> d = ToDouble();
    if (!d)
        return std::nullopt;
    return WholeFromReal(*d * kCurrencyScale, -9.2e18, 9.2e18);
}

std::optional<int32_t> Variant::ToLong() const
{
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    int64_t whole = 0;
    if (kind_ == VarKind::Empty) {
        whole = 0;
    } else if (IsWholeKind(kind_)) {
        whole = payload_.whole;
    } else if (kind_ == VarKind::Currency) {
        // Currency rounds half to even, so 2.5 (25000) gives 2.
        whole = RoundScaled(payload_.whole);
    } else {
        std::optional<double> d = ToDouble();
        if (!d)
            return std::nullopt;
        std::optional<int64_t> r = WholeFromReal(*d, static_cast<double>(lo), static_cast<double>(hi));
        if (!r)
            return std::nullopt;
        whole = *r;
    }
    // Whole kinds and rounded Currency are checked against the int32 range here.
    if (whole < lo || whole > hi)
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

std::optional<int16_t> Variant::ToInteger() const
{
    std::optional<int32_t> l = ToLong();
    if (!l || *l < std::numeric_limits<int16_t>::min() || *l > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*l);
}

std::optional<std::string> Variant::ToText() const
{
    switch (kind_) {
    case VarKind::Empty: return std::string();
    case VarKind::Text: return TextValue();
    // Any nonzero Boolean payload prints as "True".
    case VarKind::Boolean: return std::string(payload_.whole != 0 ? "True" : "False");
    case VarKind::Integer: case VarKind::Long: case VarKind::Byte: return std::to_string(payload_.whole);
    case VarKind::Currency: return FormatCurrency(payload_.whole);
    case VarKind::Single: return FormatReal(static_cast<float>(payload_.real));
    case VarKind::Double: case VarKind::Date: return FormatReal(payload_.real);
    default: return std::nullopt;
    }
}

// Returns a copy of this value as kind, or nullopt when it does not fit. SetItem and Append then
// fail and ArrayOf uses the default. Converting to Variant keeps the value as it is.
std::optional<Variant> Variant::ConvertTo(VarKind kind) const
{
    if (kind == kind_ && kind != VarKind::Array)
        return *this;
    switch (kind) {
    case VarKind::Variant:
        return *this;
    case VarKind::Integer:
        if (auto v = ToInteger())
            return Integer(*v);
        return std::nullopt;
    case VarKind::Long:
        if (auto v = ToLong())
            return Long(*v);
        return std::nullopt;
    case VarKind::Currency:
        if (auto v = ToCurrencyScaled())
            return CurrencyRaw(*v);
        return std::nullopt;
    case VarKind::Single:
        // Magnitudes beyond float's largest finite value are refused rather than becoming
        // infinity.
        if (auto v = ToDouble(); v && std::fabs(*v) <= std::numeric_limits<float>::max())
            return Single(static_cast<float>(*v));
        return std::nullopt;
    case VarKind::Double:
        if (auto v = ToDouble())
            return Double(*v);
        return std::nullopt;
    case VarKind::Date:
        if (auto v = ToDouble())
            return Date(*v);
        return std::nullopt;
    case VarKind::Text:
        if (auto v = ToText())
            return Text(*v);
        return std::nullopt;
    case VarKind::Boolean:
        // Any nonzero number, or text that parses to one, is true.
        if (auto v = ToDouble())
            return Boolean(*v != 0);
        return std::nullopt;
    case VarKind::Byte:
        if (auto v = ToLong(); v && *v >= 0 && *v <= 255)
            return Byte(static_cast<uint8_t>(*v));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// ---- arrays ----

size_t Variant::Count() const { return IsArray() ? payload_.array->count : 0; }

int64_t Variant::UpperBound() const
{
    if (!IsArray())
        return -1;
    // Computed in 64 bits; lower bound 1 with no elements gives 0.
    return static_cast<int64_t>(lowerBound_) + static_cast<int64_t>(Count()) - 1;
}

bool Variant::HasIndex(int64_t index) const
{
    return IsArray() && index >= lowerBound_ && index <= UpperBound();
}

std::optional<Variant> Variant::ItemAt(int64_t index) const
{
    if (!HasIndex(index))
        return std::nullopt;
    // The position is zero-based from the lower bound, as every storage form indexes.
    const size_t position = static_cast<size_t>(index - lowerBound_);
    if (Packed())
        return PackedItem(position);
    if (Compact())
        return CompactItem(position);
    return payload_.array->items[position];
}

// Gives Empty for a missing index.
Variant Variant::Item(int64_t index) const
{
    return ItemAt(index).value_or(Variant());
}

VariantItems Variant::Items() const { return VariantItems(*this); }

const Variant& VariantItems::Iterator::operator*() const
{
    // Packed and compact elements are decoded into current_, so the reference returned is only
    // good until this iterator is dereferenced again.
    if (array_->Packed()) {
        current_ = array_->PackedItem(position_);
        return current_;
    }
    if (array_->Compact()) {
        current_ = array_->CompactItem(position_);
        return current_;
    }
    return array_->payload_.array->items[position_];
}

const uint8_t* Variant::PackedData() const { return Packed() ? payload_.array->packed.data() : nullptr; }
size_t Variant::PackedBytes() const { return Packed() ? payload_.array->packed.size() : 0; }

// A value that does not convert to the element kind leaves the array unchanged and returns false.
bool Variant::SetItem(int64_t index, const Variant& value)
{
    if (!HasIndex(index))
        return false;
    std::optional<Variant> converted = value.ConvertTo(elementKind_);
    if (!converted)
        return false;
    const size_t position = static_cast<size_t>(index - lowerBound_);
    if (Packed())
        StorePacked(position, *converted);
    else
        StoreInList(position, std::move(*converted));
    return true;
}

bool Variant::Append(const Variant& value)
{
    if (!IsArray())
        return false;
    std::optional<Variant> converted = value.ConvertTo(elementKind_);
    if (!converted)
        return false;
    ArrayData& data = *payload_.array;
    if (Packed()) {
        // The buffer grows by one element's size before the new element is written into it.
        data.packed.resize(data.packed.size() + PackedSize(elementKind_));
        StorePacked(data.count, *converted);
        ++data.count;
    } else {
        StoreInList(data.count, std::move(*converted));
    }
    return true;
}

bool Variant::ResizeUpper(int64_t newUpper)
{
    if (!IsArray())
        return false;
    // count = newUpper - lowerBound + 1, never below 0. Lower bound 1 with newUpper 0 empties the
    // array.
    int64_t count = newUpper - lowerBound_ + 1;
    if (count < 0)
        count = 0;
    ArrayData& data = *payload_.array;
    if (data.compact) {
        // Bytes of dropped compact elements become garbage, and new slots are Empty marks.
        // Collection here needs only half the buffer, with no 4096-byte floor.
        for (size_t i = static_cast<size_t>(count); i < data.count; ++i)
            if (data.starts[i] < kNullSlot)
                data.garbage += StoredLength(data.packed.data() + data.starts[i]);
        data.starts.resize(static_cast<size_t>(count), kEmptySlot);
        data.count = static_cast<size_t>(count);
        if (data.garbage > 0 && data.garbage >= data.packed.size() / 2)
            CollectGarbage();
        return true;
    }
    data.count = static_cast<size_t>(count);
    // Packed arrays grow with zero bytes, and whole lists with the kind's default.
    if (Packed())
        data.packed.resize(data.count * PackedSize(elementKind_), 0);
    else
        data.items.resize(data.count, DefaultOf(elementKind_));
    return true;
}

bool operator==(const Variant& a, const Variant& b)
{
    // Strict equality. Kinds must match, so Integer 1 differs from Long 1.
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case VarKind::Empty:
    case VarKind::Null:
        return true;
    case VarKind::Text:
        return a.TextValue() == b.TextValue();
    case VarKind::Single:
    case VarKind::Double:
    case VarKind::Date:
        // Reals are compared bit for bit, so 0.0 and -0.0 differ while identical NaNs are equal.
        return std::memcmp(&a.payload_.real, &b.payload_.real, sizeof a.payload_.real) == 0;
    case VarKind::Array: {
        if (a.elementKind_ != b.elementKind_ || a.lowerBound_ != b.lowerBound_ || a.Count() != b.Count())
            return false;
        const auto& x = *a.payload_.array;
        const auto& y = *b.payload_.array;
        if (a.Packed())
            return x.packed == y.packed;
        if (!x.compact && !y.compact)
            return x.items == y.items;
        // Two compact lists compare their stored bytes. A compact list and a whole list compare
        // decoded elements.
        for (size_t i = 0; i < x.count; ++i) {
            if (x.compact && y.compact) {
                const auto ex = a.EncodedItem(i), ey = b.EncodedItem(i);
                if (!std::equal(ex.begin(), ex.end(), ey.begin(), ey.end()))
                    return false;
            } else if (!(a.Item(a.lowerBound_ + static_cast<int64_t>(i)) == b.Item(b.lowerBound_ + static_cast<int64_t>(i)))) {
                return false;
            }
        }
        return true;
    }
    default:
        return a.payload_.whole == b.payload_.whole;
    }
}

std::string Variant::Debug() const
{
    const int64_t whole = IntValue();
    const double real = RealValue();
    switch (kind_) {
    case VarKind::Empty: return "Empty";
    case VarKind::Null: return "Null";
    case VarKind::Integer: return "Integer(" + std::to_string(whole) + ")";
    case VarKind::Long: return "Long(" + std::to_string(whole) + ")";
    case VarKind::Single: return "Single(" + FormatReal(static_cast<float>(real)) + ")";
    case VarKind::Double: return "Double(" + FormatReal(real) + ")";
    case VarKind::Currency: return "Currency(" + FormatCurrency(whole) + ")";
    case VarKind::Date: return "Date(" + FormatReal(real) + ")";
    case VarKind::Text: return "Text(\"" + TextValue() + "\")";
    case VarKind::Boolean: return whole ? "Boolean(True)" : "Boolean(False)";
    case VarKind::Byte: return "Byte(" + std::to_string(whole) + ")";
    case VarKind::Array: {
        std::string s = "Array<" + std::to_string(static_cast<int>(elementKind_)) + ">[" + std::to_string(lowerBound_) +
                        ".." + std::to_string(UpperBound()) + "]{";
        bool first = true;
        for (const Variant& item : Items()) {
            s += (first ? "" : ", ") + item.Debug();
            first = false;
        }
        return s + "}";
    }
    default: return "?";
    }
}

bool ValuesEqual(const Variant& a, const Variant& b)
{
    if (a.IsArray() || b.IsArray())
        return ArraysEqual(a, b);
    if (a.IsNull() || b.IsNull())
        return false;
    if (a.IsText() && b.IsText())
        return a.TextValue() == b.TextValue();
    // Empty against text compares as the empty text.
    if ((a.IsEmpty() && b.IsText()) || (a.IsText() && b.IsEmpty()))
        return a.TextValue() == b.TextValue();
    // Whole numbers and Currency compare exactly in Currency scale; anything fractional as doubles.
    auto exact = [](const Variant& v) {
        return v.IsEmpty() || IsWholeKind(v.Kind()) || v.Kind() == VarKind::Currency;
    };
    if (exact(a) && exact(b))
        return a.ToCurrencyScaled() == b.ToCurrencyScaled();
    std::optional<double> x = a.ToDouble();
    std::optional<double> y = b.ToDouble();
    return x && y && *x == *y;
}

// Lower bounds and counts must match, but element kinds may differ, since elements compare with
// ValuesEqual.
bool ArraysEqual(const Variant& a, const Variant& b)
{
    if (!a.IsArray() || !b.IsArray())
        return false;
    if (a.LowerBound() != b.LowerBound() || a.Count() != b.Count())
        return false;
    const VariantItems x = a.Items();
    const VariantItems y = b.Items();
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
        if (!ValuesEqual(*i, *j))
            return false;
    }
    return true;
}

namespace {

// Array elements at every depth of a value in its file form, and the bytes of its texts.
void AddEncodedHeld(const uint8_t* p, HeldAmount& held)
{
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (code == static_cast<uint16_t>(VarKind::Text))
        held.textBytes += LoadPacked<uint16_t>(p + 2);
    if (!(code & kArrayFlag))
        return;
    const auto count = static_cast<size_t>(LoadPacked<int32_t>(p + 4));
    held.elements += count;
    if (code != kListCode)
        return;
    const uint8_t* item = p + kArrayHeadBytes;
    for (size_t i = 0; i < count; ++i) {
        AddEncodedHeld(item, held);
        item += Variant::EncodedLength(item);
    }
}

} // namespace

// Adds up the elements and text bytes held at every depth. A compact array is read from its stored
// bytes without decoding, a whole list recurses into its items, and a packed array counts only its
// elements.
HeldAmount Held(const Variant& value)
{
    HeldAmount held;
    held.textBytes = value.TextValue().size();
    held.elements = value.Count();
    if (value.IsCompact()) {
        const bool texts = value.ElementKind() == VarKind::Text; // each text without its type code
        for (size_t i = 0; i < value.Count(); ++i) {
            const uint8_t* p = value.EncodedItemData(i);
            if (texts)
                held.textBytes += LoadPacked<uint16_t>(p);
            else
                AddEncodedHeld(p, held);
        }
        return held;
    }
    if (value.IsArray() && !Variant::IsPackedKind(value.ElementKind())) // packed elements hold no texts
        for (const Variant& item : value.Items())
            held += Held(item);
    return held;
}
