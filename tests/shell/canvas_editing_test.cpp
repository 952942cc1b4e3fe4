/*
 * Tests mouse and keyboard editing on the main window's slide canvas with Qt Test events. Covered
 * are selection by click, Shift click and rubber band, Ctrl drags that move and snap, arrow nudges
 * and resizes, and the right box, the question label and the title. The fixture stores a slide of
 * the given SlideShape, starts the editor on it and sets all grid steps to 1, so a test that
 * checks snapping must set its own steps. Points are given in picSlide coordinates and mapped into
 * the pressed widget. Each result is checked on the widgets, in the stored document positions, and
 * through undo steps and SlideBytes comparisons.
 */
#include "document/properties.h"
#include "document/records.h"
#include "document/text_codec.h"
#include "editing/canvas_controller.h"
#include "render/game_preview.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"
#include <QApplication>
#include <QTest>
#include <algorithm>

namespace {

using platform::MessageResult;

// The canvas of the real main window driven with Qt Test mouse and key events.
class CanvasEditing : public ShellTest {
protected:
    // Shape of the slide start stores: game type, question and answer type, number of blocks and
    // number of labels; tests pick fields with designated initialisers.
    struct SlideShape {
        int gameType = GameType::A;
        int questType = 1;  // 1 text, 2 area
        int anserType = 1;
        int blocks = 3;
        int labels = 0;
    };
    // Question i of block i at (13 + 100 (i - 1), 40), its answer at (13 + 100 (i - 1), 200),
    // labels at (400 + 60 (k - 1), 400).
    void start(const SlideShape& shape)
    {
        const QString folder = makeFolder("Lesson");
        TAGame slide;
        slide.SetCProp(CP::Algorithm, shape.gameType);
        slide.SetCProp(CP::QuestType, shape.questType);
        slide.SetCProp(CP::AnserType, shape.anserType);
        for (int b = 1; b <= shape.blocks; ++b) {
            const int block = slide.BlockAdd();
            const int q = slide.QuestAdd(block);
            slide.SetQuestText(q, "Вопрос " + std::to_string(b));
            slide.WriteQuestPos(q, 13 + 100 * (b - 1), 40, 80, 30);
            const int a = slide.AnserAdd(block);
            slide.SetAnserText(a, "Ответ");
            slide.WriteAnserPos(a, 13 + 100 * (b - 1), 200, 80, 30);
        }
        for (int k = 1; k <= shape.labels; ++k) {
            const int label = slide.Label0Add();
            slide.WriteLabelPos(0, label, 400 + 60 * (k - 1), 400);
        }
        // Stored to disk first, so the editor opens a real file and Ctrl+S has a path to write to.
        ASSERT_TRUE(slide.Store(ToStd(folder + "Index.qpk")));
        slidePath = folder + "Index.qpk";
        services.commandLineValue = slidePath;
        Main();
        // Start messages are cleared so tests count only their own.
        services.messages.clear();
        QApplication::setActiveWindow(&window());
        ASSERT_NE(canvas(), nullptr);
        // Grid steps of 1 let moves land exactly where the mouse goes unless a test sets other
        // steps.
        Editor().gridSteps = {1, 1, 1, 1};
    }

    CanvasController* canvas() { return window().CanvasEditing(); }
    CanvasSelection& sel() { return canvas()->Selection(); }
    // Elements are looked up by their 1-based number, the same number the document uses for them.
    QWidget* quest(int i) { return window().cQuest.at(size_t(i)); }
    QWidget* anser(int i) { return window().cAnser.at(size_t(i)); }
    QWidget* label(int i) { return window().cLabel.at(size_t(i)); }
    // Canvas points are mapped into w, so every event can be given in one coordinate space
    // whatever widget receives it.
    QPoint local(QWidget* w, QPoint canvasPoint) { return w->mapFrom(window().picSlide, canvasPoint); }

