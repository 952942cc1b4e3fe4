/*
 * Sets or clears the title label's " *" mark and tooltip from the document's Saved flag; returns
 * early without a window, its ElidedLabel title, or a document.
 */
#include "shell/modified_mark.h"
#include "document/slide_document.h"
#include "shell/editor_state.h"
#include "shell/elided_label.h"
#include "shell/form1.h"

void UpdateModifiedMark()
{
    Form1* window = Editor().form1.get();
    auto* title = window ? qobject_cast<ElidedLabel*>(window->sAppTitle) : nullptr;
    if (!title || !Editor().doc)
        return;
    const bool modified = !Doc().Saved();
    title->SetMark(modified ? QStringLiteral(" *") : QString());
    title->setToolTip(modified ? QStringLiteral("Слайд изменен и не сохранен") : QString());
}
