#pragma once
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>

namespace render {

// Decoded pictures of the canvas by file, so that total decoded picture memory stays bounded. A picture
// is decoded once while its file stays the same (size and times). When a new one would pass the budget
// or the number of entries, pictures no surface holds any more are dropped, least recently used first, a
// quarter of the room at a time; a picture that still does not fit is not loaded (it shows as an
// unreadable picture would). Files that are not pictures are remembered too, so a damaged file is not
// decoded again on every redraw; a missing file is not (there is nothing to decode). Finding a picture
// takes the same time however many the cache holds.
class PictureCache {
public:
    static constexpr qint64 kDefaultBudgetBytes = qint64(256) << 20;
    // Files that are not pictures cost no memory but an entry each; their number stays modest.
    static constexpr std::size_t kDefaultMaxEntries = 4096;

    explicit PictureCache(qint64 budgetBytes = kDefaultBudgetBytes, std::size_t maxEntries = kDefaultMaxEntries)
        : budget_(budgetBytes), maxEntries_(maxEntries)
    {
    }

    // The picture at path, of which the part `shown` is drawn (platform::LoadPicture); null when it is
    // not a picture or does not fit.
    QImage Load(const QString& path, QSize shown);
    // Decoded bytes held now, by the cache and the surfaces showing its pictures.
    qint64 HeldBytes() const;
    // The file at path was just replaced or deleted: the next Load reads it again, even when its
    // size and times look the same (times are kept to the millisecond only).
    void Forget(const QString& path);

private:
    struct Key {
        QString path;
        QSize shown;
        bool operator==(const Key& other) const { return path == other.path && shown == other.shown; }
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.path, key.shown.width(), key.shown.height());
        }
    };
    struct Entry {
        qint64 fileSize = 0;
        QDateTime modified;
        QDateTime changed;
        QImage image;
        quint64 lastUse = 0;
    };

    // Makes room for `bytes` more and one entry, dropping unused pictures, least recently used first (down to
    // three quarters of the budget and of the entries when full); false when they cannot fit.
    bool MakeRoom(qint64 bytes);
    // Drops the entry and its bytes from the count; gives the entry after it.
    QHash<Key, Entry>::iterator Erase(QHash<Key, Entry>::iterator entry);

    qint64 budget_;
    std::size_t maxEntries_;
    quint64 uses_ = 0;
    qint64 cachedBytes_ = 0;  // the images of entries_
    QHash<Key, Entry> entries_;
};

// The one cache the canvas loads its pictures through.
PictureCache& CanvasPictures();

}  // namespace render
