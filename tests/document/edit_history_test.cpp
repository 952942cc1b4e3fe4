/*
 * Tests EditHistory, which keeps a slide's earlier states so Undo and Redo can restore them byte
 * for byte, together with any picture files a step changed. Reset sets the starting state, and
 * Record after each change adds a step, or returns false when nothing changed. Steps recorded with
 * the same merge key fold into one until BreakMerge. Recording after an undo drops the redo steps.
 * The history also tracks which state matches the saved file, so Saved() is exact after every undo
 * and redo. Memory held by states and file bytes is capped by the byte bound and an optional step
 * count.
 */
#include "tests/support/slide_bytes.h"
#include "document/edit_history.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "document/text_codec.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// A game-A slide with two blocks, as a teacher would have started it.
TAGame StartedSlide()
{
    TAGame doc;
    doc.SetCProp(CP::Algorithm, GameType::A);
    for (int b = 0; b < 2; ++b) {
        const int block = doc.BlockAdd();
        doc.SetQuestText(doc.QuestAdd(block), "вопрос " + std::to_string(block));
        doc.AnserAdd(block);
    }
    // Marked saved so Reset treats this state as the file's.
    doc.SetSaved(true);
    return doc;
}

TEST(EditHistory, UndoAndRedoWalkEveryStateByteForByte)
{
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);

    const std::vector<std::function<void(TAGame&)>> actions = {
        [](TAGame& d) { d.BlockAdd(); },
        [](TAGame& d) { d.QuestAdd(1); },
        [](TAGame& d) { d.SetQuestText(2, "новый текст"); },
        [](TAGame& d) { d.WriteAnserPos(1, 10, 20, 30, 40); },
        [](TAGame& d) { d.SetCProp(CP::SlideColor, 0x123456); },
        [](TAGame& d) { d.SetTProp(TP::RightText, "Верно!"); },
        [](TAGame& d) { d.Label0Add(); },
        [](TAGame& d) { d.SetLabelText(0, 1, EncodeText("надпись")); },
        [](TAGame& d) { d.QuestRemove(1); },
        [](TAGame& d) { d.BlockRemove(); },
    };
    // The expected bytes of every state, with states[0] the starting one and states[i] the one
    // after action i.
    std::vector<std::vector<uint8_t>> states = {SlideBytes(doc)};
    for (const auto& action : actions) {
        action(doc);
        ASSERT_TRUE(history.Record(doc, "step"));
        states.push_back(SlideBytes(doc));
    }
    ASSERT_EQ(history.UndoCount(), actions.size());

    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_EQ(SlideBytes(doc), states[i - 1]) << "undo to state " << i - 1;
    }
    // With nothing left to undo, Undo returns false and leaves the slide as it is.
    EXPECT_FALSE(history.Undo(doc));
    EXPECT_EQ(SlideBytes(doc), states.front());

    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ(SlideBytes(doc), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(history.Redo(doc));
}

TEST(EditHistory, ActionThatChangesNothingMakesNoStepAndKeepsTheSlideUnmodified)
{
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);
    const Variant pos = doc.QuestPos(1);
    // Writing back the position the element already has is a click that changes nothing.
    doc.WriteQuestPos(1, RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top), RecordLong(pos, Pos::Width),
                      RecordLong(pos, Pos::Height));
    EXPECT_FALSE(history.Record(doc, "click"));
    EXPECT_FALSE(history.CanUndo());
    // A non-change must neither add a step nor clear the saved flag.
    EXPECT_TRUE(doc.Saved());
}

TEST(EditHistory, ModifiedFlagIsExactAcrossUndoAndRedo)
{
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);  // opened from its file: the saved state

    doc.SetCProp(CP::SlideColor, 1);
    history.Record(doc, "colour");
    doc.SetCProp(CP::SlideColor, 2);
    history.Record(doc, "colour");
    ASSERT_FALSE(doc.Saved());

    history.Undo(doc);
    EXPECT_FALSE(doc.Saved());
    history.Undo(doc);
    EXPECT_TRUE(doc.Saved()) << "back at the state of the file";
    history.Redo(doc);
    EXPECT_FALSE(doc.Saved());

    // Saving in the middle makes that state the unmodified one.
    history.MarkSaved(doc);
    doc.SetSaved(true);
    history.Undo(doc);
    EXPECT_FALSE(doc.Saved());
    history.Redo(doc);
    EXPECT_TRUE(doc.Saved());
}

TEST(EditHistory, NewSlideNeverSavedIsModifiedWhereverUndoGoes)
{
    TAGame doc;
    doc.SetTProp(0, "0123456789ABCDEF0123456789ABCDEF");  // a new slide: modified from the start
    EditHistory history;
    history.Reset(doc);
    doc.BlockAdd();
    // The starting state was never saved, so no undo can reach a saved state.
    history.Record(doc, "block");
    history.Undo(doc);
    EXPECT_FALSE(doc.Saved());
}

