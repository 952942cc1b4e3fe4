#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Kinds of a Variant. The numbers are the type codes the files carry; an array's code is
// ArrayFlag + the code of its element kind (Variant = 12 is only ever an element kind).
enum class VarKind : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,  // 16-bit signed
    Long = 3,     // 32-bit signed
    Single = 4,
    Double = 5,
    Currency = 6, // int64 scaled by 10 000
    Date = 7,     // a double
    Text = 8,     // UTF-8 in memory
    Boolean = 11, // 0 or -1
    Variant = 12, // element kind of an array whose elements are whole Variants
    Byte = 17,
    Array = 0x2000,
};

constexpr uint16_t kArrayFlag = 0x2000;
constexpr uint16_t kTextArrayCode = kArrayFlag | 8; // an array of texts
constexpr int64_t kCurrencyScale = 10000;

// True for the kinds a scalar Variant or an array element may have (everything but Array;
// Variant only as an array's element kind).
bool IsElementKind(VarKind kind);

class VariantItems;

// A packed array seen in place: its element kind, bounds and elements in their file form (PackedSize bytes
// each). Valid while the value it was taken from is unchanged.
struct PackedSpan {
    VarKind elementKind = VarKind::Empty;
    int32_t lowerBound = 0;
    size_t count = 0;
    const uint8_t* data = nullptr;
};

// A tagged value with value semantics. Arrays are one-dimensional and keep their element kind and
// their lower bound. Arrays of fixed-size numbers (and of Empty or Null) hold their elements packed,
// each in its file form, so a long number list costs what the file spends on it; arrays of texts and
// of Variant whose elements are all numbers, Empty, Null or arrays of numbers (the slide's lists of
// encoded texts, positions and records) are kept compact: each element in its file form in one buffer,
// found through a 4-byte slot, so a list of thousands of small arrays is two allocations. Storing an
// element that is not of those kinds turns the list into whole Variants. A scalar is 16 bytes; texts
// and arrays keep their data on the heap.
// Nothing here throws but std::bad_alloc; conversions that cannot be made give std::nullopt, bad
// indexes give Empty or false.
class Variant {
public:
    Variant() noexcept {} // Empty
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant()
    {
        if (kind_ == VarKind::Text || kind_ == VarKind::Array)
            Release();
    }

    static Variant Null();
    static Variant Integer(int16_t value);
    static Variant Long(int32_t value);
    static Variant Single(float value);
    static Variant Double(double value);
    static Variant Currency(double value);        // rounded to four places, halves to even
    static Variant CurrencyRaw(int64_t scaled);   // value × 10 000 as stored
    static Variant Date(double value);
    static Variant Text(std::string utf8);
    static Variant Boolean(bool value);           // stored as 0 / -1
    static Variant Byte(uint8_t value);
    // An array of count elements, each the default of the element kind (0, empty text, Empty).
    // An invalid element kind gives an array of Variant.
    static Variant Array(VarKind elementKind, size_t count = 0, int32_t lowerBound = 0);
    static Variant ArrayOf(VarKind elementKind, std::vector<Variant> items, int32_t lowerBound = 0);
    static Variant LongArray(const std::vector<int32_t>& values);
    static Variant LongArray(const int32_t* values, size_t count);
    // An array of a packed element kind from count elements in their file form (little-endian, PackedSize
    // bytes each; Booleans are normalised to 0 / -1). An element kind that is not packed gives Empty.
    static Variant PackedArray(VarKind elementKind, const uint8_t* data, size_t count, int32_t lowerBound = 0);
    // True for the values an array of Variant can keep compact: scalars, texts among them when their file
    // form gives them back as they are (every character has a Windows-1251 code, at most 65 535 of them),
    // and arrays of a packed kind (numbers, Empty, Null).
    static bool IsCompactable(const Variant& value);
    // Slots of a compact list that stand for an Empty or a Null element (they take no bytes).
    static constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
    static constexpr uint32_t kNullSlot = 0xFFFFFFFE;
    // An array of Variant from elements already in their file form, in order and back to back in encoded
    // (Empty and Null elements aside, which may sit between them): starts[i] is the offset of element i,
    // or kEmptySlot / kNullSlot. Every offset must start a well-formed compactable element (the file
    // reader has checked them); encodedSize stays below kNullSlot. normalise for bytes from a file, whose
    // Booleans may hold any number and whose texts may hold a byte without a character.
    static Variant CompactList(const uint8_t* encoded, size_t encodedSize, std::vector<uint32_t> starts,
                               int32_t lowerBound = 0, bool normalise = false, bool holdsDataless = false);
    // The file form of one compactable element at p (type code, then its data; for an array the
    // dimension count 1, element count and lower bound first), and its length.
    static size_t EncodedLength(const uint8_t* p)
    {
        uint16_t code;
        std::memcpy(&code, p, 2);
        if (code == (kArrayFlag | static_cast<uint16_t>(VarKind::Variant)))
            return EncodedListLength(p);
        if (code == kTextArrayCode)
            return EncodedTextArrayLength(p);
        if (code == static_cast<uint16_t>(VarKind::Text)) { // 16-bit length, then the single-byte characters
            uint16_t length;
            std::memcpy(&length, p + 2, 2);
            return 4 + size_t{length};
        }
        if (!(code & kArrayFlag))
            return 2 + PackedSize(static_cast<VarKind>(code));
        int32_t count;
        std::memcpy(&count, p + 4, 4);
        return 12 + static_cast<size_t>(count) * PackedSize(static_cast<VarKind>(code & ~kArrayFlag));
    }
    static size_t EncodedListLength(const uint8_t* p);
    static size_t EncodedTextArrayLength(const uint8_t* p);
    // An array of texts from count texts in their file form (each a 16-bit length and single-byte
    // characters), kept compact; normalise for bytes from a file (0x98, which has no character, as "?").
    static Variant CompactTexts(const uint8_t* texts, size_t count, int32_t lowerBound, bool normalise);

