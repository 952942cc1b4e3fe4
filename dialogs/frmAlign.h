#pragma once
#include "dialogs/property_dialog.h"
#include "editing/arrange.h"

class QCheckBox;
class QPushButton;

// "Выровнять": which edges of the selected elements to line up with the first selected one.
// A horizontal and a vertical edge can go together; the width of input fields stands alone.
// The dialog only chooses: after "O&k" (accepted) the caller aligns by Edges().
//
// Use: construct, SetDoc, Init, exec, read Edges(), destroy.
class frmAlign : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmAlign(QWidget* parent = nullptr);

    // Every box unchecked, "O&k" disabled; "Ширину" only in game type 3.
    void Init();
    editing::AlignEdges Edges() const;

    QCheckBox* chkL;
    QCheckBox* chkR;
    QCheckBox* chkT;
    QCheckBox* chkB;
    QCheckBox* chkW;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

private:
    void BoxClicked(QCheckBox* box);
};
