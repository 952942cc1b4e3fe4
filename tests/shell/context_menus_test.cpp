/*
 * Drives the main window's context menus with simulated right clicks on canvas elements. `start`
 * stores a slide with the given game type, element types and answer counts per block, opens it and
 * makes the window active. `rightClick` presses the button, lets a callback act on the popup that
 * opens, then releases. `choose` picks an item by making it the active action and pressing Return.
 * The tests check which menu opens and where, which items are enabled for which element types, and
 * what chosen items do to the document, the selection, the stacking order, dialogs and the
 * scripted service requests.
 */
#include "dialogs/frmCheck.h"
#include "dialogs/frmMenu.h"
#include "dialogs/frmText.h"
#include "dialogs/text_edit_panel.h"
#include "document/properties.h"
#include "editing/canvas_controller.h"
#include "shell/menu_wiring.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// The real main window with its context menus, opened by right clicks on the canvas.
class ContextMenus : public ShellTest {
protected:
    // A stored slide of the game type with the answers per block given; each block has one
    // question. Question i stands at (20 + 90 (i - 1), 40), its answers below it.
    void start(int gameType, std::vector<int> ansersPerBlock, int questType = 1, int anserType = 1, int labels = 1)
    {
        // Answers are numbered across blocks: with {3, 3}, block 1 holds answers 1–3 and block 2
        // holds answers 4–6.
        TAGame slide;
        slide.SetCProp(CP::Algorithm, gameType);
        slide.SetCProp(CP::QuestType, questType);
        slide.SetCProp(CP::AnserType, anserType);
        for (size_t b = 0; b < ansersPerBlock.size(); ++b) {
            const int block = slide.BlockAdd();
            slide.WriteQuestPos(slide.QuestAdd(block), 20 + 90 * int(b), 40, 80, 30);
            // Answer a of block b stands at (20 + 90·b, 100 + 40·a). For example, the third answer
            // of the second block is at (110, 180).
            for (int a = 0; a < ansersPerBlock[b]; ++a)
                slide.WriteAnserPos(slide.AnserAdd(block), 20 + 90 * int(b), 100 + 40 * a, 80, 30);
        }
        // Labels belong to block 0 and stand at x = 300 + 60·k, so the first label is at (360,
        // 400).
        for (int k = 1; k <= labels; ++k)
            slide.WriteLabelPos(0, slide.Label0Add(), 300 + 60 * k, 400);
        startOnStored(slide, "Lesson");
        QApplication::setActiveWindow(&window());
        // An `ASSERT` here leaves only this helper; the calling test continues.
        ASSERT_NE(menus(), nullptr);
    }
    frmMenu* menus() { return WindowMenus(window()); }
    CanvasSelection& sel() { return window().CanvasEditing()->Selection(); }
    // A right click in the middle of w (or at `at`, in w's pixels); act works the menu that opens.
    QMenu* rightClick(QWidget* w, const std::function<void(QMenu&)>& act, std::optional<QPoint> at = {})
    {
        const QPoint point = at.value_or(w->rect().center());
        // The press happens inside `withPopup`, so the callback runs on the menu that the press
        // opens.
        QMenu* menu = withPopup([&] { QTest::mousePress(w, Qt::RightButton, {}, point); }, act);
        // Releasing after the callback completes the click once the menu has been handled.
        QTest::mouseRelease(w, Qt::RightButton, {}, point);
        return menu;
    }
    // Chooses the item as a teacher would: it becomes the active one and Return takes it.
    static std::function<void(QMenu&)> choose(QAction* item)
    {
        return [item](QMenu& menu) {
            // Return triggers the active action, the same way a keyboard choice would.
            menu.setActiveAction(item);
            QTest::keyClick(&menu, Qt::Key_Return);
        };
    }
};

