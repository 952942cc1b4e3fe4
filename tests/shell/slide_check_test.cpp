/*
 * Tests of the slide check: the checklist dialog that F7 opens, the rows it lists, and how each
 * row leads the editor to the problem's place. Each test builds a game A slide of two blocks with
 * start, leaves out chosen pictures from the slide's folder, and starts the editor on it. It then
 * works the checklist through intoChecklist, which closes the dialog if the test leaves it open so
 * the event loop of the opening call can return. The last test checks that finishing a slide shows
 * the checklist first, but only while the slide has errors.
 */
#include "dialogs/frmCheck.h"
#include "document/properties.h"
#include "document/text_codec.h"
#include "editing/canvas_controller.h"
#include "shell/slide_check.h"
#include "tests/shell/shell_fixture.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

namespace {

class SlideCheck : public ShellTest {
protected:
    // Game A, two blocks of one question and one answer set apart, a title; every picture but
    // the named ones is in the folder.
    void start(const QStringList& missing)
    {
        // The question and answer of block b share an x of 300 * b - 200, so block 1 sits at x 100
        // and block 2 at x 400, with questions at y 100 and answers at y 300; nothing overlaps
        // until a test moves something.
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        slide.SetTitleText(EncodeText("Урок"));
        for (int b = 1; b <= 2; ++b) {
            slide.BlockAdd();
            slide.WriteQuestPos(slide.QuestAdd(b), 300 * b - 200, 100, 40, 40);
            slide.WriteAnserPos(slide.AnserAdd(b), 300 * b - 200, 300, 40, 40);
        }
        folder = makeFolder("Lesson");
        // Picture names pair with block and element: Q0201 is the picture of block 2, question 1,
        // as the first test's row text expects.
        for (const char* name : {"Q0101", "A0101", "Q0201", "A0201"})
            if (!missing.contains(QLatin1String(name)))
                writePicture(name);
        startOnStored(slide, "Lesson");
    }
    void writePicture(const QString& name)
    {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(folder + name, "BMP"));
    }
    // Runs open, which shows the checklist, lets act work it and closes it if act left it open.
    bool intoChecklist(const std::function<void()>& open, const std::function<void(frmCheck&)>& act)
    {
        return intoDialog<frmCheck>(open, [act](frmCheck& dialog) {
            act(dialog);
            if (dialog.isVisible())
                dialog.cmdClose->click();
        });
    }
    void pressF7()
    {
        // Key events go to the focus widget, so the editor window is made active first and the
        // widget that has focus gets the key, or the window when nothing has focus.
        QApplication::setActiveWindow(&window());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, Qt::Key_F7);
    }
    // Index of the first problem with that code in the dialog's list, or -1 when the check did not
    // report it.
    static int find(const frmCheck& dialog, const std::string& code)
    {
        for (size_t i = 0; i < dialog.Problems().size(); ++i)
            if (dialog.Problems()[i].code == code)
                return int(i);
        return -1;
    }
    QString folder;
};

