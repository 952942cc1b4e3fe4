#include "platform/pictures.h"
#include "platform/metafile_work.h"
#include "platform/wmf_player.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cmath>
#include <cstring>
#include <emf2svg.h>

namespace platform {

namespace {

// Larger files are not pictures a slide can show.
constexpr qint64 MaxPictureFileBytes = 256ll * 1024 * 1024;

uint32_t readU32(const QByteArray& bytes, qsizetype offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[offset + i]);
    return value;
}

int32_t readI32(const QByteArray& bytes, qsizetype offset)
{
    return int32_t(readU32(bytes, offset));
}

QImage decodeRaster(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // A GIF's transparent colour lets the surface's back colour show, as metafiles do; any
    // other alpha (32-bit bitmaps) is not part of the picture.
    if (std::strcmp(format, "gif") == 0 && image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Whether the enhanced metafile's records are few enough to be worth converting at all.
bool emfRecordsWithinWork(const QByteArray& bytes)
{
    MetafileWork work{QRectF()};
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const uint32_t size = readU32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > uint32_t(bytes.size() - at))
            break;
        if (!work.record())
            return false;
        if (readU32(bytes, at) == 14) // end of file
            break;
        at += qsizetype(size);
    }
    return true;
}

QImage decodeEmf(const QByteArray& bytes, QSize shown)
{
    if (bytes.size() < 88)
        return {};
    // The picture size comes from the frame (hundredths of a millimetre); the drawing itself
    // is in device pixels within the bounds, which serve for the size when the frame is unusable.
    const double boundsWidth = double(readI32(bytes, 16)) - readI32(bytes, 8);
    const double boundsHeight = double(readI32(bytes, 20)) - readI32(bytes, 12);
    const double frameWidth = double(readI32(bytes, 32)) - readI32(bytes, 24);
    const double frameHeight = double(readI32(bytes, 36)) - readI32(bytes, 28);
    int width = int(std::lround(frameWidth * 96.0 / 2540.0));
    int height = int(std::lround(frameHeight * 96.0 / 2540.0));
    if (width <= 0 || height <= 0) {
        width = int(boundsWidth + 1);
        height = int(boundsHeight + 1);
    }
    if (!metafileSizeAcceptable(width, height) || boundsWidth <= 0 || boundsHeight <= 0 || boundsWidth > 1e6 ||
        boundsHeight > 1e6 || !emfRecordsWithinWork(bytes))
        return {};

    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    // One unit of the converter's drawing is one device pixel.
    options.imgWidth = boundsWidth;
    options.imgHeight = boundsHeight;
    QByteArray input = bytes;  // the converter takes a writable buffer
    char* svg = nullptr;
    size_t svgLength = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &svg, &svgLength, &options);
    QByteArray document;
    if (svg) {
        document = QByteArray(svg, qsizetype(svgLength));
        free(svg);
    }
    if (!ok || document.isEmpty())
        return {};
    QSvgRenderer renderer(document);
    if (!renderer.isValid())
        return {};
    // The picture keeps its own scale; only the part that can be seen is allocated and drawn, and only
    // once pricing the drawing showed it within the work a metafile may take.
    const double scaleX = width / (boundsWidth + 1);
    const double scaleY = height / (boundsHeight + 1);
    const QRectF target(0, 0, boundsWidth * scaleX, boundsHeight * scaleY);
    const QSize visible = visiblePart(QSize(width, height), shown);
    MetafileWork work{QRectF(QPointF(0, 0), QSizeF(visible))};
    {
        WorkCountingDevice pricing(visible, work);
        QPainter painter(&pricing);
        renderer.render(&painter, target);
    }
    if (work.exhausted())
        return {};
    QImage image(visible, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, target);
    painter.end();
    return image;
}

}  // namespace

bool metafileSizeAcceptable(int width, int height)
{
    constexpr int maxSide = 10000;
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && qint64(width) * height <= 40000000;
}

PictureKind DetectPictureKind(const QByteArray& bytes)
{
    if (bytes.size() >= 2 && bytes.startsWith("BM"))
        return PictureKind::Bmp;
    if (bytes.size() >= 3 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 && uint8_t(bytes[2]) == 0xFF)
        return PictureKind::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureKind::Gif;
    if (bytes.size() >= 44 && readU32(bytes, 0) == 1 && readU32(bytes, 40) == 0x464D4520)
        return PictureKind::Emf;
    if (bytes.size() >= 4 && readU32(bytes, 0) == 0x9AC6CDD7)
        return PictureKind::Wmf;
    if (bytes.size() >= 18) {
        const auto word = [&](int offset) { return uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8); };
        if ((word(0) == 1 || word(0) == 2) && word(2) == 9 && (word(4) == 0x0100 || word(4) == 0x0300))
            return PictureKind::Wmf;
    }
    return PictureKind::None;
}

QImage DecodePicture(const QByteArray& bytes, QSize shown)
{
    switch (DetectPictureKind(bytes)) {
    case PictureKind::Bmp:
        return decodeRaster(bytes, "bmp");
    case PictureKind::Jpeg:
        return decodeRaster(bytes, "jpeg");
    case PictureKind::Gif:
        return decodeRaster(bytes, "gif");
    case PictureKind::Emf:
        return decodeEmf(bytes, shown);
    case PictureKind::Wmf:
        return PlayWmf(bytes, shown);
    case PictureKind::None:
        break;
    }
    return {};
}

QImage LoadPicture(const QString& path, QSize shown)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxPictureFileBytes)
        return {};
    return DecodePicture(file.readAll(), shown);
}

void LoadPictureOrClear(QImage& basePicture, const QString& path, const PictureLoader& load)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        basePicture = QImage();
        return;
    }
    QImage picture = load(path);
    if (!picture.isNull())
        basePicture = picture;
}

void LoadPictureOrDefault(QImage& basePicture, const QString& path, const QImage& placeholder, const PictureLoader& load)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        basePicture = placeholder;
        return;
    }
    QImage picture = load(path);
    if (!picture.isNull())
        basePicture = picture;
}

bool SavePictureAsBmp(const QImage& image, const QString& path)
{
    const QByteArray bytes = BmpBytes(image);
    if (bytes.isEmpty() || path.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray BmpBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    // Transparent parts of a metafile become white, as on a bitmap drawn on paper.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !opaque.save(&buffer, "BMP"))
        return {};
    return bytes;
}

}  // namespace platform
