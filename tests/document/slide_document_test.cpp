/*
 * Tests for TAGame, the slide document: the factory numeric (CProp) and text (TProp) property
 * tables and format records, and FileNew from a ParameterSet. They also cover the rule that a
 * setter clears Saved only when the stored value changes, and adding and removing blocks,
 * questions, answers and labels. The running-total index queries, the Cross list and picture names
 * and paths are checked as well. Elements are numbered from 1, and entry 0 of each list stays in
 * place even after Clear. A fixture installs a seeded random source for each test and offers
 * helpers that build blocks of numbered questions and read texts and Cross values back.
 */
#include "document/numeric.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "document/text_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// gtest finds this PrintTo to print a Variant when an EXPECT_EQ on two Variants fails.
void PrintTo(const Variant& v, std::ostream* os);

namespace {

// Each test gets a fresh TAGame and a random source seeded with 2024, so any random draw made by
// the document repeats from run to run.
class SlideDocument : public ::testing::Test {
protected:
    // Declared before scope_, which takes it by reference: members are built in declaration order,
    // so the source exists before it is installed.
    SeededRandomSource random_{2024};
    // Installs random_ for the lifetime of the fixture.
    ScopedRandomSource scope_{random_};
    TAGame doc_;

    // The tests use CP::Algorithm as the game type. Marking the slide saved lets the test then see
    // whether its own step clears Saved.
    void UseGame(int game)
    {
        doc_.SetCProp(CP::Algorithm, game);
        doc_.SetSaved(true);
    }

    // Blocks with the given question counts; question texts "b.e".
    void MakeQuestBlocks(std::initializer_list<int> counts)
    {
        // BlockAdd returns the new block's number, which goes into the text: counts {2, 1} give
        // "1.1", "1.2", "2.1". A count of 0 makes an empty block.
        for (int count : counts) {
            const int block = doc_.BlockAdd();
            for (int e = 1; e <= count; ++e)
                doc_.SetQuestText(doc_.QuestAdd(block), std::to_string(block) + "." + std::to_string(e));
        }
        // Saved again so that the question adds here do not count as changes in the test that
        // follows.
        doc_.SetSaved(true);
    }

    // Decodes questions 1 to GetQuestNumber in order. Entry 0 is left out.
    std::vector<std::string> QuestTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 1; i <= doc_.GetQuestNumber(); ++i)
            texts.push_back(DecodeText(doc_.QuestText(i)));
        return texts;
    }

    // An item with no long value shows as -99, so a Cross item of the wrong kind stands out in a
    // failure.
    std::vector<int32_t> CrossValues() const
    {
        std::vector<int32_t> values;
        const Variant cross = doc_.Cross();
        for (const Variant& v : cross.Items())
            values.push_back(v.LongOr(-99));
        return values;
    }
};

// Builds an array of Variant elements, the form that positions and format records take in the
// document.
Variant Record(std::initializer_list<Variant> items)
{
    return Variant::ArrayOf(VarKind::Variant, items);
}

// A seven-element format record: name, size, then b, i, ch, fc and bc, with every number held as
// Currency.
Variant Fmt7(const char* name, double size, int b, int i, int ch, int fc, int bc)
{
    return Record({Variant::Text(name), Variant::Currency(size), Variant::Currency(b), Variant::Currency(i),
                   Variant::Currency(ch), Variant::Currency(fc), Variant::Currency(bc)});
}

} // namespace

TEST_F(SlideDocument, NewSlideIsEmptyAndSaved)
{
    EXPECT_EQ(doc_.BlockCount(), 0);
    EXPECT_EQ(doc_.GetQuestNumber(), 0);
    EXPECT_EQ(doc_.GetAnserNumber(), 0);
    EXPECT_EQ(doc_.LabelCount(0), 0);
    EXPECT_EQ(doc_.LabelCount(1), 0);
    // A new slide's Cross holds only entry 0, with value 0.
    EXPECT_EQ(CrossValues(), std::vector<int32_t>{0});
    EXPECT_TRUE(doc_.Saved());
    EXPECT_EQ(doc_.SlidePath(), "");
    EXPECT_EQ(doc_.Version(), 1031);
    EXPECT_EQ(doc_.CPropCount(), 96);
    EXPECT_EQ(doc_.TPropCount(), 16);
    EXPECT_EQ(DecodeText(doc_.TitleText()), "");
    // Entry 0 of the question texts exists even with no questions.
    EXPECT_EQ(doc_.QuestText(0).Count(), 1u);
}

