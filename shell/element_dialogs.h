#pragma once
#include <QString>

class Form1;

// The main window's commands that open the editors of the slide's texts and of the question and
// answer looks. Each dialog session is one undo step.

// "Текст" of question index / of answer index: the text editor (in DEFIS the block's question
// with all its answers), then the slide is drawn again.
void ShowQuestText(int index);
void ShowAnserText(int index);

// The title editor ("Свойства" of the title menu): only in the overview; the canvas title follows
// the dialog, so nothing is drawn afterwards.
void TitleProps();
// "Заголовок": the same for a slide that has been saved in a folder, then the slide is drawn again.
void cmdTitle();
// The editor of free label index of the labels shown now: only in the overview.
void LabelProps(int index);

// The look of all questions / of all answers ("Свойства" of their menus), then the slide is
// drawn again.
void QuestProps();
void AnserProps();
// "DEFIS": the DEFIS layout, drawn live while the dialog is open; the window then shows the block
// it showed before.
void cmdDefis();
// "INFIS": the input fields' settings, then the slide is drawn again.
void cmdInfis();

// What a double click on the canvas opens: "quest", "anser", "label" or "title" (see CanvasHost).
void OpenCanvasEditor(const QString& what, int index);

// Makes "Заголовок", "DEFIS" and "INFIS" of the window open their dialogs.
void ConnectElementDialogs(Form1& window);
