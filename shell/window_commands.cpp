/*
 * Implements the main window's close path and its small window commands over the shared editor
 * state. QueryUnload decides whether a close may go ahead, and SaveEditorSettings records the
 * keyboard layout, backdrop visibility and window position before writing the settings file. The
 * dialog commands clear the selection, run a modal dialog on the current slide, then redraw.
 * Commands that move, show or close a window first check that it exists.
 */
#include "shell/window_commands.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmProps.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/services.h"
#include "platform/doc_text.h"
#include "shell/editor_state.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/window_link.h"

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageResult;

namespace {
// The settings keep window positions in twips: at 15 twips per pixel, a window at x = 100 is saved
// as 1500.
constexpr int kTwipsPerPixel = 15;
}

bool QueryUnload()
{
    // Only a result of 1 lets the close go on; any other answer keeps the window open.
    if (AskSave() != 1)
        return false;
    // The confirmation is asked only when the setting is exactly 1, and its default button is Yes.
    if (Editor().editorSettings[ES::AskClose] == 1) {
        const MessageResult answer = platform::services().messageBox(
            QStringLiteral("Завершить работу с редактором?"), QStringLiteral("Завершение работы"),
            MessageIcon::Information, MessageButtons::YesNo, MessageResult::Yes);
        if (answer == MessageResult::No)
            return false;
    }
    return true;
}

void SaveEditorSettings()
{
    auto& state = Editor();
    auto& services = platform::services();
    state.editorSettings[ES::KeyboardLayout] = services.keyboardLayout();
    // The backdrop is recorded as shown (1) only when it exists and is visible.
    state.editorSettings[ES::BackdropShown] = state.form2 && state.form2->isVisible() ? 1 : 0;
    // Without a main window the stored position keeps its previous values.
    if (state.form1) {
        const QPoint position = state.form1->pos();
        state.editorSettings[ES::WindowLeft] = position.x() * kTwipsPerPixel;
        state.editorSettings[ES::WindowTop] = position.y() * kTwipsPerPixel;
    }
    WriteSettingsFile(ToStd(state.settingsFilePath()), state.editorSettings, state.editorFolders);
    // The current layout was saved above for the next run; this puts back the one the editor found
    // at start.
    services.activateKeyboardLayout(state.startKeyboardLayout);
}

void cmdFileExit()
{
    // The close goes through the window's close event, where the unload questions can still cancel
    // it.
    ClearSelection();
    if (auto* window = Editor().form1.get())
        window->close();
}

void cmdMinimize()
{
    auto& state = Editor();
    if (state.form2)
        state.form2->hide();
    if (state.form1)
        state.form1->showMinimized();
}

void cmdScreen()
{
    auto& state = Editor();
    if (state.form2) {
        // The backdrop is fitted to the screen before its visibility is toggled, so whenever it
        // shows it covers the screen.
        state.form2->CoverScreen();
        state.form2->setVisible(!state.form2->isVisible());
    }
    if (state.form1) {
        state.form1->raise();
        state.form1->activateWindow();
    }
}

void cmdHelp()
{
    const QString& help = Editor().helpFile;
    if (!help.isEmpty())
        platform::services().openDocument(help);
}

void cmdOptions()
{
    // The dialog opens only from the overview, block 0.
    if (CurrentBlock() > 0)
        return;
    ClearSelection();
    auto& state = Editor();
    frmOptions dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.Init(state.editorSettings, state.editorFolders, state.parameters, state.gridSteps);
    dialog.exec();
    RedrawSlide();
}

void cmdProps()
{
    Form1* window = Editor().form1.get();
    if (!window || CurrentBlock() > 0)
        return;
    ClearSelection();
    // The game type is read before the dialog, so that a switch to none can be compared with what
    // was drawn.
    const int drawnType = window->CanvasMode();
    frmProps dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.Init();
    dialog.exec();
    // Runs only when the dialog set the algorithm to none on a slide that was drawn with a game
    // type.
    if (Doc().CPropLong(CP::Algorithm) == GameType::None && drawnType != GameType::None) {
        // Removing every block is not something to do without a word.
        const MessageResult answer = platform::services().messageBox(
            QStringLiteral("Удалить все блоки слайда?"), QStringLiteral("Свойства слайда"), MessageIcon::Question,
            MessageButtons::YesNo, MessageResult::No);
        // The edit carries the dialog's title and session key, so it is recorded with the dialog's
        // own edits; Redraw::None because RedrawSlide follows.
        Slides().Edit(dialog.windowTitle(), dialog.SessionKey(), [answer, drawnType](TAGame& doc) {
            if (answer == MessageResult::Yes)
                doc.Clear();
            else
                doc.SetCProp(CP::Algorithm, drawnType);
        }, SlideEditor::Redraw::None);
    }
    RedrawSlide();
}
