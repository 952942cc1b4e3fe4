/*
 * Moves whole blocks of a slide by reading one block's questions and answers into a BlockContent
 * and writing that content into another block. Both steps go through the document's own count,
 * text and position calls. Inserting a copy and swapping blocks are each built from these two
 * steps, so counts, texts and rectangles always travel together. The file-move lists are worked
 * out from block numbers alone and touch no document; the caller applies them to the picture
 * files.
 */
#include "document/block_order.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"

#include <algorithm>

namespace {

using Element = BlockContent::Element;

// The text is decoded from its stored form. The rectangle is read from four fields of the position
// record, in the order left, top, width, height.
Element ReadElement(const Variant& text, const Variant& pos)
{
    return {DecodeText(text), RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top), RecordLong(pos, Pos::Width),
            RecordLong(pos, Pos::Height)};
}

// Blocks are numbered from 1.
bool Exists(const TAGame& doc, int block)
{
    return block >= 1 && block <= doc.BlockCount();
}

}  // namespace

BlockContent ReadBlockContent(const TAGame& doc, int block)
{
    BlockContent content;
    if (!Exists(doc, block))
        return content;
    // Element e of the block sits at firstQuest + e, with e counting from 1. So the first index is
    // the one just before the block's first question.
    const int firstQuest = doc.GetFirstQuestIndex(block);
    for (int e = 1; e <= doc.QuestCount(block); ++e)
        content.quests.push_back(ReadElement(doc.QuestText(firstQuest + e), doc.QuestPos(firstQuest + e)));
    const int firstAnser = doc.GetFirstAnserIndex(block);
    for (int e = 1; e <= doc.AnserCount(block); ++e)
        content.ansers.push_back(ReadElement(doc.AnserText(firstAnser + e), doc.AnserPos(firstAnser + e)));
    return content;
}

void WriteBlockContent(TAGame& doc, int block, const BlockContent& content)
{
    if (!Exists(doc, block))
        return;
    const int quests = int(content.quests.size());
    const int ansers = int(content.ansers.size());
    // Each loop also stops once Add or Remove returns 0. A document that refuses therefore leaves
    // the count off target instead of looping forever.
    while (doc.QuestCount(block) < quests && doc.QuestAdd(block) != 0) {}
    while (doc.QuestCount(block) > quests && doc.QuestRemove(block) != 0) {}
    while (doc.AnserCount(block) < ansers && doc.AnserAdd(block) != 0) {}
    while (doc.AnserCount(block) > ansers && doc.AnserRemove(block) != 0) {}
    // The first indices are taken only after the counts are settled.
    const int firstQuest = doc.GetFirstQuestIndex(block);
    // The minimum covers a refused add. For example, with 3 questions wanted and only 2 present,
    // only the first 2 elements are written.
    for (int e = 1; e <= std::min(quests, int(doc.QuestCount(block))); ++e) {
        const Element& q = content.quests[size_t(e - 1)];
        doc.SetQuestText(firstQuest + e, q.text);
        doc.WriteQuestPos(firstQuest + e, q.left, q.top, q.width, q.height);
    }
    const int firstAnser = doc.GetFirstAnserIndex(block);
    for (int e = 1; e <= std::min(ansers, int(doc.AnserCount(block))); ++e) {
        const Element& a = content.ansers[size_t(e - 1)];
        doc.SetAnserText(firstAnser + e, a.text);
        doc.WriteAnserPos(firstAnser + e, a.left, a.top, a.width, a.height);
    }
}

int BlockInsertCopy(TAGame& doc, int block)
{
    if (!Exists(doc, block))
        return 0;
    // Example: with 3 blocks, copying block 2 adds block 4. Block 4 then takes block 3's content
    // and block 3 takes block 2's. Blocks 2 and 3 end up equal, and 3 is returned.
    const int last = doc.BlockAdd();
    // From the end, so every block is read before it is written over.
    for (int to = last; to > block; --to)
        WriteBlockContent(doc, to, ReadBlockContent(doc, to - 1));
    return block + 1;
}

bool BlockSwap(TAGame& doc, int a, int b)
{
    if (!Exists(doc, a) || !Exists(doc, b) || a == b)
        return false;
    // Block a is read first because writing b's content into a overwrites it.
    const BlockContent first = ReadBlockContent(doc, a);
    WriteBlockContent(doc, a, ReadBlockContent(doc, b));
    WriteBlockContent(doc, b, first);
    return true;
}

std::vector<BlockFileMove> InsertCopyFileMoves(int block, int blockCount)
{
    std::vector<BlockFileMove> moves;
    if (block < 1 || block > blockCount)
        return moves;
    // Example: block 2 of 3 gives a move 3→4, then a copy 2→3. The copy leaves block 2's own files
    // in place.
    for (int from = blockCount; from > block; --from)
        moves.push_back({from, from + 1, false});
    moves.push_back({block, block + 1, true});
    return moves;
}

std::vector<BlockFileMove> SwapFileMoves(int a, int b)
{
    if (a == b || a < 1 || b < 1)
        return {};
    // Both moves refer to the files as they stood before: a's files go to b and b's go to a.
    return {{a, b, false}, {b, a, false}};
}
