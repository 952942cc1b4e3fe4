#include "shell/window_link.h"
#include "shell/editor_state.h"
#include "shell/form1.h"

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
    return true;
}

void RedrawSlide()
{
    if (Form1* window = form1())
        window->Redraw();
}
