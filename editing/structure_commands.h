#pragma once
#include "document/editor_settings.h"

#include <QString>

class SlideEditor;
class TAGame;

namespace editing {

// What the structure commands need of the main window.
class StructureView {
public:
    virtual ~StructureView() = default;
    // 0: the overview; 1..block count: one block.
    virtual int ViewBlock() const = 0;
    // Sets the block box, whose change shows that block.
    virtual void ShowBlock(int block) = 0;
    // 0: idle-time view; 1: game-time view.
    virtual int ViewState() const = 0;
    // The game type and the editor lock as the last redraw read them.
    virtual int ViewGameType() const = 0;
    virtual bool ViewLocked() const = 0;
    virtual void ClearSelection() = 0;
    // Marks the last free label on the canvas as the only selected element.
    virtual void SelectLastLabel() = 0;
};

// The slide's background picture path, or empty with the message "Слайд не был сохранен." for a
// slide that has no folder yet (pictures and blocks need one).
QString IsNotSaved(const TAGame& doc);

// The command row's structure commands. Each change of the slide is one undo step, named by
// the command's tool tip ("Добавить блок", ...), and redraws.
class StructureCommands {
public:
    StructureCommands(SlideEditor& editor, StructureView& view, const EditorSettings& settings)
        : editor_(editor), view_(view), settings_(settings)
    {
    }

    void BlockAdd();      // "Блок +"
    void BlockRemove();   // "Блок -"
    void BlockNext();     // ">": 0, 1, ..., c, 0
    void BlockPred();     // "<"
    void ControlAdd();    // "Вопрос +" (game type 1) / "Ответ +" (game type 2) in the current block
    void ControlRemove(); // "Вопрос -" / "Ответ -"
    void LabelAdd();      // "Надпись +": a label of the kind the view shows
    void LabelRemove();   // "Надпись -"

private:
    // A confirmation when setting `which` asks for one; true to go on.
    bool Confirm(int which, const QString& question, const QString& title, bool yesByDefault) const;

    SlideEditor& editor_;
    StructureView& view_;
    const EditorSettings& settings_;
};

}  // namespace editing
