/*
 * Binds the main window's structure and block-order commands to editing objects that see the
 * window only through a view adapter. A holder parented to the window owns the adapter and both
 * command sets, so Qt deletes them together with the window. The handlers capture references into
 * that holder, which stay valid for as long as the window lives. The element arrows go instead to
 * the window's canvas controller, which is looked up at each press.
 */
#include "shell/structure_wiring.h"
#include "editing/block_order_commands.h"
#include "editing/canvas_controller.h"
#include "editing/structure_commands.h"
#include "shell/form1.h"

#include <QObject>

namespace {

// Answers the editing commands' questions by reading the window at call time, so the commands see
// the current block, state and lock setting rather than values copied when they were built.
class WindowStructureView : public editing::StructureView {
public:
    explicit WindowStructureView(Form1& window) : window_(window) {}
    int ViewBlock() const override { return window_.CurrentBlock(); }
    void ShowBlock(int block) override { window_.SetCurrentBlock(block); }
    int ViewState() const override { return window_.State(); }
    int ViewGameType() const override { return window_.CanvasMode(); }
    // Any nonzero lock setting counts as locked.
    bool ViewLocked() const override { return window_.Settings().lock != 0; }
    void ClearSelection() override { window_.SelectionClear(); }
    void SelectLastLabel() override { window_.SelectLastLabel(); }

private:
    Form1& window_;
};

// Owns the view adapter and the commands for as long as the window lives.
class StructureCommandsHolder : public QObject {
public:
    // The member order matters here: view is declared before commands and blockOrder, so it is
    // built first and can be handed to both.
    StructureCommandsHolder(Form1& window, SlideEditor& editor, const EditorSettings& settings)
        : QObject(&window), view(window), commands(editor, view, settings), blockOrder(editor, view)
    {
    }
    WindowStructureView view;
    editing::StructureCommands commands;
    editing::BlockOrderCommands blockOrder;
};

}  // namespace

void ConnectStructureCommands(Form1& window, SlideEditor& editor, const EditorSettings& settings)
{
    auto* holder = new StructureCommandsHolder(window, editor, settings);
    editing::StructureCommands& c = holder->commands;
    window.SetCommandHandler("cmdBlockAdd", [&c] { c.BlockAdd(); });
    window.SetCommandHandler("cmdBlockRemove", [&c] { c.BlockRemove(); });
    window.SetCommandHandler("cmdBlockNext", [&c] { c.BlockNext(); });
    window.SetCommandHandler("cmdBlockPred", [&c] { c.BlockPred(); });
    window.SetCommandHandler("cmdControlAdd", [&c] { c.ControlAdd(); });
    window.SetCommandHandler("cmdControlRemove", [&c] { c.ControlRemove(); });
    window.SetCommandHandler("cmdLabelAdd", [&c] { c.LabelAdd(); });
    window.SetCommandHandler("cmdLabelRemove", [&c] { c.LabelRemove(); });
    editing::BlockOrderCommands& order = holder->blockOrder;
    window.SetCommandHandler("mnuBlockDuplicate", [&order] { order.Duplicate(); });
    window.SetCommandHandler("mnuBlockUp", [&order] { order.MoveUp(); });
    window.SetCommandHandler("mnuBlockDown", [&order] { order.MoveDown(); });
    // The element arrows walk the canvas selection.
    Form1* w = &window;
    // The canvas controller is fetched on each press because the window may have none; the press
    // then does nothing.
    window.SetCommandHandler("cmdControlNext", [w] {
        if (CanvasController* canvas = w->CanvasEditing())
            canvas->StepElement(true);
    });
    window.SetCommandHandler("cmdControlPred", [w] {
        if (CanvasController* canvas = w->CanvasEditing())
            canvas->StepElement(false);
    });
}
