/*
 * Opens the modal editors of slide elements. Each function checks the main window and its current
 * block where it needs them, hands the dialog the slide editor, runs it with exec(), and mostly
 * redraws the slide afterwards. OpenCanvasEditor picks an editor by element kind for a canvas
 * double click, and ConnectElementDialogs binds three window commands to their handlers. The
 * window is read from Editor() on every call, so without a window most of these functions open
 * nothing.
 */
#include "shell/element_dialogs.h"
#include "dialogs/frmDEFIS.h"
#include "dialogs/frmINFIS.h"
#include "dialogs/frmLabel.h"
#include "dialogs/frmQAP.h"
#include "dialogs/frmText.h"
#include "dialogs/frmTitle.h"
#include "editing/structure_commands.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "shell/window_link.h"

namespace {

Form1* Window()
{
    return Editor().form1.get();
}

void ShowText(int index, int mode)
{
    // Without a window the canvas mode cannot be read, so no dialog is opened.
    Form1* window = Window();
    if (!window)
        return;
    // In DEFIS the editor takes the whole block, by the block's question.
    if (window->CanvasMode() == GameType::Defis) {
        int block = 0;
        int episode = 0;
        // The element index becomes its block. The dialog then opens with index
        // GetFirstQuestIndex(block) + 1 in DefisBlock mode, whether a question or an answer was
        // chosen. A block with no questions opens nothing.
        if (mode == frmText::Anser)
            Doc().GetAnserIndexes(index, block, episode);
        else
            Doc().GetQuestIndexes(index, block, episode);
        if (Doc().QuestCount(block) < 1)
            return;
        index = Doc().GetFirstQuestIndex(block) + 1;
        mode = frmText::DefisBlock;
    }
    frmText dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.Init(index, mode);
    dialog.exec();
    RedrawSlide();
}

}  // namespace

void ShowQuestText(int index)
{
    ShowText(index, frmText::Quest);
}

void ShowAnserText(int index)
{
    ShowText(index, frmText::Anser);
}

void TitleProps()
{
    Form1* window = Window();
    // Only block 0, the overview, has an editable title; the selection is cleared before the
    // dialog opens.
    if (!window || window->CurrentBlock() != 0)
        return;
    window->SelectionClear();
    frmTitle dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.SetCanvasTitle(window->cTitle);
    dialog.SetTitleFixed(&Editor().titleFixed);
    dialog.Init();
    dialog.exec();
}

void cmdTitle()
{
    // Stops for a slide never saved, where IsNotSaved gives an empty string, and when a block is
    // open.
    if (editing::IsNotSaved(Doc()).isEmpty() || CurrentBlock() != 0)
        return;
    TitleProps();
    RedrawSlide();
}

void LabelProps(int index)
{
    Form1* window = Window();
    // Valid label indexes run from 1 to cLabel.size() - 1; for example, with size 4 only 1, 2 and
    // 3 open the dialog.
    if (!window || window->CurrentBlock() != 0 || index < 1 || index >= int(window->cLabel.size()))
        return;
    window->SelectionClear();
    frmLabel dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.SetCanvasLabel(window->cLabel[size_t(index)]);
    dialog.Init(index, window->State());
    dialog.exec();
}

namespace {
void ShowLooks(int kind)
{
    frmQAP dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.Init(kind);
    dialog.exec();
    RedrawSlide();
}
}  // namespace

void QuestProps()
{
    // Kind 0 is passed to frmQAP::Init for the questions' look.
    ShowLooks(0);
}

void AnserProps()
{
    // Kind -1 is passed to frmQAP::Init for the answers' look.
    ShowLooks(-1);
}

void cmdDefis()
{
    Form1* window = Window();
    if (!window)
        return;
    // The dialog can switch the window's block through the two lambdas, so the block shown before
    // is saved and restored after exec.
    const int shown = window->CurrentBlock();
    frmDEFIS dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.SetBlockView([window] { return window->CurrentBlock(); }, [window](int block) { window->SetCurrentBlock(block); });
    dialog.Init();
    dialog.exec();
    window->SetCurrentBlock(shown);
    RedrawSlide();
}

void cmdInfis()
{
    frmINFIS dialog(MainWindow());
    dialog.SetDoc(&Slides());
    dialog.Init();
    dialog.exec();
    RedrawSlide();
}

void OpenCanvasEditor(const QString& what, int index)
{
    // A kind other than these four opens nothing.
    if (what == QLatin1String("title"))
        TitleProps();
    else if (what == QLatin1String("label"))
        LabelProps(index);
    else if (what == QLatin1String("quest"))
        ShowQuestText(index);
    else if (what == QLatin1String("anser"))
        ShowAnserText(index);
}

void ConnectElementDialogs(Form1& window)
{
    window.SetCommandHandler("cmdTitle", cmdTitle);
    window.SetCommandHandler("cmdDefis", cmdDefis);
    window.SetCommandHandler("cmdInfis", cmdInfis);
}
