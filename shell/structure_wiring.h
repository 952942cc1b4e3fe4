#pragma once
#include "document/editor_settings.h"

class Form1;
class SlideEditor;

// Gives the window's structure buttons ("Блок +", the block arrows, "Вопрос +", "Надпись -", ...)
// their commands; they live as long as the window.
void ConnectStructureCommands(Form1& window, SlideEditor& editor, const EditorSettings& settings);
