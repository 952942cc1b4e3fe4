/*
 * These tests drive the real main window through its align, distribute and select commands. Each
 * test stores a slide and opens it, then selects elements with real mouse clicks. It fills the
 * dialog inside clickIntoDialog and then checks the widget places, the stored records, the
 * selection, the undo stack and the messages that the services collected. Undo and save are Ctrl+Z
 * and Ctrl+S, sent to the focused widget.
 */
#include "dialogs/frmAlign.h"
#include "dialogs/frmPos.h"
#include "dialogs/frmSel.h"
#include "document/properties.h"
#include "document/records.h"
#include "editing/canvas_controller.h"
#include "editing/number.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// "Выровнять", "Расставить" and "Выбрать" of the real window on an overview whose questions
// stand where each test puts them; the selection is made with clicks and Shift-clicks.
class ArrangeCommands : public ShellTest {
protected:
    // Each rectangle makes its own block, holding one question at that rectangle and one 60×20
    // answer at y 400 under it. So question i and answer i both belong to block i. Labels are
    // stacked at x 600, 40 apart.
    void start(int gameType, const std::vector<QRect>& quests, int labels = 0)
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, gameType);
        slide.SetCProp(CP::QuestType, 2);
        for (const QRect& r : quests) {
            const int block = slide.BlockAdd();
            const int q = slide.QuestAdd(block);
            slide.WriteQuestPos(q, r.x(), r.y(), r.width(), r.height());
            const int a = slide.AnserAdd(block);
            slide.WriteAnserPos(a, r.x(), 400, 60, 20);
        }
        for (int k = 0; k < labels; ++k)
            slide.WriteLabelPos(0, slide.Label0Add(), 600, 20 + 40 * k);
        startOnStored(slide, "Slide");
        // The window is made active so that the clicks and shortcuts below reach it.
        QApplication::setActiveWindow(&window());
    }
    CanvasSelection& sel() { return window().CanvasEditing()->Selection(); }
    QWidget* quest(int i) { return window().cQuest.at(size_t(i)); }
    // Clicks the elements in this order, the first plainly, the others with Shift.
    void select(const std::vector<QWidget*>& elements)
    {
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        for (QWidget* w : elements) {
            // The first click plainly replaces any old selection and each later one adds with
            // Shift. The assertion fails if a click selected nothing, for example when the same
            // element is clicked twice.
            QTest::mouseClick(w, Qt::LeftButton, mods, QPoint(3, 3));
            mods = Qt::ShiftModifier;
        }
        ASSERT_EQ(sel().SelectionCount(), int(elements.size()));
    }
    void align(const std::function<void(frmAlign&)>& check)
    {
        // clickIntoDialog returns false when the button opened no dialog.
        ASSERT_TRUE(clickIntoDialog<frmAlign>(window().cmdAlign, [check](frmAlign& d) {
            check(d);
            d.cmdApply->click();
        }));
    }
    void distribute(bool vertical, int distance)
    {
        ASSERT_TRUE(clickIntoDialog<frmPos>(window().cmdPosition, [=](frmPos& d) {
            d.nDist->SetValue(distance);
            (vertical ? d.chkV : d.chkH)->click();
            d.cmdApply->click();
        }));
    }
    void key(Qt::Key k)
    {
        QApplication::setActiveWindow(&window());
        // Keys go to the focused widget when there is one, otherwise to the window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, k, Qt::ControlModifier);
    }
    void undo() { key(Qt::Key_Z); }
    static QRect stored(const Variant& pos)
    {
        return {RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top), RecordLong(pos, Pos::Width),
                RecordLong(pos, Pos::Height)};
    }
};

