/*
 * Builds JSON values in memory and writes them out as indented text. Numbers keep their literal
 * text, so Decimal writes a scaled integer exactly and ScaledNumber reads one back with decimal
 * arithmetic and half-to-even rounding, never through double. Objects keep their members in
 * insertion order: Set replaces an existing key in place and Find searches from the end. Dump
 * recurses through DumpTo, keeping arrays of numbers and small objects of plain values on one
 * line.
 */
#include "shell/json.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

Json Json::Bool(bool b)
{
    Json j;
    j.type_ = Type::Bool;
    j.bool_ = b;
    return j;
}

Json Json::Number(int64_t n)
{
    Json j;
    j.type_ = Type::Number;
    j.text_ = std::to_string(n);
    return j;
}

Json Json::Decimal(int64_t scaled, int decimals)
{
    int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const bool negative = scaled < 0;
    // Work on the unsigned magnitude so that INT64_MIN prints too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    // Example: scaled -12340 with decimals 3 gives the whole part "-12" and the remainder "340",
    // which is trimmed to "34", so the text is "-12.34".
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / static_cast<uint64_t>(unit));
    std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(unit));
    // Left-pads the remainder to decimals digits, so 5 with decimals 3 becomes "005", which is
    // 0.005.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    // Trailing zeros go, and with them the point: 2000 with decimals 3 prints "2".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    Json j;
    j.type_ = Type::Number;
    j.text_ = text;
    return j;
}

Json Json::String(std::string utf8)
{
    Json j;
    j.type_ = Type::String;
    j.text_ = std::move(utf8);
    return j;
}

Json Json::Array()
{
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::Object()
{
    Json j;
    j.type_ = Type::Object;
    return j;
}

Json& Json::Append(Json value)
{
    items_.push_back(std::move(value));
    return items_.back();
}

Json& Json::Set(const std::string& key, Json value)
{
    // Linear search, so a replaced key keeps its original position in the output.
    for (auto& [k, v] : members_) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

const Json* Json::Find(const std::string& key) const
{
    // Returns a pointer into members_; a later Set that adds a member may reallocate the vector
    // and leave it dangling.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->first == key)
            return &it->second;
    return nullptr;
}

std::optional<int64_t> Json::ScaledNumber(int decimals) const
{
    if (type_ != Type::Number)
        return std::nullopt;
    // Exact decimal arithmetic on the literal: sign, digits, fraction, exponent.
    const std::string& s = text_;
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    // Integer and fraction digits go into one string, and pointShift counts the fraction digits as
    // negative, so the value is digits times ten to the pointShift.
    std::string digits;
    int pointShift = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        digits += s[i];
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
            digits += s[i];
            --pointShift;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const long e = std::strtol(s.c_str() + i + 1, nullptr, 10);
        // Bounding the exponent keeps the number of zeros appended below bounded.
        if (e > 400 || e < -400)
            return std::nullopt;
        pointShift += static_cast<int>(e);
    }
    pointShift += decimals;
    // Leading zeros go so that the 19-digit check counts significant digits: "0.5" with decimals 2
    // gives "05", then "5", then pointShift 1 appends "0", giving 50.
    while (digits.size() > 1 && digits.front() == '0')
        digits.erase(digits.begin());
    if (pointShift > 0)
        digits.append(static_cast<std::size_t>(pointShift), '0');
    std::string dropped;
    if (pointShift < 0) {
        const std::size_t cut = static_cast<std::size_t>(-pointShift);
        // When every digit is cut, dropped is left-padded with zeros so that dropped[0] is still
        // the first dropped place: "0.004" with decimals 0 gives dropped "004" and the result 0.
        if (cut >= digits.size()) {
            dropped = std::string(cut - digits.size(), '0') + digits;
            digits = "0";
        } else {
            dropped = digits.substr(digits.size() - cut);
            digits.erase(digits.size() - cut);
        }
    }
    // Nineteen digits always fit in uint64_t; the int64_t range is checked after rounding.
    if (digits.size() > 19)
        return std::nullopt;
    uint64_t whole = std::strtoull(digits.c_str(), nullptr, 10);
    // Halves to even on the dropped digits.
    if (!dropped.empty() && dropped[0] >= '5') {
        const bool exactHalf = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || (whole & 1))
            ++whole;
    }
    // A negative magnitude may reach 2^63, so INT64_MIN is accepted; the negation at the return is
    // done in unsigned arithmetic.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (whole > limit)
        return std::nullopt;
    return negative ? static_cast<int64_t>(0 - whole) : static_cast<int64_t>(whole);
}

std::optional<double> Json::DoubleValue() const
{
    if (type_ != Type::Number)
        return std::nullopt;
    return std::strtod(text_.c_str(), nullptr);
}

namespace {

// The library escapes the text; bytes that are not UTF-8 come out as U+FFFD so the output stays JSON.
void DumpString(std::string& out, const std::string& s)
{
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void Json::DumpTo(std::string& out, int indent) const
{
    // pad indents the children and closePad the closing bracket.
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const std::string closePad(static_cast<std::size_t>(indent), ' ');
    switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    case Type::Number: out += text_; break;
    case Type::String: DumpString(out, text_); break;
    case Type::Array: {
        // Arrays of plain numbers (rectangles, positions) stay on one line.
        if (IsFlat()) {
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i)
                    out += ", ";
                // Flat items print no line breaks, so the indent is passed on unchanged.
                items_[i].DumpTo(out, indent);
            }
            out += ']';
            break;
        }
        out += "[\n";
        for (std::size_t i = 0; i < items_.size(); ++i) {
            out += pad;
            items_[i].DumpTo(out, indent + 2);
            out += i + 1 < items_.size() ? ",\n" : "\n";
        }
        out += closePad + "]";
        break;
    }
    case Type::Object: {
        // An empty array needs no such case: IsFlat holds with no items, so it prints "[]".
        if (members_.empty()) {
            out += "{}";
            break;
        }
        // Small records of plain values (a format record, a text with its rectangle) stay on one line.
        bool flat = members_.size() <= 8;
        for (const auto& member : members_)
            flat = flat && member.second.IsFlat();
        if (flat) {
            out += "{";
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (i)
                    out += ", ";
                DumpString(out, members_[i].first);
                out += ": ";
                members_[i].second.DumpTo(out, indent);
            }
            out += "}";
            break;
        }
        out += "{\n";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            out += pad;
            DumpString(out, members_[i].first);
            out += ": ";
            members_[i].second.DumpTo(out, indent + 2);
            out += i + 1 < members_.size() ? ",\n" : "\n";
        }
        out += closePad + "}";
        break;
    }
    }
}

bool Json::IsFlat() const
{
    // Scalars are flat; an array is flat only when every item is a number or null, so an array
    // holding a string spans lines.
    if (type_ == Type::Object)
        return false;
    if (type_ != Type::Array)
        return true;
    for (const Json& item : items_)
        if (item.type_ != Type::Number && item.type_ != Type::Null)
            return false;
    return true;
}

std::string Json::Dump() const
{
    std::string out;
    DumpTo(out, 0);
    return out;
}
