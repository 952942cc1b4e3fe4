/*
 * Turns mouse and key events on the slide canvas into selection changes, moves, resizes and slide
 * edits. Each press classifies its element as the canvas itself, one of the fixed items (title,
 * hint labels, right box, next image, input hint), a question, an answer, an input field or a
 * label, and records the gesture. Moves continue only the gesture of the pressed element, and
 * release writes the final places. Edits go through SlideEditor with a merge key, so one drag, or
 * a run of nudges of the same selection, becomes one undo step. Plain, Ctrl, Shift and other
 * modifier states lead to navigation, nudging or resizing.
 */
#include "editing/canvas_controller.h"
#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "render/game_preview.h"
#include "render/slide_view.h"

#include <QLabel>
#include <QTimer>

namespace {

// Undo labels shared by every move and every size change.
const QString kMoveLabel = QStringLiteral("Перемещение");
const QString kSizeLabel = QStringLiteral("Размер");

// The place a dragged thing snaps to: whole steps of the grid, halves to even. A step of 0
// keeps the axis where it is.
int Snap(int anchor, int cursor, int step, int current)
{
    // anchor is the offset from the cursor to the widget's corner, set at the press, so anchor +
    // cursor is where the corner would go without a grid. Example with step 10: -5 + 37 = 32 gives
    // 3.2, rounded to 3, so 30; 25 gives 2.5, rounded to the even 2, so 20.
    if (step <= 0)
        return current;
    return int(RoundHalfEven(double(anchor + cursor) / step)) * step;
}

// Left/right, up/down as a delta; {0, 0} for any other key.
QPoint ArrowDelta(int key)
{
    switch (key) {
    case Qt::Key_Left: return {-1, 0};
    case Qt::Key_Right: return {1, 0};
    case Qt::Key_Up: return {0, -1};
    case Qt::Key_Down: return {0, 1};
    default: return {};
    }
}

}  // namespace

CanvasController::CanvasController(render::SlideView& view, SlideEditor& editor, CanvasHost host)
    : view_(view), editor_(editor), host_(std::move(host)), selection_(view, editor, host_.sPos, host_.sSize)
{
    // Keys pressed on a selection marker come back to KeyDown, so they act like keys on the
    // element.
    selection_.SetMarkerKeyHandler([this](int key, int shift) { return KeyDown(key, shift); });
}

bool CanvasController::Locked() const
{
    return view_.Settings().lock != 0;
}

GridSteps CanvasController::Grid() const
{
    // Without a grid provider the default GridSteps are used.
    return host_.gridSteps ? host_.gridSteps() : GridSteps{};
}

QWidget* CanvasController::ItemWidget(int item) const
{
    switch (item) {
    case kTitleItem: return view_.cTitle;
    case kQuestLabelItem: return view_.sHintQ;
    case kAnserLabelItem: return view_.sHintA;
    case kHintLabelItem: return view_.sHintH;
    case kRightBoxItem: return view_.picRight;
    case kNextImageItem: return view_.imgNext;
    case kInputHintItem: return view_.sHintI;
    default: return nullptr;
    }
}

CanvasController::Kind CanvasController::KindOf(const render::CanvasElement& element, int* item) const
{
    const QWidget* widget = &element.Widget();
    if (widget == view_.picSlide)
        return Kind::Canvas;
    // The item constants are scanned from kTitleItem to kInputHintItem, and *item is written only
    // for a matching widget.
    for (int i = kTitleItem; i <= kInputHintItem; ++i) {
        if (widget == ItemWidget(i)) {
            *item = i;
            return Kind::Item;
        }
    }
    const int i = element.Index();
    // Index 0 is never accepted, and the list entry at the index must hold this very widget. An
    // element whose widget is no longer there gives Kind::None.
    const auto in = [&](const auto& list) { return i > 0 && i < int(list.size()) && &list[size_t(i)]->Widget() == widget; };
    const QString& tag = element.Tag();
    if (tag == "Q" && in(view_.cQuest))
        return Kind::Quest;
    if (tag == "A" && in(view_.cAnser))
        return Kind::Anser;
    if (tag == "I" && in(view_.cINFIS))
        return Kind::Field;
    if (tag == "L" && in(view_.cLabel))
        return Kind::Label;
    return Kind::None;
}

