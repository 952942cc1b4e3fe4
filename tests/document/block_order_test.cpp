/*
 * Tests BlockInsertCopy and BlockSwap on a three-block slide in each game type. Contents reads
 * every block with ReadBlockContent as the expected value. After each change,
 * ExpectConsistentAndStoredAlike checks the cross-reference, the question and answer totals, and a
 * store-and-reread round trip. The file-move helpers are checked separately as plain lists of
 * renames.
 */
#include "document/block_order.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "tests/document/temp_folder.h"
#include "tests/support/slide_bytes.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Three blocks of different sizes; every element has its own text and rectangle.
TAGame ThreeBlocks(int gameType)
{
    TAGame doc;
    doc.SetCProp(CP::Algorithm, gameType);
    // Each pair is {questions, answers}: block 1 has 2 and 3, block 2 has 1 and 1, block 3 has 3
    // and 2. The unequal sizes make a misplaced element show up in the counts.
    const int sizes[3][2] = {{2, 3}, {1, 1}, {3, 2}};
    for (int b = 1; b <= 3; ++b) {
        const int block = doc.BlockAdd();
        for (int e = 1; e <= sizes[b - 1][0]; ++e) {
            const int q = doc.QuestAdd(block);
            doc.SetQuestText(q, "Вопрос " + std::to_string(b) + "." + std::to_string(e));
            // The rectangles are built from the block and element numbers, so each element's
            // position is unique.
            doc.WriteQuestPos(q, 10 * b, 20 * e, 30 + b, 40 + e);
        }
        for (int e = 1; e <= sizes[b - 1][1]; ++e) {
            const int a = doc.AnserAdd(block);
            doc.SetAnserText(a, "Ответ " + std::to_string(b) + "." + std::to_string(e));
            doc.WriteAnserPos(a, 100 + b, 200 + e, 50 + b, 60 + e);
        }
    }
    return doc;
}

std::vector<BlockContent> Contents(const TAGame& doc)
{
    std::vector<BlockContent> blocks;
    for (int b = 1; b <= doc.BlockCount(); ++b)
        blocks.push_back(ReadBlockContent(doc, b));
    return blocks;
}

// What the cross-reference must be: one entry per question (game type 1) or answer, naming its block.
std::vector<int32_t> ExpectedCross(const TAGame& doc)
{
    // Entry 0 is a leading 0. For ThreeBlocks in game A this gives {0, 1, 1, 2, 3, 3, 3}.
    std::vector<int32_t> cross = {0};
    const int type = doc.CPropLong(CP::Algorithm);
    for (int b = 1; b <= doc.BlockCount(); ++b)
        for (int e = 0; e < (type == GameType::A ? doc.QuestCount(b) : doc.AnserCount(b)); ++e)
            cross.push_back(b);
    return cross;
}

std::vector<int32_t> StoredCross(const TAGame& doc)
{
    std::vector<int32_t> cross;
    const Variant list = doc.Cross();
    for (int64_t i = 0; i <= list.UpperBound(); ++i)
        cross.push_back(list.Item(i).LongOr(-1));
    return cross;
}

void ExpectConsistentAndStoredAlike(TAGame& doc, const char* what)
{
    EXPECT_EQ(StoredCross(doc), ExpectedCross(doc)) << what;
    int quests = 0, ansers = 0;
    for (int b = 1; b <= doc.BlockCount(); ++b) {
        quests += doc.QuestCount(b);
        ansers += doc.AnserCount(b);
    }
    EXPECT_EQ(doc.GetQuestNumber(), quests) << what;
    EXPECT_EQ(doc.GetAnserNumber(), ansers) << what;
    TempFolder folder;
    const std::string path = folder.File("Index.qpk");
    // Storing and reading back must give the same bytes and block contents, so the edited slide is
    // as valid as one built fresh.
    ASSERT_TRUE(doc.Store(path)) << what;
    TAGame reread;
    ASSERT_TRUE(reread.Read(path)) << what;
    EXPECT_EQ(SlideBytes(reread), SlideBytes(doc)) << what;
    EXPECT_EQ(Contents(reread), Contents(doc)) << what;
}