    // The bytes one element of the kind takes packed; 0 for Empty and Null. Text and Variant are not packed.
    static bool IsPackedKind(VarKind elementKind);
    static size_t PackedSize(VarKind elementKind)
    {
        switch (elementKind) {
        case VarKind::Byte: return 1;
        case VarKind::Integer: case VarKind::Boolean: return 2;
        case VarKind::Long: case VarKind::Single: return 4;
        case VarKind::Double: case VarKind::Date: case VarKind::Currency: return 8;
        default: return 0;
        }
    }

    // Kind::Array for arrays; ElementKind() tells what they hold.
    VarKind Kind() const { return kind_; }
    uint16_t TypeCode() const;
    bool IsArray() const { return kind_ == VarKind::Array; }
    bool IsEmpty() const { return kind_ == VarKind::Empty; }
    bool IsNull() const { return kind_ == VarKind::Null; }
    bool IsText() const { return kind_ == VarKind::Text; }
    // Integer, Long, Single, Double, Currency, Date, Boolean, Byte.
    bool IsNumber() const;

    // Raw stored data, by kind: IntValue for Integer, Long, Boolean (0/-1), Byte and Currency
    // (scaled); RealValue for Single, Double, Date; TextValue for Text. Other kinds give 0 / "".
    int64_t IntValue() const;
    double RealValue() const;
    const std::string& TextValue() const;

    // Conversions as the program's arithmetic sees values: Empty is 0 (and ""), texts holding a
    // number convert to it, Null and arrays convert to nothing. Whole-number results round
    // halves to even and fail outside the target range.
    std::optional<double> ToDouble() const;
    std::optional<int64_t> ToCurrencyScaled() const;
    std::optional<int32_t> ToLong() const;
    std::optional<int16_t> ToInteger() const;
    std::optional<std::string> ToText() const;
    // This value in the given kind (an element kind), or nothing when it does not convert.
    std::optional<Variant> ConvertTo(VarKind kind) const;

    // Conversions with a fallback for values that do not convert.
    double DoubleOr(double fallback = 0) const { return ToDouble().value_or(fallback); }
    int32_t LongOr(int32_t fallback = 0) const { return ToLong().value_or(fallback); }
    int64_t CurrencyOr(int64_t scaledFallback = 0) const { return ToCurrencyScaled().value_or(scaledFallback); }
    std::string TextOr(const std::string& fallback = {}) const { return ToText().value_or(fallback); }

    // Arrays. A non-array has count 0, lower bound 0 and upper bound -1.
    VarKind ElementKind() const { return IsArray() ? elementKind_ : VarKind::Empty; }
    int32_t LowerBound() const { return IsArray() ? lowerBound_ : 0; }
    int64_t UpperBound() const;
    size_t Count() const;
    bool HasIndex(int64_t index) const;
    // The element at index (array indexes, from the lower bound); Empty when out of range.
    Variant Item(int64_t index) const;
    // The element at index; nothing when out of range.
    std::optional<Variant> ItemAt(int64_t index) const;
    // The elements in order, for range-for over const Variant& (a packed element is made as it is
    // reached and lives until the next one).
    VariantItems Items() const;
    // Stores value at index, converted to the element kind; false (and nothing stored) when the
    // index is out of range or the value does not convert.
    bool SetItem(int64_t index, const Variant& value);
    // Appends one element (converted to the element kind); false when it does not convert.
    bool Append(const Variant& value);
    // Keeps the elements up to newUpper, drops the rest, fills new ones with the element kind's
    // default. A newUpper below the lower bound leaves no elements. False for non-arrays.
    bool ResizeUpper(int64_t newUpper);
    // The packed elements' bytes in their file form; nullptr and 0 for anything but a packed array.
    const uint8_t* PackedData() const;
    size_t PackedBytes() const;
    // This value in place, when it is a packed array.
    std::optional<PackedSpan> AsPackedSpan() const;
    // The element at index in place, when it is a packed array (of a compact list or of whole Variants).
    std::optional<PackedSpan> PackedItemSpan(int64_t index) const;
    // True for an array of Variant or of texts kept compact; EncodedItem gives the file form of its element at
    // a position from 0 (empty for anything else); in an array of texts, without the text's type code (its
    // 16-bit length, then its bytes), as the file has it there.
    bool IsCompact() const;
    // A compact list some element of which holds, at any depth, an array of Empty or Null kind in its file
    // form (elements without data: the writer expands them).
    bool HoldsDatalessArrays() const { return Compact() && payload_.array->holdsDataless; }
    std::span<const uint8_t> EncodedItem(size_t position) const;
    // Where that file form starts, without measuring it; nullptr for anything but an element of a compact
    // array.
    const uint8_t* EncodedItemData(size_t position) const;
    // A compact list's elements back to back in their file form, when its buffer holds exactly that (every
    // element has bytes of its own, in order, none left behind, nothing to expand): written in one copy.
    // Empty otherwise.
    std::span<const uint8_t> EncodedElements() const;

