#pragma once
#include <QString>

// Starts the editor: settings, backdrop, the document, the main window and its first slide.
// Returns with the windows shown; the caller runs the event loop, then calls EndEditor(). The
// recovery copies earlier runs left are offered from the event loop once the window has painted.
void Main();
// Whether what waits for the main window's first paint has run.
bool StartFinished();

// Start-up steps, in the order Main runs them.
void FindProgramFiles();     // program folder and help file
void RegisterSlideFileType();
void LoadEditorSettings();   // settings file, parameter file, grid steps, keyboard layout
void LoadBackdrop();
// The command line when it names an existing file, else the last slide folder's "Index.qpk".
QString StartSlidePath();
void LoadMainWindow();
// Reads the start slide (a new slide when there is no such file); false when none was read.
bool OpenStartSlide(const QString& path);
