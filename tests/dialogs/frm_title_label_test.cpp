/*
 * Tests for the slide title and label editing dialogs, run against a SlideEditor prepared by the
 * fixture. Each test first fills the slide through Prepare() and then starts the history. Next it
 * wires the dialog to the editor and to a canvas ElementLabel, and calls Init. After that it edits
 * the caption box the way a user would. Every edit must reach the slide at once, and the canvas
 * must show the stored text rather than what was typed. The modal font dialog is driven from a
 * zero-delay timer, so the test can act on it while it is open.
 */
#include "dialogs/frmFont.h"
#include "dialogs/frmLabel.h"
#include "dialogs/frmTitle.h"
#include "dialogs/text_edit_panel.h"
#include "document/properties.h"
#include "document/records.h"
#include "render/picture_surface.h"
#include "tests/dialogs/slide_dialog_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Closes the font dialog that button opens with "Закрыть" after act has changed it.
void AcceptFontDialog(QPushButton* button, const std::function<void(frmFont&)>& act)
{
    // The zero-delay timer is queued before the click, and the modal dialog's own event loop runs
    // it. By then the font dialog is the active modal widget.
    QTimer::singleShot(0, button, [act] {
        auto* font = qobject_cast<frmFont*>(QApplication::activeModalWidget());
        // A failed ASSERT here only returns from the lambda, not from the test.
        ASSERT_NE(font, nullptr);
        act(*font);
        // Clicking OK closes the modal loop and returns control to button->click() below, with the
        // change applied.
        font->cmdOK->click();
    });
    button->click();
}

// Types text into box key by key, as the keyboard does (also characters beyond ASCII).
void Type(QWidget* box, const QString& text)
{
    // The box needs focus, or the key events are not treated as typing in it.
    box->setFocus();
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class FrmTitleTest : public SlideDialogFixture
{
protected:
    // StartHistory runs before the dialog is attached, so everything Prepare() set is the starting
    // state. The three setters must come before Init, which reads them: with titleFixed at 1 the
    // checkbox opens checked.
    void Open()
    {
        StartHistory();
        dialog.SetDoc(&editor);
        dialog.SetCanvasTitle(&canvasTitle);
        dialog.SetTitleFixed(&titleFixed);
        dialog.Init();
    }
    // The title caption is a single-line QLineEdit; labels use a QPlainTextEdit instead.
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(dialog.tCaption->Box()); }

    render::ElementLabel canvasTitle;
    // An editor flag handed to the dialog by pointer. The dialog writes 0 into it when the box is
    // unchecked, and the slide's record is left alone.
    int titleFixed = 1;
    frmTitle dialog;
};

TEST_F(FrmTitleTest, TitleIsStoredTrimmedAndAnEmptyOneIsHidden)
{
    // Opening the dialog must show the stored title both in the box and on the canvas.
    Prepare().SetTitleText(EncodeText("Дроби"));
    Open();
    ASSERT_EQ(Box()->text(), QStringLiteral("Дроби"));
    EXPECT_EQ(canvasTitle.text(), QStringLiteral("Дроби"));

    // setText fires the change at once, with no Enter needed. The surrounding spaces are dropped
    // before storing.
    Box()->setText(QStringLiteral("  Сложение дробей  "));
    EXPECT_EQ(Text(Doc().TitleText()), QStringLiteral("Сложение дробей"));
    EXPECT_EQ(canvasTitle.text(), QStringLiteral("Сложение дробей"));
    EXPECT_FALSE(canvasTitle.isHidden());
    // Going back to the shorter text must shrink the canvas label, so it is resized to its text
    // and not only grown.
    const int wide = canvasTitle.width();
    Box()->setText(QStringLiteral("Дроби"));
    EXPECT_LT(canvasTitle.width(), wide) << "the canvas title fits its text";

    // A title of spaces only trims to empty. It is stored empty and hides the canvas title.
    Box()->setText(QStringLiteral("   "));
    EXPECT_EQ(Text(Doc().TitleText()), QString());
    EXPECT_TRUE(canvasTitle.isHidden());
}

