#pragma once
#include <QString>

class Form1;
class QWidget;

// What the shell's controllers need of the main window. Every call does nothing (or answers
// the neutral value) while there is no main window, so the controllers run before it exists.

QWidget* MainWindow();
// The block open for editing; 0 is the overview.
int CurrentBlock();
void ClearSelection();
// Nothing selected and no single item active.
bool NothingSelected();
void RedrawSlide();
// Makes the selection, mouse and key editing of the canvas the window's canvas handler.
void InstallCanvasEditing(Form1& window);
