#include "dialogs/cp1251_marker.h"

#include "document/cp1251.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QColor kMarkColor(255, 190, 190);

bool Storable(char32_t ch)
{
    // A negative code from Cp1251Code means the charset lacks the character; zero and above count
    // as storable.
    return Cp1251Code(ch) >= 0;
}

// The characters of a text with their place in UTF-16 units.
template <class Visit>
void ForEachCharacter(const QString& text, Visit visit)
{
    for (int i = 0; i < text.size();) {
        // A high surrogate counts as a pair only when a low one follows; a lone surrogate is
        // visited alone with length 1. For 'a', an astral character and 'b' the visits start at 0,
        // 1 and 3 with lengths 1, 2 and 1.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t ch = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const int length = pair ? 2 : 1;
        visit(ch, i, length);
        i += length;
    }
}

// The selection spans length UTF-16 units, so a surrogate pair is marked whole.
QTextEdit::ExtraSelection Mark(QTextDocument* document, int position, int length)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(position);
    mark.cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    mark.format.setBackground(kMarkColor);
    mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.format.setUnderlineColor(Qt::red);
    return mark;
}

}  // namespace

// The box is the QObject parent, so the marker goes with the box and AttachCp1251Marker finds it
// as a direct child.
Cp1251Marker::Cp1251Marker(QWidget* textBox) : QObject(textBox), box_(textBox)
{
    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("fraCp1251"));
    sUnstorable = new QLabel(bar_);
    sUnstorable->setObjectName(QStringLiteral("sUnstorable"));
    sUnstorable->setStyleSheet(QStringLiteral("color: #a00000"));
    sUnstorable->setWordWrap(true);
    cmdReplace = new QPushButton(bar_);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdReplace->setToolTip(QStringLiteral("Заменить похожими знаками, которые сохранятся"));
    // Clicking it leaves the focus and the caret in the box, so the teacher goes on typing.
    cmdReplace->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sUnstorable, 1);
    row->addWidget(cmdReplace);
    bar_->hide();
    PlaceBar();
    connect(cmdReplace, &QPushButton::clicked, this, &Cp1251Marker::ReplaceCommon);

    // Only these three kinds refresh on change; any other widget gets just the Refresh below, with
    // an empty Text.
    if (auto* line = qobject_cast<QLineEdit*>(box_))
        connect(line, &QLineEdit::textChanged, this, &Cp1251Marker::Refresh);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box_))
        connect(plain, &QPlainTextEdit::textChanged, this, &Cp1251Marker::Refresh);
    else if (auto* rich = qobject_cast<QTextEdit*>(box_))
        connect(rich, &QTextEdit::textChanged, this, &Cp1251Marker::Refresh);
    Refresh();
}

// In a layout the box is swapped for a column of the box and the line, so the dialog's layout
// (box, grid or form) keeps its shape; without one the line floats under the box.
void Cp1251Marker::PlaceBar()
{
    QWidget* parent = box_->parentWidget();
    // replaceWidget also finds the box in a nested layout.
    if (QLayout* layout = parent ? parent->layout() : nullptr) {
        auto* column = new QWidget(parent);
        column->setObjectName(box_->objectName() + QStringLiteral("Column"));
        auto* inside = new QVBoxLayout;
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(2);
        // replaceWidget returns the item that held the box, or null when the box is not in that
        // layout; then the column is discarded and the bar floats.
        if (QLayoutItem* replaced = layout->replaceWidget(box_, column)) {
            delete replaced;
            column->setLayout(inside);
            inside->addWidget(box_, 1);
            inside->addWidget(bar_);
            // The line keeps its room while hidden, so the buttons of the dialog stay where the
            // teacher's pointer is when it comes or goes.
            QSizePolicy keep = bar_->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            bar_->setSizePolicy(keep);
            // Reserves the button's height, so the kept room fits the button.
            bar_->setMinimumHeight(cmdReplace->sizeHint().height());
            // The column takes the box's size policy, so the outer layout stretches it as it
            // stretched the box.
            column->setSizePolicy(box_->sizePolicy());
            column->show();
            return;
        }
        delete inside;
        delete column;
    }
    floating_ = true;
    // A floating bar sits on the box's parent and eventFilter positions it; a box without a parent
    // carries the bar as its own child.
    bar_->setParent(parent ? parent : box_);
    box_->installEventFilter(this);
}

bool Cp1251Marker::eventFilter(QObject* watched, QEvent* event)
{
    // A box at y 20 with height 30 has bottom 49, so the bar starts at y 51, as wide as the box.
    if (watched == box_ && floating_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QRect r = box_->geometry();
        bar_->setGeometry(r.left(), r.bottom() + 2, r.width(), bar_->sizeHint().height());
    }
    return QObject::eventFilter(watched, event);
}

