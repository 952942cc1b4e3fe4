#include "render/stacking_pass.h"

#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using render::StackingPass;

namespace {

// A parent with named children and a plain object among them, as the canvas has.
struct Stack {
    QWidget parent;
    std::vector<QWidget*> children;

    explicit Stack(int count)
    {
        for (int i = 0; i < count; ++i) {
            Add();
            if (i == count / 2)
                new QObject(&parent);
        }
    }
    QWidget& Add()
    {
        auto* child = new QWidget(&parent);
        child->setObjectName(QString::number(children.size()));
        children.push_back(child);
        return *child;
    }
    // The children's names from the bottom up.
    QStringList Order() const
    {
        QStringList names;
        for (QObject* child : parent.children())
            if (child->isWidgetType())
                names << child->objectName();
        return names;
    }
};

// Counts the stacking changes of the widgets it watches.
struct MoveCounter : QObject {
    int moves = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        moves += event->type() == QEvent::ZOrderChange;
        return false;
    }
};

}  // namespace

// Random raises, lowers, new children and passes ended midway: the order is the one raising, lowering and
// making them one by one gives.
TEST(StackingPassTest, GivesTheOrderOfRaisingOneByOne)
{
    std::mt19937 random(44);
    for (int round = 0; round < 200; ++round) {
        const int count = 1 + int(random() % 12);
        Stack plain(count), passed(count);
        auto pass = std::make_unique<StackingPass>(passed.parent);
        const int steps = int(random() % 30);
        for (int step = 0; step < steps; ++step) {
            const int what = int(random() % 10);
            const size_t i = random() % plain.children.size();
            if (what < 6) {
                plain.children[i]->raise();
                pass->Raise(*passed.children[i]);
            } else if (what < 8) {
                plain.children[i]->lower();
                pass->Lower(*passed.children[i]);
            } else if (what < 9) {
                plain.Add();
                pass->Raise(passed.Add());
            } else {
                pass->Finish();
            }
        }
        pass.reset();
        ASSERT_EQ(passed.Order(), plain.Order()) << "round " << round;
    }
}

// A redraw in the order the children already stand in moves none of them; one new child, drawn among
// the others, is the only one moved; a redraw of a few moves only those.
TEST(StackingPassTest, MovesOnlyWhatIsOutOfPlace)
{
    Stack stack(50);
    MoveCounter counter;
    for (QWidget* child : stack.children)
        child->installEventFilter(&counter);
    const auto redraw = [&](const std::vector<QWidget*>& order) {
        StackingPass pass(stack.parent);
        for (QWidget* child : order)
            pass.Raise(*child);
    };
    redraw(stack.children);
    EXPECT_EQ(counter.moves, 0);

    QWidget& added = stack.Add();
    added.installEventFilter(&counter);
    std::vector<QWidget*> order = stack.children;
    order.pop_back();
    order.insert(order.begin() + 10, &added);
    redraw(order);
    EXPECT_EQ(counter.moves, 1);

    QStringList expected;
    for (QWidget* child : order)
        expected << child->objectName();
    EXPECT_EQ(stack.Order(), expected);

    // A block view draws three of them: only those three go to the top.
    counter.moves = 0;
    const std::vector<QWidget*> block(order.begin() + 20, order.begin() + 23);
    redraw(block);
    EXPECT_EQ(counter.moves, 3);
    EXPECT_EQ(stack.Order().mid(48), (QStringList{block[0]->objectName(), block[1]->objectName(),
                                                  block[2]->objectName()}));
}