    void press(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(w, button, mods, local(w, at));
    }
    void moveTo(QWidget* w, QPoint at) { QTest::mouseMove(w, local(w, at)); }
    void release(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(w, Qt::LeftButton, mods, local(w, at));
    }
    void click(QWidget* w, Qt::KeyboardModifiers mods = {})
    {
        const QPoint at = w->geometry().center();
        press(w, at, mods);
        release(w, at, mods);
    }
    // Presses w in its middle with Ctrl, moves the mouse by `by` in one step and releases.
    void ctrlDrag(QWidget* w, QPoint by)
    {
        const QPoint from = w->geometry().center();
        press(w, from, Qt::ControlModifier);
        moveTo(w, from + by);
        release(w, from + by, Qt::ControlModifier);
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QApplication::setActiveWindow(&window());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, Qt::Key(k), mods);
    }
    // Rebuilds the rectangle of a stored position record from its four fields.
    static QRect stored(const Variant& pos)
    {
        return {RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top), RecordLong(pos, Pos::Width),
                RecordLong(pos, Pos::Height)};
    }
    // Status bar position and size, read as "x, y / w, h".
    QString status() { return window().sPos->text() + " / " + window().sSize->text(); }

    QString slidePath;
};

TEST_F(CanvasEditing, CtrlDragSnapsToTheGridAndIsOneUndoStep)
{
    start({});
    // With steps of 8 the left snaps to the nearest multiple: a move of 4 puts it at 17, which
    // snaps to 16; a move of 8 puts it at 21, which snaps to 24.
    Editor().gridSteps = {8, 8, 1, 1};
    QWidget* q = quest(1);
    ASSERT_EQ(q->x(), 13);
    const int y = q->y() + 5;
    // The cursor 5 pixels into the question stands for screen x 500 of the worked example.
    press(q, {18, y}, Qt::ControlModifier);
    moveTo(q, {22, y});
    EXPECT_EQ(q->x(), 16);
    EXPECT_EQ(window().sPos->text(), QString("16, %1").arg(q->y()));
    moveTo(q, {26, y});
    EXPECT_EQ(q->x(), 24);
    // Nothing is stored while moving.
    EXPECT_EQ(stored(Doc().QuestPos(1)).left(), 13);
    release(q, {26, y}, Qt::ControlModifier);
    // Only the release stores the position and marks the slide modified.
    EXPECT_EQ(stored(Doc().QuestPos(1)).left(), 24);
    EXPECT_FALSE(Doc().Saved());

    // One undo puts both the stored left and the widget back to 13, and nothing is left to undo:
    // the whole drag was a single step.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(Doc().QuestPos(1)).left(), 13);
    EXPECT_EQ(quest(1)->x(), 13);
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(CanvasEditing, CtrlPressOnAGroupMemberDragsTheGroupAndUndoPutsEveryElementBack)
{
    start({});
    const auto before = SlideBytes(Doc());
    const QRect q1 = quest(1)->geometry(), q3 = quest(3)->geometry(), a2 = anser(2)->geometry();
    // Shift clicks add question 3 and answer 2 to question 1, forming a group of three.
    click(quest(1));
    click(quest(3), Qt::ShiftModifier);
    click(anser(2), Qt::ShiftModifier);
    ASSERT_EQ(sel().SelectionCount(), 3);

    QWidget* pressed = quest(3);
    const QPoint from = pressed->geometry().center();
    // Two moves end at an offset of (10, 20); each member's stored top-left moves by that final
    // offset.
    press(pressed, from, Qt::ControlModifier);
    moveTo(pressed, from + QPoint(5, 3));
    moveTo(pressed, from + QPoint(10, 20));
    release(pressed, from + QPoint(10, 20), Qt::ControlModifier);
    EXPECT_EQ(sel().SelectionCount(), 3) << "the Ctrl press keeps the group";
    EXPECT_EQ(stored(Doc().QuestPos(1)).topLeft(), q1.topLeft() + QPoint(10, 20));
    EXPECT_EQ(stored(Doc().QuestPos(3)).topLeft(), q3.topLeft() + QPoint(10, 20));
    EXPECT_EQ(stored(Doc().AnserPos(2)).topLeft(), a2.topLeft() + QPoint(10, 20));
    // The markers went with their elements.
    EXPECT_EQ(sel().mSingl->pos(), quest(1)->pos());
    EXPECT_EQ(sel().mQuest[3]->pos(), quest(3)->pos());

    // One undo returns the slide to its bytes before the drag; saving then writes the restored
    // positions, as reading the file back shows.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), before);
    EXPECT_EQ(quest(3)->geometry(), q3);
    key(Qt::Key_S, Qt::ControlModifier);
    TAGame reread;
    ASSERT_TRUE(reread.Read(ToStd(slidePath)));
    EXPECT_EQ(stored(reread.QuestPos(1)), stored(Doc().QuestPos(1)));
    EXPECT_EQ(stored(reread.QuestPos(3)).topLeft(), q3.topLeft());
    EXPECT_EQ(stored(reread.AnserPos(2)).topLeft(), a2.topLeft());
}

TEST_F(CanvasEditing, ClicksSelectWithShiftAddingAndMarkersNumberTheElements)
{
    start({});
    // A marker is made only for an element that gets selected.
    ASSERT_EQ(sel().mQuest.size(), window().cQuest.size());
    EXPECT_EQ(std::count(sel().mQuest.begin(), sel().mQuest.end(), nullptr), std::ssize(sel().mQuest));
    click(quest(3));
    click(quest(1), Qt::ShiftModifier);
    click(quest(2), Qt::ShiftModifier);
    click(quest(1), Qt::ShiftModifier);  // already selected: nothing changes
    ASSERT_EQ(sel().SelectionCount(), 3);
    // Sel is 1-based in selection order: question 3 first, then 1, then 2.
    EXPECT_EQ(sel().Sel(1), window().cQuest[3]);
    EXPECT_EQ(sel().Sel(2), window().cQuest[1]);
    // The first selected element carries the single black marker captioned with its element
    // number; the others get numbered markers of their own.
    EXPECT_EQ(sel().mSingl->Caption(), "3");
    EXPECT_EQ(sel().mSingl->BackColor(), 0x000000);
    EXPECT_EQ(sel().mSingl->pos(), quest(3)->pos());
    for (int i : {1, 2}) {
        const Marker* marker = sel().mQuest[size_t(i)];
        EXPECT_TRUE(marker->isVisible());
        EXPECT_EQ(marker->Caption(), QString::number(i));
        EXPECT_EQ(marker->BackColor(), 0xC00000) << "RGB 0, 0, 192";
        EXPECT_EQ(marker->pos(), quest(i)->pos());
    }
    EXPECT_TRUE(sel().mQuest[3] == nullptr || !sel().mQuest[3]->isVisible()) << "the first carries the single marker";
    // The marker lies above its element and shows its number.
    const QImage shot = window().picSlide->grab().toImage();
    // Reading the grabbed canvas at the marker's top-left shows the marker is drawn over its
    // element in the marker colour.
    EXPECT_EQ(shot.pixelColor(sel().mQuest[1]->pos() + QPoint(0, 0)), QColor(0, 0, 192));

    // A plain click reduces the selection to the clicked element.
    click(quest(2));
    EXPECT_EQ(sel().SelectionCount(), 1);
    EXPECT_FALSE(sel().mQuest[1]->isVisible());
    EXPECT_EQ(status(), QString("%1, %2 / %3, %4").arg(quest(2)->x()).arg(quest(2)->y())
                            .arg(quest(2)->width()).arg(quest(2)->height()));
    // The file keys work with a selection.
    Slides().Edit("change", [](TAGame& doc) { doc.WriteQuestPos(3, 300, 300, 80, 30); });
    click(quest(1));
    ASSERT_FALSE(Doc().Saved());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Doc().Saved());
}

