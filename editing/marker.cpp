#include "editing/marker.h"
#include "render/picture_surface.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kFlatBorderExtra = 2;
}

Marker::Marker(QWidget* parent) : QWidget(parent)
{
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(11);
    setFont(small);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A marker sits on its element's corner; a press there is meant for the element (select,
    // drag, double-click), not for the canvas behind, which would clear the selection.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Layout();
}

void Marker::SetCaption(const QString& caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    Layout();
}

void Marker::SetBackColor(int color)
{
    backColor_ = color;
    update();
}

void Marker::SetForeColor(int color)
{
    foreColor_ = color;
    update();
}

void Marker::SetBorderStyle(int style)
{
    borderStyle_ = style == 0 ? 0 : 1;
    Layout();
}

void Marker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        Layout();
    QWidget::changeEvent(event);
}

void Marker::Layout()
{
    // Resizing is part of the layout; it must not lay out again.
    if (layingOut_)
        return;
    layingOut_ = true;
    const QFontMetricsF metrics(font());
    const int extra = borderStyle_ == 0 ? 0 : kFlatBorderExtra;
    resize(int(std::lround(metrics.horizontalAdvance(QStringLiteral("000")))) + extra,
           int(std::lround(metrics.height())) + extra);
    layingOut_ = false;
    update();
}

void Marker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), render::ColorFromWin(backColor_));
    if (borderStyle_ != 0) {
        painter.setPen(render::ColorFromWin(foreColor_));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QFontMetricsF metrics(font());
    const double x = (width() - metrics.horizontalAdvance(caption_)) / 2 - 1;
    painter.setPen(render::ColorFromWin(foreColor_));
    painter.drawText(QPointF(x, metrics.ascent()), caption_);
}

void Marker::keyPressEvent(QKeyEvent* event)
{
    // A marker has no use for keys of its own; what the key map leaves goes nowhere, so the
    // canvas under it does not see the same key a second time.
    if (KeyHandler)
        KeyHandler(event->key(), render::ModifierMask(event->modifiers()));
    event->accept();
}

BandLine::BandLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void BandLine::Place(int x1, int y1, int x2, int y2)
{
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void BandLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    if (width() >= height())
        painter.drawLine(0, 0, width() - 1, 0);
    else
        painter.drawLine(0, 0, 0, height() - 1);
}
