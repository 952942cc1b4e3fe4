/*
 * Tests the picture loader: recognising a picture by its bytes, decoding it to a QImage, the
 * wrappers that keep, clear or default an image, saving as BMP, and how metafiles behave when
 * damaged, costly or larger than the area shown. Inputs are built in memory: makeGif encodes a
 * tiny GIF by hand, encoded() runs Qt's own writers, and the fixtures produce EMF and WMF bytes.
 * PictureFiles writes those bytes into a temporary folder so LoadPicture reads real files. Each
 * test checks the size and samples a few pixels, allowing some error for lossy JPEG and expecting
 * alpha 0 where a metafile leaves an area undrawn.
 */
#include "platform/pictures.h"
#include "tests/platform/metafile_fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace platform;

namespace {

// A GIF of the given pixels (palette indexes 0..3) whose LZW stream is reset every two codes,
// so every code stays 3 bits wide.
QByteArray makeGif(int width, int height, const std::vector<int>& pixels, const std::array<QColor, 4>& palette)
{
    QByteArray out("GIF89a");
    // Logical screen width and height come right after the signature, as 16-bit fields.
    fixtures::put16(out, width);
    fixtures::put16(out, height);
    out.append(char(0x81));  // global colour table of 4 entries
    // Background colour index and pixel aspect ratio, both zero.
    out.append(char(0));
    out.append(char(0));
    // The flag byte above promises exactly four table entries, and std::array<QColor, 4>
    // guarantees that many are written.
    for (const QColor& c : palette)
        for (int v : {c.red(), c.green(), c.blue()})
            out.append(char(v));
    // ',' starts the image descriptor: the image sits at 0,0 and is the size of the whole screen.
    out.append(',');
    fixtures::put16(out, 0);
    fixtures::put16(out, 0);
    fixtures::put16(out, width);
    fixtures::put16(out, height);
    // No local colour table and no interlacing, so rows are decoded top to bottom from the global
    // palette.
    out.append(char(0));
    // With a minimum code size of 2, code 4 is clear and code 5 is end of information, and codes
    // begin 3 bits wide.
    out.append(char(2));  // minimum code size

    QByteArray stream;
    uint32_t bits = 0;
    int used = 0;
    // Packs each code into the bit accumulator starting from the lowest bit and moves out whole
    // bytes as soon as eight bits are ready. For example, codes 4 then 1 give bits = 4 | 1<<3 = 12
    // with 6 bits used. The next clear adds 4<<6, giving 268 with 9 bits used, so byte 12 is
    // written and bits = 1 with 1 bit left.
    const auto putCode = [&](int code) {
        bits |= uint32_t(code) << used;
        used += 3;
        while (used >= 8) {
            stream.append(char(bits & 0xFF));
            bits >>= 8;
            used -= 8;
        }
    };
    // After a clear the decoder's table holds entries 0..5, and each pair of codes adds at most
    // one more entry. Clearing before every even pixel keeps the table below 8 entries, which is
    // the point at which codes would widen to 4 bits.
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            putCode(4);  // clear
        putCode(pixels[i]);
    }
    putCode(5);  // end of information
    // Flushes the last partial byte; the unused high bits stay zero.
    if (used > 0)
        stream.append(char(bits & 0xFF));
    // GIF image data is written in sub-blocks of at most 255 bytes, each preceded by its length
    // byte.
    for (qsizetype at = 0; at < stream.size(); at += 255) {
        const QByteArray block = stream.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    // A zero-length block ends the image data, and ';' is the file trailer.
    out.append(char(0));
    out.append(';');
    return out;
}

// The left colour fills columns 0..width/2-1, so with an odd width the extra column is
// right-coloured. For 20 pixels, columns 0..9 are left and 10..19 are right.
QImage twoColourImage(int width, int height, QColor left, QColor right)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, left);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps JPEG error small enough for the tolerance used in the cases.
    image.save(&buffer, format, 100);
    return bytes;
}

// Compares only red, green and blue and ignores alpha; a tolerance of 0 means an exact match.
bool closeTo(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class PictureFiles : public ::testing::Test {
protected:
    // Returns the path even when the file could not be opened: EXPECT_TRUE records the failure but
    // does not stop the write.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Every file a test writes goes here and is removed with the fixture.
    QTemporaryDir dir;
};

struct PictureCase {
    const char* name;
    PictureKind kind;
    // Built on demand inside the loop, so each case's bytes exist only while that case runs.
    std::function<QByteArray()> bytes;
    // Largest difference allowed per colour channel when comparing with the expected colours.
    int tolerance;       // lossy formats
    bool transparentBack;  // metafiles leave undrawn parts transparent
};

}  // namespace