QPoint CanvasController::CanvasPoint(const render::CanvasElement& element, QPoint pos) const
{
    const QWidget& widget = element.Widget();
    // Press and move positions are kept in canvas coordinates; events on child widgets are mapped
    // into them.
    return &widget == view_.picSlide ? pos : widget.mapTo(view_.picSlide, pos);
}

// ---- pointer ----

void CanvasController::ElementMouseDown(render::CanvasElement& element, int button, int shift, QPoint pos)
{
    int item = kNoItem;
    const Kind kind = KindOf(element, &item);
    const QPoint at = CanvasPoint(element, pos);
    pressed_ = &element;
    pressedItem_ = item;
    gesture_ = Gesture::Pressed;
    // Each press gets a new key, so every edit of this gesture merges together but never with an
    // earlier press.
    dragKey_ = QStringLiteral("drag %1").arg(++dragCount_);
    switch (kind) {
    case Kind::Canvas: CanvasDown(button, at); break;
    case Kind::Item: ItemDown(item, button, shift, at); break;
    case Kind::None: break;
    default: ElementDown(element, kind, button, shift, at); break;
    }
}

void CanvasController::CanvasDown(int button, QPoint at)
{
    // A press on the empty canvas clears the selection even on a locked slide or in a block view;
    // only the band and the menu need more.
    selection_.SelectionClear();
    if (Locked() || view_.CurrentBlock() != 0 || view_.State() != 0)
        return;
    selection_.AnchorX = at.x();
    selection_.AnchorY = at.y();
    // Button 1 starts a rubber band from the press point, and button 2 asks the host for the slide
    // menu.
    if (button == 1) {
        selection_.BandStart(at.x(), at.y());
        gesture_ = Gesture::RubberBand;
    } else if (button == 2 && host_.showMenu) {
        host_.showMenu(QStringLiteral("slide"));
    }
}

void CanvasController::ShowPlace(const QWidget& widget)
{
    selection_.SetControlPosition(widget.x(), widget.y());
    selection_.SetControlSize(widget.width(), widget.height());
}

void CanvasController::ElementDown(render::CanvasElement& element, Kind kind, int button, int shift, QPoint at)
{
    const int i = element.Index();
    const bool overview = view_.CurrentBlock() == 0;
    // Labels respond only in the overview, locked or not. Every other element responds in any view
    // unless the slide is locked.
    if (kind == Kind::Label ? !overview : Locked())
        return;
    selection_.ActiveItemReset();
    // Answers and fields share pAnserIndex.
    if (kind == Kind::Quest)
        selection_.pQuestIndex = i;
    else if (kind == Kind::Label)
        selection_.pLabelIndex = i;
    else
        selection_.pAnserIndex = i;
    // The pressed element comes to the front, and the markers of a selected element are moved
    // again so they stay above it.
    element.Widget().raise();
    if (selection_.IsSelected(&element))
        selection_.MarkersMove();  // the markers stay above the raised element

    // With a nonzero State, a left press on a question, answer or field only shows its place and
    // size. Answers and fields ignore left presses outside the overview.
    const bool idle = view_.State() == 0;
    if (button == 1) {
        switch (kind) {
        case Kind::Quest: idle ? ModifierRule(element, shift, at) : ShowPlace(element.Widget()); break;
        case Kind::Anser:
        case Kind::Field:
            if (overview)
                idle ? ModifierRule(element, shift, at) : ShowPlace(element.Widget());
            break;
        // Labels, the only kind left, always go through the modifier rule.
        default: ModifierRule(element, shift, at); break;
        }
    } else if (button == 2) {
        switch (kind) {
        case Kind::Quest:
        case Kind::Anser:
            selection_.SelectSingle(&element);
            if (host_.showMenu)
                host_.showMenu(kind == Kind::Quest ? QStringLiteral("quest") : QStringLiteral("anser"));
            break;
        // A right press on a field only clears the selection; no menu opens.
        case Kind::Field: selection_.SelectionClear(); break;
        default:
            if (host_.showMenu)
                host_.showMenu(QStringLiteral("label"));
            break;
        }
    }
}

