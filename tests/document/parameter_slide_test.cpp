/*
 * Tests carrying a slide's formats and properties into a parameter set and its file, and carrying
 * them from that file into a slide. The cases show that some values never travel: the title's back
 * colour and several frame and layout properties come out with other values on the far side. They
 * also show that a factory slide makes the round trip without becoming unsaved. Short arrays are
 * padded when saving and applied only as far as they reach when reading, and a missing file is
 * first rewritten with the factory set.
 */
#include <gtest/gtest.h>

#include "document/parameter_file.h"
#include "document/slide_document.h"
#include "temp_folder.h"

namespace {

// Builds a format record from a font name, size, bold flag and two colours; the two other fields
// stay 1 and 204 in every test format.
Variant Format(double size, int32_t bold, int32_t fore, int32_t back, const std::string& name = "Tahoma")
{
    return MakeFormat(name, size, bold, 1, 204, fore, back);
}

} // namespace

TEST(ParametersAndSlide, SaveThenReadCarriesTheSlideIntoANewOne)
{
    TempFolder dir;
    const std::string path = dir.File("Мои.dat");
    TAGame source;
    source.SetQuestExt(Format(12.5, 0, 255, -1));
    source.SetAnserExt(Format(9, 1, 0, 65280, "Arial"));
    source.SetTitleExt(Format(20, 1, 1, 2));
    source.WriteTitlePos(33, 44);
    source.SetLabelExt(0, 0, Format(11, 0, 7, 8));
    source.SetLabelExt(1, 0, Format(15, 0, 9, 9));
    source.SetHintExt(Format(8.25, 1, 3, 4));
    source.SetINFISFN("Courier New");
    source.SetINFISFS(14);
    source.SetINFIS(Infis::InputLang, 1033);
    source.SetINFIS(Infis::FieldWidth, 321);
    source.SetCProp(CP::Border1, 5);
    source.SetCProp(CP::QuestAlign, 1);
    source.SetCProp(CP::AnserBlendT, 128);
    source.SetCProp(CP::DefisT, 300);
    source.SetCProp(CP::HDeltaY, 10);
    source.SetCProp(CP::SlideColor, 123456);
    source.SetCProp(CP::NextLeft, 70);
    source.SetCProp(CP::InputHintWidth, 150);
    source.SetCProp(CP::QuestType, 1);
    source.SetCProp(CP::TouchBorder, 9);
    source.SetTProp(TP::RightText, "Да!");
    source.SetTProp(TP::IdleHint, "Думай");

    ParameterSet set = FactoryParameters();
    // The set must not take HDeltaY, the title's back colour, QuestType or TouchBorder from the
    // slide, while InputHintWidth is taken; font size stays Currency and bold stays Long.
    ASSERT_TRUE(ParametersFromSlide(source, set, path));
    EXPECT_EQ(set.DefisParams.Item(DefisP::HDeltaY).LongOr(), 6);
    EXPECT_EQ(set.TitleParams.Item(Fmt::BC).LongOr(), -1);
    EXPECT_EQ(set.QuestParams.Item(ElemP::Type).LongOr(), 0);
    EXPECT_EQ(set.FrameParams.Item(FrameP::TouchBorder).LongOr(), 2);
    EXPECT_EQ(set.InfisParams.Item(InfisP::InputHintWidth).LongOr(), 150);
    EXPECT_EQ(set.QuestParams.Item(Fmt::FS).Kind(), VarKind::Currency);
    EXPECT_EQ(set.QuestParams.Item(Fmt::FB).Kind(), VarKind::Long);

    TAGame target;
    ParameterSet loaded = FactoryParameters();
    // Loaded holds only the factory parameters, yet target ends up matching source, so the values
    // applied come from the file at path.
    ParametersToSlide(target, loaded, path);
    // Applying the file marks target as changed.
    EXPECT_FALSE(target.Saved());
    EXPECT_TRUE(ArraysEqual(target.QuestExt(), source.QuestExt()));
    EXPECT_TRUE(ArraysEqual(target.AnserExt(), source.AnserExt()));
    // The title's back colour was not stored, so target gets -1 in place of source's 2.
    const Variant titleWithoutBack = Format(20, 1, 1, -1);
    EXPECT_TRUE(ArraysEqual(target.TitleExt(), titleWithoutBack));
    EXPECT_EQ(RecordLong(target.TitlePos(), Pos::Left), 33);
    EXPECT_EQ(RecordLong(target.TitlePos(), Pos::Top), 44);
    EXPECT_TRUE(ArraysEqual(target.LabelExt(0, 0), source.LabelExt(0, 0)));
    // Label 1 gets label 0's format and not its own size of 15, since only one label format is
    // carried.
    EXPECT_TRUE(ArraysEqual(target.LabelExt(1, 0), source.LabelExt(0, 0)));
    EXPECT_TRUE(ArraysEqual(target.HintExt(), source.HintExt()));
    EXPECT_EQ(target.INFISFN(), "Courier New");
    EXPECT_EQ(target.INFISFS(), 14);
    EXPECT_EQ(target.INFIS(Infis::InputLang), 1033);
    EXPECT_EQ(target.INFIS(Infis::FieldWidth), 321);
    for (int index : {CP::Border1, CP::QuestAlign, CP::AnserBlendT, CP::DefisT, CP::SlideColor, CP::NextLeft})
        EXPECT_EQ(target.CPropLong(index), source.CPropLong(index)) << index;
    // These four differ from source: InputHintWidth was 150 in the file, but applying gives 100,
    // so the read does not apply it.
    EXPECT_EQ(target.CPropLong(CP::HDeltaY), 6);
    EXPECT_EQ(target.CPropLong(CP::InputHintWidth), 100);
    EXPECT_EQ(target.CPropLong(CP::QuestType), 0);
    EXPECT_EQ(target.CPropLong(CP::TouchBorder), 2);
    EXPECT_EQ(target.TProp(TP::RightText), "Да!");
    EXPECT_EQ(target.TProp(TP::IdleHint), "Думай");
}

