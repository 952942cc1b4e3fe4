#pragma once
#include <QString>

class QWidget;

// What the shell's controllers need of the main window. Every call does nothing (or answers
// the neutral value) while there is no main window, so the controllers run before it exists.

QWidget* MainWindow();
// The block open for editing; 0 is the overview.
int CurrentBlock();
void ClearSelection();
// Nothing selected and no single item active.
bool NothingSelected();
// After the document was replaced: empties the canvas, drops its picture, returns to the
// idle-time view and draws the new slide.
void ShowNewDocument();
void SetSlideTitle(const QString& text);
void RedrawSlide();