void CanvasController::ModifierRule(render::CanvasElement& element, int shift, QPoint at)
{
    // shift 0 selects only this element and 1 adds it. 2 starts a drag of the whole selection,
    // first selecting this element alone if it is not already in it. Any other value does nothing.
    switch (shift) {
    case 0: selection_.SelectSingle(&element); break;
    case 1: selection_.SelectionAdd(&element); break;
    case 2:
        if (!selection_.IsSelected(&element))
            selection_.SelectSingle(&element);
        DragStart(element.Widget(), at, Gesture::DraggingSelection);
        break;
    default: break;
    }
}

void CanvasController::DragStart(const QWidget& thing, QPoint at, Gesture gesture)
{
    selection_.Dragging = true;
    // The anchor is the widget's corner minus the press point, and Snap adds the cursor back.
    // Example: widget at x 100, press at 110, anchor -10; a cursor at 150 puts the corner at 140
    // before snapping.
    selection_.AnchorX = thing.x() - at.x();
    selection_.AnchorY = thing.y() - at.y();
    gesture_ = gesture;
}

void CanvasController::ItemDown(int item, int button, int shift, QPoint at)
{
    if (Locked())
        return;
    QWidget* widget = ItemWidget(item);
    const bool defis = view_.CanvasMode() == GameType::Defis;
    switch (item) {
    case kTitleItem:
        selection_.SelectionClear();
        // The title clears the selection in any view but does nothing more outside the overview.
        if (view_.CurrentBlock() != 0)
            return;
        if (button != 1) {
            if (host_.showMenu)
                host_.showMenu(QStringLiteral("title"));
            return;
        }
        break;
    case kQuestLabelItem:
    case kAnserLabelItem:
    case kHintLabelItem:
        selection_.SelectionClear();
        // Hint labels other than the question label go behind other widgets. In DEFIS mode none of
        // the three is stored or dragged.
        if (item != kQuestLabelItem)
            widget->lower();
        if (defis || button != 1)
            return;
        break;
    default:
        if (button != 1)
            return;
        break;
    }
    // Storing at the press under this press's key lets the store at release merge into the same
    // undo step.
    StoreItem(item, dragKey_);
    selection_.ActiveItem = item;
    // A fixed title can still be made the active item, but it is not dragged.
    const bool titleHeld = item == kTitleItem && host_.titleFixed && host_.titleFixed();
    if (shift == 2 && !titleHeld)
        DragStart(*widget, at, Gesture::DraggingItem);
}

void CanvasController::ElementMouseMove(render::CanvasElement& element, int, int, QPoint pos)
{
    // Move events with no drag on, or from an element other than the pressed one, are ignored.
    if (!selection_.Dragging || &element != pressed_)
        return;
    const QPoint at = CanvasPoint(element, pos);
    switch (gesture_) {
    case Gesture::RubberBand:
        if (view_.CurrentBlock() == 0)
            selection_.BandMove(at.x(), at.y());
        break;
    case Gesture::DraggingSelection: SelectionDrag(element, at); break;
    case Gesture::DraggingItem: ItemDrag(pressedItem_, at); break;
    default: break;
    }
}

void CanvasController::SelectionDrag(render::CanvasElement& element, QPoint at)
{
    const GridSteps grid = Grid();
    const QWidget& widget = element.Widget();
    // Snapping uses the pressed element's corner, and the whole selection moves by that element's
    // change, so the elements keep their layout relative to each other.
    const int left = Snap(selection_.AnchorX, at.x(), grid.GridX, widget.x());
    const int top = Snap(selection_.AnchorY, at.y(), grid.GridY, widget.y());
    selection_.SelectionMove(left - widget.x(), top - widget.y(), dragKey_);
}

