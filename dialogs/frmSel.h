#pragma once
#include "dialogs/property_dialog.h"

class QPushButton;
class QRadioButton;

// "Выбрать": which group of the slide's elements becomes the selection. A click on a choice
// enables "Ok"; a double click on one accepts at once. The dialog only chooses: after "Ok"
// (accepted) the caller selects by Choice().
//
// Use: construct, SetDoc, Init, exec, read Choice(), destroy.
class frmSel : public PropertyDialog
{
    Q_OBJECT

public:
    enum Group { None = 0, Quests = 1, Ansers = 2, QuestsAndAnsers = 3, All = 4 };

    explicit frmSel(QWidget* parent = nullptr);

    // No choice made; answers are not offered in game type 2.
    void Init();
    Group Choice() const;

    QRadioButton* chkQuests;
    QRadioButton* chkAnsers;
    QRadioButton* chkQA;
    QRadioButton* chkAll;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QRadioButton*> Choices() const { return {chkQuests, chkAnsers, chkQA, chkAll}; }
};
