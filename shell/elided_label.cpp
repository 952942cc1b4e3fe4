/*
 * Paints a QLabel's text shortened in the middle to fit the current width, then the mark, which is
 * not shortened. The stored text stays whole, so text() still returns all of it.
 */
#include "shell/elided_label.h"
#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored horizontal policy lets the layout make the label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // The narrowest width fits one ellipsis plus the frame and margin on both sides.
    size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * frameWidth() + 2 * margin());
    return size;
}

QString ElidedLabel::ShownText() const
{
    // Room for the text is the content width less both margins and the mark's width, so only the
    // text gives way.
    const int room = contentsRect().width() - 2 * margin() - fontMetrics().horizontalAdvance(mark_);
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, room) + mark_;
}

void ElidedLabel::SetMark(const QString& mark)
{
    if (mark == mark_)
        return;
    mark_ = mark;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inner = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, inner, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
