#pragma once
#include "document/editor_settings.h"
#include "document/parameter_set.h"
#include <QPointer>
#include <QString>
#include <memory>

class TAGame;
class SlideEditor;
class Form1;
class Form2;
class Autosave;

// What lives for the whole run of the editor: the values start-up computes, the editor
// settings, the one current slide document and the two windows.
struct EditorState {
    EditorState();
    ~EditorState();
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    QString programFolder;         // with its trailing separator
    QString settingsFolder;        // of T44ED.dat: the program folder, or the user's for an installed copy
    QString helpFile;              // empty when there is none
    int startKeyboardLayout = 0;   // restored at exit
    // 1: the slide title cannot be dragged on the canvas (the title dialog can release it).
    int titleFixed = 1;

    EditorSettings editorSettings{};
    EditorFolders editorFolders{};
    GridSteps gridSteps;           // recomputed by UpdateEditorGrid() after a snap setting changes
    ParameterSet parameters = FactoryParameters();  // what a new slide starts from

    // The one slide of the run; new and opened slides replace its document.
    std::unique_ptr<SlideEditor> slides;
    // Recovery copies of the slide; goes before the slide does.
    std::unique_ptr<Autosave> autosave;
    // Destroyed before the slide they show.
    std::unique_ptr<Form1> form1;
    std::unique_ptr<Form2> form2;

    QString settingsFilePath() const;
};

// For start-up wiring: everything else is handed what it needs.
EditorState& Editor();
// The editor of the slide; start-up creates it before any window exists.
SlideEditor& Slides();
// The current slide, to read.
const TAGame& Doc();
void UpdateEditorGrid();
// Destroys the windows, then the document, and returns every value to its initial state.
void EndEditor();
