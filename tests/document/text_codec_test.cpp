#include <cmath>
#include "document/cp1251.h"
#include "document/file_filters.h"
#include "document/identifiers.h"
#include "document/paths.h"
#include "document/text_codec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Always draws the same end of the asked range.
class EdgeRandom : public RandomSource {
public:
    explicit EdgeRandom(bool high) : high_(high) {}
    int64_t Uniform(int64_t lo, int64_t hi) override { return high_ ? hi : lo; }

private:
    // Chooses which end every draw returns; it is fixed at construction.
    bool high_;
};

// Gives the UTF-8 form of the character that a single Windows-1251 code maps to.
std::string CharOfCode(int code)
{
    std::string s;
    AppendUtf8(s, Cp1251Char(static_cast<uint8_t>(code)));
    return s;
}

} // namespace

// The two edge sources make every draw the lowest or highest of the range it asks for, so encoding
// is tried at those ends as well as at a seeded draw.
TEST(TextCodec, EveryCodeSurvivesARoundTripWithAnyKey)
{
    SeededRandomSource seeded(7);
    EdgeRandom low(false), high(true);
    RandomSource* sources[] = {&seeded, &low, &high};
    std::string all;
    for (int code = 0; code < 256; ++code) {
        // Code 0x98 is skipped because it reads back as "?" (see the last check of
        // CharactersOutsideTheCharsetBecomeQuestionMarks), so it cannot round-trip.
        if (code == 0x98)
            continue;
        const std::string ch = CharOfCode(code);
        all += ch;
        EXPECT_EQ(Utf8ToCp1251(ch), std::string(1, static_cast<char>(code))) << code;
        for (RandomSource* r : sources)
            EXPECT_EQ(DecodeText(EncodeText(ch, *r)), ch) << code;
    }
    for (RandomSource* r : sources) {
        Variant encoded = EncodeText(all, *r);
        // The 255 codes kept plus the head element at index 0 make 256 elements, so the upper
        // bound is 255.
        EXPECT_EQ(encoded.UpperBound(), 255);
        EXPECT_EQ(DecodeText(encoded), all);
    }
}

// Element 0 is the key times kKeyFactor, and each later element modulo the key gives 256 minus the
// character's code. For example, with key 300 an "A" (65) could be stored as 191 + 300 = 491.
TEST(TextCodec, ElementsCarryKeyAndCodes)
{
    SeededRandomSource r(11);
    for (int trial = 0; trial < 50; ++trial) {
        Variant e = EncodeText("Аб?", r);
        ASSERT_EQ(e.ElementKind(), VarKind::Long);
        ASSERT_EQ(e.UpperBound(), 3);
        const int64_t head = e.Item(0).IntValue();
        ASSERT_EQ(head % kKeyFactor, 0);
        const int64_t key = head / kKeyFactor;
        EXPECT_GE(key, kKeyMin);
        EXPECT_LE(key, kKeyMax);
        EXPECT_EQ(e.Item(1).IntValue() % key, 256 - 0xC0);
        EXPECT_EQ(e.Item(2).IntValue() % key, 256 - 0xE1);
        EXPECT_EQ(e.Item(3).IntValue() % key, 256 - 63);
    }
}

// An empty text is one element inside the empty-mark range, not a head with no codes.
TEST(TextCodec, EmptyTextIsOneLargeElement)
{
    SeededRandomSource r(3);
    for (int trial = 0; trial < 20; ++trial) {
        Variant e = EncodeText("", r);
        ASSERT_EQ(e.Count(), 1u);
        EXPECT_GE(e.Item(0).IntValue(), kEmptyMarkMin);
        EXPECT_LE(e.Item(0).IntValue(), kEmptyMarkMax);
        EXPECT_EQ(DecodeText(e), "");
    }
}

// Each call draws a fresh key from the same source, so two encodings of one text differ, the empty
// text included.
TEST(TextCodec, TwoEncodingsDiffer)
{
    SeededRandomSource r(5);
    EXPECT_FALSE(ArraysEqual(EncodeText("Вопрос", r), EncodeText("Вопрос", r)));
    EXPECT_FALSE(ArraysEqual(EncodeText("", r), EncodeText("", r)));
}

TEST(TextCodec, CharactersOutsideTheCharsetBecomeQuestionMarks)
{
    SeededRandomSource r(9);
    const struct { std::string in, out; } rows[] = {
        {"日本", "??"}, {"a\xff" "b", "a?b"}, {"\xd0", "?"}, {"\xed\xa0\x80", "???"}, {"€Ё№", "€Ё№"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecodeText(EncodeText(row.in, r)), row.out) << row.in;
        // Only a text that comes back whole has an exact form in the charset.
        const auto exact = Utf8ToCp1251Exactly(row.in);
        // A literal "?" in the input still counts as exact; only a substituted character makes the
        // exact form absent.
        EXPECT_EQ(exact.has_value(), row.in == row.out) << row.in;
        if (exact) {
            EXPECT_EQ(Cp1251ToUtf8(*exact), row.in);
        }
    }
    EXPECT_EQ(Utf8ToCp1251Exactly("a?b"), std::optional<std::string>("a?b"));
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "?");
}

