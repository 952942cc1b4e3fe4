/*
 * Keeps a TAGame's per-block counts and its parallel position and text lists in step as blocks,
 * questions, answers and labels are added or removed. QuestCount and AnserCount hold one count per
 * block from index 1. Running totals over the counts are built lazily by Totals and cached in
 * totals_, and they map between a block and the global indexes of its elements, which are stored
 * block after block from index 1. Each structural change edits the lists, calls CountsChanged
 * after any count changes, rebuilds Cross with GetCross and clears data_.Saved.
 */
#include "document/slide_document.h"

#include "document/text_codec.h"

#include <algorithm>
#include <limits>

namespace {

// Saturates a 64-bit value into int range: 3000000000 becomes 2147483647, and anything below the
// smallest int becomes the smallest int.
int ClampInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Upper bound of a list as an int. UpperBound gives -1 for a value that is not an array, which
// callers turn into zero blocks or zero labels.
int UpperOf(const Variant& list)
{
    return ClampInt(list.UpperBound());
}

// Copies the element at from over the one at to, and from keeps its value. Nothing happens when
// from is out of range or when SetItem rejects to.
void MoveItem(Variant& list, int64_t from, int64_t to)
{
    if (const std::optional<Variant> item = list.ItemAt(from))
        list.SetItem(to, Variant(*item));
}

// Shrinks a list to newUpper but never grows it and never drops entry 0.
void ShrinkTo(Variant& list, int64_t newUpper)
{
    // Clamps to 0 and the current upper bound. With upper bound 5, newUpper 3 gives 3, newUpper 9
    // stays at 5, and newUpper -2 gives 0.
    list.ResizeUpper(std::clamp<int64_t>(newUpper, 0, std::max<int64_t>(list.UpperBound(), 0)));
}

} // namespace

// ---- queries ----

int32_t TAGame::CountAt(const Variant& counts, int block)
{
    // A missing block, below the lower bound or past the end, counts as 0 elements.
    const std::optional<Variant> item = counts.ItemAt(block);
    return item ? item->LongOr(0) : 0;
}

// sums[b] is the running total of the counts for blocks 1 to b. It is built onto the entry
// RunningTotals starts with, which back() reads on the first pass, so counts 2, 0, 3 append 2, 2,
// 5.
TAGame::RunningTotals TAGame::SumCounts(const Variant& counts)
{
    RunningTotals totals;
    // Counting starts at block 1, so entry 0 of the counts list never enters a total. A list that
    // is empty or not an array gives no blocks.
    const int blocks = std::max(UpperOf(counts), 0);
    totals.sums.reserve(static_cast<std::size_t>(blocks) + 1);
    for (int b = 1; b <= blocks; ++b) {
        const int32_t n = CountAt(counts, b);
        // One negative count makes the totals non-monotonic, and Indexes then falls back from
        // binary search to a linear scan.
        totals.ascending = totals.ascending && n >= 0;
        totals.sums.push_back(totals.sums.back() + n);
    }
    return totals;
}

// Both kinds are summed on first use and cached in totals_ until valid is cleared. The returned
// reference points into that cache, so it is only good until the totals are rebuilt.
const TAGame::RunningTotals& TAGame::Totals(ElementKind kind) const
{
    if (!totals_.valid) {
        totals_.quests = SumCounts(data_.QuestCount);
        totals_.ansers = SumCounts(data_.AnserCount);
        totals_.valid = true;
    }
    // Every kind other than Quest reads the answer totals.
    return kind == ElementKind::Quest ? totals_.quests : totals_.ansers;
}

// Returns the number of elements in the blocks before block, which is sums[block-1] capped at the
// last total. With sums 2, 2, 5 for blocks 1 to 3, block 3 gives 2, block 1 gives 0, and block 9
// gives 5, the grand total.
int TAGame::FirstIndex(ElementKind kind, int block) const
{
    const std::vector<int64_t>& sums = Totals(kind).sums;
    // Computed in 64 bits so that block - 1 cannot overflow for the smallest int.
    const int64_t last = std::min<int64_t>(int64_t{block} - 1, static_cast<int64_t>(sums.size()) - 1);
    return last <= 0 ? 0 : ClampInt(sums[static_cast<std::size_t>(last)]);
}

