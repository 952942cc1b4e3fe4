/*
 * Tests the helpers that measure and draw multi-line element text, size an element surface, reuse
 * its kept layout, blend the canvas behind it and format a label. CanvasFixture gives each test a
 * PictureSurface whose image is a colour ramp, with one ElementSurface on top. Because the ramp is
 * visible, a pixel copied from the canvas can be told apart from the element's own back colour.
 * Expected paints reference text with QPainter, and the drawing tests compare whole images against
 * it. So the code under test must put each line's baseline exactly where QPainter would.
 */
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "render/element_text.h"
#include "render/picture_surface.h"

using namespace render;

namespace {

// Bold black text on white. The font name and size keep TextFormat's defaults, which the label
// test reads back as a 10.5 pt font.
TextFormat BoldArial()
{
    TextFormat format;
    format.bold = true;
    // Colours are Windows-style integers; ColorFromWin turns them into Qt colours wherever a test
    // needs to compare pixels.
    format.foreColor = 0x000000;
    format.backColor = 0xFFFFFF;
    return format;
}

// A canvas whose own image is a left-to-right grey ramp, with one element surface on it.
struct CanvasFixture : ::testing::Test {
    PictureSurface canvas;
    // Created with the canvas as its parent, so it is drawn over the canvas image and positioned
    // in canvas coordinates.
    ElementSurface* element = new ElementSurface(&canvas);

    CanvasFixture()
    {
        // The size comes first because the ramp loop below reads the image's width and height,
        // which SetSurfaceSize sets.
        canvas.SetSurfaceSize(794, 490);
        canvas.SetBackColor(0x000000);
        for (int y = 0; y < canvas.Image().height(); ++y)
            for (int x = 0; x < canvas.Image().width(); ++x)
                canvas.Image().setPixel(x, y, qRgb(x % 256, (x + y) % 256, y % 256));
        // A white element back matches the white fill of Expected, so undrawn pixels compare
        // equal.
        element->SetBackColor(0xFFFFFF);
    }

    // Each pair gives a line's top-left corner. QPainter::drawText takes a baseline point, so the
    // font ascent is added to the top to reach it.
    QImage Expected(QSize size, const TextFormat& format, const QList<std::pair<QPoint, QString>>& lines)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QFont font = FontFromFormat(format);
        painter.setFont(font);
        painter.setPen(ColorFromWin(format.foreColor));
        for (const auto& [topLeft, text] : lines)
            painter.drawText(topLeft + QPoint(0, QFontMetrics(font).ascent()), text);
        return image;
    }
};

// The pixel width of the text measured with its leading and trailing spaces kept; the tests use it
// to predict line widths and right or centred positions.
int Advance(const TextFormat& format, const QString& text)
{
    return platform::MeasureTextPixels(text, FontFromFormat(format)).width();
}

}  // namespace

// Empty or all-space text measures as 0 by 0, even with a non-zero line gap.
TEST(MeasureElementText, SpacesOnlyAndEmptyMeasureNothing)
{
    for (const QString& text : {QString(), QStringLiteral("   "), QStringLiteral(" ")})
        EXPECT_EQ(MeasureElementText(text, BoldArial(), 10), QSize(0, 0)) << text.toStdString();
}

TEST(MeasureElementText, LinesGapsAndUntrimmedWidth)
{
    const TextFormat format = BoldArial();
    // The line height of the bold 10.5 pt Arial substitute on a 96 dpi screen.
    ASSERT_EQ(MeasureElementText(QStringLiteral("QqyЙур"), format, 0), QSize(53, 16));
    // Three lines with gap 10 measure 16 + 26 + 26 = 68, so each step after the first line is the
    // line height plus the gap.
    EXPECT_EQ(MeasureElementText(QStringLiteral("a\r\nb\r\nc"), format, 10).height(), 16 + 2 * 26);
    // Only CR LF separates lines.
    EXPECT_EQ(MeasureElementText(QStringLiteral("a\rb\nc"), format, 10).height(), 16);
    const QString spaced = QStringLiteral("  W  ");
    // The block width is the widest line measured with its spaces kept, so "  W  " sets the width
    // rather than "ab".
    EXPECT_EQ(MeasureElementText(QStringLiteral("ab\r\n") + spaced, format, 0).width(), Advance(format, spaced));
}

