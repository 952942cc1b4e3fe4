#pragma once
#include "dialogs/frmFont.h"
#include "document/variant.h"
#include "render/element_text.h"

class Sula;

// A formatting record of the slide (FN, FS, FB, FI, CH, FC, BC) as the dialogs keep their working
// copy of it, and back.
frmFont::Record FontRecord(const Variant& record);
Variant SlideRecord(const frmFont::Record& record);
// The working copy as the canvas draws labels with it.
render::TextFormat LabelFormat(const frmFont::Record& record);

// What to hand frmFont::Init as the current font.
frmFont::Choice FontChoice(const frmFont::Record& record);

// The sample shows the record's font and both its colours.
void ShowOnSample(Sula& sample, const frmFont::Record& record);

// What a caller hands the font and colour dialog besides the current record.
struct FontDialogDefaults {
    frmFont::Choice font{QStringLiteral("Arial"), 10.5, 1, 0, 204};
    int foreColor = 0;
    int backColor = 0xFFFFFF;
    bool transparencyEnabled = true;
    bool backColorEnabled = true;
    int maxSize = 16;
};
// Shows the font and colour dialog on record; true (and record changed) when it was closed with
// "Закрыть".
bool PickFont(QWidget* parent, frmFont::Record& record, const FontDialogDefaults& defaults);