void CanvasController::ItemDrag(int item, QPoint at)
{
    QWidget* widget = ItemWidget(item);
    if (!widget)
        return;
    const GridSteps grid = Grid();
    // Fixed items snap to their own hint grid steps, not to the element grid.
    widget->move(Snap(selection_.AnchorX, at.x(), grid.HintGridX, widget->x()),
                 Snap(selection_.AnchorY, at.y(), grid.HintGridY, widget->y()));
    selection_.SingleMarkerShow(widget, 0);
}

void CanvasController::ElementMouseUp(render::CanvasElement& element, int, int, QPoint)
{
    if (&element != pressed_)
        return;
    // Gesture and Dragging are read before both are reset, because the branches below still need
    // them.
    const Gesture gesture = gesture_;
    const bool wasDragging = selection_.Dragging;
    gesture_ = Gesture::Idle;
    pressed_ = nullptr;
    int item = kNoItem;
    switch (KindOf(element, &item)) {
    case Kind::Canvas:
        if (wasDragging && gesture == Gesture::RubberBand && view_.CurrentBlock() == 0)
            selection_.BandEnd();
        selection_.Dragging = false;
        break;
    case Kind::Item:
        selection_.Dragging = false;
        // The item is stored again only while it is still the active item; dragKey_ merges this
        // edit with the one from the press.
        if (selection_.ActiveItem == item)
            StoreItem(item, dragKey_);
        break;
    case Kind::None: selection_.Dragging = false; break;
    default:
        selection_.Dragging = false;
        // Questions, answers, fields and labels save the whole selection; SavePositions does that
        // only in the overview.
        SavePositions(dragKey_);
        break;
    }
}

void CanvasController::ElementDoubleClick(render::CanvasElement& element)
{
    if (!host_.openEditor)
        return;
    int item = kNoItem;
    const Kind kind = KindOf(element, &item);
    const bool overview = view_.CurrentBlock() == 0;
    const auto& types = view_.Settings().elements;
    QString what;
    // What a right press would offer: texts of text elements, labels in the overview (also on a
    // locked slide), the title in the overview.
    switch (kind) {
    case Kind::Quest:
        if (!Locked() && types.quest.type == 1)
            what = QStringLiteral("quest");
        break;
    case Kind::Anser:
        if (!Locked() && types.anser.type == 1)
            what = QStringLiteral("anser");
        break;
    case Kind::Label:
        if (overview)
            what = QStringLiteral("label");
        break;
    case Kind::Item:
        if (item == kTitleItem && overview && !Locked())
            what = QStringLiteral("title");
        break;
    default: break;
    }
    if (what.isEmpty())
        return;
    // The dialog is modal and the redraw after it rebuilds the canvas: nothing of this press may
    // still be going on when it opens, and the element that reported it may be gone after it.
    gesture_ = Gesture::Idle;
    pressed_ = nullptr;
    selection_.Dragging = false;
    // The index is copied now because the element may be gone by the time the dialog opens. The
    // zero-delay call runs after this event returns, and it does not run if the controller has
    // been destroyed by then.
    const int index = element.Index();
    QTimer::singleShot(0, this, [this, what, index] { host_.openEditor(what, index); });
}

void CanvasController::SavePositions(const QString& mergeKey)
{
    // Nothing is saved in a block view or with an empty selection; otherwise every selected
    // position is written in one edit.
    if (view_.CurrentBlock() > 0 || selection_.SelectionCount() == 0)
        return;
    editor_.Edit(kMoveLabel, mergeKey, [this](TAGame& doc) { selection_.SelectionPosSave(doc); },
                 SlideEditor::Redraw::None);
}

