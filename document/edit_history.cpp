/*
 * Keeps undo and redo for one slide as whole snapshots of the slide. Each snapshot is the slide's
 * encoded file bytes; when encoding fails, a shared copy of the document is kept instead. The
 * current state lives outside both stacks. Recording pushes the previous current state onto undo,
 * and undo or redo swaps a stacked state with the current one while writing back the files that
 * step changed. The saved state is a snapshot too, so the modified flag is recomputed by comparing
 * snapshots. The byte and step limits are enforced after every change by dropping the oldest
 * steps.
 */
#include "document/edit_history.h"

#include <algorithm>
#include <filesystem>

#include "document/slide_document.h"
#include "document/random_source.h"
#include "document/safe_file.h"
#include "document/slide_file.h"

SlideSnapshot SlideSnapshot::Of(const TAGame& doc)
{
    SlideSnapshot snapshot;
    // The file keeps the text properties under fresh random keys; a snapshot takes the same keys
    // every time, so that equal slides give equal bytes.
    SeededRandomSource fixedKeys(1);
    ScopedRandomSource keys(fixedKeys);
    if (!SlideFile::Encode(doc, snapshot.bytes_)) {
        // Cleared so that a snapshot holds either bytes or a copy, never both.
        snapshot.bytes_.clear();
        snapshot.copy_ = std::make_shared<const TAGame>(doc);
    }
    return snapshot;
}

void SlideSnapshot::RestoreInto(TAGame& doc) const
{
    // The path and modified flag are taken first, because assigning or decoding replaces the whole
    // document. An empty snapshot leaves the content as it was.
    const std::string path = doc.SlidePath();
    const bool saved = doc.Saved();
    if (copy_)
        doc = *copy_;
    else if (!bytes_.empty())
        SlideFile::Decode(doc, bytes_.data(), bytes_.size(), nullptr, false);
    doc.SetSlidePath(path);
    doc.SetSaved(saved);
}

bool SlideSnapshot::SameContent(const SlideSnapshot& other) const
{
    // A whole copy is kept only for a slide the file cannot hold; such states are taken as different.
    if (copy_ || other.copy_)
        return copy_ == other.copy_;
    return bytes_ == other.bytes_;
}

std::size_t SlideSnapshot::Bytes() const
{
    // A copy is counted at a rough size of its values; it is rare and bounded by the same limit.
    return copy_ ? std::size_t(1) << 20 : bytes_.size();
}

namespace {

void DropUnchanged(FileChanges& files)
{
    // A change counts as unchanged when both optionals are equal: both absent, or holding the same
    // bytes.
    std::erase_if(files, [](const FileChange& change) { return change.before == change.after; });
}

// A run of merged actions keeps each file's bytes from before the first and after the last.
void FoldInto(FileChanges& earlier, FileChanges later)
{
    for (FileChange& change : later) {
        auto same = std::find_if(earlier.begin(), earlier.end(),
                                 [&](const FileChange& e) { return e.path == change.path; });
        // Files are matched by exact path string. The earlier before is kept and the later after
        // is taken.
        if (same == earlier.end())
            earlier.push_back(std::move(change));
        else
            same->after = std::move(change.after);
    }
    // Example: a file created by the first action and deleted by a later one ends with no before
    // and no after, so it is dropped.
    DropUnchanged(earlier);
}

std::size_t FileBytes(const std::optional<std::vector<uint8_t>>& bytes)
{
    return bytes ? bytes->size() : 0;
}

}  // namespace

std::size_t EditHistory::Step::Bytes() const
{
    std::size_t total = state.Bytes();
    for (const FileChange& change : files)
        total += change.path.size() + FileBytes(change.before) + FileBytes(change.after);
    return total;
}

// A step limit of 0 is raised to 1.
EditHistory::EditHistory(std::size_t byteLimit, std::size_t stepLimit)
    : byteLimit_(byteLimit), stepLimit_(std::max<std::size_t>(stepLimit, 1))
{
}

void EditHistory::Reset(const TAGame& doc)
{
    undo_.clear();
    redo_.clear();
    heldBytes_ = 0;
    mergeKey_.clear();
    current_ = SlideSnapshot::Of(doc);
    // A doc not marked saved leaves saved_ empty, so no state counts as saved until MarkSaved is
    // called.
    saved_ = doc.Saved() ? current_ : SlideSnapshot();
}

void EditHistory::MarkSaved(const TAGame& doc)
{
    current_ = SlideSnapshot::Of(doc);
    saved_ = current_;
}

