#pragma once
#include <QString>

// Starts the editor: settings, backdrop, the document, the main window and its first slide.
// Returns with the windows shown; the caller runs the event loop, then calls EndEditor().
void Main();

// Start-up steps, in the order Main runs them.
void FindProgramFiles();     // program folder and help file
void RegisterSlideFileType();
void LoadEditorSettings();   // settings file, parameter file, grid steps, keyboard layout
void LoadBackdrop();
// The command line when it names an existing file, else the last slide folder's "Index.qpk".
QString StartSlidePath();
void LoadMainWindow();
void OpenStartSlide(const QString& path);
