/*
 * Measures and draws the texts of elements and labels. MeasuredLine keeps line extents keyed by
 * font and text, and drops them all when the font generation changes; the generation counts the
 * application's fontDatabaseChanged signals. RenderTextElement keeps one TextLayout per surface
 * and reuses it while MadeFrom finds every input unchanged. Otherwise MakeLayout measures the text
 * block, works out the auto or fixed size and positions the visible lines. The surface is then
 * resized, the slide blended in and the lines painted. ApplyLabelFormat and MeasureElementText
 * size texts with the same cached measurements.
 */
#include "render/element_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>

#include "document/numeric.h"
#include "platform/drawing.h"
#include "render/picture_surface.h"

namespace render {

namespace {

// Only incremented from the signal connection and only read through FontGeneration.
int changedFonts = 0;

// Counts the changes of the application's fonts, after which every measurement must be made again.
int FontGeneration()
{
    // The connection is made once, on the first call; if no QGuiApplication exists then, none is
    // ever made and the count stays 0.
    static const bool counting = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ++changedFonts; });
        return true;
    }();
    (void)counting;
    return changedFonts;
}

}  // namespace

// Every redraw measures every line of every element and label again; a line in a given font measures the
// same until the application's fonts change, so the extents are kept (up to a bound) until then.
QSize MeasuredLine(const QString& line, const QFont& font)
{
    static QHash<std::pair<QFont, QString>, QSize> extents;
    // On a generation mismatch every kept extent is dropped before this lookup, so no measurement
    // from before a font change is returned.
    static int generation = FontGeneration();
    if (generation != FontGeneration()) {
        extents.clear();
        generation = FontGeneration();
    }
    // When the table is full it is emptied completely rather than evicting single entries, then
    // refills from this line on.
    constexpr qsizetype kMaxKept = 50000;
    std::pair<QFont, QString> key(font, line);
    if (const auto found = extents.constFind(key); found != extents.cend())
        return *found;
    if (extents.size() >= kMaxKept)
        extents.clear();
    const QSize extent = platform::MeasureTextPixels(line, font);
    extents.insert(std::move(key), extent);
    return extent;
}

namespace {

// The trimmed lines of text that show in a surface of innerWidth x innerHeight, the block of blockHeight
// pixels centred vertically.
std::vector<TextLayout::Line> LayOutLines(const QString& text, const QFont& font, int lineGap, int marginX,
                                          int alignment, int blockHeight, int innerWidth, int innerHeight)
{
    std::vector<TextLayout::Line> shown;
    const int ascent = QFontMetrics(font).ascent();
    // The first line starts at the top of the vertically centred block: innerHeight 40 and
    // blockHeight 20 give y = 10. A block taller than the surface gives a negative y, so the top
    // lines start above the surface.
    int64_t y = RoundHalfEven((innerHeight - double(blockHeight)) / 2.0);
    for (const QString& raw : SplitLines(text)) {
        // Lines starting below the bottom edge end the loop; everything after them is skipped.
        if (y > innerHeight)
            break;
        const QString line = TrimSpaces(raw);
        const QSize extent = MeasuredLine(line, font);
        const int lineHeight = extent.height();
        const int lineWidth = extent.width();
        int64_t x = 0;  // an unknown alignment leaves the line at the left edge
        // With innerWidth 100, lineWidth 30 and marginX 4: left gives x = 4, right 66 and centre
        // 35. The right and centre positions are computed in 64 bits.
        switch (alignment) {
        case 0: x = marginX; break;
        case 1: x = int64_t(innerWidth) - marginX - lineWidth; break;
        case 2: x = RoundHalfEven((innerWidth - double(lineWidth)) / 2.0); break;
        default: break;
        }
        // Empty trimmed lines still advance y but are not kept; a line lying wholly left or right
        // of the surface is also dropped.
        if (!line.isEmpty() && x < innerWidth && x > -int64_t(lineWidth))
            shown.push_back({QPoint(int(x), int(y) + ascent), line});
        // Each line advances by its own measured height plus the gap, and the gap may be negative.
        y += lineHeight + int64_t(lineGap);
    }
    return shown;
}

void PaintLines(PictureSurface& surface, const QFont& font, int foreColor, const std::vector<TextLayout::Line>& lines)
{
    // The widget's font is set only when it was never set explicitly or differs from this one.
    if (!surface.testAttribute(Qt::WA_SetFont) || surface.font() != font)
        surface.setFont(font);
    surface.SetForeColor(foreColor);
    QImage& image = surface.Image();
    // The font and fore colour are still updated when there is no image or nothing to draw.
    if (image.isNull() || lines.empty())
        return;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ColorFromWin(foreColor));
    for (const TextLayout::Line& line : lines)
        painter.drawText(line.baseline, line.text);
    painter.end();
    surface.update();
}

