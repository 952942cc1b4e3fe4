/*
 * Tests the hints dialog frmHints and the borders dialog frmBrds against a SlideEditor that owns a
 * TAGame. SlideDialogTest gives Prepare to seed that document and Doc to read what a dialog wrote.
 * FrmHintsTest::Open reopens the editor on a copy of the prepared document before SetDoc and Init,
 * which lets a test expect CanUndo false right after opening. Most checks confirm that a click or
 * an edit is stored in the document at once.
 */
#include "dialogs/frmBrds.h"
#include "dialogs/frmFont.h"
#include "dialogs/frmHints.h"
#include "document/records.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "editing/slide_editor.h"
#include "tests/support/scripted_services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SlideDialogTest : public ::testing::Test
{
protected:
    // Casts away the const of the editor's document so properties can be set without Edit. Every
    // test here uses it before opening a dialog.
    TAGame& Prepare() { return const_cast<TAGame&>(editor.Doc()); }
    const TAGame& Doc() const { return editor.Doc(); }

    ScriptedServices os;
    SlideEditor editor{std::make_unique<TAGame>()};
};

class FrmHintsTest : public SlideDialogTest
{
protected:
    void Open(frmHints& dialog)
    {
        // What the test prepared is where the history starts.
        editor.Replace(std::make_unique<TAGame>(editor.Doc()));
        dialog.SetDoc(&editor);
        dialog.Init();
    }
    frmHints dialog;
};

TEST_F(FrmHintsTest, UseNothingClearsTheSixSwitchesAndIsNotLoadedAgain)
{
    // Sets the six switches, relying on UseIdleQ through UseRunA being consecutive indices.
    for (int index = CP::UseIdleQ; index <= CP::UseRunA; ++index)
        Prepare().SetCProp(index, 1);
    Open(dialog);
    // UseNothing stores 0 in each switch and 1 for itself, and disables the idle group, the run
    // group and the run answer text.
    dialog.chkUseNothing->click();
    for (int index = CP::UseIdleQ; index <= CP::UseRunA; ++index)
        EXPECT_EQ(Doc().CPropLong(index), 0) << index;
    EXPECT_EQ(Doc().CPropLong(CP::UseNothing), 1);
    EXPECT_FALSE(dialog.fraIdle->isEnabled());
    EXPECT_FALSE(dialog.fraRun->isEnabled());
    EXPECT_FALSE(dialog.tRunAnser->isEnabled());

    // A second dialog on the same document opens with UseNothing unchecked and both groups
    // enabled, although the stored flag is 1.
    frmHints again;
    Open(again);
    EXPECT_FALSE(again.chkUseNothing->isChecked());
    EXPECT_TRUE(again.fraIdle->isEnabled());
    EXPECT_TRUE(again.fraRun->isEnabled());
}

TEST_F(FrmHintsTest, DefisSlideHidesTheRightLabelWithoutTouchingItAndTypesTheOrderLabel)
{
    // On a Defis slide the right-answer box opens unchecked, disabled and with empty text. The
    // stored UseRight and RightText keep their values.
    Prepare().SetCProp(CP::Algorithm, GameType::Defis);
    Prepare().SetCProp(CP::UseRight, 1);
    Prepare().SetCProp(CP::RightAuto, 0);
    Prepare().SetTProp(TP::RightText, "Верно!");
    Prepare().SetCProp(CP::UseIdleA, 1);
    Open(dialog);
    EXPECT_FALSE(dialog.chkUseRight->isChecked());
    EXPECT_FALSE(dialog.chkUseRight->isEnabled());
    EXPECT_TRUE(dialog.tRight->text().isEmpty());
    EXPECT_FALSE(editor.CanUndo()) << "opening writes nothing";
    EXPECT_EQ(Doc().TProp(TP::RightText), "Верно!");

    dialog.tIdleAnser->clear();
    // insert acts as typing, and the text is stored as both IdleAnser and DefisOrder.
    dialog.tIdleAnser->insert(QStringLiteral("Порядок"));  // typed
    EXPECT_EQ(Doc().TProp(TP::IdleAnser), "Порядок");
    EXPECT_EQ(Doc().TProp(TP::DefisOrder), "Порядок");
}

