#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TAGame;

// Reordering whole blocks of a slide through the document's own operations: a copy of a block
// right after it, and two blocks trading places. Counts, texts, rectangles (input fields
// included) and the cross-reference follow; picture files are the caller's (BlockFileMoves).

// One block's questions and answers: plain texts and rectangles (left, top, width, height).
struct BlockContent {
    struct Element {
        std::string text;
        int32_t left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Element&) const = default;
    };
    std::vector<Element> quests;
    std::vector<Element> ansers;
    bool operator==(const BlockContent&) const = default;
};

BlockContent ReadBlockContent(const TAGame& doc, int block);
// Makes an existing block hold exactly content: as many questions and answers, with those texts
// and rectangles (answer rectangles are not stored in game type 2, where the layout places them).
void WriteBlockContent(TAGame& doc, int block, const BlockContent& content);

// Inserts a copy of block right after it; the blocks after it move up by one. The new block's
// number, or 0 (nothing changed) when block does not exist.
int BlockInsertCopy(TAGame& doc, int block);
// Swaps the contents of two blocks. False (nothing changed) unless both exist and differ.
bool BlockSwap(TAGame& doc, int a, int b);

// Where the picture files of whole blocks go when blocks are reordered: the files of block
// `from` (as the slide was before) become those of block `to`, or copies of them when copy is
// set. A target may be the name of a file that moves too, so the files go through temporary
// names.
struct BlockFileMove {
    int from = 0;
    int to = 0;
    bool copy = false;
    bool operator==(const BlockFileMove&) const = default;
};
// blockCount is the count before the insertion.
std::vector<BlockFileMove> InsertCopyFileMoves(int block, int blockCount);
std::vector<BlockFileMove> SwapFileMoves(int a, int b);
