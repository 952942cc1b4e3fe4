/*
 * Tests the widget-free layout arithmetic behind DEFIS drawing. Answer sizes flow into wrapped
 * rows, and a stored block's rows are shifted relative to its question. Slots form a column grid
 * with a label point beside the slot line. Caption, position and visibility flags come from plain
 * parameter structs. The helpers Rows, Slots, BlockLabels and Standard describe a 794-wide canvas
 * with 60-pixel margins, and each test changes only the values it needs. The last test feeds
 * values at the int limits and checks that every result stays bounded.
 */
#include "render/defis_layout.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Gives n copies of the same answer size.
std::vector<QSize> Sizes(int n, QSize size) { return std::vector<QSize>(n, size); }

// Leaves 794 - 60 - 60 = 674 pixels for answers, so a row's right edge is 734.
DefisRowParams Rows(int top)
{
    DefisRowParams p;
    p.top = top;
    p.left = 60;
    p.right = 60;
    p.gapX = 1;
    p.gapY = 1;
    p.canvasWidth = 794;
    return p;
}

// Slots uses an 8-pixel column gap and a slot line at 340; the first grid row, or the label, sits
// gapY = 4 from that line, on the side chosen by growUp.
DefisSlotParams Slots(bool growUp)
{
    DefisSlotParams p;
    p.left = 60;
    p.right = 60;
    p.lineTop = 340;
    p.gapX = 8;
    p.gapY = 4;
    p.canvasWidth = 794;
    p.growUp = growUp;
    p.labelHeight = 18;
    return p;
}

TEST(DefisAnserRows, SixHundredWideAnswersFitARowAndTheSeventhWraps)
{
    // Each answer moves x on by its width + 1: 60, 161, up to 565. The seventh would start at 666
    // and end at 766, past 734, so it wraps to 180 + 40 + 1.
    const auto places = DefisAnserRows(Sizes(7, QSize(100, 40)), Rows(180));
    ASSERT_EQ(places.size(), 7u);
    const int xs[] = {60, 161, 262, 363, 464, 565};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(places[i], QPoint(xs[i], 180)) << i;
    EXPECT_EQ(places[6], QPoint(60, 180 + 40 + 1));
}

TEST(DefisAnserRows, RowHeightIsTheFirstAnswersAndWidthsVary)
{
    const std::vector<QSize> ansers = {{300, 20}, {300, 50}, {200, 10}, {100, 10}};
    const auto places = DefisAnserRows(ansers, Rows(100));
    // 60 + 300 + 1 = 361; 361 + 300 = 661 fits 734; 662 + 200 passes it.
    EXPECT_EQ(places[0], QPoint(60, 100));
    EXPECT_EQ(places[1], QPoint(361, 100));
    // The new row starts 20 + 1 below, using the first answer's height of 20, not the taller 50.
    EXPECT_EQ(places[2], QPoint(60, 121));
    EXPECT_EQ(places[3], QPoint(261, 121));
}

TEST(DefisAnserRows, AnAnswerWiderThanTheRowStartsANewRowEvenWhenFirst)
{
    const auto places = DefisAnserRows({{700, 30}, {700, 30}}, Rows(180));
    // Since 60 + 700 = 760 passes 734, even the first answer drops to a new row at 180 + 30 + 1 =
    // 211; empty input gives no places.
    EXPECT_EQ(places[0], QPoint(60, 211));
    EXPECT_EQ(places[1], QPoint(60, 242));
    EXPECT_TRUE(DefisAnserRows({}, Rows(180)).empty());
}

TEST(DefisAnserRows, OtherBlocksFlowFromTheirQuestion)
{
    // The result is questY plus the current view's answer-to-question offset: 300 + (180 - 120) =
    // 360, and 10 + (50 - 120) = -60.
    EXPECT_EQ(DefisAnserRowsTop(120, 180, 120), 180);
    EXPECT_EQ(DefisAnserRowsTop(300, 180, 120), 360);
    EXPECT_EQ(DefisAnserRowsTop(10, 50, 120), -60);
}

