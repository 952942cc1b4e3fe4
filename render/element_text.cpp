#include "render/element_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <algorithm>

#include "document/numeric.h"
#include "platform/drawing.h"
#include "render/picture_surface.h"

namespace render {

namespace {

// Every redraw measures every line of every element again; a line in a given font measures the same
// until the application's fonts change, so the extents are kept (up to a bound) until then.
QSize MeasuredLine(const QString& line, const QFont& font)
{
    static QHash<QString, QSize> extents;
    static const bool forgetOnFontChange = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { extents.clear(); });
        return true;
    }();
    (void)forgetOnFontChange;
    constexpr qsizetype kMaxKept = 50000;
    QString key = font.key();
    key += QChar(u'\n');
    key += line;
    if (const auto found = extents.constFind(key); found != extents.cend())
        return *found;
    if (extents.size() >= kMaxKept)
        extents.clear();
    const QSize extent = platform::MeasureTextPixels(line, font);
    extents.insert(key, extent);
    return extent;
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
    const int64_t height = lineHeight + int64_t(lines.size() - 1) * (int64_t(lineGap) + lineHeight);
    return {width, int(std::clamp<int64_t>(height, 0, kMaxSurfaceSide * 4))};
}

void DrawElementText(PictureSurface& surface, const QString& text, const TextFormat& format, int lineGap,
                     int marginX, int alignment, int blockHeight)
{
    if (TrimSpaces(text).isEmpty())
        return;
    const QFont font = FontFromFormat(format);
    surface.setFont(font);
    surface.SetForeColor(format.foreColor);
    QImage& image = surface.Image();
    if (image.isNull())
        return;
    const int innerWidth = surface.width();
    const int innerHeight = surface.height();
    const QFontMetrics metrics(font);

    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ColorFromWin(format.foreColor));
    int64_t y = RoundHalfEven((innerHeight - double(blockHeight)) / 2.0);
    for (const QString& raw : SplitLines(text)) {
        if (y > innerHeight)
            break;
        const QString line = TrimSpaces(raw);
        const QSize extent = MeasuredLine(line, font);
        const int lineHeight = extent.height();
        const int lineWidth = extent.width();
        int64_t x = 0;  // an unknown alignment leaves the line at the left edge
        switch (alignment) {
        case 0: x = marginX; break;
        case 1: x = int64_t(innerWidth) - marginX - lineWidth; break;
        case 2: x = RoundHalfEven((innerWidth - double(lineWidth)) / 2.0); break;
        default: break;
        }
        if (!line.isEmpty() && x < innerWidth && x > -int64_t(lineWidth))
            painter.drawText(QPoint(int(x), int(y) + metrics.ascent()), line);
        y += lineHeight + int64_t(lineGap);
    }
    painter.end();
    surface.update();
}

void RenderTextElement(PictureSurface& surface, const PictureSurface& canvas, const QString& text,
                       const ElementKindSettings& settings)
{
    const QSize block = MeasureElementText(text, settings.format, settings.lineGap);
    const int64_t width = settings.autoWidth ? int64_t(settings.marginX) * 2 + block.width() : settings.fixedWidth;
    const int64_t height = settings.autoHeight ? int64_t(settings.marginY) * 2 + block.height() : settings.fixedHeight;
    surface.SetSurfaceSize(int(std::clamp<int64_t>(width, 0, kMaxSurfaceSide)),
                           int(std::clamp<int64_t>(height, 0, kMaxSurfaceSide)));
    BlendBackground(surface, canvas, settings.alpha, 0);
    DrawElementText(surface, text, settings.format, settings.lineGap, settings.marginX, settings.alignment,
                    block.height());
}

void BlendBackground(PictureSurface& surface, const PictureSurface& canvas, int alpha, int inset)
{
    surface.ClearImage();
    alpha = std::clamp(alpha, 0, 255);
    inset = std::max(inset, 0);
    QImage& target = surface.Image();
    const QImage& source = canvas.Image();
    if (alpha == 0 || target.isNull() || source.isNull())
        return;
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
    const int64_t height = int64_t(lines.size()) * LineHeight(font) + 1;
    label.resize(std::min(width, kMaxSurfaceSide), int(std::min<int64_t>(height, kMaxSurfaceSide)));
}

}  // namespace render