// The block is centred vertically in the surface, and each line after the first steps down by the
// line height plus the gap.
TEST_F(CanvasFixture, LinesAreCentredVerticallyWithTheirGap)
{
    TextFormat format = BoldArial();
    element->SetSurfaceGeometry(10, 10, 120, 100);
    element->ClearImage();
    // Gap 10, left margin 4 and left alignment; the last argument equals the measured block height
    // of 68.
    DrawElementText(*element, QStringLiteral("A\r\nB\r\nC"), format, 10, 4, 0, 68);
    // Block of 16 + 2 x 26 = 68 in 100 pixels: the first line's top is at 16.
    const QImage expected = Expected({120, 100}, format, {{{4, 16}, "A"}, {{4, 42}, "B"}, {{4, 68}, "C"}});
    EXPECT_EQ(element->Image(), expected);
}

// The second line carries two spaces on each side; the expected x positions use the narrow word's
// own width, so spaces are trimmed before a line is placed.
TEST_F(CanvasFixture, AlignmentPlacesEveryTrimmedLine)
{
    const TextFormat format = BoldArial();
    const QString wide = QStringLiteral("Широкая");
    const QString narrow = QStringLiteral("Ян");
    const int ww = Advance(format, wide);
    const int wn = Advance(format, narrow);
    // Example: w = 37 gives 63 / 2 = 31, which is odd with an odd remainder, so 32. w = 39 gives
    // 61 / 2 = 30, which is even, so 30.
    const auto centred = [](int w) {  // (100 - w) / 2, halves to the even neighbour
        const int k = (100 - w) / 2;
        return (100 - w) % 2 != 0 && k % 2 != 0 ? k + 1 : k;
    };
    struct Case {
        int alignment;
        int xWide;
        int xNarrow;
    } cases[] = {
        {0, 4, 4},
        {1, 100 - 4 - ww, 100 - 4 - wn},
        {2, centred(ww), centred(wn)},
        {7, 0, 0},  // not offered by the dialog: lines stay at the left edge
    };
    for (const Case& c : cases) {
        // Geometry and image are reset before each case, so one alignment's drawing cannot leak
        // into the next.
        element->SetSurfaceGeometry(0, 0, 100, 50);
        element->ClearImage();
        // Gap 0 and margin 4; 32 is the two-line block height of 16 + 16.
        DrawElementText(*element, wide + QStringLiteral("\r\n  ") + narrow + QStringLiteral("  "), format, 0, 4,
                        c.alignment, 32);
        // The first top is (50 - 32) / 2 = 9 and the second is 9 + 16 = 25, for every alignment.
        const QImage expected = Expected({100, 50}, format, {{{c.xWide, 9}, wide}, {{c.xNarrow, 25}, narrow}});
        EXPECT_EQ(element->Image(), expected) << "alignment " << c.alignment;
    }
}

// Automatic sizes add each margin on both sides: 2 × 5 to the block width and 2 × 3 to its height.
// The fixed cases rely on the settings' default fixedWidth and fixedHeight, 60 and 27, because the
// test never sets them.
TEST_F(CanvasFixture, AutoAndFixedSizes)
{
    ElementKindSettings settings;
    settings.format = BoldArial();
    settings.marginX = 5;
    settings.marginY = 3;
    const QString text = QStringLiteral("Да\r\n  Нет  ");
    // Measured with the same format and line gap the renderer reads from the settings, so the
    // expected automatic sizes match.
    const QSize block = MeasureElementText(text, settings.format, settings.lineGap);
    struct Case {
        bool autoWidth;
        bool autoHeight;
        QSize size;
    } cases[] = {
        {true, true, {10 + block.width(), 6 + block.height()}},
        {false, true, {60, 6 + block.height()}},
        {true, false, {10 + block.width(), 27}},
        {false, false, {60, 27}},
    };
    for (const Case& c : cases) {
        settings.autoWidth = c.autoWidth;
        settings.autoHeight = c.autoHeight;
        RenderTextElement(*element, canvas, text, settings);
        // Both the widget size and its image size must follow the chosen mode.
        EXPECT_EQ(element->size(), c.size);
        EXPECT_EQ(element->Image().size(), c.size);
    }
}