    // Identity: same kind, same stored bits, same array shape and elements. Not the program's
    // value comparison; for that use ValuesEqual.
    friend bool operator==(const Variant& a, const Variant& b);

    // Readable form for test messages.
    std::string Debug() const;

private:
    friend class VariantItems;
    struct ArrayData {
        size_t count = 0;
        std::vector<Variant> items;  // arrays of Text and of Variant that are not compact
        std::vector<uint8_t> packed; // packed kinds: count × PackedSize bytes; compact lists: the elements
        std::vector<uint32_t> starts; // compact lists: where each element starts in packed, or a sentinel
        size_t garbage = 0;          // compact lists: bytes in packed no slot refers to any more
        bool compact = false;
        bool holdsDataless = false;  // compact lists: an element holds an array of Empty or Null kind
    };
    union Payload {
        int64_t whole;     // Integer, Long, Boolean, Byte, Currency (scaled)
        double real;       // Single, Double, Date
        std::string* text; // Text; nullptr for the empty text
        ArrayData* array;  // Array, never nullptr
    };

    static Variant DefaultOf(VarKind kind);
    static Variant Whole(VarKind kind, int64_t value);
    static Variant Real(VarKind kind, double value);
    static Variant NewArray(VarKind elementKind, int32_t lowerBound);
    bool Packed() const { return IsArray() && IsPackedKind(elementKind_); }
    bool Compact() const { return IsArray() && payload_.array->compact; }
    // The length of an element as this compact array stores it at p: an array of texts keeps each text
    // without its type code (every element is a text), a list each element in its whole file form.
    size_t StoredLength(const uint8_t* p) const;
    Variant PackedItem(size_t position) const;
    Variant CompactItem(size_t position) const;
    // Compact lists: stores value (compactable) at position (== count appends), turns the list into whole
    // Variants first when value is not compactable or the buffer would outgrow 32-bit offsets.
    void StoreInList(size_t position, Variant value);
    void CollectGarbage();
    void MakeWhole();
    void StorePacked(size_t position, const Variant& value); // value already of the element kind
    void Release() noexcept;

    VarKind kind_ = VarKind::Empty;
    VarKind elementKind_ = VarKind::Empty;
    int32_t lowerBound_ = 0;
    Payload payload_{0};
};

// One element of a packed array (Variant::PackedData) at p, as type T of its size.
template <typename T>
T LoadPacked(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The elements of an array in order (none for a non-array).
class VariantItems {
public:
    class Iterator {
    public:
        using value_type = Variant;
        using reference = const Variant&;
        using pointer = const Variant*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        Iterator(const Variant* array, size_t position) : array_(array), position_(position) {}
        const Variant& operator*() const;
        const Variant* operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++position_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }
        bool operator!=(const Iterator& other) const { return position_ != other.position_; }

    private:
        const Variant* array_;
        size_t position_;
        mutable Variant current_;
    };

    explicit VariantItems(const Variant& array) : array_(&array) {}
    Iterator begin() const { return Iterator(array_, 0); }
    Iterator end() const { return Iterator(array_, array_->Count()); }
    size_t size() const { return array_->Count(); }

private:
    const Variant* array_;
};

// The program's value comparison: numbers compare numerically (Empty counts as 0 and as ""),
// texts exactly, a text against a number by the number it holds. Null, arrays against scalars,
// and values that cannot be converted compare unequal. Two arrays are equal as by ArraysEqual.
bool ValuesEqual(const Variant& a, const Variant& b);

// True only when both are arrays with the same bounds and every pair of elements at the same
// index is ValuesEqual; anything else (a missing array, an incomparable pair) is unequal.
bool ArraysEqual(const Variant& a, const Variant& b);

// What values hold: array elements at every depth and the bytes of their texts. The file readers keep
// both in proportion to the bytes of the file they read (tests and the fuzz targets check it).
struct HeldAmount {
    std::size_t elements = 0;
    std::size_t textBytes = 0;
    HeldAmount& operator+=(const HeldAmount& other)
    {
        elements += other.elements;
        textBytes += other.textBytes;
        return *this;
    }
};
HeldAmount Held(const Variant& value);
