/*
 * Checks DEFISDraw from start to finish on a bare SlideCanvas. The fixture fills a TAGame with one
 * DEFIS block, creates matching question, answer and slot surfaces, and wires them into
 * DefisTargets. Draw then calls DEFISDraw with settings loaded from that same document. The tests
 * read back each element's position, visibility, label text and stacking order. Build must run
 * before Draw, because Draw only reads what Build stored in targets. The last test drives
 * DrawDefisLabels through a factory that creates one label per call.
 */
#include "platform/drawing.h"
#include "render/defis_draw.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/game_preview.h"
#include "render/picture_surface.h"
#include "render/slide_canvas.h"

#include <gtest/gtest.h>
#include <memory>

using namespace render;

namespace {

// One DEFIS block (or more) drawn on a bare canvas with hand-made elements.
struct DefisFixture : ::testing::Test {
    TAGame doc;
    SlideCanvas canvas;
    ElementSurface* quest = nullptr;
    std::vector<ElementSurface*> ansers, slotElems;
    // The four hint labels exist from construction, before Build, so a test can show them first
    // and check that drawing another block hides them.
    ElementLabel *sHintQ, *sHintA, *sHintH, *sHintD;
    DefisTargets targets;

    DefisFixture()
    {
        sHintQ = new ElementLabel(&canvas);
        sHintA = new ElementLabel(&canvas);
        sHintH = new ElementLabel(&canvas);
        sHintD = new ElementLabel(&canvas);
        // UseIdleH and these three texts feed the hint labels; expected captions such as " Вопрос
        // 1 из 2: " and " Сюда " are built from them.
        doc.SetCProp(CP::Algorithm, GameType::Defis);
        doc.SetCProp(CP::UseIdleH, 1);
        doc.SetTProp(TP::IdleQuest, "Вопрос");
        doc.SetTProp(TP::IdleAnser, "Ответы");
        doc.SetTProp(TP::RunHint, "Сюда");
    }

    void Build(int answers, QSize size)
    {
        // The tests pass 1 to Draw, matching the first block Build adds.
        const int b = doc.BlockAdd();
        doc.QuestAdd(b);
        for (int i = 0; i < answers; ++i)
            doc.AnserAdd(b);
        quest = new ElementSurface(&canvas);
        quest->SetSurfaceGeometry(5, 5, 80, 50);
        // Each answer gets a visible surface at the origin with the requested size, so only
        // DEFISDraw decides where it goes, and a hidden slot surface prepared by MakeDefisSlot,
        // which the current-block view shows.
        for (int i = 0; i < answers; ++i) {
            auto* anser = new ElementSurface(&canvas);
            anser->SetSurfaceGeometry(0, 0, size.width(), size.height());
            ansers.push_back(anser);
            auto* slot = new ElementSurface(&canvas);
            slot->hide();
            MakeDefisSlot(*slot);
            slotElems.push_back(slot);
        }
        targets.canvas = &canvas;
        targets.quest = quest;
        // firstAnser is the document index of the block's first answer, read together with the
        // positions in the ansers vector.
        targets.firstAnser = doc.GetFirstAnserIndex(b);
        targets.ansers = ansers;
        targets.defisSlots = slotElems;
        targets.sHintQ = sHintQ;
        targets.sHintA = sHintA;
        targets.sHintH = sHintH;
        targets.sHintD = sHintD;
    }

    void Draw(int block, bool current, int lineHeight = 17)
    {
        // lineHeight reaches LoadPreviewSettings and becomes the hint label height, 17 by default,
        // which the expected label tops subtract.
        DEFISDraw(targets, doc, LoadElementDrawSettings(doc), LoadPreviewSettings(doc, 0, lineHeight), block,
                  current);
    }
};

TEST_F(DefisFixture, CurrentBlockFlowsSixAnswersPerRowAndSpreadsSlots)
{
    // A 1-pixel gap between 100-wide answers fits six inside the 60-pixel margins (the sixth ends
    // at 565 + 100 = 665), so the seventh wraps to 180 + 40 + 1 = 221.
    Build(7, QSize(100, 40));
    Draw(1, true);
    EXPECT_EQ(quest->pos(), QPoint(60, 120));
    EXPECT_TRUE(quest->isVisibleTo(&canvas));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ansers[i]->pos(), QPoint(60 + 101 * i, 180)) << i;
    EXPECT_EQ(ansers[6]->pos(), QPoint(60, 221));

