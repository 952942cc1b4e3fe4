/*
 * Tests of the commands that change a slide's structure: moving between blocks, adding and
 * removing blocks, questions, answers and labels, and the checks that hold them back. startOn
 * stores a slide of a given game type and block count in its own folder and starts the editor on
 * it, so block commands that need a saved slide can run. The tests press the window's buttons, or
 * call a command's handler directly to get past a disabled button, then check the document through
 * Doc(), the view through CurrentBlock and State, and the undo stack through Slides().
 */
#include "document/properties.h"
#include "document/records.h"
#include "editing/canvas_controller.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"
#include <QTest>

namespace {

using platform::MessageResult;

class StructureCommands : public ShellTest {
protected:
    // Starts the editor on a slide of that game type with `blocks` blocks of one question and
    // one answer, kept in a folder.
    void startOn(int gameType, int blocks, int quests = 1)
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, gameType);
        for (int b = 0; b < blocks; ++b) {
            // Every block gets `quests` questions and exactly one answer.
            const int block = slide.BlockAdd();
            for (int q = 0; q < quests; ++q)
                slide.QuestAdd(block);
            slide.AnserAdd(block);
        }
        startOnStored(slide, "Slide");
    }
    void askEverything()
    {
        // Turns on every add and remove confirmation for this run only, by writing the editor's
        // settings in memory.
        for (int which : {ES::AskBlockAdd, ES::AskBlockDelete, ES::AskLabelAdd, ES::AskLabelDelete})
            Editor().editorSettings[which] = 1;
    }
};

TEST_F(StructureCommands, BlockArrowsWalkTheOverviewAndEveryBlock)
{
    startOn(GameType::A, 3);
    // With 3 blocks, next from block 3 wraps to 0 (the overview), previous from 0 wraps back to 3,
    // and previous again reaches 2, which the block counter also shows.
    window().SetCurrentBlock(3);
    window().cmdBlockNext->click();
    EXPECT_EQ(window().CurrentBlock(), 0);
    window().cmdBlockPred->click();
    EXPECT_EQ(window().CurrentBlock(), 3);
    window().cmdBlockPred->click();
    EXPECT_EQ(window().CurrentBlock(), 2);
    EXPECT_EQ(window().nBlock->Value(), 2);
    window().cmdBlockNext->click();
    EXPECT_EQ(window().CurrentBlock(), 3);
}

TEST_F(StructureCommands, NoBlocksNoArrows)
{
    startOn(GameType::A, 0);
    EXPECT_FALSE(window().cmdBlockNext->isEnabled());
    EXPECT_FALSE(window().cmdBlockPred->isEnabled());
    // Called past the disabled button: with no blocks even the handler must stay in the overview.
    window().FindCommand("cmdBlockNext")->handler();
    EXPECT_EQ(window().CurrentBlock(), 0);
}

TEST_F(StructureCommands, BlockAddNeedsASavedSlide)
{
    services.commandLineValue.clear();
    Main();
    Slides().Edit("type", [](TAGame& doc) { doc.SetCProp(CP::Algorithm, GameType::A); });
    ASSERT_TRUE(window().cmdBlockAdd->isEnabled());
    // Messages from the start are dropped, so only the refusal message is counted.
    services.messages.clear();
    window().cmdBlockAdd->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Слайд не был сохранен.");
    EXPECT_EQ(services.messages[0].title, "Ошибка");
    EXPECT_EQ(Doc().BlockCount(), 0);
}

