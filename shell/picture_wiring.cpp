/*
 * Keeps the picture commands in a QObject child of the window, together with the view that links
 * them to the window's selection, file chooser, colour picker and canvas colour.
 * ConnectPictureCommands binds the background and finishing commands and returns the picture
 * commands for the context menus to call. WindowPictureCommands finds them again by object name.
 */
#include "shell/picture_wiring.h"
#include "dialogs/Form3.h"
#include "dialogs/pick_color.h"
#include "editing/slide_editor.h"
#include "editing/structure_commands.h"
#include "shell/editor_state.h"
#include "editing/picture_commands.h"
#include "shell/file_dialogs.h"
#include "shell/form1.h"

#include <QObject>

namespace {

const char* const kHolderName = "pictureCommands";

class WindowPictureView : public editing::PictureView {
public:
    explicit WindowPictureView(Form1& window) : window_(window) {}
    void ClearSelection() override { window_.SelectionClear(); }
    QString PickPicture(QString& folder, const QString& title) override
    {
        return PickPictureToOpen(&window_, folder, title);
    }
    // The colour picker opens at the window's position.
    int PickColor(int colour, int second) override { return ::PickColor(colour, second, window_.pos()); }
    int CanvasBackColor() const override { return window_.picSlide->BackColor(); }

private:
    Form1& window_;
};

class PictureCommandsHolder : public QObject {
public:
    PictureCommandsHolder(Form1& window, SlideEditor& editor, EditorFolders& folders)
        : QObject(&window), view(window), commands(editor, view, folders)
    {
    }
    // Declared before commands so that it is built first and already exists when the commands are
    // constructed with it.
    WindowPictureView view;
    editing::PictureCommands commands;
};

// "Финишинг": the picture management dialog of a saved slide.
void ShowFinishing(Form1& window, SlideEditor& editor)
{
    if (editing::IsNotSaved(editor.Doc()).isEmpty())
        return;
    Form3 dialog(&window);
    dialog.SetDoc(&editor);
    // Lets the dialog switch the window to a block and find the help file; the captured window
    // outlives the modal exec below.
    Form3Host host;
    host.view = &window;
    host.showBlock = [&window](int block) { window.SetCurrentBlock(block); };
    host.helpFile = Editor().helpFile;
    dialog.Init(host);
    dialog.exec();
}

}  // namespace

editing::PictureCommands& ConnectPictureCommands(Form1& window, SlideEditor& editor, EditorFolders& folders)
{
    auto* holder = new PictureCommandsHolder(window, editor, folders);
    holder->setObjectName(kHolderName);
    editing::PictureCommands& c = holder->commands;
    // Both handlers capture by reference; the commands live in the holder, a child of the window.
    window.SetCommandHandler("cmdBackground", [&c] { c.SlideBackground(); });
    window.SetCommandHandler("cmdPictures", [&window, &editor] { ShowFinishing(window, editor); });
    return c;
}

editing::PictureCommands* WindowPictureCommands(Form1& window)
{
    auto* holder = dynamic_cast<PictureCommandsHolder*>(window.findChild<QObject*>(kHolderName, Qt::FindDirectChildrenOnly));
    return holder ? &holder->commands : nullptr;
}
