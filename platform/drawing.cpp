/*
 * Helpers for drawing at screen resolution: twip and pixel conversion at 15 twips per pixel, a
 * constant-alpha blend of one 32-bit image onto another, fonts built from stored records, one-line
 * text measurement, and registration of two bundled font files. The blend changes the surface in
 * place and may first replace it with a 32-bit copy. Text sizes and twip conversions round halves
 * to even through RoundHalfEven. RegisterBundledFontsOnce wraps RegisterBundledFonts so that the
 * font database is changed only once.
 */
#include "platform/drawing.h"
#include "document/numeric.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>

namespace platform {

int TwipsToPixels(double twips)
{
    // Example: 22.5 twips is 1.5 pixels and becomes 2; 37.5 twips is 2.5 pixels and also becomes
    // 2.
    return int(RoundHalfEven(twips / TwipsPerPixel));
}

int PixelsToTwips(int pixels)
{
    // This direction is exact: 2 pixels give 30 twips.
    return pixels * TwipsPerPixel;
}

void AlphaBlend(QImage& surface, QPoint destination, const QImage& canvas, const QRect& source, int alpha)
{
    // Out-of-range alpha is clamped first, so 300 acts as 255 and −5 acts as 0, which changes
    // nothing.
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == 0 || surface.isNull() || canvas.isNull())
        return;
    // Clip the source to the canvas and the matching destination to the surface.
    QRect from = source.intersected(canvas.rect());
    // Shifting the clipped source by the offset and then clipping to the surface gives the
    // destination rectangle. Mapping it back keeps both rectangles the same size. Example: source
    // (0,0,20,20) at destination (−5,0) gives to (0,0,15,20) and from (5,0,15,20).
    QRect to = from.translated(destination - source.topLeft()).intersected(surface.rect());
    from = to.translated(source.topLeft() - destination);
    if (to.isEmpty())
        return;
    // The pixel loop reads and writes scanlines as QRgb, which holds only for these two 32-bit
    // formats.
    if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32)
        surface = surface.convertToFormat(QImage::Format_ARGB32);
    const QImage src = canvas.format() == QImage::Format_RGB32 || canvas.format() == QImage::Format_ARGB32
                           ? canvas
                           : canvas.convertToFormat(QImage::Format_ARGB32);
    const int keep = 255 - alpha;
    // The +127 rounds to the nearest value. With alpha 128, s 255 and d 0: (32640 + 127) / 255 =
    // 128.
    const auto mix = [&](int s, int d) { return (s * alpha + d * keep + 127) / 255; };
    for (int y = 0; y < to.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(from.y() + y)) + from.x();
        QRgb* out = reinterpret_cast<QRgb*>(surface.scanLine(to.y() + y)) + to.x();
        for (int x = 0; x < to.width(); ++x) {
            const QRgb s = in[x];
            const QRgb d = out[x];
            // The surface keeps its own alpha; only the colour channels are mixed.
            out[x] = qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)), qAlpha(d));
        }
    }
}

QFont FontFromRecord(const QString& name, double points, bool bold, bool italic, int charset)
{
    (void)charset;
    QFont font(name);
    // The family list holds just the chosen name, so the font reports that name even if a
    // substitute is drawn.
    font.setFamilies({name});
    // A size of zero or below keeps QFont's default size.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QSize MeasureTextPixels(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return QSize(int(RoundHalfEven(metrics.horizontalAdvance(text))), int(RoundHalfEven(metrics.height())));
}

int RegisterBundledFonts(const QString& folder)
{
    int added = 0;
    // A missing file, or one the database rejects (a negative id), is skipped and not counted.
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++added;
    }
    return added;
}

int RegisterBundledFontsOnce()
{
    // A function-local static is set up once, even across threads, so every later call returns the
    // first count.
    static const int added = RegisterBundledFonts();
    return added;
}

}  // namespace platform