TEST_F(SlideDocument, FactoryParametersGiveTheDefaultProperties)
{
    // Every CProp not listed here must read 0.
    std::map<int, int32_t> nonZero = {
        {CP::Locale, 1049}, {CP::Charset, 204}, {CP::Version, 1031}, {CP::HintColor, 16744448},
        {CP::RightColor, 15761408}, {CP::WrongColor, 255}, {CP::SelectColor, 33023}, {CP::TouchColor, 10485952},
        {CP::Border1, 3}, {CP::Border2, 4}, {CP::HasQuest, 1}, {CP::DefisQuestX, 60}, {CP::DefisQuestY, 120},
        {CP::DefisAnserT, 180}, {CP::DefisAnserL, 60}, {CP::DefisAnserR, 60}, {CP::DefisAnserX, 1},
        {CP::DefisAnserY, 1}, {CP::DefisT, 340}, {CP::DefisX, 8}, {CP::DefisY, 4}, {CP::HDeltaY, 6},
        {CP::UseIdleQ, 1}, {CP::UseIdleA, 1}, {CP::UseRunH, 1}, {CP::OutSpace, 1}, {CP::UseRight, 1},
        {CP::RightAuto, 1}, {CP::RightWidth, 100}, {CP::RightHeight, 27}, {CP::QuestAutoW, 1},
        {CP::QuestAutoH, 1}, {CP::QuestWidth, 60}, {CP::QuestHeight, 27}, {CP::QuestBorderX, 4},
        {CP::QuestBorderY, 4}, {CP::QuestAlign, 2}, {CP::AnserAutoW, 1}, {CP::AnserAutoH, 1},
        {CP::AnserWidth, 60}, {CP::AnserHeight, 27}, {CP::AnserBorderX, 4}, {CP::AnserBorderY, 4},
        {CP::AnserAlign, 2}, {CP::CloseBorder, 1}, {CP::CloseBackColor, 14739949}, {CP::SlideColor, 2113648},
        {CP::InputHintWidth, 100}, {CP::InputHintHeight, 19}, {CP::Extra84, 2200}, {CP::Extra85, 450},
        {CP::Extra86, 300}, {CP::TouchBorder, 2},
    };
    // ModSigned reduces the running sum modulo 256 after each value. Starting from -2, the 96
    // factory values end at 160, the C1 value the slide file tests read at byte 52.
    int64_t r = -2; // the slide file's running checksum over the properties
    for (int i = 0; i < CP::Count; ++i) {
        const Variant value = doc_.CProp(i);
        // Every CProp is held as Currency, including whole numbers.
        EXPECT_EQ(value.Kind(), VarKind::Currency);
        EXPECT_EQ(value.LongOr(-1), nonZero.count(i) ? nonZero[i] : 0) << "CProp " << i;
        r = ModSigned(r + value.LongOr(0), 256);
    }
    EXPECT_EQ(r, 160);

    // Only these three TProps hold text in a new slide; the rest are empty.
    const std::map<int, std::string> texts = {{TP::Subtitle, "Без названия"}, {TP::WrongText, "Неправильно"},
                                              {TP::RightText, "Верно"}};
    for (int i = 0; i < TP::Count; ++i)
        EXPECT_EQ(doc_.TProp(i), texts.count(i) ? texts.at(i) : "") << "TProp " << i;

    EXPECT_EQ(doc_.QuestExt(), Fmt7("Arial", 10.5, 1, 0, 204, 0, 16777215));
    EXPECT_EQ(doc_.AnserExt(), Fmt7("Arial", 10.5, 1, 0, 204, 0, 16777215));
    EXPECT_EQ(doc_.TitleExt(), Fmt7("Arial", 16, 0, 0, 204, 9225471, -1));
    EXPECT_EQ(doc_.HintExt(), Fmt7("Arial", 10.5, 1, 0, 204, 0, 14286847));
    EXPECT_EQ(doc_.LabelExt(0, 0), Fmt7("Arial", 10.5, 1, 0, 204, 0, 14286847));
    EXPECT_EQ(doc_.LabelExt(1, 0), Fmt7("Arial", 10.5, 1, 0, 204, 0, 14286847));
    // TitlePos holds left and top as the texts "20" and "9", followed by two raw Currency zeros.
    EXPECT_EQ(doc_.TitlePos(), Record({Variant::Text("20"), Variant::Text("9"), Variant::CurrencyRaw(0),
                                       Variant::CurrencyRaw(0)}));
    // The INFIS record starts with the question format's seven fields, then six Currency values,
    // an Empty and one more Currency, for 15 elements in all.
    Variant infis = Fmt7("Arial", 10.5, 1, 0, 204, 0, 16777215);
    for (int v : {0, 0, 1, 1049, 0, 200})
        infis.Append(Variant::Currency(v));
    infis.Append(Variant());
    infis.Append(Variant::Currency(0));
    EXPECT_EQ(doc_.INFISRecord(), infis);
    EXPECT_EQ(doc_.INFISFN(), "Arial");
    EXPECT_EQ(doc_.INFISFS(), 10.5);
    EXPECT_EQ(doc_.INFIS(Infis::FieldWidth), 200);
}

