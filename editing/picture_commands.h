#pragma once
#include "document/editor_settings.h"

#include <QString>

class SlideEditor;

namespace editing {

// What the picture commands need of the main window.
class PictureView {
public:
    virtual ~PictureView() = default;
    virtual void ClearSelection() = 0;
    // The picture chooser titled title, starting in folder; on a choice folder becomes the chosen
    // file's folder and the result is its path. Empty when cancelled.
    virtual QString PickPicture(QString& folder, const QString& title) = 0;
    // The colour chooser starting at colour with second as its second colour; -1 when cancelled.
    virtual int PickColor(int colour, int second) = 0;
    // The colour the canvas shows where no background covers it.
    virtual int CanvasBackColor() const = 0;
};

// The slide's background picture, its back colour and the pictures of questions and answers.
// The pictures are files of the slide folder ("S0000", "Q0103", "A0205", no extension) holding
// the bytes of the file the teacher chose. Every command needs a saved slide, is one undo step
// (the files it replaced or deleted come back with the undo) and redraws when it changed something.
// A chosen file that is not a picture of a kind the program draws is refused with a message.
class PictureCommands {
public:
    PictureCommands(SlideEditor& editor, PictureView& view, EditorFolders& folders)
        : editor_(editor), view_(view), folders_(folders)
    {
    }

    void SlideBackground();        // "Подложка": exactly the canvas size in pixels
    void SlideColor();             // "Цвет"
    void SlideRemoveBackground();  // "Удалить подложку"
    // index: the global number of the question or answer; a number that points nowhere does nothing.
    void QuestPicture(int index);
    void AnserPicture(int index);
    void QuestPictureRemove(int index);
    void AnserPictureRemove(int index);

private:
    void ElementPicture(bool quest, int index);
    void ElementPictureRemove(bool quest, int index);
    // The element's picture file, or empty when the element does not exist.
    QString ElementPath(bool quest, int index, int* block = nullptr, int* episode = nullptr) const;
    // Copies the chosen file over target as one undo step and redraws.
    void PutPicture(const QString& label, const QString& chosen, const QString& target);
    void RemovePicture(const QString& label, const QString& target);

    SlideEditor& editor_;
    PictureView& view_;
    EditorFolders& folders_;
};

}  // namespace editing
