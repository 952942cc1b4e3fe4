#include "shell/window_link.h"
#include "editing/number.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include <QLabel>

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
    if (!window || !window->nBlock)
        return 0;
    return int(window->nBlock->Value());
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

void ShowNewDocument()
{
    // Back to the idle-time view; the redraw that follows empties the canvas and loads the
    // new slide's background, or none. The old picture goes first: a background file that
    // cannot be decoded keeps whatever picture the canvas had, which must not be the one of
    // the slide shown before.
    if (Form1* window = form1()) {
        window->picSlide->RemovePicture();
        window->SetState(0);
    }
}

void SetSlideTitle(const QString& text)
{
    Form1* window = form1();
    if (window && window->sAppTitle)
        window->sAppTitle->setText(text);
}

void RedrawSlide()
{
    if (Form1* window = form1())
        window->Redraw();
}
