/*
 * Drives the editor's element dialogs with real mouse and key events, then checks what the
 * document, the canvas, the stored file and the undo history show afterwards. Each test builds a
 * two-block slide through start(), which hands it to the fixture's startOnStored. The dialogs are
 * modal, so the helpers queue a timer that acts on the active modal widget once it is up, and the
 * callback closes it. The tests check that edits reach the document, that one Ctrl+Z brings back
 * the bytes recorded at opening, and which dialogs redraw the canvas while open and which only
 * after closing.
 */
#include "tests/support/slide_bytes.h"
#include "dialogs/frmDEFIS.h"
#include "dialogs/frmINFIS.h"
#include "dialogs/frmLabel.h"
#include "dialogs/frmProps.h"
#include "dialogs/frmQAP.h"
#include "dialogs/frmText.h"
#include "dialogs/frmTitle.h"
#include "dialogs/text_edit_panel.h"
#include "document/properties.h"
#include "document/text_codec.h"
#include "editing/canvas_controller.h"
#include "editing/canvas_selection.h"
#include "editing/number.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace {

class ElementDialogs : public ShellTest {
protected:
    // A stored slide of the game type with two blocks of one text question and one text answer
    // each, and one free label; the editor is started on it.
    void start(int gameType)
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, gameType);
        // The test with picture questions sets QuestType to 0 and gets no text editor, so 1 here
        // gives the text questions that the dialogs edit.
        slide.SetCProp(CP::QuestType, 1);
        slide.SetCProp(CP::AnserType, 1);
        // Block b gets the question "… 2 + b?" and the answer 2 + b, so block 2 holds "… 2 + 2?"
        // and "4", which the Defis test expects to see.
        for (int b = 1; b <= 2; ++b) {
            const int block = slide.BlockAdd();
            slide.SetQuestText(slide.QuestAdd(block), "Сколько будет 2 + " + std::to_string(b) + "?");
            slide.SetAnserText(slide.AnserAdd(block), std::to_string(2 + b));
        }
        // Places question 1 on the canvas; the marker test presses at a point 3,3 inside this
        // widget.
        slide.WriteQuestPos(1, 100, 100, 60, 27);
        // This free label is the one later reached as cLabel[1] on the canvas and LabelText(0, 1)
        // in the document.
        slide.Label0Add();
        slide.WriteLabelPos(0, 1, 300, 300);
        startOnStored(slide, "Lesson");
    }
    // Double-clicks target, which opens a modal Dialog after the click's events; act works it and
    // closes it. True when the dialog came.
    template <class Dialog>
    static bool doubleClickIntoDialog(QWidget* target, std::function<void(Dialog&)> act)
    {
        // If no modal widget of type Dialog is active when the timer fires, act never runs and
        // false is returned.
        bool shown = false;
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // The timer is tied to this local object, so a timer that has not fired by the return is
        // dropped and cannot act in a later test.
        QObject context;
        QTimer::singleShot(0, &context, [&shown, act] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                shown = true;
                act(*dialog);
            }
        });
        // Runs the event loop long enough for the deferred dialog to open and the timer to reach
        // it.
        QTest::qWait(20);
        return shown;
    }
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        // Making the window active lets shortcuts such as Ctrl+Z reach it; without a focused
        // widget the key goes to the window itself.
        QApplication::setActiveWindow(&window());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

