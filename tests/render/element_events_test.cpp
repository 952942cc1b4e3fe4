/*
 * Checks how ElementSurface and ElementLabel turn Qt mouse and key input into ElementListener
 * calls, and how PictureSurface keeps its image. The Events fixture shows a 300 x 200 widget
 * holding one surface and one label. Each element has a tag, an index and the Recorder as
 * listener. Recorder writes every call as one text line, so a test compares the whole event
 * sequence at once. The PictureSurface tests check that the picture stays under later drawing
 * through resizes and clears, with the back colour beneath it.
 */
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "render/picture_surface.h"

using namespace render;

namespace {

struct Recorder : ElementListener {
    // consumeKeys is the value ElementKeyDown hands back to the element.
    QStringList seen;
    bool consumeKeys = true;

    void Note(const char* what, CanvasElement& e, int button, int shift, QPoint pos)
    {
        // Lines read like "down Q3 b1 s2 5,6": the event name, then tag and index run together,
        // then the button mask, the shift mask and the position inside the element.
        seen << QStringLiteral("%1 %2%3 b%4 s%5 %6,%7")
                    .arg(what, e.Tag())
                    .arg(e.Index())
                    .arg(button)
                    .arg(shift)
                    .arg(pos.x())
                    .arg(pos.y());
    }
    void ElementMouseDown(CanvasElement& e, int b, int s, QPoint p) override { Note("down", e, b, s, p); }
    void ElementMouseMove(CanvasElement& e, int b, int s, QPoint p) override { Note("move", e, b, s, p); }
    void ElementMouseUp(CanvasElement& e, int b, int s, QPoint p) override { Note("up", e, b, s, p); }
    void ElementDoubleClick(CanvasElement& e) override { seen << QStringLiteral("dbl %1%2").arg(e.Tag()).arg(e.Index()); }
    bool ElementKeyDown(CanvasElement& e, int key, int shift, const QString&) override
    {
        seen << QStringLiteral("key %1%2 %3 s%4").arg(e.Tag()).arg(e.Index()).arg(key).arg(shift);
        return consumeKeys;
    }
};

struct Events : ::testing::Test {
    QWidget canvas;
    Recorder recorder;
    // canvas is declared first, so it already exists when these initialisers pass its address as
    // parent.
    ElementSurface* surface = new ElementSurface(&canvas);
    ElementLabel* label = new ElementLabel(&canvas);

    Events()
    {
        canvas.resize(300, 200);
        surface->SetSurfaceGeometry(10, 10, 60, 40);
        surface->SetTag("Q");
        surface->SetIndex(3);
        surface->SetListener(&recorder);
        label->setGeometry(100, 100, 80, 20);
        label->SetTag("L");
        label->SetIndex(2);
        label->SetListener(&recorder);
        canvas.show();
    }

    CanvasElement& Element(int which) { return which == 0 ? static_cast<CanvasElement&>(*surface) : *label; }
};

}  // namespace

TEST_F(Events, PressMoveReleaseWithButtonAndModifierMasks)
{
    // Both element kinds must produce identical reports.
    for (int which : {0, 1}) {
        recorder.seen.clear();
        QWidget* w = &Element(which).Widget();
        const QString id = which == 0 ? "Q3" : "L2";
        QTest::mousePress(w, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
        QTest::mouseMove(w, QPoint(9, 7));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(9, 7));
        QTest::mouseClick(w, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(1, 2));
        QTest::mouseClick(w, Qt::MiddleButton, {}, QPoint(1, 2));
        // The masks are left 1, right 2 and middle 4 for buttons, and Shift 1, Ctrl 2 and Alt 4
        // for modifiers, so Shift+Alt gives 5 and Shift+Ctrl gives 3. The move reports the held
        // left button but no modifiers, and each mouseClick yields a down and an up.
        EXPECT_EQ(recorder.seen.join('\n').toStdString(), QStringList({
                                     "down " + id + " b1 s2 5,6",
                                     "move " + id + " b1 s0 9,7",
                                     "up " + id + " b1 s5 9,7",
                                     "down " + id + " b2 s3 1,2",
                                     "up " + id + " b2 s3 1,2",
                                     "down " + id + " b4 s0 1,2",
                                     "up " + id + " b4 s0 1,2",
                                 }).join('\n').toStdString());
    }
}