void EditHistory::Amend(const TAGame& doc)
{
    current_ = SlideSnapshot::Of(doc);
}

bool EditHistory::Record(TAGame& doc, const std::string& label, const std::string& mergeKey, FileChanges files)
{
    DropUnchanged(files);
    SlideSnapshot after = SlideSnapshot::Of(doc);
    // When nothing changed, the flag is recomputed from the saved state, which clears any modified
    // mark the action set.
    if (after.SameContent(current_) && files.empty()) {
        ApplySavedFlag(doc);
        return false;
    }
    // Every undo and redo clears the merge key, so an action never folds into a step that was
    // moved between the stacks.
    const bool merge = !mergeKey.empty() && mergeKey == mergeKey_ && !undo_.empty();
    if (merge) {
        // Merging keeps the last step's state, which is the slide before the run's first action,
        // and only folds the files. current_ still moves on to after below.
        Step& last = undo_.back();
        // The step's bytes are counted again around the fold, because its file list changes size.
        heldBytes_ -= last.Bytes();
        FoldInto(last.files, std::move(files));
        heldBytes_ += last.Bytes();
    } else {
        Push(undo_, {std::move(current_), label, std::move(files)});
    }
    // A new step makes the redo steps unreachable, so their bytes are released.
    for (const Step& step : redo_)
        heldBytes_ -= step.Bytes();
    redo_.clear();
    current_ = std::move(after);
    mergeKey_ = mergeKey;
    Trim();
    return true;
}

bool EditHistory::Undo(TAGame& doc)
{
    if (undo_.empty())
        return false;
    MoveState(undo_, redo_, doc);
    return true;
}

bool EditHistory::Redo(TAGame& doc)
{
    if (redo_.empty())
        return false;
    MoveState(redo_, undo_, doc);
    return true;
}

void EditHistory::MoveState(std::vector<Step>& from, std::vector<Step>& to, TAGame& doc)
{
    Step step = std::move(from.back());
    from.pop_back();
    heldBytes_ -= step.Bytes();
    // A step taken from undo writes its files' before bytes; one taken from redo writes their
    // after bytes. The same file list then goes onto the other stack, so it serves both
    // directions.
    PutFilesBack(step.files, &from == &undo_);
    step.state.RestoreInto(doc);
    // The state being left becomes the step on the other stack, under the moved step's label.
    Push(to, {std::move(current_), step.label, std::move(step.files)});
    current_ = std::move(step.state);
    mergeKey_.clear();
    ApplySavedFlag(doc);
    Trim();
}

void EditHistory::PutFilesBack(const FileChanges& files, bool undo)
{
    restored_.clear();
    unrestored_.clear();
    for (const FileChange& change : files) {
        const auto& bytes = undo ? change.before : change.after;
        std::error_code error;
        // Absent bytes mean there should be no file. Removing a file that is already gone returns
        // false with no error, and that still counts as done.
        const bool done = bytes ? WriteFileSafely(change.path, *bytes)
                                : std::filesystem::remove(change.path, error) || !error;
        (done ? restored_ : unrestored_).push_back(change.path);
    }
}

void EditHistory::ApplySavedFlag(TAGame& doc) const
{
    // An empty saved_ matches no state, so the doc stays marked modified.
    doc.SetSaved(!saved_.Empty() && saved_.SameContent(current_));
}

void EditHistory::Push(std::vector<Step>& stack, Step step)
{
    heldBytes_ += step.Bytes();
    stack.push_back(std::move(step));
}

void EditHistory::Trim()
{
    // The oldest undo steps go first; a redo stack too large on its own loses its far end.
    auto over = [this] { return heldBytes_ > byteLimit_ || undo_.size() + redo_.size() > stepLimit_; };
    std::size_t drop = 0;
    // Example: with a step limit of 3 and two undo plus two redo steps, the oldest undo step goes
    // and the redo stack stays whole.
    while (over() && drop < undo_.size())
        heldBytes_ -= undo_[drop++].Bytes();
    undo_.erase(undo_.begin(), undo_.begin() + std::ptrdiff_t(drop));
    drop = 0;
    // Redo steps are dropped only once undo is empty and the limits are still exceeded. The front
    // of redo is the step farthest from the current state.
    while (over() && drop < redo_.size())
        heldBytes_ -= redo_[drop++].Bytes();
    redo_.erase(redo_.begin(), redo_.begin() + std::ptrdiff_t(drop));
}
