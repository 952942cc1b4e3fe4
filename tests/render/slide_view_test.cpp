/*
 * Each test builds a slide in the TestView's own document with the helpers below, draws it with
 * Show(block, state), and then inspects the canvas children that the drawing made. The checks
 * cover which elements are shown, their bottom-to-top order, their tags, tool tips, places and
 * texts, and how the element arrays follow the document. Other tests check the slide colour, the
 * background picture and the format of the standard labels. TestView's RedrawDone writes what the
 * drawing found back into the same document, so a later Show starts from that state.
 */
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/element_text.h"
#include "render/slide_view.h"
#include "tests/render/test_view.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace render;

namespace {

// Element names of the canvas's shown children, bottom first: "cQuest 2", "cTitle 0", ...
// The standard labels and the game-view items are left out; their tests are elsewhere.
std::vector<std::string> ShownStack(const SlideCanvas& canvas)
{
    // QWidget::raise and lower reorder the parent's children list, so reading children() in order
    // gives the stacking order from the bottom up.
    std::vector<std::string> names;
    for (QObject* child : canvas.children()) {
        // Plain QObject children make qobject_cast return null and are skipped. Hidden widgets are
        // skipped too, so only what the current view shows is listed.
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isHidden() || widget->objectName().startsWith("sHint") ||
            widget->objectName().startsWith("img") || widget->objectName() == "picRight")
            continue;
        // A widget that is not a CanvasElement is listed with -1, so a stray widget still shows up
        // in a failing comparison instead of vanishing.
        auto* element = dynamic_cast<CanvasElement*>(widget);
        names.push_back(widget->objectName().toStdString() + ' ' + std::to_string(element ? element->Index() : -1));
    }
    return names;
}

class SlideViewTest : public ::testing::Test {
protected:
    // Blocks with the given question counts, one answer each, every element at its own place.
    void MakeBlocks(int gameType, const std::vector<int>& questsPerBlock)
    {
        doc().SetCProp(CP::Algorithm, gameType);
        // The question counter runs across blocks, so question numbers are global. With {2, 1},
        // block 1 holds questions 1 and 2 and block 2 holds question 3, at x = 70, 130 and 190.
        int quest = 0;
        for (int count : questsPerBlock) {
            const int block = doc().BlockAdd();
            for (int q = 0; q < count; ++q) {
                doc().QuestAdd(block);
                ++quest;
                doc().WriteQuestPos(quest, 10 + 60 * quest, 20, 30, 30);
            }
            // There is only one answer per block, so answer n belongs to block n. That is why
            // block serves as the answer index in WriteAnserPos, at y 300 and x = 10 + 60 * block.
            doc().AnserAdd(block);
            doc().WriteAnserPos(block, 10 + 60 * block, 300, 30, 30);
        }
    }
    void AddLabel(int kind, const std::string& text, int left, int top)
    {
        // Kind 0 adds to the first label list and any other kind adds to the second. The ASSERT_GT
        // only leaves this helper, not the test, when no label could be added.
        const int index = kind == 0 ? doc().Label0Add() : doc().Label1Add();
        ASSERT_GT(index, 0);
        doc().SetLabelText(kind, index, EncodeText(text));
        doc().WriteLabelPos(kind, index, left, top);
    }
    void SetTitle(const std::string& text, int left, int top)
    {
        doc().SetTitleText(EncodeText(text));
        doc().WriteTitlePos(left, top);
    }

    // Edits made through doc() go into the view's own document, which is exactly what the next
    // Show draws.
    TAGame& doc() { return view.doc; }

    TestView view;
};

// The blocks are made under game type 1 and the type is switched to 0 only afterwards, so the
// document still holds its questions and answers when drawn.
TEST_F(SlideViewTest, GameTypeZeroDrawsTitleAndLabelsButNoElements)
{
    MakeBlocks(1, {2, 1});
    AddLabel(0, "Надпись", 100, 400);
    SetTitle("Заголовок", 20, 9);
    doc().SetCProp(CP::Algorithm, 0);
    view.Show(0);

    // With game type 0, only the title and the free label are drawn; no questions or answers
    // appear.
    EXPECT_EQ(ShownStack(*view.picSlide), (std::vector<std::string>{"cTitle 0", "cLabel 1"}));
    EXPECT_EQ(view.CanvasMode(), 0);
    // The arrays still hold one element per question and answer.
    EXPECT_EQ(view.cQuest.size(), 4u);
    // The arrays keep slot 0 beside the elements: 3 questions give 4 entries, and 2 answers give 3
    // entries.
    EXPECT_EQ(view.cAnser.size(), 3u);
}

