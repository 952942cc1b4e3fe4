/*
 * Tests the records and the parameter set: new position, format and INFIS records hold their
 * starting values, and record readers turn any element into a number or a text, giving 0 when they
 * cannot. It also checks that the factory arrays have the lengths and element kinds that parameter
 * files carry, and that every property-to-parameter mapping row points at an existing element of
 * the right kind.
 */
#include "document/parameter_set.h"
#include "document/properties.h"
#include "document/records.h"

#include <gtest/gtest.h>

// Lets gtest print Variants in the messages of failed comparisons.
void PrintTo(const Variant& v, std::ostream* os);

TEST(Records, NewRecords)
{
    const Variant pos = NewPos();
    ASSERT_EQ(pos.Count(), 4u);
    for (const Variant& v : pos.Items())
        EXPECT_EQ(v, Variant::CurrencyRaw(0));

    const Variant format = NewFormat();
    ASSERT_EQ(format.Count(), 7u);
    EXPECT_EQ(format.Item(Fmt::FN), Variant::Text("Arial"));
    EXPECT_EQ(format.Item(Fmt::FS), Variant::Currency(10.5));
    EXPECT_EQ(format.Item(Fmt::BC), Variant::Currency(-1));

    const Variant infis = NewINFIS();
    ASSERT_EQ(infis.Count(), 15u);
    // Starting value of each INFIS element by index, as Currency; the element at Unused13 must
    // instead be empty.
    const int32_t numbers[] = {0, 0, 1, 0, 204, 0, 16777215, 0, 1, 1, 1049, 0, 0, 0, 0};
    for (int i = Infis::FB; i < Infis::Count; ++i) {
        if (i == Infis::Unused13)
            EXPECT_TRUE(infis.Item(i).IsEmpty());
        else
            EXPECT_EQ(infis.Item(i), Variant::Currency(numbers[i])) << i;
    }
}

TEST(Records, ElementsReadAsNumbersWhateverHoldsThem)
{
    const Variant pos = Variant::ArrayOf(VarKind::Variant, {Variant::Text("20"), Variant::Currency(9.5),
                                                            Variant::Text("x"), Variant::Null()});
    EXPECT_EQ(RecordLong(pos, Pos::Left), 20);
    // Currency 9.5 reads as 10 and text "20" reads as 20; non-numeric text, Null, index 4 past the
    // end, and a value that is not an array all give 0.
    EXPECT_EQ(RecordLong(pos, Pos::Top), 10);
    EXPECT_EQ(RecordLong(pos, Pos::Width), 0);
    EXPECT_EQ(RecordLong(pos, Pos::Height), 0);
    EXPECT_EQ(RecordLong(pos, 4), 0);
    EXPECT_EQ(RecordLong(Variant::Long(3), 0), 0);
    // RecordDouble keeps the fraction that RecordLong rounds away.
    EXPECT_EQ(RecordDouble(pos, Pos::Top), 9.5);
    EXPECT_EQ(RecordText(NewFormat(), Fmt::FN), "Arial");
}

// The parameter files carry these lengths and kinds, so a set written by the editor reads back alike.
TEST(ParameterSet, FactoryArraysHaveTheFileShapes)
{
    const ParameterSet p = FactoryParameters();
    const struct { ParamArray which; size_t count; bool recordLike; } rows[] = {
        {ParamArray::Quest, 17, true}, {ParamArray::Anser, 17, true}, {ParamArray::Defis, 13, false},
        {ParamArray::Infis, 21, true}, {ParamArray::Title, 9, true}, {ParamArray::Label, 7, true},
        {ParamArray::Hint, 7, true}, {ParamArray::Frame, 11, false}, {ParamArray::Slide, 25, false},
    };
    for (const auto& row : rows) {
        const Variant& a = p.Array(row.which);
        // Every factory array has the type code 0x200C that the parameter file stores ahead of
        // each array.
        EXPECT_EQ(a.TypeCode(), 0x200C);
        ASSERT_EQ(a.Count(), row.count) << static_cast<int>(row.which);
        for (int i = 0; i < static_cast<int>(row.count); ++i) {
            // Record-like arrays start with a Text name and a Currency size, and Slide elements
            // from IdleQuest on are texts; everything else is a Long.
            VarKind expected = VarKind::Long;
            if (row.recordLike && i == 0)
                expected = VarKind::Text;
            else if (row.recordLike && i == 1)
                expected = VarKind::Currency;
            else if (row.which == ParamArray::Slide && i >= SlideP::IdleQuest)
                expected = VarKind::Text;
            EXPECT_EQ(a.Item(i).Kind(), expected) << static_cast<int>(row.which) << "[" << i << "]";
        }
    }
    EXPECT_EQ(p.Value(ParamArray::Slide, SlideP::RightText), Variant::Text("Верно"));
    EXPECT_EQ(p.Value(ParamArray::Title, Fmt::FC), Variant::Long(9225471));
    EXPECT_EQ(p.Value(ParamArray::Infis, InfisP::InputHintHeight), Variant::Long(19));
    // Frame has 11 elements, so index 11 lies past its end and reads as empty.
    EXPECT_TRUE(p.Value(ParamArray::Frame, 11).IsEmpty());
}

TEST(ParameterSet, EveryMappedElementExists)
{
    const ParameterSet p = FactoryParameters();
    // Each CProp mapping row must name an element that its array holds and an index below
    // CP::Count; each TProp row must land on a Text element.
    for (const PropertyParameter& row : CPropParameterMap()) {
        EXPECT_TRUE(p.Array(row.array).HasIndex(row.element)) << row.index;
        EXPECT_LT(row.index, CP::Count);
    }
    for (const PropertyParameter& row : TPropParameterMap())
        EXPECT_TRUE(p.Array(row.array).Item(row.element).IsText()) << row.index;
}