TEST_F(ElementDialogs, TypedQuestionTextShowsAfterClosingIsSavedAndOneCtrlZTakesItBack)
{
    start(GameType::A);
    const auto opened = SlideBytes(Doc());
    const QImage before = window().cQuest[1]->grab().toImage();
    QString shownText;
    // selectAll followed by typing replaces the whole text, and the question must show its old
    // text first.
    ASSERT_TRUE(doubleClickIntoDialog<frmText>(window().cQuest[1], [&shownText](frmText& dialog) {
        auto* box = qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box());
        shownText = box->toPlainText();
        box->selectAll();
        QTest::keyClicks(box, "7 x 8 = ?");
        dialog.cmdClose->click();
    }));
    EXPECT_EQ(shownText, QStringLiteral("Сколько будет 2 + 1?"));
    // The document keeps text in its stored form, so it is decoded before comparing.
    EXPECT_EQ(ToQt(DecodeText(Doc().QuestText(1))), QStringLiteral("7 x 8 = ?"));
    EXPECT_NE(window().cQuest[1]->grab().toImage(), before) << "the canvas shows the new text";

    // Reading the file back from the slide path proves the edit reached the disk and not just the
    // open document.
    window().cmdFileSave->click();
    TAGame stored;
    ASSERT_TRUE(stored.Read(Doc().SlidePath()));
    EXPECT_EQ(DecodeText(stored.QuestText(1)), "7 x 8 = ?");

    // "7 x 8 = ?" is nine characters. One undo must bring back the opening bytes and leave nothing
    // to undo, so the typing session is one step and saving adds none.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), opened) << "nine key strokes are one step";
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(ElementDialogs, DoubleClickOnADefisAnswerEditsTheWholeBlock)
{
    start(GameType::Defis);
    // The answer clicked lies in block 2, and the dialog is expected to hold that block's question
    // and answers, one per line.
    window().SetCurrentBlock(2);
    ASSERT_GT(window().cAnser.size(), 2u);
    ASSERT_TRUE(doubleClickIntoDialog<frmText>(window().cAnser[2], [](frmText& dialog) {
        auto* box = qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box());
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Сколько будет 2 + 2?\n4"));
        // One question line and two answer lines give block 2 two answers, while block 1 keeps its
        // single answer.
        box->setPlainText(QStringLiteral("Q\nA1\nA2"));
        dialog.cmdClose->click();
    }));
    EXPECT_EQ(Doc().AnserCount(2), 2);
    EXPECT_EQ(Doc().AnserCount(1), 1);
    EXPECT_EQ(ToQt(DecodeText(Doc().AnserText(Doc().GetFirstAnserIndex(2) + 2))), QStringLiteral("A2"));
    // The answer widgets are counted again to show that the canvas was rebuilt after the block
    // grew.
    EXPECT_EQ(window().cAnser.size(), 4u) << "the canvas was drawn anew";
}

// The pointer as the window system delivers it: the press goes to whatever widget is on top at
// that place, as under a real X server.
TEST_F(ElementDialogs, PressesOnTheMarkerOfASelectedElementReachTheElement)
{
    start(GameType::A);
    QWindow* screen = window().windowHandle();
    ASSERT_NE(screen, nullptr);
    // The point is 3,3 inside the question, in window coordinates, so the press lands on whatever
    // is on top there, including the selection marker.
    const QPoint corner = window().cQuest[1]->Widget().mapTo(&window(), QPoint(3, 3));
    CanvasSelection& selection = window().CanvasEditing()->Selection();

    QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, corner);
    ASSERT_EQ(selection.SelectionCount(), 1) << "the click selected the question";
    // The 500 ms delay keeps this second click from being taken as a double click with the first.
    QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, corner, 500);
    EXPECT_EQ(selection.SelectionCount(), 1) << "a second click on its marker keeps it selected";

    // The editor opens just after the double click's events, while they are still being delivered.
    bool shown = false;
    // A repeating timer polls during the double click and the wait, because the dialog opens while
    // the double click's events are still being delivered.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (auto* dialog = qobject_cast<frmText*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->cmdClose->click();
        }
    });
    watch.start();
    QTest::mouseDClick(screen, Qt::LeftButton, Qt::NoModifier, corner, 500);
    QTest::qWait(50);
    watch.stop();
    EXPECT_TRUE(shown) << "a double click on the marker opens the question's text";
}

TEST_F(ElementDialogs, PictureQuestionsAndLockedSlidesOpenNoTextEditor)
{
    start(GameType::A);
    // With picture questions a double click on a question opens no text editor; the callback only
    // closes a dialog that came anyway.
    Slides().Edit("picture questions", [](TAGame& doc) { doc.SetCProp(CP::QuestType, 0); });
    EXPECT_FALSE(doubleClickIntoDialog<frmText>(window().cQuest[1], [](frmText& dialog) { dialog.close(); }));
    // A locked slide blocks the text editor on answers as well.
    Slides().Edit("lock", [](TAGame& doc) { doc.SetCProp(CP::Lock, 1); });
    EXPECT_FALSE(doubleClickIntoDialog<frmText>(window().cAnser[1], [](frmText& dialog) { dialog.close(); }));
}

TEST_F(ElementDialogs, LabelEditorChangesTheCanvasLabelAsTheUserTypes)
{
    start(GameType::A);
    ASSERT_GT(window().cLabel.size(), 1u);
    render::ElementLabel* label = window().cLabel[1];
    QString whileTyping;
    ASSERT_TRUE(doubleClickIntoDialog<frmLabel>(label, [&](frmLabel& dialog) {
        qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box())->setPlainText(QStringLiteral("Ответ ниже"));
        // The label is read while the dialog is still open, so this checks that the canvas follows
        // each change.
        whileTyping = label->text();
        dialog.cmdClose->click();
    }));
    EXPECT_EQ(whileTyping, QStringLiteral("Ответ ниже"));
    EXPECT_EQ(ToQt(DecodeText(Doc().LabelText(0, 1))), QStringLiteral("Ответ ниже"));
}

