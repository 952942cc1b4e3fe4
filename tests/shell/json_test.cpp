/*
 * Tests the `Json` value type end to end. Numbers convert to integers scaled by a power of ten,
 * rounding half to even and refusing values outside int64. `Json::Decimal` turns such integers
 * back into minimal decimal text. Strings escape and unescape, including surrogate pairs.
 * Malformed text and runaway nesting are rejected with a byte offset. Objects keep member order
 * and duplicate keys while lookup returns the last one. Dump puts a shallow container on one line
 * and spreads deeper nesting over indented lines.
 */
#include "shell/json.h"

#include <gtest/gtest.h>

TEST(Json, NumbersKeepTheirDecimalsExactly)
{
    // `ScaledNumber(d)` gives the value times 10^d as int64, or nullopt if out of range. For
    // example, 10.5 at 4 gives 105000. 0.00015 gives 1.5, which rounds to the even 2. 0.00005
    // gives 0.5, which rounds to 0. 0.000151 gives 1.51, so 2. 922337203685477.5807 gives exactly
    // INT64_MAX, so one more ten-thousandth overflows, while the negative .5808 reaches INT64_MIN.
    const struct {
        const char* text;
        int decimals;
        std::optional<int64_t> scaled;
    } rows[] = {
        {"10.5", 4, 105000},
        {"-0.5", 4, -5000},
        {"1e2", 0, 100},
        {"1.5E-1", 4, 1500},
        {"0.00005", 4, 0},          // half to even
        {"0.00015", 4, 2},
        {"0.000151", 4, 2},
        {"-0.00015", 4, -2},
        {"922337203685477.5807", 4, INT64_MAX},
        {"922337203685477.5808", 4, std::nullopt},
        {"-922337203685477.5808", 4, INT64_MIN},
        {"1e400", 4, std::nullopt},
        {"007", 0, std::nullopt}, // not JSON: fails to parse below
    };
    for (const auto& r : rows) {
        const auto j = Json::Parse(r.text);
        // A leading zero is invalid JSON, so this row checks only that parsing fails.
        if (std::string(r.text) == "007") {
            EXPECT_FALSE(j);
            continue;
        }
        ASSERT_TRUE(j) << r.text;
        EXPECT_EQ(j->ScaledNumber(r.decimals), r.scaled) << r.text;
    }
    // Dump drops trailing zeros and a bare decimal point: 105000 at 4 decimals is 10.5000, written
    // `10.5`, and -10000 is written `-1`. INT64_MIN, whose magnitude has no positive int64, must
    // still print in full.
    EXPECT_EQ(Json::Decimal(105000, 4).Dump(), "10.5");
    EXPECT_EQ(Json::Decimal(-5000, 4).Dump(), "-0.5");
    EXPECT_EQ(Json::Decimal(-10000, 4).Dump(), "-1");
    EXPECT_EQ(Json::Decimal(INT64_MIN, 4).Dump(), "-922337203685477.5808");
    EXPECT_EQ(Json::Decimal(7, 4).Dump(), "0.0007");
}

TEST(Json, StringsRoundTripWithEscapes)
{
    const std::string text = "Верно \"да\"\\\n\t\x01 😀";
    const std::string dumped = Json::String(text).Dump();
    EXPECT_EQ(dumped, "\"Верно \\\"да\\\"\\\\\\n\\t\\u0001 😀\"");
    const auto back = Json::Parse(dumped);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StringValue(), text);
    EXPECT_EQ(Json::Parse("\"\\u0416\\ud83d\\ude00\\/\"")->StringValue(), "Ж😀/");
}

TEST(Json, RejectsMalformedText)
{
    const char* bad[] = {
        "", "{", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "\"open", "\"\\x\"", "\"\\ud83d\"", "\"\\ude00\"", "tru",
        "01", "1.", "-", "1 2", "\"a\nb\"", "{1:2}", "nul",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error)) << text;
        EXPECT_NE(error.find("at byte"), std::string::npos) << text;
    }
    // Nesting 100000 deep must be refused rather than walked, while 60 levels still parse.
    EXPECT_FALSE(Json::Parse(std::string(100000, '[') + std::string(100000, ']')));
    EXPECT_TRUE(Json::Parse(std::string(60, '[') + std::string(60, ']')));
}

TEST(Json, ObjectsKeepOrderAndTheLastRepeatedKey)
{
    // Key `b` appears twice. `Members` keeps all three entries in source order, while `Find`
    // returns the later object value.
    const auto j = Json::Parse(R"({"b": 1, "a": [1, 2], "b": {"x": null}})");
    ASSERT_TRUE(j);
    ASSERT_EQ(j->Members().size(), 3u);
    EXPECT_EQ(j->Members()[0].first, "b");
    ASSERT_TRUE(j->Find("b")->IsObject());
    EXPECT_TRUE(j->Find("b")->Find("x")->IsNull());
    EXPECT_EQ(j->Find("zz"), nullptr);

    Json o = Json::Object();
    // `Set` returns the stored value, so `Append` adds to the array inside `o`, not to a copy.
    o.Set("rect", Json::Array()).Append(Json::Number(1));
    o.Set("name", Json::String("x"));
    EXPECT_EQ(o.Dump(), "{\"rect\": [1], \"name\": \"x\"}");
    Json nested = Json::Object();
    nested.Set("list", Json::Array()).Append(o);
    // `o` holds only a flat array and dumps on one line. Wrapped two containers deeper, the outer
    // levels break onto lines with two-space indents while the innermost object stays inline.
    EXPECT_EQ(nested.Dump(), "{\n  \"list\": [\n    {\"rect\": [1], \"name\": \"x\"}\n  ]\n}");
}