TEST_F(SlideDocument, NewSlidesTakeTheEditorsParameters)
{
    // Parameters that differ from the factory ones, so the expectations below show which of them
    // FileNew takes over.
    ParameterSet params = FactoryParameters();
    params.FrameParams.SetItem(FrameP::HintColor, Variant::Long(123));
    params.SlideParams.SetItem(SlideP::SlideColor, Variant::Long(5));
    params.SlideParams.SetItem(SlideP::RunHint, Variant::Text("Подсказка"));
    params.TitleParams.SetItem(TitleP::Left, Variant::Long(33));
    params.TitleParams.SetItem(Fmt::BC, Variant::Long(255));
    params.DefisParams.ResizeUpper(DefisP::DefisAnserL); // a short array from an old file
    params.InfisParams.SetItem(Infis::Unused13, Variant::Long(77));
    params.QuestParams.SetItem(Fmt::FN, Variant::Text("Tahoma"));

    doc_.SetSlidePath("/slides/one/Index.qpk");
    doc_.SetCProp(CP::Algorithm, 1);
    doc_.BlockAdd();
    // FileNew drops the blocks and resets Algorithm to 0. It leaves the slide unsaved and keeps
    // SlidePath as it was.
    doc_.FileNew(params);

    EXPECT_FALSE(doc_.Saved());
    EXPECT_EQ(doc_.SlidePath(), "/slides/one/Index.qpk");
    EXPECT_EQ(doc_.BlockCount(), 0);
    EXPECT_EQ(doc_.CPropLong(CP::HintColor), 123);
    // SlideColor from SlideParams is not taken over: the factory value stays.
    EXPECT_EQ(doc_.CPropLong(CP::SlideColor), 2113648);
    EXPECT_EQ(doc_.CPropLong(CP::Algorithm), 0);
    EXPECT_EQ(doc_.TProp(TP::RunHint), "Подсказка");
    // The title's Left comes from TitleParams into TitlePos as the text "33".
    EXPECT_EQ(doc_.TitlePos().Item(Pos::Left), Variant::Text("33"));
    // The BC set in TitleParams does not reach TitleExt, which keeps -1.
    EXPECT_EQ(doc_.TitleExt().Item(Fmt::BC).LongOr(), -1);
    // With DefisParams cut short, DefisAnserL still reads 60 while DefisAnserT and HDeltaY read 0.
    // Entries left out of a short array therefore become 0, not factory values.
    EXPECT_EQ(doc_.CPropLong(CP::DefisAnserL), 60);
    EXPECT_EQ(doc_.CPropLong(CP::DefisAnserT), 0);
    EXPECT_EQ(doc_.CPropLong(CP::HDeltaY), 0);
    // The 77 set in InfisParams is not copied: that INFIS element stays Empty.
    EXPECT_TRUE(doc_.INFISRecord().Item(Infis::Unused13).IsEmpty());
    EXPECT_EQ(doc_.QuestExt().Item(Fmt::FN), Variant::Text("Tahoma"));
    // Only the question format took Tahoma; the answer format keeps its factory font.
    EXPECT_EQ(doc_.AnserExt().Item(Fmt::FN), Variant::Text("Arial"));
}

