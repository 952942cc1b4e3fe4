/*
 * Checks the main window as built, before any slide is drawn: its caption, fixed size and
 * dark-blue canvas, and every command's caption and tooltip. It also checks a layout in which each
 * control is whole and none overlaps another. Further tests show that resizing leaves every row
 * where it was designed. They also show that the elided title line shortens long paths with an
 * ellipsis, while keeping the file name and the unsaved mark at the end.
 */
#include "document/slide_document.h"
#include "editing/number.h"
#include "editing/slide_editor.h"
#include "shell/app_caption.h"
#include "shell/elided_label.h"
#include "shell/form1.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString EnDash = QString(QChar(0x2013));

TEST(Form1Window, StartsWithCaptionSizeAndDarkBlueCanvas)
{
    SlideEditor editor(std::make_unique<TAGame>());
    Form1 window(editor);
    EXPECT_EQ(window.windowTitle(), AppCaption());
    EXPECT_EQ(window.size(), QSize(800, 600));
    ASSERT_NE(window.picSlide, nullptr);
    EXPECT_EQ(window.picSlide->size(), QSize(794, 490));
    EXPECT_EQ(window.picSlide->BackColor(), 0x204070);
    // 0x00BBGGRR: red 0x70, green 0x40, blue 0x20.
    EXPECT_EQ(window.picSlide->grab().toImage().pixelColor(400, 200), QColor(0x70, 0x40, 0x20));
    // The position and size fields start at "0, 0", and the block box starts at 0.
    EXPECT_EQ(window.sPos->text(), "0, 0");
    EXPECT_EQ(window.sSize->text(), "0, 0");
    EXPECT_EQ(window.sPos->toolTip(), "Положение");
    EXPECT_EQ(window.sSize->toolTip(), "Размер");
    EXPECT_EQ(window.nBlock->Value(), 0);
    EXPECT_EQ(window.nBlock->toolTip(), "Текущий блок");
}

// One expected command: the object name to look up, its exact caption and its tooltip.
struct CommandText {
    const char* name;
    QString caption;
    QString toolTip;  // empty: the window chooses its own
};

TEST(Form1Window, EveryCommandIsThereWithItsCaptionAndToolTip)
{
    const std::vector<CommandText> expected = {
        {"cmdFileNew", "Новый", ""},
        {"cmdFileOpen", "Открыть", ""},
        {"cmdFileSave", "Сохранить", ""},
        {"cmdFileSaveAs", "Копия", ""},
        {"cmdReopen", "Переоткрыть", ""},
        {"cmdProps", "Свойства", ""},
        {"cmdTitle", "Заголовок", ""},
        {"cmdBackground", "Подложка", "Подложка слайда"},
        {"cmdPictures", "Финишинг", "Управление картинками"},
        {"cmdDefis", "DEFIS", ""},
        {"cmdInfis", "INFIS", ""},
        {"cmdOptions", "Опции", ""},
        {"cmdBlockAdd", "Блок +", "Добавить блок"},
        {"cmdBlockRemove", "Блок " + EnDash, "Удалить последний блок"},
        {"cmdBlockPred", "<", "Выбрать предыдущий блок"},
        {"cmdBlockNext", ">", "Выбрать следующий блок"},
        {"cmdControlAdd", "Вопрос +", "Добавить вопрос"},
        {"cmdControlRemove", "Вопрос -", "Удалить последний вопрос"},
        {"cmdLabelAdd", "Надпись +", "Добавить надпись"},
        {"cmdLabelRemove", "Надпись " + EnDash, "Удалить последнюю надпись"},
        {"cmdControlPred", "<", "Выбрать предыдущий элемент"},
        {"cmdControlNext", ">", "Выбрать следующий элемент"},
        {"cmdSelect", "Выбрать", "Выбрать элементы слайда"},
        {"cmdAlign", "Выровнять", "Установить одинаковое положение элементов"},
        {"cmdPosition", "Расставить", "Расставить элементы по вертикали или горизонтали"},
        {"cmdShowAll", "Показать все", "Вывести все элементы в область слайда"},
        {"cmdRedraw", "Перерисовать", "Заново нарисовать слайд"},
        {"chkMode", "Режим игры", "Переключатель режима слайда"},
        {"cmdScreen", "Экран", ""},
        {"cmdMinimize", "_", ""},
        {"cmdHelp", "Справка", ""},
        {"cmdFileExit", "Закрыть", ""},
    };
    SlideEditor editor(std::make_unique<TAGame>());
    Form1 window(editor);
    for (const CommandText& command : expected) {
        SCOPED_TRACE(command.name);
        // Found by object name anywhere under the window. A missing command ends the test at this
        // row, with the trace naming it.
        auto* button = window.findChild<QAbstractButton*>(command.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), command.caption);
        // Where the table leaves the tooltip empty, only its presence is checked.
        if (command.toolTip.isEmpty())
            EXPECT_FALSE(button->toolTip().isEmpty());
        else
            EXPECT_EQ(button->toolTip(), command.toolTip);
    }
    // Every command of the window is in the table.
    EXPECT_EQ(window.Commands().size(), qsizetype(expected.size()) + 1);  // and nBlock
}