TEST_F(FrmTitleTest, CanvasTitleShowsWhatTheSlideStores)
{
    Open();
    Box()->selectAll();
    // The box is selected first so the typed text replaces the whole title.
    Type(Box(), QStringLiteral("3 × 4 − 1"));
    // × and − cannot be stored in the slide's text encoding and come back as '?'. The canvas must
    // show that stored form too.
    EXPECT_EQ(Text(Doc().TitleText()), QStringLiteral("3 ? 4 ? 1"));
    EXPECT_EQ(canvasTitle.text(), Text(Doc().TitleText())) << "the canvas shows what the player will";
}

TEST_F(FrmTitleTest, SlideNameReplacesTheTitle)
{
    // The subtitle text property is what cmdInsertName puts into the title.
    Prepare().SetTProp(TP::Subtitle, "Урок 5");
    // Both an empty title and an existing one must end up as the subtitle text. Each pass prepares
    // the title again and reopens the dialog.
    for (const char* before : {"", "Старый заголовок"}) {
        Prepare().SetTitleText(EncodeText(before));
        Open();
        dialog.cmdInsertName->click();
        EXPECT_EQ(Text(Doc().TitleText()), QStringLiteral("Урок 5")) << before;
    }
}

TEST_F(FrmTitleTest, OpeningNormalisesTheFontAndTheFixedBoxSetsTheEditorFlag)
{
    // Opening must change the format's bold and background items, while the font name stays as
    // stored.
    Prepare().SetTitleExt(MakeFormat("Tahoma", 16, 2, 0, 204, 0x8CC4FF, 0xFFFFFF));
    Open();
    const Variant ext = Doc().TitleExt();
    EXPECT_EQ(RecordLong(ext, Fmt::FB), 1);
    EXPECT_EQ(RecordLong(ext, Fmt::BC), -1) << "a title has no background";
    EXPECT_EQ(RecordText(ext, Fmt::FN), "Tahoma");
    EXPECT_TRUE(dialog.chkTitleFixed->isChecked());
    dialog.chkTitleFixed->click();
    EXPECT_EQ(titleFixed, 0);
    // Unchecking the fixed box changed only titleFixed; the FB item opening set is still 1.
    EXPECT_EQ(RecordLong(Doc().TitleExt(), Fmt::FB), 1) << "the flag is not the slide's";

    // An italic chosen in the font dialog reaches both the stored format and the canvas font.
    AcceptFontDialog(dialog.cmdFont, [](frmFont& font) { font.fntItalic->click(); });
    EXPECT_EQ(RecordLong(Doc().TitleExt(), Fmt::FI), 1);
    EXPECT_TRUE(canvasTitle.font().italic());
}

class FrmLabelTest : public SlideDialogFixture
{
protected:
    // Two idle-time labels on a game-A slide.
    void TwoLabels()
    {
        // Label0Add adds labels to group 0, which LabelText(0, n) reads with n counted from 1.
        Prepare().SetCProp(CP::Algorithm, GameType::A);
        Prepare().Label0Add();
        Prepare().Label0Add();
    }
    void Open(frmLabel& dialog, int index, render::ElementLabel& canvas)
    {
        dialog.SetDoc(&editor);
        dialog.SetCanvasLabel(&canvas);
        // The canvas label must be set before Init, which fills it from the stored label.
        dialog.Init(index, 0);
    }
    static QPlainTextEdit* Box(frmLabel& dialog) { return qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box()); }

    render::ElementLabel first;
    render::ElementLabel second;
};