TEST(DefisSlotRows, SixColumnsOfStep112AndTheSeventhOnANewRow)
{
    // Usable width is 794 - 60 - 60 + 8 = 682, giving 682 / 108 = 6 columns; the step is (682 - 8)
    // / 6 = 112.3, rounded to 112.
    const auto layout = DefisSlotRows(Sizes(7, QSize(100, 27)), Slots(false));
    EXPECT_EQ(layout.columns, 6);
    EXPECT_EQ(layout.step, 112);
    ASSERT_EQ(layout.places.size(), 7u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layout.places[i], QRect(60 + 112 * i, 344, 100, 27)) << i;
    // The next row adds the slot height and gapY; the label sits above the line at 340 - 4 - 18 =
    // 318.
    EXPECT_EQ(layout.places[6], QRect(60, 344 + 27 + 4, 100, 27));
    EXPECT_EQ(layout.label, QPoint(60, 340 - 4 - 18));
}

TEST(DefisSlotRows, RunDefisGrowsUpwardWithTheLabelBelowTheLine)
{
    const auto layout = DefisSlotRows(Sizes(7, QSize(100, 27)), Slots(true));
    // Growing upward puts the label below the line at 344 and rows above it: 340 - 4 - 27 = 309,
    // then 309 - 27 - 4 = 278.
    EXPECT_EQ(layout.label, QPoint(60, 344));
    EXPECT_EQ(layout.places[0].top(), 309);
    EXPECT_EQ(layout.places[5].top(), 309);
    EXPECT_EQ(layout.places[6].topLeft(), QPoint(60, 278));
}

TEST(DefisSlotRows, ColumnsComeFromTheWidestAnswerAndSlotsKeepTheirOwnSize)
{
    const std::vector<QSize> ansers = {{50, 27}, {200, 40}, {80, 10}, {30, 30}};
    const auto layout = DefisSlotRows(ansers, Slots(false));
    // usable 682 / 208 gives 3 columns; (682 - 8) / 3 = 224.67.
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.step, 225);
    // Slot 1 starts one step along, at 60 + 225 = 285, and keeps its own 200 x 40 size.
    EXPECT_EQ(layout.places[1], QRect(285, 344, 200, 40));
    EXPECT_EQ(layout.places[2], QRect(510, 344, 80, 10));
    // The row height is slot 1's.
    EXPECT_EQ(layout.places[3], QRect(60, 344 + 27 + 4, 30, 30));
}

TEST(DefisSlotRows, StepRoundsHalvesToEven)
{
    auto p = Slots(false);
    p.gapX = 0;
    p.left = 0;
    p.right = 789;  // usable 5
    const auto layout = DefisSlotRows(Sizes(2, QSize(2, 10)), p);
    // Usable width is 794 - 0 - 789 + 0 = 5, so 5 / 2 gives 2 columns and a step of 2.5, which
    // rounds to the even 2.
    EXPECT_EQ(layout.columns, 2);
    EXPECT_EQ(layout.step, 2);  // 2.5
}

TEST(DefisSlotRows, SlotsWiderThanTheRowStandInOneColumn)
{
    struct Case {
        const char* name;
        int width, left, right, gapX;
    } cases[] = {
        {"wider than the canvas", 800, 60, 60, 8},
        {"margins leave nothing", 100, 400, 400, 8},
        {"zero width and zero gap", 0, 60, 60, 0},
    };
    // None of these cases yields a whole column, so the grid falls back to one column, and the
    // slots stack 20 + 4 = 24 apart from the given left margin.
    for (const Case& c : cases) {
        auto p = Slots(false);
        p.left = c.left;
        p.right = c.right;
        p.gapX = c.gapX;
        const auto layout = DefisSlotRows(Sizes(3, QSize(c.width, 20)), p);
        EXPECT_EQ(layout.columns, 1) << c.name;
        ASSERT_EQ(layout.places.size(), 3u) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(layout.places[i].topLeft(), QPoint(c.left, 344 + 24 * i)) << c.name << " " << i;
    }
}

TEST(DefisSlotRows, NoAnswersStillPlaceTheLabel)
{
    // With no slots the label still gets its place: 340 - 4 - 18 = 318 below the line, or 344 when
    // growing up.
    const auto down = DefisSlotRows({}, Slots(false));
    EXPECT_TRUE(down.places.empty());
    EXPECT_EQ(down.label, QPoint(60, 318));
    EXPECT_EQ(DefisSlotRows({}, Slots(true)).label, QPoint(60, 344));
}

