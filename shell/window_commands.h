#pragma once

// The main window's life after start-up: its close request, the settings written when it
// goes, and the small window commands.

// The close request: asks to save a modified slide and, when the settings say so, to confirm.
// False: the window stays open.
bool QueryUnload();
// Writes the editor settings (keyboard layout, backdrop, window position) and restores the
// keyboard layout the editor started with.
void SaveEditorSettings();

// "Закрыть": clears the selection and closes the main window through its close request.
void cmdFileExit();
// "_": hides the backdrop and minimises the main window.
void cmdMinimize();
// "Экран": shows or hides the backdrop and brings the main window to the front.
void cmdScreen();
// "Справка": opens the help file in the desktop's viewer.
void cmdHelp();
// "Опции": the editor options dialog, then the slide is drawn again (a parameter file may have
// changed it). Nothing while a block is open.
void cmdOptions();
// "Свойства": the slide properties dialog (one undo step for the whole session), then the slide
// is drawn again. A slide switched to "Не задан (ZEDE)" loses its blocks only when the user
// agrees; otherwise it goes back to the game type it was drawn with. Nothing while a block is open.
void cmdProps();