void CanvasController::StoreItem(int item, const QString& mergeKey)
{
    QWidget* widget = ItemWidget(item);
    if (Locked() || !widget)
        return;
    const QRect r = widget->geometry();
    // Hint labels have one place for State 0 and another for any other State, and the current
    // State picks the pair.
    const bool idle = view_.State() == 0;
    // place builds a writer for one pair of position properties. It captures r by value, so the
    // writer keeps the geometry as it was at this call.
    const auto place = [r](int leftIndex, int topIndex) {
        return [=](TAGame& doc) {
            doc.SetCProp(leftIndex, double(r.x()));
            doc.SetCProp(topIndex, double(r.y()));
        };
    };
    std::function<void(TAGame&)> write;
    switch (item) {
    case kTitleItem: write = [r](TAGame& doc) { doc.WriteTitlePos(r.x(), r.y()); }; break;
    case kQuestLabelItem:
        write = idle ? place(CP::IdleQuestLeft, CP::IdleQuestTop) : place(CP::RunQuestLeft, CP::RunQuestTop);
        break;
    case kAnserLabelItem:
        write = idle ? place(CP::IdleAnserLeft, CP::IdleAnserTop) : place(CP::RunAnserLeft, CP::RunAnserTop);
        break;
    case kHintLabelItem:
        write = idle ? place(CP::IdleHintLeft, CP::IdleHintTop) : place(CP::RunHintLeft, CP::RunHintTop);
        break;
    case kInputHintItem:
        // The input hint also stores its width, and the right box its width and height.
        write = [r, xy = place(CP::InputHintLeft, CP::InputHintTop)](TAGame& doc) {
            xy(doc);
            doc.SetCProp(CP::InputHintWidth, double(r.width()));
        };
        break;
    case kRightBoxItem:
        write = [r, xy = place(CP::RightLeft, CP::RightTop)](TAGame& doc) {
            xy(doc);
            doc.SetCProp(CP::RightWidth, double(r.width()));
            doc.SetCProp(CP::RightHeight, double(r.height()));
        };
        break;
    case kNextImageItem: write = place(CP::NextLeft, CP::NextTop); break;
    default: return;
    }
    editor_.Edit(kMoveLabel, mergeKey, write, SlideEditor::Redraw::None);
    selection_.SingleMarkerShow(widget, 0);
}

// ---- keys ----

bool CanvasController::ElementKeyDown(render::CanvasElement& element, int key, int shift, const QString&)
{
    // A key left unconsumed by an element can reach the canvas too. keySeen_ makes the canvas skip
    // it until the event loop comes round again, so the key is not handled twice.
    const bool fromCanvas = &element.Widget() == view_.picSlide;
    if (fromCanvas && keySeen_)
        return false;
    const bool consumed = KeyDown(key, shift);
    if (!consumed && !fromCanvas) {
        keySeen_ = true;
        QTimer::singleShot(0, this, [this] { keySeen_ = false; });
    }
    return consumed;
}

bool CanvasController::KeyDown(int key, int shift)
{
    switch (shift) {
    case 0:
        // Up and Down navigate but still return false, so the key goes on to other handlers.
        if (key == Qt::Key_Down || key == Qt::Key_Up)
            Navigate(key == Qt::Key_Down);
        return false;
    case 2:
        // The window's own shortcuts run Ctrl+N, Ctrl+O and Ctrl+S; where they are disabled the
        // key still goes no further.
        if (key == Qt::Key_N || key == Qt::Key_O || key == Qt::Key_S)
            return true;
        return CtrlArrowKey(key);
    case 1: return ShiftArrowKey(key);
    default:
        // Any other modifier state moves the selection by one pixel per arrow. With a selection,
        // every key in this state is consumed, a non-arrow one with a move of zero.
        return selection_.SelectionCount() > 0 && SelectionNudge(key, 1, 1);
    }
}

