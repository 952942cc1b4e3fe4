#pragma once
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>

#include "document/variant.h"

// The checksums a slide file keeps in front of its properties and value sections. Every step is
// r = (r + v) Mod 256 in 32-bit arithmetic, a step whose sum overflows adding nothing.

// r + v as one step; nothing when the sum overflows.
std::optional<int32_t> AddWhole(int32_t r, int64_t v);
// r + v with v a Currency (value × 10 000): the sum is rounded to a whole number, halves to even.
std::optional<int32_t> AddCurrency(int32_t r, int64_t scaled);
// One step of the running property checksum over an element of any kind the file may hold.
std::optional<int32_t> AddRunning(int32_t r, const Variant& v);

// The checksum of one value section, in -255..255.
int32_t SectionChecksum(const Variant& value);
// The same for a packed array seen in place (Booleans count as 0 or -1 whatever their bytes hold).
int32_t PackedSectionChecksum(const PackedSpan& span);

inline bool FitsLong(int64_t v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The checksum loops step with plain numbers, r itself standing for "adds nothing": an optional returned
// from these small functions goes through memory and stalls the loops that call them.

// r + v as one step; r when the sum overflows.
inline int32_t StepWhole(int32_t r, int64_t v)
{
    const int64_t sum = static_cast<int64_t>(r) + v;
    return FitsLong(sum) ? static_cast<int32_t>(sum % 256) : r; // % keeps the dividend's sign, as Mod does
}

// The floor of a real as a checksum step; nothing for values no whole number holds.
inline int32_t StepFloor(int32_t r, double value)
{
    const double floor = std::floor(value);
    if (std::isfinite(floor) && std::fabs(floor) < 9.0e18)
        return StepWhole(r, static_cast<int64_t>(floor));
    return r;
}

// The floor of a Currency (value × 10 000) as a checksum step.
inline int32_t StepCurrencyFloor(int32_t r, int64_t scaled)
{
    int64_t whole = scaled / kCurrencyScale;
    if (scaled % kCurrencyScale < 0)
        --whole;
    return StepWhole(r, whole);
}

// One element's step of ElementsChecksum, for a scalar in its file form at p.
inline int32_t StepEncodedScalar(int32_t r, const uint8_t* p)
{
    const uint8_t* data = p + 2;
    switch (static_cast<VarKind>(LoadPacked<uint16_t>(p))) {
    case VarKind::Integer: return StepWhole(r, LoadPacked<int16_t>(data));
    case VarKind::Boolean: return StepWhole(r, LoadPacked<int16_t>(data) != 0 ? -1 : 0);
    case VarKind::Long: return StepWhole(r, LoadPacked<int32_t>(data));
    case VarKind::Byte: return StepWhole(r, *data);
    case VarKind::Single: return StepFloor(r, LoadPacked<float>(data));
    case VarKind::Double: return StepFloor(r, LoadPacked<double>(data));
    case VarKind::Currency: return StepCurrencyFloor(r, LoadPacked<int64_t>(data));
    default: return r; // Empty, Null, Date and arrays count nothing
    }
}

// The section checksum of a list of Variant gathered element by element while the list is read, so that
// reading a file does not walk each section a second time. Elements are added in order; the result equals
// SectionChecksum of the list.
class ListChecksum {
public:
    ListChecksum(int32_t lowerBound, std::size_t count)
        : index_(lowerBound), upper_(int64_t{lowerBound} + static_cast<int64_t>(count) - 1)
    {
    }
    // An element that is a scalar, at p in its file form.
    void AddScalar(const uint8_t* p)
    {
        if (index_ == 1)
            secondIsScalar_ = true;
        if (index_ >= 0)
            scalars_ = StepEncodedScalar(scalars_, p);
        ++index_; // a scalar's own checksum is 0, which leaves lists_ as it is
    }
    // count scalar elements of one kind, `stride` bytes apart from items on (a record of numbers).
    void AddUniformScalars(const uint8_t* items, std::size_t count, std::size_t stride)
    {
        switch (static_cast<VarKind>(LoadPacked<uint16_t>(items))) {
        case VarKind::Currency:
            return AddEach(items, count, stride, [](int32_t r, const uint8_t* p) {
                return StepCurrencyFloor(r, LoadPacked<int64_t>(p + 2));
            });
        case VarKind::Long:
            return AddEach(items, count, stride,
                           [](int32_t r, const uint8_t* p) { return StepWhole(r, LoadPacked<int32_t>(p + 2)); });
        default:
            return AddEach(items, count, stride, StepEncodedScalar);
        }
    }
    // An element of either kind at p in its file form, with its own section checksum (used by arrays only).
    void Add(const uint8_t* p, int32_t itemChecksum)
    {
        if (LoadPacked<uint16_t>(p) & kArrayFlag)
            AddArray(itemChecksum);
        else
            AddScalar(p);
    }
    // An element that is an array, with its own section checksum.
    void AddArray(int32_t itemChecksum)
    {
        if (index_ >= 1)
            lists_ = StepWhole(lists_, itemChecksum); // arrays add nothing to scalars_
        ++index_;
    }
    int32_t Result() const
    {
        if (upper_ <= 0)
            return 0;
        return secondIsScalar_ ? scalars_ : lists_;
    }

private:
    template <typename Step>
    void AddEach(const uint8_t* items, std::size_t count, std::size_t stride, Step step)
    {
        for (std::size_t i = 0; i < count; ++i, ++index_) {
            if (index_ == 1)
                secondIsScalar_ = true;
            if (index_ >= 0)
                scalars_ = step(scalars_, items + i * stride);
        }
    }

    int64_t index_;
    int64_t upper_;
    int32_t scalars_ = 0; // the sum when the element at index 1 is a scalar: every scalar from index 0 on
    int32_t lists_ = 0;   // otherwise: the elements' own checksums from index 1 on
    bool secondIsScalar_ = false;
};
