/*
 * Checks Variant, the tagged value with Empty, Null, numeric, Currency, Date, Text, Boolean, Byte
 * and array kinds. The tests cover its file type codes, its conversion to whole numbers and its
 * fixed-point currency. They also cover value comparison across kinds and typed arrays that
 * convert what is stored in them. Lists of Variant stay compact while they hold only numbers,
 * texts the charset can encode and arrays of those. They switch to whole values when anything else
 * is stored, and both forms compare equal element by element.
 */
#include "document/variant.h"
#include <gtest/gtest.h>

// GoogleTest finds this overload and uses Debug to print Variants in failure messages.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.Debug(); }

TEST(Variant, TypeCodesFollowTheFileTable)
{
    // An array's code is 0x2000 joined with its element code: a Long array is 0x2000 | 3 = 0x2003.
    const struct { Variant v; uint16_t code; } rows[] = {
        {Variant(), 0}, {Variant::Null(), 1}, {Variant::Integer(1), 2}, {Variant::Long(1), 3},
        {Variant::Single(1), 4}, {Variant::Double(1), 5}, {Variant::Currency(1), 6}, {Variant::Date(1), 7},
        {Variant::Text("x"), 8}, {Variant::Boolean(true), 11}, {Variant::Byte(1), 17},
        {Variant::Array(VarKind::Long, 2), 0x2003}, {Variant::Array(VarKind::Variant, 2), 0x200C},
        {Variant::Array(VarKind::Byte), 0x2011},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.v.TypeCode(), r.code) << r.v.Debug();
}

