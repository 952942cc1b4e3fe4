#include "document/variant_codec.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "document/section_checksum.h"

#include "document/cp1251.h"

const char kFileMagic[16] = {'2', '0', '1', '0', ' ', 'P', 'e', 'l', 'n', 'o', ' ', 'Q', 'P', 'K', '\r', '\n'};

bool ReadMagic(ByteReader& in)
{
    const std::size_t at = in.Offset();
    std::string head;
    if (!in.ReadBytes(sizeof kFileMagic, head))
        return false;
    if (std::memcmp(head.data(), kFileMagic, sizeof kFileMagic) != 0) {
        in.Fail(ReadFailure::WrongMagic, at);
        return false;
    }
    return true;
}

void WriteMagic(ByteWriter& out)
{
    out.WriteBytes(reinterpret_cast<const uint8_t*>(kFileMagic), sizeof kFileMagic);
}

namespace {

bool IsScalarCode(uint16_t code)
{
    return code <= 8 || code == 11 || code == 17;
}

bool IsElementCode(uint16_t code)
{
    return IsScalarCode(code) || code == 12;
}

// A scalar that holds a number (or Empty or Null): no text, no array.
bool IsNumberCode(uint16_t code)
{
    return IsScalarCode(code) && code != static_cast<uint16_t>(VarKind::Text);
}

// Fewest bytes one element of the kind takes (Empty and Null take none; the file's element budget bounds those).
std::size_t MinElementBytes(VarKind kind)
{
    switch (kind) {
    case VarKind::Integer:
    case VarKind::Boolean:
    case VarKind::Text:
    case VarKind::Variant:
        return 2;
    case VarKind::Long:
    case VarKind::Single:
        return 4;
    case VarKind::Double:
    case VarKind::Currency:
    case VarKind::Date:
        return 8;
    case VarKind::Byte:
        return 1;
    default:
        return 0;
    }
}

bool ReadValue(ByteReader& in, Variant& value, int depth, std::optional<int32_t>* checksum = nullptr);

// Reads one number with read and stores make(number) in value.
template <typename T, typename Make>
bool ReadAs(ByteReader& in, bool (ByteReader::*read)(T&), Variant& value, Make make)
{
    T v;
    if (!(in.*read)(v))
        return false;
    value = make(v);
    return true;
}

// The data of one value of a known element kind (no type code).
bool ReadData(ByteReader& in, VarKind kind, Variant& value, int depth)
{
    switch (kind) {
    case VarKind::Empty:
        value = Variant();
        return true;
    case VarKind::Null:
        value = Variant::Null();
        return true;
    case VarKind::Integer:
        return ReadAs(in, &ByteReader::ReadI16, value, Variant::Integer);
    case VarKind::Long:
        return ReadAs(in, &ByteReader::ReadI32, value, Variant::Long);
    case VarKind::Single:
        return ReadAs(in, &ByteReader::ReadF32, value, Variant::Single);
    case VarKind::Double:
        return ReadAs(in, &ByteReader::ReadF64, value, Variant::Double);
    case VarKind::Date:
        return ReadAs(in, &ByteReader::ReadF64, value, Variant::Date);
    case VarKind::Currency:
        return ReadAs(in, &ByteReader::ReadI64, value, Variant::CurrencyRaw);
    case VarKind::Boolean:
        return ReadAs(in, &ByteReader::ReadI16, value, [](int16_t v) { return Variant::Boolean(v != 0); });
    case VarKind::Byte:
        return ReadAs(in, &ByteReader::ReadU8, value, Variant::Byte);
    case VarKind::Text: {
        std::string text;
        if (!ReadTextData(in, text))
            return false;
        value = Variant::Text(std::move(text));
        return true;
    }
    case VarKind::Variant:
        return ReadValue(in, value, depth + 1);
    default:
        return false;
    }
}

// The head of an array whose type code has been read, taken at once with its elements from the budget
// when it is in order (the common case, checked without a call per field); false, and nothing taken,
// otherwise: ReadArrayHead then reads it the careful way and reports what is wrong.
inline bool TakeWellFormedHead(ByteReader& in, VarKind kind, int32_t& count, int32_t& lowerBound)
{
    constexpr std::size_t kHead = 10; // dimensions, element count, lower bound
    const uint8_t* head = in.Peek(kHead);
    if (!head)
        return false;
    count = LoadPacked<int32_t>(head + 2);
    lowerBound = LoadPacked<int32_t>(head + 6);
    if (LoadPacked<uint16_t>(head) != 1 || count < 0 || int64_t{lowerBound} + count - 1 > INT32_MAX ||
        static_cast<std::size_t>(count) > in.ElementsLeft() ||
        static_cast<std::size_t>(count) * MinElementBytes(kind) > in.Remaining() - kHead)
        return false;
    in.Skip(kHead);
    in.TakeElements(static_cast<std::size_t>(count), 0);
    return true;
}

// The dimensions, count and bounds of an array whose type code has been read; takes its elements from
// the file's budget.
bool ReadArrayHeadCarefully(ByteReader& in, std::size_t at, VarKind kind, int32_t& count, int32_t& lowerBound)
{
    const std::size_t dimsAt = in.Offset();
    uint16_t dims;
    if (!in.ReadU16(dims))
        return false;
    if (dims != 1) {
        in.Fail(ReadFailure::BadValue, dimsAt, std::to_string(dims) + " array dimensions");
        return false;
    }
    const std::size_t countAt = in.Offset();
    if (!in.ReadI32(count) || !in.ReadI32(lowerBound))
        return false;
    if (count < 0) {
        in.Fail(ReadFailure::BadValue, countAt, "negative element count");
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(count) * MinElementBytes(kind);
    if (need > in.Remaining()) {
        in.Fail(ReadFailure::Truncated, in.Size(),
                "the array at byte " + std::to_string(at) + " declares " + std::to_string(count) + " elements");
        return false;
    }
    if (!in.TakeElements(static_cast<std::size_t>(count), countAt))
        return false;
    if (static_cast<int64_t>(lowerBound) + count - 1 > INT32_MAX) {
        in.Fail(ReadFailure::BadValue, countAt, "array bounds overflow");
        return false;
    }
    return true;
}

inline bool ReadArrayHead(ByteReader& in, std::size_t at, VarKind kind, int32_t& count, int32_t& lowerBound)
{
    return TakeWellFormedHead(in, kind, count, lowerBound) || ReadArrayHeadCarefully(in, at, kind, count, lowerBound);
}

constexpr uint16_t kListCode = kArrayFlag | static_cast<uint16_t>(VarKind::Variant);

// What the bytes of a list read compact need: normalising (Booleans of any value, texts with a byte without
// a character), and expanding when written (arrays of Empty or Null kind, whose elements take no bytes).
struct ReadMarks {
    bool normalise = false;
    bool dataless = false;
};

bool IsDatalessArrayCode(uint16_t code)
{
    return code == (kArrayFlag | static_cast<uint16_t>(VarKind::Empty)) ||
           code == (kArrayFlag | static_cast<uint16_t>(VarKind::Null));
}

// The next count values when they are all numbers of one kind (scalars, each its type code and data),
// taken at once; nullptr, and nothing taken, otherwise.
const uint8_t* TakeUniformNumbers(ByteReader& in, std::size_t count, ReadMarks& marks)
{
    const uint8_t* items = count > 0 ? in.Peek(2) : nullptr;
    if (!items)
        return nullptr;
    const uint16_t code = LoadPacked<uint16_t>(items);
    if (!IsNumberCode(code))
        return nullptr;
    const std::size_t stride = 2 + Variant::PackedSize(static_cast<VarKind>(code));
    if (count > in.Remaining() / stride || !(items = in.Peek(count * stride)))
        return nullptr;
    bool same = true;
    for (std::size_t i = 1; i < count; ++i)
        same &= LoadPacked<uint16_t>(items + i * stride) == code;
    if (!same)
        return nullptr;
    marks.normalise = marks.normalise || code == static_cast<uint16_t>(VarKind::Boolean);
    in.Skip(count * stride);
    return items;
}

// Checks and steps over an array of numbers of a packed kind whose type code has been read; with
// `checksum`, also gives its section checksum.
inline bool SkipNumberArray(ByteReader& in, std::size_t at, VarKind kind, int32_t* checksum)
{
    int32_t count, lowerBound;
    if (!ReadArrayHead(in, at, kind, count, lowerBound))
        return false;
    const uint8_t* data = in.DataAt(in.Offset());
    if (!in.Skip(static_cast<std::size_t>(count) * Variant::PackedSize(kind)))
        return false;
    if (checksum)
        *checksum = PackedSectionChecksum({kind, lowerBound, static_cast<std::size_t>(count), data});
    return true;
}

enum class Compactness { Yes, No, Failed };

// Checks and steps over a text whose type code has been read. Windows-1251 0x98 has no character: a text
// holding it needs normalising (it reads as "?").
Compactness SkipText(ByteReader& in, ReadMarks& marks)
{
    uint16_t length;
    if (!in.ReadU16(length))
        return Compactness::Failed;
    const uint8_t* bytes = in.Peek(length);
    marks.normalise = marks.normalise || (bytes && std::memchr(bytes, kByteWithoutCharacter, length));
    return in.Skip(length) ? Compactness::Yes : Compactness::Failed;
}

// Checks and steps over the count texts of an array of texts whose head has been read.
bool SkipTexts(ByteReader& in, int32_t count, ReadMarks& marks)
{
    for (int32_t i = 0; i < count; ++i)
        if (SkipText(in, marks) != Compactness::Yes)
            return false;
    return true;
}

// The same for an array of texts whose type code has been read.
Compactness SkipTextArray(ByteReader& in, std::size_t at, ReadMarks& marks)
{
    int32_t count, lowerBound;
    if (!ReadArrayHead(in, at, VarKind::Text, count, lowerBound) || !SkipTexts(in, count, marks))
        return Compactness::Failed;
    return Compactness::Yes;
}

// What an element of a list of Variant is, by its type code, for reading it compact.
enum class ElementShape { EmptyOrNull, Number, NumberArray, List, Text, TextArray, Other };

inline ElementShape ShapeOf(uint16_t code)
{
    if (code == static_cast<uint16_t>(VarKind::Text))
        return ElementShape::Text;
    if (code == kTextArrayCode)
        return ElementShape::TextArray;
    if (code & kArrayFlag) {
        if (code == kListCode)
            return ElementShape::List;
        return Variant::IsPackedKind(static_cast<VarKind>(code & ~kArrayFlag)) ? ElementShape::NumberArray
                                                                              : ElementShape::Other;
    }
    if (code <= static_cast<uint16_t>(VarKind::Null))
        return ElementShape::EmptyOrNull;
    return IsNumberCode(code) ? ElementShape::Number : ElementShape::Other;
}

Compactness SkipList(ByteReader& in, std::size_t at, int depth, ReadMarks& marks, int32_t* checksum);

// Checks and steps over a value at `depth` whose type code has been read, as far as it is compactable.
// With `checksum`, also gives the value's section checksum (see SectionChecksum), taken from its bytes.
Compactness SkipCompact(ByteReader& in, uint16_t code, std::size_t at, int depth, ReadMarks& marks, int32_t* checksum)
{
    if (code == static_cast<uint16_t>(VarKind::Text) || code == kTextArrayCode) {
        if (checksum)
            *checksum = 0; // texts count nothing
        return code == kTextArrayCode ? SkipTextArray(in, at, marks) : SkipText(in, marks);
    }
    if (ShapeOf(code) == ElementShape::Other)
        return Compactness::No;
    marks.normalise = marks.normalise || (code & ~kArrayFlag) == static_cast<uint16_t>(VarKind::Boolean);
    marks.dataless = marks.dataless || IsDatalessArrayCode(code);
    if (checksum)
        *checksum = 0;
    if (!(code & kArrayFlag))
        return in.Skip(Variant::PackedSize(static_cast<VarKind>(code))) ? Compactness::Yes : Compactness::Failed;
    const VarKind kind = static_cast<VarKind>(code & ~kArrayFlag);
    if (kind != VarKind::Variant)
        return SkipNumberArray(in, at, kind, checksum) ? Compactness::Yes : Compactness::Failed;
    return SkipList(in, at, depth, marks, checksum);
}

// The rest of SkipCompact for a list of Variant, whose type code has been read.
Compactness SkipList(ByteReader& in, std::size_t at, int depth, ReadMarks& marks, int32_t* checksum)
{
    int32_t count, lowerBound;
    if (!ReadArrayHead(in, at, VarKind::Variant, count, lowerBound))
        return Compactness::Failed;
    std::optional<ListChecksum> sum;
    if (checksum)
        sum.emplace(lowerBound, static_cast<std::size_t>(count));
    if (count > 0 && depth + 1 > kMaxVariantDepth) {
        in.Fail(ReadFailure::BadValue, in.Offset(), "arrays nested too deep");
        return Compactness::Failed;
    }
    // A record of numbers of one kind (a position, a format without its font) is stepped over at once.
    if (const uint8_t* items = TakeUniformNumbers(in, static_cast<std::size_t>(count), marks)) {
        if (sum) {
            sum->AddUniformScalars(items, static_cast<std::size_t>(count), Variant::EncodedLength(items));
            *checksum = sum->Result();
        }
        return Compactness::Yes;
    }
    for (int32_t i = 0; i < count; ++i) {
        const std::size_t itemAt = in.Offset();
        uint16_t itemCode;
        if (!in.ReadU16(itemCode))
            return Compactness::Failed;
        if (IsNumberCode(itemCode)) { // the common case of records, without a call of its own
            marks.normalise = marks.normalise || itemCode == static_cast<uint16_t>(VarKind::Boolean);
            if (!in.Skip(Variant::PackedSize(static_cast<VarKind>(itemCode))))
                return Compactness::Failed;
            if (sum)
                sum->AddScalar(in.DataAt(itemAt));
            continue;
        }
        int32_t itemChecksum = 0;
        const Compactness item =
            SkipCompact(in, itemCode, itemAt, depth + 1, marks, checksum ? &itemChecksum : nullptr);
        if (item != Compactness::Yes)
            return item;
        if (sum)
            sum->Add(in.DataAt(itemAt), itemChecksum);
    }
    if (checksum)
        *checksum = sum->Result();
    return Compactness::Yes;
}

bool ReadCoded(ByteReader& in, uint16_t code, std::size_t at, Variant& value, int depth,
               std::optional<int32_t>* checksum = nullptr);

// The elements of an array of Variant. As long as they are numbers, Empty, Null or arrays of numbers they
// are only checked here and copied in their file form into a compact list; from the first other element
// on they are read as whole values. With `checksum`, a list that stays compact also gets its section
// checksum, gathered on the way.
bool ReadVariantElements(ByteReader& in, int32_t count, int32_t lowerBound, Variant& value, int depth,
                         std::optional<int32_t>* checksum)
{
    const std::size_t start = in.Offset();
    std::vector<uint32_t> starts;
    starts.reserve(static_cast<std::size_t>(count));
    std::optional<ListChecksum> sum;
    if (checksum)
        sum.emplace(lowerBound, static_cast<std::size_t>(count));
    int32_t scratch = 0;
    int32_t* const itemChecksum = checksum ? &scratch : nullptr;
    ReadMarks marks;
    if (count > 0 && depth + 1 > kMaxVariantDepth) {
        in.Fail(ReadFailure::BadValue, start, "arrays nested too deep");
        return false;
    }
    while (starts.size() < static_cast<std::size_t>(count)) {
        const std::size_t at = in.Offset();
        uint16_t code;
        if (!in.ReadU16(code))
            return false;
        const ElementShape shape = at - start < Variant::kNullSlot ? ShapeOf(code) : ElementShape::Other;
        if (shape == ElementShape::EmptyOrNull) {
            starts.push_back(code == 0 ? Variant::kEmptySlot : Variant::kNullSlot);
            if (sum)
                sum->AddScalar(in.DataAt(at));
            continue;
        }
        if (shape == ElementShape::Number) {
            marks.normalise = marks.normalise || code == static_cast<uint16_t>(VarKind::Boolean);
            if (!in.Skip(Variant::PackedSize(static_cast<VarKind>(code))))
                return false;
            starts.push_back(static_cast<uint32_t>(at - start));
            if (sum)
                sum->AddScalar(in.DataAt(at));
            continue;
        }
        if (shape == ElementShape::NumberArray) { // an encoded text, for one
            const auto kind = static_cast<VarKind>(code & ~kArrayFlag);
            marks.normalise = marks.normalise || kind == VarKind::Boolean;
            marks.dataless = marks.dataless || IsDatalessArrayCode(code);
            if (!SkipNumberArray(in, at, kind, itemChecksum))
                return false;
            starts.push_back(static_cast<uint32_t>(at - start));
            if (sum)
                sum->AddArray(*itemChecksum);
            continue;
        }
        if (shape == ElementShape::Text || shape == ElementShape::TextArray) {
            if ((shape == ElementShape::Text ? SkipText(in, marks) : SkipTextArray(in, at, marks)) != Compactness::Yes)
                return false;
            starts.push_back(static_cast<uint32_t>(at - start));
            if (sum && shape == ElementShape::Text)
                sum->AddScalar(in.DataAt(at));
            else if (sum)
                sum->AddArray(0); // texts count nothing
            continue;
        }
        if (shape == ElementShape::List) {
            // A list element may turn out to hold a text deep inside: it is looked at ahead, and read as
            // whole values from its start when it is not compactable after all. A fault found on the way
            // is the one reading it whole would report first.
            const ByteReader::Mark mark = in.Here();
            ReadMarks aheadMarks = marks;
            if (itemChecksum)
                *itemChecksum = 0;
            const Compactness ahead = SkipList(in, at, depth + 1, aheadMarks, itemChecksum);
            if (ahead == Compactness::Failed)
                return false;
            if (ahead == Compactness::Yes) {
                marks = aheadMarks;
                starts.push_back(static_cast<uint32_t>(at - start));
                if (sum)
                    sum->AddArray(*itemChecksum);
                continue;
            }
            in.Rewind(mark);
        }
        {
            if (checksum)
                checksum->reset(); // whole values: the caller sums them itself
            std::vector<Variant> items;
            items.reserve(static_cast<std::size_t>(count));
            const Variant head = Variant::CompactList(in.DataAt(start), at - start, std::move(starts), 0,
                                                        marks.normalise, marks.dataless);
            for (const Variant& item : head.Items())
                items.push_back(item);
            items.emplace_back();
            if (!ReadCoded(in, code, at, items.back(), depth + 1))
                return false;
            while (items.size() < static_cast<std::size_t>(count)) {
                items.emplace_back();
                if (!ReadValue(in, items.back(), depth + 1))
                    return false;
            }
            value = Variant::ArrayOf(VarKind::Variant, std::move(items), lowerBound);
            return true;
        }
    }
    value = Variant::CompactList(in.DataAt(start), in.Offset() - start, std::move(starts), lowerBound,
                                 marks.normalise, marks.dataless);
    if (checksum)
        *checksum = sum->Result();
    return true;
}

bool ReadValue(ByteReader& in, Variant& value, int depth, std::optional<int32_t>* checksum)
{
    value = Variant();
    const std::size_t at = in.Offset();
    if (depth > kMaxVariantDepth) {
        in.Fail(ReadFailure::BadValue, at, "arrays nested too deep");
        return false;
    }
    uint16_t code;
    if (!in.ReadU16(code))
        return false;
    return ReadCoded(in, code, at, value, depth, checksum);
}

bool ReadCoded(ByteReader& in, uint16_t code, std::size_t at, Variant& value, int depth,
               std::optional<int32_t>* checksum)
{
    if (!(code & kArrayFlag)) {
        if (!IsScalarCode(code)) {
            in.Fail(ReadFailure::BadValue, at, "unknown type code " + std::to_string(code));
            return false;
        }
        return ReadData(in, static_cast<VarKind>(code), value, depth);
    }
    const uint16_t elementCode = static_cast<uint16_t>(code & ~kArrayFlag);
    if (!IsElementCode(elementCode)) {
        in.Fail(ReadFailure::BadValue, at, "unknown array type code " + std::to_string(code));
        return false;
    }
    const VarKind kind = static_cast<VarKind>(elementCode);
    int32_t count, lowerBound;
    if (!ReadArrayHead(in, at, kind, count, lowerBound))
        return false;
    if (Variant::IsPackedKind(kind)) {
        // Numbers (and data-less elements) are kept in their file form: one copy of the bytes.
        const uint8_t* data = nullptr;
        if (!in.ReadRaw(static_cast<std::size_t>(count) * Variant::PackedSize(kind), data))
            return false;
        value = Variant::PackedArray(kind, data, static_cast<std::size_t>(count), lowerBound);
        return true;
    }
    if (kind == VarKind::Variant)
        return ReadVariantElements(in, count, lowerBound, value, depth, checksum);
    if (kind == VarKind::Text) {
        const uint8_t* texts = in.DataAt(in.Offset());
        ReadMarks marks;
        if (!SkipTexts(in, count, marks))
            return false;
        value = Variant::CompactTexts(texts, static_cast<std::size_t>(count), lowerBound, marks.normalise);
        return true;
    }
    std::vector<Variant> items(static_cast<std::size_t>(count));
    for (auto& item : items)
        if (!ReadData(in, kind, item, depth))
            return false;
    value = Variant::ArrayOf(kind, std::move(items), lowerBound);
    return true;
}

void WriteData(ByteWriter& out, VarKind kind, const Variant& value);

void WriteScalar(ByteWriter& out, VarKind kind, const Variant& v)
{
    switch (kind) {
    case VarKind::Integer:
    case VarKind::Boolean:
        out.WriteI16(static_cast<int16_t>(v.IntValue()));
        break;
    case VarKind::Long:
        out.WriteI32(static_cast<int32_t>(v.IntValue()));
        break;
    case VarKind::Single:
        out.WriteF32(static_cast<float>(v.RealValue()));
        break;
    case VarKind::Double:
    case VarKind::Date:
        out.WriteF64(v.RealValue());
        break;
    case VarKind::Currency:
        out.WriteI64(v.IntValue());
        break;
    case VarKind::Text:
        WriteTextData(out, v.TextValue());
        break;
    case VarKind::Byte:
        out.WriteU8(static_cast<uint8_t>(v.IntValue()));
        break;
    default: // Empty, Null: no data
        break;
    }
}

// An element of a typed array, converted to the array's kind when it was stored in another one.
void WriteData(ByteWriter& out, VarKind kind, const Variant& value)
{
    if (kind == VarKind::Variant) {
        WriteVariant(out, value);
        return;
    }
    if (value.Kind() == kind) {
        WriteScalar(out, kind, value);
        return;
    }
    const auto converted = value.ConvertTo(kind);
    WriteScalar(out, kind, converted ? *converted : Variant::Array(kind, 1).Item(0));
}

} // namespace

namespace {

// A top-level value; a failed allocation refuses it like any other fault.
bool ReadTopValue(ByteReader& in, Variant& value, std::optional<int32_t>* checksum)
{
    const std::size_t at = in.Offset();
    try {
        return ReadValue(in, value, 0, checksum);
    } catch (const std::bad_alloc&) {
        value = Variant();
        in.Fail(ReadFailure::OutOfMemory, at, "not enough memory for the value");
        return false;
    }
}

// Writes an element of a compact list from its file form, an array of Empty or Null kind at any depth as
// the array of Variant WriteVariant makes of it.
void WriteEncodedExpanding(ByteWriter& out, const uint8_t* p)
{
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (code != kListCode && !IsDatalessArrayCode(code)) {
        out.WriteBytes(p, Variant::EncodedLength(p));
        return;
    }
    const auto count = LoadPacked<int32_t>(p + 4);
    out.WriteU16(kListCode);
    out.WriteBytes(p + 2, 10); // dimensions, count, lower bound
    if (code != kListCode) {
        for (int32_t i = 0; i < count; ++i)
            out.WriteU16(code & ~kArrayFlag);
        return;
    }
    const uint8_t* item = p + 12;
    for (int32_t i = 0; i < count; ++i) {
        WriteEncodedExpanding(out, item);
        item += Variant::EncodedLength(item);
    }
}

} // namespace

bool ReadVariant(ByteReader& in, Variant& value) { return ReadTopValue(in, value, nullptr); }

bool ReadVariant(ByteReader& in, Variant& value, std::optional<int32_t>& sectionChecksum)
{
    sectionChecksum.reset();
    return ReadTopValue(in, value, &sectionChecksum);
}

bool ReadTextData(ByteReader& in, std::string& utf8)
{
    uint16_t length;
    std::string raw;
    if (!in.ReadU16(length) || !in.ReadBytes(length, raw))
        return false;
    utf8 = Cp1251ToUtf8(raw);
    return true;
}

void WriteVariant(ByteWriter& out, const Variant& value)
{
    if (!value.IsArray()) {
        out.WriteU16(value.TypeCode());
        WriteScalar(out, value.Kind(), value);
        return;
    }
    // Elements without data (Empty, Null) go out as whole Variants of two bytes each: every element written
    // then takes room in the file, so what was written always reads back within the file's element budget.
    const VarKind kind = MinElementBytes(value.ElementKind()) == 0 ? VarKind::Variant : value.ElementKind();
    out.WriteU16(static_cast<uint16_t>(kArrayFlag | static_cast<uint16_t>(kind)));
    out.WriteU16(1);
    out.WriteI32(static_cast<int32_t>(value.Count()));
    out.WriteI32(value.LowerBound());
    if (kind == value.ElementKind() && value.PackedData()) {
        out.WriteBytes(value.PackedData(), value.PackedBytes());
        return;
    }
    if (value.IsCompact()) { // the elements are kept in their file form
        if (const auto elements = value.EncodedElements(); !elements.empty() || value.Count() == 0) {
            out.WriteBytes(elements.data(), elements.size());
            return;
        }
        for (std::size_t i = 0; i < value.Count(); ++i) {
            const auto encoded = value.EncodedItem(i); // an array of texts keeps them without type codes
            if (value.HoldsDatalessArrays())
                WriteEncodedExpanding(out, encoded.data());
            else
                out.WriteBytes(encoded.data(), encoded.size());
        }
        return;
    }
    for (const Variant& item : value.Items())
        WriteData(out, kind, item);
}

void WriteTextData(ByteWriter& out, const std::string& utf8)
{
    std::string raw = Utf8ToCp1251(utf8);
    if (raw.size() > 0xFFFF)
        raw.resize(0xFFFF);
    out.WriteU16(static_cast<uint16_t>(raw.size()));
    out.WriteBytes(raw);
}
