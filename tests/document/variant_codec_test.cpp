#include "document/variant_codec.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Encode(const Variant& v)
{
    ByteWriter out;
    WriteVariant(out, v);
    return out.Take();
}

bool Decode(const std::vector<uint8_t>& bytes, Variant& v, ByteReader* keep = nullptr)
{
    ByteReader in(bytes);
    const bool ok = ReadVariant(in, v);
    if (keep)
        *keep = in;
    return ok;
}

Variant Nested(int depth)
{
    Variant v = Variant::Long(7);
    for (int i = 0; i < depth; ++i)
        v = Variant::ArrayOf(VarKind::Variant, {v});
    return v;
}

} // namespace

TEST(VariantCodec, WritesTheDocumentedBytes)
{
    const struct {
        Variant value;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {Variant(), {0, 0}},
        {Variant::Long(-2), {3, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {Variant::Currency(10.5), {6, 0, 0x28, 0x9A, 1, 0, 0, 0, 0, 0}},
        {Variant::Boolean(true), {11, 0, 0xFF, 0xFF}},
        {Variant::Text("Верно"), {8, 0, 5, 0, 0xC2, 0xE5, 0xF0, 0xED, 0xEE}},
        {Variant::LongArray({1, 2}), {3, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {Variant::ArrayOf(VarKind::Variant, {Variant::Long(1), Variant()}),
         {12, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Encode(r.value), r.bytes) << r.value.Debug();
}

TEST(VariantCodec, EveryKindReadsBackAsWritten)
{
    const Variant values[] = {
        Variant(),
        Variant::Null(),
        Variant::Integer(-12345),
        Variant::Long(INT32_MIN),
        Variant::Single(1.25f),
        Variant::Double(-3.0e300),
        Variant::CurrencyRaw(INT64_MIN),
        Variant::Date(45000.5),
        Variant::Text(""),
        Variant::Text("Ёжик в тумане, №5"),
        Variant::Boolean(false),
        Variant::Byte(255),
        Variant::Array(VarKind::Byte, 3, -2),
        Variant::ArrayOf(VarKind::Text, {Variant::Text("a"), Variant::Text("яя")}, 5),
        Variant::ArrayOf(VarKind::Currency, {Variant::Currency(-0.5)}),
        Variant::Array(VarKind::Long, 0),
        Variant::ArrayOf(VarKind::Boolean, {Variant::Boolean(true), Variant::Boolean(false)}, -1),
        Variant::ArrayOf(VarKind::Integer, {Variant::Integer(-2), Variant::Integer(32767)}),
        Variant::ArrayOf(VarKind::Single, {Variant::Single(-0.25f)}),
        Variant::ArrayOf(VarKind::Double, {Variant::Double(1e-300), Variant::Double(-7)}),
        Variant::ArrayOf(VarKind::Date, {Variant::Date(45000.5)}),
        Variant::ArrayOf(VarKind::Variant, {Variant::Text("x"), Variant::LongArray({1, 2, 3}), Nested(3)}),
    };
    for (const Variant& v : values) {
        Variant back;
        ByteReader in(nullptr, 0);
        const auto bytes = Encode(v);
        ASSERT_TRUE(Decode(bytes, back, &in)) << v.Debug();
        EXPECT_EQ(back, v) << v.Debug() << " read as " << back.Debug();
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(VariantCodec, ArraysOfElementsWithoutDataAreWrittenAsVariants)
{
    // Read from a file such arrays take no bytes per element; written back they take two each, so the file
    // written never declares more elements than its element budget allows.
    for (const VarKind kind : {VarKind::Empty, VarKind::Null}) {
        const Variant stored = Variant::Array(kind, 4, 1);
        const auto bytes = Encode(stored);
        EXPECT_EQ(bytes.size(), 12u + 4 * 2);
        Variant back;
        ASSERT_TRUE(Decode(bytes, back));
        EXPECT_EQ(back.ElementKind(), VarKind::Variant);
        EXPECT_EQ(back.LowerBound(), 1);
        ASSERT_EQ(back.Count(), 4u);
        for (const Variant& item : back.Items())
            EXPECT_EQ(item.Kind(), kind);
        EXPECT_EQ(Encode(back), bytes);
    }
}

TEST(VariantCodec, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    Variant back;
    ASSERT_TRUE(Decode(Encode(Variant::Text("a€b中")), back));
    EXPECT_EQ(back.TextValue(), "a€b?");
}

TEST(VariantCodec, EveryTruncationFailsAsTruncated)
{
    const Variant lists[] = {
        Variant::ArrayOf(VarKind::Variant,
                         {Variant::Text("abc"), Variant::LongArray({1, 2}), Variant::Currency(2), Nested(2)}),
        // only numbers, texts and arrays of numbers or texts: read as a compact list
        Variant::ArrayOf(VarKind::Variant, {Variant::LongArray({1, 2}), Variant::Currency(2), Variant::Null(),
                                            Variant(), Variant::Text("ab"), Variant::Array(VarKind::Integer, 2, -1),
                                            Variant::ArrayOf(VarKind::Text, {Variant::Text("cd"), Variant::Text("")})}),
        Variant::ArrayOf(VarKind::Text, {Variant::Text("ef"), Variant::Text(""), Variant::Text("g")}),
    };
    for (const Variant& list : lists) {
        const auto bytes = Encode(list);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
            Variant v = Variant::Long(1);
            ByteReader in(nullptr, 0);
            EXPECT_FALSE(Decode(part, v, &in)) << n;
            EXPECT_EQ(in.Failure(), ReadFailure::Truncated) << n;
            EXPECT_TRUE(v.IsEmpty()) << n;
        }
    }
}

TEST(VariantCodec, ListsOfNumbersAndTextsReadCompactAndWriteBackTheSameBytes)
{
    // An encoded text, a position, a record's numbers, and the data-less elements.
    const Variant compact = Variant::ArrayOf(
        VarKind::Variant, {Variant::Array(VarKind::Integer, 3, 0), Variant::LongArray({10, 20, 200, 27}),
                           Variant::CurrencyRaw(-5), Variant(), Variant::Null(), Variant::Byte(7)},
        1);
    // A format record: a font name and numbers.
    Variant format = compact;
    format.SetItem(4, Variant::Text("Arial"));
    // An array of texts among them.
    Variant texts = compact;
    texts.SetItem(4, Variant::ArrayOf(VarKind::Text, {Variant::Text("a"), Variant::Text(""), Variant::Text("Ёж")}));
    for (const Variant& list : {compact, format, texts}) {
        const auto bytes = Encode(list);
        Variant back;
        ASSERT_TRUE(Decode(bytes, back));
        EXPECT_TRUE(back.IsCompact()) << list.Debug();
        EXPECT_EQ(back, list) << back.Debug();
        EXPECT_EQ(Encode(back), bytes);
    }
}

// An array of texts is read compact: each text in its file form, the empty ones taking no bytes; it writes
// back the same bytes (0x98, which has no character, as the "?" it reads as) and stays compact while its
// texts are ones the charset holds.
TEST(VariantCodec, ArraysOfTextsReadCompact)
{
    const std::vector<uint8_t> bytes = {8, 0x20, 1, 0, 4, 0, 0, 0, 1, 0, 0, 0, // four texts from index 1
                                        1, 0, 'a',                             // "a"
                                        0, 0,                                  // ""
                                        2, 0, 0xA8, 0xE6,                      // "Ёж"
                                        2, 0, 'b', 0x98};                      // "b", 0x98
    Variant back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_TRUE(back.IsCompact());
    const Variant expected = Variant::ArrayOf(
        VarKind::Text, {Variant::Text("a"), Variant::Text(""), Variant::Text("Ёж"), Variant::Text("b?")}, 1);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(expected, back);
    EXPECT_EQ(Held(back).textBytes, 5u);
    std::vector<uint8_t> written = bytes;
    written.back() = '?';
    EXPECT_EQ(Encode(back), written);
    EXPECT_EQ(Encode(expected), written);

    Variant edited = back;
    EXPECT_TRUE(edited.SetItem(2, Variant::Text("c")));
    EXPECT_TRUE(edited.ResizeUpper(5));
    EXPECT_TRUE(edited.IsCompact());
    EXPECT_EQ(edited.Item(2), Variant::Text("c"));
    EXPECT_EQ(edited.Item(5), Variant::Text(""));
    EXPECT_TRUE(edited.SetItem(1, Variant::Text("中")));
    EXPECT_FALSE(edited.IsCompact());
    EXPECT_EQ(edited.Item(3), Variant::Text("Ёж"));

    // Texts stored over and over leave their old bytes behind until they are collected; what is kept
    // still reads and writes as the same texts.
    Variant rewritten = back;
    for (int pass = 0; pass < 2000; ++pass)
        ASSERT_TRUE(rewritten.SetItem(1 + pass % 4, Variant::Text("текст " + std::to_string(pass))));
    ASSERT_TRUE(rewritten.ResizeUpper(3));
    EXPECT_TRUE(rewritten.IsCompact());
    const Variant rewrittenWhole = Variant::ArrayOf(
        VarKind::Text, {Variant::Text("текст 1996"), Variant::Text("текст 1997"), Variant::Text("текст 1998")}, 1);
    EXPECT_EQ(rewritten, rewrittenWhole);
    EXPECT_EQ(Encode(rewritten), Encode(rewrittenWhole));
    EXPECT_EQ(Held(rewritten).textBytes, 30u); // ten characters each, one byte each in the file's charset

    // Inside a list, the same array is kept as it is in the file.
    const Variant list = Variant::ArrayOf(VarKind::Variant, {Variant::Long(1), back});
    Variant listBack;
    ASSERT_TRUE(Decode(Encode(list), listBack));
    EXPECT_TRUE(listBack.IsCompact());
    EXPECT_EQ(listBack.Item(1), expected);
    EXPECT_EQ(Encode(listBack), Encode(list));
}

// A compact list is written in one copy while its buffer is its elements back to back, element by element
// otherwise; both give the bytes the same list of whole values gives.
TEST(VariantCodec, CompactListsWriteTheirElementsWhateverTheirEdits)
{
    auto wholeCopy = [](const Variant& list) {
        Variant whole = list;
        whole.Append(Variant::Text("中")); // a text the charset lacks: whole values from here on
        whole.ResizeUpper(list.UpperBound());
        EXPECT_FALSE(whole.IsCompact());
        return whole;
    };
    Variant list = Variant::ArrayOf(VarKind::Variant, {Variant::LongArray({1, 2}), Variant::Currency(3),
                                                       Variant::Text("ab"), Variant::Byte(4)});
    EXPECT_FALSE(list.EncodedElements().empty());
    EXPECT_EQ(Encode(list), Encode(wholeCopy(list)));

    list.SetItem(1, Variant::LongArray({5, 6, 7})); // the old form left behind
    EXPECT_TRUE(list.EncodedElements().empty());
    EXPECT_EQ(Encode(list), Encode(wholeCopy(list)));

    const Variant copy = list; // a copy leaves nothing behind
    EXPECT_FALSE(copy.EncodedElements().empty());
    EXPECT_EQ(Encode(copy), Encode(list));

    list.Append(Variant::Double(2.5));
    list.SetItem(2, Variant()); // an Empty mark has no bytes of its own
    list.SetItem(0, Variant::Text("c"));
    EXPECT_TRUE(list.EncodedElements().empty());
    EXPECT_EQ(Encode(list), Encode(wholeCopy(list)));

    Variant back;
    ASSERT_TRUE(Decode(Encode(Variant::ArrayOf(VarKind::Variant, {Variant::Long(1), Variant::Text("x")}, 3)), back));
    EXPECT_FALSE(back.EncodedElements().empty());
    EXPECT_EQ(Encode(back), Encode(wholeCopy(back)));
}

// Windows-1251 0x98 has no character: a text holding it reads as "?" there, in a list as anywhere else.
TEST(VariantCodec, AListTextWithoutACharacterReadsAsQuestionMark)
{
    const std::vector<uint8_t> bytes = {12, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, // list of two
                                        8, 0, 1, 0, 'a',                       // "a"
                                        8, 0, 2, 0, 'b', 0x98};                // "b", 0x98
    Variant back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.Item(0), Variant::Text("a"));
    EXPECT_EQ(back.Item(1), Variant::Text("b?"));
    EXPECT_TRUE(back.IsCompact()); // kept in its file form, as it reads
    const auto written = Encode(back);
    EXPECT_EQ(written.back(), '?');
}

// Arrays of Empty or Null kind declare elements that take no bytes: kept as read inside a list, they are
// written out as the arrays of Variant WriteVariant makes of them, at any depth.
TEST(VariantCodec, DatalessArraysInListsReadCompactAndWriteExpanded)
{
    const std::vector<uint8_t> bytes = {12, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0,   // list of two
                                        0, 0x20, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0,    // three Empty
                                        12, 0x20, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,   // a list of one:
                                        1, 0x20, 1, 0, 2, 0, 0, 0, 1, 0, 0, 0};   // two Null from 1
    const std::vector<uint8_t> expanded = {12, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                           12, 0x20, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           12, 0x20, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                           12, 0x20, 1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0};
    Variant back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_TRUE(back.IsCompact());
    EXPECT_EQ(back.Item(0), Variant::Array(VarKind::Empty, 3));
    EXPECT_EQ(back.Item(1).Item(0), Variant::Array(VarKind::Null, 2, 1));
    EXPECT_EQ(Encode(back), expanded);
    EXPECT_EQ(Encode(back.Item(1)), std::vector<uint8_t>(expanded.begin() + 30, expanded.end()));

    // Stored into a list, such an array is written expanded too.
    Variant list = Variant::Array(VarKind::Variant, 2);
    EXPECT_TRUE(list.SetItem(0, Variant::Array(VarKind::Empty, 3)));
    EXPECT_TRUE(list.SetItem(1, back.Item(1)));
    EXPECT_TRUE(list.IsCompact());
    EXPECT_EQ(Encode(list), expanded);
}

TEST(VariantCodec, BooleansInListsReadAsTrueOrFalse)
{
    // A Boolean scalar holding 5 and an array of Booleans holding 2 and 0, in a list of Variant.
    const std::vector<uint8_t> bytes = {12, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0,     // list of two
                                        11, 0, 5, 0,                               // Boolean 5
                                        11, 0x20, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}; // {2, 0}
    Variant back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.Item(0), Variant::Boolean(true));
    EXPECT_EQ(back.Item(1), Variant::ArrayOf(VarKind::Boolean, {Variant::Boolean(true), Variant::Boolean(false)}));
    const auto written = Encode(back);
    EXPECT_EQ(written[14], 0xFF);
    EXPECT_EQ(written[28], 0xFF);
}

TEST(VariantCodec, HostileHeadersFailWithoutLargeAllocations)
{
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        ReadFailure failure;
    } rows[] = {
        {"unknown scalar code", {9, 0}, ReadFailure::BadValue},
        {"variant as a scalar", {12, 0}, ReadFailure::BadValue},
        {"array of arrays code", {3, 0x60, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ReadFailure::BadValue},
        {"two dimensions", {3, 0x20, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}, ReadFailure::BadValue},
        {"no dimension", {3, 0x20, 0, 0}, ReadFailure::BadValue},
        {"negative count", {3, 0x20, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, ReadFailure::BadValue},
        {"huge count of longs", {3, 0x20, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 1, 0, 0, 0}, ReadFailure::Truncated},
        {"huge count of empties", {0, 0x20, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, ReadFailure::BadValue},
        {"huge count of variants", {12, 0x20, 1, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0}, ReadFailure::Truncated},
        {"bounds beyond 32 bits", {17, 0x20, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}, ReadFailure::BadValue},
        {"text longer than the rest", {8, 0, 0xFF, 0xFF, 'a'}, ReadFailure::Truncated},
    };
    for (const auto& r : rows) {
        Variant v;
        ByteReader in(nullptr, 0);
        EXPECT_FALSE(Decode(r.bytes, v, &in)) << r.name;
        EXPECT_EQ(in.Failure(), r.failure) << r.name;
    }
}

TEST(VariantCodec, NestingIsBounded)
{
    Variant v;
    EXPECT_TRUE(Decode(Encode(Nested(kMaxVariantDepth)), v));
    ByteReader in(nullptr, 0);
    EXPECT_FALSE(Decode(Encode(Nested(kMaxVariantDepth + 1)), v, &in));
    EXPECT_EQ(in.Failure(), ReadFailure::BadValue);

    // A long chain of array headers with no end must stop at the depth limit, not recurse through it.
    std::vector<uint8_t> chain;
    for (int i = 0; i < 100000; ++i)
        chain.insert(chain.end(), {12, 0x20, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(Decode(chain, v));
}

TEST(VariantCodec, ElementsWithoutDataCannotMultiplyMemory)
{
    // An array of Variant whose every element is a big array of Empty: each header is a few bytes, so the
    // total element count would grow with the square of the input without an overall allowance.
    std::vector<uint8_t> bytes = {12, 0x20, 1, 0, 0x00, 0x10, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 0x1000; ++i)
        bytes.insert(bytes.end(), {0, 0x20, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    Variant v;
    ByteReader in(nullptr, 0);
    EXPECT_FALSE(Decode(bytes, v, &in));
    EXPECT_EQ(in.Failure(), ReadFailure::BadValue);
}

TEST(VariantCodec, MagicIsCheckedExactly)
{
    ByteWriter out;
    WriteMagic(out);
    ASSERT_EQ(out.Size(), 16u);
    ByteReader good(out.Bytes());
    EXPECT_TRUE(ReadMagic(good));

    auto bad = out.Bytes();
    bad[15] = '\n' + 1;
    ByteReader wrong(bad);
    EXPECT_FALSE(ReadMagic(wrong));
    EXPECT_EQ(wrong.Failure(), ReadFailure::WrongMagic);

    ByteReader shortFile(out.Bytes().data(), 10);
    EXPECT_FALSE(ReadMagic(shortFile));
    EXPECT_EQ(shortFile.Failure(), ReadFailure::Truncated);
}
