#include "document/variant.h"

#include "document/numeric.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsWholeKind(VarKind k)
{
    return k == VarKind::Integer || k == VarKind::Long || k == VarKind::Boolean || k == VarKind::Byte;
}

bool IsRealKind(VarKind k)
{
    return k == VarKind::Single || k == VarKind::Double || k == VarKind::Date;
}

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
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc())
        return "0";
    return std::string(buf, ptr);
}

std::string FormatCurrency(int64_t scaled)
{
    bool negative = scaled < 0;
    uint64_t a = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string s = std::to_string(a / kCurrencyScale);
    uint64_t frac = a % kCurrencyScale;
    if (frac != 0) {
        std::string f = std::to_string(frac + kCurrencyScale).substr(1);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return negative ? "-" + s : s;
}

} // namespace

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

Variant Variant::Scalar(VarKind kind, int64_t whole, double real)
{
    Variant v;
    v.kind_ = kind;
    v.int_ = whole;
    v.real_ = real;
    return v;
}

Variant Variant::Null() { return Scalar(VarKind::Null, 0, 0); }
Variant Variant::Integer(int16_t value) { return Scalar(VarKind::Integer, value, 0); }
Variant Variant::Long(int32_t value) { return Scalar(VarKind::Long, value, 0); }
Variant Variant::Single(float value) { return Scalar(VarKind::Single, 0, value); }
Variant Variant::Double(double value) { return Scalar(VarKind::Double, 0, value); }
Variant Variant::Currency(double value) { return CurrencyRaw(RoundHalfEven(value * kCurrencyScale)); }
Variant Variant::CurrencyRaw(int64_t scaled) { return Scalar(VarKind::Currency, scaled, 0); }
Variant Variant::Date(double value) { return Scalar(VarKind::Date, 0, value); }
Variant Variant::Boolean(bool value) { return Scalar(VarKind::Boolean, value ? -1 : 0, 0); }
Variant Variant::Byte(uint8_t value) { return Scalar(VarKind::Byte, value, 0); }

Variant Variant::Text(std::string utf8)
{
    Variant v;
    v.kind_ = VarKind::Text;
    v.text_ = std::move(utf8);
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

Variant Variant::Array(VarKind elementKind, size_t count, int32_t lowerBound)
{
    Variant v;
    v.kind_ = VarKind::Array;
    v.elementKind_ = IsElementKind(elementKind) ? elementKind : VarKind::Variant;
    v.lowerBound_ = lowerBound;
    v.items_.assign(count, DefaultOf(v.elementKind_));
    return v;
}

Variant Variant::ArrayOf(VarKind elementKind, std::vector<Variant> items, int32_t lowerBound)
{
    Variant v = Array(elementKind, 0, lowerBound);
    if (v.elementKind_ != VarKind::Variant) {
        for (Variant& item : items) {
            if (item.kind_ != v.elementKind_)
                item = item.ConvertTo(v.elementKind_).value_or(DefaultOf(v.elementKind_));
        }
    }
    v.items_ = std::move(items);
    return v;
}

Variant Variant::LongArray(const std::vector<int32_t>& values)
{
    Variant v = Array(VarKind::Long, 0, 0);
    v.items_.reserve(values.size());
    for (int32_t x : values)
        v.items_.push_back(Long(x));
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
    return (IsWholeKind(kind_) || kind_ == VarKind::Currency) ? int_ : 0;
}

double Variant::RealValue() const
{
    return IsRealKind(kind_) ? real_ : 0;
}

const std::string& Variant::TextValue() const
{
    static const std::string empty;
    return kind_ == VarKind::Text ? text_ : empty;
}

std::optional<double> Variant::ToDouble() const
{
    if (kind_ == VarKind::Empty)
        return 0.0;
    if (IsWholeKind(kind_))
        return static_cast<double>(int_);
    if (kind_ == VarKind::Currency)
        return static_cast<double>(int_) / kCurrencyScale;
    if (IsRealKind(kind_))
        return real_;
    if (kind_ == VarKind::Text)
        return ParseNumber(text_);
    return std::nullopt;
}

std::optional<int64_t> Variant::ToCurrencyScaled() const
{
    if (kind_ == VarKind::Empty)
        return 0;
    if (IsWholeKind(kind_))
        return int_ * kCurrencyScale;
    if (kind_ == VarKind::Currency)
        return int_;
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
        whole = int_;
    } else if (kind_ == VarKind::Currency) {
        whole = RoundScaled(int_);
    } else {
        std::optional<double> d = ToDouble();
        if (!d)
            return std::nullopt;
        std::optional<int64_t> r = WholeFromReal(*d, static_cast<double>(lo), static_cast<double>(hi));
        if (!r)
            return std::nullopt;
        whole = *r;
    }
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
    case VarKind::Text: return text_;
    case VarKind::Boolean: return std::string(int_ != 0 ? "True" : "False");
    case VarKind::Integer: case VarKind::Long: case VarKind::Byte: return std::to_string(int_);
    case VarKind::Currency: return FormatCurrency(int_);
    case VarKind::Single: return FormatReal(static_cast<float>(real_));
    case VarKind::Double: case VarKind::Date: return FormatReal(real_);
    default: return std::nullopt;
    }
}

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

