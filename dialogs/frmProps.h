#pragma once
#include "dialogs/property_dialog.h"
#include <array>

class Number;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Свойства слайда": identifier, name, charset, game type, timing, shuffling and the lock of the
// slide, and the way to the frames, standard-labels and question/answer dialogs. Every control
// writes at once; "Закрыть" (or Esc) closes. Picking a game type rewrites the label texts, the
// timing and the label switches with that type's defaults.
//
// While the slide is locked the game type, the identifier and the question/answer properties
// cannot be changed; a locked slide can be unlocked here (and locked again while the dialog is
// open), an unlocked one cannot be locked.
class frmProps : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmProps(QWidget* parent = nullptr);

    void Init();
    // The lock the editing commands consult, as this dialog last set it.
    int EditorLock() const { return editorLock_; }

    QLineEdit* tGUID;
    QPushButton* cmdNewID;
    QLineEdit* tSubtitle;
    QPushButton* cmdClearName;
    std::array<QPushButton*, 7> cmdQuote{};
    QComboBox* cboCharset;
    QCheckBox* chkShuffle;
    QCheckBox* chkShuffleQ;
    QCheckBox* chkNoHints;
    QCheckBox* chkLock;
    Number* nTime5;
    Number* nAddedQuest;
    QComboBox* cboAlgorithm;
    QPushButton* cmdBorder;
    QPushButton* cmdHints;
    QPushButton* cmdQuestProps;
    QPushButton* cmdAnserProps;
    QPushButton* cmdClose;

private:
    void AlgorithmPicked(int index);
    void ApplyGameType();
    void UpdateShuffleBoxes();
    void AddedQuestChanged();
    void CharsetPicked();
    void LockClicked();
    void NewID();
    void GUIDChanged();
    void OpenBorders();
    void OpenHints();
    // The look of the questions (kind 0) or of the answers (-1).
    void OpenLooks(int kind);

    int editorLock_ = 0;
};
