#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small JSON value for the command line's slide export and import. Objects keep their key order so
// that output is stable; numbers keep the literal text they were written or parsed with, so decimal
// values such as 10.5 travel without binary rounding.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    static Json Bool(bool b);
    static Json Number(int64_t n);
    // A decimal fixed-point number: scaled / 10^decimals, printed without trailing zeros.
    static Json Decimal(int64_t scaled, int decimals);
    static Json String(std::string utf8);
    static Json Array();
    static Json Object();

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    bool BoolValue() const { return bool_; }
    const std::string& StringValue() const { return text_; }
    // The number as written; its value scaled by 10^decimals and rounded halves to even, or nothing
    // when this is not a number or does not fit.
    const std::string& NumberText() const { return text_; }
    std::optional<int64_t> ScaledNumber(int decimals) const;
    std::optional<double> DoubleValue() const;

    // Arrays.
    Json& Append(Json value);
    const std::vector<Json>& Items() const { return items_; }
    // Objects. Set replaces an existing key in place.
    Json& Set(const std::string& key, Json value);
    const Json* Find(const std::string& key) const;
    const std::vector<std::pair<std::string, Json>>& Members() const { return members_; }

    // Two-space indented text, UTF-8, ending without a newline.
    std::string Dump() const;

    // Strict JSON (RFC 8259; a leading UTF-8 byte order mark is allowed) with at most 64 arrays and
    // objects inside the outermost one; nothing on error, with the reason and byte offset.
    static std::optional<Json> Parse(const std::string& text, std::string* error = nullptr);

private:
    friend class JsonBuilder;
    void DumpTo(std::string& out, int indent) const;
    // A scalar or an array of numbers: printed on one line.
    bool IsFlat() const;

    Type type_ = Type::Null;
    bool bool_ = false;
    std::string text_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};
