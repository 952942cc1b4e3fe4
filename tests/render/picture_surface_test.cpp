#include <QImage>
#include <utility>
#include <gtest/gtest.h>

#include "render/picture_surface.h"

using namespace render;

namespace {

constexpr QRgb kBack = 0xFF0000FF;   // Windows colour 0xFF0000: blue
constexpr QRgb kPicture = 0xFF00FF00;
constexpr QRgb kDrawn = 0xFFFF0000;

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

struct PictureSurfaceSizes : ::testing::Test {
    PictureSurface surface;

    PictureSurfaceSizes()
    {
        surface.SetBackColor(0xFF0000);
        surface.SetPicture(Filled(4, 4, kPicture));
    }

    QRgb At(int x, int y) const { return surface.Image().pixel(x, y); }
};

// The image of a surface nothing was drawn on is made only when asked for; whatever sizes the surface went
// through, it shows the back colour with the picture at the corner, at the last size.
TEST_F(PictureSurfaceSizes, AnUndrawnSurfaceShowsBackAndPictureAtItsLastSize)
{
    for (const QSize size : {QSize(40, 30), QSize(2, 2), QSize(0, 0), QSize(25, 12)})
        surface.SetSurfaceSize(size.width(), size.height());
    ASSERT_EQ(surface.Image().size(), QSize(25, 12));
    EXPECT_EQ(At(3, 3), kPicture);
    EXPECT_EQ(At(4, 3), kBack);
    EXPECT_EQ(At(24, 11), kBack);
}

// What was drawn stays where the surface still has room; a part a smaller size cut off is gone when the
// surface grows again, and a clear takes the drawing away at any size.
TEST_F(PictureSurfaceSizes, DrawingSurvivesAGrowButNotWhatAShrinkCutOff)
{
    surface.SetSurfaceSize(20, 10);
    surface.Image().fill(kDrawn);
    surface.SetSurfaceSize(10, 10);
    surface.SetSurfaceSize(30, 10);
    EXPECT_EQ(At(9, 9), kDrawn);
    EXPECT_EQ(At(15, 5), kBack);
    EXPECT_EQ(At(25, 9), kBack);

    surface.ClearImage();
    surface.SetSurfaceSize(40, 20);
    EXPECT_EQ(At(0, 0), kPicture);
    EXPECT_EQ(At(9, 9), kBack);
}

// Painting shows the same pixels as the image, whether the image was made or not, also with a picture that
// lets the back colour through.
TEST_F(PictureSurfaceSizes, PaintingShowsTheImage)
{
    QImage seeThrough(6, 5, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(255, 0, 0, 96));
    for (const QImage& picture : {Filled(4, 4, kPicture), seeThrough}) {
        surface.SetPicture(picture);
        surface.SetSurfaceSize(12, 8);
        const QImage painted = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(painted, std::as_const(surface).Image());
        EXPECT_EQ(painted.pixel(11, 7), kBack);
        EXPECT_NE(painted.pixel(1, 1), kBack);
        // Once made, the image is what paints.
        EXPECT_EQ(surface.grab().toImage().convertToFormat(QImage::Format_RGB32), painted);
    }
}

}  // namespace
