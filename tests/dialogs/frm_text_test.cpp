/*
 * Tests for frmText, the dialog that edits a question, an answer, or a whole Defis block, built on
 * SlideDialogFixture. Each text change in the box is written to the slide as it happens, so the
 * tests type or set text and then read the slide. DefisBlock and ShowOneQuestion prepare slides,
 * Open starts the history and initialises the dialog for one index and mode, and Box reaches the
 * text box inside the edit panel. The tests cover how Defis lines are split, empty and blank text,
 * CR LF storage, marking of characters the slide cannot store, the initial selection, the insert
 * buttons, and a layout that stays put.
 */
#include "dialogs/cp1251_marker.h"
#include "dialogs/frmText.h"
#include "dialogs/text_edit_panel.h"
#include "document/properties.h"
#include "tests/dialogs/slide_dialog_fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

class FrmTextTest : public SlideDialogFixture
{
protected:
    // A DEFIS slide with one block: its question and answers with these texts.
    void DefisBlock(const QString& quest, const std::vector<QString>& ansers)
    {
        TAGame& doc = Prepare();
        doc.SetCProp(CP::Algorithm, GameType::Defis);
        const int block = doc.BlockAdd();
        doc.SetQuestText(doc.QuestAdd(block), ToStd(quest));
        for (const QString& text : ansers)
            doc.SetAnserText(doc.AnserAdd(block), ToStd(text));
    }
    // Each call starts a new history from the current slide, so a test may open the dialog again
    // for another index.
    void Open(int index, int mode)
    {
        StartHistory();
        dialog.SetDoc(&editor);
        dialog.Init(index, mode);
    }
    // A game-A slide with one question, "old", shown in the editor.
    void ShowOneQuestion()
    {
        TAGame& doc = Prepare();
        doc.SetCProp(CP::Algorithm, GameType::A);
        doc.SetQuestText(doc.QuestAdd(doc.BlockAdd()), "old");
        Open(1, frmText::Quest);
        dialog.show();
    }
    QPlainTextEdit* Box() { return qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box()); }
    // The block's answers are numbered after GetFirstAnserIndex: a block with two answers uses
    // that index plus 1 and plus 2.
    QStringList Ansers(int block)
    {
        QStringList texts;
        for (int k = 1; k <= Doc().AnserCount(block); ++k)
            texts << Text(Doc().AnserText(Doc().GetFirstAnserIndex(block) + k));
        return texts;
    }

    frmText dialog;
};

// In Defis mode the first line is the question and each following line is an answer. Empty lines
// are dropped, a line of spaces becomes an empty answer, and the outer spaces are trimmed. The
// answer count grows or shrinks to match, for example from 4 answers down to 2, or from 1 up to 4.
TEST_F(FrmTextTest, DefisLinesRebuildTheBlocksAnswers)
{
    struct Case {
        const char* typed;
        int ansersBefore;
        const char* quest;
        QStringList ansers;
    };
    const Case cases[] = {
        {"Q\nA1\nA2", 4, "Q", {"A1", "A2"}},
        {"Q\nA1\n\nA2", 4, "Q", {"A1", "A2"}},           // an empty line changes nothing
        {"  Q  \nA1\nA2\nA3\nA4 ", 1, "Q", {"A1", "A2", "A3", "A4"}},
        {"Q\n   \nA1", 2, "Q", {"", "A1"}},               // a line of spaces is an answer
        {"Q", 3, "Q", {}},
        {"\nA1\nA2", 2, "", {"A1", "A2"}},              // the first line is the question's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh slide for each case, so that the answers from the previous case do not count.
        editor.Replace(std::make_unique<TAGame>());
        DefisBlock("old", std::vector<QString>(size_t(c.ansersBefore), QStringLiteral("x")));
        Open(1, frmText::DefisBlock);
        Box()->setPlainText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Text(Doc().QuestText(1)), QString::fromUtf8(c.quest));
        EXPECT_EQ(Ansers(1), c.ansers);
    }
}

// Empty answers are left out of the box, yet opening keeps all four in the slide. The first
// keystroke rebuilds the block from the lines, leaving only "A1" and "A23".
TEST_F(FrmTextTest, DefisBlockWithoutQuestionTextKeepsItsAnswersWhileTyping)
{
    DefisBlock("", {"", "A1", "", "A2"});
    Open(1, frmText::DefisBlock);
    EXPECT_EQ(Box()->toPlainText(), QStringLiteral("\nA1\nA2"));
    EXPECT_EQ(Doc().AnserCount(1), 4) << "opening writes nothing";

    Box()->moveCursor(QTextCursor::End);
    QTest::keyClick(Box(), Qt::Key_3);
    EXPECT_EQ(Text(Doc().QuestText(1)), QString());
    EXPECT_EQ(Ansers(1), (QStringList{"A1", "A23"}));
}