// Every kind is recognised by its content in a file without an extension: 20 × 10 pixels,
// red on the left half and blue on the right (metafiles: only the left half is drawn).
TEST_F(PictureFiles, LoadsEveryKindByContent)
{
    const QColor red(200, 0, 0), blue(0, 0, 200);
    const QRect leftHalf(0, 0, 10, 10);
    const std::vector<PictureCase> cases = {
        {"bitmap", PictureKind::Bmp, [&] { return encoded(twoColourImage(20, 10, red, blue), "BMP"); }, 0, false},
        {"jpeg", PictureKind::Jpeg, [&] { return encoded(twoColourImage(20, 10, red, blue), "JPEG"); }, 24, false},
        {"gif", PictureKind::Gif,
         [&] {
             std::vector<int> pixels;
             for (int y = 0; y < 10; ++y)
                 for (int x = 0; x < 20; ++x)
                     pixels.push_back(x < 10 ? 1 : 2);
             return makeGif(20, 10, pixels, {QColor(Qt::black), red, blue, QColor(Qt::white)});
         },
         0, false},
        {"emf", PictureKind::Emf, [&] { return fixtures::makeEmf(20, 10, {{leftHalf, red}}); }, 0, true},
        {"wmf", PictureKind::Wmf, [&] { return fixtures::makeWmf(20, 10, {{leftHalf, red}}); }, 0, true},
        {"wmf without placeable header", PictureKind::Wmf,
         [&] { return fixtures::makeWmf(20, 10, {{leftHalf, red}}, false); }, 0, true},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes();
        EXPECT_EQ(DetectPictureKind(bytes), c.kind);
        // The name has no extension, so the kind must be found from the content. Each case
        // overwrites the same file because WriteOnly truncates it.
        const QImage image = LoadPicture(write(QStringLiteral("S0000"), bytes));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(20, 10));
        // These points lie inside the left half (x < 10), which every case paints red.
        for (QPoint p : {QPoint(1, 1), QPoint(5, 5), QPoint(8, 8)})
            EXPECT_TRUE(closeTo(image.pixelColor(p), red, c.tolerance)) << p.x() << "," << p.y();
        // These points lie in the right half, which is blue for raster images and left unpainted
        // by the metafiles.
        for (QPoint p : {QPoint(12, 1), QPoint(15, 5), QPoint(18, 8)}) {
            if (c.transparentBack)
                EXPECT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();
            else
                EXPECT_TRUE(closeTo(image.pixelColor(p), blue, c.tolerance)) << p.x() << "," << p.y();
        }
    }
}

TEST_F(PictureFiles, WmfDrawsSeveralShapesInPlace)
{
    // A white background covering the whole frame, with a green rectangle covering x 10..29 and y
    // 5..14.
    const QByteArray bytes =
        fixtures::makeWmf(40, 30, {{QRect(0, 0, 40, 30), Qt::white}, {QRect(10, 5, 20, 10), Qt::green}});
    const QImage image = DecodePicture(bytes);
    ASSERT_EQ(image.size(), QSize(40, 30));
    // The pairs 9/10, 29/30 and 14/15 probe each side of the green rectangle's edges. Exact
    // equality means the edges must land on whole pixels, with no blending or scaling.
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(29, 14), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(30, 14), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(29, 15), QColor(Qt::white));
}

TEST_F(PictureFiles, WhatIsNotAPictureLoadsAsNone)
{
    // Extensions such as .bmp and .gif do not make text or empty files count as pictures. PNG is
    // valid image data but is still expected to load as nothing. A JPEG cut to 4 bytes keeps only
    // its start marker.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"notes.bmp", QByteArray("Это не картинка, а просто текст.\r\n")},
        {"empty.gif", QByteArray()},
        {"header-only.bmp", QByteArray("BM")},
        {"png", encoded(twoColourImage(4, 4, Qt::red, Qt::blue), "PNG")},
        {"cut-jpeg", encoded(twoColourImage(20, 10, Qt::red, Qt::blue), "JPEG").left(4)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LoadPicture(write(QString::fromUtf8(name), bytes)).isNull());
    }
    // A file that does not exist and a path naming a folder must also give a null image, not an
    // error.
    EXPECT_TRUE(LoadPicture(dir.filePath(QStringLiteral("missing"))).isNull());
    EXPECT_TRUE(LoadPicture(dir.path()).isNull());
}

