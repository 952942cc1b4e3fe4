/*
 * Tests the marker attached to text boxes. Characters that Windows-1251 cannot store are tracked
 * as the user types or as text is set, highlighted in the box, and listed in a bar whose replace
 * button swaps the common ones for plain look-alikes. The same checks run on one-line, plain and
 * rich text boxes, then on a box without a layout, then in the real properties dialog, where the
 * replaced text must reach the document. Each pass builds its widgets under a local dialog, so
 * every case starts fresh.
 */
#include "dialogs/cp1251_marker.h"
#include "dialogs/frmProps.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "tests/support/scripted_services.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Types text as the keyboard does, one key press per character (any character, not only Latin-1).
void Type(QWidget* box, const QString& text)
{
    for (const QChar ch : text) {
        // The key code is 0, so only the event's text carries the character; characters without a
        // key of their own reach the box this way.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &release);
    }
}

QString TextOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

// Whether the box shows the mark's colour anywhere.
bool ShowsMarkColour(QWidget* box)
{
    // Every pixel of the grabbed box is compared with the exact colour; a single matching pixel is
    // enough.
    const QImage shot = box->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == QColor(255, 190, 190))
                return true;
    return false;
}

struct BoxKind {
    const char* name;
    std::function<QWidget*()> make;
};

const BoxKind kBoxes[] = {
    {"one line", [] { return new QLineEdit; }},
    {"plain text", [] { return new QPlainTextEdit; }},
    {"rich text", [] { return new QTextEdit; }},
};

TEST(Cp1251Marker, MarksAsTypedAndReplacesWithPlainLookAlikes)
{
    for (const BoxKind& kind : kBoxes) {
        SCOPED_TRACE(kind.name);
        QWidget dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QWidget* box = kind.make();
        layout->addWidget(box);
        layout->addWidget(new QPushButton(QStringLiteral("Закрыть")));  // next in the focus chain
        Cp1251Marker* marker = AttachCp1251Marker(box);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        box->setFocus();
        // Nothing has been typed yet, so the bar stays hidden.
        EXPECT_FALSE(marker->Bar()->isVisible());

        Type(box, QStringLiteral("3 × 4 − 1 = 11"));
        EXPECT_EQ(marker->Unstorable(), QStringLiteral("×−"));
        // In "3 × 4 − 1 = 11", × sits at index 2 and − at index 6, one character each, and these
        // are the two marks the test expects.
        const QVector<QPair<int, int>> marked = {{2, 1}, {6, 1}};
        EXPECT_EQ(marker->Marked(), marked);
        EXPECT_TRUE(ShowsMarkColour(box));
        EXPECT_TRUE(marker->Bar()->isVisible());
        EXPECT_TRUE(marker->cmdReplace->isVisible());
        EXPECT_EQ(marker->cmdReplace->text(), QStringLiteral("Заменить: × → x, − → -"));

        QTest::mouseClick(marker->cmdReplace, Qt::LeftButton);
        EXPECT_EQ(TextOf(box), QStringLiteral("3 x 4 - 1 = 11"));
        EXPECT_TRUE(marker->Unstorable().isEmpty());
        EXPECT_FALSE(marker->Bar()->isVisible());
        EXPECT_FALSE(ShowsMarkColour(box));
        // The focus stays in the box, and one undo takes the whole replacement back.
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Ctrl+Z bringing back both characters at once shows that the replacement was one undoable
        // edit.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(TextOf(box), QStringLiteral("3 × 4 − 1 = 11"));
    }
}

TEST(Cp1251Marker, StorableTypographyIsLeftAloneAndCharactersWithoutStandInStayMarked)
{
    const struct {
        QString text;
        QString unstorable;
        bool replaceOffered;
    } rows[] = {
        {QStringLiteral("«Ёлка» — “ок” … №5 €"), QString(), false},
        {QStringLiteral("S = πr²"), QStringLiteral("π²"), false},
        {QStringLiteral("2 ≤ x × 3"), QStringLiteral("≤×"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QWidget dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new QLineEdit;
        layout->addWidget(box);
        Cp1251Marker* marker = AttachCp1251Marker(box);
        dialog.show();
        box->setText(row.text);
        EXPECT_EQ(marker->Unstorable(), row.unstorable);
        EXPECT_EQ(marker->Bar()->isVisible(), !row.unstorable.isEmpty());
        EXPECT_EQ(marker->cmdReplace->isVisible(), row.replaceOffered);
        // Called even when no button is shown, to check that characters without a look-alike stay
        // in place.
        marker->ReplaceCommon();
        // What has no stand-in is never touched.
        for (const QChar ch : row.unstorable)
            if (!QStringLiteral("×≤").contains(ch))
                EXPECT_TRUE(box->text().contains(ch));
    }
}

TEST(Cp1251Marker, BoxWithoutLayoutGetsTheLineUnderIt)
{
    QWidget dialog;
    dialog.resize(300, 200);
    auto* box = new QLineEdit(&dialog);
    box->setGeometry(10, 10, 200, 24);
    Cp1251Marker* marker = AttachCp1251Marker(box);
    // Attaching a second time returns the same marker.
    EXPECT_EQ(AttachCp1251Marker(box), marker);
    dialog.show();
    box->setText(QStringLiteral("5 × 5"));
    // The box moves after the text is set, so the bar must follow the box's new geometry: at or
    // below its bottom edge, level with its left edge.
    box->move(20, 40);
    EXPECT_TRUE(marker->Bar()->isVisible());
    EXPECT_GE(marker->Bar()->y(), box->geometry().bottom());
    EXPECT_EQ(marker->Bar()->x(), box->x());
}

// The slide name of the slide properties dialog: what the replacement leaves is what is stored.
TEST(Cp1251Marker, ReplacementInADialogBoxIsStored)
{
    ScriptedServices os;
    SlideEditor editor{std::make_unique<TAGame>()};
    frmProps dialog;
    dialog.SetDoc(&editor);
    dialog.Init();
    Cp1251Marker* marker = AttachCp1251Marker(dialog.tSubtitle);
    dialog.show();
    // Init fills the box from the slide, so it is emptied before typing.
    dialog.tSubtitle->clear();
    Type(dialog.tSubtitle, QStringLiteral("3 × 4"));
    EXPECT_EQ(marker->Unstorable(), QStringLiteral("×"));
    marker->cmdReplace->click();
    // The replace click alone updates the document's subtitle; the dialog is neither accepted nor
    // closed.
    EXPECT_EQ(editor.Doc().TProp(TP::Subtitle), "3 x 4");
    EXPECT_TRUE(dialog.tSubtitle->isVisible());
}

}  // namespace