TEST_F(ArrangeCommands, AlignMovesStoresKeepsTheSelectionAndIsOneUndoStep)
{
    start(GameType::A, {{100, 40, 50, 30}, {10, 150, 20, 20}, {300, 250, 40, 16}});
    const auto before = SlideBytes(Doc());
    // Question 1, the first selected, is the reference at 100,40 with size 50×30. Aligning right
    // gives a left of 150 - 20 = 130 for the second and 150 - 40 = 110 for the third. Aligning
    // bottom gives a top of 70 - 20 = 50 and 70 - 16 = 54.
    const struct {
        const char* name;
        std::function<void(frmAlign&)> check;
        QPoint second, third;
    } cases[] = {
        {"right", [](frmAlign& d) { d.chkR->click(); }, {130, 150}, {110, 250}},
        {"bottom", [](frmAlign& d) { d.chkB->click(); }, {10, 50}, {300, 54}},
        {"left and top", [](frmAlign& d) { d.chkL->click(); d.chkT->click(); }, {100, 40}, {100, 40}},
    };
    for (const auto& c : cases) {
        select({quest(1), quest(2), quest(3)});
        align(c.check);
        EXPECT_EQ(quest(1)->pos(), QPoint(100, 40)) << c.name;
        EXPECT_EQ(quest(2)->pos(), c.second) << c.name;
        EXPECT_EQ(quest(3)->pos(), c.third) << c.name;
        EXPECT_EQ(stored(Doc().QuestPos(2)).topLeft(), c.second) << c.name;
        EXPECT_EQ(stored(Doc().QuestPos(3)).topLeft(), c.third) << c.name;
        ASSERT_EQ(sel().SelectionCount(), 3) << c.name;
        EXPECT_EQ(sel().mQuest[2]->pos(), c.second) << c.name;
        EXPECT_EQ(sel().mQuest[3]->pos(), c.third) << c.name;
        EXPECT_TRUE(sel().mQuest[3]->isVisible()) << c.name;
        // A single Ctrl+Z restores the slide bytes and leaves nothing to undo. This also resets
        // the slide for the next case.
        undo();
        EXPECT_EQ(SlideBytes(Doc()), before) << c.name << ": the three moves are one step";
        EXPECT_FALSE(Slides().CanUndo()) << c.name;
    }
}

TEST_F(ArrangeCommands, DistributeFollowsTheSelectionOrderAndReachesTheFileOnCtrlS)
{
    // C, A, B selected in that order.
    start(GameType::A, {{200, 10, 30, 40}, {10, 300, 50, 25}, {40, 100, 60, 20}});
    // C (question 3, at 40,100 and 60×20) stays put, and A and B follow it in selection order.
    // Vertically with distance 5, A's top is 100 + 20 + 5 = 125 and B's top is 125 + 40 + 5 = 170.
    // Horizontally with distance 0, A's left is 40 + 60 = 100 and B's left is 100 + 30 = 130.
    const struct {
        bool vertical;
        int distance;
        QPoint a, b;
    } cases[] = {
        {true, 5, {200, 125}, {10, 170}},
        {true, 0, {200, 120}, {10, 160}},
        {false, 0, {100, 10}, {130, 300}},
    };
    for (const auto& k : cases) {
        QWidget *a = quest(1), *b = quest(2), *c = quest(3);
        select({c, a, b});
        distribute(k.vertical, k.distance);
        // The distance used is kept in the editor settings.
        EXPECT_EQ(Editor().editorSettings[ES::Distance], k.distance);
        EXPECT_EQ(c->pos(), QPoint(40, 100));
        EXPECT_EQ(a->pos(), k.a) << k.vertical << k.distance;
        EXPECT_EQ(b->pos(), k.b) << k.vertical << k.distance;
        EXPECT_EQ(sel().SelectionCount(), 3);
        // The last case is not undone, so Ctrl+S writes the horizontal result, which the reread
        // below checks.
        if (&k != &cases[2])
            undo();
    }
    key(Qt::Key_S);
    TAGame reread;
    ASSERT_TRUE(reread.Read(Doc().SlidePath()));
    EXPECT_EQ(stored(reread.QuestPos(1)), QRect(100, 10, 30, 40));
    EXPECT_EQ(stored(reread.QuestPos(2)), QRect(130, 300, 50, 25));
    EXPECT_EQ(stored(reread.QuestPos(3)), QRect(40, 100, 60, 20));
}