TEST_F(FrmHintsTest, SwitchesOpenAsStoredWithTheirTextBoxes)
{
    // Both switches open unchecked, yet only the hint's text box opens disabled.
    Prepare().SetCProp(CP::UseIdleQ, 0);
    Prepare().SetCProp(CP::UseIdleH, 0);
    Open(dialog);
    EXPECT_FALSE(dialog.chkUseIdleQ->isChecked());
    EXPECT_TRUE(dialog.tIdleQuest->isEnabled()) << "the box did not change, so its text box stays";
    EXPECT_FALSE(dialog.chkUseIdleH->isChecked());
    EXPECT_FALSE(dialog.tIdleHint->isEnabled());
}

TEST_F(FrmHintsTest, DefaultsInAnUnsetGameTypeKeepThreeTexts)
{
    // With no game type, Default all writes the question, answer, wrong and right texts and
    // UseRight 1. IdleAnser, IdleHint and RunHint keep a, h and r.
    Prepare().SetCProp(CP::Algorithm, GameType::None);
    Prepare().SetTProp(TP::IdleAnser, "a");
    Prepare().SetTProp(TP::IdleHint, "h");
    Prepare().SetTProp(TP::RunHint, "r");
    Open(dialog);
    dialog.cmdDefAll->click();
    EXPECT_EQ(Doc().TProp(TP::IdleQuest), "Вопрос");
    EXPECT_EQ(Doc().TProp(TP::RunQuest), "Вопрос");
    EXPECT_EQ(Doc().TProp(TP::RunAnser), "Ответ");
    EXPECT_EQ(Doc().TProp(TP::IdleAnser), "a");
    EXPECT_EQ(Doc().TProp(TP::IdleHint), "h");
    EXPECT_EQ(Doc().TProp(TP::RunHint), "r");
    EXPECT_EQ(Doc().TProp(TP::WrongText), "Неправильно");
    EXPECT_EQ(Doc().TProp(TP::RightText), "Верно");
    EXPECT_EQ(Doc().CPropLong(CP::UseRight), 1);
}

TEST_F(FrmHintsTest, ClearingTheRightLabelPlacesItAutomatically)
{
    Prepare().SetCProp(CP::Algorithm, GameType::A);
    Prepare().SetCProp(CP::UseRight, 1);
    Prepare().SetCProp(CP::RightAuto, 0);
    Open(dialog);
    ASSERT_TRUE(dialog.chkUseRight->isChecked());
    // Unchecking UseRight forces RightAuto on, disables its box and stores both values.
    dialog.chkUseRight->click();
    EXPECT_TRUE(dialog.chkRightAuto->isChecked());
    EXPECT_FALSE(dialog.chkRightAuto->isEnabled());
    EXPECT_EQ(Doc().CPropLong(CP::RightAuto), 1);
    EXPECT_EQ(Doc().CPropLong(CP::UseRight), 0);
}

TEST_F(FrmHintsTest, FontDialogKeepsTheStoredNameAndWritesOnlyWhenClosedWithClose)
{
    // The record is read at indices 0, 3, 5 and 6. Index 3 becomes 1 only in the round closed with
    // OK, where italic was clicked. 5 and 6 keep 0x112233 and -1.
    Prepare().SetHintExt(MakeFormat("Tahoma", 12, 0, 0, 204, 0x112233, -1));
    Open(dialog);
    for (const bool close : {false, true}) {
        // Queued on a zero-delay timer so it runs inside the modal loop that cmdFont starts.
        QTimer::singleShot(0, [close] {
            auto* font = qobject_cast<frmFont*>(QApplication::activeModalWidget());
            ASSERT_TRUE(font);
            EXPECT_EQ(font->PFFN(), QStringLiteral("Tahoma")) << "offered even when only a stand-in is installed";
            EXPECT_DOUBLE_EQ(font->PFFS(), 12);
            font->fntItalic->click();
            (close ? font->cmdOK : font->cmdCancel)->click();
        });
        dialog.cmdFont->click();
        const Variant record = Doc().HintExt();
        EXPECT_EQ(RecordText(record, 0), "Tahoma");
        EXPECT_EQ(RecordLong(record, 3), close ? 1 : 0);
        EXPECT_EQ(RecordLong(record, 5), 0x112233);
        EXPECT_EQ(RecordLong(record, 6), -1);
    }
}

class FrmBrdsTest : public SlideDialogTest
{
protected:
    void Open()
    {
        dialog.SetDoc(&editor);
        dialog.Init();
    }
    frmBrds dialog;
};