TEST(BlockOrder, InsertCopyAfterABlockInEveryGameType)
{
    for (int type : {GameType::A, GameType::Defis, GameType::Infis}) {
        for (int block : {1, 2, 3}) {
            TAGame doc = ThreeBlocks(type);
            const auto before = Contents(doc);
            // The copy is placed directly after its source and gets index block + 1. Copying block
            // 2 gives the order B1, B2, B2, B3.
            ASSERT_EQ(BlockInsertCopy(doc, block), block + 1);
            ASSERT_EQ(doc.BlockCount(), 4);
            auto expected = before;
            expected.insert(expected.begin() + block, before[size_t(block - 1)]);
            EXPECT_EQ(Contents(doc), expected) << type << " after " << block;
            // An insert must mark the slide unsaved.
            EXPECT_FALSE(doc.Saved());
            ExpectConsistentAndStoredAlike(doc, "insert");
        }
    }
}

TEST(BlockOrder, SwapTradesWholeBlocks)
{
    const struct {
        int a, b;
    } pairs[] = {{1, 2}, {2, 3}, {3, 1}};
    for (int type : {GameType::A, GameType::Defis, GameType::Infis}) {
        for (const auto& p : pairs) {
            TAGame doc = ThreeBlocks(type);
            auto expected = Contents(doc);
            std::swap(expected[size_t(p.a - 1)], expected[size_t(p.b - 1)]);
            ASSERT_TRUE(BlockSwap(doc, p.a, p.b));
            EXPECT_EQ(Contents(doc), expected) << type << ": " << p.a << " with " << p.b;
            ExpectConsistentAndStoredAlike(doc, "swap");
            // Swapping back gives the first slide again.
            ASSERT_TRUE(BlockSwap(doc, p.a, p.b));
            // A second swap of the same pair must give back the original block order.
            EXPECT_EQ(Contents(doc), Contents(ThreeBlocks(type)));
        }
    }
}

TEST(BlockOrder, AnySequenceKeepsTheSlideWholeAndFollowsAListOfBlocks)
{
    // The slide is compared with a plain list of block contents put through the same steps.
    for (int type : {GameType::A, GameType::Defis, GameType::Infis}) {
        TAGame doc = ThreeBlocks(type);
        std::vector<BlockContent> model = Contents(doc);
        // Seeding with the game type makes each run draw the same sequence.
        std::mt19937 draw{unsigned(type)};
        for (int step = 0; step < 12; ++step) {
            const int count = int(model.size());
            const int block = 1 + int(draw() % unsigned(count));
            // About one step in three inserts a copy. The count == 1 guard always inserts when
            // there is no neighbour to swap with.
            if (draw() % 3 == 0 || count == 1) {
                ASSERT_EQ(BlockInsertCopy(doc, block), block + 1);
                model.insert(model.begin() + block, model[size_t(block - 1)]);
            } else {
                // The last block swaps with the one before it; any other block swaps with the one
                // after.
                const int other = block == count ? block - 1 : block + 1;
                ASSERT_TRUE(BlockSwap(doc, block, other));
                std::swap(model[size_t(block - 1)], model[size_t(other - 1)]);
            }
            ASSERT_EQ(Contents(doc), model) << type << " step " << step;
        }
        ExpectConsistentAndStoredAlike(doc, "sequence");
    }
}

TEST(BlockOrder, BlocksThatDoNotExistChangeNothing)
{
    TAGame doc = ThreeBlocks(GameType::A);
    const auto before = SlideBytes(doc);
    // Index 0 or one past the last block returns 0, and swaps out of range or of a block with
    // itself return false. None of them may change a byte.
    EXPECT_EQ(BlockInsertCopy(doc, 0), 0);
    EXPECT_EQ(BlockInsertCopy(doc, 4), 0);
    EXPECT_FALSE(BlockSwap(doc, 0, 1));
    EXPECT_FALSE(BlockSwap(doc, 3, 4));
    EXPECT_FALSE(BlockSwap(doc, 2, 2));
    EXPECT_EQ(SlideBytes(doc), before);
}

TEST(BlockOrder, PictureFilesMoveAsTheBlocksDo)
{
    // Moves run from the highest block down, so 4 is free for 3 and 3 is vacated before 2 moves
    // in. Only the move out of the copied block has its third field set.
    const std::vector<BlockFileMove> insert = {{3, 4, false}, {2, 3, false}, {1, 2, true}};
    EXPECT_EQ(InsertCopyFileMoves(1, 3), insert);
    EXPECT_EQ(InsertCopyFileMoves(3, 3), (std::vector<BlockFileMove>{{3, 4, true}}));
    EXPECT_TRUE(InsertCopyFileMoves(4, 3).empty());
    // A swap is two moves, 2 to 1 and then 1 to 2.
    EXPECT_EQ(SwapFileMoves(2, 1), (std::vector<BlockFileMove>{{2, 1, false}, {1, 2, false}}));
}

}  // namespace
