#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace platform {

enum class PictureKind { None, Bmp, Jpeg, Gif, Emf, Wmf };

// What the bytes are, whatever the file is called.
PictureKind DetectPictureKind(const QByteArray& bytes);

// Decodes a picture of one of the five kinds; a null image for anything else or for damaged
// data. Metafiles are drawn at their own scale (96 pixels per inch) on a transparent
// background, and only the part `shown` from the top-left corner (all of it when empty) is
// drawn and held; one that needs too much work to draw is damaged data. Raster pictures come
// back whole and opaque except where a GIF has its transparent colour.
QImage DecodePicture(const QByteArray& bytes, QSize shown = {});
QImage LoadPicture(const QString& path, QSize shown = {});

// How a surface's picture is loaded from a path (LoadPicture, or a cache in front of it).
using PictureLoader = std::function<QImage(const QString& path)>;

// The base picture of a surface (a null image is none).
// OrClear: a picture from an existing file, else none; a file that exists but is not a
// picture leaves the previous picture.
void LoadPictureOrClear(QImage& basePicture, const QString& path,
                        const PictureLoader& load = [](const QString& p) { return LoadPicture(p); });
// OrDefault: an empty path changes nothing; an existing file loads as above; a missing file
// gives the placeholder.
void LoadPictureOrDefault(QImage& basePicture, const QString& path, const QImage& placeholder,
                          const PictureLoader& load = [](const QString& p) { return LoadPicture(p); });

// Writes a 24-bit Windows bitmap, replacing the file only once the new one is complete.
bool SavePictureAsBmp(const QImage& image, const QString& path);
// The bytes of that bitmap file; empty for a null image.
QByteArray BmpBytes(const QImage& image);

}  // namespace platform