// A redraw reuses the surface's layout while the text, the font and the layout settings stay; after any of
// them changes, the surface shows exactly what a surface drawing the new text for the first time shows.
TEST_F(CanvasFixture, KeptLayoutFollowsEveryChangeOfTextFontAndSettings)
{
    ElementKindSettings first;
    first.format = BoldArial();
    // A half alpha and right alignment are used so the reused layout also has to cover blending
    // and a non-default alignment.
    first.alpha = 128;
    first.alignment = 1;
    const QString text = QStringLiteral("Первая\r\n  вторая строка  ");
    // The position matters because the blended background is taken from the canvas under the
    // element.
    element->move(40, 30);
    RenderTextElement(*element, canvas, text, first);
    // The pointer's identity is the visible sign of reuse: the same object after a redraw means
    // the layout was kept.
    const TextLayout* kept = element->KeptTextLayout().get();
    ASSERT_NE(kept, nullptr);
    RenderTextElement(*element, canvas, text, first);
    EXPECT_EQ(element->KeptTextLayout().get(), kept) << "nothing changed: the layout is reused";

    using Change = std::function<void(QString&, ElementKindSettings&)>;
    // Each entry changes one input of the layout. "same length" swaps one letter, so text of equal
    // length but different content must still count as a change.
    const std::pair<const char*, Change> changes[] = {
        {"text", [](QString& t, ElementKindSettings&) { t += QStringLiteral("\r\nтретья"); }},
        {"same length", [](QString& t, ElementKindSettings&) { t.replace(u'П', u'Ш'); }},
        {"font name", [](QString&, ElementKindSettings& s) { s.format.name = QStringLiteral("Tahoma"); }},
        {"font size", [](QString&, ElementKindSettings& s) { s.format.size = 14; }},
        {"bold", [](QString&, ElementKindSettings& s) { s.format.bold = false; }},
        {"italic", [](QString&, ElementKindSettings& s) { s.format.italic = true; }},
        {"fore colour", [](QString&, ElementKindSettings& s) { s.format.foreColor = 0x0000FF; }},
        {"line gap", [](QString&, ElementKindSettings& s) { s.lineGap = 7; }},
        {"margin x", [](QString&, ElementKindSettings& s) { s.marginX = 9; }},
        {"margin y", [](QString&, ElementKindSettings& s) { s.marginY = 8; }},
        {"alignment", [](QString&, ElementKindSettings& s) { s.alignment = 2; }},
        {"fixed width", [](QString&, ElementKindSettings& s) { s.autoWidth = false; s.fixedWidth = 70; }},
        {"fixed height", [](QString&, ElementKindSettings& s) { s.autoHeight = false; s.fixedHeight = 20; }},
        {"spaces only", [](QString& t, ElementKindSettings&) { t = QStringLiteral("   "); }},
    };
    for (const auto& [name, change] : changes) {
        QString changedText = text;
        ElementKindSettings changed = first;
        change(changedText, changed);
        // Each change starts from a draw of the original, so it is compared against the original's
        // kept layout and not against the previous change.
        RenderTextElement(*element, canvas, text, first);
        RenderTextElement(*element, canvas, changedText, changed);
        // A new surface with the same back colour and position blends the same canvas pixels, so
        // any difference comes only from a stale layout.
        ElementSurface fresh(&canvas);
        fresh.SetBackColor(0xFFFFFF);
        fresh.move(element->pos());
        RenderTextElement(fresh, canvas, changedText, changed);
        EXPECT_EQ(element->size(), fresh.size()) << name;
        EXPECT_EQ(element->Image(), fresh.Image()) << name;
        if (!TrimSpaces(changedText).isEmpty())  // a blank text leaves the surface's font as it was
            EXPECT_EQ(element->font(), fresh.font()) << name;
    }

    // New application fonts may measure differently: the layout is made again.
    RenderTextElement(*element, canvas, text, first);
    kept = element->KeptTextLayout().get();
    // Emitting the application's font database signal by hand stands in for a change of installed
    // fonts.
    emit qGuiApp->fontDatabaseChanged();
    RenderTextElement(*element, canvas, text, first);
    EXPECT_NE(element->KeptTextLayout().get(), kept);
}

TEST_F(CanvasFixture, SpacesOnlyTextShowsOnlyTheBackColour)
{
    ElementKindSettings settings;
    settings.format = BoldArial();
    element->SetBackColor(0x00FF00);
    RenderTextElement(*element, canvas, QStringLiteral("    "), settings);
    // An all-space text still gets an 8 by 8 surface, and only its back colour appears on it.
    ASSERT_EQ(element->size(), QSize(8, 8));
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    EXPECT_EQ(element->Image(), green);
}