QString Cp1251Marker::Text() const
{
    if (auto* line = qobject_cast<QLineEdit*>(box_))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box_))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box_))
        return rich->toPlainText();
    return {};
}

void Cp1251Marker::Refresh()
{
    QString unstorable;
    QStringList names, replacements;
    QVector<QPair<int, int>> marked;
    ForEachCharacter(Text(), [&](char32_t ch, int position, int length) {
        if (Storable(ch))
            return;
        marked.append({position, length});
        const QString character = QString::fromUcs4(&ch, 1);
        if (unstorable.contains(character))
            return;
        unstorable += character;
        names << character;
        const std::string standIn = PlainStandIn(ch);
        if (!standIn.empty())
            replacements << character + QStringLiteral(" → ") + QString::fromStdString(standIn);
    });
    // Compared before marked_ is overwritten; typing a storable character in front of a mark
    // shifts it and also counts as a change.
    const bool changed = marked != marked_;
    unstorable_ = unstorable;
    marked_ = marked;
    ShowMarks();
    if (unstorable_.isEmpty()) {
        bar_->hide();
    } else {
        sUnstorable->setText(QStringLiteral("В слайде станут «?»: ") + names.join(QLatin1Char(' ')));
        cmdReplace->setText(QStringLiteral("Заменить: ") + replacements.join(QStringLiteral(", ")));
        cmdReplace->setVisible(!replacements.isEmpty());
        bar_->show();
        // A floating bar is a sibling of other widgets, so it is raised to stay on top of them.
        if (floating_)
            bar_->raise();
    }
    if (changed)
        emit marksChanged();
}

void Cp1251Marker::ShowMarks()
{
    if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        // A one-line box has no extra selections; formats given as input-method attributes
        // (relative to the cursor) colour parts of its text.
        QList<QInputMethodEvent::Attribute> formats;
        QTextCharFormat format;
        format.setBackground(kMarkColor);
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(Qt::red);
        for (const auto& [position, length] : marked_)
            formats.append({QInputMethodEvent::TextFormat, position - line->cursorPosition(), length, format});
        // An empty preedit string leaves the text as it is and only applies the formats.
        QInputMethodEvent event(QString(), formats);
        QCoreApplication::sendEvent(line, &event);
        return;
    }
    QList<QTextEdit::ExtraSelection> marks;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) {
        for (const auto& [position, length] : marked_)
            marks.append(Mark(plain->document(), position, length));
        // setExtraSelections replaces the earlier marks, so an empty list clears them.
        plain->setExtraSelections(marks);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box_)) {
        for (const auto& [position, length] : marked_)
            marks.append(Mark(rich->document(), position, length));
        rich->setExtraSelections(marks);
    }
}

void Cp1251Marker::ReplaceCommon()
{
    const QString text = Text();
    struct Change {
        int position, length;
        QString by;
    };
    QVector<Change> changes;
    ForEachCharacter(text, [&](char32_t ch, int position, int length) {
        const std::string standIn = Storable(ch) ? std::string() : PlainStandIn(ch);
        if (!standIn.empty())
            changes.append({position, length, QString::fromStdString(standIn)});
    });
    if (changes.isEmpty())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        // Through the box's editing: the change handlers see an edit and Ctrl+Z takes it back.
        QString replaced = text;
        int cursor = line->cursorPosition();
        // Changes run from the end so the positions of the earlier ones stay valid after each
        // replacement.
        for (auto c = changes.crbegin(); c != changes.crend(); ++c) {
            replaced.replace(c->position, c->length, c->by);
            if (c->position < cursor)
                cursor += int(c->by.size()) - c->length;
        }
        line->selectAll();
        line->insert(replaced);
        line->setCursorPosition(cursor);
        return;
    }
    QTextDocument* document = nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box_))
        document = plain->document();
    else if (auto* rich = qobject_cast<QTextEdit*>(box_))
        document = rich->document();
    if (!document)
        return;
    QTextCursor edit(document);
    // The edit block makes all replacements one undo step.
    edit.beginEditBlock();
    for (auto c = changes.crbegin(); c != changes.crend(); ++c) {
        edit.setPosition(c->position);
        edit.setPosition(c->position + c->length, QTextCursor::KeepAnchor);
        edit.insertText(c->by);
    }
    edit.endEditBlock();
}

Cp1251Marker* AttachCp1251Marker(QWidget* box)
{
    if (!box)
        return nullptr;
    // A second attach on the same box returns the existing marker instead of adding a second bar.
    if (auto* existing = box->findChild<Cp1251Marker*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Cp1251Marker(box);
}
