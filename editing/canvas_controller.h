#pragma once
#include "document/editor_settings.h"
#include "editing/canvas_selection.h"
#include "render/picture_surface.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QLabel;
class SlideEditor;

namespace render {
class SlideView;
}

// What the canvas editing needs of the window that shows the canvas.
struct CanvasHost {
    QLabel* sPos = nullptr;
    QLabel* sSize = nullptr;
    std::function<GridSteps()> gridSteps;    // the snap steps as the options set them
    std::function<bool()> titleFixed;        // the title cannot be dragged or nudged
    // Runs a window command that has a behaviour ("cmdControlNext"); false when it has none.
    std::function<bool(const QString& name)> runCommand;
    // The context menu of "slide", "quest", "anser", "label" or "title"; none yet when empty.
    std::function<void(const QString& menu)> showMenu;
    // The editor of a double-clicked thing: "quest" or "anser" with its number (text elements
    // only), "label" with its number, "title". Runs after the double click's own events.
    std::function<void(const QString& what, int index)> openEditor;
};

// The mouse and the keys on the canvas: selecting, the rubber band, dragging the selection or a
// single item in grid steps, nudging and resizing with the arrow keys. Every new place goes into
// the slide through the editor: one drag is one undo step, a run of nudges or size steps of the
// same selection is one step.
class CanvasController : public QObject, public render::ElementListener {
    Q_OBJECT
public:
    enum class Gesture { Idle, Pressed, DraggingSelection, DraggingItem, RubberBand };

    CanvasController(render::SlideView& view, SlideEditor& editor, CanvasHost host);

    CanvasSelection& Selection() { return selection_; }
    // The element arrows: the next or previous element after SEL(1) in the walk questions →
    // answers (input fields) → free labels → questions, made the only selected one. Only in the
    // overview's idle-time view.
    void StepElement(bool next);
    const CanvasSelection& Selection() const { return selection_; }
    Gesture CurrentGesture() const { return gesture_; }
    // Nothing selected and no single item active: Esc closes the window.
    bool NothingSelected() const { return selection_.SelectionCount() == 0 && selection_.ActiveItem == kNoItem; }

    // The key map of the window (Qt key, modifier mask 1 Shift 2 Ctrl 4 Alt). True when consumed.
    bool KeyDown(int key, int shift);

    // The single item of an ActiveItem number, or nullptr.
    QWidget* ItemWidget(int item) const;
    // Writes the item's place (and size where it has one) into the slide and marks it.
    void StoreItem(int item, const QString& mergeKey);

    // ElementListener
    void ElementMouseDown(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementMouseMove(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementMouseUp(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementDoubleClick(render::CanvasElement& element) override;
    bool ElementKeyDown(render::CanvasElement& element, int key, int shift, const QString& text) override;

private:
    enum class Kind { None, Canvas, Quest, Anser, Field, Label, Item };
    Kind KindOf(const render::CanvasElement& element, int* item) const;
    QPoint CanvasPoint(const render::CanvasElement& element, QPoint pos) const;
    bool Locked() const;
    GridSteps Grid() const;

    void CanvasDown(int button, QPoint at);
    void ElementDown(render::CanvasElement& element, Kind kind, int button, int shift, QPoint at);
    void ItemDown(int item, int button, int shift, QPoint at);
    void ModifierRule(render::CanvasElement& element, int shift, QPoint at);
    void ShowPlace(const QWidget& widget);
    void DragStart(const QWidget& thing, QPoint at, Gesture gesture);
    void SelectionDrag(render::CanvasElement& element, QPoint at);
    void ItemDrag(int item, QPoint at);
    void SavePositions(const QString& mergeKey);

    bool CtrlArrowKey(int key);
    bool ShiftArrowKey(int key);
    bool SelectionNudge(int key, int stepX, int stepY);
    bool ItemNudge(int item, int key);
    bool ResizeFirst(int key, bool widthOnly);
    void Navigate(bool next);
    QString SelectionKey(const QString& what) const;

    render::SlideView& view_;
    SlideEditor& editor_;
    CanvasHost host_;
    CanvasSelection selection_;
    Gesture gesture_ = Gesture::Idle;
    render::CanvasElement* pressed_ = nullptr;
    int pressedItem_ = kNoItem;
    QString dragKey_;
    int dragCount_ = 0;
    // A key an element left unconsumed goes on to the canvas under it, which must not act again.
    bool keySeen_ = false;
};
