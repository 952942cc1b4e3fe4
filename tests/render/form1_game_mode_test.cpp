/*
 * Drives the main window Form1 over a game slide of type Infis. The tests check how the game-mode
 * checkbox, a change of block and opening a file switch between the idle view and the game view.
 * The fixture builds a two-block document with one question and one answer per block and one free
 * label of each kind. The two labels get different texts, so the shown text tells which kind is on
 * screen. The slide editor and the window go into the shared Editor() state, and the destructor
 * removes them in reverse order.
 */
#include "editing/slide_editor.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/game_preview.h"
#include "shell/editor_state.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/window_link.h"
#include "tests/support/scripted_services.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A null widget counts as not shown. isHidden is used so the answer does not depend on whether the
// parent window is visible.
bool Shown(const QWidget* widget) { return widget && !widget->isHidden(); }

// The main window over a slide of game type 3 kept in a folder, so that "Режим игры" is enabled.
class Form1GameMode : public ::testing::Test {
protected:
    Form1GameMode()
    {
        auto slide = std::make_unique<TAGame>();
        TAGame& doc = *slide;
        doc.SetCProp(CP::Algorithm, GameType::Infis);
        for (int b = 0; b < 2; ++b) {
            const int block = doc.BlockAdd();
            doc.QuestAdd(block);
            doc.AnserAdd(block);
        }
        doc.Label0Add();
        doc.Label1Add();
        // The two labels' texts differ so a test can tell whether the idle or the game label is on
        // screen.
        doc.SetLabelText(0, 1, EncodeText("ждём"));
        doc.SetLabelText(1, 1, EncodeText("играем"));
        doc.SetSlidePath(folder.path().toStdString() + "/Index.qpk");
        // The slide editor must exist before Form1, which is built over it.
        Editor().slides = std::make_unique<SlideEditor>(std::move(slide));
        Editor().form1 = std::make_unique<Form1>(Slides());
        InstallCanvasEditing(*Editor().form1);
        window().show();
        window().Redraw();
    }
    // The window goes first because it was built over the slides and should not outlive them.
    ~Form1GameMode() override
    {
        Editor().form1.reset();
        Editor().slides.reset();
    }

    ScriptedServices services;
    // The path set in the constructor lies inside this temporary folder, so the slide file is
    // removed with it.
    QTemporaryDir folder;
    Form1& window() { return *Editor().form1; }
};

TEST_F(Form1GameMode, SwitchShowsTheGameItemsAndTheGameLabels)
{
    Form1& w = window();
    ASSERT_TRUE(w.chkMode->isEnabled());
    EXPECT_EQ(w.cLabel[1]->text(), QStringLiteral("ждём"));
    EXPECT_TRUE(Shown(w.imgHide));

    // One click switches the window to state 1, the game view; a second click returns to state 0.
    QTest::mouseClick(w.chkMode, Qt::LeftButton);
    EXPECT_EQ(w.State(), 1);
    EXPECT_TRUE(w.chkMode->isChecked());
    EXPECT_TRUE(Shown(w.imgNext));
    EXPECT_TRUE(Shown(w.sHintI));
    EXPECT_FALSE(Shown(w.imgHide));
    EXPECT_FALSE(Shown(w.imgEpisode));
    ASSERT_EQ(w.cLabel.size(), 2u);
    // The game view swaps in the second kind of label, whose text is "играем".
    EXPECT_EQ(w.cLabel[1]->text(), QStringLiteral("играем"));

    QTest::mouseClick(w.chkMode, Qt::LeftButton);
    EXPECT_EQ(w.State(), 0);
    EXPECT_FALSE(Shown(w.imgNext));
    EXPECT_EQ(w.cLabel[1]->text(), QStringLiteral("ждём"));
}

TEST_F(Form1GameMode, BlockChangeReturnsToTheIdleView)
{
    Form1& w = window();
    w.SetState(1);
    ASSERT_TRUE(w.chkMode->isChecked());
    // Changing the block drops the window back to state 0 and clears the checkbox.
    w.SetCurrentBlock(2);
    EXPECT_EQ(w.CurrentBlock(), 2);
    EXPECT_EQ(w.State(), 0);
    EXPECT_FALSE(w.chkMode->isChecked());
    EXPECT_FALSE(Shown(w.imgNext));
    // The block's input field is editable there.
    EXPECT_FALSE(w.cINFIS[2]->isReadOnly());
    EXPECT_TRUE(Shown(w.cINFIS[2]));
    // Only the current block's input field is shown.
    EXPECT_FALSE(Shown(w.cINFIS[1]));
}

}  // namespace

namespace {

TEST_F(Form1GameMode, OpeningASlideReturnsToTheIdleView)
{
    const std::string path = folder.path().toStdString() + "/Index.qpk";
    // The slide is stored first, so the same path can be opened again while the game view is on.
    ASSERT_TRUE(Slides().Store(QString::fromStdString(path)));
    Form1& w = window();
    w.SetState(1);
    ASSERT_TRUE(FileOpen(QString::fromStdString(path)));
    EXPECT_EQ(w.State(), 0);
    EXPECT_FALSE(w.chkMode->isChecked());
    EXPECT_FALSE(Shown(w.imgNext));
    EXPECT_TRUE(Shown(w.imgHide));
}

}  // namespace