TEST(EditHistory, SameMergeKeyFoldsIntoOneStep)
{
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);
    const auto before = SlideBytes(doc);
    for (int x = 1; x <= 5; ++x) {
        doc.WriteQuestPos(1, x, 0, 20, 20);
        // Five nudges with the same merge key become one step whose undo returns to before the
        // first.
        history.Record(doc, "nudge", "nudge Q1");
    }
    EXPECT_EQ(history.UndoCount(), 1u);
    doc.WriteQuestPos(1, 9, 9, 20, 20);
    history.Record(doc, "nudge", "nudge Q2");  // another selection: a step of its own
    EXPECT_EQ(history.UndoCount(), 2u);
    // After BreakMerge, even the same key starts a new step.
    history.BreakMerge();
    doc.WriteQuestPos(1, 8, 8, 20, 20);
    history.Record(doc, "nudge", "nudge Q2");
    EXPECT_EQ(history.UndoCount(), 3u);

    history.Undo(doc);
    history.Undo(doc);
    history.Undo(doc);
    EXPECT_EQ(SlideBytes(doc), before);
}

TEST(EditHistory, MemoryBoundDropsTheOldestSteps)
{
    TAGame doc = StartedSlide();
    const std::size_t slideBytes = SlideBytes(doc).size();
    // The bound is 3.5 slide sizes. Of six colour changes only three steps fit, and the oldest go
    // first.
    EditHistory history(slideBytes * 3 + slideBytes / 2);
    history.Reset(doc);
    std::vector<std::vector<uint8_t>> states = {SlideBytes(doc)};
    for (int i = 1; i <= 6; ++i) {
        doc.SetCProp(CP::SlideColor, i);
        history.Record(doc, "colour");
        states.push_back(SlideBytes(doc));
    }
    EXPECT_EQ(history.UndoCount(), 3u);
    EXPECT_LE(history.HeldBytes(), slideBytes * 3 + slideBytes / 2);
    while (history.Undo(doc)) {
    }
    // Undoing everything stops at the state after the third change, because the steps before it
    // were dropped.
    EXPECT_EQ(SlideBytes(doc), states[3]) << "the three oldest states are gone";

    // Here the byte bound is ample and the second argument, a step count of 2, limits the history.
    EditHistory counted(std::size_t(1) << 30, 2);
    counted.Reset(doc);
    for (int i = 10; i < 15; ++i) {
        doc.SetCProp(CP::SlideColor, i);
        counted.Record(doc, "colour");
    }
    EXPECT_EQ(counted.UndoCount(), 2u);
}

TEST(EditHistory, NewActionAfterUndoDropsTheRedoSteps)
{
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);
    doc.BlockAdd();
    history.Record(doc, "block");
    history.Undo(doc);
    ASSERT_TRUE(history.CanRedo());
    doc.SetCProp(CP::SlideColor, 5);
    history.Record(doc, "colour");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST(EditHistory, SlideTheFileCannotHoldIsStillUndone)
{
    TAGame doc = StartedSlide();
    const auto before = SlideBytes(doc);
    EditHistory history;
    history.Reset(doc);
    // Too large for the file's checksum arithmetic: the state is kept as a whole copy.
    doc.SetCProp(CP::SlideColor, 9.0e14);
    EXPECT_TRUE(history.Record(doc, "huge"));
    history.Undo(doc);
    EXPECT_EQ(SlideBytes(doc), before);
    history.Redo(doc);
    EXPECT_DOUBLE_EQ(doc.CPropDouble(CP::SlideColor), 9.0e14);
}

using Bytes = std::optional<std::vector<uint8_t>>;

Bytes FileNow(const std::string& path)
{
    // An absent file is returned as nullopt, which is how a FileChange expresses absent.
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return TempFolder::Load(path);
}

// What an action did to one file: written from `before` to `after` (nothing: absent).
FileChange Change(const std::string& path, Bytes before, Bytes after)
{
    // The change is made on disk first and then described, as an editing action would do it.
    if (after)
        TempFolder::Save(path, *after);
    else
        std::filesystem::remove(path);
    return {path, std::move(before), std::move(after)};
}

