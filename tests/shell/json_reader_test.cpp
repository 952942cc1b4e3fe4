/*
 * Tests `Json::Parse` at its limits. Numbers must read back with their exact source text,
 * including values too big for 64-bit integers and forms like `-0.0` or `1E+2`. Malformed input
 * must give an error that names the reason and the byte offset, and stays short even for huge
 * input. A leading UTF-8 byte order mark is skipped. `Json::String` replaces bytes that are not
 * UTF-8 with U+FFFD when dumped.
 */
#include "shell/json.h"

#include <gtest/gtest.h>

TEST(JsonReader, NumbersKeepTheTextTheyWereWrittenWith)
{
    // Whole numbers arrive from the library as values, larger ones and decimals as text: all must read back
    // as written.
    const char* numbers[] = {
        "0", "-7", "9223372036854775807", "-9223372036854775808", "18446744073709551615",
        "123456789012345678901234567890", "-0.0", "10.50", "1E+2", "1e400",
    };
    // Each number is wrapped in an array, because a bare top-level number would not exercise
    // reading a value inside a container.
    for (const char* number : numbers) {
        const auto j = Json::Parse(std::string("[") + number + "]");
        ASSERT_TRUE(j) << number;
        ASSERT_EQ(j->Items().size(), 1u);
        EXPECT_EQ(j->Items()[0].NumberText(), number);
    }
}

TEST(JsonReader, ReportsWhereTheTextGoesWrong)
{
    // Traces. 66 opening brackets put the 66th at byte 65, one level past the 65 that parse. Each
    // `{"a": ` is 6 bytes, so the 66th brace starts at 6*65 = 390. The bad byte follows `["ok", "`
    // at byte 8. `1` plus 5000 zeros ends on the last zero at byte 5001. Trailing `x` after `{"a":
    // 1} ` sits at byte 9.
    const struct {
        std::string text;
        const char* reason;  // part of the error
        std::size_t at;
    } rows[] = {
        {std::string(66, '[') + std::string(66, ']'), "nested too deep", 65},
        {[] {
             std::string deep;
             for (int i = 0; i < 66; ++i)
                 deep += "{\"a\": ";
             return deep;
         }(),
         "nested too deep", 6 * 65},
        {"[\"ok\", \"\xff\"]", "UTF-8", 8},
        {"\"\\ude00\"", "surrogate", 6},
        {"[1" + std::string(5000, '0') + "]", "number too large", 5001},
        {"{\"a\": 1} x", "", 9},
    };
    for (const auto& r : rows) {
        std::string error;
        EXPECT_FALSE(Json::Parse(r.text, &error)) << r.text;
        // An empty reason is found in any string, so the trailing-content row checks only the
        // offset.
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_NE(error.find(" at byte " + std::to_string(r.at)), std::string::npos) << error;
    }
    // 65 levels is the deepest accepted, one below the depth that fails above.
    EXPECT_TRUE(Json::Parse(std::string(65, '[') + std::string(65, ']')));
}

TEST(JsonReader, ErrorsDoNotRepeatTheInput)
{
    std::string error;
    // An unterminated string of 100000 bytes: the message must name the fault without echoing the
    // text.
    EXPECT_FALSE(Json::Parse("\"" + std::string(100000, 'x'), &error));
    EXPECT_LT(error.size(), 200u) << error;
}

TEST(JsonReader, AcceptsAByteOrderMark)
{
    // Windows editors often save UTF-8 with one.
    const auto j = Json::Parse("\xEF\xBB\xBF{\"a\": \"Ж\"}");
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->Find("a"));
    EXPECT_EQ(j->Find("a")->StringValue(), "Ж");
}

TEST(JsonReader, BytesThatAreNotUtf8AreReplacedWhenWritten)
{
    // The lone 0xFF byte becomes the three-byte UTF-8 encoding of U+FFFD, while the surrounding
    // ASCII is kept.
    EXPECT_EQ(Json::String("a\xff" "b").Dump(), "\"a\xEF\xBF\xBD" "b\"");
}