// The first block whose running total reaches index (one past the last block when none does), and the
// element's place within it.
void TAGame::Indexes(ElementKind kind, int index, int& block, int& episode) const
{
    const RunningTotals& totals = Totals(kind);
    const std::vector<int64_t>& sums = totals.sums;
    std::size_t b = 1;
    if (totals.ascending) {
        // lower_bound over sums from entry 1 yields the first b with sums[b] >= index, or
        // sums.size() when no total reaches it. With sums 2, 2, 5, index 3 gives b = 3.
        b = static_cast<std::size_t>(std::lower_bound(sums.begin() + 1, sums.end(), int64_t{index}) - sums.begin());
    } else {
        // The same search done linearly, because a negative count breaks the ordering that
        // lower_bound needs.
        while (b < sums.size() && sums[b] < index)
            ++b;
    }
    block = static_cast<int>(b);
    // The place within the block, counted from 1. Index 3 with sums[2] = 2 gives episode 1. Past
    // the end, index 6 with a total of 5 gives block 4, episode 1.
    episode = ClampInt(index - sums[b - 1]);
}

// Taken from QuestCount alone. BlockAdd and BlockRemove resize QuestCount and AnserCount together,
// so the two agree.
int TAGame::BlockCount() const { return std::max(UpperOf(data_.QuestCount), 0); }
int32_t TAGame::QuestCount(int block) const { return CountAt(data_.QuestCount, block); }
int32_t TAGame::AnserCount(int block) const { return CountAt(data_.AnserCount, block); }
// An invalid mode counts as no labels.
int TAGame::LabelCount(int mode) const { return ValidMode(mode) ? std::max(UpperOf(data_.LabelText[mode]), 0) : 0; }
// Asking for block BlockCount()+1 makes FirstIndex return the total over all blocks.
int TAGame::GetQuestNumber() const { return FirstIndex(ElementKind::Quest, BlockCount() + 1); }
int TAGame::GetAnserNumber() const { return FirstIndex(ElementKind::Anser, BlockCount() + 1); }
int TAGame::GetFirstQuestIndex(int block) const { return FirstIndex(ElementKind::Quest, block); }
int TAGame::GetFirstAnserIndex(int block) const { return FirstIndex(ElementKind::Anser, block); }

void TAGame::GetQuestIndexes(int questIndex, int& block, int& episode) const
{
    Indexes(ElementKind::Quest, questIndex, block, episode);
}

void TAGame::GetAnserIndexes(int anserIndex, int& block, int& episode) const
{
    Indexes(ElementKind::Anser, anserIndex, block, episode);
}

// Rebuilds Cross so that Cross[i] is the block holding element i. It uses question counts for
// GameType::A and answer counts for Defis and Infis, and for any other game Cross stays {0}.
// Counts 2 and 1 give {0, 1, 1, 2}.
void TAGame::GetCross()
{
    // Reset first, so that the early return for other games leaves just entry 0.
    data_.Cross = Variant::LongArray({0});
    const int32_t game = CPropLong(CP::Algorithm);
    const Variant* counts = nullptr;
    const Variant* held = nullptr;
    if (game == GameType::A) {
        counts = &data_.QuestCount;
        held = &data_.QuestPos;
    } else if (game == GameType::Defis || game == GameType::Infis) {
        counts = &data_.AnserCount;
        held = &data_.AnserPos;
    } else {
        return;
    }
    // Counts from a damaged file may claim more elements than the lists hold; Cross never
    // gets longer than the elements that exist.
    const int64_t limit = std::max<int64_t>(held->UpperBound(), 0);
    // Entry 0 is a placeholder, so element numbers start at 1. The loop stops once cross reaches
    // index limit: with a held upper bound of 2 and counts 2, 1, it ends as {0, 1, 1}.
    std::vector<int32_t> cross{0};
    for (int block = 1; block <= BlockCount(); ++block) {
        for (int32_t e = 0; e < CountAt(*counts, block) && static_cast<int64_t>(cross.size()) <= limit; ++e)
            cross.push_back(block);
    }
    data_.Cross = Variant::LongArray(cross);
}

// ---- blocks ----

int TAGame::BlockAdd()
{
    // A new block starts with no questions and no answers. Its count entries land at the new upper
    // bound, which is the block number returned.
    data_.QuestCount.Append(Variant::CurrencyRaw(0));
    data_.AnserCount.Append(Variant::CurrencyRaw(0));
    CountsChanged();
    GetCross();
    data_.Saved = false;
    return BlockCount();
}

void TAGame::BlockRemove()
{
    // m is the new last block. Nothing happens when there are no blocks.
    const int m = BlockCount() - 1;
    if (m < 0)
        return;
    ShrinkTo(data_.QuestCount, m);
    ShrinkTo(data_.AnserCount, m);
    CountsChanged();
    // Elements are stored block by block from index 1, so the total of blocks 1 to m is the last
    // index to keep. Counts 2, 3 with m = 1 keep indexes 0 to 2 and drop block 2's three elements
    // from the end.
    ShrinkTo(data_.AnserPos, GetFirstAnserIndex(m + 1));
    ShrinkTo(data_.AnserText, GetFirstAnserIndex(m + 1));
    ShrinkTo(data_.QuestPos, GetFirstQuestIndex(m + 1));
    ShrinkTo(data_.QuestText, GetFirstQuestIndex(m + 1));
    GetCross();
    data_.Saved = false;
}

