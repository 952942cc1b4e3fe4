/*
 * Tests for the frmProps slide properties dialog. Prepare edits the editor's document directly,
 * before Open. Open replaces that document with a copy, so the prepared state is where the undo
 * history starts, and then binds and initialises the dialog. Pick reproduces a user's choice in a
 * drop-down list. The tests cover how unknown charset and game type values are shown, the lock,
 * the defaults each game type writes, the rules between the shuffle options, name editing, the
 * identifier dialog, Escape, and opening without side effects.
 */
#include "dialogs/frmID.h"
#include "dialogs/frmProps.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "tests/support/scripted_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FrmPropsTest : public ::testing::Test
{
protected:
    // The slide as the test prepares it, before the dialog opens.
    TAGame& Prepare() { return const_cast<TAGame&>(editor.Doc()); }
    const TAGame& Doc() const { return editor.Doc(); }
    // Every Prepare call must come before Open: later direct edits would not be part of the
    // starting state, and OpeningAloneChangesNothing relies on CanUndo being false just after
    // opening.
    void Open()
    {
        // What the test prepared is where the history starts.
        editor.Replace(std::make_unique<TAGame>(editor.Doc()));
        dialog.SetDoc(&editor);
        dialog.Init();
    }
    // What a pick in the drop-down list does.
    static void Pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal a real pick sends is
        // emitted by hand.
        emit list->activated(index);
    }

    ScriptedServices os;
    SlideEditor editor{std::make_unique<TAGame>()};
    frmProps dialog;
};

// An unknown charset of 99 is shown as "Кириллица" and 204 is written to the slide at once. An
// unknown game type of 7 is shown as "Не задан (ZEDE)" but left in the slide.
TEST_F(FrmPropsTest, UnknownCharsetBecomesCyrillicAndUnknownGameTypeIsKept)
{
    Prepare().SetCProp(CP::Charset, 99);
    Prepare().SetCProp(CP::Algorithm, 7);
    Open();
    EXPECT_EQ(dialog.cboCharset->currentText(), QStringLiteral("Кириллица"));
    EXPECT_EQ(Doc().CPropLong(CP::Charset), 204);
    EXPECT_EQ(dialog.cboAlgorithm->currentText(), QStringLiteral("Не задан (ZEDE)"));
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), 7) << "kept until the user picks";

    // Unlike the game type, the charset list writes on a plain index change: index 2 stores 238.
    dialog.cboCharset->setCurrentIndex(2);
    EXPECT_EQ(Doc().CPropLong(CP::Charset), 238);
}

// While the slide is locked, a game-type pick moves the list but writes nothing, and the
// new-identifier button does nothing. Unchecking the lock writes 0 to both the slide and
// EditorLock, after which picks are written, and checking it again locks the slide once more.
TEST_F(FrmPropsTest, LockedSlideRefusesGameTypeAndIdentifierUntilUnlocked)
{
    Prepare().SetCProp(CP::Algorithm, GameType::A);
    Prepare().SetCProp(CP::Lock, 1);
    Open();
    ASSERT_TRUE(dialog.chkLock->isEnabled());
    ASSERT_TRUE(dialog.chkLock->isChecked());

    Pick(dialog.cboAlgorithm, GameType::Defis);
    EXPECT_EQ(dialog.cboAlgorithm->currentIndex(), GameType::Defis) << "the list moves";
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), GameType::A) << "nothing is written";
    dialog.cmdNewID->click();  // refused before any dialog opens
    EXPECT_EQ(os.guidCalls, 0);

    dialog.chkLock->click();
    EXPECT_EQ(Doc().CPropLong(CP::Lock), 0);
    EXPECT_EQ(dialog.EditorLock(), 0);
    Pick(dialog.cboAlgorithm, GameType::Infis);
    EXPECT_EQ(Doc().CPropLong(CP::Algorithm), GameType::Infis);
    dialog.chkLock->click();
    EXPECT_EQ(Doc().CPropLong(CP::Lock), 1) << "locked again while the dialog is open";
}

