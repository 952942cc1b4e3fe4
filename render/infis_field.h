#pragma once
#include <QLineEdit>
#include <functional>

#include "render/draw_write_backs.h"
#include "render/element_text.h"
#include "render/picture_surface.h"

class TAGame;

namespace render {

// An input field cINFIS(i) of game type 3: a one-line text box tagged "I". Read-only fields
// (the overview) consume every key and leave the mouse to the canvas; editable ones (a block
// view) are typed into as usual.
class InfisField : public QLineEdit, public CanvasElement {
    Q_OBJECT
public:
    explicit InfisField(QWidget* parent = nullptr);

    // Makes this the template cINFIS(0): hidden, 200 x 24, read-only, Tahoma 9.75 bold.
    void MakeTemplate();
    // Takes the template's look, size, tag and listener; stays hidden, keeps its index.
    void CopyTemplate(const InfisField& from);

    // Font and colours of the record; 3-D or flat; with or without a border.
    void ApplyLook(const TextFormat& format, bool look3D, bool frame);
    // The smallest height the one-line field allows for its current font and border.
    int MinimumOneLineHeight() const;

    // Called with the element's index and its text without leading and trailing spaces
    // whenever the user changes the text (not when the canvas fills the field).
    std::function<void(int index, const QString& text)> TextWriter;

    // A read-only field leaves the mouse to the canvas once the press was reported and keeps
    // every key; an editable one also takes the mouse itself (cursor, selection) and types.
    bool HandlesReportedMouse() const override { return !isReadOnly(); }
    bool SwallowsUnreportedKey() const override { return isReadOnly(); }
};

class ElementLabel;

// The input field of block b (answer b): place and width from the answer rectangle, the
// answer's text, the record's look, one-line height, tool tip. Editable and focused in a block
// view, read-only in the overview. An answer with edge spaces goes to out trimmed, as the field
// would write it. sHintI (when given) takes the field's font.
void DrawInfisField(InfisField& field, ElementLabel* sHintI, const TAGame& doc, int block, bool blockView,
                    DrawWriteBacks& out);

}  // namespace render