TEST_F(SlideDocument, ChangeRule)
{
    UseGame(1);
    MakeQuestBlocks({1});
    doc_.AnserAdd(1);
    doc_.Label0Add();
    // Each row calls one setter. staysSaved says whether the stored data comes out equal, so that
    // Saved is left true. Equality is judged on the stored form: Long 60 equals Currency 60,
    // numbers 20 and 9 equal the stored title texts "20" and "9", and a text differing only in
    // case differs. Out-of-range indexes, missing elements, non-numbers and a bad label mode are
    // ignored. Re-encoding a label or title text counts as a change even when the text reads the
    // same, while passing back the same array does not.
    const struct {
        const char* what;
        std::function<void(TAGame&)> change;
        bool staysSaved;
    } rows[] = {
        {"CProp same", [](TAGame& d) { d.SetCProp(CP::QuestWidth, 60); }, true},
        {"CProp same as Long", [](TAGame& d) { d.SetCProp(CP::QuestWidth, Variant::Long(60)); }, true},
        {"CProp other", [](TAGame& d) { d.SetCProp(CP::QuestWidth, 60.5); }, false},
        {"CProp beyond the table", [](TAGame& d) { d.SetCProp(96, 1); }, true},
        {"CProp not a number", [](TAGame& d) { d.SetCProp(CP::QuestWidth, Variant::Text("x")); }, true},
        {"TProp same", [](TAGame& d) { d.SetTProp(TP::RightText, "Верно"); }, true},
        {"TProp other case", [](TAGame& d) { d.SetTProp(TP::RightText, "верно"); }, false},
        {"TProp beyond the table", [](TAGame& d) { d.SetTProp(16, "x"); }, true},
        {"question text same", [](TAGame& d) { d.SetQuestText(1, "1.1"); }, true},
        {"question text other", [](TAGame& d) { d.SetQuestText(1, "1.2"); }, false},
        {"question text missing", [](TAGame& d) { d.SetQuestText(2, "x"); }, true},
        {"answer text same", [](TAGame& d) { d.SetAnserText(1, ""); }, true},
        {"answer text other", [](TAGame& d) { d.SetAnserText(1, " "); }, false},
        {"label text re-encoded",
         [](TAGame& d) { d.SetLabelText(0, 1, EncodeText(DecodeText(d.LabelText(0, 1)))); }, false},
        {"label text same array", [](TAGame& d) { d.SetLabelText(0, 1, d.LabelText(0, 1)); }, true},
        {"label text of a missing label", [](TAGame& d) { d.SetLabelText(1, 1, EncodeText("x")); }, true},
        {"title text re-encoded", [](TAGame& d) { d.SetTitleText(EncodeText("")); }, false},
        {"title text not an array", [](TAGame& d) { d.SetTitleText(Variant::Long(1)); }, true},
        {"question position same", [](TAGame& d) { d.WriteQuestPos(1, 0, 0, 0, 0); }, true},
        {"question position other", [](TAGame& d) { d.WriteQuestPos(1, 0, 0, 0, 1); }, false},
        {"question position missing", [](TAGame& d) { d.WriteQuestPos(5, 1, 1, 1, 1); }, true},
        {"answer position other", [](TAGame& d) { d.WriteAnserPos(1, 3, 0, 0, 0); }, false},
        {"label position other", [](TAGame& d) { d.WriteLabelPos(0, 1, 0, 7); }, false},
        {"label position, bad mode", [](TAGame& d) { d.WriteLabelPos(2, 1, 0, 7); }, true},
        {"title position same numbers as texts", [](TAGame& d) { d.WriteTitlePos(20, 9); }, true},
        {"title position other", [](TAGame& d) { d.WriteTitlePos(21, 9); }, false},
        {"format same", [](TAGame& d) { d.SetQuestExt(Fmt7("Arial", 10.5, 1, 0, 204, 0, 16777215)); }, true},
        {"format other", [](TAGame& d) { d.SetHintExt(Fmt7("Arial", 10.5, 0, 0, 204, 0, 14286847)); }, false},
        {"label format same", [](TAGame& d) { d.SetLabelExt(0, 1, d.LabelExt(0, 0)); }, true},
        {"label format other", [](TAGame& d) { d.SetLabelExt(0, 0, NewFormat()); }, false},
        {"INFIS same", [](TAGame& d) { d.SetINFIS(Infis::FieldWidth, 200); }, true},
        {"INFIS other", [](TAGame& d) { d.SetINFIS(Infis::FieldWidth, 201); }, false},
        {"INFIS never-set element to 0", [](TAGame& d) { d.SetINFIS(Infis::Unused13, 0); }, true},
        {"INFIS beyond the record", [](TAGame& d) { d.SetINFIS(15, 0); }, false},
        {"INFIS font name through the numeric setter", [](TAGame& d) { d.SetINFIS(Infis::FN, 3); }, true},
        {"INFISFN same", [](TAGame& d) { d.SetINFISFN("Arial"); }, true},
        {"INFISFN other", [](TAGame& d) { d.SetINFISFN("Tahoma"); }, false},
        {"INFISFS same", [](TAGame& d) { d.SetINFISFS(10.5); }, true},
        {"INFISFS other", [](TAGame& d) { d.SetINFISFS(11); }, false},
    };
    // Each row runs on its own copy of doc_ twice. From Saved true, Saved must end as staysSaved
    // says. From Saved false, no setter may set it back to true.
    for (const auto& row : rows) {
        TAGame d = doc_;
        d.SetSaved(true);
        row.change(d);
        EXPECT_EQ(d.Saved(), row.staysSaved) << row.what;
        d.SetSaved(false);
        row.change(d);
        EXPECT_FALSE(d.Saved()) << row.what << ": a setter never sets Saved";
    }
}

TEST_F(SlideDocument, SettersStoreWhatTheyWereGiven)
{
    UseGame(1);
    MakeQuestBlocks({1});
    doc_.SetCProp(CP::QuestWidth, 60.25);
    // 60.25 is kept with its fraction as Currency, not rounded to a whole number.
    EXPECT_EQ(doc_.CProp(CP::QuestWidth), Variant::Currency(60.25));
    doc_.SetQuestText(1, "Ёлка №1");
    EXPECT_EQ(DecodeText(doc_.QuestText(1)), "Ёлка №1");
    doc_.WriteQuestPos(1, 10, 20, 30, 40);
    EXPECT_EQ(doc_.QuestPos(1), Record({Variant::Currency(10), Variant::Currency(20), Variant::Currency(30),
                                        Variant::Currency(40)}));
    doc_.WriteTitlePos(5, 6);
    // After WriteTitlePos, Left is held as Currency 5, although the factory record held it as the
    // text "20".
    EXPECT_EQ(doc_.TitlePos().Item(Pos::Left), Variant::Currency(5));
    doc_.SetINFIS(Infis::InputLang, 1033);
    EXPECT_EQ(doc_.INFIS(Infis::InputLang), 1033);
    // SetINFIS stores Currency like the CProp setters.
    EXPECT_EQ(doc_.INFISRecord().Item(Infis::InputLang).Kind(), VarKind::Currency);
    doc_.SetTProp(TP::GUID, "abc");
    EXPECT_EQ(doc_.TProp(TP::GUID), "abc");
}