TEST(Variant, ConvertsToWholeNumbersHalvesToEven)
{
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4, while CurrencyRaw 25001 (2.5001) gives
    // 3. Texts are trimmed, and "10,5" gives 10. Empty gives 0, Null gives none, true gives -1,
    // 3e9 overflows Int32 and gives none, and arrays give none.
    const struct { Variant v; std::optional<int32_t> out; } rows[] = {
        {Variant::Currency(2.5), 2}, {Variant::Currency(3.5), 4}, {Variant::Currency(-2.5), -2},
        {Variant::CurrencyRaw(25001), 3}, {Variant::Double(0.5), 0}, {Variant::Double(1.5), 2},
        {Variant::Text(" 20 "), 20}, {Variant::Text("10,5"), 10}, {Variant::Text("abc"), std::nullopt},
        {Variant::Text(""), std::nullopt}, {Variant(), 0}, {Variant::Null(), std::nullopt},
        {Variant::Boolean(true), -1}, {Variant::Double(3e9), std::nullopt},
        {Variant::Currency(2147483647.0), 2147483647}, {Variant::Array(VarKind::Long, 1), std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.v.ToLong(), r.out) << r.v.Debug();
}

TEST(Variant, CurrencyKeepsFourPlaces)
{
    // Currency is an integer count of ten-thousandths. 0.00005 is half of one unit and rounds to
    // 0.
    EXPECT_EQ(Variant::Currency(10.5).IntValue(), 105000);
    EXPECT_EQ(Variant::Currency(0.00005).IntValue(), 0);
    EXPECT_EQ(Variant::Long(7).CurrencyOr(), 70000);
    EXPECT_EQ(Variant::CurrencyRaw(-5).TextOr(), "-0.0005");
    // The text form drops trailing zeros of the four places.
    EXPECT_EQ(Variant::Currency(10.5).TextOr(), "10.5");
}

TEST(Variant, ValueEquality)
{
    // Values compare across kinds. Empty equals 0 and "", numeric text equals the number, texts
    // compare case-sensitively, and Null equals nothing, not even Null.
    const struct { Variant a, b; bool equal; } rows[] = {
        {Variant::Currency(3), Variant::Long(3), true},
        {Variant::Currency(10.5), Variant::Double(10.5), true},
        {Variant::Currency(10.5), Variant::Long(10), false},
        {Variant(), Variant::Long(0), true},
        {Variant(), Variant::Text(""), true},
        {Variant::Text("Arial"), Variant::Text("arial"), false},
        {Variant::Text("20"), Variant::Currency(20), true},
        {Variant::Text("x"), Variant::Currency(0), false},
        {Variant::Null(), Variant::Null(), false},
        {Variant::Boolean(true), Variant::Long(-1), true},
        {Variant::LongArray({1, 2}), Variant::Long(1), false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ValuesEqual(r.a, r.b), r.equal) << r.a.Debug() << " vs " << r.b.Debug();
        // Both orders are checked, so the comparison must be symmetric.
        EXPECT_EQ(ValuesEqual(r.b, r.a), r.equal) << r.b.Debug() << " vs " << r.a.Debug();
    }
}

TEST(Variant, ArraysEqualNeedsSameBoundsAndEqualElements)
{
    Variant a = Variant::ArrayOf(VarKind::Variant, {Variant::Text("Arial"), Variant::Currency(10.5)});
    Variant b = Variant::ArrayOf(VarKind::Variant, {Variant::Text("Arial"), Variant::Double(10.5)});
    EXPECT_TRUE(ArraysEqual(a, b));
    b.Append(Variant());
    EXPECT_FALSE(ArraysEqual(a, b));
    EXPECT_FALSE(ArraysEqual(a, Variant()));
    // Arrays with the same count but different lower bounds are unequal.
    EXPECT_FALSE(ArraysEqual(Variant::Array(VarKind::Long, 1, 0), Variant::Array(VarKind::Long, 1, 1)));
    Variant withNull = Variant::ArrayOf(VarKind::Variant, {Variant::Null()});
    // A Null element makes an array unequal even to itself.
    EXPECT_FALSE(ArraysEqual(withNull, withNull));
    Variant nested = Variant::ArrayOf(VarKind::Variant, {a, a});
    EXPECT_TRUE(ArraysEqual(nested, nested));
}

TEST(Variant, TypedArraysConvertWhatTheyStoreAndCheckIndexes)
{
    Variant a = Variant::Array(VarKind::Long, 3, 1);
    EXPECT_EQ(a.LowerBound(), 1);
    EXPECT_EQ(a.UpperBound(), 3);
    // 4.5 is stored in a Long array as 4, halving to even.
    EXPECT_TRUE(a.SetItem(3, Variant::Currency(4.5)));
    EXPECT_EQ(a.Item(3), Variant::Long(4));
    EXPECT_FALSE(a.SetItem(0, Variant::Long(1)));
    EXPECT_FALSE(a.SetItem(4, Variant::Long(1)));
    // A failed store leaves the element as it was, still 0.
    EXPECT_FALSE(a.SetItem(1, Variant::Text("x")));
    EXPECT_EQ(a.Item(1), Variant::Long(0));
    // Reading outside the bounds gives Empty rather than failing.
    EXPECT_EQ(a.Item(99), Variant());
    EXPECT_FALSE(a.ItemAt(0));
    EXPECT_TRUE(a.ResizeUpper(1));
    EXPECT_EQ(a.Count(), 1u);
    // Shrinking below the lower bound empties the array, and the upper bound becomes lower bound
    // minus one, here 0.
    EXPECT_TRUE(a.ResizeUpper(-5));
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(a.UpperBound(), 0);
    // Scalars have no indexes, so every indexed store fails.
    EXPECT_FALSE(Variant::Long(1).SetItem(0, Variant()));
    EXPECT_FALSE(Variant::Long(1).HasIndex(0));
}

TEST(Variant, ListsOfNumbersAndTextsStayCompactUntilTheyHoldSomethingElse)
{
    Variant list = Variant::Array(VarKind::Variant, 3);
    EXPECT_TRUE(list.IsCompact());
    EXPECT_TRUE(list.SetItem(1, Variant::LongArray({1, 2, 3})));
    EXPECT_TRUE(list.SetItem(2, Variant::Boolean(true)));
    EXPECT_TRUE(list.Append(Variant::Null()));
    EXPECT_TRUE(list.IsCompact());
    EXPECT_EQ(list.Item(0), Variant());
    EXPECT_EQ(list.Item(1), Variant::LongArray({1, 2, 3}));
    EXPECT_EQ(list.Item(2), Variant::Boolean(true));
    EXPECT_EQ(list.Item(3), Variant::Null());
    // Only an element kept packed as an array has a span; the Boolean scalar has none.
    ASSERT_TRUE(list.PackedItemSpan(1));
    EXPECT_EQ(list.PackedItemSpan(1)->count, 3u);
    EXPECT_FALSE(list.PackedItemSpan(2));

    // Storing over an element many times leaves the last value; the old forms do not pile up.
    for (int32_t i = 0; i < 20000; ++i)
        list.SetItem(1, Variant::LongArray({i, i, i, i}));
    EXPECT_EQ(list.Item(1), Variant::LongArray({19999, 19999, 19999, 19999}));
    // The count of held elements stays small after 20000 stores, because each store replaces the
    // element's old packed form.
    EXPECT_LT(Held(list).elements, 10u);
    const Variant copy = list;
    EXPECT_EQ(copy, list);

    // A text the file's charset holds is kept in its file form too (so is an array of such texts); one it
    // cannot hold turns the list into whole values, keeping every element.
    Variant texts = list;
    EXPECT_TRUE(texts.SetItem(0, Variant::Text("Arial €")));
    EXPECT_TRUE(texts.Append(Variant::Text("")));
    EXPECT_TRUE(texts.IsCompact());
    EXPECT_EQ(texts.Item(0), Variant::Text("Arial €"));
    EXPECT_EQ(texts.Item(4), Variant::Text(""));
    // "Arial €" is seven characters, each one byte in Windows-1251.
    EXPECT_EQ(Held(texts).textBytes, 7u); // one byte per character in the file's charset
    // A text outside the charset, a text of 70000 bytes, or an array holding such a text turns the
    // list into whole values. Every element is kept either way.
    for (const Variant& other : {Variant::Text("中"), Variant::Text(std::string(70000, 'a')),
                                 Variant::ArrayOf(VarKind::Text, {Variant::Text("a"), Variant::Text("中")})}) {
        Variant whole = texts;
        EXPECT_TRUE(whole.SetItem(2, other));
        EXPECT_FALSE(whole.IsCompact());
        EXPECT_EQ(whole.Item(2), other);
        EXPECT_EQ(whole.Item(0), Variant::Text("Arial €"));
    }
    Variant whole = list;
    EXPECT_TRUE(whole.SetItem(0, Variant::Text("中")));
    EXPECT_FALSE(whole.IsCompact());
    EXPECT_TRUE(whole.SetItem(0, Variant()));
    // Storing Empty back gives equality with the compact list, since equality looks only at
    // elements.
    EXPECT_EQ(whole, list); // the two forms compare by their elements
    EXPECT_EQ(list, whole);

    EXPECT_TRUE(list.ResizeUpper(1));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.ResizeUpper(3));
    // Growing adds Empty elements and keeps the earlier ones.
    EXPECT_EQ(list.Item(3), Variant());
    EXPECT_EQ(list.Item(1), Variant::LongArray({19999, 19999, 19999, 19999}));
}