TEST_F(ContextMenus, EachRightClickOpensItsMenuAtThePointer)
{
    start(GameType::A, {1, 1});
    const QPoint pointer(200, 150);
    struct Case {
        const char* name;
        QWidget* target;
        QMenu* menu;
    };
    const std::vector<Case> cases = {
        {"question", window().cQuest[2], menus()->mnuQuestPopup},
        {"answer", window().cAnser[1], menus()->mnuAnserPopup},
        {"label", window().cLabel[1], menus()->mnuLabelPopup},
        {"title", window().cTitle, menus()->mnuTitlePopup},
        {"empty canvas", window().picSlide, menus()->mnuSlidePopup},
    };
    for (const Case& c : cases) {
        // The scripted cursor answer, not the click point, is where the menu must appear.
        services.cursorAnswers = {pointer};
        QPoint shownAt;
        // For the empty canvas, the test clicks at (780, 470), away from the questions at x 20–190
        // and the label at (360, 400).
        const std::optional<QPoint> at =
            c.target == window().picSlide ? std::optional(QPoint(780, 470)) : std::nullopt;
        // Opening and closing a menu must leave the stored bytes unchanged.
        const auto before = SlideBytes(Doc());
        QMenu* opened = rightClick(c.target, [&](QMenu& menu) {
            shownAt = menu.pos();
            closeMenu(menu);
        }, at);
        EXPECT_EQ(opened, c.menu) << c.name;
        EXPECT_EQ(shownAt, pointer) << c.name;
        EXPECT_FALSE(c.menu->isVisible()) << c.name;
        EXPECT_EQ(SlideBytes(Doc()), before) << c.name;
        // Merely opening a menu must request no file or color dialog.
        EXPECT_TRUE(services.openRequests.empty() && services.colorRequests.empty()) << c.name;
    }
    // The question's press made it the only selected element and recorded its number.
    rightClick(window().cQuest[2], closeMenu);
    EXPECT_EQ(sel().pQuestIndex, 2);
    EXPECT_EQ(sel().SelectionCount(), 1);
}

TEST_F(ContextMenus, PictureAndTextItemsFollowTheElementTypes)
{
    struct Case {
        int questType, anserType;
        bool questPicture, anserPicture;
    };
    // 1: text, 0: picture, 2: area.
    const std::vector<Case> cases = {{1, 1, false, false}, {0, 0, true, true}, {2, 1, true, false}, {1, 2, false, true}};
    start(GameType::A, {1});
    for (const Case& c : cases) {
        // The element types change in place between cases, without reopening the slide.
        Slides().Edit("types", [&](TAGame& doc) {
            doc.SetCProp(CP::QuestType, c.questType);
            doc.SetCProp(CP::AnserType, c.anserType);
        });
        bool questPicture = false, questText = false, anserPicture = false, anserText = false;
        rightClick(window().cQuest[1], [&](QMenu& menu) {
            // The enabled states are read while the popup is still open.
            questPicture = menus()->mnuQuestPicture->isEnabled();
            questText = menus()->mnuQuestText->isEnabled();
            menu.close();
        });
        rightClick(window().cAnser[1], [&](QMenu& menu) {
            anserPicture = menus()->mnuAnserPicture->isEnabled();
            anserText = menus()->mnuAnserText->isEnabled();
            menu.close();
        });
        EXPECT_EQ(questPicture, c.questPicture) << c.questType;
        EXPECT_EQ(questText, !c.questPicture) << c.questType;
        EXPECT_EQ(anserPicture, c.anserPicture) << c.anserType;
        EXPECT_EQ(anserText, !c.anserPicture) << c.anserType;
    }
}