TEST_F(SlideViewTest, OverviewDrawsTitleThenEachBlocksQuestionsAndAnswerThenLabels)
{
    MakeBlocks(1, {2, 1, 1});
    AddLabel(0, "Первая", 100, 400);
    AddLabel(0, "Вторая", 200, 400);
    AddLabel(1, "Игровая", 300, 400);
    SetTitle("Заголовок", 20, 9);
    view.Show(0);

    // The drawing order is the title first, then each block's questions followed by that block's
    // single answer, and the free labels last.
    EXPECT_EQ(ShownStack(*view.picSlide),
              (std::vector<std::string>{"cTitle 0", "cQuest 1", "cQuest 2", "cAnser 1", "cQuest 3", "cAnser 2",
                                        "cQuest 4", "cAnser 3", "cLabel 1", "cLabel 2"}));
    EXPECT_EQ(view.cLabel[2]->text(), "Вторая");
    EXPECT_EQ(view.cLabel[1]->Tag(), "L");
    EXPECT_EQ(view.cLabel[1]->pos(), QPoint(100, 400));
    EXPECT_EQ(view.cTitle->pos(), QPoint(20, 9));

    // The game-time view shows the labels of the other kind.
    view.Show(0, 1);
    EXPECT_EQ(view.cLabel.size(), 2u);
    EXPECT_EQ(view.cLabel[1]->text(), "Игровая");
}

// Everything the overview draws stands above all it does not (templates, standard labels, game-view
// items), in drawing order, also after another view and after the slide's shape changed.
TEST_F(SlideViewTest, DrawnElementsStandAboveAllElseInDrawingOrder)
{
    // The lambda keeps only the CanvasElement children, in stacking order, and returns the last
    // count of them, which are the topmost. The min guards against there being fewer elements than
    // asked for.
    const auto top = [this](size_t count) {
        std::vector<std::string> names;
        for (QObject* child : view.picSlide->children())
            if (auto* element = dynamic_cast<CanvasElement*>(child))
                names.push_back(child->objectName().toStdString() + ' ' + std::to_string(element->Index()));
        return std::vector<std::string>(names.end() - std::ptrdiff_t(std::min(count, names.size())), names.end());
    };
    MakeBlocks(1, {2, 1});
    AddLabel(0, "Надпись", 100, 400);
    SetTitle("Заголовок", 20, 9);
    view.Show(0);
    EXPECT_EQ(top(7), (std::vector<std::string>{"cTitle 0", "cQuest 1", "cQuest 2", "cAnser 1", "cQuest 3",
                                                "cAnser 2", "cLabel 1"}));
    view.Show(1);
    // Drawing block 1 raises just that block's three elements to the top.
    EXPECT_EQ(top(3), (std::vector<std::string>{"cQuest 1", "cQuest 2", "cAnser 1"}));

    // The new question goes into block 1, so it takes number 3 and block 2's question moves up to
    // number 4. The expected order shows that the numbering and the stacking both follow the
    // blocks.
    doc().QuestAdd(1);
    doc().WriteQuestPos(3, 400, 20, 30, 30);
    view.Show(0);
    EXPECT_EQ(top(8), (std::vector<std::string>{"cTitle 0", "cQuest 1", "cQuest 2", "cQuest 3", "cAnser 1",
                                                "cQuest 4", "cAnser 2", "cLabel 1"}));
}

TEST_F(SlideViewTest, ElementsCarryTagAndToolTipNamingTheirBlockAndPlace)
{
    // Block 1 holds question 1 and block 2 holds questions 2 to 5, so cQuest[4] is the third
    // question of four in block 2.
    MakeBlocks(1, {1, 4});
    view.Show(0);
    ElementSurface& third = *view.cQuest[4];  // block 2, third of four
    EXPECT_EQ(third.toolTip(), "Блок 2, вопрос 3 из 4");
    EXPECT_EQ(third.Tag(), "Q");
    EXPECT_EQ(third.Index(), 4);
    EXPECT_EQ(view.cAnser[2]->toolTip(), "Блок 2, ответ 1 из 1");
    EXPECT_EQ(view.cAnser[2]->Tag(), "A");
}

TEST_F(SlideViewTest, FreeLabelWithoutTextShowsXXXXX)
{
    MakeBlocks(1, {1});
    AddLabel(0, "", 50, 60);
    view.Show(0);
    ASSERT_FALSE(view.cLabel[1]->isHidden());
    // An empty free label still shows placeholder text and gets a width, so it stays visible on
    // the canvas and can be found there.
    EXPECT_EQ(view.cLabel[1]->text(), "XXXXX");
    EXPECT_GT(view.cLabel[1]->width(), 0);
}