TEST_F(SlideDocument, ElementTextsCompareAsTheyAreStored)
{
    UseGame(1);
    MakeQuestBlocks({1});
    doc_.AnserAdd(1);
    const struct { std::string stored, set; bool staysSaved; } rows[] = {
        {"Ёж 日本", "Ёж 日本", true},
        {"Ёж 日本", "Ёж ??", true},
        {"Ёж ??", "Ёж 日本", true},
        {"Ёж 日本", "Ёж 日", false},
        {"ёж", "Ёж", false},
    };
    for (const auto& row : rows) {
        // Both texts are stored first, then Saved is set, so only the second set of each kind is
        // judged.
        TAGame d = doc_;
        d.SetQuestText(1, row.stored);
        d.SetAnserText(1, row.stored);
        d.SetSaved(true);
        d.SetQuestText(1, row.set);
        EXPECT_EQ(d.Saved(), row.staysSaved) << row.stored << " -> " << row.set;
        d.SetSaved(true);
        d.SetAnserText(1, row.set);
        EXPECT_EQ(d.Saved(), row.staysSaved) << row.stored << " -> " << row.set;
    }
}

TEST_F(SlideDocument, NumbersThatAreNoCurrencyAreNotStored)
{
    // NaN, the infinities and 1e300 have no Currency form. Both setters leave the old values (60
    // and 10.5) and do not clear Saved.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        TAGame d = doc_;
        d.SetCProp(CP::QuestWidth, bad);
        d.SetINFISFS(bad);
        EXPECT_EQ(d.CPropLong(CP::QuestWidth), 60) << bad;
        EXPECT_EQ(d.INFISFS(), 10.5) << bad;
        EXPECT_TRUE(d.Saved()) << bad;
    }
}

TEST_F(SlideDocument, OutOfRangeReadsGiveNothing)
{
    // An index outside the 96 CProps reads a raw Currency 0, not Empty.
    EXPECT_EQ(doc_.CProp(96), Variant::CurrencyRaw(0));
    EXPECT_EQ(doc_.CProp(-1), Variant::CurrencyRaw(0));
    EXPECT_EQ(doc_.TProp(16), "");
    EXPECT_EQ(doc_.TProp(-1), "");
    EXPECT_TRUE(doc_.QuestText(1).IsEmpty());
    EXPECT_TRUE(doc_.AnserPos(-3).IsEmpty());
    EXPECT_TRUE(doc_.LabelText(2, 0).IsEmpty());
    EXPECT_TRUE(doc_.LabelExt(-1, 0).IsEmpty());
    EXPECT_EQ(doc_.LabelCount(5), 0);
    // The numeric INFIS getter gives 0 for the font name and size entries, which are read through
    // INFISFN and INFISFS.
    EXPECT_EQ(doc_.INFIS(Infis::FN), 0);
    EXPECT_EQ(doc_.INFIS(Infis::FS), 0);
    EXPECT_EQ(doc_.INFIS(15), 0);
    // Counts of blocks that do not exist read 0.
    EXPECT_EQ(doc_.QuestCount(1), 0);
    EXPECT_EQ(doc_.AnserCount(-1), 0);
}

TEST_F(SlideDocument, FirstElementsAndCrossByGameType)
{
    // Cross gains an entry for the first element in games 1, 2 and 3, but stays {0} in games 0 and
    // 4.
    const struct { int game; std::vector<int32_t> cross; } rows[] = {
        {0, {0}}, {1, {0, 1}}, {2, {0, 1}}, {3, {0, 1}}, {4, {0}},
    };
    for (const auto& row : rows) {
        TAGame d;
        d.SetCProp(CP::Algorithm, row.game);
        // The first block, question and answer are each numbered 1. Adding any of them clears
        // Saved.
        EXPECT_EQ(d.BlockAdd(), 1);
        EXPECT_EQ(d.QuestAdd(1), 1);
        EXPECT_EQ(d.AnserAdd(1), 1);
        EXPECT_FALSE(d.Saved());
        std::vector<int32_t> cross;
        const Variant held = d.Cross();
        for (const Variant& v : held.Items())
            cross.push_back(v.LongOr(-99));
        EXPECT_EQ(cross, row.cross) << "game " << row.game;
    }
}

TEST_F(SlideDocument, CrossFollowsQuestionsInGameAAndAnswersOtherwise)
{
    UseGame(1);
    MakeQuestBlocks({2, 1});
    doc_.AnserAdd(2);
    // In game 1, Cross has one item per question holding its block, after entry 0: questions 1.1,
    // 1.2 and 2.1 give {0, 1, 1, 2}. The answer added to block 2 does not change it.
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 1, 1, 2}));
    doc_.SetCProp(CP::Algorithm, 3);
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 1, 1, 2})) << "changing the game alone keeps Cross";
    // GetCross rebuilds Cross from the answers under game 3: the one answer, in block 2, gives {0,
    // 2}.
    doc_.GetCross();
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 2}));
}

