/*
 * Tests that drive the editor window through the shell fixture and check its undo history. Opening
 * and redrawing must record no step, and Ctrl+Z must then change nothing. Reading parameters in
 * the options dialog is one step that Ctrl+Z undoes and Ctrl+Y redoes. Undoing back to the saved
 * state marks the document saved again, and typing into an input field counts as a single step.
 * Each check compares the document's encoded bytes and its Saved flag.
 */
#include "tests/support/slide_bytes.h"
#include "dialogs/frmOptions.h"
#include "document/parameter_file.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_file.h"
#include "document/text_codec.h"
#include "editing/slide_editor.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Adds a slide builder and a key sender on top of the shell fixture.
class Undo : public ShellTest {
protected:
    // A game-A slide with one block whose text question is drawn at an auto size, so that the
    // first redraw writes its real size back; the editor is started on it.
    void startOnGameSlide(int slideColor)
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        slide.SetCProp(CP::QuestType, 1);
        slide.SetCProp(CP::SlideColor, slideColor);
        const int block = slide.BlockAdd();
        slide.SetQuestText(slide.QuestAdd(block), "Сколько будет 2 + 2?");
        slide.AnserAdd(block);
        startOnStored(slide, "Lesson");
    }
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        // The window is made active first so that focusWidget can name a widget inside it. With no
        // focused widget the key goes to the window itself.
        QApplication::setActiveWindow(&window());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

TEST_F(Undo, OpeningAndRedrawingMakeNoStepAndCtrlZDoesNothing)
{
    // Both redraw paths are used: the direct call and the button. Neither may leave an undo step,
    // even the first one that writes the auto size back.
    startOnGameSlide(0x204070);
    window().Redraw();
    window().cmdRedraw->click();
    EXPECT_FALSE(Slides().CanUndo());
    EXPECT_FALSE(window().actUndo->isEnabled());

    // The bytes and the saved flag are taken before Ctrl+Z so that the test proves the shortcut
    // changed nothing.
    const auto before = SlideBytes(Doc());
    const bool saved = Doc().Saved();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), before);
    EXPECT_EQ(Doc().Saved(), saved);
}

TEST_F(Undo, ReadingParametersInTheOptionsIsUndoneByCtrlZ)
{
    // A parameter file made from a slide with a red canvas.
    TAGame red;
    red.SetCProp(CP::SlideColor, 0x0000FF);
    red.SetCProp(CP::OutSpace, 3);
    ParameterSet set = FactoryParameters();
    const QString parameterFile = makeFolder("params") + "Red.dat";
    ASSERT_TRUE(ParametersFromSlide(red, set, ToStd(parameterFile)));

    startOnGameSlide(0x204070);
    Slides().Edit("setup", [](TAGame&) {});  // nothing changed: no step
    ASSERT_FALSE(Slides().CanUndo());
    // This state is what Ctrl+Z must return to, bytes and saved flag alike.
    const auto opened = SlideBytes(Doc());
    const bool openedSaved = Doc().Saved();

    // Queues the path, so the open dialog raised by the read button returns it instead of being
    // cancelled.
    services.answerOpen(parameterFile);
    ASSERT_TRUE(clickIntoDialog<frmOptions>(window().cmdOptions, [](frmOptions& dialog) {
        dialog.cmdParamsRead->click();
        dialog.cmdOk->click();
    }));
    ASSERT_EQ(Doc().CPropLong(CP::SlideColor), 0x0000FF);
    EXPECT_EQ(window().picSlide->BackColor(), 0x0000FF);
    EXPECT_TRUE(window().actUndo->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), 0x204070);
    EXPECT_EQ(SlideBytes(Doc()), opened);
    // Undo restores the saved flag as well as the content.
    EXPECT_EQ(Doc().Saved(), openedSaved);
    EXPECT_EQ(window().picSlide->BackColor(), 0x204070) << "the canvas is redrawn";

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), 0x0000FF);
    // Redo leaves the document unsaved again.
    EXPECT_FALSE(Doc().Saved());
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo at the end does nothing
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), 0x0000FF);
}

TEST_F(Undo, UndoingBackToTheSavedStateAsksNothingOnClose)
{
    startOnGameSlide(0x204070);
    // What the first redraw wrote back is saved with the slide.
    window().cmdFileSave->click();
    ASSERT_TRUE(Doc().Saved());
    // One edit after the save, so exactly one step separates the document from its saved state.
    Slides().Edit("blocks", [](TAGame& doc) { doc.BlockAdd(); });
    ASSERT_FALSE(Doc().Saved());

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(Doc().BlockCount(), 1);
    // close succeeds without a prompt only because undo brought Saved back to true.
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(services.messages.empty()) << "no save question";
}

TEST_F(Undo, TypingAnInputFieldIsOneStep)
{
    TAGame slide;
    slide.SetCProp(CP::Algorithm, GameType::Infis);
    const int block = slide.BlockAdd();
    slide.QuestAdd(block);
    slide.AnserAdd(block);
    // The answer is given a position so that its input field is shown and editable.
    slide.WriteAnserPos(block, 40, 300, 200, 1);
    slide.SetAnserText(block, "Москва");
    slide.SetINFIS(Infis::InputLang, 1033);
    startOnStored(slide, "Infis");
    window().SetCurrentBlock(1);
    const bool savedBeforeTyping = Doc().Saved();
    // The window, not the drawing, switches to the language the input fields ask for.
    ASSERT_FALSE(services.activatedLayouts.empty());
    EXPECT_EQ(services.activatedLayouts.back(), 1033);
    QLineEdit* field = window().cINFIS.at(1);
    ASSERT_TRUE(field->isVisible());
    ASSERT_FALSE(field->isReadOnly());
    // Moves the cursor to the end without selecting, so that the typed text is appended rather
    // than replacing the answer.
    field->end(false);
    QTest::keyClicks(field, "  ok");
    EXPECT_EQ(DecodeText(Doc().AnserText(1)), "Москва  ok");
    // Four keystrokes still give one history step, so the edits to one field are merged.
    EXPECT_EQ(Slides().History().UndoCount(), 1u);

    Slides().Undo();
    EXPECT_EQ(DecodeText(Doc().AnserText(1)), "Москва");
    EXPECT_EQ(Doc().Saved(), savedBeforeTyping);
}

}  // namespace