TEST(EditHistoryFiles, UndoAndRedoPutEveryFileBackWithTheSlide)
{
    TempFolder dir;
    // Files are named by the test so that they look like a slide's picture and background files.
    const std::string picture = dir.File("Q0103");
    const std::string background = dir.File("S0000");
    const Bytes first = std::vector<uint8_t>{1, 2, 3};
    const Bytes second = std::vector<uint8_t>{9, 8};
    TempFolder::Save(picture, *first);

    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);
    const auto slideBefore = SlideBytes(doc);

    // A picture replaced together with a slide change, a background added, then the picture removed:
    // the last two change files only.
    doc.SetCProp(CP::SlideColor, 7);
    // A Record may combine a slide change with file changes. The next two steps change files only,
    // and each must still count as a change.
    ASSERT_TRUE(history.Record(doc, "picture", {}, {Change(picture, first, second)}));
    ASSERT_TRUE(history.Record(doc, "background", {}, {Change(background, std::nullopt, first)}));
    ASSERT_TRUE(history.Record(doc, "remove", {}, {Change(picture, second, std::nullopt)}));

    struct State {
        Bytes picture, background;
    };
    // The file contents after 0, 1, 2 and 3 recorded steps, as {picture, background}.
    const std::vector<State> states = {{first, std::nullopt}, {second, std::nullopt}, {second, first},
                                       {std::nullopt, first}};
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_EQ(FileNow(picture), states[i].picture) << "undo to state " << i;
        EXPECT_EQ(FileNow(background), states[i].background) << "undo to state " << i;
    }
    EXPECT_EQ(SlideBytes(doc), slideBefore);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ(FileNow(picture), states[i].picture) << "redo to state " << i;
        EXPECT_EQ(FileNow(background), states[i].background) << "redo to state " << i;
    }
    EXPECT_EQ(doc.CPropLong(CP::SlideColor), 7);
    // Restoring files must not leave any temporary files in the folder.
    for (const std::string& name : dir.Names())
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

TEST(EditHistoryFiles, MergedRunKeepsTheFirstBeforeAndTheLastAfter)
{
    TempFolder dir;
    const std::string picture = dir.File("A0101");
    const Bytes original = std::vector<uint8_t>{1};
    TempFolder::Save(picture, *original);
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);

    Bytes was = original;
    for (uint8_t b = 2; b < 5; ++b) {
        const Bytes now = std::vector<uint8_t>{b};
        // The three writes share the merge key "session" and fold into one step. Undo returns the
        // byte {1} from before the first write, and redo the byte {4} from after the last.
        ASSERT_TRUE(history.Record(doc, "picture", "session", {Change(picture, was, now)}));
        was = now;
    }
    EXPECT_EQ(history.UndoCount(), 1u);
    history.Undo(doc);
    EXPECT_EQ(FileNow(picture), original);
    history.Redo(doc);
    EXPECT_EQ(FileNow(picture), was);

    // Writing the bytes a file already has is no change at all.
    EXPECT_FALSE(history.Record(doc, "same", {}, {Change(picture, was, was)}));
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST(EditHistoryFiles, FileBytesCountInTheMemoryBound)
{
    TempFolder dir;
    const std::string picture = dir.File("S0000");
    TAGame doc = StartedSlide();
    // Room for the slide states of many steps, but for the picture bytes of one step only.
    const std::size_t pictureBytes = 100 * SlideBytes(doc).size();
    // Any step after the first holds a before and an after of pictureBytes each. Two such steps
    // would pass the 3 × pictureBytes bound, so only one is kept.
    const std::size_t bound = 3 * pictureBytes;
    EditHistory history(bound);
    history.Reset(doc);

    Bytes was;
    for (uint8_t b = 1; b <= 3; ++b) {
        const Bytes now = std::vector<uint8_t>(pictureBytes, b);
        history.Record(doc, "background", {}, {Change(picture, was, now)});
        was = now;
        EXPECT_LE(history.HeldBytes(), bound);
    }
    // The remaining step still holds both copies of the picture, so its undo restores the second
    // write's bytes.
    EXPECT_GE(history.HeldBytes(), 2 * pictureBytes);
    ASSERT_EQ(history.UndoCount(), 1u);
    history.Undo(doc);
    EXPECT_EQ(FileNow(picture), std::vector<uint8_t>(pictureBytes, 2));
}

TEST(EditHistoryFiles, FileThatCannotBePutBackIsReported)
{
    TempFolder dir;
    const std::string folder = dir.File("slide");
    std::filesystem::create_directories(folder);
    const std::string picture = folder + "/Q0101";
    TAGame doc = StartedSlide();
    EditHistory history;
    history.Reset(doc);
    history.Record(doc, "picture", {}, {Change(picture, std::vector<uint8_t>{1}, std::vector<uint8_t>{2})});
    // Removing the folder makes the picture impossible to write back during the undo.
    std::filesystem::remove_all(folder);

    // The undo still succeeds for the slide, names the file it could not restore, and keeps redo
    // available.
    EXPECT_TRUE(history.Undo(doc));
    EXPECT_EQ(history.UnrestoredFiles(), std::vector<std::string>{picture});
    EXPECT_TRUE(history.CanRedo());
}

}  // namespace
