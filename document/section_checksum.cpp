#include "document/section_checksum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {


bool IsWholeKind(VarKind kind)
{
    return kind == VarKind::Integer || kind == VarKind::Long || kind == VarKind::Byte || kind == VarKind::Boolean;
}


// The sum of n packed whole numbers modulo 2^32, and whether each lies in [0, limit]. While they do, the
// remainder by 256 of this sum is that of the plain sum.
template <typename T>
uint32_t WrappedSumWithin(const uint8_t* p, std::size_t n, uint32_t limit, bool& within)
{
    using U = std::make_unsigned_t<T>;
    std::size_t i = 0;
    uint32_t total = 0;
    uint32_t over = 0; // negative numbers look large here
    if constexpr (sizeof(T) == 4) {
        // The encoded texts: four at a time (short arrays, so without the compiler's loop set-up).
        using Lanes = uint32_t __attribute__((vector_size(16)));
        Lanes sums{}, overs{};
        const Lanes limits = {limit, limit, limit, limit};
        for (; i + 4 <= n; i += 4) {
            Lanes v;
            std::memcpy(&v, p + i * 4, sizeof v);
            sums += v;
            overs |= static_cast<Lanes>(v > limits);
        }
        total = sums[0] + sums[1] + sums[2] + sums[3];
        over = overs[0] | overs[1] | overs[2] | overs[3];
    }
    for (; i < n; ++i) {
        const U v = LoadPacked<U>(p + i * sizeof(T));
        total += v;
        over |= v > limit;
    }
    within = over == 0;
    return total;
}

// AddWhole over n packed Booleans, each true one counting -1: the running remainder is minus the count of
// true ones modulo 256.
int32_t BooleansChecksum(const uint8_t* p, std::size_t n)
{
    std::size_t trues = 0;
    for (std::size_t i = 0; i < n; ++i)
        trues += LoadPacked<int16_t>(p + 2 * i) != 0;
    return -static_cast<int32_t>(trues % 256);
}

// AddWhole over n packed whole numbers of type T (the tight loop the encoded texts go through).
template <typename T>
int32_t SumWholes(const uint8_t* p, std::size_t n)
{
    // While nothing is negative and no step can overflow, the running remainder is the remainder of the
    // plain sum.
    bool within = false;
    const uint32_t total = WrappedSumWithin<T>(
        p, n, static_cast<uint32_t>(std::min<int64_t>(std::numeric_limits<T>::max(), int64_t{INT32_MAX} - 255)), within);
    if (within)
        return static_cast<int32_t>(total % 256);
    int32_t r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t sum = int64_t{r} + LoadPacked<T>(p + i * sizeof(T));
        if (FitsLong(sum))
            r = static_cast<int32_t>(sum % 256);
    }
    return r;
}

// The same sum straight over a packed array's bytes (elements at negative indexes do not count).
int32_t PackedChecksum(const PackedSpan& span)
{
    const VarKind kind = span.elementKind;
    const std::size_t size = Variant::PackedSize(kind);
    if (size == 0)
        return 0; // Empty and Null add nothing
    const std::size_t skip =
        std::min<std::size_t>(span.count, span.lowerBound < 0 ? -int64_t{span.lowerBound} : 0);
    const uint8_t* data = span.data + skip * size;
    const std::size_t n = span.count - skip;
    switch (kind) {
    case VarKind::Integer: return SumWholes<int16_t>(data, n);
    case VarKind::Boolean: return BooleansChecksum(data, n);
    case VarKind::Long: return SumWholes<int32_t>(data, n);
    case VarKind::Byte: return SumWholes<uint8_t>(data, n);
    default: break;
    }
    int32_t r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t* p = data + i * size;
        switch (kind) {
        case VarKind::Single: r = StepFloor(r, LoadPacked<float>(p)); break;
        case VarKind::Double: r = StepFloor(r, LoadPacked<double>(p)); break;
        case VarKind::Currency: r = StepCurrencyFloor(r, LoadPacked<int64_t>(p)); break;
        default: break; // Dates count nothing, as in arrays of Variant
        }
    }
    return r;
}

