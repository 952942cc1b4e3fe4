/*
 * Drives the main window's canvas and command row against a slide built directly in the document.
 * The fixture gives the shared editor a fresh slide editor, builds Form1 on its slides and
 * installs canvas editing. Each test then edits the document and calls Redraw before checking
 * widgets. Command enablement is compared as whole sets of object names built from named groups.
 * Other tests click the show-all, redraw and block-number controls and record what canvas children
 * report to a handler. The destructor drops the window before ending the editor it was built on.
 */
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "editing/slide_editor.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "shell/window_link.h"
#include "tests/support/scripted_services.h"
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// The remove captions end in U+2013 rather than a hyphen, so the expected texts build that
// character from its code.
const QString EnDash = QString(QChar(0x2013));

class Form1Canvas : public ::testing::Test {
protected:
    // The editor's slides must be set before Form1 is built from Slides(), and canvas editing is
    // installed only once the window is finished.
    Form1Canvas()
    {
        Editor().slides = std::make_unique<SlideEditor>(std::make_unique<TAGame>());
        window = std::make_unique<Form1>(Slides());
        InstallCanvasEditing(*window);
    }
    ~Form1Canvas() override
    {
        window.reset();
        EndEditor();
    }

    // The slide is set up directly: these tests draw it and never undo.
    TAGame& doc() { return const_cast<TAGame&>(Doc()); }
    // A path inside the temporary folder is what gives the slide a folder, which the saved-only
    // commands depend on.
    void SaveInFolder() { doc().SetSlidePath(folder.filePath("Index.qpk").toStdString()); }
    // Blocks with the given question counts and answer counts, each element at its own place.
    void MakeBlocks(int gameType, const std::vector<std::pair<int, int>>& blocks)
    {
        // The game type is set before any block is added. Callers may change it afterwards.
        doc().SetCProp(CP::Algorithm, gameType);
        for (auto [quests, ansers] : blocks) {
            const int block = doc().BlockAdd();
            for (int q = 0; q < quests; ++q) {
                const int index = doc().QuestAdd(block);
                // An element's left is 20 + 50 * its index, so index 1 sits at 70 and index 2 at
                // 120. Questions are at top 40 and answers at top 300.
                doc().WriteQuestPos(index, 20 + 50 * index, 40, 30, 30);
            }
            for (int a = 0; a < ansers; ++a) {
                const int index = doc().AnserAdd(block);
                doc().WriteAnserPos(index, 20 + 50 * index, 300, 30, 30);
            }
        }
    }
    // Collects the object names of the enabled commands, so a case compares the full set and any
    // extra or missing command fails.
    std::set<std::string> EnabledCommands() const
    {
        std::set<std::string> names;
        for (QWidget* command : window->Commands())
            if (command->isEnabled())
                names.insert(command->objectName().toStdString());
        return names;
    }

    ScriptedServices services;
    QTemporaryDir folder;
    std::unique_ptr<Form1> window;
};

// Never touched by a redraw.
const std::set<std::string> kWindowCommands = {"cmdScreen", "cmdMinimize", "cmdHelp", "cmdFileExit", "nBlock"};
// Enabled in the overview only.
const std::set<std::string> kOverviewOnly = {"cmdControlPred", "cmdControlNext", "cmdFileNew", "cmdFileOpen",
                                             "cmdFileSave", "cmdProps", "cmdOptions"};
// Enabled only for a slide that has a folder (whatever the earlier rules said).
const std::set<std::string> kSavedOnly = {"chkMode",       "cmdPictures", "cmdFileSaveAs", "cmdLabelAdd",
                                          "cmdRedraw",     "cmdReopen",   "cmdTitle",      "cmdBackground",
                                          "cmdSelect",     "cmdAlign",    "cmdPosition",   "cmdShowAll"};

