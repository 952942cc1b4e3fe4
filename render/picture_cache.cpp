#include "render/picture_cache.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/pictures.h"

namespace render {

namespace {

// Files that are not pictures cost no memory but an entry each; keep their number modest.
constexpr std::size_t kMaxEntries = 4096;

}  // namespace

QImage PictureCache::Load(const QString& path, QSize shown)
{
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();
    ++uses_;
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.path == path && e.shown == shown; });
    if (same != entries_.end()) {
        if (same->fileSize == size && same->modified == modified && same->changed == changed) {
            same->lastUse = uses_;
            return same->image;
        }
        entries_.erase(same); // the file changed since
    }

    QImage image = platform::LoadPicture(path, shown);
    if (!MakeRoom(image.sizeInBytes()))
        return {};
    entries_.push_back({path, shown, size, modified, changed, image, uses_});
    return image;
}

void PictureCache::Forget(const QString& path)
{
    const auto clean = [](const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); };
    const QString target = clean(path);
    std::erase_if(entries_, [&](const Entry& e) { return clean(e.path) == target; });
}

qint64 PictureCache::HeldBytes() const
{
    qint64 total = 0;
    for (const Entry& e : entries_)
        total += e.image.sizeInBytes();
    return total;
}

bool PictureCache::MakeRoom(qint64 bytes)
{
    if (bytes > budget_)
        return false;
    auto unused = [](const Entry& e) { return e.image.isNull() || e.image.isDetached(); };
    while (HeldBytes() + bytes > budget_ || entries_.size() >= kMaxEntries) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (unused(*it) && (oldest == entries_.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        if (oldest == entries_.end())
            return false;
        entries_.erase(oldest);
    }
    return true;
}

PictureCache& CanvasPictures()
{
    static PictureCache cache;
    return cache;
}

}  // namespace render
