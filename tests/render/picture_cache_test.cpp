#include "render/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

using render::PictureCache;

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    // A 24-bit bitmap file of the size, all one colour; it decodes to 4 bytes a pixel.
    QString picture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QTemporaryDir dir;
};

constexpr qint64 kBudget = 1 << 20;
const QSize kShown(4096, 4096);

}  // namespace

TEST_F(PictureCacheTest, DecodedPicturesStayWithinTheBudget)
{
    PictureCache cache(kBudget);
    const QString a = picture(QStringLiteral("Q0101"), QSize(400, 400), Qt::red);   // 640 000 bytes decoded
    const QString b = picture(QStringLiteral("Q0102"), QSize(400, 400), Qt::blue);

    QImage shownA = cache.Load(a, kShown);
    ASSERT_FALSE(shownA.isNull());
    // A still shows, so B does not fit beside it.
    EXPECT_TRUE(cache.Load(b, kShown).isNull());
    EXPECT_LE(cache.HeldBytes(), kBudget);

    // Once A shows nowhere it makes room.
    shownA = QImage();
    const QImage shownB = cache.Load(b, kShown);
    ASSERT_FALSE(shownB.isNull());
    EXPECT_EQ(shownB.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cache.HeldBytes(), shownB.sizeInBytes());

    // Larger than the whole budget: never loaded.
    EXPECT_TRUE(cache.Load(picture(QStringLiteral("S0000"), QSize(600, 600), Qt::green), kShown).isNull());
    EXPECT_LE(cache.HeldBytes(), kBudget);
}

TEST_F(PictureCacheTest, APictureIsDecodedOnceWhileItsFileStaysTheSame)
{
    PictureCache cache(kBudget);
    const QString path = picture(QStringLiteral("A0101"), QSize(20, 10), Qt::red);
    const QImage first = cache.Load(path, kShown);
    EXPECT_EQ(cache.Load(path, kShown).cacheKey(), first.cacheKey());

    // The teacher picks another picture: the file changes and the new one shows.
    QThread::msleep(10);
    picture(QStringLiteral("A0101"), QSize(30, 15), Qt::blue);
    const QImage second = cache.Load(path, kShown);
    EXPECT_EQ(second.size(), QSize(30, 15));
    EXPECT_EQ(second.pixelColor(0, 0), QColor(Qt::blue));

    // A file that is not a picture loads as none, and a missing one too.
    QFile text(dir.filePath(QStringLiteral("A0102")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(cache.Load(text.fileName(), kShown).isNull());
    EXPECT_TRUE(cache.Load(text.fileName(), kShown).isNull());
    EXPECT_TRUE(cache.Load(dir.filePath(QStringLiteral("missing")), kShown).isNull());
}

TEST_F(PictureCacheTest, AFullCacheDropsTheLeastRecentlyUsedPictures)
{
    PictureCache cache(kBudget, 8);
    std::vector<QString> paths;
    std::vector<qint64> keys;
    for (int i = 0; i < 8; ++i) {
        paths.push_back(picture(QStringLiteral("A%1").arg(i), QSize(4, 4), Qt::red));
        keys.push_back(cache.Load(paths.back(), kShown).cacheKey());
    }
    // The first and the second are used again, so the third is now the least recently used.
    for (int i : {0, 1})
        EXPECT_EQ(cache.Load(paths[size_t(i)], kShown).cacheKey(), keys[size_t(i)]);

    const QImage shown = cache.Load(picture(QStringLiteral("A8"), QSize(4, 4), Qt::blue), kShown);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::blue));
    // Held: the two used last and the newest pictures; read again: the oldest ones.
    for (int i : {0, 1, 7})
        EXPECT_EQ(cache.Load(paths[size_t(i)], kShown).cacheKey(), keys[size_t(i)]) << i;
    EXPECT_NE(cache.Load(paths[2], kShown).cacheKey(), keys[2]);
}
