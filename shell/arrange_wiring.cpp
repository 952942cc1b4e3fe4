/*
 * Connects the window's align, distribute and select commands to their dialogs and to the
 * selection changes that follow them. Each handler first checks that the canvas shows the overview
 * (block 0) of an unlocked slide. Align and distribute also need at least two selected elements,
 * and they explain why when there are fewer. Only an accepted dialog leads to editing::Arrange or
 * a new selection. The handlers keep raw pointers to the window, editor and settings, so those
 * must outlive the registered handlers.
 */
#include "shell/arrange_wiring.h"
#include "dialogs/frmAlign.h"
#include "dialogs/frmPos.h"
#include "dialogs/frmSel.h"
#include "editing/arrange.h"
#include "editing/canvas_controller.h"
#include "platform/services.h"
#include "shell/form1.h"

namespace {

using platform::Tell;

// The canvas selection when the overview of an unlocked slide is shown, else nullptr.
CanvasSelection* OverviewSelection(Form1& window)
{
    CanvasController* canvas = window.CanvasEditing();
    // No canvas editing, any block other than 0, or a nonzero lock gives nullptr, and the command
    // then does nothing and shows no message.
    if (!canvas || window.CurrentBlock() != 0 || window.Settings().lock != 0)
        return nullptr;
    return &canvas->Selection();
}

// Align and distribute need two elements; title names the command in the message.
CanvasSelection* ArrangeableSelection(Form1& window, const QString& title)
{
    CanvasSelection* selection = OverviewSelection(window);
    // A null selection passes through unchanged so the caller stops silently; only a selection
    // with fewer than two elements gets the message.
    if (selection && selection->SelectionCount() < 2) {
        Tell(QStringLiteral("Нужно выбрать хотя бы два элемента (вопросы и ответы)."), title);
        return nullptr;
    }
    return selection;
}

void AlignCommand(Form1& window, SlideEditor& editor)
{
    CanvasSelection* selection = ArrangeableSelection(window, QStringLiteral("Выровнять"));
    if (!selection)
        return;
    frmAlign dialog(&window);
    dialog.SetDoc(&editor);
    dialog.Init();
    if (dialog.exec() == QDialog::Accepted)
        editing::Arrange(window, *selection, editor).Align(dialog.Edges());
}

void PositionCommand(Form1& window, SlideEditor& editor, EditorSettings& settings)
{
    CanvasSelection* selection = ArrangeableSelection(window, QStringLiteral("Расставить"));
    if (!selection)
        return;
    frmPos dialog(&window);
    dialog.SetDoc(&editor);
    dialog.Init(settings);
    if (dialog.exec() == QDialog::Accepted)
        editing::Arrange(window, *selection, editor).Distribute(dialog.Vertical(), dialog.Distance());
}

void SelectCommand(Form1& window, SlideEditor& editor)
{
    CanvasSelection* selection = OverviewSelection(window);
    if (!selection)
        return;
    // The selection is cleared before the dialog opens and again after it is accepted, so a
    // cancelled dialog still leaves nothing selected.
    selection->SelectionClear();
    frmSel dialog(&window);
    dialog.SetDoc(&editor);
    dialog.Init();
    if (dialog.exec() != QDialog::Accepted)
        return;
    selection->SelectionClear();
    switch (dialog.Choice()) {
    case frmSel::Quests: selection->SelectQuests(); break;
    case frmSel::Ansers: selection->SelectAnsers(); break;
    case frmSel::QuestsAndAnsers: selection->SelectQA(); break;
    case frmSel::All: selection->SelectAll(); break;
    // None keeps the cleared selection, which the count check below then reports.
    case frmSel::None: break;
    }
    // The message also appears when the chosen kind has no elements on the slide.
    if (selection->SelectionCount() == 0)
        Tell(QStringLiteral("Нечего выбирать."), QStringLiteral("Выбор"));
}

}  // namespace

void ConnectArrangeCommands(Form1& window, SlideEditor& editor, EditorSettings& settings)
{
    // The lambdas capture pointers, not copies, so every call acts on the same window, editor and
    // settings.
    Form1* w = &window;
    SlideEditor* e = &editor;
    EditorSettings* s = &settings;
    window.SetCommandHandler("cmdAlign", [w, e] { AlignCommand(*w, *e); });
    window.SetCommandHandler("cmdPosition", [w, e, s] { PositionCommand(*w, *e, *s); });
    window.SetCommandHandler("cmdSelect", [w, e] { SelectCommand(*w, *e); });
}
