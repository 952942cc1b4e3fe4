#include "render/stacking_pass.h"

#include <QWidget>
#include <algorithm>

namespace render {

StackingPass::StackingPass(QWidget& parent) : parent_(parent) {}

StackingPass::~StackingPass() { Finish(); }

qsizetype StackingPass::NextWidget(qsizetype from) const
{
    const QObjectList& children = parent_.children();
    while (from < children.size() && !children[from]->isWidgetType())
        ++from;
    return from;
}

qsizetype StackingPass::RunEnd()
{
    const QObjectList& children = parent_.children();
    // A child made or lowered since the last step shifts the run.
    if (end_ <= 0 || end_ > children.size() || children[end_ - 1] != run_.back())
        end_ = children.indexOf(run_.back()) + 1;
    return end_;
}

void StackingPass::Join(QWidget& widget, qsizetype index)
{
    run_.push_back(&widget);
    end_ = index + 1;
}

void StackingPass::Leave(QWidget& widget)
{
    if (const auto it = std::find(run_.begin(), run_.end(), &widget); it != run_.end())
        run_.erase(it);
}

void StackingPass::Raise(QWidget& widget)
{
    if (widget.parentWidget() != &parent_) {
        widget.raise();
        return;
    }
    const QObjectList& children = parent_.children();
    if (run_.empty()) {
        // Wherever it stands it starts the run: what it must be above is what the run leaves after it.
        Join(widget, children.indexOf(&widget));
        return;
    }
    const qsizetype next = NextWidget(RunEnd());
    if (next < children.size() && children[next] == &widget) {
        Join(widget, next);
        return;
    }
    // Out of place: moved to just after the run (leaving it, if it was in it: raised twice).
    const qsizetype at = children.indexOf(&widget);
    if (at < end_ && at >= children.indexOf(run_.front()))
        Leave(widget);
    if (next < children.size())
        widget.stackUnder(static_cast<QWidget*>(children[next]));
    else
        widget.raise();
    Join(widget, children.indexOf(&widget));
}

void StackingPass::Lower(QWidget& widget)
{
    widget.lower();
    Leave(widget);
    end_ = 0;  // found again at the next step
}

void StackingPass::Finish()
{
    if (!run_.empty()) {
        const QObjectList& children = parent_.children();
        std::vector<QWidget*> after;
        for (qsizetype i = RunEnd(); i < children.size(); ++i)
            if (children[i]->isWidgetType())
                after.push_back(static_cast<QWidget*>(children[i]));
        // Whichever moves fewer: what was left after the run goes below it, or the run goes to the top (a
        // block view draws a few elements of many).
        if (after.size() <= run_.size()) {
            for (QWidget* widget : after)
                widget->stackUnder(run_.front());
        } else {
            for (QWidget* widget : run_)
                widget->raise();
        }
    }
    run_.clear();
    end_ = 0;
}

void Raise(StackingPass* pass, QWidget& widget)
{
    if (pass)
        pass->Raise(widget);
    else
        widget.raise();
}

void Lower(StackingPass* pass, QWidget& widget)
{
    if (pass)
        pass->Lower(widget);
    else
        widget.lower();
}

}  // namespace render