// Every input of the layout is compared, the font generation included, so any change of settings,
// text, font or application fonts forces a new layout. Alpha and colours are not compared because
// the layout does not hold them.
bool MadeFrom(const TextLayout& layout, const QString& text, const QFont& font, const ElementKindSettings& s)
{
    return layout.fontGeneration == FontGeneration() && layout.lineGap == s.lineGap &&
           layout.marginX == s.marginX && layout.marginY == s.marginY && layout.alignment == s.alignment &&
           layout.autoWidth == s.autoWidth && layout.autoHeight == s.autoHeight &&
           layout.fixedWidth == s.fixedWidth && layout.fixedHeight == s.fixedHeight && layout.text == text &&
           layout.font == font;
}

std::unique_ptr<TextLayout> MakeLayout(const QString& text, const QFont& font, const ElementKindSettings& s)
{
    auto layout = std::make_unique<TextLayout>();
    layout->text = text;
    layout->font = font;
    layout->lineGap = s.lineGap;
    layout->marginX = s.marginX;
    layout->marginY = s.marginY;
    layout->alignment = s.alignment;
    layout->autoWidth = s.autoWidth;
    layout->autoHeight = s.autoHeight;
    layout->fixedWidth = s.fixedWidth;
    layout->fixedHeight = s.fixedHeight;
    layout->fontGeneration = FontGeneration();
    const QSize block = MeasureElementText(text, s.format, s.lineGap);
    // An auto side is the margin on both sides plus the measured block, computed in 64 bits and
    // then limited to 0..kMaxSurfaceSide. For example, marginX 4 and a block width of 100 give
    // 108; a large negative margin gives 0.
    const int64_t width = s.autoWidth ? int64_t(s.marginX) * 2 + block.width() : s.fixedWidth;
    const int64_t height = s.autoHeight ? int64_t(s.marginY) * 2 + block.height() : s.fixedHeight;
    layout->size = QSize(int(std::clamp<int64_t>(width, 0, kMaxSurfaceSide)),
                         int(std::clamp<int64_t>(height, 0, kMaxSurfaceSide)));
    // A text of spaces only gets no lines, and RenderTextElement then only blends the background.
    layout->blank = TrimSpaces(text).isEmpty();
    if (!layout->blank)
        layout->lines = LayOutLines(text, font, s.lineGap, s.marginX, s.alignment, block.height(),
                                    layout->size.width(), layout->size.height());
    return layout;
}

}  // namespace

QFont FontFromFormat(const TextFormat& format)
{
    return platform::FontFromRecord(format.name, format.size, format.bold, format.italic, format.charset);
}

int LineHeight(const QFont& font)
{
    // A sample with ascenders and descenders in both alphabets.
    return MeasuredLine(QStringLiteral("QqyЙур"), font).height();
}

QSize MeasureElementText(const QString& text, const TextFormat& format, int lineGap)
{
    if (TrimSpaces(text).isEmpty())
        return {0, 0};
    const QFont font = FontFromFormat(format);
    const int lineHeight = LineHeight(font);
    const QStringList lines = SplitLines(text);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, MeasuredLine(line, font).width());
    // For n lines the height is one lineHeight plus (n - 1) times gap plus lineHeight: 3 lines of
    // 16 with gap 2 give 16 + 2 * 18 = 52. The width comes from the widest untrimmed line.
    const int64_t height = lineHeight + int64_t(lines.size() - 1) * (int64_t(lineGap) + lineHeight);
    return {width, int(std::clamp<int64_t>(height, 0, kMaxSurfaceSide * 4))};
}