TEST_F(StructureCommands, BlockAddGivesOneQuestionAndOneAnswerAndIsUndoneWhole)
{
    startOn(GameType::A, 1);
    const auto before = SlideBytes(Doc());
    window().cmdBlockAdd->click();
    ASSERT_EQ(Doc().BlockCount(), 2);
    EXPECT_EQ(Doc().QuestCount(2), 1);
    EXPECT_EQ(Doc().AnserCount(2), 1);
    EXPECT_EQ(window().CurrentBlock(), 0) << "the view stays in the overview";
    EXPECT_TRUE(window().cQuest.at(2)->isVisible());

    QApplication::setActiveWindow(&window());
    // One Ctrl+Z undoes the block together with its question and answer; the bytes are compared to
    // show that nothing else changed.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(Doc().BlockCount(), 1);
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(StructureCommands, BlockAddInGameTypeThreeMakesAnInputFieldOfTheConfiguredWidth)
{
    startOn(GameType::Infis, 0);
    const int width = Doc().INFIS(Infis::FieldWidth);
    // Required to be above 1, so the width check cannot be confused with the height of 1.
    ASSERT_GT(width, 1);
    window().cmdBlockAdd->click();
    const Variant pos = Doc().AnserPos(1);
    EXPECT_EQ(RecordLong(pos, Pos::Left), 0);
    EXPECT_EQ(RecordLong(pos, Pos::Top), 0);
    EXPECT_EQ(RecordLong(pos, Pos::Width), width);
    EXPECT_EQ(RecordLong(pos, Pos::Height), 1);
    EXPECT_TRUE(window().cINFIS.at(1)->isVisible());
}

TEST_F(StructureCommands, ConfirmationsGuardAddingAndRemoving)
{
    startOn(GameType::A, 1);
    askEverything();
    // Two No answers, one for the add and one for the remove; the two questions have different
    // default buttons.
    services.messageAnswers = {MessageResult::No, MessageResult::No};
    window().cmdBlockAdd->click();
    window().cmdBlockRemove->click();
    EXPECT_EQ(Doc().BlockCount(), 1);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Добавить новый блок?");
    EXPECT_EQ(services.messages[0].defaultButton, MessageResult::Yes);
    EXPECT_EQ(services.messages[1].text, "Удалить последний блок?");
    EXPECT_EQ(services.messages[1].defaultButton, MessageResult::No);

    services.messageAnswers = {MessageResult::Yes};
    window().cmdBlockRemove->click();
    EXPECT_EQ(Doc().BlockCount(), 0);
}

TEST_F(StructureCommands, QuestionsOfTheCurrentBlockNeverDropTheLastOne)
{
    startOn(GameType::A, 2);
    window().SetCurrentBlock(2);
    // Block 2 has only one question, so removal is disabled until a second question is added.
    EXPECT_FALSE(window().cmdControlRemove->isEnabled()) << "one question";
    window().cmdControlAdd->click();
    EXPECT_EQ(Doc().QuestCount(2), 2);
    EXPECT_EQ(window().CurrentBlock(), 2);
    EXPECT_TRUE(window().cmdControlRemove->isEnabled());
    window().cmdControlRemove->click();
    EXPECT_EQ(Doc().QuestCount(2), 1);
    // Adding and removing a question in block 2 left block 1 untouched.
    EXPECT_EQ(Doc().QuestCount(1), 1);
}

TEST_F(StructureCommands, DefisBlockGainsAndLosesAnswers)
{
    startOn(GameType::Defis, 1);
    window().SetCurrentBlock(1);
    // In a Defis block the control buttons act on answers: two adds turn 1 answer into 3, and one
    // removal leaves 2.
    EXPECT_EQ(window().cmdControlAdd->text(), "Ответ +");
    window().cmdControlAdd->click();
    window().cmdControlAdd->click();
    EXPECT_EQ(Doc().AnserCount(1), 3);
    window().cmdControlRemove->click();
    EXPECT_EQ(Doc().AnserCount(1), 2);
}

TEST_F(StructureCommands, LabelsOfTheViewShown)
{
    startOn(GameType::Infis, 1);
    window().cmdLabelAdd->click();
    EXPECT_EQ(Doc().LabelCount(0), 1);
    EXPECT_EQ(Doc().LabelCount(1), 0);

    // Switches the view to state 1, where added labels go to mode 1 and mode 0 keeps its one
    // label.
    window().chkMode->click();
    ASSERT_EQ(window().State(), 1);
    window().cmdLabelAdd->click();
    window().cmdLabelAdd->click();
    EXPECT_EQ(Doc().LabelCount(1), 2);
    window().cmdLabelRemove->click();
    EXPECT_EQ(Doc().LabelCount(1), 1);
    EXPECT_EQ(Doc().LabelCount(0), 1);
    const CanvasSelection& selection = window().CanvasEditing()->Selection();
    // The removed label must not stay selected, and its single-selection marker is hidden.
    EXPECT_EQ(selection.SelectionCount(), 0) << "the label marked for removal is let go";
    EXPECT_FALSE(selection.mSingl->isVisible());
}

TEST_F(StructureCommands, NextElementAfterTheLastQuestionWithNothingElseIsTheFirstQuestion)
{
    TAGame slide;
    slide.SetCProp(CP::Algorithm, GameType::A);
    const int block = slide.BlockAdd();
    slide.QuestAdd(block);
    slide.QuestAdd(block);
    startOnStored(slide, "Slide");
    // Three entries for the block's two questions; the test uses entries 1 and 2.
    ASSERT_EQ(window().cQuest.size(), 3u);
    QTest::mouseClick(window().cQuest[2], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    const CanvasSelection& selection = window().CanvasEditing()->Selection();
    ASSERT_EQ(selection.Sel(1), window().cQuest[2]);
    // The block has no answers or labels, so the element after its last question is its first
    // question again.
    window().cmdControlNext->click();
    EXPECT_EQ(selection.SelectionCount(), 1);
    EXPECT_EQ(selection.Sel(1), window().cQuest[1]);
}

TEST_F(StructureCommands, NoLabelsWithoutAGameType)
{
    startOn(GameType::None, 0);
    // The button is enabled, yet with no game type the click must add no label and leave no undo
    // step.
    ASSERT_TRUE(window().cmdLabelAdd->isEnabled());
    window().cmdLabelAdd->click();
    EXPECT_EQ(Doc().LabelCount(0), 0);
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(StructureCommands, LockedSlideRefusesEveryStructureCommand)
{
    startOn(GameType::A, 2);
    Slides().Edit("lock", [](TAGame& doc) { doc.SetCProp(CP::Lock, 1); });
    const auto before = SlideBytes(Doc());
    // Called as handlers, past any disabled buttons; none of them may change the locked slide or
    // leave the overview, not even cmdBlockNext, which would otherwise go from block 0 to 1.
    for (const char* name : {"cmdBlockAdd", "cmdBlockRemove", "cmdBlockNext", "cmdLabelAdd", "cmdLabelRemove"})
        window().FindCommand(name)->handler();
    EXPECT_EQ(SlideBytes(Doc()), before);
    EXPECT_EQ(window().CurrentBlock(), 0);
}

}  // namespace