int64_t Variant::UpperBound() const
{
    if (!IsArray())
        return -1;
    return static_cast<int64_t>(lowerBound_) + static_cast<int64_t>(items_.size()) - 1;
}

bool Variant::HasIndex(int64_t index) const
{
    return IsArray() && index >= lowerBound_ && index <= UpperBound();
}

const Variant* Variant::ItemPtr(int64_t index) const
{
    if (!HasIndex(index))
        return nullptr;
    return &items_[static_cast<size_t>(index - lowerBound_)];
}

Variant Variant::Item(int64_t index) const
{
    const Variant* p = ItemPtr(index);
    return p ? *p : Variant();
}

bool Variant::SetItem(int64_t index, const Variant& value)
{
    if (!HasIndex(index))
        return false;
    std::optional<Variant> converted = value.ConvertTo(elementKind_);
    if (!converted)
        return false;
    items_[static_cast<size_t>(index - lowerBound_)] = std::move(*converted);
    return true;
}

bool Variant::Append(const Variant& value)
{
    if (!IsArray())
        return false;
    std::optional<Variant> converted = value.ConvertTo(elementKind_);
    if (!converted)
        return false;
    items_.push_back(std::move(*converted));
    return true;
}

bool Variant::ResizeUpper(int64_t newUpper)
{
    if (!IsArray())
        return false;
    int64_t count = newUpper - lowerBound_ + 1;
    if (count < 0)
        count = 0;
    items_.resize(static_cast<size_t>(count), DefaultOf(elementKind_));
    return true;
}

bool operator==(const Variant& a, const Variant& b)
{
    if (a.kind_ != b.kind_)
        return false;
    if (a.IsArray())
        return a.elementKind_ == b.elementKind_ && a.lowerBound_ == b.lowerBound_ && a.items_ == b.items_;
    return a.int_ == b.int_ && std::memcmp(&a.real_, &b.real_, sizeof a.real_) == 0 && a.text_ == b.text_;
}

std::string Variant::Debug() const
{
    switch (kind_) {
    case VarKind::Empty: return "Empty";
    case VarKind::Null: return "Null";
    case VarKind::Integer: return "Integer(" + std::to_string(int_) + ")";
    case VarKind::Long: return "Long(" + std::to_string(int_) + ")";
    case VarKind::Single: return "Single(" + FormatReal(static_cast<float>(real_)) + ")";
    case VarKind::Double: return "Double(" + FormatReal(real_) + ")";
    case VarKind::Currency: return "Currency(" + FormatCurrency(int_) + ")";
    case VarKind::Date: return "Date(" + FormatReal(real_) + ")";
    case VarKind::Text: return "Text(\"" + text_ + "\")";
    case VarKind::Boolean: return int_ ? "Boolean(True)" : "Boolean(False)";
    case VarKind::Byte: return "Byte(" + std::to_string(int_) + ")";
    case VarKind::Array: {
        std::string s = "Array<" + std::to_string(static_cast<int>(elementKind_)) + ">[" + std::to_string(lowerBound_) +
                        ".." + std::to_string(UpperBound()) + "]{";
        for (size_t i = 0; i < items_.size(); ++i)
            s += (i ? ", " : "") + items_[i].Debug();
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

bool ArraysEqual(const Variant& a, const Variant& b)
{
    if (!a.IsArray() || !b.IsArray())
        return false;
    if (a.LowerBound() != b.LowerBound() || a.Count() != b.Count())
        return false;
    for (size_t i = 0; i < a.Count(); ++i) {
        if (!ValuesEqual(a.Items()[i], b.Items()[i]))
            return false;
    }
    return true;
}

HeldAmount Held(const Variant& value)
{
    HeldAmount held;
    held.textBytes = value.TextValue().size();
    held.elements = value.Items().size();
    for (const Variant& item : value.Items())
        held += Held(item);
    return held;
}
