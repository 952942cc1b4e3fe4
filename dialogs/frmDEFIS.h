#pragma once
#include "dialogs/property_dialog.h"
#include <functional>

class Number;
class QCheckBox;
class QGroupBox;
class QPushButton;

// "Параметры DEFIS": where the pictures of a DEFIS slide go — the question picture, the answer
// pictures as shown for viewing and as laid out during the game, the hint under the answers and
// the offset of the standard labels. A live editor: every change is written at once and the
// canvas drawn anew while the dialog is open; "Текущий блок:" switches the block the canvas
// shows (a slide shown as its overview opens at block 1; the caller shows the overview again).
class frmDEFIS : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmDEFIS(QWidget* parent = nullptr);

    // Before Init: the block the main window shows, and how to make it show another.
    void SetBlockView(std::function<int()> current, std::function<void(int)> show);
    void Init();

    QCheckBox* chkHasQuest;
    QGroupBox* fraQuest;
    Number* nQuestX;
    Number* nQuestY;
    QPushButton* cmdQuestDef;
    QGroupBox* fraAnser;
    Number* nAnserT;
    Number* nAnserL;
    Number* nAnserR;
    Number* nAnserX;
    Number* nAnserY;
    QPushButton* cmdAnserDef;
    QGroupBox* fraDefis;
    Number* nDefisT;
    Number* nDefisX;
    Number* nDefisY;
    QPushButton* cmdDefisDef;
    QCheckBox* chkRunDefis;
    Number* nHDeltaY;
    Number* nBlock;
    QPushButton* cmdOk;

private:
    void Write(int index, double value);
    void HasQuestClicked();
    void RunDefisClicked();
    int GameTop() const;

    std::function<int()> currentBlock_;
    std::function<void(int)> showBlock_;
};
