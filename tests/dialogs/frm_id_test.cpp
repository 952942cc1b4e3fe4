/*
 * Tests frmID, which edits a 32-digit hexadecimal identifier. Init takes a starting text and
 * validates it at once. The box upper-cases what it holds and keeps at most 32 characters. GUID
 * returns the last text that was a full identifier, or empty when there was none. New ID formats
 * 16 bytes taken from ScriptedServices::guidAnswers. The static Ask shows the dialog modally and
 * returns the confirmed value. OK or Enter keeps the identifier, while Cancel, Escape or closing
 * the window clears it.
 */
#include "dialogs/frmID.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The same digits in both cases. kUpper is what the box shows and GUID returns for kLower.
const QString kLower = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kUpper = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

class FrmIDTest : public ::testing::Test
{
protected:
    ScriptedServices os;
    frmID dialog;
};

// The captions and a disabled, default OK are in place before Init. Init then sets the window
// title and leaves echo normal.
TEST_F(FrmIDTest, CaptionsBeforeAndAfterInit)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Идентификатор"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Уникальный идентификатор:"));
    EXPECT_EQ(dialog.cmdIDNew->text(), QStringLiteral("Новый ID"));
    EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(dialog.cmdOk->text(), QStringLiteral("Ok"));
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    EXPECT_TRUE(dialog.cmdOk->isDefault());
    dialog.Init(QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Иденитификатор"));
    EXPECT_EQ(dialog.Text1->echoMode(), QLineEdit::Normal);
}

// The text given to Init, the text the box should show, and the identifier GUID should return.
struct InitialCase
{
    const char* name;
    QString initial;
    QString text;
    QString guid;
};

class FrmIDInitialTest : public FrmIDTest, public ::testing::WithParamInterface<InitialCase>
{
};

TEST_P(FrmIDInitialTest, InitialTextIsValidatedAtOnce)
{
    const InitialCase& c = GetParam();
    dialog.Init(c.initial);
    EXPECT_EQ(dialog.Text1->text(), c.text);
    EXPECT_EQ(dialog.GUID(), c.guid);
    EXPECT_EQ(dialog.cmdOk->isEnabled(), !c.guid.isEmpty());
}

// 31 digits, or a non-hex g, give no identifier, although the box still upper-cases. 33 digits are
// cut to 32 and accepted.
INSTANTIATE_TEST_SUITE_P(Initial, FrmIDInitialTest,
    ::testing::Values(
        InitialCase{"empty", QString(), QString(), QString()},
        InitialCase{"lowerCase", kLower, kUpper, kUpper},
        InitialCase{"mixedCase", QStringLiteral("0123456789AbCdEf0123456789aBcDeF"), kUpper, kUpper},
        InitialCase{"short", kLower.left(31), kUpper.left(31), QString()},
        InitialCase{"notHex", kLower.left(31) + QStringLiteral("g"), kUpper.left(31) + QStringLiteral("G"), QString()},
        InitialCase{"tooLong", kLower + QStringLiteral("0"), kUpper, kUpper}),   // the box holds 32
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmIDTest, TypingUpperCasesAndEnablesOkAtTheThirtySecondDigit)
{
    dialog.Init(QString());
    // keyClicks types one character at a time, so each is upper-cased as it arrives. OK stays off
    // through 31 digits.
    QTest::keyClicks(dialog.Text1, kLower.left(31));
    EXPECT_EQ(dialog.Text1->text(), kUpper.left(31));
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    QTest::keyClicks(dialog.Text1, QStringLiteral("f"));
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
    EXPECT_EQ(dialog.GUID(), kUpper);
    QTest::keyClicks(dialog.Text1, QStringLiteral("0"));   // a 33rd character does not fit
    EXPECT_EQ(dialog.Text1->text(), kUpper);
}