// The lock box is unchecked and disabled on an unlocked slide, so locking has to happen elsewhere.
TEST_F(FrmPropsTest, UnlockedSlideCannotBeLockedHere)
{
    Open();
    EXPECT_FALSE(dialog.chkLock->isChecked());
    EXPECT_FALSE(dialog.chkLock->isEnabled());
}

// For each game type, a pick must replace the teacher's texts with that type's default texts and
// write the Time5 value to both the slide and its box. It must also set which controls are enabled
// and whether shuffling is checked.
TEST_F(FrmPropsTest, GameTypeWritesItsDefaultsAndControlStates)
{
    struct Case {
        int type;
        const char* idleAnser;
        const char* runHint;
        const char* defisOrder;
        int time;
        bool anserProps;
        bool hints;
    };
    const Case cases[] = {
        {GameType::Defis, "Порядок ответов", "Нажмите ответы в правильном порядке", "Порядок ответов", 10, true, true},
        {GameType::Infis, "Ответ", "Введите ответ ИЛИ нажмите Enter", "", 4, false, true},
        {GameType::A, "Ответ", "Выберите ответ", "", 10, true, true},
        {GameType::None, "", "", "", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case gets its own editor and dialog so that no state carries over. The slide starts
        // on a different game type so the pick is a real change: A starts from Defis, every other
        // type from A.
        SlideEditor slide{std::make_unique<TAGame>()};
        auto& doc = const_cast<TAGame&>(slide.Doc());
        doc.SetCProp(CP::Algorithm, c.type == GameType::A ? GameType::Defis : GameType::A);
        doc.SetTProp(TP::IdleAnser, "typed by the teacher");
        doc.SetTProp(TP::RunHint, "typed too");
        frmProps props;
        props.SetDoc(&slide);
        props.Init();
        Pick(props.cboAlgorithm, c.type);
        EXPECT_EQ(doc.CPropLong(CP::Algorithm), c.type);
        EXPECT_EQ(doc.TProp(TP::IdleAnser), c.idleAnser);
        EXPECT_EQ(doc.TProp(TP::RunHint), c.runHint);
        EXPECT_EQ(doc.TProp(TP::DefisOrder), c.defisOrder);
        EXPECT_EQ(doc.CPropLong(CP::Time5), c.time);
        EXPECT_EQ(props.nTime5->Value(), c.time);
        EXPECT_EQ(props.nTime5->isEnabled(), c.type != GameType::None);
        EXPECT_EQ(props.nAddedQuest->isEnabled(), c.type == GameType::A);
        EXPECT_EQ(props.cmdAnserProps->isEnabled(), c.anserProps);
        EXPECT_EQ(props.cmdHints->isEnabled(), c.hints);
        EXPECT_EQ(props.cmdBorder->isEnabled(), c.hints);
        EXPECT_EQ(props.chkShuffle->isChecked(), c.type != GameType::None);
    }
}

// A nonzero number of added questions unchecks and disables question shuffling and writes 0 to the
// slide. Setting it back to 0 re-enables the box but leaves it unchecked.
TEST_F(FrmPropsTest, AdditionalQuestionsDisableNoQuestionShuffling)
{
    Prepare().SetCProp(CP::Algorithm, GameType::A);
    Prepare().SetCProp(CP::ShuffleQ, 1);
    Open();
    ASSERT_TRUE(dialog.chkShuffleQ->isChecked());
    dialog.nAddedQuest->SetValue(2);
    EXPECT_EQ(Doc().CPropLong(CP::AddedQuest), 2);
    EXPECT_FALSE(dialog.chkShuffleQ->isChecked());
    EXPECT_FALSE(dialog.chkShuffleQ->isEnabled());
    EXPECT_EQ(Doc().CPropLong(CP::ShuffleQ), 0);
    dialog.nAddedQuest->SetValue(0);
    EXPECT_TRUE(dialog.chkShuffleQ->isEnabled());
    EXPECT_FALSE(dialog.chkShuffleQ->isChecked());
}

// With answer type 2 set, opening unchecks and disables answer shuffling and writes 0 to the
// slide.
TEST_F(FrmPropsTest, AreaAnswersCannotBeShuffled)
{
    Prepare().SetCProp(CP::Algorithm, GameType::A);
    Prepare().SetCProp(CP::AnserType, 2);
    Prepare().SetCProp(CP::Shuffle, 1);
    Open();
    EXPECT_FALSE(dialog.chkShuffle->isChecked());
    EXPECT_FALSE(dialog.chkShuffle->isEnabled());
    EXPECT_EQ(Doc().CPropLong(CP::Shuffle), 0);
}

// The quote button at index 2 appends "—" after the typed text, and the clear button empties the
// name. Typing 80 characters stores only 72.
TEST_F(FrmPropsTest, NameTypingClearingAndInsertButtons)
{
    Open();
    EXPECT_EQ(dialog.cmdQuote[0]->text(), QString(QChar(0x00AB)));
    EXPECT_EQ(dialog.cmdQuote[3]->toolTip(), QStringLiteral("Вставить троеточие"));
    dialog.tSubtitle->clear();
    // insert is used instead of setText so that the text arrives the way typing would.
    dialog.tSubtitle->insert(QStringLiteral("Урок"));  // typed
    dialog.cmdQuote[2]->click();
    EXPECT_EQ(Doc().TProp(TP::Subtitle), "Урок—");
    dialog.cmdClearName->click();
    EXPECT_EQ(Doc().TProp(TP::Subtitle), "");
    QTest::keyClicks(dialog.tSubtitle, QString(80, QLatin1Char('x')));
    EXPECT_EQ(Doc().TProp(TP::Subtitle).size(), 72u);
}

// The identifier dialog is modal, so a zero-delay timer set before the click runs inside its event
// loop and finds it as the active modal widget. The first pass cancels and the GUID must stay as
// before. The second confirms and the typed value is stored and shown.
TEST_F(FrmPropsTest, NewIdentifierOnlyWhenConfirmed)
{
    const std::string before = Doc().TProp(TP::GUID);
    Open();
    const QString typed = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    for (const bool confirm : {false, true}) {
        QTimer::singleShot(0, [confirm, typed] {
            auto* id = qobject_cast<frmID*>(QApplication::activeModalWidget());
            ASSERT_TRUE(id);
            EXPECT_TRUE(id->Text1->text().isEmpty()) << "opened with an empty identifier";
            id->Text1->setText(typed);
            (confirm ? id->cmdOk : id->cmdCancel)->click();
        });
        dialog.cmdNewID->click();
        EXPECT_EQ(Doc().TProp(TP::GUID), confirm ? ToStd(typed) : before);
    }
    EXPECT_EQ(dialog.tGUID->text(), typed);
}

// Escape pressed while a number box has focus must still close the dialog. Showing the dialog and
// activating it are needed for the focus to land.
TEST_F(FrmPropsTest, EscClosesAlsoFromANumberBox)
{
    Open();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.nTime5->setFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// Opening must change no numeric or text property and leave no undo step. A Time5 of 250 is shown
// as the box maximum of 100 but kept as 250 in the slide.
TEST_F(FrmPropsTest, OpeningAloneChangesNothing)
{
    Prepare().SetCProp(CP::Algorithm, GameType::Infis);
    Prepare().SetCProp(CP::Shuffle, 1);
    Prepare().SetCProp(CP::Time5, 250);  // beyond the box: shown clamped, kept in the slide
    const TAGame before = Doc();
    Open();
    for (int i = 0; i < CP::Count; ++i)
        EXPECT_EQ(Doc().CPropDouble(i), before.CPropDouble(i)) << i;
    for (int i = 0; i < TP::Count; ++i)
        EXPECT_EQ(Doc().TProp(i), before.TProp(i)) << i;
    EXPECT_EQ(dialog.nTime5->Value(), 100);
    EXPECT_EQ(Doc().CPropLong(CP::Time5), 250);
    EXPECT_FALSE(editor.CanUndo());
}

} // namespace
