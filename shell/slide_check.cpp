/*
 * Wires the slide checklist into the main window. A command handler opens it on demand. A guard on
 * cmdPictures runs the check first, opens the checklist only when there are errors, and lets the
 * command proceed only on Continue. The dialog recomputes problems through CheckWindowSlide and
 * jumps to each one through GoToProblem.
 */
#include "shell/slide_check.h"

#include "dialogs/frmCheck.h"
#include "document/slide_document.h"
#include "editing/canvas_controller.h"
#include "editing/slide_editor.h"
#include "render/slide_checklist.h"
#include "shell/form1.h"

namespace {

template <class Element>
render::CanvasElement* Shown(const std::vector<Element*>& elements, int index)
{
    // Index 0 and any out-of-range, null or hidden entry give nullptr, so GoToProblem clears the
    // selection instead of selecting. The element lists are used from index 1.
    if (index <= 0 || index >= int(elements.size()) || !elements[size_t(index)] || elements[size_t(index)]->isHidden())
        return nullptr;
    return elements[size_t(index)];
}

// Runs the dialog; Continue when the teacher chose to go on.
int ShowChecklist(Form1& window, bool beforeCommand)
{
    frmCheck dialog(&window);
    dialog.Init([&window] { return CheckWindowSlide(window); },
                [&window](const LintProblem& p) { GoToProblem(window, p); }, beforeCommand);
    return dialog.exec();
}

}  // namespace

std::vector<LintProblem> CheckWindowSlide(Form1& window)
{
    const TAGame& doc = window.Slides().Doc();
    return render::CheckSlide(doc, doc.SubPath());
}

void GoToProblem(Form1& window, const LintProblem& p)
{
    // A problem with a block but no element opens that block's view and selects nothing.
    if (p.element == 0 && p.block > 0) {
        window.SetCurrentBlock(p.block);
        return;
    }
    // Returns to the overview (block 0), and for a label also to the label mode it belongs to,
    // before selecting.
    window.SetCurrentBlock(0);
    if (p.kind == LintKind::Label && window.State() != p.labelMode)
        window.SetState(p.labelMode);
    render::CanvasElement* element = nullptr;
    switch (p.kind) {
    case LintKind::Quest: element = Shown(window.cQuest, p.element); break;
    case LintKind::Anser: element = Shown(window.cAnser, p.element); break;
    case LintKind::Input: element = Shown(window.cINFIS, p.element); break;
    case LintKind::Label: element = Shown(window.cLabel, p.element); break;
    default: break;
    }
    CanvasController* canvas = window.CanvasEditing();
    if (!canvas)
        return;
    if (element)
        canvas->Selection().SelectSingle(element);
    else
        canvas->Selection().SelectionClear();
}

void ConnectSlideCheck(Form1& window)
{
    window.SetCommandHandler(QStringLiteral("cmdCheckSlide"), [&window] { ShowChecklist(window, false); });
    window.SetCommandGuard(QStringLiteral("cmdPictures"), [&window] {
        if (!HasErrors(CheckWindowSlide(window)))
            return true;
        return ShowChecklist(window, true) == frmCheck::Continue;
    });
}
