/*
 * Checks the built-in game pictures and the RightBox widget. The next button is an opaque 63 by 24
 * image, mostly dark, with some white pixels. Both 25 by 25 icons have a white point in their
 * shape and transparent corners. RightBox keeps its bold 11.25 pt caption at its size hint and
 * centred both ways at any size, and paints its back colour.
 */
#include "render/game_preview.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace render;

namespace {

// A pixel counts as white when it is fully opaque and each channel is above 200, which leaves room
// for antialiased edges.
bool IsWhite(QRgb pixel) { return qAlpha(pixel) == 255 && qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; }

TEST(GamePictures, NextButtonIsDarkWithWhiteWords)
{
    const QImage image = NextButtonImage();
    EXPECT_EQ(image.size(), QSize(63, 24));
    int white = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            EXPECT_EQ(qAlpha(p), 255);
            white += IsWhite(p);
            dark += qGray(p) < 80;
        }
    EXPECT_GT(white, 20);
    // More than half of the 1512 pixels must be dark, that is, grey below 80.
    EXPECT_GT(dark, 63 * 24 / 2);
}

TEST(GamePictures, IconsAreWhiteOnTransparent)
{
    struct Case {
        const char* name;
        QImage image;
        QPoint white, clear;
    } cases[] = {
        {"ring", HideIconImage(), QPoint(12, 4), QPoint(12, 12)},
        {"arrow", EpisodeIconImage(), QPoint(8, 12), QPoint(20, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.size(), QSize(25, 25));
        EXPECT_TRUE(IsWhite(c.image.pixel(c.white)));
        EXPECT_EQ(qAlpha(c.image.pixel(c.clear)), 0);
        for (QPoint corner : {QPoint(0, 0), QPoint(24, 0), QPoint(0, 24), QPoint(24, 24)})
            EXPECT_EQ(qAlpha(c.image.pixel(corner)), 0);
    }
}

TEST(RightBox, CaptionCentredBothWaysAlsoAfterResize)
{
    QWidget canvas;
    canvas.resize(794, 490);
    RightBox box(&canvas);
    box.SetText(QStringLiteral("Верно"));
    canvas.show();
    for (QSize size : {QSize(100, 27), QSize(240, 90), QSize(31, 33)}) {
        box.resize(size);
        const QRect label = box.ssRight->geometry();
        // QRect::center is (left + right) / 2, so twice the centre plus one is near the width when
        // the label is centred. The check allows one pixel of rounding.
        EXPECT_LE(std::abs(label.center().x() * 2 + 1 - size.width()), 1) << size.width();
        // The space above the label must equal the space below it, within one pixel.
        EXPECT_LE(std::abs(label.top() - (size.height() - label.bottom() - 1)), 1) << size.height();
        EXPECT_EQ(label.size(), box.ssRight->sizeHint());
    }
    EXPECT_TRUE(box.ssRight->font().bold());
    EXPECT_DOUBLE_EQ(box.ssRight->font().pointSizeF(), 11.25);
}

TEST(RightBox, FillsWithItsBackColour)
{
    RightBox box;
    box.resize(100, 27);
    box.SetBackColor(0x0000FF);  // red as 0x00BBGGRR
    box.SetText(QString());
    const QImage shot = box.grab().toImage();
    // The pixel at (2, 2) is taken to read the fill colour.
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(255, 0, 0));
}

}  // namespace
