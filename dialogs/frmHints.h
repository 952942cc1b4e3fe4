#pragma once
#include "dialogs/frmFont.h"
#include "dialogs/property_dialog.h"
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Sula;

// "Стандартные надписи": the labels the player shows by itself while it waits for the start and
// while the game runs, the "Верно" label, and the one font and colour record they share.
// Every control writes at once; "Закрыть" (or Esc) closes.
class frmHints : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmHints(QWidget* parent = nullptr);

    void Init();

    QGroupBox* fraIdle;
    QGroupBox* fraRun;
    QCheckBox* chkUseIdleQ;
    QLineEdit* tIdleQuest;
    QCheckBox* chkUseIdleA;
    QLineEdit* tIdleAnser;
    QCheckBox* chkUseIdleH;
    QLineEdit* tIdleHint;
    QCheckBox* chkUseRunH;
    QLineEdit* tRunHint;
    QCheckBox* chkUseRunQ;
    QLineEdit* tRunQuest;
    QCheckBox* chkUseRunA;
    QLineEdit* tRunAnser;
    QCheckBox* chkOutSpace;
    QCheckBox* chkUseRight;
    QCheckBox* chkRightAuto;
    QLineEdit* tRight;
    QCheckBox* chkUseNothing;
    Sula* ssFont;
    QPushButton* cmdFont;
    QPushButton* cmdDefAll;
    QPushButton* cmdClose;

private:
    struct UsePair {
        QCheckBox* box;
        QLineEdit* text;
        int useIndex;
    };
    std::array<UsePair, 6> UsePairs() const;

    void ReadFormat();
    void ShowFormat();
    void UseRightClicked();
    void UseNothingClicked();
    void FontClicked();
    void DefaultsClicked();

    int gameType_ = 0;
    frmFont::Record format_;
};
