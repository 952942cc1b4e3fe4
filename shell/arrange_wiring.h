#pragma once
#include "document/editor_settings.h"

class Form1;
class SlideEditor;

// Gives the window's "Выбрать", "Выровнять" and "Расставить" their dialogs and what follows
// them. settings (the distribute distance) must live as long as the window.
void ConnectArrangeCommands(Form1& window, SlideEditor& editor, EditorSettings& settings);
