#pragma once
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "render/picture_surface.h"

namespace render {

// The game-time pictures, drawn by the program itself.
// imgNext: 63 x 24, the words "Не знаю" in white on a dark button face.
QImage NextButtonImage();
// imgHide and imgEpisode: 25 x 25, white on a transparent ground: a ring and a right arrow.
QImage HideIconImage();
QImage EpisodeIconImage();

inline constexpr int kHideIconLeft = 52;
inline constexpr int kEpisodeIconLeft = 79;
inline constexpr int kGameIconTop = 459;

// A plain canvas item that reports the mouse to its listener.
class CanvasItem : public QWidget, public CanvasElement {
    Q_OBJECT
public:
    explicit CanvasItem(QWidget* parent = nullptr) : QWidget(parent), CanvasElement(this) {}
};

// A fixed picture on the canvas (imgNext, imgHide, imgEpisode). It takes the picture's size
// and lets the canvas show through its transparent pixels.
class GameImage : public CanvasItem {
    Q_OBJECT
public:
    explicit GameImage(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// The "Верно" box picRight: a filled rectangle with the caption ssRight centred both ways,
// also after every resize.
class RightBox : public CanvasItem {
    Q_OBJECT
public:
    explicit RightBox(QWidget* parent = nullptr);

    int BackColor() const { return backColor_; }
    void SetBackColor(int color);
    void SetText(const QString& text);
    // Moves and sizes the box and centres its caption.
    void Place(const QRect& rect);
    // False until the box was first placed.
    bool Placed() const { return placed_; }

    QLabel* ssRight = nullptr;

    void CentreText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int backColor_ = 0xF08000;
    bool placed_ = false;
};

}  // namespace render