TEST_F(CanvasEditing, APlainClickLeavesAnUnchangedSlideUnmodified)
{
    start({});
    // Opening writes the drawn sizes back; once stored, the slide is unmodified.
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Doc().Saved());
    // Clicking elements without moving them stores nothing: the slide stays saved and no undo step
    // appears.
    click(quest(2));
    EXPECT_TRUE(Doc().Saved());
    click(anser(1));
    EXPECT_TRUE(Doc().Saved());
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(CanvasEditing, RubberBandSelectsWhatItTouchesButNeverHiddenElements)
{
    start({.blocks = 3, .labels = 1});
    // The hidden label lies inside the later full band but must not be selected.
    label(1)->hide();
    const QRect q2 = quest(2)->geometry();
    // From the question's right edge down to the answers' row: question 2 only touches the band.
    const int right = q2.x() + q2.width();
    QWidget* slide = window().picSlide;
    const QPoint from(right, 10), to(right + 2, anser(1)->y() - 20);
    press(slide, from);
    moveTo(slide, to);
    // Line1[0] is visible while the band is dragged and hidden after release.
    EXPECT_TRUE(sel().Line1[0]->isVisible());
    release(slide, to);
    EXPECT_FALSE(sel().Line1[0]->isVisible());
    ASSERT_EQ(sel().SelectionCount(), 1);
    EXPECT_EQ(sel().Sel(1), window().cQuest[2]);
    EXPECT_EQ(sel().BandLeft, -1000);
    EXPECT_EQ(sel().BandWidth, -999);

    // Everything, with the hidden label inside the band.
    press(slide, {1, 1});
    moveTo(slide, {790, 480});
    release(slide, {790, 480});
    EXPECT_EQ(sel().SelectionCount(), 6);
    EXPECT_FALSE(sel().IsSelected(window().cLabel[1]));

    // A press and release without movement selects nothing.
    press(slide, {600, 300});
    release(slide, {600, 300});
    EXPECT_EQ(sel().SelectionCount(), 0);
    EXPECT_EQ(status(), "0, 0 / 0, 0");
}