TEST_F(ArrangeCommands, WidthOfInputFieldsOnlyFromAnInputField)
{
    start(GameType::Infis, {{10, 10, 40, 20}, {10, 100, 40, 20}, {10, 200, 40, 20}});
    // The two input fields get widths of 150 and 60, so width alignment has a visible effect.
    Slides().Edit("widths", [](TAGame& doc) {
        doc.WriteAnserPos(1, 100, 300, 150, 1);
        doc.WriteAnserPos(2, 300, 340, 60, 1);
    });
    QWidget* field1 = window().cINFIS.at(1);
    QWidget* field2 = window().cINFIS.at(2);
    // field1 comes first, so its width of 150 is the reference. Question 3 is selected too but
    // keeps its width, because only input fields take the width.
    select({field1, quest(3), field2});
    align([](frmAlign& d) { d.chkW->click(); });
    EXPECT_EQ(field2->width(), 150);
    EXPECT_EQ(stored(Doc().AnserPos(2)).width(), 150);
    EXPECT_EQ(quest(3)->width(), 40) << "not an input field";
    EXPECT_EQ(sel().SelectionCount(), 3);
    EXPECT_TRUE(services.messages.empty());

    const auto before = SlideBytes(Doc());
    // With a question first there is no reference width: a message is shown and the slide's bytes
    // stay unchanged.
    select({quest(3), field1});
    align([](frmAlign& d) { d.chkW->click(); });
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Нечего выравнивать.\nВ выделении первый элемент не поле ввода.");
    EXPECT_EQ(services.messages[0].title, "Выровнять");
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(ArrangeCommands, TooFewElementsOrABlockViewOpenNoDialog)
{
    start(GameType::A, {{10, 10, 40, 20}, {100, 100, 40, 20}});
    const auto before = SlideBytes(Doc());
    // With a single element selected, neither dialog opens, and each command shows the same
    // message under its own title.
    select({quest(1)});
    EXPECT_FALSE(clickIntoDialog<frmAlign>(window().cmdAlign, [](frmAlign& d) { d.reject(); }));
    EXPECT_FALSE(clickIntoDialog<frmPos>(window().cmdPosition, [](frmPos& d) { d.reject(); }));
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Нужно выбрать хотя бы два элемента (вопросы и ответы).");
    EXPECT_EQ(services.messages[0].title, "Выровнять");
    EXPECT_EQ(services.messages[1].title, "Расставить");

    select({quest(1), quest(2)});
    // In a block view, none of the three buttons opens a dialog or shows a message.
    window().SetCurrentBlock(1);
    services.messages.clear();
    for (QToolButton* button : {window().cmdAlign, window().cmdPosition, window().cmdSelect})
        EXPECT_FALSE(clickIntoDialog<QDialog>(button, [](QDialog& d) { d.reject(); })) << button->objectName().toStdString();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(ArrangeCommands, SelectReplacesTheSelectionByAGroup)
{
    start(GameType::Defis, {{10, 10, 40, 20}, {100, 100, 40, 20}}, 1);
    // A label is selected before the dialog opens, so the test can see that the dialog starts with
    // the selection emptied.
    select({window().cLabel.at(1)});
    ASSERT_TRUE(clickIntoDialog<frmSel>(window().cmdSelect, [this](frmSel& d) {
        EXPECT_EQ(sel().SelectionCount(), 0) << "emptied before the dialog";
        EXPECT_FALSE(d.chkAnsers->isEnabled());
        EXPECT_FALSE(d.chkQA->isEnabled());
        d.chkAll->click();
        d.cmdApply->click();
    }));
    // "All" selects the questions first and the free label after them, in index order.
    ASSERT_EQ(sel().SelectionCount(), 3);
    EXPECT_EQ(sel().Sel(1), window().cQuest[1]);
    EXPECT_EQ(sel().Sel(2), window().cQuest[2]);
    EXPECT_EQ(sel().Sel(3), window().cLabel[1]);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ArrangeCommands, NothingToSelectIsSaid)
{
    start(GameType::A, {});
    // With no questions in the slide, the double-click on the questions box ends with a message
    // and an empty selection.
    ASSERT_TRUE(clickIntoDialog<frmSel>(window().cmdSelect,
                                        [](frmSel& d) { QTest::mouseDClick(d.chkQuests, Qt::LeftButton); }));
    EXPECT_EQ(sel().SelectionCount(), 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Нечего выбирать.");
    EXPECT_EQ(services.messages[0].title, "Выбор");
}

}  // namespace