QString CanvasController::SelectionKey(const QString& what) const
{
    // The key names the action and every selected element by tag and index, for example "nudge Q3
    // A1". Repeated nudges of the same selection merge, and a different selection starts a new
    // undo step.
    QString key = what;
    for (int slot = 1; slot <= selection_.SelectionCount(); ++slot) {
        const auto* element = selection_.Sel(slot);
        key += QStringLiteral(" %1%2").arg(element->Tag()).arg(element->Index());
    }
    return key;
}

bool CanvasController::SelectionNudge(int key, int stepX, int stepY)
{
    const QPoint d = ArrowDelta(key);
    const QString mergeKey = SelectionKey(QStringLiteral("nudge"));
    selection_.SelectionMove(d.x() * stepX, d.y() * stepY, mergeKey);
    SavePositions(mergeKey);
    return true;
}

bool CanvasController::ItemNudge(int item, int key)
{
    QWidget* widget = ItemWidget(item);
    // Without a widget nothing moves, and StoreItem does nothing either, yet the key still counts
    // as consumed.
    if (widget)
        widget->move(widget->pos() + ArrowDelta(key));
    StoreItem(item, QStringLiteral("nudge item %1").arg(item));
    return true;
}

bool CanvasController::CtrlArrowKey(int key)
{
    const int item = selection_.ActiveItem;
    // Ctrl+arrow on a fixed title is not consumed.
    if (item == kTitleItem && host_.titleFixed && host_.titleFixed())
        return false;
    // An active item takes precedence over the selection, and moves one pixel. The selection moves
    // by whole grid steps, and a step of 0 leaves that axis where it is.
    if (item != kNoItem)
        return ItemNudge(item, key);
    if (selection_.SelectionCount() == 0)
        return false;
    const GridSteps grid = Grid();
    return SelectionNudge(key, grid.GridX, grid.GridY);
}

bool CanvasController::ShiftArrowKey(int key)
{
    const QPoint d = ArrowDelta(key);
    const int item = selection_.ActiveItem;
    // Sizes never go below one pixel: an element of no size can no longer be taken with the mouse.
    const auto grow = [](int size, int by) { return std::max(1, size + by); };
    // The right box grows on both axes, and the input hint only in width.
    if (item == kRightBoxItem || item == kInputHintItem) {
        QWidget* widget = ItemWidget(item);
        if (widget) {
            const int dh = item == kRightBoxItem ? d.y() : 0;
            widget->resize(grow(widget->width(), d.x()), grow(widget->height(), dh));
        }
        StoreItem(item, QStringLiteral("size item %1").arg(item));
        return true;
    }
    const int n = selection_.SelectionCount();
    if (n == 0)
        return false;
    const QString mergeKey = SelectionKey(QStringLiteral("size"));
    auto* first = selection_.Sel(1);
    const auto& types = view_.Settings().elements;
    // The first selected question or answer of the Area type, one step in the key's direction.
    const auto resizeFirst = [&](int index, bool quest, int dx, int dy) {
        auto& list = quest ? view_.cQuest : view_.cAnser;
        // An index outside the list, or 0, leaves the element unchanged and writes nothing.
        if (index <= 0 || index >= int(list.size()))
            return;
        render::ElementSurface& surface = *list[size_t(index)];
        surface.SetSurfaceSize(grow(surface.width(), dx), grow(surface.height(), dy));
        quest ? view_.QuestDrawObject(index) : view_.AnserDrawObject(index);
        const QRect r = surface.geometry();
        editor_.Edit(kSizeLabel, mergeKey, [&](TAGame& doc) {
            if (quest)
                doc.WriteQuestPos(index, r.x(), r.y(), r.width(), r.height());
            else
                doc.WriteAnserPos(index, r.x(), r.y(), r.width(), r.height());
        }, SlideEditor::Redraw::None);
    };
    // Type 2 is the Area type; only such a first question can be resized here.
    const bool areaQuestFirst = first->Tag() == "Q" && types.quest.type == 2;
    // In Infis mode left and right widen every selected input field and, once, a first Area
    // question. Up and down change only that question's height. The key is always consumed in this
    // mode.
    if (view_.CanvasMode() == GameType::Infis) {
        if (d.x() != 0) {
            for (int slot = 1; slot <= n; ++slot) {
                auto* element = selection_.Sel(slot);
                if (element->Tag() != "I")
                    continue;
                QWidget& field = element->Widget();
                field.resize(grow(field.width(), d.x()), field.height());
                const QRect r = field.geometry();
                const int i = element->Index();
                editor_.Edit(
                    kSizeLabel, mergeKey,
                    [&](TAGame& doc) { doc.WriteAnserPos(i, r.x(), r.y(), r.width(), r.height()); },
                    SlideEditor::Redraw::None);
            }
            // One step on the first question, however many elements are selected.
            if (areaQuestFirst)
                resizeFirst(first->Index(), true, d.x(), 0);
            // The size display follows the first element only when it is selected alone.
            if (n == 1)
                selection_.SetControlSize(first->Widget().width(), first->Widget().height());
        } else if (d.y() != 0 && areaQuestFirst) {
            resizeFirst(first->Index(), true, 0, d.y());
        }
        return true;
    }
    // Outside Infis mode only a single selected Area question or answer is resized; any other
    // selection leaves the key unconsumed.
    if (n != 1)
        return false;
    const bool areaAnser = first->Tag() == "A" && types.anser.type == 2;
    if (!areaAnser && !areaQuestFirst)
        return false;
    resizeFirst(first->Index(), areaQuestFirst, d.x(), d.y());
    selection_.SetControlSize(first->Widget().width(), first->Widget().height());
    return true;
}