TEST_F(FrmLabelTest, CanvasLabelShowsWhatTheSlideStores)
{
    TwoLabels();
    StartHistory();
    frmLabel dialog;
    Open(dialog, 1, first);
    Box(dialog)->selectAll();
    Type(Box(dialog), QStringLiteral("Ответ: 3 × 4"));
    // As with the title, characters outside the stored encoding become '?', and the canvas mirrors
    // the stored text.
    EXPECT_EQ(Text(Doc().LabelText(0, 1)), QStringLiteral("Ответ: 3 ? 4"));
    EXPECT_EQ(first.text(), Text(Doc().LabelText(0, 1))) << "the canvas shows what the player will";
}

TEST_F(FrmLabelTest, EmptyLabelShowsItsPlaceholderWithoutStoringIt)
{
    TwoLabels();
    Prepare().SetLabelText(0, 1, EncodeText(""));
    StartHistory();
    {
        frmLabel dialog;
        Open(dialog, 1, first);
        EXPECT_EQ(Box(dialog)->toPlainText(), QStringLiteral("Надпись"));
        EXPECT_EQ(first.text(), QStringLiteral("Надпись"));
    }
    // The placeholder was only shown, so the stored text stays empty.
    EXPECT_EQ(Text(Doc().LabelText(0, 1)), QString());

    frmLabel dialog;
    Open(dialog, 1, first);
    Box(dialog)->setPlainText(QStringLiteral("Первая строка\nвторая"));
    // Line breaks typed as \n are stored and shown as \r\n.
    EXPECT_EQ(Text(Doc().LabelText(0, 1)), QStringLiteral("Первая строка\r\nвторая"));
    EXPECT_EQ(first.text(), QStringLiteral("Первая строка\r\nвторая"));
}

// The editor opens with its text selected: what the teacher types first replaces the placeholder.
TEST_F(FrmLabelTest, TypingAtOnceReplacesThePlaceholder)
{
    TwoLabels();
    Prepare().SetLabelText(0, 1, EncodeText(""));
    StartHistory();
    frmLabel dialog;
    Open(dialog, 1, first);
    // The dialog is shown so focus and the initial selection behave as in real use. Typing then
    // replaces the selected placeholder instead of adding to it.
    dialog.show();
    Type(Box(dialog), QStringLiteral("Привет"));
    EXPECT_EQ(Text(Doc().LabelText(0, 1)), QStringLiteral("Привет"));
}

TEST_F(FrmLabelTest, SavedTemplateGivesAnotherLabelTheFirstOnesLook)
{
    TwoLabels();
    StartHistory();
    {
        frmLabel dialog;
        Open(dialog, 1, first);
        AcceptFontDialog(dialog.cmdFont, [](frmFont& font) {
            font.fntName->setCurrentItem(font.fntName->findItems(QStringLiteral("Courier New"), Qt::MatchExactly)[0]);
            font.fntSize->setCurrentItem(font.fntSize->findItems(QStringLiteral("14"), Qt::MatchExactly)[0]);
            font.fntBold->setChecked(false);
            font.fntItalic->setChecked(true);
        });
        dialog.cmdParamsSave->click();
    }
    const Variant firstLook = Doc().LabelExt(0, 1);
    ASSERT_EQ(RecordText(firstLook, Fmt::FN), "Courier New");
    ASSERT_EQ(RecordLong(firstLook, Fmt::FI), 1);
    // Label 2 must start with another font, so the later equality comes from reading the template.
    ASSERT_NE(RecordText(Doc().LabelExt(0, 2), Fmt::FN), "Courier New");

    frmLabel dialog;
    Open(dialog, 2, second);
    dialog.cmdParamsRead->click();
    // Every format item from FN up to Count must be copied, not only the font name and italic.
    for (int item = Fmt::FN; item < Fmt::Count; ++item)
        EXPECT_EQ(RecordText(Doc().LabelExt(0, 2), item), RecordText(firstLook, item)) << item;
    EXPECT_TRUE(second.font().italic());
    EXPECT_EQ(second.ForeColor(), RecordLong(firstLook, Fmt::FC));
}

}  // namespace
