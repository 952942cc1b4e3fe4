#pragma once
#include <QString>

// The slide file commands of the main window and the helpers other commands share.
// A slide is a folder: its file is always that folder's "Index.qpk".

// 1: go on; 2: the user cancelled; 0: the question could not be asked. Callers go on only on 1,
// so a modified slide is never dropped without the user's answer.
int AskSave();
// The identifier dialog with Initial in its box; the chosen identifier or empty when cancelled.
QString AskIdentifier(const QString& initial);

// Replaces the document by a new slide whose identifier is set through the change rule.
void FileNew(const QString& identifier);
// Replaces the document by the slide read from path; a new empty slide when that fails.
bool FileOpen(const QString& path);
// FileOpen that tells the user when a slide that was named could not be read.
bool ReadSlideOrTell(const QString& path);
// ReadSlideOrTell, then the recovery copies of that slide that earlier runs left are offered.
bool OpenSlideOrTell(const QString& path);
// 1: saved or tried to; 2: the folder dialog was cancelled or the slide could not be written.
int SaveSlide();
void FileSave();
void FileSaveAs(const QString& identifier);
// The slide's background picture path, or empty (with a message) for a slide never saved.
QString IsNotSaved();

// The buttons "Новый", "Открыть", "Сохранить", "Копия", "Переоткрыть" (and Ctrl+N, Ctrl+O, Ctrl+S).
void cmdFileNew();
void cmdFileOpen();
void cmdFileSave();
void cmdFileSaveAs();
void cmdReopen();

// A message with the information icon and an "OK" button.
void ShowInformation(const QString& text, const QString& title);

