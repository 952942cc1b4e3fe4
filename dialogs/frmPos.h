#pragma once
#include "dialogs/property_dialog.h"
#include "document/editor_settings.h"

class Number;
class QCheckBox;
class QLabel;
class QPushButton;

// "Расставить": lays the selected elements out one after another, downwards or rightwards, at
// a distance that is kept in the editor settings (stored at every change, also when the dialog
// is then cancelled). The dialog only chooses: after "O&k" (accepted) the caller distributes
// by Vertical() and Distance().
//
// Use: construct, SetDoc, Init(settings), exec, read the choice, destroy.
class frmPos : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmPos(QWidget* parent = nullptr);

    // settings must outlive the dialog; its distance fills nDist.
    void Init(EditorSettings& settings);
    bool Vertical() const;
    int Distance() const;

    QLabel* sDist;
    Number* nDist;
    QCheckBox* chkV;
    QCheckBox* chkH;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

private:
    void DirectionClicked(QCheckBox* box, QCheckBox* other);

    EditorSettings* settings_ = nullptr;
};