// SectionChecksum of a value in its file form (an element of a compact list), without making it.
int32_t EncodedSectionChecksum(const uint8_t* p)
{
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (!(code & kArrayFlag))
        return 0;
    const auto kind = static_cast<VarKind>(code & ~kArrayFlag);
    const auto count = static_cast<std::size_t>(LoadPacked<int32_t>(p + 4));
    const int32_t lowerBound = LoadPacked<int32_t>(p + 8);
    const uint8_t* first = p + 12;
    if (kind != VarKind::Variant)
        return PackedSectionChecksum({kind, lowerBound, count, first});
    if (int64_t{lowerBound} + static_cast<int64_t>(count) - 1 <= 0)
        return 0;
    bool secondIsScalar = false;
    if (lowerBound <= 1) {
        const uint8_t* item = first;
        for (int64_t i = lowerBound; i < 1; ++i)
            item += Variant::EncodedLength(item);
        secondIsScalar = !(LoadPacked<uint16_t>(item) & kArrayFlag);
    }
    int32_t r = 0;
    const uint8_t* item = first;
    for (int64_t index = lowerBound; index < int64_t{lowerBound} + static_cast<int64_t>(count); ++index) {
        if (secondIsScalar && index >= 0)
            r = StepEncodedScalar(r, item);
        else if (!secondIsScalar && index >= 1)
            r = StepWhole(r, EncodedSectionChecksum(item));
        item += Variant::EncodedLength(item);
    }
    return r;
}

int32_t ElementsChecksum(const Variant& value)
{
    if (const std::optional<PackedSpan> span = value.AsPackedSpan())
        return PackedChecksum(*span);
    int32_t r = 0;
    int64_t index = value.LowerBound();
    for (const Variant& item : value.Items()) {
        if (index++ < 0)
            continue;
        switch (item.Kind()) {
        case VarKind::Integer:
        case VarKind::Long:
        case VarKind::Byte:
        case VarKind::Boolean:
            r = StepWhole(r, item.IntValue());
            break;
        case VarKind::Single:
        case VarKind::Double:
            r = StepFloor(r, item.RealValue());
            break;
        case VarKind::Currency:
            r = StepCurrencyFloor(r, item.IntValue());
            break;
        default:
            break;
        }
    }
    return r;
}

} // namespace

// r = (r + v) Mod 256 in 32-bit arithmetic; nothing when the sum overflows. Only the sum must fit: a
// floor just past 2^31 still counts when r is negative enough to bring it back.
std::optional<int32_t> AddWhole(int32_t r, int64_t v)
{
    const int64_t sum = static_cast<int64_t>(r) + v;
    if (!FitsLong(sum))
        return std::nullopt;
    return static_cast<int32_t>(sum % 256); // C++ keeps the dividend's sign, as Mod does
}

// r + v with v a Currency (value × 10 000): the sum is a Currency rounded to a whole 32-bit number,
// halves to even, before the remainder is taken.
std::optional<int32_t> AddCurrency(int32_t r, int64_t scaled)
{
    int64_t sum;
    if (__builtin_add_overflow(static_cast<int64_t>(r) * kCurrencyScale, scaled, &sum))
        return std::nullopt;
    int64_t whole = sum / kCurrencyScale;
    const int64_t rest = sum % kCurrencyScale; // sign of the dividend
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kCurrencyScale || (twice == kCurrencyScale && (whole & 1)))
        whole += rest < 0 ? -1 : 1;
    return AddWhole(r, whole - r);
}

// One step of the running property checksum over an element of any kind the file may hold.
std::optional<int32_t> AddRunning(int32_t r, const Variant& v)
{
    if (IsWholeKind(v.Kind()))
        return AddWhole(r, v.IntValue());
    const auto scaled = v.ToCurrencyScaled();
    if (!scaled)
        return std::nullopt;
    return AddCurrency(r, *scaled);
}

// SectionChecksum of a packed array: its elements sum from index 0 on when it has an element at index 1
// (as an array's does), else nothing counts (its elements are not arrays).
int32_t PackedSectionChecksum(const PackedSpan& span)
{
    const int64_t upper = int64_t{span.lowerBound} + static_cast<int64_t>(span.count) - 1;
    if (upper <= 0 || span.lowerBound > 1)
        return 0;
    return PackedChecksum(span);
}

int32_t SectionChecksum(const Variant& value)
{
    if (!value.IsArray())
        return 0;
    const int64_t upper = value.UpperBound();
    if (upper <= 0 || value.ElementKind() == VarKind::Text)
        return 0; // texts count nothing
    if (value.IsCompact()) {
        // Summed over the elements' file form in place, as a file's list is while it is read.
        ListChecksum sum(value.LowerBound(), value.Count());
        for (std::size_t i = 0; i < value.Count(); ++i) {
            const uint8_t* p = value.EncodedItemData(i);
            sum.Add(p, EncodedSectionChecksum(p));
        }
        return sum.Result();
    }
    const std::optional<Variant> second = value.ItemAt(1);
    if (second && !second->IsArray())
        return ElementsChecksum(value);
    // A list of records or encoded texts: entry 0, the dummy or template, never counts.
    int32_t r = 0;
    for (int64_t index = std::max<int64_t>(value.LowerBound(), 1); index <= upper; ++index) {
        const std::optional<PackedSpan> span = value.PackedItemSpan(index); // encoded texts in place
        r = StepWhole(r, span ? PackedSectionChecksum(*span) : SectionChecksum(value.Item(index)));
    }
    return r;
}
