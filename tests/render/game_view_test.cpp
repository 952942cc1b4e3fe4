/*
 * Checks how the slide view lays out game elements for each game type. TestView::Show takes a
 * block, where 0 shows every block, and a state, where 1 brings in the game items. The DEFIS tests
 * pin the flow of answers in rows, the slot row and its hint, and how both move with RunDefis.
 * Other tests cover the question hint texts, the right box, the INFIS input fields and icons, and
 * which elements are kept, hidden or dropped when the game type changes. Element vectors are
 * numbered from 1, so a vector of size 1 holds no elements.
 */
#include "document/properties.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/game_preview.h"
#include "render/infis_field.h"
#include "render/slide_view.h"
#include "tests/render/test_view.h"
#include "tests/support/scripted_services.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace render;

namespace {

bool Shown(const QWidget* widget) { return widget && !widget->isHidden(); }

class GameViewTest : public ::testing::Test {
protected:
    ScriptedServices services;
    TestView view;
    TAGame& doc = view.doc;

    // DEFIS blocks of text answers with one fixed size.
    void MakeDefis(const std::vector<int>& ansersPerBlock, QSize anser)
    {
        doc.SetCProp(CP::Algorithm, GameType::Defis);
        doc.SetCProp(CP::AnserType, 1);
        doc.SetCProp(CP::AnserAutoW, 0);
        doc.SetCProp(CP::AnserAutoH, 0);
        doc.SetCProp(CP::AnserWidth, anser.width());
        doc.SetCProp(CP::AnserHeight, anser.height());
        for (int count : ansersPerBlock) {
            const int block = doc.BlockAdd();
            doc.QuestAdd(block);
            for (int i = 0; i < count; ++i)
                doc.AnserAdd(block);
        }
    }
};

TEST_F(GameViewTest, DefisBlockViewLaysOutAnswersAndSlots)
{
    MakeDefis({7}, QSize(100, 27));
    view.Show(1);
    // Eight entries for seven answers, because element numbers start at 1.
    ASSERT_EQ(view.cAnser.size(), 8u);
    EXPECT_EQ(view.cQuest[1]->pos(), QPoint(60, 120));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(view.cAnser[i]->geometry(), QRect(60 + 101 * (i - 1), 180, 100, 27)) << i;
    // The seventh answer wraps to 180 + 27 + 1 = 208.
    EXPECT_EQ(view.cAnser[7]->pos(), QPoint(60, 208));
    EXPECT_EQ(view.cAnser[3]->toolTip(), QStringLiteral("Блок 1, ответ 3 из 7"));
    EXPECT_EQ(view.cAnser[3]->Tag(), QStringLiteral("A"));

    ASSERT_EQ(view.cAnser2.size(), 8u);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(view.cAnser2[i]->geometry(), QRect(60 + 112 * (i - 1), 344, 100, 27)) << i;
    EXPECT_EQ(view.cAnser2[7]->pos(), QPoint(60, 375));
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(Shown(view.cAnser2[i])) << i;
    // A slot's image is red at (3, 3).
    EXPECT_EQ(view.cAnser2[1]->Image().pixelColor(3, 3), QColor(255, 0, 0));
    // The slot hint sits one line plus 4 pixels above y 340.
    EXPECT_EQ(view.sHintD->pos(), QPoint(60, 340 - 4 - view.LabelLineHeight()));
    EXPECT_TRUE(Shown(view.sHintD));
}

TEST_F(GameViewTest, RunDefisSlotsGrowUpwardFromTheLine)
{
    MakeDefis({7}, QSize(100, 27));
    doc.SetCProp(CP::RunDefis, 1);
    view.Show(1);
    // With RunDefis the hint moves down to 344, where the slots began before.
    EXPECT_EQ(view.sHintD->pos(), QPoint(60, 344));
    EXPECT_EQ(view.cAnser2[1]->pos().y(), 309);
    // Slots now grow upward: the first row is at 309 and the next at 278, 31 pixels higher.
    EXPECT_EQ(view.cAnser2[7]->pos(), QPoint(60, 278));
}

TEST_F(GameViewTest, DefisOverviewFlowsEachBlockFromItsStoredQuestion)
{
    MakeDefis({2, 3}, QSize(100, 27));
    doc.WriteQuestPos(2, 200, 250, 48, 23);
    view.Show(0);
    EXPECT_EQ(view.cQuest[2]->pos(), QPoint(200, 250));
    // Block 2's answers are elements 3..5, flowed from 250 + (180 - 120).
    EXPECT_EQ(view.cAnser[3]->pos(), QPoint(60, 310));
    EXPECT_EQ(view.cAnser[5]->pos(), QPoint(262, 310));
    // The overview shows no slots and no game hints.
    for (size_t i = 1; i < view.cAnser2.size(); ++i)
        EXPECT_FALSE(Shown(view.cAnser2[i])) << i;
    EXPECT_FALSE(Shown(view.sHintD));
    EXPECT_FALSE(Shown(view.sHintQ));
    EXPECT_FALSE(Shown(view.sHintA));
}

TEST_F(GameViewTest, DefisWithoutQuestionPutsTheBlockNumberOnTheAnswerLabel)
{
    MakeDefis({1, 1, 1}, QSize(100, 27));
    doc.SetTProp(TP::IdleAnser, "Ответ");
    doc.SetTProp(TP::IdleQuest, "Вопрос");
    view.Show(2);
    EXPECT_TRUE(Shown(view.cQuest[2]));
    EXPECT_TRUE(Shown(view.sHintQ));
    // The question hint is padded with spaces and ends with a colon; it sits one line plus 6
    // pixels above the question at y 120.
    EXPECT_EQ(view.sHintQ->text(), QStringLiteral(" Вопрос 2 из 3: "));
    EXPECT_EQ(view.sHintQ->pos(), QPoint(60, 120 - view.LabelLineHeight() - 6));

    // With no question, the block number moves to the answer hint.
    doc.SetCProp(CP::HasQuest, 0);
    view.Show(2);
    EXPECT_FALSE(Shown(view.cQuest[2]));
    EXPECT_FALSE(Shown(view.sHintQ));
    EXPECT_TRUE(view.sHintA->text().contains(QStringLiteral(" 2 из 3:")));
    EXPECT_TRUE(Shown(view.sHintA));
}

TEST_F(GameViewTest, DefisBlockViewShowsFreeLabelsOfBothKindsUntilTheOverview)
{
    MakeDefis({1}, QSize(100, 27));
    doc.Label0Add();
    doc.Label1Add();
    doc.SetLabelText(1, 1, EncodeText("игра"));
    view.Show(1);
    // Three entries: one label of each kind; the second shows the game label's text.
    ASSERT_EQ(view.cLabel2.size(), 3u);
    EXPECT_EQ(view.cLabel2[2]->text(), QStringLiteral("игра"));
    EXPECT_EQ(view.cLabel2[1]->Tag(), QStringLiteral("L2"));
    EXPECT_TRUE(Shown(view.cLabel2[1]) && Shown(view.cLabel2[2]));
    view.Show(0);
    // The overview drops these labels, leaving only the unused entry 0.
    EXPECT_EQ(view.cLabel2.size(), 1u);
}

TEST_F(GameViewTest, QuestionLabelCountsAllAnswersInGameA)
{
    doc.SetCProp(CP::Algorithm, GameType::A);
    for (int b = 0; b < 3; ++b) {
        const int block = doc.BlockAdd();
        doc.QuestAdd(block);
        doc.AnserAdd(block);
    }
    doc.SetTProp(TP::IdleQuest, "Вопрос");
    doc.SetCProp(CP::IdleQuestLeft, 30);
    doc.SetCProp(CP::IdleQuestTop, 440);
    view.Show(0);
    // In game A the count runs over all blocks, and the hint stands at the stored IdleQuest
    // position.
    EXPECT_EQ(view.sHintQ->text(), QStringLiteral(" Вопрос 1 из 3 "));
    EXPECT_EQ(view.sHintQ->pos(), QPoint(30, 440));
    EXPECT_TRUE(Shown(view.sHintQ));
}

TEST_F(GameViewTest, RightBoxFollowsUseRightAndRightAuto)
{
    doc.SetCProp(CP::Algorithm, GameType::A);
    doc.QuestAdd(doc.BlockAdd());
    doc.SetCProp(CP::UseRight, 1);
    doc.SetCProp(CP::RightAuto, 1);
    doc.SetCProp(CP::RightColor, 0x00FF00);
    doc.SetTProp(TP::RightText, "Да!");
    for (int state : {0, 1}) {
        view.Show(0, state);
        // With RightAuto on, the box is never created, whatever the state.
        EXPECT_EQ(view.picRight, nullptr) << "made when first shown; state " << state;
    }
    doc.SetCProp(CP::RightAuto, 0);
    view.Show(0, 1);
    ASSERT_TRUE(Shown(view.picRight));
    // With RightAuto off, the box is created at (0, 0) and 100 by 27 here, carrying the stored
    // text and colour.
    EXPECT_EQ(view.picRight->geometry(), QRect(0, 0, 100, 27));
    EXPECT_EQ(view.picRight->ssRight->text(), QStringLiteral("Да!"));
    EXPECT_EQ(view.picRight->BackColor(), 0x00FF00);
    // Behind every other element.
    EXPECT_EQ(view.picSlide->children().indexOf(view.picRight), 0);
    view.Show(0, 0);
    EXPECT_FALSE(Shown(view.picRight));
}

TEST_F(GameViewTest, InfisGameViewShowsTheGameItems)
{
    doc.SetCProp(CP::Algorithm, GameType::Infis);
    const int block = doc.BlockAdd();
    doc.QuestAdd(block);
    doc.AnserAdd(block);
    doc.WriteAnserPos(1, 50, 60, 200, 1);
    doc.SetCProp(CP::NextLeft, 300);
    doc.SetCProp(CP::NextTop, 400);

    view.Show(0, 0);
    // The next button is created only once the game state is shown.
    EXPECT_EQ(view.imgNext, nullptr) << "made when first shown";
    EXPECT_FALSE(Shown(view.sHintI));
    EXPECT_TRUE(Shown(view.imgHide));
    EXPECT_TRUE(Shown(view.imgEpisode));
    // Both icons sit at y 459, 27 pixels apart: 25 wide plus a gap of 2.
    EXPECT_EQ(view.imgHide->geometry(), QRect(52, 459, 25, 25));
    EXPECT_EQ(view.imgEpisode->geometry(), QRect(79, 459, 25, 25));
    EXPECT_TRUE(view.cINFIS[1]->isReadOnly());
    EXPECT_EQ(view.cINFIS[1]->pos(), QPoint(50, 60));

    view.Show(0, 1);
    EXPECT_TRUE(Shown(view.imgNext));
    EXPECT_EQ(view.imgNext->geometry(), QRect(300, 400, 63, 24));
    EXPECT_TRUE(Shown(view.sHintI));
    // The INFIS hint takes the input field's font.
    EXPECT_EQ(view.sHintI->font(), view.cINFIS[1]->font());
    EXPECT_FALSE(Shown(view.imgHide));
    EXPECT_FALSE(Shown(view.imgEpisode));

    view.Show(1, 0);
    // In the block view the field becomes editable.
    EXPECT_FALSE(view.cINFIS[1]->isReadOnly());
    EXPECT_TRUE(Shown(view.cINFIS[1]));
}

TEST_F(GameViewTest, InputFieldLeftHiddenByAnotherGameTypeWritesNothing)
{
    doc.SetCProp(CP::Algorithm, GameType::Infis);
    const int block = doc.BlockAdd();
    doc.QuestAdd(block);
    doc.AnserAdd(block);
    doc.SetAnserText(1, "Париж");
    view.Show(1);
    ASSERT_EQ(view.cINFIS.size(), 2u);

    doc.SetCProp(CP::Algorithm, GameType::A);
    view.Show(0);
    // The INFIS field survives the switch to game A, only hidden.
    ASSERT_EQ(view.cINFIS.size(), 2u);  // kept, hidden
    doc.SetSaved(true);
    view.cINFIS[1]->setText(QStringLiteral("Рим"));

    EXPECT_EQ(DecodeText(doc.AnserText(1)), "Париж");
    // Typing into that hidden field changes neither the stored answer nor the saved flag.
    EXPECT_TRUE(doc.Saved());
}

}  // namespace