    // Slots use a wider step of 112 and start at 344, which is 4 below the slot line at 340; the
    // seventh opens a second row 40 + 4 lower.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(slotElems[i]->geometry(), QRect(60 + 112 * i, 344, 100, 40)) << i;
    EXPECT_EQ(slotElems[6]->pos(), QPoint(60, 344 + 40 + 4));
    EXPECT_TRUE(slotElems[6]->isVisibleTo(&canvas));
    EXPECT_EQ(slotElems[0]->Image().pixelColor(5, 5), QColor(255, 0, 0));

    EXPECT_EQ(sHintD->text(), QString(" Сюда "));
    // The slot label sits above the slot line by the 4-pixel gap plus its own 17-pixel height: 340
    // - 4 - 17 = 319.
    EXPECT_EQ(sHintD->geometry().topLeft(), QPoint(60, 340 - 4 - 17));
    EXPECT_EQ(sHintD->height(), 17);
    EXPECT_TRUE(sHintD->isVisibleTo(&canvas));
}

TEST_F(DefisFixture, RunDefisGrowsTheSlotRowsUpward)
{
    // With RunDefis the label moves below the line to 344, and slot rows stack upward: the first
    // at 340 - 4 - 27 = 309, the next at 309 - 27 - 4 = 278.
    doc.SetCProp(CP::RunDefis, 1);
    Build(7, QSize(100, 27));
    Draw(1, true);
    EXPECT_EQ(sHintD->pos(), QPoint(60, 344));
    EXPECT_EQ(slotElems[0]->pos(), QPoint(60, 309));
    EXPECT_EQ(slotElems[5]->pos(), QPoint(620, 309));
    EXPECT_EQ(slotElems[6]->pos(), QPoint(60, 278));
}