// Keeps no layout, and lays out against the surface's current size.
void DrawElementText(PictureSurface& surface, const QString& text, const TextFormat& format, int lineGap,
                     int marginX, int alignment, int blockHeight)
{
    if (TrimSpaces(text).isEmpty())
        return;
    const QFont font = FontFromFormat(format);
    PaintLines(surface, font, format.foreColor,
               LayOutLines(text, font, lineGap, marginX, alignment, blockHeight, surface.width(), surface.height()));
}

void RenderTextElement(PictureSurface& surface, const PictureSurface& canvas, const QString& text,
                       const ElementKindSettings& settings)
{
    const QFont font = FontFromFormat(settings.format);
    // The reference is into the surface itself, so assigning a new layout replaces the kept one.
    std::unique_ptr<TextLayout>& layout = surface.KeptTextLayout();
    if (!layout || !MadeFrom(*layout, text, font, settings))
        layout = MakeLayout(text, font, settings);
    // The resize comes before blending so that the blend and the painting cover the new size.
    surface.SetSurfaceSize(layout->size.width(), layout->size.height());
    BlendBackground(surface, canvas, settings.alpha, 0);
    if (!layout->blank)
        PaintLines(surface, font, settings.format.foreColor, layout->lines);
}

void BlendBackground(PictureSurface& surface, const PictureSurface& canvas, int alpha, int inset)
{
    // The image is cleared first, so even when nothing is blended, anything drawn earlier is gone.
    surface.ClearImage();
    alpha = std::clamp(alpha, 0, 255);
    inset = std::max(inset, 0);
    // Nothing of the slide shows through: the surface stays its back colour and picture, which it paints
    // without an image of its own.
    if (alpha == 0)
        return;
    QImage& target = surface.Image();
    const QImage& source = canvas.Image();
    if (target.isNull() || source.isNull())
        return;
    // A direct child uses its own position; any other surface is mapped through global coordinates
    // into the canvas.
    const QPoint origin = surface.parentWidget() == &canvas
                              ? surface.pos()
                              : canvas.mapFromGlobal(surface.mapToGlobal(QPoint(0, 0)));
    const QRect inner(inset, inset, surface.width() - 2 * inset, surface.height() - 2 * inset);
    if (inner.isEmpty())
        return;
    // Only the part that lies over the canvas can be blended.
    const QRect onCanvas = inner.translated(origin).intersected(source.rect());
    if (onCanvas.isEmpty())
        return;
    const QRect dest = onCanvas.translated(-origin);

    // Any other pair of formats goes through platform::AlphaBlend with the same alpha.
    if (target.format() == QImage::Format_RGB32 && source.format() == QImage::Format_RGB32) {
        // Qt's composition gives the per-pixel blend's colours (within one level of rounding), far faster.
        QPainter painter(&target);
        painter.setOpacity(alpha / 255.0);
        painter.drawImage(dest.topLeft(), source, onCanvas);
    } else {
        platform::AlphaBlend(target, dest.topLeft(), source, onCanvas, alpha);
    }
    surface.update();
}

void ApplyLabelFormat(ElementLabel& label, const TextFormat& format)
{
    const QFont font = FontFromFormat(format);
    label.setFont(font);
    label.SetForeColor(format.foreColor);
    label.SetBackColor(format.backColor);
    const QStringList lines = SplitLines(label.text());
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, MeasuredLine(line, font).width());
    // Label lines have no gap: two lines of 16 pixels give 33. The width comes from the widest
    // untrimmed line, and both sides are capped at kMaxSurfaceSide.
    const int64_t height = int64_t(lines.size()) * LineHeight(font) + 1;
    label.resize(std::min(width, kMaxSurfaceSide), int(std::min<int64_t>(height, kMaxSurfaceSide)));
}

}  // namespace render
