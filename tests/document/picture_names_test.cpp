#include "document/picture_names.h"
#include "document/slide_document.h"

#include <gtest/gtest.h>

namespace {

// Brings a block's question (or answer) count to n, whatever a new block starts with.
void SetCounts(TAGame& slide, int block, int quests, int ansers)
{
    for (int i = 0; i < 200 && slide.QuestCount(block) < quests; ++i)
        slide.QuestAdd(block);
    for (int i = 0; i < 200 && slide.QuestCount(block) > quests; ++i)
        slide.QuestRemove(block);
    for (int i = 0; i < 200 && slide.AnserCount(block) < ansers; ++i)
        slide.AnserAdd(block);
    for (int i = 0; i < 200 && slide.AnserCount(block) > ansers; ++i)
        slide.AnserRemove(block);
}

// Block 1 with 2 questions and 1 answer; blocks 2..11 with one question and no answer.
TAGame SlideWithBlocks()
{
    TAGame slide;
    slide.BlockAdd();
    SetCounts(slide, 1, 2, 1);
    for (int block = 2; block <= 11; ++block) {
        slide.BlockAdd();
        SetCounts(slide, block, 1, 0);
    }
    return slide;
}

TEST(PictureNames, TheSlidesOwnPicturesWithOrWithoutExtension)
{
    const TAGame slide = SlideWithBlocks();
    ASSERT_EQ(slide.QuestCount(1), 2);
    ASSERT_EQ(slide.AnserCount(1), 1);
    ASSERT_EQ(slide.AnserCount(11), 0);
    struct Case {
        const char* name;
        bool picture;
    };
    const Case cases[] = {
        {"S0000", true},
        {"S0000.jpg", true},
        {"Q0101", true},
        {"Q0102.bmp", true},
        {"A0101", true},
        {"Q1101", true},      // block 11
        {"Q0103", false},     // block 1 has two questions
        {"A0102", false},
        {"A1101", false},     // block 11 has no answers
        {"Q1201", false},     // there is no block 12
        {"Q0001", false},     // block 0
        {"Q011", false},      // too short to be a name
        {"Q00101", false},    // a needless zero is not how names are written
        {"q0101", false},
        {"X0101", false},
        {"Index.qpk", false},
        {"S00000", false},
        {"", false},
        {".S0000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSlidePictureName(slide, c.name), c.picture) << c.name;
}

TEST(PictureNames, BlockAndPositionOfThreeDigitsAreFoundWhereverTheySplit)
{
    TAGame slide;
    for (int block = 1; block <= 100; ++block)
        slide.BlockAdd();
    SetCounts(slide, 100, 1, 0);
    SetCounts(slide, 10, 101, 0);
    ASSERT_EQ(slide.QuestCount(10), 101);
    EXPECT_TRUE(IsSlidePictureName(slide, TAGame::PQuestName(100, 1)));   // "Q10001"
    EXPECT_TRUE(IsSlidePictureName(slide, TAGame::PQuestName(10, 101)));   // "Q10101"
    EXPECT_FALSE(IsSlidePictureName(slide, TAGame::PQuestName(10, 102)));
}

}  // namespace
