/*
 * Keeps one EditorState for the whole process as a function-local static and creates the slide
 * editor lazily on the first call to Slides(). Doc() reads through Slides(), so it too creates the
 * editor if none exists yet. EndEditor tears the state down and puts every field back to its
 * initial value.
 */
#include "shell/editor_state.h"
#include "shell/autosave.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "shell/form1.h"
#include "shell/form2.h"

EditorState::EditorState() = default;
EditorState::~EditorState() = default;

QString EditorState::settingsFilePath() const
{
    return ToQt(SettingsFilePath(ToStd(settingsFolder)));
}

EditorState& Editor()
{
    static EditorState state;
    return state;
}

SlideEditor& Slides()
{
    auto& state = Editor();
    // Created on first use with a document built from the current parameters, so parameters
    // changed before that call shape the first slide.
    if (!state.slides)
        state.slides = std::make_unique<SlideEditor>(std::make_unique<TAGame>(state.parameters));
    return *state.slides;
}

const TAGame& Doc()
{
    return Slides().Doc();
}

void UpdateEditorGrid()
{
    auto& state = Editor();
    state.gridSteps = UpdateGridSteps(state.editorSettings);
}

void EndEditor()
{
    auto& state = Editor();
    // The windows and the autosave go before the slide editor they work with, and the plain values
    // are reset after all owned objects are gone.
    state.form2.reset();
    state.form1.reset();
    state.autosave.reset();
    state.slides.reset();
    state.programFolder.clear();
    state.settingsFolder.clear();
    state.helpFile.clear();
    state.startKeyboardLayout = 0;
    state.titleFixed = 1;
    state.editorSettings = {};
    state.editorFolders = {};
    state.gridSteps = {};
    state.parameters = FactoryParameters();
}
