#pragma once
#include <QString>
#include <functional>

class Form1;
class SlideEditor;
class frmMenu;

namespace editing {
class PictureCommands;
}

// What the context menus open that other windows provide: the text and look editors unless a
// caller puts something else in their place. An item whose hook is empty does nothing.
struct ContextMenuHooks {
    std::function<void(int questIndex)> showQuestText;  // question "Текст": the text editor of the question
    std::function<void(int anserIndex)> showAnserText;  // answer "Текст" (in DEFIS: the block that holds it)
    std::function<void(int questIndex)> questProps;     // question "Свойства"
    std::function<void(int anserIndex)> anserProps;     // answer "Свойства"
    std::function<void(int labelIndex)> labelProps;     // free label "Свойства"
    std::function<void()> titleProps;                   // title "Свойства"
};

// Makes the window's context menus and gives their items their commands: "Подложка", "Свойства
// слайда" and "Проверка слайда" run the window's commands, "Текст" and "Свойства" open the editors, the picture items the picture commands, "Поместить
// назад" sends the element behind the others and clears the selection. They live as long as the window.
void ConnectContextMenus(Form1& window, SlideEditor& editor, editing::PictureCommands& pictures);
// The menus of the window and their hooks; nullptr before they are connected.
frmMenu* WindowMenus(Form1& window);
ContextMenuHooks* WindowMenuHooks(Form1& window);
// Opens the menu "quest", "anser", "label", "title" or "slide" at the pointer; the item chosen
// runs after it closes.
void ShowContextMenu(Form1& window, const QString& menu);