// Cut and bit-flipped metafiles must never crash or hang the loader; whatever comes back is
// either nothing or a picture of a sane size.
TEST_F(PictureFiles, DamagedMetafilesAreSafe)
{
    const QRect area(2, 2, 8, 6);
    // Each metafile kind is attacked in two ways: cut short at every length, and with each byte
    // replaced by three different values.
    for (const QByteArray& original :
         {fixtures::makeEmf(20, 10, {{area, Qt::red}}), fixtures::makeWmf(20, 10, {{area, Qt::red}})}) {
        for (qsizetype length = 0; length < original.size(); ++length) {
            const QImage image = DecodePicture(original.left(length));
            // Prefixes run from 0 bytes up to one short of the full file; only the width is
            // bounded here.
            EXPECT_TRUE(image.isNull() || image.width() <= 10000);
        }
        for (qsizetype at = 0; at < original.size(); ++at) {
            for (char value : {char(0x00), char(0xFF), char(0x7F)}) {
                QByteArray damaged = original;
                damaged[at] = value;
                const QImage image = DecodePicture(damaged);
                EXPECT_TRUE(image.isNull() || (image.width() <= 10000 && image.height() <= 10000));
            }
        }
    }
}

TEST_F(PictureFiles, OrClearAndOrDefaultFollowTheFile)
{
    // The loaded picture is 6×4, the previous image 3×3 and the placeholder 2×2, so the size alone
    // shows which image each call left behind.
    const QString picture = write(QStringLiteral("Q0101"), encoded(twoColourImage(6, 4, Qt::red, Qt::blue), "BMP"));
    const QString text = write(QStringLiteral("A0101"), QByteArray("plain text"));
    const QString missing = dir.filePath(QStringLiteral("A0102"));
    const QImage previous = twoColourImage(3, 3, Qt::green, Qt::green);
    const QImage placeholder = twoColourImage(2, 2, Qt::gray, Qt::gray);

    struct Case {
        const char* name;
        QString path;
        QSize orClear;    // empty: no picture
        QSize orDefault;
    };
    // The cases show the rules. A picture replaces the image in both calls. A file that is not a
    // picture leaves the previous image in both. A missing file clears the image in OrClear and
    // gives the placeholder in OrDefault. An empty path clears in OrClear but keeps the previous
    // image in OrDefault.
    const std::vector<Case> cases = {
        {"picture", picture, QSize(6, 4), QSize(6, 4)},
        {"not a picture keeps the previous", text, QSize(3, 3), QSize(3, 3)},
        {"missing file", missing, QSize(), QSize(2, 2)},
        {"empty path", QString(), QSize(), QSize(3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call starts from a fresh copy of previous, so one call's result cannot affect the
        // other.
        QImage cleared = previous;
        LoadPictureOrClear(cleared, c.path);
        EXPECT_EQ(cleared.isNull() ? QSize() : cleared.size(), c.orClear);
        QImage defaulted = previous;
        LoadPictureOrDefault(defaulted, c.path, placeholder);
        EXPECT_EQ(defaulted.isNull() ? QSize() : defaulted.size(), c.orDefault);
    }
}

TEST_F(PictureFiles, SavesA24BitWindowsBitmapThatLoadsBack)
{
    QImage image(7, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, QColor(10, 20, 30));
    image.setPixelColor(6, 2, QColor(200, 100, 50));
    // The file already holds other bytes, which shows that saving replaces an existing file.
    const QString path = write(QStringLiteral("Q0101.bmp"), QByteArray("old content"));

    ASSERT_TRUE(SavePictureAsBmp(image, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 54 bytes is the 14-byte file header plus the 40-byte info header. Offset 28 lies inside the
    // info header, 14 bytes into it.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(uint8_t(bytes[28]), 24);  // bits per pixel
    const QImage back = LoadPicture(path);
    ASSERT_EQ(back.size(), QSize(7, 3));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(back.pixelColor(6, 2), QColor(200, 100, 50));
    EXPECT_EQ(back.pixelColor(3, 1), QColor(Qt::white));  // transparent parts turn white

    EXPECT_FALSE(SavePictureAsBmp(image, dir.filePath(QStringLiteral("no/such/folder/x.bmp"))));
    // A null image must fail without leaving a file behind, which the next line checks.
    EXPECT_FALSE(SavePictureAsBmp(QImage(), dir.filePath(QStringLiteral("nothing.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nothing.bmp"))));
}

// The transparent colour of a GIF shows the surface behind it, not the colour it stands for.
TEST_F(PictureFiles, GifTransparentColourStaysTransparent)
{
    // Every pixel uses palette index 1 (red) except the top-left one, which uses index 3.
    std::vector<int> pixels(4 * 2, 1);
    pixels[0] = 3;
    const QColor red(200, 0, 0);
    // None of the palette, size or flag bytes equals ',', so indexOf finds the image descriptor
    // and the extension lands just before it.
    QByteArray gif = makeGif(4, 2, pixels, {QColor(Qt::black), red, QColor(Qt::blue), QColor(Qt::green)});
    // Graphic control extension before the image descriptor: index 3 is transparent.
    gif.insert(gif.indexOf(','), QByteArray("\x21\xF9\x04\x01\x00\x00\x03\x00", 8));
    const QImage image = LoadPicture(write(QStringLiteral("Q0101"), gif));
    ASSERT_EQ(image.size(), QSize(4, 2));
    // The pixel using the transparent index must have alpha 0, while its neighbours keep their
    // real colours.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1, 0), red);
    EXPECT_EQ(image.pixelColor(3, 1), red);
}

namespace {

// Fills alternate blue for even i and red for odd i, so a list with an even count ends with red,
// as the 10-fill check below expects.
fixtures::Fills fullFrameFills(int width, int height, int count)
{
    fixtures::Fills fills;
    for (int i = 0; i < count; ++i)
        fills.push_back({QRect(0, 0, width, height), i % 2 ? Qt::red : Qt::blue});
    return fills;
}

}  // namespace

// A small file that asks for thousands of fills of the whole frame needs more work than a picture may
// take: it is unreadable, whatever part of it would be shown. A few such fills still draw.
TEST_F(PictureFiles, MetafilesPastTheirWorkLimitAreUnreadable)
{
    const struct {
        const char* name;
        std::function<QByteArray(int, int, const fixtures::Fills&)> make;
    } kinds[] = {
        {"wmf", [](int w, int h, const fixtures::Fills& f) { return fixtures::makeWmf(w, h, f); }},
        {"emf", [](int w, int h, const fixtures::Fills& f) { return fixtures::makeEmf(w, h, f); }},
    };
    for (const auto& kind : kinds) {
        // 3000 fills of a 4000×4000 frame each cover the whole picture.
        const QByteArray hostile = kind.make(4000, 4000, fullFrameFills(4000, 4000, 3000));
        EXPECT_LT(hostile.size(), 256 * 1024) << kind.name; // a small file
        EXPECT_TRUE(DecodePicture(hostile).isNull()) << kind.name;
        // Asking for only a 794×490 part does not lower the cost enough: the file still counts as
        // unreadable through DecodePicture and through LoadPicture.
        EXPECT_TRUE(DecodePicture(hostile, QSize(794, 490)).isNull()) << kind.name;
        EXPECT_TRUE(LoadPicture(write(QStringLiteral("S0000"), hostile), QSize(794, 490)).isNull()) << kind.name;

        // Ten full-frame fills stay within the limit, and the last one, red, is what shows at the
        // centre.
        const QImage few = DecodePicture(kind.make(794, 490, fullFrameFills(794, 490, 10)));
        ASSERT_EQ(few.size(), QSize(794, 490)) << kind.name;
        EXPECT_EQ(few.pixelColor(400, 200), QColor(Qt::red)) << kind.name;
    }
}

// A metafile keeps its own scale and only the part that can be seen is drawn and held: the largest frame
// accepted, shown on the canvas, costs a canvas of pixels, with every shape where the whole picture has it.
TEST_F(PictureFiles, MetafilesDrawOnlyThePartShown)
{
    // The green shape lies inside the 794×490 area shown, while the red one at 5000,3000 lies far
    // outside it.
    const fixtures::Fills fills = {{QRect(100, 50, 40, 30), Qt::green}, {QRect(5000, 3000, 100, 100), Qt::red}};
    for (const QByteArray& bytes : {fixtures::makeWmf(10000, 4000, fills), fixtures::makeEmf(10000, 4000, fills)}) {
        // The result is cut to the requested size rather than scaled down, so shapes keep their
        // own pixel coordinates.
        const QImage shown = DecodePicture(bytes, QSize(794, 490));
        ASSERT_EQ(shown.size(), QSize(794, 490));
        // The green shape covers x 100..139, so 120 is inside, while 95 and 146 fall just outside
        // it and stay transparent.
        EXPECT_EQ(shown.pixelColor(120, 60), QColor(Qt::green));
        EXPECT_EQ(shown.pixelColor(95, 60).alpha(), 0);
        EXPECT_EQ(shown.pixelColor(146, 60).alpha(), 0);

        // A picture smaller than what may be shown stays its own size.
        const QImage small = DecodePicture(fixtures::makeWmf(20, 10, fills), QSize(794, 490));
        EXPECT_EQ(small.size(), QSize(20, 10));
    }
}
