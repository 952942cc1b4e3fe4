#pragma once
#include <QByteArray>
#include <QImage>

namespace platform {

// Draws a Windows metafile (placeable or not) with the common records: pens, brushes, fonts,
// lines, polygons, rectangles, ellipses, arcs, text and device-independent bitmaps.
// Unknown records are skipped. A null image when the data is not a usable metafile.
QImage PlayWmf(const QByteArray& bytes);

// Whether a metafile's picture size is one worth allocating.
bool metafileSizeAcceptable(int width, int height);

}  // namespace platform
