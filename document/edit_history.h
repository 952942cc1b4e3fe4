#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAGame;

// The content of a slide at one moment: its file bytes, or a whole copy for the rare slide whose
// properties the file cannot hold. Path and modified flag are not part of it.
class SlideSnapshot {
public:
    SlideSnapshot() = default;
    static SlideSnapshot Of(const TAGame& doc);

    // Puts the content back into doc; its path and modified flag stay as they are.
    void RestoreInto(TAGame& doc) const;
    bool SameContent(const SlideSnapshot& other) const;
    std::size_t Bytes() const;
    bool Empty() const { return bytes_.empty() && !copy_; }

private:
    std::vector<uint8_t> bytes_;
    std::shared_ptr<const TAGame> copy_;
};

// A file of the slide folder that an action wrote, replaced or deleted: its bytes before and after
// the action (nothing: there was no file).
struct FileChange {
    std::string path;
    std::optional<std::vector<uint8_t>> before;
    std::optional<std::vector<uint8_t>> after;
};
using FileChanges = std::vector<FileChange>;

// Undo and redo for one slide. The owner calls Record after every action with the slide as the
// action left it; the history keeps what the slide was before, when the action changed it.
// Consecutive actions with the same non-empty merge key fold into one step. An action may also have
// changed files of the slide folder: the step keeps their bytes before and after, and undo and redo
// write them back (safely: a temporary file renamed over the target) or delete them. The stacks
// together hold at most byteLimit bytes (slides and files) and stepLimit steps; the oldest steps go first.
class EditHistory {
public:
    static constexpr std::size_t kDefaultByteLimit = 64u << 20;
    static constexpr std::size_t kDefaultStepLimit = 1000;

    explicit EditHistory(std::size_t byteLimit = kDefaultByteLimit, std::size_t stepLimit = kDefaultStepLimit);

    // Starts afresh with doc as the current state; doc.Saved() tells whether it is the saved state.
    void Reset(const TAGame& doc);
    // doc as it stands is the state the slide file holds now.
    void MarkSaved(const TAGame& doc);
    // Takes doc as the current state without a step (what drawing writes back, what storing
    // prepares); the modified flag is left to the document's own rule.
    void Amend(const TAGame& doc);

    // After an action: true when it changed the slide or a file (a step was added or merged). When
    // it did not, doc's modified flag is put back to what it was before the action.
    bool Record(TAGame& doc, const std::string& label, const std::string& mergeKey = {}, FileChanges files = {});
    // Ends the current merge run: the next action starts a step of its own.
    void BreakMerge() { mergeKey_.clear(); }

    // Restore the previous or next state into doc; false (and nothing changed) when there is none.
    // The modified flag becomes exact: unmodified just when the state is the saved one.
    bool Undo(TAGame& doc);
    bool Redo(TAGame& doc);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    std::string UndoLabel() const { return undo_.empty() ? std::string() : undo_.back().label; }
    std::string RedoLabel() const { return redo_.empty() ? std::string() : redo_.back().label; }
    // Bytes held by both stacks (the current and saved states not counted).
    std::size_t HeldBytes() const { return heldBytes_; }
    // The files the last undo or redo put back or deleted, and those it could not (a full disk, a
    // folder gone).
    const std::vector<std::string>& RestoredFiles() const { return restored_; }
    const std::vector<std::string>& UnrestoredFiles() const { return unrestored_; }

private:
    struct Step {
        SlideSnapshot state;
        std::string label;
        FileChanges files;
        std::size_t Bytes() const;
    };

    void Push(std::vector<Step>& stack, Step step);
    void Trim();
    void MoveState(std::vector<Step>& from, std::vector<Step>& to, TAGame& doc);
    void ApplySavedFlag(TAGame& doc) const;
    void PutFilesBack(const FileChanges& files, bool undo);

    std::size_t byteLimit_;
    std::size_t stepLimit_;
    std::vector<Step> undo_;  // oldest first
    std::vector<Step> redo_;  // the next redo last
    std::size_t heldBytes_ = 0;
    SlideSnapshot current_;
    SlideSnapshot saved_;     // empty: no state of this history is the saved one
    std::string mergeKey_;
    std::vector<std::string> restored_;
    std::vector<std::string> unrestored_;
};