namespace {

TEST_F(GameViewTest, RightBoxOfASlideWithoutBlocksStandsAtItsStoredPlace)
{
    doc.SetCProp(CP::Algorithm, GameType::A);
    doc.SetCProp(CP::RightAuto, 0);
    doc.SetCProp(CP::RightLeft, 310);
    doc.SetCProp(CP::RightTop, 220);
    view.Show(0, 1);
    EXPECT_FALSE(Shown(view.sHintQ));
    EXPECT_FALSE(Shown(view.sHintA));
    ASSERT_TRUE(Shown(view.picRight));
    // With no blocks the hints stay hidden, and the box stands at RightLeft and RightTop with its
    // 100 by 27 size.
    EXPECT_EQ(view.picRight->geometry(), QRect(310, 220, 100, 27));
}

}  // namespace

namespace {

TEST_F(GameViewTest, AnotherGameTypeLeavesNoDefisSlotsOrSlotLabel)
{
    MakeDefis({3}, QSize(100, 27));
    view.Show(1);
    ASSERT_TRUE(Shown(view.cAnser2[1]));
    ASSERT_TRUE(Shown(view.sHintD));
    for (int type : {GameType::A, GameType::Infis}) {
        // After switching away from DEFIS, the slots go back to the unused entry alone and the
        // slot hint hides. Switching back rebuilds them for the next iteration.
        doc.SetCProp(CP::Algorithm, type);
        view.Show(1);
        EXPECT_EQ(view.cAnser2.size(), 1u) << type;
        EXPECT_FALSE(Shown(view.sHintD)) << type;
        doc.SetCProp(CP::Algorithm, GameType::Defis);
        view.Show(1);
    }
}

}  // namespace

namespace {

// Drawing the same block twice must give identical pixels, for the overview and for each block.
TEST_F(GameViewTest, TwoRedrawsGiveTheSameDefisCanvas)
{
    MakeDefis({7, 2}, QSize(100, 27));
    doc.WriteQuestPos(2, 300, 200, 48, 23);
    view.show();
    for (int block : {0, 1, 2}) {
        view.Show(block);
        const QImage first = view.picSlide->grab().toImage();
        view.Show(block);
        EXPECT_EQ(view.picSlide->grab().toImage(), first) << block;
    }
}

}  // namespace