TEST_F(SlideDocument, QuestionAddedInAnEarlierBlockMovesTheLaterOnes)
{
    UseGame(1);
    MakeQuestBlocks({2, 3});
    doc_.WriteQuestPos(3, 7, 7, 7, 7);
    doc_.SetSaved(true);
    // QuestAdd(1) returns the new question's index. It goes at the end of block 1, at index 3, and
    // block 2's questions move up by one.
    EXPECT_EQ(doc_.QuestAdd(1), 3);
    EXPECT_FALSE(doc_.Saved());
    EXPECT_EQ(QuestTexts(), (std::vector<std::string>{"1.1", "1.2", "", "2.1", "2.2", "2.3"}));
    // The new question starts with NewPos, and the position written for the old question 3 moves
    // with it to index 4.
    EXPECT_EQ(doc_.QuestPos(3), NewPos());
    EXPECT_EQ(doc_.QuestPos(4).Item(Pos::Left).LongOr(), 7);
    EXPECT_EQ(doc_.QuestCount(1), 3);
    // Cross gains a 1 at the same place, so it still lines up with the questions.
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 1, 1, 1, 2, 2, 2}));

    // An index past the last question counts on into block BlockCount + 1: with 6 questions, index
    // 9 gives block 3, episode 9 − 6 = 3. Index 0 gives block 1, episode 0.
    const struct { int index, block, episode; } rows[] = {
        {1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {5, 2, 2}, {6, 2, 3}, {9, 3, 3}, {0, 1, 0},
    };
    for (const auto& row : rows) {
        int block = -1, episode = -1;
        doc_.GetQuestIndexes(row.index, block, episode);
        EXPECT_EQ(block, row.block) << row.index;
        EXPECT_EQ(episode, row.episode) << row.index;
    }
}

TEST_F(SlideDocument, InsertAndRemoveInTheMiddleBlock)
{
    UseGame(2);
    for (int b = 1; b <= 3; ++b) {
        doc_.BlockAdd();
        for (int e = 1; e <= 2; ++e)
            doc_.SetAnserText(doc_.AnserAdd(b), std::to_string(b) + "." + std::to_string(e));
    }
    // Three answers come before the new one in blocks 1 and 2, so the answer added to block 2
    // takes index 5 and block 3's answers move to 6 and 7.
    EXPECT_EQ(doc_.AnserAdd(2), 5);
    doc_.SetAnserText(5, "2.3");
    auto texts = [&] {
        std::vector<std::string> t;
        for (int i = 1; i <= doc_.GetAnserNumber(); ++i)
            t.push_back(DecodeText(doc_.AnserText(i)));
        return t;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"1.1", "1.2", "2.1", "2.2", "2.3", "3.1", "3.2"}));
    // In game 2, Cross follows the answers, one item per answer holding its block.
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 1, 1, 2, 2, 2, 3, 3}));
    // GetFirstAnserIndex returns the number of answers before the block, here 5, so block 3's
    // first answer is at 5 + 1.
    EXPECT_EQ(doc_.GetFirstAnserIndex(3), 5);

    // AnserRemove takes the last answer of the block and returns the number of answers left: 6,
    // then 5.
    EXPECT_EQ(doc_.AnserRemove(2), 6);
    EXPECT_EQ(doc_.AnserRemove(2), 5);
    EXPECT_EQ(texts(), (std::vector<std::string>{"1.1", "1.2", "2.1", "3.1", "3.2"}));
    EXPECT_EQ(doc_.AnserCount(2), 1);
}

TEST_F(SlideDocument, RemovingTheLastQuestionOfABlock)
{
    UseGame(1);
    MakeQuestBlocks({3, 1});
    // QuestRemove drops "1.3", the last question of block 1, and returns the 3 questions left.
    EXPECT_EQ(doc_.QuestRemove(1), 3);
    EXPECT_EQ(QuestTexts(), (std::vector<std::string>{"1.1", "1.2", "2.1"}));
    EXPECT_FALSE(doc_.Saved());
}

TEST_F(SlideDocument, RemoveFromAnEmptyBlockChangesNothing)
{
    UseGame(1);
    MakeQuestBlocks({0, 2});
    const TAGame before = doc_;
    // Block 1 has no questions and no block has answers. Block 3 and block 0 do not exist. Each
    // call returns 0 and leaves the texts and Saved as they were.
    EXPECT_EQ(doc_.QuestRemove(1), 0);
    EXPECT_EQ(doc_.AnserRemove(2), 0);
    EXPECT_EQ(doc_.QuestRemove(3), 0);
    EXPECT_EQ(doc_.QuestRemove(0), 0);
    EXPECT_TRUE(doc_.Saved());
    EXPECT_EQ(QuestTexts(), (std::vector<std::string>{"2.1", "2.2"}));
    EXPECT_EQ(doc_.QuestCount(1), 0);
}

TEST_F(SlideDocument, AddingToABlockThatDoesNotExistChangesNothing)
{
    UseGame(1);
    MakeQuestBlocks({1});
    // Only block 1 exists, so blocks 0, 2 and -1 are refused with 0, and nothing is added.
    for (int block : {0, 2, -1}) {
        EXPECT_EQ(doc_.QuestAdd(block), 0) << block;
        EXPECT_EQ(doc_.AnserAdd(block), 0) << block;
    }
    EXPECT_TRUE(doc_.Saved());
    EXPECT_EQ(doc_.QuestCount(0), 0);
    EXPECT_EQ(doc_.GetQuestNumber(), 1);
    EXPECT_EQ(doc_.QuestPos(2), Variant());
}