TEST_F(SlideViewTest, BlockViewShowsOnlyThatBlocksQuestionsAndAnswer)
{
    MakeBlocks(1, {2, 3});
    AddLabel(0, "Надпись", 100, 400);
    SetTitle("Заголовок", 20, 9);
    // These three flags turn the standard labels on. ShownStack drops the names starting with
    // sHint, so the expectation below covers only block 2's questions 3 to 5 and its answer 2.
    doc().SetCProp(CP::UseIdleQ, 1);
    doc().SetCProp(CP::UseIdleA, 1);
    doc().SetCProp(CP::UseIdleH, 1);
    view.Show(2);
    EXPECT_EQ(ShownStack(*view.picSlide),
              (std::vector<std::string>{"cQuest 3", "cQuest 4", "cQuest 5", "cAnser 2"}));

    // Back in the overview the free labels and the title return.
    view.Show(0);
    // The block view had hidden the free labels and the title; drawing the overview shows them
    // again.
    EXPECT_FALSE(view.cLabel[1]->isHidden());
    EXPECT_FALSE(view.cTitle->isHidden());
}

TEST_F(SlideViewTest, ArraysFollowTheDocumentAndTwoRedrawsGiveTheSameCanvas)
{
    MakeBlocks(1, {3, 2});
    view.Show(0);
    const auto first = ShownStack(*view.picSlide);
    // Geometries are stored from slot 1 onward, so places[i - 1] lines up with cQuest[i] in the
    // second loop.
    std::vector<QRect> places;
    for (size_t i = 1; i < view.cQuest.size(); ++i)
        places.push_back(view.cQuest[i]->geometry());

    view.Show(0);
    EXPECT_EQ(ShownStack(*view.picSlide), first);
    for (size_t i = 1; i < view.cQuest.size(); ++i)
        EXPECT_EQ(view.cQuest[i]->geometry(), places[i - 1]);

    // The slide had {3, 2}, and the block with 2 questions goes. That leaves 3 questions, which
    // with slot 0 makes 4 entries, and 1 answer, which makes 2 entries. Slot 0 also holds an
    // element, whose Index is 0.
    doc().BlockRemove();
    view.Show(0);
    EXPECT_EQ(view.cQuest.size(), 4u);
    EXPECT_EQ(view.cAnser.size(), 2u);
    for (size_t i = 0; i < view.cQuest.size(); ++i)
        EXPECT_EQ(view.cQuest[i]->Index(), int(i));
}

TEST_F(SlideViewTest, CanvasTakesSlideColourAndBackgroundPicture)
{
    QTemporaryDir folder;
    // The background picture is read as a file named S0000 in the same folder as the slide path.
    doc().SetSlidePath(folder.filePath("Index.qpk").toStdString());
    // The low byte holds red, so 0x0000FF comes out as QColor(255, 0, 0).
    doc().SetCProp(CP::SlideColor, 0x0000FF);  // red
    view.Show(0);
    EXPECT_EQ(view.picSlide->Image().pixelColor(700, 400), QColor(255, 0, 0));

    QImage ground(100, 50, QImage::Format_RGB32);
    ground.fill(QColor(0, 255, 0));
    ASSERT_TRUE(ground.save(folder.filePath("S0000"), "BMP"));
    // The 100×50 picture covers only the top-left corner; the back colour still fills the rest.
    // The canvas keeps its size of 794×490 whatever the size of the picture.
    view.Show(0);
    EXPECT_EQ(view.picSlide->Image().pixelColor(10, 10), QColor(0, 255, 0));
    EXPECT_EQ(view.picSlide->Image().pixelColor(700, 400), QColor(255, 0, 0));
    EXPECT_EQ(view.picSlide->size(), QSize(794, 490));
}

TEST_F(SlideViewTest, StandardLabelsTakeTheHintFormatAndLineHeight)
{
    doc().SetHintExt(MakeFormat("Arial", 12, 1, 0, 204, 0x0000FF, 0xFFFFFF));
    doc().SetTProp(TP::IdleAnser, "Ответ");
    doc().SetCProp(CP::OutSpace, 1);
    view.Show(0);

    TextFormat hint;
    hint.name = "Arial";
    hint.size = 12;
    hint.bold = true;
    // The line height is the height of the sample text measured in the hint font, plus one pixel.
    EXPECT_EQ(view.LabelLineHeight(), MeasureElementText("Йруqy", hint, 0).height() + 1);
    // Answer label text S + text + S, and one more S.
    EXPECT_EQ(view.sHintA->text(), " Ответ  ");
    // All five standard labels take their point size and fore colour from the hint format.
    for (ElementLabel* label : {view.sHintQ, view.sHintA, view.sHintH, view.sHintD, view.sHintI}) {
        EXPECT_EQ(label->font().pointSizeF(), 12);
        EXPECT_EQ(label->ForeColor(), 0x0000FF);
    }
}

}  // namespace