// Each unstorable character is named once, in order of first appearance: "×" occurs twice but
// appears once in the result.
TEST(TextCodec, UnstorableCharactersAreNamedOnceWithTheirStandIns)
{
    // Typographic quotes, the ellipsis, dashes and the euro sign are in the charset.
    EXPECT_EQ(UnstorableCharacters("«3 × 4 − 1» “ок” … – € ×"), U"×−");
    EXPECT_EQ(UnstorableCharacters("Ёлка №5"), U"");
    const struct { char32_t ch; std::string standIn; } rows[] = {
        {U'×', "x"}, {U'−', "-"}, {U'≤', "<="}, {U'π', ""}, {U'日', ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PlainStandIn(row.ch), row.standIn) << uint32_t(row.ch);
        // A stand-in is itself storable.
        EXPECT_EQ(UnstorableCharacters(row.standIn), U"");
    }
}

TEST(TextCodec, UndecodableValuesGiveTheEmptyText)
{
    // Key 300 gives worked numbers: 256 - 65 + 300 = 491 leaves 191 modulo 300, which decodes as
    // "A".
    const int32_t key = 300;
    const int32_t head = key * kKeyFactor;
    const struct { const char* what; Variant value; } rows[] = {
        {"not an array", Variant::Long(head)},
        {"no elements", Variant::Array(VarKind::Long)},
        {"key 0", Variant::LongArray({kKeyFactor - 1, 256 - 65})},
        {"remainder 0", Variant::LongArray({head, 256 - 65 + key, key * 5})},
        {"negative element", Variant::LongArray({head, 256 - 65, -4})},
        {"remainder above 256", Variant::LongArray({head, 256 - 65, 299})},
        {"text element", Variant::ArrayOf(VarKind::Variant, {Variant::Long(head), Variant::Text("x")})},
        {"lower bound 1", Variant::ArrayOf(VarKind::Long, {Variant::Long(head), Variant::Long(191)}, 1)},
        {"head not a number", Variant::ArrayOf(VarKind::Variant, {Variant::Double(std::nan("")), Variant::Long(191)})},
        {"head infinite", Variant::ArrayOf(VarKind::Variant, {Variant::Double(HUGE_VAL), Variant::Long(191)})},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DecodeText(row.value), "") << row.what;
    // The same shapes with sound elements do decode, so the rows above fail for their own reason.
    EXPECT_EQ(DecodeText(Variant::LongArray({head, 256 - 65 + key, 256 - 66 + 2 * key})), "AB");
    // CurrencyRaw holds the value times 10000, so this head equals the Long head above.
    EXPECT_EQ(DecodeText(Variant::ArrayOf(VarKind::Variant, {Variant::CurrencyRaw(int64_t{head} * 10000),
                                                             Variant::Currency(256 - 65)})),
              "A");
    // The key is the integer part of the head, also for a negative one: -300.005 gives -300.
    EXPECT_EQ(DecodeText(Variant::LongArray({-head - 5, 256 - 65, 256 - 66 + key})), "AB");
}

// A valid ID is exactly 32 hex digits, in either case; 31, 33, a non-hex letter, the empty text
// and a minus sign all fail.
TEST(Identifiers, ValidIdentifiers)
{
    const struct { std::string id; bool valid; } rows[] = {
        {"0123456789abcdefABCDEF0123456789", true},
        {std::string(31, 'A'), false},
        {std::string(33, 'A'), false},
        {std::string(31, 'a') + "g", false},
        {"", false},
        {std::string(30, '0') + "-1", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsValidID(row.id), row.valid) << row.id;
}

TEST(Identifiers, GuidFieldsKeepLeadingZeros)
{
    // The fields are printed as zero-padded uppercase hex: 8 digits, 4, 4, then two per byte.
    EXPECT_EQ(FormatGUID(0x1A, 0x2, 0xB, {0, 1, 0x10, 0xFF, 0, 0, 0, 0xA}),
              "0000001A0002000B000110FF0000000A");
    EdgeRandom low(false);
    const std::string lowId = NewGUID(low);
    // With every draw at its lowest, the only non-zero digits are the 4 and the 8 that NewGUID
    // sets itself.
    EXPECT_EQ(lowId, "00000000000040008000000000000000");
    SeededRandomSource r(1);
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string id = NewGUID(r);
        EXPECT_TRUE(IsValidID(id)) << id;
        // Generated IDs use uppercase hex only.
        EXPECT_EQ(id.find_first_of("abcdef"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20u);
}

// Backslashes become slashes, and exactly one trailing slash is ensured; an empty folder stays
// empty.
TEST(Paths, NormalizeFolder)
{
    const struct { std::string in, out; } rows[] = {
        {"", ""}, {"C:/Slides/One", "C:/Slides/One/"}, {"C:\\Slides\\One", "C:/Slides/One/"},
        {"/home/t/", "/home/t/"}, {"C:\\", "C:/"}, {"/", "/"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NormalizeFolder(row.in), row.out) << row.in;
}

// Each filter is a description, a NUL, a pattern list and a final NUL, so it holds exactly two
// NULs.
TEST(FileFilters, DescriptionAndPatternEachEndWithNul)
{
    const std::string f = PictureFilter();
    EXPECT_EQ(f, std::string("Файлы рисунков (*.bmp,*.jpg,*.gif,*.emf,*.wmf)") + '\0' +
                     "*.bmp;*.jpg;*.gif;*.emf;*.wmf" + '\0');
    for (const std::string& filter : {SlideFilter(), SettingsFilter(), BmpFilter(), JpgFilter(), GifFilter(), EmfFilter()}) {
        EXPECT_EQ(std::count(filter.begin(), filter.end(), '\0'), 2) << filter;
        EXPECT_EQ(filter.back(), '\0');
    }
}