// Block 2 of 5, with the question at (60, 120), the answers at (70, 180), deltaY 6 and a 17-pixel
// line.
DefisLabelParams BlockLabels(int hasQuest)
{
    DefisLabelParams p;
    p.questText = " Вопрос";
    p.anserText = " Ответы";
    p.hintText = " Подсказка ";
    p.spaces = " ";
    p.block = 2;
    p.count = 5;
    p.hasQuest = hasQuest;
    p.useIdleQ = p.useIdleA = p.useIdleH = 1;
    p.questX = 60;
    p.questY = 120;
    p.anserL = 70;
    p.anserT = 180;
    p.deltaY = 6;
    p.lineHeight = 17;
    return p;
}

TEST(DefisStandardLabels, QuestionLabelCarriesTheBlockNumber)
{
    // The question label sits at 120 - 17 - 6 = 97; the answer and hint labels share (70, 180 -
    // 23), and only the block-numbered caption gains "2 из 5: ".
    const auto labels = DefisStandardLabels(BlockLabels(1));
    EXPECT_TRUE(labels.quest.shown);
    EXPECT_EQ(labels.quest.caption, QString(" Вопрос 2 из 5: "));
    EXPECT_EQ(labels.quest.pos, QPoint(60, 120 - 17 - 6));
    EXPECT_EQ(labels.anser.caption, QString(" Ответы "));
    EXPECT_EQ(labels.anser.pos, QPoint(70, 180 - 17 - 6));
    EXPECT_EQ(labels.hint.pos, labels.anser.pos);
    EXPECT_EQ(labels.hint.caption, QString(" Подсказка "));
}

TEST(DefisStandardLabels, WithoutQuestionTheAnswerLabelTakesTheBlockNumber)
{
    const auto labels = DefisStandardLabels(BlockLabels(0));
    EXPECT_FALSE(labels.quest.shown);
    EXPECT_EQ(labels.anser.caption, QString(" Ответы 2 из 5: "));
    EXPECT_TRUE(labels.anser.shown);
}

TEST(DefisStandardLabels, Switches)
{
    auto p = BlockLabels(2);  // a question shown, but not the value 1
    p.useIdleA = 0;
    p.useIdleH = 0;
    // A hasQuest of 2 neither shows the question nor moves the block number into the answer
    // caption, and useIdleA or useIdleH at 0 hide their labels.
    const auto labels = DefisStandardLabels(p);
    EXPECT_FALSE(labels.quest.shown);
    EXPECT_EQ(labels.anser.caption, QString(" Ответы "));
    EXPECT_FALSE(labels.anser.shown);
    EXPECT_FALSE(labels.hint.shown);
}

// Three answers, fixed label points, and a manual right box at (100, 200), 90 x 27.
StandardLabelParams Standard(int state)
{
    StandardLabelParams p;
    p.state = state;
    p.questText = " Вопрос";
    p.anserText = " Ответ ";
    p.hintText = " Подсказка ";
    p.spaces = " ";
    p.totalAnsers = 3;
    p.useQ = p.useA = p.useH = 1;
    p.questPos = {10, 11};
    p.anserPos = {20, 21};
    p.hintPos = {30, 31};
    p.useRight = 1;
    p.rightAuto = 0;
    p.rightRect = QRect(100, 200, 90, 27);
    return p;
}

TEST(PlaceStandardLabelsLayout, IdleViewCountsTheAnswersAndHidesTheRightBox)
{
    // State 0 appends "1 из 3" to the question caption and hides the right box, even though
    // useRight is 1.
    const auto labels = PlaceStandardLabelsLayout(Standard(0));
    EXPECT_EQ(labels.quest.caption, QString(" Вопрос 1 из 3 "));
    EXPECT_EQ(labels.quest.pos, QPoint(10, 11));
    EXPECT_EQ(labels.anser.caption, QString(" Ответ "));
    EXPECT_EQ(labels.hint.pos, QPoint(30, 31));
    EXPECT_TRUE(labels.quest.shown && labels.anser.shown && labels.hint.shown);
    EXPECT_FALSE(labels.rightShown);
}

