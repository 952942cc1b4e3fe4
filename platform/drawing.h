#pragma once
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

inline constexpr int TwipsPerPixel = 15;
// Halves go to the even neighbour.
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);

// Blends the canvas rectangle `source` onto `surface` with its top-left at `destination`,
// by a constant alpha 0..255: result = source × alpha / 255 + destination × (255 − alpha) / 255
// per channel. Only pixels inside both the canvas and the surface take part.
void AlphaBlend(QImage& surface, QPoint destination, const QImage& canvas, const QRect& source, int alpha);

// The font of a formatting record. The family is the name the user chose; the platform
// substitutes a metric-compatible one when it is not installed, and callers that store the
// name keep this one, never the substitute's. The charset only picks the code page of
// single-byte texts, which are Unicode by the time they are drawn.
QFont FontFromRecord(const QString& name, double points, bool bold, bool italic, int charset = 1);

// Width and height of one line in whole pixels (halves to even); a text without anything but
// spaces still has the font's height.
QSize MeasureTextPixels(const QString& text, const QFont& font);

// Makes Wine's Tahoma (regular and bold) available as "Tahoma"; returns how many font files were added.
int RegisterBundledFonts(const QString& folder = QStringLiteral("/usr/share/wine/fonts"));
// The program's one registration of them, before any text is measured: registering fonts later empties the
// font database and every font already chosen.
int RegisterBundledFontsOnce();

}  // namespace platform