TEST_F(ContextMenus, SendToBackPutsTheQuestionBehindTheOthersAndClearsTheSelection)
{
    start(GameType::A, {1, 1, 1});
    QWidget* third = window().cQuest[3];
    // Overlapping the second question, so that the order shows where they meet.
    third->move(window().cQuest[2]->pos() + QPoint(10, 5));
    rightClick(third, choose(menus()->mnuQuestSendToBack));
    EXPECT_EQ(sel().SelectionCount(), 0);
    EXPECT_EQ(sel().pQuestIndex, 0);
    // `childAt` returns the topmost widget at the point. This point lies inside both questions, so
    // the second must now be on top.
    const QPoint shared = window().cQuest[2]->geometry().bottomRight() - QPoint(2, 2);
    EXPECT_EQ(window().picSlide->childAt(shared), window().cQuest[2]);
    // A smaller child index means further back, so the third question must precede every other
    // element.
    const QObjectList stack = window().picSlide->children();
    for (QWidget* other : std::vector<QWidget*>{window().cQuest[1], window().cQuest[2], window().cAnser[1], window().cLabel[1]})
        EXPECT_LT(stack.indexOf(third), stack.indexOf(other));
}

TEST_F(ContextMenus, RightClickOnTheEmptyCanvasOfABlockViewOnlyClearsTheSelection)
{
    start(GameType::A, {1, 1});
    // Shows block 1 on its own before the right click.
    window().SetCurrentBlock(1);
    QTest::mouseClick(window().cQuest[1], Qt::LeftButton);
    ASSERT_EQ(sel().SelectionCount(), 1);
    // In a block view, no menu opens on the empty canvas; the right click only clears the
    // selection.
    EXPECT_EQ(rightClick(window().picSlide, closeMenu, QPoint(780, 470)), nullptr);
    EXPECT_EQ(sel().SelectionCount(), 0);
}

// "Текст" of an answer edits that answer; in DEFIS the block that holds it, question and answers.
TEST_F(ContextMenus, AnswerTextOpensTheEditorOfTheAnswerOrOfItsDefisBlock)
{
    struct Case {
        int gameType;
        int answer;
        QString shown;
    } const cases[] = {
        {GameType::Defis, 5, QStringLiteral("q2\na4\na5\na6")},
        {GameType::Defis, 3, QStringLiteral("q1\na1\na2\na3")},
        {GameType::A, 5, QStringLiteral("a5")},
    };
    for (const Case& c : cases) {
        // Combines both values into one number, such as 205 for the first case, so failures name
        // the case.
        SCOPED_TRACE(c.gameType * 100 + c.answer);
        // Each case restarts with a fresh slide of two blocks holding three answers each.
        start(c.gameType, {3, 3});
        Slides().Edit("texts", [](TAGame& doc) {
            for (int q = 1; q <= 2; ++q)
                doc.SetQuestText(q, "q" + std::to_string(q));
            for (int a = 1; a <= 6; ++a)
                doc.SetAnserText(a, "a" + std::to_string(a));
        });
        QString shown;
        // `intoDialog` runs the first action and gives the dialog that opens to the second; it
        // reports whether one opened.
        const bool opened = intoDialog<frmText>(
            [&] { rightClick(window().cAnser[c.answer], choose(menus()->mnuAnserText)); },
            [&](frmText& dialog) {
                shown = qobject_cast<QPlainTextEdit*>(dialog.tCaption->Box())->toPlainText();
                // The dialog is rejected, so nothing edited is kept.
                dialog.reject();
            });
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ContextMenus, SlideMenuOpensTheChecklist)
{
    start(GameType::A, {1});
    EXPECT_TRUE(intoDialog<frmCheck>(
        [&] { rightClick(window().picSlide, choose(menus()->mnuSlideCheck), QPoint(780, 470)); },
        [](frmCheck& dialog) { dialog.reject(); }));
}

TEST_F(ContextMenus, SlideMenuRunsTheSlideCommands)
{
    start(GameType::A, {1});
    // The scripted color reply must reach the document unchanged.
    services.colorAnswers = {0x0A0B0C};
    rightClick(window().picSlide, choose(menus()->mnuSlideColor), QPoint(780, 470));
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), 0x0A0B0C);
    // Only the open request and its title are checked; the request gets no scripted answer.
    rightClick(window().picSlide, choose(menus()->mnuSlidePicture), QPoint(780, 470));
    ASSERT_EQ(services.openRequests.size(), 1u);
    EXPECT_EQ(services.openRequests[0].title, "Поиск подложки слайда");
}

}  // namespace
