/*
 * These tests check how the standard labels and the right box are placed for the idle view (state
 * 0) and the game view (state 1). LoadPreviewSettings reads a view's texts and spacing from the
 * document, given a line height. PlaceStandardLabels places and shows the three labels from those
 * settings, and its result is passed on to PlaceRightBox. The fixture's document has three blocks
 * with one answer each, and it gives each view its own question-label position and a fixed right
 * box.
 */
#include "platform/drawing.h"
#include "render/standard_labels.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "render/game_preview.h"
#include "render/picture_surface.h"
#include "render/slide_canvas.h"

#include <gtest/gtest.h>

using namespace render;

namespace {

struct StandardLabelsFixture : ::testing::Test {
    TAGame doc;
    SlideCanvas canvas;
    // The labels and the box are children of the canvas, which deletes them along with itself.
    ElementLabel* sHintQ = new ElementLabel(&canvas);
    ElementLabel* sHintA = new ElementLabel(&canvas);
    ElementLabel* sHintH = new ElementLabel(&canvas);
    RightBox* picRight = new RightBox(&canvas);

    StandardLabelsFixture()
    {
        doc.SetCProp(CP::Algorithm, GameType::A);
        for (int i = 0; i < 3; ++i)
            doc.AnserAdd(doc.BlockAdd());
        doc.SetTProp(TP::IdleQuest, "Вопрос");
        doc.SetTProp(TP::RunQuest, "Играем");
        doc.SetCProp(CP::IdleQuestLeft, 40);
        doc.SetCProp(CP::IdleQuestTop, 50);
        doc.SetCProp(CP::RunQuestLeft, 140);
        doc.SetCProp(CP::RunQuestTop, 150);
        doc.SetCProp(CP::UseRunQ, 1);
        doc.SetCProp(CP::RightAuto, 0);
        doc.SetCProp(CP::RightLeft, 300);
        doc.SetCProp(CP::RightTop, 200);
        doc.SetCProp(CP::RightWidth, 120);
        doc.SetCProp(CP::RightHeight, 40);
        // The canvas is shown so that isVisible on a child reflects what the placement did, rather
        // than staying false because the parent is hidden.
        canvas.show();
    }

    void Place(int state)
    {
        // The line height of 18 passed here becomes the height of each placed label.
        PlaceRightBox(*picRight, PlaceStandardLabels(*sHintQ, *sHintA, *sHintH, doc, LoadPreviewSettings(doc, state, 18)));
    }
};

TEST_F(StandardLabelsFixture, IdleViewQuestionLabelCountsTheAnswers)
{
    Place(0);
    EXPECT_EQ(sHintQ->text(), QString(" Вопрос 1 из 3 "));
    // The label is as wide as its padded text measured in its own font, and 18 high.
    EXPECT_EQ(sHintQ->geometry(), QRect(40, 50, platform::MeasureTextPixels(" Вопрос 1 из 3 ", sHintQ->font()).width(), 18));
    EXPECT_TRUE(sHintQ->isVisible());
    EXPECT_TRUE(sHintA->isVisible());
    EXPECT_FALSE(sHintH->isVisible());  // UseIdleH is off in a new slide
    EXPECT_FALSE(picRight->isVisible());
}

TEST_F(StandardLabelsFixture, GameViewPlacesTheRightBoxWithItsCaptionCentred)
{
    Place(1);
    EXPECT_EQ(sHintQ->text(), QString(" Играем "));
    EXPECT_EQ(sHintQ->pos(), QPoint(140, 150));
    EXPECT_FALSE(sHintA->isVisible());
    EXPECT_TRUE(sHintH->isVisible());
    EXPECT_TRUE(picRight->isVisible());
    EXPECT_EQ(picRight->geometry(), QRect(300, 200, 120, 40));
    const QRect caption = picRight->ssRight->geometry();
    // The caption counts as centred when its left margin equals its right margin, 120 - right - 1,
    // within one pixel. The same test is applied vertically against the height of 40.
    EXPECT_LE(std::abs(caption.left() - (120 - caption.right() - 1)), 1);
    EXPECT_LE(std::abs(caption.top() - (40 - caption.bottom() - 1)), 1);
}

TEST_F(StandardLabelsFixture, RightAutoKeepsTheBoxHidden)
{
    doc.SetCProp(CP::RightAuto, 1);
    for (int state : {0, 1}) {
        Place(state);
        EXPECT_FALSE(picRight->isVisible()) << state;
    }
}

TEST(PreviewSettings, TextsOfEachView)
{
    TAGame doc;
    doc.SetCProp(CP::OutSpace, 2);
    doc.SetTProp(TP::IdleAnser, "a");
    doc.SetTProp(TP::RunAnser, "b");
    doc.SetTProp(TP::IdleHint, "h");
    doc.SetTProp(TP::RunHint, "r");
    const auto idle = LoadPreviewSettings(doc, 0, 17);
    EXPECT_EQ(idle.anserText, QString("  a  "));
    EXPECT_EQ(idle.hintText, QString("  h  "));
    // The idle view's slot text is taken from RunHint, not IdleHint.
    EXPECT_EQ(idle.slotText, QString("  r  "));
    const auto game = LoadPreviewSettings(doc, 1, 17);
    EXPECT_EQ(game.anserText, QString("  b  "));
    EXPECT_EQ(game.hintText, QString("  r  "));
    // An absurd OutSpace is capped, so the padding never grows beyond 64 characters.
    doc.SetCProp(CP::OutSpace, 1e9);
    EXPECT_LE(LoadPreviewSettings(doc, 0, 17).spaces.size(), 64);
}

}  // namespace