TEST(ParametersAndSlide, RoundTripOfAFactorySlideChangesNothing)
{
    TempFolder dir;
    const std::string path = dir.File("Default.dat");
    TAGame doc;
    ParameterSet set = FactoryParameters();
    ASSERT_TRUE(ParametersFromSlide(doc, set, path));
    ParametersToSlide(doc, set, path);
    // Applying a factory set to a new slide changes none of its values, so the slide still counts
    // as saved.
    EXPECT_TRUE(doc.Saved());
}

TEST(ParametersAndSlide, ShortArraysFromAFileStillTakeEverySlideValue)
{
    TempFolder dir;
    const std::string path = dir.File("short.dat");
    ParameterSet set = FactoryParameters();
    // Frame has only two elements and Slide none; saving must still grow Frame to 11 elements and
    // fill Slide from the slide.
    set.FrameParams = Variant::LongArray({1, 2});
    set.SlideParams = Variant::Array(VarKind::Variant, 0);
    TAGame doc;
    doc.SetCProp(CP::Border2, 7);
    doc.SetTProp(TP::WrongText, "Нет");
    ASSERT_TRUE(ParametersFromSlide(doc, set, path));
    EXPECT_EQ(set.FrameParams.Count(), 11u);
    EXPECT_EQ(set.FrameParams.Item(FrameP::Border2).LongOr(), 7);
    EXPECT_EQ(set.FrameParams.Item(FrameP::TouchBorder).LongOr(), 2);
    EXPECT_EQ(set.SlideParams.Item(SlideP::WrongText).TextOr(), "Нет");

    // Reading a short file applies what is there and leaves the rest of the slide alone.
    ParameterSet shortSet = FactoryParameters();
    shortSet.FrameParams = Variant::LongArray({1, 2});
    ASSERT_TRUE(WriteParameterFile(path, shortSet));
    TAGame target;
    target.SetCProp(CP::Border2, 9);
    // The set passed in is the padded one, but what is applied is the two-element file: its values
    // reach TouchColor and HintColor, and Border2 keeps the target's 9.
    ParametersToSlide(target, set, path);
    EXPECT_EQ(target.CPropLong(CP::TouchColor), 1);
    EXPECT_EQ(target.CPropLong(CP::HintColor), 2);
    EXPECT_EQ(target.CPropLong(CP::Border2), 9);
}

TEST(ParametersAndSlide, AMissingFileIsReplacedByTheFactorySetBeforeApplying)
{
    TempFolder dir;
    const std::string path = dir.File("gone.dat");
    TAGame doc;
    doc.SetCProp(CP::Border1, 11);
    ParameterSet set;
    // Neither the set nor the file holds anything, yet Border1 becomes 3 and the file now holds
    // the factory encoding.
    ParametersToSlide(doc, set, path);
    EXPECT_EQ(doc.CPropLong(CP::Border1), 3);
    EXPECT_EQ(TempFolder::Load(path), EncodeParameterFile(FactoryParameters()));
}
