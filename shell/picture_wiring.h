#pragma once
#include "document/editor_settings.h"

class Form1;
class SlideEditor;

namespace editing {
class PictureCommands;
}

// Gives "Подложка" and "Финишинг" their commands and makes the picture commands that the context menus call; they
// live as long as the window. The chooser starts in (and remembers) the folders of folders.
editing::PictureCommands& ConnectPictureCommands(Form1& window, SlideEditor& editor, EditorFolders& folders);
// The picture commands of the window, or nullptr before they are connected.
editing::PictureCommands* WindowPictureCommands(Form1& window);