TEST_F(FrmBrdsTest, WidthsBeyondTheirRangeAreStoredClampedOnOpening)
{
    // Border1 20 opens as 12 and CloseBorder 9 as 6. Both clamped values are written back on
    // opening.
    Prepare().SetCProp(CP::Border1, 20);
    Prepare().SetCProp(CP::CloseBorder, 9);
    Open();
    EXPECT_EQ(dialog.nBorder1->Value(), 12);
    EXPECT_EQ(Doc().CPropLong(CP::Border1), 12);
    EXPECT_EQ(Doc().CPropLong(CP::CloseBorder), 6);
    EXPECT_EQ(dialog.sCloseColor->text(), QStringLiteral("Заслонка\nDEFIS"));
}

TEST_F(FrmBrdsTest, ShutterPreviewShrinksByTheDefisFrameWidth)
{
    Open();
    // The inner swatch is inset by the frame width on each side: width 6 shrinks it by 6 pixels
    // per side, and width 0 gives back the outer rectangle.
    const QRect outer = dialog.sCloseBC->geometry();
    dialog.nCloseBorder->SetValue(6);
    EXPECT_EQ(dialog.sCloseColor->geometry(), outer.adjusted(6, 6, -6, -6));
    EXPECT_EQ(Doc().CPropLong(CP::CloseBorder), 6);
    dialog.nCloseBorder->SetValue(0);
    EXPECT_EQ(dialog.sCloseColor->geometry(), outer);
}

TEST_F(FrmBrdsTest, DefaultsResetFiveColoursAndThreeWidthsOnly)
{
    // All seven colours start as 0x010203 so a reset is visible. Afterwards the five hint colours
    // and three widths hold defaults, while the two shutter colours and CloseBorder 5 are
    // untouched.
    for (int index : {CP::SelectColor, CP::RightColor, CP::WrongColor, CP::HintColor, CP::TouchColor,
                      CP::CloseColor, CP::CloseBackColor})
        Prepare().SetCProp(index, 0x010203);
    Prepare().SetCProp(CP::CloseBorder, 5);
    Open();
    dialog.cmdDefaultColors->click();
    EXPECT_EQ(Doc().CPropLong(CP::SelectColor), 0x0080FF);
    EXPECT_EQ(Doc().CPropLong(CP::RightColor), 0xF08000);
    EXPECT_EQ(Doc().CPropLong(CP::WrongColor), 0x0000FF);
    EXPECT_EQ(Doc().CPropLong(CP::HintColor), 0xFF8000);
    EXPECT_EQ(Doc().CPropLong(CP::TouchColor), 0xA000C0);
    EXPECT_EQ(Doc().CPropLong(CP::Border1), 3);
    EXPECT_EQ(Doc().CPropLong(CP::Border2), 4);
    EXPECT_EQ(Doc().CPropLong(CP::TouchBorder), 2);
    EXPECT_EQ(Doc().CPropLong(CP::CloseColor), 0x010203);
    EXPECT_EQ(Doc().CPropLong(CP::CloseBackColor), 0x010203);
    EXPECT_EQ(Doc().CPropLong(CP::CloseBorder), 5);
    // 0x0000FF shows as pure red, so the stored colour keeps red in its low byte.
    EXPECT_EQ(dialog.sWrong->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(FrmBrdsTest, ColourChooserOffersTheDefaultThenTheCurrentColour)
{
    Prepare().SetCProp(CP::WrongColor, 0x123456);
    Open();
    // The cancelled request starts at the current 0x123456. Slot 0 holds the default 0x0000FF and
    // slot 1 the current colour, and nothing is stored.
    dialog.cmdWrong->click();  // cancelled
    ASSERT_EQ(os.colorRequests.size(), 1u);
    EXPECT_EQ(os.colorRequests[0].initialColor, 0x123456);
    EXPECT_EQ(os.colorRequests[0].customColors[0], 0x0000FF);
    EXPECT_EQ(os.colorRequests[0].customColors[1], 0x123456);
    EXPECT_EQ(Doc().CPropLong(CP::WrongColor), 0x123456);

    os.colorAnswers.push_back(0x00FF00);
    dialog.cmdWrong->click();
    EXPECT_EQ(Doc().CPropLong(CP::WrongColor), 0x00FF00);
    EXPECT_EQ(dialog.sWrong->palette().color(QPalette::Window), QColor(0, 255, 0));
}

} // namespace