TEST_F(ElementDialogs, TitleButtonNeedsASavedSlideAndRedrawsAfterTheDialog)
{
    start(GameType::A);
    ASSERT_TRUE(clickIntoDialog<frmTitle>(window().cmdTitle, [this](frmTitle& dialog) {
        // The surrounding spaces are dropped both on the canvas and in the stored title.
        qobject_cast<QLineEdit*>(dialog.tCaption->Box())->setText(QStringLiteral(" Умножение "));
        EXPECT_EQ(window().cTitle->text(), QStringLiteral("Умножение")) << "the canvas follows the typing";
        dialog.chkTitleFixed->click();
        dialog.cmdClose->click();
    }));
    EXPECT_EQ(ToQt(DecodeText(Doc().TitleText())), QStringLiteral("Умножение"));
    EXPECT_FALSE(window().cTitle->isHidden());
    EXPECT_EQ(Editor().titleFixed, 0);

    // The command is called through its handler because, on a slide without a folder, the title
    // button is disabled (see the last test).
    Slides().Replace(std::make_unique<TAGame>());  // a slide without a folder
    window().FindCommand("cmdTitle")->handler();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Слайд не был сохранен."));
}

TEST_F(ElementDialogs, DefisDialogShowsBlockOneLiveAndReturnsToTheOverviewInOneStep)
{
    start(GameType::Defis);
    ASSERT_EQ(window().CurrentBlock(), 0);
    const auto opened = SlideBytes(Doc());
    int blockWhileOpen = -1;
    int questLeftWhileOpen = -1;
    ASSERT_TRUE(clickIntoDialog<frmDEFIS>(window().cmdDefis, [&](frmDEFIS& dialog) {
        // While the dialog is open, block 1 is shown even though the overview, block 0, was
        // current before.
        blockWhileOpen = window().CurrentBlock();
        dialog.nQuestX->SetValue(200);
        // Shows the canvas moving with the spin box before OK is pressed.
        questLeftWhileOpen = window().cQuest[1]->x();
        dialog.nAnserT->SetValue(250);
        dialog.cmdOk->click();
    }));
    EXPECT_EQ(blockWhileOpen, 1);
    EXPECT_EQ(questLeftWhileOpen, 200) << "the canvas is drawn while the dialog is open";
    EXPECT_EQ(window().CurrentBlock(), 0);
    EXPECT_EQ(Doc().CPropLong(CP::DefisQuestX), 200);

    // The whole dialog session, including the block switch, is one undo step.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), opened);
}

TEST_F(ElementDialogs, QuestionLooksFromSlidePropertiesShowAfterTheSession)
{
    start(GameType::A);
    const auto opened = SlideBytes(Doc());
    const int textWidth = window().cQuest[1]->width();
    ASSERT_TRUE(clickIntoDialog<frmProps>(window().cmdProps, [&](frmProps& props) {
        // The question looks dialog is opened from inside the slide properties dialog; nothing is
        // drawn until both close.
        ASSERT_TRUE(clickIntoDialog<frmQAP>(props.cmdQuestProps, [&](frmQAP& looks) {
            EXPECT_EQ(looks.windowTitle(), QStringLiteral("Свойства вопроса"));
            looks.optType[2]->click();
            EXPECT_EQ(window().cQuest[1]->width(), textWidth) << "nothing is drawn before the dialogs close";
            looks.cmdClose->click();
        }));
        props.cmdClose->click();
    }));
    EXPECT_EQ(Doc().CPropLong(CP::QuestType), 2);
    EXPECT_EQ(window().Settings().elements.quest.type, 2);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SlideBytes(Doc()), opened);
}

TEST_F(ElementDialogs, InfisSettingsShowOnTheFieldsWhenTheDialogHasClosed)
{
    start(GameType::Infis);
    ASSERT_GT(window().cINFIS.size(), 1u);
    // The field's style sheet stands for its drawn look and is compared before, during and after
    // the dialog.
    const QString look = window().cINFIS[1]->styleSheet();
    ASSERT_TRUE(clickIntoDialog<frmINFIS>(window().cmdInfis, [&](frmINFIS& dialog) {
        dialog.chkBorder->click();
        EXPECT_EQ(window().cINFIS[1]->styleSheet(), look) << "nothing is drawn while the dialog is open";
        dialog.cmdOk->click();
    }));
    EXPECT_NE(window().cINFIS[1]->styleSheet(), look);
    // Undo takes the border setting back and the fields are redrawn to their first look.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window().cINFIS[1]->styleSheet(), look);
}

}  // namespace
