#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

enum class PictureKind { None, Bmp, Jpeg, Gif, Emf, Wmf };

// What the bytes are, whatever the file is called.
PictureKind DetectPictureKind(const QByteArray& bytes);

// Decodes a picture of one of the five kinds; a null image for anything else or for damaged
// data. Metafiles are drawn at their own size (96 pixels per inch) on a transparent
// background; raster pictures come back opaque except where a GIF has its transparent colour.
QImage DecodePicture(const QByteArray& bytes);
QImage LoadPicture(const QString& path);

// The base picture of a surface (a null image is none).
// OrClear: a picture from an existing file, else none; a file that exists but is not a
// picture leaves the previous picture.
void LoadPictureOrClear(QImage& basePicture, const QString& path);
// OrDefault: an empty path changes nothing; an existing file loads as above; a missing file
// gives the placeholder.
void LoadPictureOrDefault(QImage& basePicture, const QString& path, const QImage& placeholder);

// Writes a 24-bit Windows bitmap, replacing the file only once the new one is complete.
bool SavePictureAsBmp(const QImage& image, const QString& path);

}  // namespace platform
