/*
 * Gives the controllers the main window through the shared editor state, and each call checks
 * first that the window exists. InstallCanvasEditing builds the callbacks a canvas controller uses
 * to reach the grid, the title setting, the window's commands, the element editors and the context
 * menus.
 */
#include "shell/window_link.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "editing/canvas_controller.h"
#include "shell/element_dialogs.h"
#include "shell/menu_wiring.h"

namespace {
Form1* form1()
{
    return Editor().form1.get();
}
}  // namespace

QWidget* MainWindow()
{
    return form1();
}

int CurrentBlock()
{
    Form1* window = form1();
    return window ? window->CurrentBlock() : 0;
}

void ClearSelection()
{
    if (Form1* window = form1())
        window->SelectionClear();
}

bool NothingSelected()
{
    Form1* window = form1();
    CanvasController* canvas = window ? window->CanvasEditing() : nullptr;
    // With no window or no canvas controller, this reports that nothing is selected.
    return !canvas || canvas->NothingSelected();
}

void InstallCanvasEditing(Form1& window)
{
    CanvasHost host;
    host.sPos = window.sPos;
    host.sSize = window.sSize;
    // Grid steps and title fixing are read on each call, so changed options reach the canvas
    // without installing it again.
    host.gridSteps = [] { return Editor().gridSteps; };
    host.titleFixed = [] { return Editor().titleFixed != 0; };
    // A canvas key or click runs a command just as its button would, but only when the command has
    // a handler and its action is enabled; false tells the caller that nothing ran.
    host.runCommand = [&window](const QString& name) {
        Command* command = window.FindCommand(name);
        if (!command || !command->handler || !command->action->isEnabled())
            return false;
        command->action->trigger();
        return true;
    };
    host.openEditor = OpenCanvasEditor;
    host.showMenu = [&window](const QString& menu) { ShowContextMenu(window, menu); };
    window.InstallCanvasController(std::make_unique<CanvasController>(window, window.Slides(), std::move(host)));
}

void RedrawSlide()
{
    if (Form1* window = form1())
        window->Redraw();
}
