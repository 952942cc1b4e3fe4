/*
 * Tests the slide properties command, which opens `frmProps` on a game-A slide through
 * `clickIntoDialog`. Switching the game type to none asks first and removes the blocks only on
 * yes. All changes made in one dialog session form a single undo step. In a block view the command
 * opens no dialog. `pick` emits `activated` itself because setting the index from code does not.
 */
#include "tests/support/slide_bytes.h"
#include "dialogs/frmProps.h"
#include "document/properties.h"
#include "editing/number.h"
#include "editing/slide_editor.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PropsCommand : public ShellTest {
protected:
    // A game-A slide with two blocks, stored and opened in the editor.
    void start()
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        slide.SetCProp(CP::Time5, 10);
        for (int i = 0; i < 2; ++i) {
            const int block = slide.BlockAdd();
            slide.QuestAdd(block);
            slide.AnserAdd(block);
        }
        startOnStored(slide, "Lesson");
        ASSERT_EQ(window().CanvasMode(), GameType::A);
    }
    // `setCurrentIndex` alone emits only `currentIndexChanged`, so `activated` is emitted too for
    // handlers that listen to user choices.
    static void pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The result tells whether a `frmProps` dialog appeared at all.
    bool switchToUnset()
    {
        return clickIntoDialog<frmProps>(window().cmdProps, [](frmProps& dialog) {
            pick(dialog.cboAlgorithm, GameType::None);
            dialog.cmdClose->click();
        });
    }
};

TEST_F(PropsCommand, UnsetGameTypeAsksBeforeRemovingTheBlocks)
{
    start();
    // The queued answer refuses the first question.
    services.messageAnswers.push_back(platform::MessageResult::No);
    ASSERT_TRUE(switchToUnset());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Удалить все блоки слайда?"));
    EXPECT_EQ(services.messages[0].defaultButton, platform::MessageResult::No);
    // Declining leaves the blocks, the type and the canvas mode unchanged.
    EXPECT_EQ(Doc().BlockCount(), 2);
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), GameType::A);
    EXPECT_EQ(window().CanvasMode(), GameType::A);

    services.messageAnswers.push_back(platform::MessageResult::Yes);
    ASSERT_TRUE(switchToUnset());
    EXPECT_EQ(Doc().BlockCount(), 0);
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), GameType::None);

    // The whole session, the removal included, is one step.
    window().actUndo->trigger();
    EXPECT_EQ(Doc().BlockCount(), 2);
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), GameType::A);
}

TEST_F(PropsCommand, OneSessionIsUndoneByOneCtrlZ)
{
    start();
    // A byte snapshot of the opened slide to compare with after undo.
    const auto opened = SlideBytes(Doc());
    ASSERT_TRUE(clickIntoDialog<frmProps>(window().cmdProps, [](frmProps& dialog) {
        pick(dialog.cboAlgorithm, GameType::Infis);
        dialog.tSubtitle->clear();
        dialog.tSubtitle->insert(QStringLiteral("Дроби"));
        dialog.nTime5->SetValue(7);
        dialog.cmdClose->click();
    }));
    ASSERT_EQ(Doc().CPropLong(CP::Algorithm), GameType::Infis);
    ASSERT_EQ(Doc().TProp(TP::Subtitle), "Дроби");
    ASSERT_EQ(Doc().CPropLong(CP::Time5), 7);
    EXPECT_EQ(window().CanvasMode(), GameType::Infis) << "redrawn after the dialog closed";
    EXPECT_TRUE(services.messages.empty());

    QApplication::setActiveWindow(&window());
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z restores the exact bytes and leaves nothing more to undo, so the type, subtitle
    // and time changes formed one step.
    EXPECT_EQ(SlideBytes(Doc()), opened);
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(PropsCommand, NothingInABlockView)
{
    start();
    // With block 1 shown, the command must open no dialog.
    window().SetCurrentBlock(1);
    EXPECT_FALSE(clickIntoDialog<frmProps>(window().cmdProps, [](frmProps& dialog) { dialog.close(); }));
}

} // namespace