TEST_F(SlideDocument, BlockRemoveTakesTheLastBlocksElements)
{
    // With no blocks, BlockRemove does nothing and Saved stays true.
    doc_.BlockRemove();
    EXPECT_TRUE(doc_.Saved()) << "nothing to remove";

    UseGame(1);
    MakeQuestBlocks({2, 3});
    doc_.AnserAdd(1);
    doc_.AnserAdd(2);
    doc_.SetSaved(true);
    // Removing block 2 takes its three questions and one answer. Their entries then read Empty,
    // and Cross drops the three items of block 2.
    doc_.BlockRemove();
    EXPECT_FALSE(doc_.Saved());
    EXPECT_EQ(doc_.BlockCount(), 1);
    EXPECT_EQ(QuestTexts(), (std::vector<std::string>{"1.1", "1.2"}));
    EXPECT_EQ(doc_.QuestPos(3), Variant());
    EXPECT_EQ(doc_.GetAnserNumber(), 1);
    EXPECT_EQ(doc_.AnserText(2), Variant());
    EXPECT_EQ(CrossValues(), (std::vector<int32_t>{0, 1, 1}));

    // Clear removes every block and element but keeps entry 0.
    doc_.Clear();
    EXPECT_EQ(doc_.BlockCount(), 0);
    EXPECT_EQ(doc_.QuestText(1), Variant());
    EXPECT_EQ(doc_.QuestText(0).Count(), 1u) << "entry 0 stays";
}

TEST_F(SlideDocument, LabelsNeedAGameType)
{
    // A new slide is game 0: label adds and removes return 0 and change nothing.
    EXPECT_EQ(doc_.Label0Add(), 0);
    EXPECT_EQ(doc_.Label1Add(), 0);
    EXPECT_EQ(doc_.LabelCount(0), 0);
    EXPECT_TRUE(doc_.Saved());
    EXPECT_EQ(doc_.Label1Remove(), 0);
    EXPECT_EQ(doc_.Label0Remove(), 0);
    EXPECT_TRUE(doc_.Saved());
    EXPECT_EQ(doc_.LabelExt(1, 0).Count(), 7u) << "the template stays";
}

TEST_F(SlideDocument, NewLabelsTakeTheFormatOfTheLastOne)
{
    UseGame(3);
    const Variant red = Fmt7("Tahoma", 12, 0, 1, 204, 255, -1);
    // Entry 0 of the mode 1 labels acts as a template: the first label added copies its format.
    doc_.SetLabelExt(1, 0, red);
    EXPECT_EQ(doc_.Label1Add(), 1);
    EXPECT_EQ(doc_.LabelExt(1, 1), red);
    EXPECT_EQ(DecodeText(doc_.LabelText(1, 1)), "Надпись");
    EXPECT_EQ(doc_.LabelPos(1, 1), NewPos());
    const Variant blue = Fmt7("Arial", 9, 1, 0, 204, 16711680, 0);
    doc_.SetLabelExt(1, 1, blue);
    // Later labels copy the format of the last label, not the template.
    EXPECT_EQ(doc_.Label1Add(), 2);
    EXPECT_EQ(doc_.LabelExt(1, 2), blue);
    EXPECT_EQ(doc_.LabelCount(1), 2);
    EXPECT_EQ(doc_.LabelCount(0), 0);

    doc_.SetSaved(true);
    // Label1Remove returns the number of labels left, and the removed label's format and position
    // read Empty.
    EXPECT_EQ(doc_.Label1Remove(), 1);
    EXPECT_FALSE(doc_.Saved());
    EXPECT_EQ(doc_.LabelExt(1, 2), Variant());
    EXPECT_EQ(doc_.LabelPos(1, 2), Variant());
    // Removing the last label returns 0, and the template at entry 0 keeps its format.
    EXPECT_EQ(doc_.Label1Remove(), 0);
    EXPECT_EQ(doc_.LabelExt(1, 0), red);
}

TEST_F(SlideDocument, AnswerPositionsAreNotStoredInGameB)
{
    UseGame(2);
    doc_.BlockAdd();
    doc_.AnserAdd(1);
    doc_.SetSaved(true);
    // In game 2 the written position is dropped: the answer keeps NewPos and Saved stays true.
    doc_.WriteAnserPos(1, 1, 2, 3, 4);
    EXPECT_EQ(doc_.AnserPos(1), NewPos());
    EXPECT_TRUE(doc_.Saved());
}