TEST(PlaceStandardLabelsLayout, GameViewPlacesTheRightBoxUnlessAutomatic)
{
    auto p = Standard(1);
    // In state 1 the question caption is just text plus one space, and the right box shows at
    // rightRect only while useRight is 1 and rightAuto is 0.
    auto labels = PlaceStandardLabelsLayout(p);
    EXPECT_EQ(labels.quest.caption, QString(" Вопрос "));
    EXPECT_TRUE(labels.rightShown);
    EXPECT_EQ(labels.rightRect, QRect(100, 200, 90, 27));

    p.rightAuto = 1;
    EXPECT_FALSE(PlaceStandardLabelsLayout(p).rightShown);
    p.rightAuto = 0;
    p.useRight = 0;
    p.useQ = 0;
    labels = PlaceStandardLabelsLayout(p);
    EXPECT_FALSE(labels.rightShown);
    EXPECT_FALSE(labels.quest.shown);
}

TEST(GameViewVisibility, ByModeAndState)
{
    struct Case {
        int mode, state, useRight, rightAuto;
        bool next, right, hide;
    } cases[] = {
        {3, 1, 1, 0, true, true, false},
        {3, 0, 1, 0, false, false, true},
        {1, 1, 1, 0, false, true, false},
        {2, 1, 1, 0, false, false, false},
        {1, 1, 1, 1, false, false, false},
        {1, 1, 0, 0, false, false, false},
        {0, 0, 1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        const auto items = GameViewVisibility(c.mode, c.state, c.useRight, c.rightAuto);
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.state << "/" << c.useRight << c.rightAuto);
        EXPECT_EQ(items.next, c.next);
        EXPECT_EQ(items.inputHint, c.next);
        EXPECT_EQ(items.right, c.right);
        EXPECT_EQ(items.hide, c.hide);
        EXPECT_EQ(items.episode, c.hide);
    }
}

TEST(CentredInBox, BothWays)
{
    // Offsets are half the size difference: (100 - 40) / 2 = 30 and (27 - 17) / 2 = 5. Halves
    // round to even (0.5 to 0, 1.5 to 2), and a box smaller than the item gives negative offsets.
    EXPECT_EQ(CentredInBox(QSize(100, 27), QSize(40, 17)), QRect(30, 5, 40, 17));
    EXPECT_EQ(CentredInBox(QSize(41, 20), QSize(40, 17)), QRect(0, 2, 40, 17));  // halves to even
    EXPECT_EQ(CentredInBox(QSize(20, 10), QSize(40, 18)), QRect(-10, -4, 40, 18));
}

TEST(InfisFieldRect, AnswerRectangleWithOneLineHeight)
{
    // Left, top and width are kept, the height becomes the line height + 1 (22 gives 23), and a
    // negative width becomes 0.
    EXPECT_EQ(InfisFieldRect(QRect(30, 40, 200, 1), 22), QRect(30, 40, 200, 23));
    EXPECT_EQ(InfisFieldRect(QRect(30, 40, -5, 90), 22), QRect(30, 40, 0, 23));
}

}  // namespace

namespace {

// Values at the int limits must still give at least one column, a place for every slot and answer,
// slot tops within kMaxLayoutCoordinate, and a DefisAnserRowsTop result clamped to
// kMaxLayoutCoordinate.
TEST(DefisLayout, ExtremeSettingsFromAFileStayInRange)
{
    DefisSlotParams p;
    p.left = std::numeric_limits<int>::min();
    p.right = std::numeric_limits<int>::min();
    p.gapX = std::numeric_limits<int>::max();
    p.gapY = std::numeric_limits<int>::max();
    p.lineTop = std::numeric_limits<int>::max();
    p.canvasWidth = 794;
    const auto grid = DefisSlotRows({{100, 27}, {100, 27}, {100, 27}}, p);
    EXPECT_GE(grid.columns, 1);
    EXPECT_EQ(grid.places.size(), 3u);

    DefisRowParams r;
    r.left = std::numeric_limits<int>::max();
    r.right = std::numeric_limits<int>::min();
    r.gapX = std::numeric_limits<int>::max();
    r.gapY = std::numeric_limits<int>::max();
    r.top = std::numeric_limits<int>::max();
    r.canvasWidth = 794;
    EXPECT_EQ(DefisAnserRows({{100, 27}, {100, 27}}, r).size(), 2u);
    EXPECT_EQ(DefisAnserRowsTop(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::min()),
              kMaxLayoutCoordinate);
    for (const QRect& place : grid.places)
        EXPECT_LE(std::abs(place.top()), kMaxLayoutCoordinate);
}

}  // namespace