TEST_F(CanvasEditing, InGameTypeThreeTheBandTakesInputFieldsAndNeverAnswerSurfaces)
{
    start({.gameType = GameType::Infis, .blocks = 2});
    QWidget* slide = window().picSlide;
    press(slide, {1, 1});
    moveTo(slide, {790, 480});
    release(slide, {790, 480});
    // Two blocks give 2 questions and 2 input fields; answers, tagged "A", never enter the band,
    // and slot 3 is the first field, tagged "I".
    ASSERT_EQ(sel().SelectionCount(), 4);
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_NE(sel().Sel(slot)->Tag(), "A");
    EXPECT_EQ(sel().Sel(3)->Tag(), "I");

    // The fields move with the group, their answer markers with them, and land in the answers.
    QWidget* field = window().cINFIS[2];
    const int left = field->x();
    ctrlDrag(field, {10, 0});
    EXPECT_EQ(field->x(), left + 10);
    EXPECT_EQ(sel().mAnser[2]->pos(), field->pos());
    EXPECT_TRUE(sel().mAnser[2]->isVisible());
    EXPECT_EQ(stored(Doc().AnserPos(2)).left(), left + 10);
}

TEST_F(CanvasEditing, InGameTypeTwoAnswersAreNeverBandedAndDraggingOneMovesItsQuestionDownOnly)
{
    start({.gameType = GameType::Defis, .blocks = 2});
    QWidget* slide = window().picSlide;
    press(slide, {1, 1});
    moveTo(slide, {790, 480});
    release(slide, {790, 480});
    // In this game type answers never enter a band selection.
    for (int slot = 1; slot <= sel().SelectionCount(); ++slot)
        EXPECT_NE(sel().Sel(slot)->Tag(), "A");

    const QRect q1 = stored(Doc().QuestPos(1));
    QWidget* a = window().cAnser[1];
    ASSERT_TRUE(a->isVisible());
    const QPoint from = a->geometry().center();
    // Ctrl dragging answer 1 by (5, 7) moves question 1 by (0, 7) only, storing it during the
    // move.
    press(a, from, Qt::ControlModifier);
    moveTo(a, from + QPoint(5, 7));
    // Stored at once, before the release.
    EXPECT_EQ(stored(Doc().QuestPos(1)).topLeft(), q1.topLeft() + QPoint(0, 7));
    EXPECT_EQ(quest(1)->pos(), q1.topLeft() + QPoint(0, 7));
    release(a, from + QPoint(5, 7), Qt::ControlModifier);
    EXPECT_EQ(stored(Doc().QuestPos(1)).topLeft(), q1.topLeft() + QPoint(0, 7));
    // One undo gives back question 1's stored rectangle.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(Doc().QuestPos(1)), q1);
}

