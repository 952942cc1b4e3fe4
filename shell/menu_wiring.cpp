/*
 * Keeps the window's context menus and their hooks in a QObject child of the window, found again
 * by object name, so both live exactly as long as the window. ConnectContextMenus fills the hooks
 * with the default editors and binds each menu item to a lambda that reads the element index at
 * the moment the item runs. It refreshes the menus from the document at once and on every editor
 * change, and ShowContextMenu refreshes them again before a menu pops up at the pointer.
 * WindowMenus and WindowMenuHooks return nullptr until ConnectContextMenus has run.
 */
#include "shell/menu_wiring.h"
#include "dialogs/frmMenu.h"
#include "document/slide_document.h"
#include "editing/canvas_controller.h"
#include "editing/picture_commands.h"
#include "editing/slide_editor.h"
#include "platform/services.h"
#include "shell/element_dialogs.h"
#include "shell/form1.h"

#include <QObject>
#include <memory>

namespace {

// The name Holder searches for; only direct children of the window are looked at.
const char* const kHolderName = "contextMenus";

// Parented to the window, so Qt deletes it, and with it the menus and the hooks, when the window
// goes.
class ContextMenusHolder : public QObject {
public:
    explicit ContextMenusHolder(Form1& window) : QObject(&window), menus(std::make_unique<frmMenu>()) {}
    std::unique_ptr<frmMenu> menus;
    ContextMenuHooks hooks;
};

// nullptr before ConnectContextMenus, or when the child of that name is not a ContextMenusHolder.
ContextMenusHolder* Holder(Form1& window)
{
    return dynamic_cast<ContextMenusHolder*>(window.findChild<QObject*>(kHolderName, Qt::FindDirectChildrenOnly));
}

// The element numbers recorded at the right-button press.
const CanvasSelection* Pressed(Form1& window)
{
    // Without a canvas controller nothing was recorded, and the index helpers below fall back to
    // 0.
    const CanvasController* canvas = window.CanvasEditing();
    return canvas ? &canvas->Selection() : nullptr;
}
int QuestIndex(Form1& window) { return Pressed(window) ? Pressed(window)->pQuestIndex : 0; }
int AnserIndex(Form1& window) { return Pressed(window) ? Pressed(window)->pAnserIndex : 0; }
int LabelIndex(Form1& window) { return Pressed(window) ? Pressed(window)->pLabelIndex : 0; }

// Behind every other element of the canvas until the next redraw; the selection goes.
template <class Element>
void SendToBack(Form1& window, const std::vector<Element*>& elements, int index)
{
    // Only indices 1 to size-1 are lowered; for example, with three elements index 2 is lowered,
    // while 0 or 3 only clear the selection.
    if (index >= 1 && index < int(elements.size()))
        elements[size_t(index)]->lower();
    window.SelectionClear();
}

// A disabled action is not triggered, so a menu item cannot run what the window's own command
// would refuse; an unknown name does nothing.
void TriggerCommand(Form1& window, const char* name)
{
    if (Command* command = window.FindCommand(name); command && command->action->isEnabled())
        command->action->trigger();
}

// Lets an empty hook stand for an item that does nothing.
template <class... Args>
void Call(const std::function<void(Args...)>& hook, Args... args)
{
    if (hook)
        hook(args...);
}

}  // namespace

void ConnectContextMenus(Form1& window, SlideEditor& editor, editing::PictureCommands& pictures)
{
    // Owned by the window through its Qt parent.
    auto* holder = new ContextMenusHolder(window);
    holder->setObjectName(kHolderName);
    frmMenu& m = *holder->menus;
    ContextMenuHooks& hooks = holder->hooks;
    hooks.showQuestText = ShowQuestText;
    hooks.showAnserText = ShowAnserText;
    // The property editors take no index; these wrappers fit them to the hook type and drop it.
    hooks.questProps = [](int) { QuestProps(); };
    hooks.anserProps = [](int) { AnserProps(); };
    hooks.labelProps = LabelProps;
    hooks.titleProps = TitleProps;
    Form1* w = &window;
    SlideEditor* e = &editor;
    editing::PictureCommands* p = &pictures;

    // The index is read when the item runs, not when it is bound. The hooks are captured by
    // reference, so a hook replaced later through WindowMenuHooks takes effect here too.
    m.SetItemHandler("mnuQuestPicture", [w, p] { p->QuestPicture(QuestIndex(*w)); });
    m.SetItemHandler("mnuQuestText", [w, &hooks] { Call(hooks.showQuestText, QuestIndex(*w)); });
    m.SetItemHandler("mnuQuestRemove", [w, p] { p->QuestPictureRemove(QuestIndex(*w)); });
    m.SetItemHandler("mnuQuestSendToBack", [w] { SendToBack(*w, w->cQuest, QuestIndex(*w)); });
    m.SetItemHandler("mnuQuestProps", [w, &hooks] { Call(hooks.questProps, QuestIndex(*w)); });

    m.SetItemHandler("mnuAnserPicture", [w, p] { p->AnserPicture(AnserIndex(*w)); });
    m.SetItemHandler("mnuAnserText", [w, &hooks] { Call(hooks.showAnserText, AnserIndex(*w)); });
    m.SetItemHandler("mnuAnserRemove", [w, p] { p->AnserPictureRemove(AnserIndex(*w)); });
    m.SetItemHandler("mnuAnserSendToBack", [w] { SendToBack(*w, w->cAnser, AnserIndex(*w)); });
    m.SetItemHandler("mnuAnserProps", [w, &hooks] { Call(hooks.anserProps, AnserIndex(*w)); });

    m.SetItemHandler("mnuLabelSendToBack", [w] { SendToBack(*w, w->cLabel, LabelIndex(*w)); });
    m.SetItemHandler("mnuLabelProps", [w, &hooks] { Call(hooks.labelProps, LabelIndex(*w)); });
    m.SetItemHandler("mnuTitleProps", [&hooks] { Call(hooks.titleProps); });

    // These items go through the window's commands, so they share those commands' enabled state
    // and behaviour.
    m.SetItemHandler("mnuSlidePicture", [w] { TriggerCommand(*w, "cmdBackground"); });
    m.SetItemHandler("mnuSlideColor", [p] { p->SlideColor(); });
    m.SetItemHandler("mnuSlideRemove", [p] { p->SlideRemoveBackground(); });
    m.SetItemHandler("mnuSlideProps", [w] { TriggerCommand(*w, "cmdProps"); });
    m.SetItemHandler("mnuSlideCheck", [w] { TriggerCommand(*w, "cmdCheckSlide"); });

    m.MenuUpdate(editor.Doc());
    // Bound with the holder as context, so the connection ends when the holder is deleted.
    QObject::connect(&editor, &SlideEditor::changed, holder, [&m, e] { m.MenuUpdate(e->Doc()); });
}

frmMenu* WindowMenus(Form1& window)
{
    ContextMenusHolder* holder = Holder(window);
    return holder ? holder->menus.get() : nullptr;
}

ContextMenuHooks* WindowMenuHooks(Form1& window)
{
    ContextMenusHolder* holder = Holder(window);
    return holder ? &holder->hooks : nullptr;
}

void ShowContextMenu(Form1& window, const QString& menu)
{
    frmMenu* menus = WindowMenus(window);
    if (!menus)
        return;
    // Refreshed once more so the items match the document as it is when the menu opens.
    menus->MenuUpdate(window.Slides().Doc());
    menus->Popup(menu, platform::services().cursorPosition());
}
