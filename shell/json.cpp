#include "shell/json.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "document/cp1251.h"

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
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / static_cast<uint64_t>(unit));
    std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(unit));
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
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
        if (e > 400 || e < -400)
            return std::nullopt;
        pointShift += static_cast<int>(e);
    }
    pointShift += decimals;
    while (digits.size() > 1 && digits.front() == '0')
        digits.erase(digits.begin());
    if (pointShift > 0)
        digits.append(static_cast<std::size_t>(pointShift), '0');
    std::string dropped;
    if (pointShift < 0) {
        const std::size_t cut = static_cast<std::size_t>(-pointShift);
        if (cut >= digits.size()) {
            dropped = std::string(cut - digits.size(), '0') + digits;
            digits = "0";
        } else {
            dropped = digits.substr(digits.size() - cut);
            digits.erase(digits.size() - cut);
        }
    }
    if (digits.size() > 19)
        return std::nullopt;
    uint64_t whole = std::strtoull(digits.c_str(), nullptr, 10);
    // Halves to even on the dropped digits.
    if (!dropped.empty() && dropped[0] >= '5') {
        const bool exactHalf = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || (whole & 1))
            ++whole;
    }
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

void DumpString(std::string& out, const std::string& s)
{
    out += '"';
    for (const unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace

void Json::DumpTo(std::string& out, int indent) const
{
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

class JsonParser {
public:
    explicit JsonParser(const std::string& s) : s_(s) {}

    std::optional<Json> Run(std::string* error)
    {
        Json value;
        SkipSpace();
        if (ParseValue(value, 0)) {
            SkipSpace();
            if (pos_ == s_.size())
                return value;
            Error("unexpected text after the value");
        }
        if (error)
            *error = error_ + " at byte " + std::to_string(errorAt_);
        return std::nullopt;
    }

private:
    static constexpr int kMaxDepth = 64;

    bool Error(const char* what)
    {
        if (error_.empty()) {
            error_ = what;
            errorAt_ = pos_;
        }
        return false;
    }

    void SkipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }

    bool Literal(const char* word)
    {
        const std::string w(word);
        if (s_.compare(pos_, w.size(), w) != 0)
            return Error("unknown literal");
        pos_ += w.size();
        return true;
    }

    bool ParseValue(Json& out, int depth)
    {
        if (depth > kMaxDepth)
            return Error("nested too deep");
        if (pos_ >= s_.size())
            return Error("unexpected end");
        const char c = s_[pos_];
        if (c == '{')
            return ParseObject(out, depth);
        if (c == '[')
            return ParseArray(out, depth);
        if (c == '"') {
            out = Json::String({});
            return ParseString(out.text_);
        }
        if (c == 't') {
            out = Json::Bool(true);
            return Literal("true");
        }
        if (c == 'f') {
            out = Json::Bool(false);
            return Literal("false");
        }
        if (c == 'n') {
            out = Json();
            return Literal("null");
        }
        return ParseNumber(out);
    }

    bool Digits()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        return pos_ > start;
    }

    bool ParseNumber(Json& out)
    {
        const std::size_t start = pos_;
        if (s_[pos_] == '-')
            ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '0')
            ++pos_;
        else if (!Digits())
            return Error("bad number");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!Digits())
                return Error("bad number");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-'))
                ++pos_;
            if (!Digits())
                return Error("bad number");
        }
        out = Json();
        out.type_ = Json::Type::Number;
        out.text_ = s_.substr(start, pos_ - start);
        return true;
    }

    bool Hex4(uint32_t& v)
    {
        if (s_.size() - pos_ < 4)
            return Error("bad escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[pos_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<uint32_t>(h - 'A' + 10);
            else return Error("bad escape");
        }
        return true;
    }

    bool ParseString(std::string& out)
    {
        ++pos_; // opening quote
        while (true) {
            if (pos_ >= s_.size())
                return Error("unterminated string");
            const unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20)
                return Error("control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            if (++pos_ >= s_.size())
                return Error("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    uint32_t low;
                    if (s_.compare(pos_, 2, "\\u") != 0)
                        return Error("lone surrogate");
                    pos_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return Error("lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    return Error("lone surrogate");
                }
                AppendUtf8(out, static_cast<char32_t>(cp));
                break;
            }
            default:
                return Error("bad escape");
            }
        }
    }

    bool ParseArray(Json& out, int depth)
    {
        out = Json::Array();
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            Json item;
            SkipSpace();
            if (!ParseValue(item, depth + 1))
                return false;
            out.items_.push_back(std::move(item));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Error("expected , or ]");
        }
    }

    bool ParseObject(Json& out, int depth)
    {
        out = Json::Object();
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"')
                return Error("expected a key");
            std::string key;
            if (!ParseString(key))
                return false;
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':')
                return Error("expected :");
            ++pos_;
            SkipSpace();
            Json value;
            if (!ParseValue(value, depth + 1))
                return false;
            // A repeated key is kept twice; Find sees the last one, as most readers do.
            out.members_.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Error("expected , or }");
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorAt_ = 0;
};

std::optional<Json> Json::Parse(const std::string& text, std::string* error)
{
    return JsonParser(text).Run(error);
}
