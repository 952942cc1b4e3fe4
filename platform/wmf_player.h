#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// Draws a Windows metafile (placeable or not) with the common records: pens, brushes, fonts,
// lines, polygons, rectangles, ellipses, arcs, text and device-independent bitmaps.
// Unknown records are skipped. The picture keeps its own scale; only the part `shown` is drawn
// and held. A null image when the data is not a usable metafile or needs too much work.
QImage PlayWmf(const QByteArray& bytes, QSize shown = {});

// Whether a metafile's picture size is one worth allocating.
bool metafileSizeAcceptable(int width, int height);

}  // namespace platform