TEST_F(SlideDocument, FirstIndexOfABlock)
{
    UseGame(1);
    MakeQuestBlocks({2, 0, 3});
    // GetFirstQuestIndex is the number of questions before the block. Blocks {2, 0, 3} give 0 for
    // block 1, 2 for blocks 2 and 3, and 5 for block 4, one past the last. Values below 1 give 0,
    // and values above 4 give 5.
    const struct { int block, first; } rows[] = {
        {-1, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 5}, {5, 5}, {1000000, 5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(doc_.GetFirstQuestIndex(row.block), row.first) << row.block;
    // With no answers, every first answer index is 0.
    EXPECT_EQ(doc_.GetFirstAnserIndex(4), 0);

    TAGame empty;
    int block = 0, episode = 0;
    // With no blocks, index 4 falls past the end, into block 1 at episode 4.
    empty.GetQuestIndexes(4, block, episode);
    EXPECT_EQ(block, 1);
    EXPECT_EQ(episode, 4);
}

// The index queries are answered from running totals; each step of structure changes is followed by
// queries, so totals left from before a change would show.
TEST_F(SlideDocument, IndexQueriesFollowEveryStructureChange)
{
    UseGame(1);
    auto walk = [&](int kind) {
        // Element index -> {block, episode} by walking the counts through the public getters.
        std::vector<std::pair<int, int>> expected{{0, 0}};
        for (int b = 1; b <= doc_.BlockCount(); ++b)
            for (int e = 1; e <= (kind == 0 ? doc_.QuestCount(b) : doc_.AnserCount(b)); ++e)
                expected.push_back({b, e});
        return expected;
    };
    // Checks every element index against the walk, and that the first index of its block plus its
    // episode gives the index back.
    auto check = [&](const char* step) {
        for (int kind : {0, 1}) {
            const auto expected = walk(kind);
            const int total = static_cast<int>(expected.size()) - 1;
            EXPECT_EQ(kind == 0 ? doc_.GetQuestNumber() : doc_.GetAnserNumber(), total) << step;
            for (int i = 1; i <= total; ++i) {
                int block = 0, episode = 0;
                (kind == 0 ? doc_.GetQuestIndexes(i, block, episode) : doc_.GetAnserIndexes(i, block, episode));
                EXPECT_EQ(std::make_pair(block, episode), expected[i]) << step << " kind " << kind << " #" << i;
                const int first = kind == 0 ? doc_.GetFirstQuestIndex(block) : doc_.GetFirstAnserIndex(block);
                EXPECT_EQ(first + episode, i) << step << " kind " << kind << " #" << i;
            }
        }
    };
    // The steps run in order on the same doc_, each building on the last. Copying, FileNew, Decode
    // over the document and Clear must all leave totals that match the new structure.
    const struct { const char* step; std::function<void(TAGame&)> change; } steps[] = {
        {"three blocks", [](TAGame& d) { for (int b = 0; b < 3; ++b) d.BlockAdd(); }},
        {"questions", [](TAGame& d) { for (int b : {1, 3, 3, 1, 2}) d.QuestAdd(b); }},
        {"answers", [](TAGame& d) { for (int b : {2, 2, 1, 3}) d.AnserAdd(b); }},
        {"question into the middle", [](TAGame& d) { d.QuestAdd(2); }},
        {"answer out of the middle", [](TAGame& d) { d.AnserRemove(2); }},
        {"last block removed", [](TAGame& d) { d.BlockRemove(); }},
        {"block added again", [](TAGame& d) { d.QuestAdd(d.BlockAdd()); }},
        {"copied", [](TAGame& d) { TAGame copy = d; copy.QuestAdd(1); d = copy; }},
        {"new slide", [](TAGame& d) { d.FileNew(FactoryParameters()); }},
        {"blocks of the new slide", [](TAGame& d) { d.AnserAdd(d.BlockAdd()); d.QuestAdd(d.BlockAdd()); }},
        {"read over a slide of another shape", [](TAGame& d) {
             TAGame other = d;
             other.AnserAdd(other.BlockAdd());
             other.QuestAdd(1);
             // PrepareForStore runs before Encode, the same order StoredBytes uses in the slide
             // file tests.
             SlideFile::PrepareForStore(other);
             std::vector<uint8_t> bytes;
             ASSERT_TRUE(SlideFile::Encode(other, bytes));
             // Decoding over d replaces its structure with that of other, which has one more block
             // and one more question.
             ASSERT_TRUE(SlideFile::Decode(d, bytes.data(), bytes.size()));
         }},
        {"cleared", [](TAGame& d) { d.Clear(); }},
    };
    for (const auto& s : steps) {
        s.change(doc_);
        check(s.step);
    }
}

TEST_F(SlideDocument, PictureNamesAndPaths)
{
    // Both numbers are padded to two digits, and a longer number is kept whole: 123 and 4 give
    // "A12304".
    EXPECT_EQ(TAGame::PQuestName(3, 12), "Q0312");
    EXPECT_EQ(TAGame::PAnserName(123, 4), "A12304");
    EXPECT_EQ(TAGame::PQuestName(1, 1), "Q0101");
    EXPECT_EQ(TAGame::PGroundName(), "S0000");
    // With no slide path, SubPath and every picture path are empty.
    EXPECT_EQ(doc_.SubPath(), "");
    EXPECT_EQ(doc_.PGroundPath(), "");
    EXPECT_EQ(doc_.PQuestPath(1, 1), "");

    // SubPath is the slide's folder with backslashes turned into slashes and a trailing slash. A
    // bare file name gives "", so the picture paths are the names alone.
    const struct { std::string slide, sub; } rows[] = {
        {"C:\\Slides\\One\\Index.qpk", "C:/Slides/One/"},
        {"/home/t/slides/one/Index.qpk", "/home/t/slides/one/"},
        {"Index.qpk", ""},
    };
    for (const auto& row : rows) {
        doc_.SetSlidePath(row.slide);
        EXPECT_EQ(doc_.SubPath(), row.sub) << row.slide;
        EXPECT_EQ(doc_.PGroundPath(), row.sub + "S0000") << row.slide;
        EXPECT_EQ(doc_.PAnserPath(2, 3), row.sub + "A0203") << row.slide;
    }
}
