/*
 * Checks two layout helpers. AlignedRects moves every later rectangle so the chosen edges line up
 * with the first one, and copies width only between rectangles flagged as input fields.
 * DistributedRects places each rectangle, in selection order, a given distance past the one before
 * it.
 */
#include "editing/arrange.h"

#include <gtest/gtest.h>

namespace {

using editing::AlignEdges;

// The first rectangle ends at x 150 and y 70. A 20 × 10 rectangle aligned right therefore starts
// at 150 - 20 = 130, and one aligned bottom starts at 70 - 10 = 60. With no field flags given, the
// width flag changes nothing.
TEST(AlignedRects, EdgesFollowTheFirstRectangle)
{
    const QRect first(100, 40, 50, 30);
    const struct {
        const char* name;
        AlignEdges edges;
        QRect other;
        QRect expected;
    } cases[] = {
        {"right", {.right = true}, {0, 0, 20, 10}, {130, 0, 20, 10}},
        {"bottom", {.bottom = true}, {5, 200, 20, 10}, {5, 60, 20, 10}},
        {"left", {.left = true}, {300, 7, 20, 10}, {100, 7, 20, 10}},
        {"top", {.top = true}, {300, 7, 20, 10}, {300, 40, 20, 10}},
        {"left and top", {.left = true, .top = true}, {300, 7, 20, 10}, {100, 40, 20, 10}},
        {"right and bottom", {.right = true, .bottom = true}, {300, 7, 20, 10}, {130, 60, 20, 10}},
        {"width of a non-field", {.width = true}, {300, 7, 20, 10}, {300, 7, 20, 10}},
    };
    for (const auto& c : cases) {
        // The same rectangle is passed twice to show that every later rectangle follows the first
        // one, not its neighbour.
        const auto rects = editing::AlignedRects({first, c.other, c.other}, {}, c.edges);
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[0], first) << c.name;
        EXPECT_EQ(rects[1], c.expected) << c.name;
        EXPECT_EQ(rects[2], c.expected) << c.name;
    }
}

TEST(AlignedRects, WidthGoesOnlyFromAnInputFieldToInputFields)
{
    const std::vector<QRect> rects = {{10, 10, 120, 20}, {10, 50, 60, 20}, {10, 90, 60, 20}};
    const AlignEdges width{.width = true};
    // The first rectangle is a field 120 wide. The third, also a field, takes that width, while
    // the second keeps 60. When the first is not a field, nothing changes at all.
    const auto fromField = editing::AlignedRects(rects, {true, false, true}, width);
    EXPECT_EQ(fromField[1].width(), 60) << "not an input field";
    EXPECT_EQ(fromField[2], QRect(10, 90, 120, 20));
    const auto fromQuestion = editing::AlignedRects(rects, {false, true, true}, width);
    EXPECT_EQ(fromQuestion, rects);
}

// Vertically with distance 5, A starts at 100 + 20 + 5 = 125 and B at 125 + 40 + 5 = 170; x is
// kept. Horizontally, A starts at 40 + 60 + 5 = 105 and B at 105 + 30 + 5 = 140; y is kept.
TEST(DistributedRects, EachAfterItsPredecessorInSelectionOrder)
{
    // C, A, B as selected: C stays, A below C, B below A's new place.
    const QRect c(40, 100, 60, 20), a(200, 10, 30, 40), b(10, 300, 50, 25);
    const struct {
        bool vertical;
        int distance;
        std::vector<QRect> expected;
    } cases[] = {
        {true, 5, {c, {200, 125, 30, 40}, {10, 170, 50, 25}}},
        {true, 0, {c, {200, 120, 30, 40}, {10, 160, 50, 25}}},
        {false, 5, {c, {105, 10, 30, 40}, {140, 300, 50, 25}}},
        {false, 0, {c, {100, 10, 30, 40}, {130, 300, 50, 25}}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(editing::DistributedRects({c, a, b}, k.vertical, k.distance), k.expected)
            << k.vertical << " " << k.distance;
}

}  // namespace
