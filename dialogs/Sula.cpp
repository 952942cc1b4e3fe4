/*
 * Shows a centred label in a chosen font and colours, and turns the background black while a mouse
 * button is held on the control or on its label. The colour setters store the value and rewrite a
 * palette. PaintBackground picks black, the stored colour or the parent's window colour. Relayout
 * recentres the label after every caption, font or size change.
 */
#include "dialogs/Sula.h"
#include "dialogs/property_lists.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

Sula::Sula(QWidget* parent) : QWidget(parent), label_(new QLabel(QStringLiteral("Б"), this))
{
    // The control fills its own background from the palette; the label stays unfilled, so that
    // colour shows behind the text.
    setAutoFillBackground(true);
    label_->setAutoFillBackground(false);
    label_->setAlignment(Qt::AlignCenter);
    // The label covers the middle of the control, so presses and releases on it are watched too.
    label_->installEventFilter(this);
    font_ = font();
    SetForeColor(foreColor_);
    SetBackColor(backColor_);
    setMinimumSize(60, 30);
}

QString Sula::Caption() const { return label_->text(); }

void Sula::SetCaption(const QString& text)
{
    label_->setText(text);
    Relayout();
}

void Sula::SetFont(const QFont& font)
{
    QFont own = font_;
    own.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    // A font sized in pixels reports a negative point size; the sample then keeps its current
    // size.
    if (font.pointSizeF() > 0)
        own.setPointSizeF(font.pointSizeF());
    own.setBold(font.bold());
    own.setItalic(font.italic());
    font_ = own;
    label_->setFont(font_);
    Relayout();
}

void Sula::SetForeColor(int colour)
{
    foreColor_ = colour;
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ColorFromRef(colour));
    label_->setPalette(palette);
}

void Sula::SetBackColor(int colour)
{
    backColor_ = colour;
    PaintBackground(false);
}

void Sula::PaintBackground(bool black)
{
    QPalette palette = this->palette();
    // A negative colour borrows the parent's window colour, or the default palette's colour when
    // there is no parent.
    if (black)
        palette.setColor(QPalette::Window, Qt::black);
    else if (backColor_ < 0)
        palette.setColor(QPalette::Window, parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                          : QPalette().color(QPalette::Window));
    else
        palette.setColor(QPalette::Window, ColorFromRef(backColor_));
    setPalette(palette);
    update();
}

void Sula::Relayout()
{
    label_->setGeometry(0, 0, width(), height());
    const QSize text = label_->sizeHint();
    // Width is clamped to the control, but height is not. A 60 by 30 control with 80 by 16 text
    // gives a 60 by 16 label at 0, 7.
    const int labelWidth = std::min(width(), text.width());
    label_->setGeometry((width() - labelWidth) / 2, (height() - text.height()) / 2, labelWidth, text.height());
}

void Sula::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void Sula::mousePressEvent(QMouseEvent* event)
{
    PaintBackground(true);
    event->accept();
}

void Sula::mouseReleaseEvent(QMouseEvent* event)
{
    PaintBackground(false);
    event->accept();
}

bool Sula::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_) {
        if (event->type() == QEvent::MouseButtonPress)
            PaintBackground(true);
        else if (event->type() == QEvent::MouseButtonRelease)
            PaintBackground(false);
    }
    return QWidget::eventFilter(watched, event);
}
