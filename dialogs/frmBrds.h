#pragma once
#include "dialogs/property_dialog.h"

class Number;
class QLabel;
class QPushButton;
class QWidget;

// "Рамки выделения": colours and widths of the frames the player draws around answers (selection,
// right, wrong, hint, TOUCH) and the DEFIS shutter with its frame. Every change is written at once;
// "Закрыть" (or Esc) closes.
class frmBrds : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmBrds(QWidget* parent = nullptr);

    void Init();

    QLabel* sSelect;
    QPushButton* cmdSelect;
    QLabel* sRight;
    QPushButton* cmdRight;
    QLabel* sWrong;
    QPushButton* cmdWrong;
    QLabel* sHint;
    QPushButton* cmdHint;
    QLabel* sTOUCH;
    QPushButton* cmdTOUCH;
    QLabel* sCloseBC;     // the shutter's frame (outer rectangle)
    QPushButton* cmdCloseBC;
    QLabel* sCloseColor;  // the shutter (inner rectangle)
    QPushButton* cmdCloseC;
    Number* nBorder1;
    Number* nBorder2;
    Number* nTOUCH;
    Number* nCloseBorder;
    QPushButton* cmdDefaultColors;
    QPushButton* cmdClose;

private:
    void PickInto(QLabel* preview, int property, int defaultColour);
    void LayoutShutter();
    void DefaultsClicked();
};

// A colour preview label: white bold text on the colour.
void ShowPreviewColour(QLabel* preview, int colour);
