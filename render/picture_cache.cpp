#include "render/picture_cache.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

#include "platform/pictures.h"

namespace render {

namespace {

// Files that are not pictures cost no memory but an entry each; keep their number modest.
constexpr std::size_t kMaxEntries = 4096;

}  // namespace

QImage PictureCache::Load(const QString& path, QSize shown)
{
    const QFileInfo info(path);
    const Key key{path, shown};
    ++uses_;
    const auto same = entries_.find(key);
    if (!info.exists()) {
        if (same != entries_.end())
            Erase(same);
        return {};
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();
    if (same != entries_.end()) {
        if (same->fileSize == size && same->modified == modified && same->changed == changed) {
            same->lastUse = uses_;
            return same->image;
        }
        Erase(same);  // the file changed since
    }

    QImage image = platform::LoadPicture(path, shown);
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
    auto unused = [](const Entry& e) { return e.image.isNull() || e.image.isDetached(); };
    while (cachedBytes_ + bytes > budget_ || std::size_t(entries_.size()) >= kMaxEntries) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (unused(*it) && (oldest == entries_.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        if (oldest == entries_.end())
            return false;
        Erase(oldest);
    }
    return true;
}

PictureCache& CanvasPictures()
{
    static PictureCache cache;
    return cache;
}

}  // namespace render