// In both question and answer mode, deleting everything or leaving only spaces stores nothing and
// adds no undo step. Text with outer spaces is trimmed, and its line break is stored as CR LF.
TEST_F(FrmTextTest, EmptiedTextStoresNothingAndSpacesAreTrimmed)
{
    TAGame& doc = Prepare();
    doc.SetCProp(CP::Algorithm, GameType::A);
    const int block = doc.BlockAdd();
    doc.SetQuestText(doc.QuestAdd(block), "Столица Франции?");
    doc.SetAnserText(doc.AnserAdd(block), "Париж");
    for (const int mode : {int(frmText::Quest), int(frmText::Anser)}) {
        SCOPED_TRACE(mode);
        const auto stored = [&] { return Text(mode == frmText::Quest ? Doc().QuestText(1) : Doc().AnserText(1)); };
        const QString before = stored();
        Open(1, mode);
        EXPECT_EQ(Box()->toPlainText(), before);
        Box()->selectAll();
        QTest::keyClick(Box(), Qt::Key_Delete);
        EXPECT_EQ(stored(), before);
        Box()->setPlainText(QStringLiteral("   "));
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(editor.CanUndo()) << "no step";

        Box()->setPlainText(QStringLiteral("  two\nlines  "));
        EXPECT_EQ(stored(), QStringLiteral("two\r\nlines")) << "the slide keeps CR LF between lines";
    }
}

// "×" would reach the player as "?": the box marks it as it is typed and the offered stand-in is stored.
TEST_F(FrmTextTest, CharacterTheSlideCannotStoreIsMarkedAndItsStandInStored)
{
    ShowOneQuestion();
    Box()->selectAll();
    QTest::keyClicks(Box(), QStringLiteral("3 × 4"));
    Cp1251Marker* marker = dialog.tCaption->Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Unstorable(), QStringLiteral("×"));
    ASSERT_EQ(marker->Marked().size(), 1);
    // The single mark covers index 2 of "3 × 4" and one character.
    EXPECT_EQ(marker->Marked().front(), qMakePair(2, 1));
    EXPECT_TRUE(marker->cmdReplace->isVisible());
    // Pressing the replace button stores the offered "x" and leaves no unstorable character
    // behind.
    QTest::mouseClick(marker->cmdReplace, Qt::LeftButton);
    EXPECT_EQ(Text(Doc().QuestText(1)), QStringLiteral("3 x 4"));
    EXPECT_TRUE(marker->Unstorable().isEmpty());
}

// The editor opens with the text selected: typing at once replaces it, an arrow key keeps it.
TEST_F(FrmTextTest, TypingAtOnceReplacesTheOldText)
{
    TAGame& doc = Prepare();
    doc.SetCProp(CP::Algorithm, GameType::A);
    const int block = doc.BlockAdd();
    doc.SetQuestText(doc.QuestAdd(block), "old");
    doc.SetQuestText(doc.QuestAdd(block), "kept");
    Open(1, frmText::Quest);
    dialog.show();
    QTest::keyClicks(Box(), QStringLiteral("new"));
    EXPECT_EQ(Text(Doc().QuestText(1)), QStringLiteral("new"));
    // Opening the second question selects its text again. End removes the selection, so the typed
    // text is added after "kept".
    Open(2, frmText::Quest);
    QTest::keyClick(Box(), Qt::Key_End);
    QTest::keyClicks(Box(), QStringLiteral(" one"));
    EXPECT_EQ(Text(Doc().QuestText(2)), QStringLiteral("kept one"));
}

TEST_F(FrmTextTest, InsertButtonsReplaceTheSelectionAndSelectTakesTheWholeText)
{
    Prepare().SetCProp(CP::Algorithm, GameType::A);
    Prepare().QuestAdd(Prepare().BlockAdd());
    Open(1, frmText::Quest);
    Box()->setPlainText(QStringLiteral("Ответ: x"));
    QTextCursor cursor = Box()->textCursor();
    // The selection covers only the "x" at positions 7 to 8, so the quote button at index 2
    // replaces just that character with "—".
    cursor.setPosition(7);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    Box()->setTextCursor(cursor);
    dialog.tCaption->cmdQuote[2]->click();
    EXPECT_EQ(Text(Doc().QuestText(1)), QStringLiteral("Ответ: —"));

    dialog.tCaption->cmdSelect->click();
    EXPECT_EQ(Box()->textCursor().selectedText(), QStringLiteral("Ответ: —"));
}

// The teacher's pointer is on "Заменить" or heading for "Закрыть": the line about unstorable
// characters must not shift the dialog's buttons when it comes or goes.
TEST_F(FrmTextTest, ButtonsStayInPlaceWhileTheUnstorableLineComesAndGoes)
{
    ShowOneQuestion();
    // Each zero wait lets the queued layout events run before positions and sizes are measured.
    QTest::qWait(0);
    const QPoint closeAt = dialog.cmdClose->mapTo(&dialog, QPoint());
    const QSize size = dialog.size();

    Box()->selectAll();
    QTest::keyClicks(Box(), QStringLiteral("3 × 4"));
    QTest::qWait(0);
    Cp1251Marker* marker = dialog.tCaption->Marker();
    ASSERT_TRUE(marker->cmdReplace->isVisible());
    EXPECT_EQ(dialog.cmdClose->mapTo(&dialog, QPoint()), closeAt) << "line shown";
    EXPECT_EQ(dialog.size(), size);

    QTest::mouseClick(marker->cmdReplace, Qt::LeftButton);
    QTest::qWait(0);
    ASSERT_FALSE(marker->cmdReplace->isVisible());
    EXPECT_EQ(dialog.cmdClose->mapTo(&dialog, QPoint()), closeAt) << "line gone";
    EXPECT_EQ(dialog.size(), size);
}

}  // namespace