TEST_F(DefisFixture, SlotsTooWideForARowStandInOneColumn)
{
    // A width of 760 plus the 8-pixel gap leaves room for no column beside the first, so each slot
    // takes its own row, 20 + 4 = 24 apart.
    Build(3, QSize(760, 20));
    Draw(1, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(slotElems[i]->pos(), QPoint(60, 344 + 24 * i)) << i;
}

TEST_F(DefisFixture, CurrentBlockLabels)
{
    Build(2, QSize(100, 40));
    // A second, empty block makes the count read "1 из 2".
    doc.BlockAdd();
    Draw(1, true);
    EXPECT_EQ(sHintQ->text(), QString(" Вопрос 1 из 2: "));
    // Each label sits one line height plus 6 above what it names: 120 - 17 - 6 = 97 for the
    // question, and 180 - 17 - 6 = 157 for the answers.
    EXPECT_EQ(sHintQ->geometry().topLeft(), QPoint(60, 120 - 17 - 6));
    EXPECT_EQ(sHintQ->height(), 17);
    // The label is exactly as wide as its caption measured in its own font.
    EXPECT_EQ(sHintQ->width(), platform::MeasureTextPixels(sHintQ->text(), sHintQ->font()).width());
    EXPECT_TRUE(sHintQ->isVisibleTo(&canvas));
    // The answer label text already ends in the outer spaces; the block view adds them again.
    EXPECT_EQ(sHintA->text(), QString(" Ответы  "));
    EXPECT_EQ(sHintA->pos(), QPoint(60, 180 - 17 - 6));
    EXPECT_EQ(sHintH->pos(), sHintA->pos());
    // The answer label is raised over the hint label.
    const auto children = canvas.children();
    EXPECT_GT(children.indexOf(sHintA), children.indexOf(sHintH));
}

TEST_F(DefisFixture, WithoutQuestionTheBlockNumberMovesToTheAnswerLabel)
{
    doc.SetCProp(CP::HasQuest, 0);
    Build(2, QSize(100, 40));
    Draw(1, true);
    // HasQuest 0 hides both the question and its label, and the block number moves into the answer
    // caption instead.
    EXPECT_FALSE(quest->isVisibleTo(&canvas));
    EXPECT_FALSE(sHintQ->isVisibleTo(&canvas));
    EXPECT_EQ(sHintA->text(), QString(" Ответы  1 из 1: "));
    EXPECT_TRUE(sHintA->isVisibleTo(&canvas));
}

TEST_F(DefisFixture, OtherBlockFlowsFromItsStoredQuestion)
{
    Build(3, QSize(100, 40));
    // Block 1 is drawn as a non-current block: the question goes to its stored place, and the
    // answers keep their current-view offset of 180 - 120 = 60 below it, which gives 360.
    doc.WriteQuestPos(1, 200, 300, 80, 50);
    // These labels are shown beforehand so the test proves that drawing a non-current block hides
    // them, along with the slots.
    sHintQ->show();
    sHintA->show();
    sHintD->show();
    Draw(1, false);
    EXPECT_EQ(quest->pos(), QPoint(200, 300));
    // Answer rows still start at the 60 margin, not at the question's x of 200; the third answer
    // is at 60 + 2 * 101 = 262.
    EXPECT_EQ(ansers[0]->pos(), QPoint(60, 300 + (180 - 120)));
    EXPECT_EQ(ansers[2]->pos(), QPoint(262, 360));
    EXPECT_FALSE(sHintQ->isVisibleTo(&canvas));
    EXPECT_FALSE(sHintA->isVisibleTo(&canvas));
    EXPECT_FALSE(sHintD->isVisibleTo(&canvas));
    EXPECT_FALSE(slotElems[0]->isVisibleTo(&canvas));
}

TEST_F(DefisFixture, NoAnswersStillPlaceTheSlotLabel)
{
    Build(0, QSize());
    Draw(1, true);
    // Even with no answers, the slot label still lands at 340 - 4 - 17 = 319.
    EXPECT_EQ(sHintD->pos(), QPoint(60, 340 - 4 - 17));
}

TEST_F(DefisFixture, DefisLabelsOfBothKindsInOrder)
{
    // Two first-kind labels and one second-kind label are added; the second first-kind label gets
    // empty text and no stored position.
    doc.Label0Add();
    doc.Label0Add();
    doc.Label1Add();
    doc.SetLabelText(0, 1, EncodeText("первая"));
    doc.SetLabelText(0, 2, EncodeText(""));
    doc.SetLabelText(1, 1, EncodeText("игра"));
    doc.WriteLabelPos(0, 1, 11, 12);
    doc.WriteLabelPos(1, 1, 31, 32);
    std::vector<std::unique_ptr<ElementLabel>> made;
    // The factory is called once per label, with k counting up from 1 across both kinds, and
    // first-kind labels come first.
    DrawDefisLabels(doc, [&](int k) {
        EXPECT_EQ(k, int(made.size()) + 1);
        made.push_back(std::make_unique<ElementLabel>(&canvas));
        return made.back().get();
    });
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->text(), QString("первая"));
    EXPECT_EQ(made[0]->pos(), QPoint(11, 12));
    // Empty label text is drawn as "XXXXX".
    EXPECT_EQ(made[1]->text(), QString("XXXXX"));
    EXPECT_EQ(made[2]->text(), QString("игра"));
    EXPECT_EQ(made[2]->pos(), QPoint(31, 32));
    for (const auto& label : made) {
        // Every label gets the tag "L2" and is shown, whatever its kind.
        EXPECT_EQ(label->Tag(), QString("L2"));
        EXPECT_TRUE(label->isVisibleTo(&canvas));
    }
}

}  // namespace
