/*
 * Tests the platform drawing helpers. AlphaBlend mixes a rectangle of a canvas onto a surface at a
 * point with one alpha for every channel, clipping to the canvas. Other tests cover rounding
 * between twips and pixels, registering the bundled fonts, building fonts from stored records, and
 * measuring text in whole pixels.
 */
#include "platform/drawing.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Each channel is weighted by alpha / 255 and rounded. For alpha 128, a source of 100 over a
// destination of 200 gives 100 × 128 / 255 + 200 × 127 / 255 ≈ 50.2 + 99.6 = 149.8, which rounds
// to 150.
int blended(int source, int destination, int alpha)
{
    return int(std::lround(source * alpha / 255.0 + destination * (255 - alpha) / 255.0));
}

}  // namespace

TEST(AlphaBlend, ConstantAlphaPerChannel)
{
    const QColor canvasColor(100, 200, 40), surfaceColor(200, 10, 255);
    for (int alpha : {0, 1, 128, 254, 255}) {
        SCOPED_TRACE(alpha);
        const QImage canvas = filled(30, 20, canvasColor);
        QImage surface = filled(10, 8, surfaceColor);
        // The 6 × 4 source rectangle lands at surface x 2..7 and y 2..5. (4, 3) lies inside it,
        // and the four points checked below lie just outside.
        AlphaBlend(surface, QPoint(2, 2), canvas, QRect(5, 5, 6, 4), alpha);
        const QColor inside = surface.pixelColor(4, 3);
        EXPECT_EQ(inside.red(), blended(canvasColor.red(), surfaceColor.red(), alpha));
        EXPECT_EQ(inside.green(), blended(canvasColor.green(), surfaceColor.green(), alpha));
        EXPECT_EQ(inside.blue(), blended(canvasColor.blue(), surfaceColor.blue(), alpha));
        // Outside the destination rectangle nothing changes.
        for (QPoint p : {QPoint(1, 1), QPoint(8, 3), QPoint(4, 6), QPoint(9, 7)})
            EXPECT_EQ(surface.pixelColor(p), surfaceColor) << p.x() << "," << p.y();
    }
}

TEST(AlphaBlend, FullAlphaCopiesTheCanvasPixelForPixel)
{
    QImage canvas(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            canvas.setPixelColor(x, y, QColor(x * 30, y * 30, 7));
    QImage surface = filled(4, 4, Qt::black);
    // At alpha 255 each surface pixel (x, y) must equal canvas pixel (3 + x, 2 + y) exactly.
    AlphaBlend(surface, QPoint(0, 0), canvas, QRect(3, 2, 4, 4), 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(surface.pixelColor(x, y), canvas.pixelColor(3 + x, 2 + y));
}

// An element hanging over the canvas edges: only the part over the canvas is blended, the rest
// keeps the surface's own colour, and nothing is read or written out of bounds.
TEST(AlphaBlend, RegionPartlyOutsideTheCanvas)
{
    const QImage canvas = filled(20, 10, Qt::white);
    struct Case {
        const char* name;
        QRect source;
        QRect expectedBlended;  // in surface coordinates
    };
    // Only the part of the source over the 20 × 10 canvas is drawn, at its offset in the source.
    // For (-3, -2, 8, 6) that is canvas 0..4 × 0..3, drawn at (3, 2) with size 5 × 4. A source
    // larger than the canvas puts the canvas at (1, 1), where the 8 × 6 surface leaves room for
    // only 7 × 5.
    const std::vector<Case> cases = {
        {"over the left and top edges", QRect(-3, -2, 8, 6), QRect(3, 2, 5, 4)},
        {"over the right and bottom edges", QRect(16, 7, 8, 6), QRect(0, 0, 4, 3)},
        {"entirely outside", QRect(30, 30, 8, 6), QRect()},
        {"larger than the canvas", QRect(-1, -1, 22, 12), QRect(1, 1, 7, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage surface = filled(8, 6, Qt::black);
        AlphaBlend(surface, QPoint(0, 0), canvas, c.source, 255);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(surface.pixelColor(x, y), c.expectedBlended.contains(x, y) ? QColor(Qt::white) : QColor(Qt::black))
                    << x << "," << y;
    }
}

// There are 15 twips to a pixel, and halves round to the even pixel: 7.5 twips is 0.5 pixel and
// gives 0, 22.5 gives 2, 37.5 gives 2, and -22.5 gives -2. Converting pixels to twips and back
// returns the same value, including for negatives.
TEST(Twips, FifteenPerPixelHalvesToEven)
{
    const std::vector<std::pair<double, int>> cases = {{0, 0}, {15, 1}, {7.5, 0}, {22.5, 2}, {37.5, 2},
                                                       {-22.5, -2}, {11910, 794}, {7350, 490}};
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
    EXPECT_EQ(PixelsToTwips(794), 11910);
    EXPECT_EQ(TwipsToPixels(PixelsToTwips(-13)), -13);
}

TEST(Fonts, TahomaIsRegisteredAndRecordsKeepTheChosenName)
{
    // Registration returns the number of fonts it registered: two from the default folder, and
    // none from a folder that does not exist.
    EXPECT_EQ(RegisterBundledFonts(), 2);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    const QFont tahoma = FontFromRecord(QStringLiteral("Tahoma"), 10, true, false, 204);
    EXPECT_EQ(QFontInfo(tahoma).family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontInfo(tahoma).bold());

    // Arial is drawn with a metric-compatible substitute, but the record's name stays Arial.
    const QFont arial = FontFromRecord(QStringLiteral("Arial"), 10.5, false, true, 204);
    EXPECT_EQ(arial.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(QFontInfo(arial).italic());
    EXPECT_EQ(RegisterBundledFonts(QStringLiteral("/no/such/folder")), 0);
}

TEST(Fonts, MeasuresInWholePixels)
{
    // 10.5 points are 14 pixels at 96 dpi; this sample measures 53 × 16 in Arial's metrics.
    const QFont font = FontFromRecord(QStringLiteral("Arial"), 10.5, true, false, 204);
    EXPECT_EQ(MeasureTextPixels(QStringLiteral("QqyЙур"), font), QSize(53, 16));

    // Empty text is 0 wide but still one line high.
    const QSize empty = MeasureTextPixels(QString(), font);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 16);
    const QSize one = MeasureTextPixels(QStringLiteral("W"), font);
    const QSize three = MeasureTextPixels(QStringLiteral("WWW"), font);
    EXPECT_GT(one.width(), 0);
    // Widths are whole pixels, so three W's may differ from three times one W by rounding; two
    // pixels are allowed.
    EXPECT_NEAR(three.width(), 3 * one.width(), 2);
    EXPECT_GT(MeasureTextPixels(QStringLiteral("W"), FontFromRecord(QStringLiteral("Arial"), 21, true, false, 204)).width(),
              one.width());
}