// Up and Down run the element arrows of the window (cmdControlNext, cmdControlPred).
void CanvasController::Navigate(bool next)
{
    const QString command = next ? QStringLiteral("cmdControlNext") : QStringLiteral("cmdControlPred");
    // The host's command is used when present and it reports the key handled; otherwise the
    // selection steps here.
    if (host_.runCommand && host_.runCommand(command))
        return;
    StepElement(next);
}

void CanvasController::StepElement(bool next)
{
    // Stepping works only in the overview with State 0.
    if (view_.CurrentBlock() != 0 || view_.State() != 0)
        return;
    auto* current = selection_.Sel(1);
    if (!current) {
        // With nothing selected, Down takes the first question and Up the last label.
        next ? selection_.SelectFirstQuest() : selection_.SelectLastLabel();
        return;
    }
    const QString tag = current->Tag();
    // Any tag other than Q and L looks in the answers. An element not found in its list goes
    // straight to the wrap below.
    const auto list = tag == "Q" ? selection_.Quests() : tag == "L" ? selection_.Labels() : selection_.Answers();
    const auto at = std::find(list.begin(), list.end(), current);
    if (at != list.end()) {
        const auto neighbour = next ? at + 1 : at;
        if (next && neighbour != list.end()) {
            (*neighbour)->Widget().raise();
            selection_.SelectSingle(*neighbour);
            return;
        }
        if (!next && at != list.begin()) {
            (*(at - 1))->Widget().raise();
            selection_.SelectSingle(*(at - 1));
            return;
        }
    }
    // At either end of a list the selection passes to the next group. Forward the order is
    // questions, answers, labels, back to questions. In DEFIS mode it goes from questions straight
    // to labels. Up goes the reverse way.
    const bool defis = view_.CanvasMode() == GameType::Defis;
    if (next) {
        if (tag == "Q")
            defis ? selection_.SelectFirstLabel() : selection_.SelectFirstAnser();
        else if (tag == "L")
            selection_.SelectFirstQuest();
        else
            selection_.SelectFirstLabel();
    } else {
        if (tag == "Q")
            selection_.SelectLastLabel();
        else if (tag == "L")
            defis ? selection_.SelectLastQuest() : selection_.SelectLastAnser();
        else
            selection_.SelectLastQuest();
    }
}
