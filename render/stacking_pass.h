#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace render {

// The stacking of one redraw: every widget raised goes above all raised before it, in the order that
// raising them one by one with QWidget::raise() gives. raise() alone costs time in the number of the
// parent's children (Qt moves the child to the end of its list and looks for it there again), so raising
// every element of a large slide takes time in the square of the element count, even when, as on most
// redraws, the order does not change. The pass keeps the widgets raised so far as one run among the
// parent's children and moves only a widget that does not already stand right after the run; at the end
// the run goes above the widgets left after it (moving those or the run, whichever are fewer).
// While a pass is open, every child of the parent that is raised or made goes through Raise (a child just
// made stands above all others), a child lowered goes through Lower, and no child is deleted.
class StackingPass {
public:
    explicit StackingPass(QWidget& parent);
    ~StackingPass();
    StackingPass(const StackingPass&) = delete;
    StackingPass& operator=(const StackingPass&) = delete;

    void Raise(QWidget& widget);
    void Lower(QWidget& widget);
    // Puts the run above the widgets after it and starts an empty run (the destructor does it too).
    void Finish();

private:
    // The index in the parent's children just after the run's last widget.
    qsizetype RunEnd();
    // The index of the first widget among the parent's children from `from` on (their count when none).
    qsizetype NextWidget(qsizetype from) const;
    // The widget, standing at index, is now the run's last.
    void Join(QWidget& widget, qsizetype index);
    // The widget is no longer in the run (if it was).
    void Leave(QWidget& widget);

    QWidget& parent_;
    std::vector<QWidget*> run_;
    qsizetype end_ = 0;
};

// Raises or lowers the widget through the pass when there is one, else at once.
void Raise(StackingPass* pass, QWidget& widget);
void Lower(StackingPass* pass, QWidget& widget);

}  // namespace render
