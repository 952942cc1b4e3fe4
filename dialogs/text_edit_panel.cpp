/*
 * A text box panel for one or several lines, with a select button and seven insert-character
 * buttons below it. The constructor creates exactly one of line_ and lines_, and every method
 * checks line_ to reach the box in use. Text is converted as it crosses between box and slide: the
 * slide keeps CR LF and the multi-line box keeps LF. A Windows-1251 marker is attached to
 * whichever box exists.
 */
#include "dialogs/text_edit_panel.h"
#include "dialogs/cp1251_marker.h"
#include "dialogs/property_lists.h"
#include "document/cp1251.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString LinesForBox(const QString& slideText)
{
    QString text = slideText;
    // Example: "A\r\nB" becomes "A\nB" in the box.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString LinesForSlide(const QString& boxText)
{
    QString text = boxText;
    // A lone CR (pasted from elsewhere) is a line break too.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Example: "A\rB\r\nC" becomes "A\nB\nC" and then "A\r\nB\r\nC"; CR LF pairs are folded first
    // so they do not turn into two breaks.
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

QString AsStored(const QString& text)
{
    // A round trip through Windows-1251 gives the text exactly as the slide would keep it.
    return QString::fromStdString(Cp1251ToUtf8(Utf8ToCp1251(text.toStdString())));
}

TextEditPanel::TextEditPanel(Lines lines, const QString& boxName, QWidget* parent) : QWidget(parent)
{
    QWidget* box = nullptr;
    if (lines == Lines::One) {
        line_ = new QLineEdit(this);
        connect(line_, &QLineEdit::textChanged, this, &TextEditPanel::textChanged);
        box = line_;
    } else {
        lines_ = new QPlainTextEdit(this);
        // Lines are not wrapped, so each box line stays one slide line; Tab moves the focus
        // instead of typing a tab.
        lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
        lines_->setTabChangesFocus(true);
        lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(lines_, &QPlainTextEdit::textChanged, this, &TextEditPanel::textChanged);
        box = lines_;
    }
    box->setObjectName(boxName);

    cmdSelect = new QPushButton(QStringLiteral("Выделить"), this);
    cmdSelect->setToolTip(QStringLiteral("Выделить текст"));
    cmdSelect->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, &TextEditPanel::SelectAll);
    for (auto& button : cmdQuote) {
        button = new QPushButton(this);
        button->setAutoDefault(false);
    }
    SetupInsertButtons(cmdQuote);
    for (QPushButton* button : cmdQuote)
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8);
    // Inserts go through Insert, so both kinds of box take the character the same way.
    ConnectInsertButtons(cmdQuote, box, [this](const QString& text) { Insert(text); });

    auto* aids = new QHBoxLayout;
    aids->addWidget(cmdSelect);
    for (QPushButton* button : cmdQuote)
        aids->addWidget(button);
    aids->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addLayout(aids);
    marker_ = AttachCp1251Marker(box);
}

QWidget* TextEditPanel::Box() const
{
    return line_ ? static_cast<QWidget*>(line_) : lines_;
}

QString TextEditPanel::Text() const
{
    // Only the multi-line box converts line breaks; a one-line box returns its text as it is.
    return line_ ? line_->text() : LinesForSlide(lines_->toPlainText());
}

void TextEditPanel::SetText(const QString& slideText)
{
    if (line_)
        line_->setText(slideText);
    else
        lines_->setPlainText(LinesForBox(slideText));
}

void TextEditPanel::SelectAll()
{
    if (line_)
        line_->selectAll();
    else
        lines_->selectAll();
    // Focus goes to the box so the selection shows and typing replaces it.
    Box()->setFocus();
}

void TextEditPanel::Insert(const QString& text)
{
    if (line_)
        line_->insert(text);
    else
        lines_->insertPlainText(text);
}
