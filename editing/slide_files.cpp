/*
 * Keeps, for each file an action touches, the bytes it had before and has after, keyed by absolute
 * path, so the undo step can put the files back. Remember reads a file's first state once per
 * path; Put and Remove then change the disk, update the recorded after state and clear the picture
 * cache's entry for that path. Copy and Rename are built on Put and Remove, and Take hands the
 * list to the history and empties it.
 */
#include "editing/slide_files.h"
#include "platform/doc_text.h"

#include "document/safe_file.h"
#include "render/picture_cache.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>

namespace {

std::vector<uint8_t> ToBytes(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool SameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

FileChange* SlideFiles::Remember(const QString& path)
{
    const std::string key = ToStd(QFileInfo(path).absoluteFilePath());
    // A path touched twice in one action keeps its first before bytes, so undo returns to the
    // state before the whole action.
    auto known = std::find_if(changes_.begin(), changes_.end(), [&](const FileChange& c) { return c.path == key; });
    if (known != changes_.end())
        return &*known;
    FileChange change{key, std::nullopt, std::nullopt};
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        std::vector<uint8_t> bytes;
        // An existing entry that is not a regular file, or cannot be read within kMaxFileBytes,
        // gets no record, and the caller then refuses the change.
        if (!info.isFile() || !ReadWholeFile(key, bytes, kMaxFileBytes))
            return nullptr;
        change.before = std::move(bytes);
    }
    // A file missing at first has no before bytes; after starts as a copy of before until Put or
    // Remove sets it.
    change.after = change.before;
    changes_.push_back(std::move(change));
    return &changes_.back();
}

bool SlideFiles::Write(const QString& path, const QByteArray& bytes)
{
    return Put(path, ToBytes(bytes));
}

bool SlideFiles::Put(const QString& path, std::vector<uint8_t> bytes)
{
    FileChange* change = Remember(path);
    if (!change || !WriteFileSafely(change->path, bytes))
        return false;
    change->after = std::move(bytes);
    render::CanvasPictures().Forget(ToQt(change->path));
    return true;
}

bool SlideFiles::Copy(const QString& from, const QString& to)
{
    if (SameFile(from, to))
        return true;
    std::vector<uint8_t> bytes;
    return ReadWholeFile(ToStd(from), bytes, kMaxFileBytes) && Put(to, std::move(bytes));
}

bool SlideFiles::Rename(const QString& from, const QString& to)
{
    if (SameFile(from, to))
        return true;
    return Copy(from, to) && Remove(from);
}

bool SlideFiles::Remove(const QString& path)
{
    FileChange* change = Remember(path);
    if (!change)
        return false;
    std::error_code error;
    std::filesystem::remove(change->path, error);
    if (error)
        return false;
    change->after.reset();
    render::CanvasPictures().Forget(ToQt(change->path));
    return true;
}

FileChanges SlideFiles::Take()
{
    FileChanges taken = std::move(changes_);
    changes_.clear();
    return taken;
}