// At the window's own size every control is whole: inside the window, not covering another
// one, and at least as wide and high as its text needs.
TEST(Form1Window, LayoutShowsEveryControlWholeAtTheWindowSize)
{
    SlideEditor editor(std::make_unique<TAGame>());
    Form1 window(editor);
    window.show();
    ASSERT_EQ(window.size(), QSize(800, 600));
    // A minimum size hint within 800 by 600 means the layout's contents fit the designed size.
    EXPECT_LE(window.minimumSizeHint().width(), 800);
    EXPECT_LE(window.minimumSizeHint().height(), 600);

    EXPECT_EQ(window.picSlide->size(), QSize(794, 490));
    EXPECT_TRUE(window.rect().contains(window.picSlide->geometry()));

    QList<QWidget*> controls = window.Commands();
    // The status-line widgets are checked together with the commands for bounds and overlap.
    controls << window.sAppTitle << window.sPos << window.sSize;
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->isVisible());
        const QRect box = control->geometry();
        EXPECT_TRUE(window.rect().contains(box));
        EXPECT_FALSE(box.intersects(window.picSlide->geometry()));
        // The title line is left out of the size checks, since it shows a shortened form of its
        // text and may be narrower than the full text.
        if (control != window.sAppTitle) {
            EXPECT_GE(box.width(), control->sizeHint().width());
            EXPECT_GE(box.height(), control->minimumSizeHint().height());
        }
        // Every pair is checked in both orders, and the streamed name says which neighbour
        // overlaps.
        for (QWidget* other : controls)
            if (other != control)
                EXPECT_FALSE(box.intersects(other->geometry())) << other->objectName().toStdString();
    }

    // A long slide path keeps the window's size: the title line shortens what it shows.
    const QString path = "/home/teacher/" + QString("Очень длинное имя папки/").repeated(12) + "Index.qpk";
    window.sAppTitle->setText(path);
    EXPECT_LE(window.minimumSizeHint().width(), 800);
    auto* title = static_cast<ElidedLabel*>(window.sAppTitle);
    // text() keeps the full path. Only ShownText() is shortened: it holds U+2026, ends with the
    // file name and fits the label's contents width.
    EXPECT_EQ(title->text(), path);
    EXPECT_TRUE(title->ShownText().contains(QChar(0x2026)));
    EXPECT_TRUE(title->ShownText().endsWith("Index.qpk"));
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->ShownText()), title->contentsRect().width());
}

// The canvas is one screen pixel per slide pixel, so the window keeps its designed size; and
// should a window manager force a larger one, the rows stay as they were instead of the
// status line taking the room.
TEST(Form1Window, ResizingMovesAndStretchesNoRow)
{
    SlideEditor editor(std::make_unique<TAGame>());
    Form1 window(editor);
    window.show();
    QList<QWidget*> controls = window.Commands();
    controls << window.picSlide;
    const QList<QWidget*> statusLine = {window.sAppTitle, window.sPos, window.sSize};
    // Whole rectangles of the canvas and the commands; top and height of the status line,
    // which may only grow sideways.
    auto places = [&] {
        std::vector<std::string> rects;
        for (QWidget* control : controls + statusLine) {
            const QRect box = control->geometry();
            // For the status line, left and width are written as 0, so sideways growth does not
            // count as a change.
            const bool whole = !statusLine.contains(control);
            rects.push_back(QStringLiteral("%1 %2,%3 %4x%5")
                                .arg(control->objectName())
                                .arg(whole ? box.x() : 0)
                                .arg(box.y())
                                .arg(whole ? box.width() : 0)
                                .arg(box.height())
                                .toStdString());
        }
        return rects;
    };
    const std::vector<std::string> designed = places();

    // Both a larger and a smaller size are refused, and the window stays 800 by 600.
    for (const QSize size : {QSize(1200, 900), QSize(640, 480)}) {
        window.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(window.size(), QSize(800, 600));
        EXPECT_EQ(places(), designed);
    }

    // Lifting the limits lets the resize take effect, as a forced size would. The rows must still
    // match their designed places.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(1000, 900);
    QApplication::processEvents();
    ASSERT_EQ(window.size(), QSize(1000, 900));
    EXPECT_EQ(places(), designed);
}

TEST(Form1Window, TheUnsavedMarkFollowsTheTitleLinePathAndIsNeverShortened)
{
    SlideEditor editor(std::make_unique<TAGame>());
    Form1 window(editor);
    window.show();
    auto* title = static_cast<ElidedLabel*>(window.sAppTitle);
    title->setText("/home/teacher/Слайд/Index.qpk");
    // SetMark adds text shown after the path without changing text().
    title->SetMark(" *");
    EXPECT_EQ(title->text(), "/home/teacher/Слайд/Index.qpk");
    EXPECT_EQ(title->ShownText(), "/home/teacher/Слайд/Index.qpk *");

    const QString path = "/home/teacher/" + QString("Очень длинное имя папки/").repeated(12) + "Index.qpk";
    title->setText(path);
    EXPECT_TRUE(title->ShownText().contains(QChar(0x2026)));
    // Under elision the mark is kept whole, so the shown text still ends with the file name and "
    // *".
    EXPECT_TRUE(title->ShownText().endsWith("Index.qpk *"));
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->ShownText()), title->contentsRect().width());
    // The window caption does not change when the title line does.
    EXPECT_EQ(window.windowTitle(), AppCaption());
}

}  // namespace
