/*
 * Draws the game-time pictures in code and defines the canvas items that show them. GameImage
 * paints a fixed image at exactly that image's size and lets transparent pixels show the canvas.
 * RightBox fills itself with a Windows-style colour and keeps its caption label centred after
 * every text change, placement and resize. The icon functions share one transparent 25 x 25 base.
 */
#include "render/game_preview.h"

#include "render/defis_layout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace render {

QImage NextButtonImage()
{
    QImage image(63, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(64, 64, 64));
    QPainter p(&image);
    // A raised button: light edge up and left, dark edge down and right.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, 62, 0);
    p.drawLine(0, 0, 0, 23);
    p.setPen(QColor(16, 16, 16));
    p.drawLine(1, 23, 62, 23);
    p.drawLine(62, 1, 62, 23);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 63, 24), Qt::AlignCenter, QStringLiteral("Не знаю"));
    return image;
}

// A cleared premultiplied image, so every pixel left unpainted stays fully transparent.
static QImage TransparentIcon()
{
    QImage image(25, 25, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage HideIconImage()
{
    QImage image = TransparentIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    // The 18-pixel circle runs from 3.5 to 21.5; the 3-pixel pen adds 1.5 on each side, so the
    // stroke covers 2 to 23 and stays inside the 25-pixel image.
    p.drawEllipse(QRectF(3.5, 3.5, 18, 18));
    return image;
}

QImage EpisodeIconImage()
{
    QImage image = TransparentIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath arrow;
    // A shaft from x 3 to 12 between y 10 and 15, then a head from x 12 to its tip at (22, 12.5),
    // halfway between 4 and 21.
    arrow.moveTo(3, 10);
    arrow.lineTo(12, 10);
    arrow.lineTo(12, 4);
    arrow.lineTo(22, 12.5);
    arrow.lineTo(12, 21);
    arrow.lineTo(12, 15);
    arrow.lineTo(3, 15);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return image;
}

GameImage::GameImage(QWidget* parent) : CanvasItem(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void GameImage::SetImage(const QImage& image)
{
    image_ = image;
    // A fixed size equal to the image's size means the item cannot be laid out to any other size.
    setFixedSize(image.size());
    update();
}

void GameImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

RightBox::RightBox(QWidget* parent) : CanvasItem(parent)
{
    // The caption is a child of the box, so it moves with the box and is centred in the box's own
    // coordinates.
    ssRight = new QLabel(this);
    ssRight->setObjectName(QStringLiteral("ssRight"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    ssRight->setFont(font);
    ssRight->setAlignment(Qt::AlignCenter);
    ssRight->setAttribute(Qt::WA_TranslucentBackground);
    ssRight->setAutoFillBackground(false);
    ssRight->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
    // Presses on the caption belong to the box.
    ssRight->setAttribute(Qt::WA_TransparentForMouseEvents);
    ssRight->setText(QStringLiteral("Верно"));
    CentreText();
}

void RightBox::SetBackColor(int color)
{
    backColor_ = color;
    update();
}

void RightBox::SetText(const QString& text)
{
    ssRight->setText(text);
    CentreText();
}

void RightBox::Place(const QRect& rect)
{
    setGeometry(rect);
    CentreText();
    // Set only here, so Placed reports whether Place has ever run, whatever setGeometry calls came
    // before.
    placed_ = true;
}

void RightBox::CentreText()
{
    // The label first shrinks to its text, then CentredInBox positions it inside the contents
    // rectangle.
    ssRight->adjustSize();
    ssRight->setGeometry(CentredInBox(contentsRect().size(), ssRight->size()));
}

void RightBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Converts the stored colour with ColorFromWin, then fills the whole rectangle with it.
    p.fillRect(rect(), ColorFromWin(backColor_));
}

void RightBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Recentres after the base handling, because the new size changes the box's centre.
    CentreText();
}

}  // namespace render
