#include "shell/json.h"

#include <cstddef>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

namespace {

// Arrays and objects inside the outermost one.
constexpr std::size_t kMaxDepth = 64;

// The library's reader with long double numbers. Numbers are kept as the text they were written with;
// the wider type only moves the magnitude at which the library refuses a number (about 1e4932).
using WideRangeJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// Hands the text to the library one byte at a time and keeps how far it has read, so that the nesting
// limit, which the library does not know, can say where it was hit.
class TrackedByte {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedByte(const char* at, const char** reached) : at_(at), reached_(reached) {}

    reference operator*() const { return *at_; }
    TrackedByte& operator++()
    {
        *reached_ = ++at_;
        return *this;
    }
    TrackedByte operator++(int)
    {
        TrackedByte before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedByte& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// The library's message without its "[json.exception.…] parse error at line L, column C: " prefix and
// without the text it last read, which can be as long as the rest of the input.
std::string Reason(const WideRangeJson::exception& e)
{
    if (e.id == 406)  // out_of_range.406: the number overflows long double
        return "number too large";
    std::string what = e.what();
    if (const auto prefix = what.find(": "); prefix != std::string::npos)
        what.erase(0, prefix + 2);
    if (const auto lastRead = what.find("; last read:"); lastRead != std::string::npos)
        what.erase(lastRead);
    return what;
}

}  // namespace

// Builds the value from the library's parse events without recursion. Objects keep every member in the
// order read, a repeated key too (Find sees the last one, as most readers do).
class JsonBuilder {
public:
    using number_integer_t = WideRangeJson::number_integer_t;
    using number_unsigned_t = WideRangeJson::number_unsigned_t;
    using number_float_t = WideRangeJson::number_float_t;
    using string_t = WideRangeJson::string_t;
    using binary_t = WideRangeJson::binary_t;

    JsonBuilder(const char* begin, const char* const& reached) : begin_(begin), reached_(reached) {}

    bool null() { return Add(Json()); }
    bool boolean(bool b) { return Add(Json::Bool(b)); }
    bool number_integer(number_integer_t n) { return Add(Json::Number(n)); }
    bool number_unsigned(number_unsigned_t n) { return Add(NumberWithText(std::to_string(n))); }
    bool number_float(number_float_t, const string_t& literal) { return Add(NumberWithText(literal)); }
    bool string(string_t& s) { return Add(Json::String(std::move(s))); }
    bool binary(binary_t&) { return false; }  // only binary formats report these

    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool key(string_t& k)
    {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const WideRangeJson::exception& e)
    {
        // position counts the bytes read; the last of them is where the text went wrong.
        return Fail(Reason(e), position > 0 ? position - 1 : 0);
    }

    Json TakeRoot() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    static Json NumberWithText(std::string text)
    {
        Json j;
        j.type_ = Json::Type::Number;
        j.text_ = std::move(text);
        return j;
    }

    // Places a value in the innermost open array or object, or makes it the whole value.
    Json& Place(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return root_;
        }
        Json& parent = *open_.back();
        if (parent.type_ == Json::Type::Array) {
            parent.items_.push_back(std::move(value));
            return parent.items_.back();
        }
        parent.members_.emplace_back(std::move(key_), std::move(value));
        return parent.members_.back().second;
    }

    bool Add(Json value)
    {
        Place(std::move(value));
        return true;
    }

    // The open containers point into their parents, which do not change until the inner one closes.
    bool Open(Json container)
    {
        if (open_.size() > kMaxDepth)  // the bracket just read is one too many
            return Fail("nested too deep", static_cast<std::size_t>(reached_ - begin_) - 1);
        open_.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    bool Fail(std::string reason, std::size_t offset)
    {
        error_ = std::move(reason) + " at byte " + std::to_string(offset);
        return false;
    }

    const char* begin_;
    const char* const& reached_;
    Json root_;
    std::vector<Json*> open_;
    std::string key_;
    std::string error_;
};

std::optional<Json> Json::Parse(const std::string& text, std::string* error)
{
    const char* reached = text.data();
    JsonBuilder builder(text.data(), reached);
    const TrackedByte first(text.data(), &reached);
    const TrackedByte last(text.data() + text.size(), &reached);
    if (!WideRangeJson::sax_parse(first, last, &builder)) {
        if (error)
            *error = builder.Error();
        return std::nullopt;
    }
    return builder.TakeRoot();
}