// Union of the given name sets; a name found in several sets appears once.
std::set<std::string> Join(std::initializer_list<std::set<std::string>> sets)
{
    std::set<std::string> all;
    for (const auto& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

// The game-view switch is off in a block view whatever the folder.
std::set<std::string> BlockView(std::set<std::string> enabled)
{
    enabled.erase("chkMode");
    return enabled;
}

// One row: the game type (0 for none), blocks as question and answer counts, labels to add, the
// block to show (0 is the overview), whether the slide gets a folder, and the exact set of enabled
// commands expected.
struct StateCase {
    const char* name;
    int gameType;
    std::vector<std::pair<int, int>> blocks;  // questions, answers
    int labels;
    int block;
    bool saved;
    std::set<std::string> enabled;
};

TEST_F(Form1Canvas, CommandStatesFollowGameTypeViewAndFolder)
{
    const std::vector<StateCase> cases = {
        {"no game type, new slide", 0, {}, 0, 0, false, Join({kWindowCommands, kOverviewOnly})},
        {"no game type, saved: only the label command follows the folder", 0, {{1, 1}, {1, 1}}, 0, 0, true,
         Join({kWindowCommands, kOverviewOnly, kSavedOnly})},
        {"game A overview", 1, {{2, 1}, {1, 1}}, 0, 0, true,
         Join({kWindowCommands, kOverviewOnly, kSavedOnly,
               {"cmdBlockAdd", "cmdBlockRemove", "cmdBlockNext", "cmdBlockPred"}})},
        {"game A, block with two questions", 1, {{2, 1}, {1, 1}}, 0, 1, true,
         BlockView(Join({kWindowCommands, kSavedOnly,
                         {"cmdBlockNext", "cmdBlockPred", "cmdControlAdd", "cmdControlRemove"}}))},
        {"game A, block with one question", 1, {{2, 1}, {1, 1}}, 0, 2, false,
         Join({kWindowCommands, {"cmdBlockNext", "cmdBlockPred", "cmdControlAdd"}})},
        {"DEFIS block with two answers", 2, {{1, 2}}, 0, 1, false,
         Join({kWindowCommands, {"cmdDefis", "cmdBlockNext", "cmdBlockPred", "cmdControlAdd", "cmdControlRemove"}})},
        {"INFIS overview with a label", 3, {{1, 1}}, 1, 0, false,
         Join({kWindowCommands, kOverviewOnly,
               {"cmdInfis", "cmdLabelRemove", "cmdBlockAdd", "cmdBlockRemove", "cmdBlockNext", "cmdBlockPred"}})},
    };
    // Each case rebuilds the editor and the window, so no document or view state carries over from
    // an earlier case.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().slides = std::make_unique<SlideEditor>(std::make_unique<TAGame>());
        window = std::make_unique<Form1>(Slides());
        InstallCanvasEditing(*window);
        // A case with no game type still builds its blocks under type 1. The case's own type,
        // including 0, is set afterwards, before the redraw.
        MakeBlocks(c.gameType == 0 ? 1 : c.gameType, c.blocks);
        for (int i = 0; i < c.labels; ++i)
            doc().Label0Add();
        doc().SetCProp(CP::Algorithm, c.gameType);
        if (c.saved)
            SaveInFolder();
        // Redraw reads the document first. The block is chosen only after it, so the view change
        // settles the command states compared below.
        window->Redraw();
        window->SetCurrentBlock(c.block);
        EXPECT_EQ(window->CurrentBlock(), c.block);
        EXPECT_EQ(EnabledCommands(), c.enabled);
    }
}

TEST_F(Form1Canvas, QuestionAndAnswerCommandsAreNamedByGameType)
{
    MakeBlocks(1, {{1, 1}});
    window->Redraw();
    EXPECT_EQ(window->cmdControlAdd->text(), "Вопрос +");
    EXPECT_EQ(window->cmdControlRemove->text(), "Вопрос " + EnDash);
    EXPECT_EQ(window->cmdControlRemove->toolTip(), "Удалить последний вопрос");

    // Type 2 switches both controls to the answer captions and tooltips. Type 1 showed the
    // question ones.
    doc().SetCProp(CP::Algorithm, 2);
    window->Redraw();
    EXPECT_EQ(window->cmdControlAdd->text(), "Ответ +");
    EXPECT_EQ(window->cmdControlAdd->toolTip(), "Добавить ответ");
    EXPECT_EQ(window->cmdControlRemove->text(), "Ответ " + EnDash);
    EXPECT_EQ(window->cmdControlRemove->toolTip(), "Удалить последний ответ");

    // Other game types keep the last names.
    doc().SetCProp(CP::Algorithm, 3);
    window->Redraw();
    EXPECT_EQ(window->cmdControlAdd->text(), "Ответ +");
    EXPECT_FALSE(window->cmdControlAdd->isEnabled());
}

TEST_F(Form1Canvas, ShowAllBringsBackWhatLiesOnTheEdgesWithoutTouchingTheDocument)
{
    MakeBlocks(1, {{3, 1}});
    const int label = doc().Label0Add();
    doc().WriteQuestPos(1, 5, 100, 30, 30);    // left < 8
    doc().WriteQuestPos(2, 100, 485, 30, 30);  // top > 490 - 8
    doc().WriteQuestPos(3, 100, 100, 30, 30);  // well inside
    doc().WriteLabelPos(0, label, 790, 10);    // left > 794 - 8
    doc().SetTitleText(EncodeText("Заголовок"));
    doc().WriteTitlePos(5, 5);                 // inside for the title
    SaveInFolder();
    window->Redraw();
    // The slide is marked saved after the redraw, so the check below shows that ShowAll moves only
    // widgets and leaves the document unmodified.
    doc().SetSaved(true);
    // Question 1's stored position record is kept to compare after the click.
    const Variant stored = doc().QuestPos(1);

    // A non-zero position text lets the reset to "0, 0" show that the selection was cleared.
    window->sPos->setText("12, 34");
    QTest::mouseClick(window->cmdShowAll, Qt::LeftButton);

    // Elements within 8 of an edge go to 0, 0. Question 3 and the title lie inside, so they keep
    // their places.
    EXPECT_EQ(window->cQuest[1]->pos(), QPoint(0, 0));
    EXPECT_EQ(window->cQuest[2]->pos(), QPoint(0, 0));
    EXPECT_EQ(window->cQuest[3]->pos(), QPoint(100, 100));
    EXPECT_EQ(window->cLabel[1]->pos(), QPoint(0, 0));
    EXPECT_EQ(window->cTitle->pos(), QPoint(5, 5));
    EXPECT_EQ(window->sPos->text(), "0, 0");  // the selection was cleared
    EXPECT_TRUE(doc().Saved());
    EXPECT_EQ(RecordLong(doc().QuestPos(1), Pos::Left), RecordLong(stored, Pos::Left));

    // A title past the left edge is placed at 20, 9, not at 0, 0 as the other elements are.
    window->cTitle->move(-3, 50);
    window->ShowAll();
    EXPECT_EQ(window->cTitle->pos(), QPoint(20, 9));

    // Nothing moves in a block view.
    window->SetCurrentBlock(1);
    window->cQuest[1]->move(2, 2);
    window->ShowAll();
    EXPECT_EQ(window->cQuest[1]->pos(), QPoint(2, 2));
}

TEST_F(Form1Canvas, BlockBoxChoosesTheBlockWithinTheBlockCount)
{
    MakeBlocks(1, {{1, 1}, {2, 1}, {1, 1}});
    SaveInFolder();
    window->Redraw();
    // The box's maximum equals the block count, 3 here.
    EXPECT_EQ(window->nBlock->MaxValue(), 3);

    // The window is shown so the field can take focus and receive key clicks.
    window->show();
    window->nBlock->Field()->setFocus();
    window->nBlock->Field()->selectAll();
    // The typed 2 replaces the selected text and selects block 2. Its question shows, block 1's is
    // hidden, and the game-view switch goes off in a block view.
    QTest::keyClicks(window->nBlock->Field(), "2");
    EXPECT_EQ(window->CurrentBlock(), 2);
    EXPECT_FALSE(window->cQuest[2]->isHidden());
    EXPECT_TRUE(window->cQuest[1]->isHidden());
    EXPECT_FALSE(window->chkMode->isEnabled());

    // Typing past the last block stops at it.
    QTest::keyClicks(window->nBlock->Field(), "7");
    // Appending 7 asks for a block past the count, so the box stops at 3 and its text is rewritten
    // to "3".
    EXPECT_EQ(window->CurrentBlock(), 3);
    EXPECT_EQ(window->nBlock->Text(), "3");

    // A block change returns to the idle-time view.
    window->SetCurrentBlock(0);
    // Clicking the switch in the overview sets state 1. Choosing a block resets the state to 0 and
    // unchecks the switch.
    QTest::mouseClick(window->chkMode, Qt::LeftButton);
    EXPECT_EQ(window->State(), 1);
    window->SetCurrentBlock(1);
    EXPECT_EQ(window->State(), 0);
    EXPECT_FALSE(window->chkMode->isChecked());
    window->SetCurrentBlock(0);
    EXPECT_TRUE(window->chkMode->isEnabled());

    // Fewer blocks after a change in the document: the box and the view follow.
    window->SetCurrentBlock(3);
    doc().BlockRemove();
    window->Redraw();
    EXPECT_EQ(window->nBlock->Value(), 2);
    EXPECT_EQ(window->CurrentBlock(), 2);
}

TEST_F(Form1Canvas, RedrawCommandRebuildsTheCanvasFromTheDocument)
{
    MakeBlocks(1, {{1, 1}});
    SaveInFolder();
    window->Redraw();
    // The position changes only in the document, after the redraw, so the widget moves only if the
    // command re-reads the document.
    doc().WriteQuestPos(1, 222, 111, 30, 30);
    QTest::mouseClick(window->cmdRedraw, Qt::LeftButton);
    EXPECT_EQ(window->cQuest[1]->pos(), QPoint(222, 111));
}

// Records what the canvas reports.
class Recorder : public render::ElementListener {
public:
    void ElementMouseDown(render::CanvasElement& element, int button, int shift, QPoint pos) override
    {
        events.push_back(QStringLiteral("down %1 %2 %3 %4 %5,%6")
                             .arg(element.Tag())
                             .arg(element.Index())
                             .arg(button)
                             .arg(shift)
                             .arg(pos.x())
                             .arg(pos.y()));
    }
    void ElementMouseUp(render::CanvasElement& element, int button, int, QPoint) override
    {
        events.push_back(QStringLiteral("up %1 %2 %3").arg(element.Tag()).arg(element.Index()).arg(button));
    }
    bool ElementKeyDown(render::CanvasElement& element, int key, int, const QString&) override
    {
        events.push_back(QStringLiteral("key %1 %2 %3").arg(element.Tag()).arg(element.Index()).arg(key));
        // Returning true reports the key as handled.
        return true;
    }
    QStringList events;
};

TEST_F(Form1Canvas, CanvasChildrenReportToTheInstalledHandler)
{
    MakeBlocks(1, {{2, 1}});
    doc().Label0Add();
    window->show();
    window->Redraw();
    Recorder recorder;
    window->SetCanvasHandler(&recorder);

    // The canvas reports buttons as 1 for left and 2 for right, and modifiers as 1 for Shift and 2
    // for Control, not as Qt's values. The slide canvas itself reports tag S with index 0.
    QTest::mouseClick(window->cQuest[2], Qt::LeftButton, Qt::ControlModifier, QPoint(3, 4));
    QTest::mouseClick(window->cLabel[1], Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseClick(window->picSlide, Qt::LeftButton, Qt::ShiftModifier, QPoint(700, 450));
    QTest::keyClick(window->picSlide, Qt::Key_Delete);
    EXPECT_EQ(recorder.events, (QStringList{"down Q 2 1 2 3,4", "up Q 2 1", "down L 1 2 0 1,1", "up L 1 2",
                                            "down S 0 1 1 700,450", "up S 0 1",
                                            QStringLiteral("key S 0 %1").arg(int(Qt::Key_Delete))}));

    // With the handler removed, clicks are no longer reported, and the count stays at the seven
    // events above.
    window->SetCanvasHandler(nullptr);
    QTest::mouseClick(window->cQuest[1], Qt::LeftButton);
    EXPECT_EQ(recorder.events.size(), 7);
}

}  // namespace