TEST_F(CanvasFixture, BlendAtZeroHalfAndFull)
{
    // Canvas red at the element's top-left, (100, 50), is 100, so the expected values follow from
    // the ramp.
    element->SetSurfaceGeometry(100, 50, 30, 20);
    struct Case {
        int alpha;
        int red;  // of the pixel at (0, 0) of the element, over canvas red 100, on white
    } cases[] = {{0, 255}, {128, (100 * 128 + 255 * 127 + 127) / 255}, {255, 100}, {300, 100}, {-5, 255}};
    for (const Case& c : cases) {
        // The last argument 0 means no frame, so pixel (0, 0) is blended.
        BlendBackground(*element, canvas, c.alpha, 0);
        // Qt's composition may round a partial blend one level differently.
        EXPECT_NEAR(qRed(element->Image().pixel(0, 0)), c.red, 1) << c.alpha;
    }
    // At full alpha the blended background is an exact copy of the canvas region under the
    // element.
    BlendBackground(*element, canvas, 255, 0);
    EXPECT_EQ(element->Image(), canvas.Image().copy(100, 50, 30, 20));
}

TEST_F(CanvasFixture, BlendLeavesThePartOutsideTheCanvas)
{
    // The element spans x 780..809 and y -5..14. Only columns 0..13 and rows 5..19 lie on the
    // 794-pixel-wide canvas.
    element->SetSurfaceGeometry(780, -5, 30, 20);
    BlendBackground(*element, canvas, 255, 0);
    // Element pixel (0, 5) sits over canvas pixel (780, 0).
    EXPECT_EQ(element->Image().pixel(0, 5), canvas.Image().pixel(780, 0));
    // Column 20 maps to canvas x 800, past the canvas width of 794, so the pixel stays white.
    EXPECT_EQ(element->Image().pixel(20, 10), qRgb(255, 255, 255));
    // Row 0 maps to canvas y -5, above the canvas, so the pixel stays white.
    EXPECT_EQ(element->Image().pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(CanvasFixture, AreaFrameKeepsTheBackColourAroundTheBackground)
{
    // With a frame of 3 on a 40 by 30 element, the blended inside is x 3..36 and y 3..26.
    element->SetSurfaceGeometry(200, 100, 40, 30);
    element->SetBackColor(0xC000A0);
    BlendBackground(*element, canvas, 255, 3);
    const QImage& image = element->Image();
    const QRgb frame = ColorFromWin(0xC000A0).rgb();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 37 && y >= 3 && y < 27;
            ASSERT_EQ(image.pixel(x, y), inside ? canvas.Image().pixel(200 + x, 100 + y) : frame) << x << "," << y;
        }
    // A frame of half the height or more leaves nothing to blend.
    BlendBackground(*element, canvas, 255, 15);
    QImage solid(40, 30, QImage::Format_RGB32);
    solid.fill(frame);
    EXPECT_EQ(element->Image(), solid);
}

TEST_F(CanvasFixture, LabelFormatSizesToTheCaption)
{
    ElementLabel label(&canvas);
    label.setText(QStringLiteral("Первая строка\r\nи вторая"));
    TextFormat format = BoldArial();
    // A back colour of -1 makes the label transparent, as the later pixel checks show.
    format.backColor = -1;
    format.foreColor = 0x0000FF;
    ApplyLabelFormat(label, format);
    // The width is the wider first line's advance. The height is two lines of 16 plus one pixel.
    EXPECT_EQ(label.size(), QSize(Advance(format, QStringLiteral("Первая строка")), 2 * 16 + 1));
    EXPECT_EQ(label.font().pointSizeF(), 10.5);
    EXPECT_TRUE(label.font().bold());

    label.move(0, 0);
    label.show();
    element->hide();
    // Transparent: the canvas ramp shows between the glyphs; opaque: the back colour does.
    const QPoint corner(label.width() - 1, label.height() - 1);
    // grab renders the canvas with its visible children, so this pixel is what the label leaves of
    // the canvas image.
    EXPECT_EQ(canvas.grab().toImage().pixel(corner), canvas.Image().pixel(corner));
    format.backColor = 0x00FF00;
    ApplyLabelFormat(label, format);
    EXPECT_EQ(canvas.grab().toImage().pixel(corner), qRgb(0, 255, 0));
}