TEST_F(Events, DoubleClickAndKeys)
{
    QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(2, 2));
    // contains is used so that any other lines the double click records do not matter.
    EXPECT_TRUE(recorder.seen.contains("dbl Q3"));
    recorder.seen.clear();
    QTest::keyClick(label, Qt::Key_Left, Qt::ShiftModifier);
    // Qt::Key_Left with Shift; the Shift key itself arrives first.
    EXPECT_EQ(recorder.seen.last().toStdString(), QStringLiteral("key L2 %1 s1").arg(int(Qt::Key_Left)).toStdString());
}

TEST_F(Events, TemplateCopyTakesLookTagAndListener)
{
    surface->SetBackColor(0x123456);
    surface->SetAutoSize(true);
    ElementSurface copy(&canvas);
    copy.SetIndex(7);
    // CopyTemplate takes the tag, listener, back colour, auto size and size from the source, but
    // the copy keeps its own index 7 and stays hidden.
    copy.CopyTemplate(*surface);
    EXPECT_EQ(copy.Tag(), "Q");
    EXPECT_EQ(copy.Index(), 7);
    EXPECT_EQ(copy.Listener(), &recorder);
    EXPECT_EQ(copy.BackColor(), 0x123456);
    EXPECT_TRUE(copy.AutoSize());
    EXPECT_EQ(copy.size(), QSize(60, 40));
    EXPECT_FALSE(copy.isVisible());
    // The copy's image is filled with the copied back colour.
    EXPECT_EQ(copy.Image().pixel(0, 0), ColorFromWin(0x123456).rgb());
}

TEST(PictureSurface, PictureSizesTheSurfaceAndStaysUnderDrawing)
{
    PictureSurface surface;
    surface.SetAutoSize(true);
    // 0x0000FF reads back below as (255, 0, 0), so the low byte is the red channel.
    surface.SetBackColor(0x0000FF);
    QImage picture(30, 12, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 1, qRgb(0, 255, 0));
    surface.SetPicture(picture);
    EXPECT_EQ(surface.size(), QSize(30, 12));
    // Transparent parts of a metafile show the back colour.
    EXPECT_EQ(surface.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(surface.Image().pixel(1, 1), qRgb(0, 255, 0));
    // Sides are clamped: an oversized width to kMaxSurfaceSide and a negative height to 0.
    surface.SetSurfaceSize(100000, -4);
    EXPECT_EQ(surface.size(), QSize(kMaxSurfaceSide, 0));
    // After RemovePicture, ClearImage fills with the back colour alone, so (1, 1) turns from green
    // to red.
    surface.RemovePicture();
    surface.SetSurfaceSize(5, 5);
    surface.ClearImage();
    EXPECT_EQ(surface.Image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(PictureSurface, OpaquePictureAndDrawingKeepTheirPixelsThroughClearsAndResizes)
{
    PictureSurface surface;
    surface.SetBackColor(0xFF0000);
    surface.SetSurfaceSize(20, 10);
    QImage picture(30, 6, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 40, 90));
    surface.SetPicture(picture);
    const QColor back = ColorFromWin(0xFF0000);
    // Builds the expected image: the back colour first, then the picture at the origin, then
    // anything drawn on top.
    const auto painted = [&](QSize size, const QImage& over) {
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(back);
        QPainter painter(&expected);
        painter.drawImage(0, 0, picture);
        if (!over.isNull())
            painter.drawImage(0, 0, over);
        return expected;
    };
    // The 30 x 6 picture is cropped to the 20 x 10 surface, with the back colour showing below its
    // last row.
    EXPECT_EQ(surface.Image(), painted({20, 10}, {}));

    surface.Image().setPixel(15, 8, qRgb(1, 2, 3));
    const QImage drawn = surface.Image().copy();
    // Growing keeps what was drawn; the new part shows the back colour and the picture.
    surface.SetSurfaceSize(40, 20);
    EXPECT_EQ(surface.Image(), painted({40, 20}, drawn));
    surface.SetSurfaceSize(10, 4);
    // Shrinking only crops what was drawn.
    EXPECT_EQ(surface.Image(), drawn.copy(0, 0, 10, 4));
    surface.ClearImage();
    // ClearImage drops the drawn pixel but keeps the back colour and the picture.
    EXPECT_EQ(surface.Image(), painted({10, 4}, {}));
}