// ---- questions and answers ----

int TAGame::ElementAdd(ElementLists lists, int block)
{
    // Only an existing block (1 to BlockCount) whose pos and text are arrays gets an element. A
    // return of 0 means nothing was added.
    if (block < 1 || block > BlockCount() || !lists.pos.IsArray() || !lists.text.IsArray())
        return 0;
    const int u = UpperOf(lists.pos);
    // Both lists grow by one slot at the end, which the shift below fills.
    lists.pos.ResizeUpper(u + 1);
    lists.text.ResizeUpper(u + 1);
    // k is the slot after the block's last element, capped at the new end when the counts claim
    // more elements than the lists hold. With upper bound 5 and counts 2, 3, adding to block 1
    // gives k = 3.
    const int k = std::min(FirstIndex(lists.kind, block + 1) + 1, u + 1);
    // Shifts downward so that each element is copied before its old slot is overwritten. In the
    // example, 5 moves to 6, 4 to 5 and 3 to 4.
    for (int i = u; i >= k; --i) {
        MoveItem(lists.pos, i, i + 1);
        MoveItem(lists.text, i, i + 1);
    }
    lists.pos.SetItem(k, NewPos());
    lists.text.SetItem(k, EncodeText({}));
    // The count is stored back one higher, as a Currency value.
    lists.count.SetItem(block, Variant::Currency(CountAt(lists.count, block) + 1.0));
    CountsChanged();
    GetCross();
    data_.Saved = false;
    return k;
}

int TAGame::ElementRemove(ElementLists lists, int block)
{
    // n is the upper bound after one element goes. A list with nothing past index 0, a block below
    // 1, or a block with no elements leaves everything as it is and returns 0.
    const int n = UpperOf(lists.pos) - 1;
    if (n < 0 || block < 1 || CountAt(lists.count, block) <= 0)
        return 0;
    // k is the block's last element, the one removed. With counts 2, 3 and block 1, k = 2; with
    // upper bound 5, the loop moves 3 to 2, 4 to 3 and 5 to 4 before the lists shrink to 4.
    const int k = FirstIndex(lists.kind, block) + CountAt(lists.count, block);
    for (int i = k; i <= n; ++i) {
        // Runs upward so that each slot is read before it is overwritten.
        MoveItem(lists.pos, i + 1, i);
        MoveItem(lists.text, i + 1, i);
    }
    ShrinkTo(lists.pos, n);
    ShrinkTo(lists.text, n);
    lists.count.SetItem(block, Variant::Currency(CountAt(lists.count, block) - 1.0));
    CountsChanged();
    GetCross();
    data_.Saved = false;
    return n;
}

int TAGame::QuestAdd(int block) { return ElementAdd(Quests(), block); }
int TAGame::AnserAdd(int block) { return ElementAdd(Ansers(), block); }
int TAGame::QuestRemove(int block) { return ElementRemove(Quests(), block); }
int TAGame::AnserRemove(int block) { return ElementRemove(Ansers(), block); }

// ---- labels ----

int TAGame::LabelAdd(int mode)
{
    // Labels are added only when the algorithm is not GameType::None. A return of 0 means none was
    // added.
    if (CPropLong(CP::Algorithm) == GameType::None)
        return 0;
    // n is the new label number, one past the current count. The three lists grow together so that
    // entry n lines up in each.
    const int n = LabelCount(mode) + 1;
    Variant& text = data_.LabelText[mode];
    Variant& pos = data_.LabelPos[mode];
    Variant& ext = data_.LabelExt[mode];
    text.ResizeUpper(n);
    pos.ResizeUpper(n);
    ext.ResizeUpper(n);
    text.SetItem(n, EncodeText("Надпись"));
    pos.SetItem(n, NewPos());
    // The new label's ext entry is copied from the previous label's, which is entry 0 for the
    // first label.
    MoveItem(ext, n - 1, n);
    data_.Saved = false;
    return n;
}

int TAGame::LabelRemove(int mode)
{
    // New upper bound. Entry 0 of each list is never dropped, because ShrinkTo stops at 0.
    const int n = LabelCount(mode) - 1;
    if (n < 0)
        return 0;
    ShrinkTo(data_.LabelText[mode], n);
    ShrinkTo(data_.LabelPos[mode], n);
    ShrinkTo(data_.LabelExt[mode], n);
    data_.Saved = false;
    return n;
}

// Fixed-mode wrappers for label sets 0 and 1.
int TAGame::Label0Add() { return LabelAdd(0); }
int TAGame::Label1Add() { return LabelAdd(1); }
int TAGame::Label0Remove() { return LabelRemove(0); }
int TAGame::Label1Remove() { return LabelRemove(1); }