TEST_F(CanvasEditing, ADragInABlockViewStoresNothing)
{
    start({});
    window().SetCurrentBlock(1);
    ASSERT_EQ(window().CurrentBlock(), 1);
    const auto before = SlideBytes(Doc());
    ASSERT_TRUE(quest(1)->isVisible());
    // In a block view a Ctrl drag still selects the question, but the slide bytes stay the same.
    ctrlDrag(quest(1), {30, 30});
    EXPECT_EQ(sel().SelectionCount(), 1);
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(CanvasEditing, NudgesMoveAndStoreAndARunOfThemIsOneUndoStep)
{
    start({.blocks = 1, .labels = 2});
    // Alt+Right moves by 1 whatever the grid, Ctrl+Right by the step of 8: label 1 goes 400, 401,
    // 409, and label 2 goes 460, 461, 469, then 472 after three more Alt steps.
    Editor().gridSteps = {8, 8, 1, 1};
    click(label(1));
    click(label(2), Qt::ShiftModifier);
    const auto before = SlideBytes(Doc());
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(label(1)->x(), 401);
    EXPECT_EQ(stored(Doc().LabelPos(0, 1)).left(), 401);
    EXPECT_EQ(stored(Doc().LabelPos(0, 2)).left(), 461);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(stored(Doc().LabelPos(0, 1)).left(), 409);
    EXPECT_EQ(window().sPos->text(), "409, 400");
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(stored(Doc().LabelPos(0, 2)).left(), 472);
    // All five nudges were merged into one undo step.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), before);
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(CanvasEditing, ShiftArrowsResizeAreaElementsOnlyAndNeverBelowOnePixel)
{
    start({.questType = 2});
    click(quest(1));
    const QRect q = quest(1)->geometry();
    // Shift+Down grows an area question by 1 in height, stores it and updates the size in the
    // status bar.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(quest(1)->height(), q.height() + 1);
    EXPECT_EQ(stored(Doc().QuestPos(1)).height(), q.height() + 1);
    EXPECT_EQ(window().sSize->text(), QString("%1, %2").arg(q.width()).arg(q.height() + 1));
    // Width plus five Shift+Left steps would take the width below zero; it stops at 1.
    for (int i = 0; i < q.width() + 5; ++i)
        key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(stored(Doc().QuestPos(1)).width(), 1);

    // A text answer has no size of its own: the key is not consumed.
    click(anser(1));
    // With a text answer selected KeyDown returns false, and the answer's width stays as stored.
    EXPECT_FALSE(canvas()->KeyDown(Qt::Key_Right, 1));
    EXPECT_EQ(anser(1)->width(), stored(Doc().AnserPos(1)).width());
}

TEST_F(CanvasEditing, InGameTypeThreeOneShiftStepChangesTheFirstAreaQuestionByOnePixel)
{
    start({.gameType = GameType::Infis, .questType = 2, .blocks = 3});
    click(quest(1));
    click(quest(2), Qt::ShiftModifier);
    click(quest(3), Qt::ShiftModifier);
    const int height = quest(1)->height();
    // With three area questions selected, one Shift+Down grows only question 1's stored height by
    // 1; question 2's stored height still equals its drawn height.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(stored(Doc().QuestPos(1)).height(), height + 1);
    EXPECT_EQ(stored(Doc().QuestPos(2)).height(), quest(2)->height());
}

TEST_F(CanvasEditing, CtrlRightAfterPressingTheRightBoxWritesItsLeftAtOnce)
{
    start({});
    // The right box is switched on with its position not automatic, and state 1 shows it.
    Slides().Edit("use the box", [](TAGame& doc) {
        doc.SetCProp(CP::UseRight, 1);
        doc.SetCProp(CP::RightAuto, 0);
    });
    window().SetState(1);
    QWidget* box = window().picRight;
    ASSERT_TRUE(box && box->isVisible());
    Editor().gridSteps = {8, 8, 8, 8};
    const int left = box->x();
    click(box);
    // Clicking the box makes kRightBoxItem active, shown by the single marker captioned "0".
    EXPECT_EQ(sel().ActiveItem, kRightBoxItem);
    EXPECT_EQ(sel().mSingl->Caption(), "0");
    // Ctrl+Right moves the box by 1 even with grid steps of 8, and writes RightLeft at once.
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(box->x(), left + 1);
    EXPECT_EQ(Doc().CPropLong(CP::RightLeft), left + 1);
    // Shift+Right resizes the box and stores RightWidth equal to the drawn width.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Doc().CPropLong(CP::RightWidth), box->width());
}

TEST_F(CanvasEditing, DraggingTheQuestionLabelStoresThePlaceOfTheViewShown)
{
    start({});
    Slides().Edit("labels on", [](TAGame& doc) {
        doc.SetCProp(CP::UseIdleQ, 1);
        doc.SetCProp(CP::UseRunQ, 1);
        doc.SetTProp(TP::IdleQuest, "Вопрос");
        doc.SetTProp(TP::RunQuest, "Вопрос");
    });
    QWidget* hint = window().sHintQ;
    ASSERT_TRUE(hint->isVisible());
    const struct {
        int state, leftIndex, topIndex;
    } views[] = {{0, CP::IdleQuestLeft, CP::IdleQuestTop}, {1, CP::RunQuestLeft, CP::RunQuestTop}};
    for (const auto& view : views) {
        window().SetState(view.state);
        ASSERT_TRUE(hint->isVisible()) << view.state;
        const QPoint start = hint->pos();
        const QPoint from = hint->geometry().center();
        // The marker follows during the move, and the release stores start plus (7, 5) into the
        // fields of the view shown.
        press(hint, from, Qt::ControlModifier);
        EXPECT_EQ(sel().ActiveItem, kQuestLabelItem);
        moveTo(hint, from + QPoint(7, 5));
        EXPECT_EQ(sel().mSingl->pos(), start + QPoint(7, 5));
        EXPECT_EQ(sel().mSingl->Caption(), "0");
        release(hint, from + QPoint(7, 5), Qt::ControlModifier);
        EXPECT_EQ(Doc().CPropLong(view.leftIndex), start.x() + 7) << view.state;
        EXPECT_EQ(Doc().CPropLong(view.topIndex), start.y() + 5) << view.state;
    }
}

TEST_F(CanvasEditing, UpAndDownStepThroughTheElementsOfTheOverview)
{
    start({.blocks = 2, .labels = 1});
    click(quest(1));
    // Starting from question 1, Down steps through the questions, then the answers, then the
    // labels, and wraps to question 1; Up walks the same order backwards.
    const struct {
        int key;
        render::CanvasElement* selected;
    } steps[] = {
        {Qt::Key_Down, window().cQuest[2]}, {Qt::Key_Down, window().cAnser[1]}, {Qt::Key_Down, window().cAnser[2]},
        {Qt::Key_Down, window().cLabel[1]}, {Qt::Key_Down, window().cQuest[1]}, {Qt::Key_Up, window().cLabel[1]},
        {Qt::Key_Up, window().cAnser[2]},
    };
    for (const auto& step : steps) {
        key(step.key);
        ASSERT_EQ(sel().SelectionCount(), 1);
        EXPECT_EQ(sel().Sel(1), step.selected);
    }
}

TEST_F(CanvasEditing, TheTitleMovesOnlyWhenItIsNotFixed)
{
    start({});
    Slides().Edit("title", [](TAGame& doc) {
        doc.SetTitleText(EncodeText("География"));
        doc.WriteTitlePos(20, 9);
    });
    QWidget* title = window().cTitle;
    ASSERT_TRUE(title->isVisible());
    click(quest(1));
    // With fixed set to 1, a press clears the selection and activates the title, but neither drag
    // nor Ctrl+Right moves it; with 0 it moves by (6, 4) and Ctrl+Right adds 1 to the left.
    for (const int fixed : {1, 0}) {
        Editor().titleFixed = fixed;
        const QPoint start = title->pos();
        const QPoint from = title->geometry().center();
        press(title, from, Qt::ControlModifier);
        EXPECT_EQ(sel().SelectionCount(), 0) << "a press on the title clears the selection";
        EXPECT_EQ(sel().ActiveItem, kTitleItem);
        EXPECT_TRUE(sel().mSingl->isVisible());
        moveTo(title, from + QPoint(6, 4));
        release(title, from + QPoint(6, 4), Qt::ControlModifier);
        const QPoint expected = fixed ? start : start + QPoint(6, 4);
        EXPECT_EQ(title->pos(), expected) << fixed;
        EXPECT_EQ(stored(Doc().TitlePos()).topLeft(), expected) << fixed;
        // Ctrl+Right nudges a title that is not fixed; a fixed one stays.
        key(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(stored(Doc().TitlePos()).left(), expected.x() + (fixed ? 0 : 1)) << fixed;
    }
}

TEST_F(CanvasEditing, RightClicksAndTheEditorLock)
{
    start({.blocks = 2, .labels = 1});
    click(quest(1));
    click(quest(2), Qt::ShiftModifier);
    // The right button on a free label leaves the selection as it was.
    const auto rightClick = [this](QWidget* w) {
        withPopup([&] { press(w, w->geometry().center(), {}, Qt::RightButton); }, closeMenu);
        QTest::mouseRelease(w, Qt::RightButton, {}, local(w, w->geometry().center()));
    };
    rightClick(label(1));
    EXPECT_EQ(sel().SelectionCount(), 2);
    // On a question it selects that question alone.
    rightClick(quest(1));
    EXPECT_EQ(sel().SelectionCount(), 1);
    EXPECT_EQ(sel().pQuestIndex, 1);

    // With the slide locked, a Ctrl drag ends with no selection and leaves the bytes unchanged.
    Slides().Edit("lock", [](TAGame& doc) { doc.SetCProp(CP::Lock, 1); });
    const auto before = SlideBytes(Doc());
    ctrlDrag(quest(2), {20, 20});
    EXPECT_EQ(sel().SelectionCount(), 0);
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(CanvasEditing, EscClearsTheSelectionAndTheNextEscClosesThroughTheSaveQuestion)
{
    start({});
    click(quest(1));
    // The edit makes the slide modified, so closing has to ask about saving.
    Slides().Edit("change", [](TAGame& doc) { doc.WriteQuestPos(2, 300, 300, 80, 30); });
    click(quest(1));
    ASSERT_EQ(sel().SelectionCount(), 1);
    // The first Esc only clears the selection and asks nothing.
    key(Qt::Key_Escape);
    EXPECT_EQ(sel().SelectionCount(), 0);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(services.messages.empty());
    // A second Esc with nothing selected closes, which asks to save; Cancel keeps the window open.
    services.messageAnswers = {MessageResult::Cancel};
    key(Qt::Key_Escape);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages[0].text, "Слайд был изменен. Сохранить его сейчас?");
    EXPECT_TRUE(window().isVisible()) << "cancelled";
}

}  // namespace