TEST_F(FrmIDTest, InvalidEditKeepsTheLastValidIdentifier)
{
    // Backspace leaves 31 digits, so OK is disabled, but GUID keeps the full value. Typing a
    // completes 32 again, ending in A.
    dialog.Init(kUpper);
    dialog.Text1->end(false);
    QTest::keyClick(dialog.Text1, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    EXPECT_EQ(dialog.GUID(), kUpper);
    QTest::keyClicks(dialog.Text1, QStringLiteral("a"));
    EXPECT_EQ(dialog.GUID(), kUpper.left(31) + QStringLiteral("A"));
}

TEST_F(FrmIDTest, CursorStaysWhereTheUserTypes)
{
    // Typing b at position 2 of 0000 gives 00B00 with the cursor just after the B, so upper-casing
    // does not move the cursor to the end.
    dialog.Init(QStringLiteral("0000"));
    dialog.Text1->setCursorPosition(2);
    QTest::keyClicks(dialog.Text1, QStringLiteral("b"));
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("00B00"));
    EXPECT_EQ(dialog.Text1->cursorPosition(), 3);
}

TEST_F(FrmIDTest, NewIdFormatsTheSystemGuid)
{
    // Bytes 01 02 03 04 come out as 04030201, 05 06 as 0605 and 07 08 as 0807. The last eight
    // bytes keep their order.
    os.guidAnswers.push_back(std::array<uint8_t, 16>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                     0x0a, 0x0b, 0xfc, 0xfd, 0x0e, 0x0f, 0x10, 0x11});
    dialog.Init(QString());
    QTest::mouseClick(dialog.cmdIDNew, Qt::LeftButton);
    // Data1, Data2 and Data3 are little-endian in memory.
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("0403020106050807" "0A0BFCFD0E0F1011"));
    EXPECT_EQ(dialog.GUID(), dialog.Text1->text());
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
}

TEST_F(FrmIDTest, NoSystemGuidLeavesTheBoxEmpty)
{
    // nullopt answers with no identifier: the box empties even though Init gave a valid value, and
    // OK is disabled.
    os.guidAnswers.push_back(std::nullopt);
    dialog.Init(kUpper);
    QTest::mouseClick(dialog.cmdIDNew, Qt::LeftButton);
    EXPECT_EQ(dialog.Text1->text(), QString());
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
}

// Each case closes a shown dialog one way and gives the expected result code and whether GUID
// keeps kUpper.
struct CloseCase
{
    const char* name;
    void (*close)(frmID&);
    int result;
    bool keepsIdentifier;
};

class FrmIDCloseTest : public FrmIDTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(FrmIDCloseTest, OnlyOkKeepsTheIdentifier)
{
    const CloseCase& c = GetParam();
    dialog.Init(kUpper);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    c.close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_EQ(dialog.GUID(), c.keepsIdentifier ? kUpper : QString());
}

INSTANTIATE_TEST_SUITE_P(Close, FrmIDCloseTest,
    ::testing::Values(
        CloseCase{"ok", [](frmID& d) { QTest::mouseClick(d.cmdOk, Qt::LeftButton); }, QDialog::Accepted, true},
        CloseCase{"enter", [](frmID& d) { QTest::keyClick(d.Text1, Qt::Key_Return); }, QDialog::Accepted, true},
        CloseCase{"cancel", [](frmID& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }, QDialog::Rejected,
                  false},
        CloseCase{"escape", [](frmID& d) { QTest::keyClick(d.Text1, Qt::Key_Escape); }, QDialog::Rejected, false},
        CloseCase{"window", [](frmID& d) { d.close(); }, QDialog::Rejected, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmIDTest, EnterDoesNothingWhileTheTextIsNoIdentifier)
{
    // Ten digits are no identifier, so Return leaves the dialog open.
    dialog.Init(kUpper.left(10));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FrmIDTest, FocusSelectsTheWholeText)
{
    dialog.Init(kUpper);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Focus is moved away and the selection cleared first, so any selection seen afterwards comes
    // from Text1 regaining focus.
    dialog.cmdIDNew->setFocus(Qt::OtherFocusReason);
    dialog.Text1->deselect();
    dialog.Text1->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(dialog.Text1->selectedText(), kUpper);
}

TEST_F(FrmIDTest, AskReturnsTheConfirmedIdentifier)
{
    // Ask runs its own modal loop, so this script is queued to run inside it: it types lowercase
    // digits and clicks OK. If another modal widget is up, that widget is closed so the test does
    // not hang.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<frmID*>(QApplication::activeModalWidget());
        if (!shown) {
            ADD_FAILURE() << "no identifier dialog shown";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown->Text1->setText(kLower);
        shown->cmdOk->click();
    });
    // The lowercase text comes back upper-cased.
    EXPECT_EQ(frmID::Ask(nullptr, QString()), kUpper);
}

} // namespace
