#pragma once
#include "document/edit_history.h"

#include <QByteArray>
#include <QString>

// What one action does to files of the slide folder (pictures, baked bitmaps). Every change is done at
// once, each file written whole through a temporary file renamed over it, and the bytes each file had
// before and has after are kept, so that the action's undo step puts the files back. An action reaches
// it through SlideEditor::EditFiles. A file that exists but cannot be read whole is never touched:
// the change could not be undone.
class SlideFiles {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Each is true when done; on false the file is as it was.
    bool Write(const QString& path, const QByteArray& bytes);
    // Copying a file onto itself leaves it as it is (and is done).
    bool Copy(const QString& from, const QString& to);
    bool Rename(const QString& from, const QString& to);
    // Removing a file that does not exist is done.
    bool Remove(const QString& path);

    bool Empty() const { return changes_.empty(); }
    // The changes so far, in the history's form; the object starts afresh.
    FileChanges Take();

private:
    // The change kept for path, with its bytes before read now if it is new; null when they cannot be read.
    FileChange* Remember(const QString& path);
    bool Put(const QString& path, std::vector<uint8_t> bytes);

    FileChanges changes_;
};