TEST_F(SlideCheck, DoubleClickOnAMissingPictureSelectsThatQuestionInTheOverview)
{
    start({"Q0201"});
    // Starts in block 1 so that the jump to the overview (block 0) is visible afterwards.
    window().SetCurrentBlock(1);
    ASSERT_TRUE(intoChecklist([this] { pressF7(); }, [](frmCheck& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка слайда"));
        const int missing = find(dialog, "missing-picture");
        ASSERT_GE(missing, 0);
        QTreeWidgetItem* row = dialog.ProblemRow(missing);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(0), QStringLiteral("Блок 2, вопрос 1: нет картинки Q0201"));
        EXPECT_EQ(row->parent()->text(0), QStringLiteral("Блок 2"));
        QWidget* viewport = dialog.lstProblems->viewport();
        const QPoint at = dialog.lstProblems->visualItemRect(row).center();
        // A click before the double click, so the row is pressed and selected the way a real
        // double click begins.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }));
    EXPECT_EQ(window().CurrentBlock(), 0);
    const CanvasSelection& selection = window().CanvasEditing()->Selection();
    ASSERT_EQ(selection.SelectionCount(), 1);
    // In the overview the question of block 2 is the second question widget, so it is the one
    // selected.
    EXPECT_EQ(selection.Sel(1), window().cQuest[2]);
}

TEST_F(SlideCheck, BlockProblemsOpenTheBlockView)
{
    start({});
    // A third block with one question and no answer, which the check reports as no-answers.
    Slides().Edit("block", [](TAGame& doc) { doc.QuestAdd(doc.BlockAdd()); });
    ASSERT_TRUE(intoChecklist([this] { pressF7(); }, [](frmCheck& dialog) {
        const int noAnswers = find(dialog, "no-answers");
        ASSERT_GE(noAnswers, 0);
        // Emitted directly rather than clicked; activation alone must lead to block 3's own view,
        // not the overview.
        emit dialog.lstProblems->itemActivated(dialog.ProblemRow(noAnswers), 0);
    }));
    EXPECT_EQ(window().CurrentBlock(), 3);
}

TEST_F(SlideCheck, EveryMessageReadsWholeInTheOpenedList)
{
    start({});
    // Answers piled on questions: the overlap messages name two elements each.
    Slides().Edit("pile", [](TAGame& doc) {
        // Both answers move onto question 1's square at 100,100, so each overlap row names two of
        // the three piled elements.
        for (int a = 1; a <= 2; ++a)
            doc.WriteAnserPos(a, 100, 100, 40, 40);
    });
    ASSERT_TRUE(intoChecklist([this] { pressF7(); }, [](frmCheck& dialog) {
        ASSERT_GE(find(dialog, "overlap"), 0);
        const QAbstractItemView* list = dialog.lstProblems;
        // The column must be at least as wide as its widest message, and the dialog must still fit
        // within the screen's usable width.
        EXPECT_GE(dialog.lstProblems->header()->sectionSize(0), list->sizeHintForColumn(0))
            << "no message is cut short";
        EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
    }));
}

TEST_F(SlideCheck, EachKindOfProblemLeadsToItsPlace)
{
    struct Row {
        const char* what;
        LintKind kind;
        int block, element, labelMode;
        int expectBlock, expectState;
        std::function<render::CanvasElement*(Form1&)> expectSelected;  // nullptr: nothing selected
    };
    // Each row resets to state 0 and block 1 first, so an expected block of 0 or state 1 shows
    // that GoToProblem moved the view.
    const Row rows[] = {
        {"answer", LintKind::Anser, 2, 2, 0, 0, 0, [](Form1& w) -> render::CanvasElement* { return w.cAnser[2]; }},
        {"game-time label", LintKind::Label, 0, 1, 1, 0, 1, [](Form1& w) -> render::CanvasElement* { return w.cLabel[1]; }},
        {"block without answers", LintKind::Anser, 2, 0, 0, 2, 0, nullptr},
        {"the slide", LintKind::Slide, 0, 0, 0, 0, 0, nullptr},
    };
    start({});
    Slides().Edit("labels", [](TAGame& doc) {
        // A label for each mode: the game-time label row with labelMode 1 expects state 1 and
        // cLabel[1] selected.
        doc.Label0Add();
        doc.WriteLabelPos(1, doc.Label1Add(), 10, 600);
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        window().SetState(0);
        window().SetCurrentBlock(1);
        LintProblem problem;
        problem.kind = row.kind;
        problem.block = row.block;
        problem.element = row.element;
        problem.labelMode = row.labelMode;
        GoToProblem(window(), problem);
        EXPECT_EQ(window().CurrentBlock(), row.expectBlock);
        EXPECT_EQ(window().State(), row.expectState);
        const CanvasSelection& selection = window().CanvasEditing()->Selection();
        if (!row.expectSelected) {
            EXPECT_EQ(selection.SelectionCount(), 0);
            continue;
        }
        ASSERT_EQ(selection.SelectionCount(), 1);
        EXPECT_EQ(selection.Sel(1), row.expectSelected(window()));
    }
}

TEST_F(SlideCheck, RecheckFindsTheSlideClean)
{
    start({"A0101"});
    ASSERT_TRUE(intoChecklist([this] { pressF7(); }, [this](frmCheck& dialog) {
        // Opened by F7 with one error, the checklist shows no continue button; that button appears
        // only when finishing opens it.
        EXPECT_EQ(dialog.sSummary->text(), QStringLiteral("Ошибок: 1, предупреждений: 0"));
        EXPECT_EQ(dialog.lstProblems->topLevelItemCount(), 1);
        EXPECT_FALSE(dialog.cmdContinue->isVisible());
        // Writing the missing picture while the dialog is open and pressing recheck must refresh
        // the summary and empty the list.
        writePicture("A0101");
        dialog.cmdRecheck->click();
        EXPECT_EQ(dialog.sSummary->text(), QStringLiteral("Замечаний нет."));
        EXPECT_EQ(dialog.lstProblems->topLevelItemCount(), 0);
    }));
}

TEST_F(SlideCheck, FinishingShowsTheChecklistFirstWhileTheSlideHasErrors)
{
    struct Row {
        const char* what;
        QStringList missing;
        const char* button;  // pressed in the checklist; nullptr: no checklist expected
        bool finishingRuns;
    };
    const Row rows[] = {
        {"clean slide: straight on", {}, nullptr, true},
        {"errors, closed", {"Q0101"}, "cmdClose", false},
        {"errors, go on anyway", {"Q0101"}, "cmdContinue", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        start(row.missing);
        int finishing = 0;
        // The finishing command is replaced by a counter, so a count of 1 means finishing went
        // ahead after, or without, the checklist.
        window().SetCommandHandler("cmdPictures", [&finishing] { ++finishing; });
        const bool shown = intoChecklist([this] { window().cmdPictures->click(); }, [&row](frmCheck& dialog) {
            EXPECT_TRUE(dialog.cmdContinue->isVisible());
            dialog.findChild<QPushButton*>(row.button)->click();
        });
        EXPECT_EQ(shown, row.button != nullptr);
        EXPECT_EQ(finishing, row.finishingRuns ? 1 : 0);
        EndEditor();
        // Each row starts again from start; removing the folder keeps a picture written for an
        // earlier row from hiding the next row's missing one.
        QDir(folder).removeRecursively();
    }
}

}  // namespace
