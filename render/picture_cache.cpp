/*
 * Caches decoded canvas pictures keyed by path and shown size, and checks each hit against the
 * file's size, modification time and metadata-change time. uses_ acts as a clock: each Load
 * advances it and stamps the entry it returns. MakeRoom evicts entries whose image no surface
 * shares, oldest first, before a new picture is stored. cachedBytes_ is kept in step by Erase.
 * CanvasPictures gives the single instance the canvas uses.
 */
#include "render/picture_cache.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/pictures.h"

namespace render {

QImage PictureCache::Load(const QString& path, QSize shown)
{
    const QFileInfo info(path);
    const Key key{path, shown};
    // The counter advances on every call, even for missing files, so lastUse values order the
    // entries by their most recent hit.
    ++uses_;
    const auto same = entries_.find(key);
    // A missing file drops any stale entry and returns a null image without caching anything.
    if (!info.exists()) {
        if (same != entries_.end())
            Erase(same);
        return {};
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();
    if (same != entries_.end()) {
        // All three file facts must match for a hit; otherwise the entry is erased and the file is
        // decoded again.
        if (same->fileSize == size && same->modified == modified && same->changed == changed) {
            same->lastUse = uses_;
            return same->image;
        }
        Erase(same);  // the file changed since
    }

    QImage image = platform::LoadPicture(path, shown);
    // If the picture cannot fit, a null image is returned and nothing is stored. A file that is
    // not a picture decodes to a null image of zero bytes and is still stored, so it takes only an
    // entry.
    if (!MakeRoom(image.sizeInBytes()))
        return {};
    entries_.insert(key, {size, modified, changed, image, uses_});
    cachedBytes_ += image.sizeInBytes();
    return image;
}

QHash<PictureCache::Key, PictureCache::Entry>::iterator PictureCache::Erase(QHash<Key, Entry>::iterator entry)
{
    cachedBytes_ -= entry->image.sizeInBytes();
    return entries_.erase(entry);
}

void PictureCache::Forget(const QString& path)
{
    // Paths are compared cleaned and absolute, so "dir/../a.png" and "a.png" resolved from the
    // same working directory match.
    const auto clean = [](const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); };
    const QString target = clean(path);
    for (auto it = entries_.begin(); it != entries_.end();)
        it = clean(it.key().path) == target ? Erase(it) : std::next(it);
}

qint64 PictureCache::HeldBytes() const
{
    return cachedBytes_;
}

bool PictureCache::MakeRoom(qint64 bytes)
{
    if (bytes > budget_)
        return false;
    const auto fits = [&](qint64 byteLimit, std::size_t entryLimit) {
        return cachedBytes_ + bytes <= byteLimit && std::size_t(entries_.size()) < entryLimit;
    };
    if (fits(budget_, maxEntries_))
        return true;
    // Full: pictures no surface holds go, least recently used first, until a quarter of the room is free, so
    // that the loads that follow find room without looking through every entry again.
    std::vector<std::pair<quint64, Key>> unused;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (it->image.isNull() || it->image.isDetached())
            unused.emplace_back(it->lastUse, it.key());
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : unused) {
        // With the default budget of 256 MiB and 4096 entries, eviction stops once the held bytes
        // plus the new ones are at most 192 MiB and fewer than 3072 entries remain.
        if (fits(budget_ - budget_ / 4, maxEntries_ - maxEntries_ / 4))
            break;
        Erase(entries_.find(entry.second));
    }
    // This can still fail when the surfaces hold most of the bytes.
    return fits(budget_, maxEntries_);
}

PictureCache& CanvasPictures()
{
    static PictureCache cache;
    return cache;
}

}  // namespace render
