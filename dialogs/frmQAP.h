#pragma once
#include "dialogs/frmFont.h"
#include "dialogs/property_dialog.h"
#include <array>

class Number;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Sula;

// "Свойства вопроса" / "Свойства ответа": the look shared by all questions or by all answers —
// object type, transparency, back colour, font, auto or fixed size, margins, alignment and line
// gap. Every control writes at once, also while Init fills them (so a value out of range is
// stored clamped, and auto width stores the centred alignment); the canvas shows the result when
// the dialog has closed.
class frmQAP : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmQAP(QWidget* parent = nullptr);

    // kind 0: questions; any other value: answers.
    void Init(int kind);

    std::array<QRadioButton*, 3> optType{};
    Number* nBlendT;
    QPushButton* cmdColor;
    QCheckBox* chkAutoW;
    QCheckBox* chkAutoH;
    Number* nWidth;
    Number* nHeight;
    Number* nBorderX;
    Number* nBorderY;
    QComboBox* cboAlign;
    Number* nInter;
    Sula* ssFont;
    QPushButton* cmdFont;
    QPushButton* cmdDefaults;
    QPushButton* cmdClose;

private:
    // CProp index of a setting of the kind: questions from 54, answers from 64.
    int Index(int offset) const;
    int Type() const;
    void TypeClicked(int type);
    void AutoWClicked();
    void AutoHClicked();
    void ApplyType();
    void SetBackColor(int colour);
    void StoreRecord();
    void ShowSample();
    void ColorClicked();
    void FontClicked();
    void DefaultsClicked();

    bool quests_ = true;
    int gameType_ = 0;
    frmFont::Record format_;
    QLabel* sBlendT;
    QLabel* sWidth;
    QLabel* sHeight;
    QLabel* sBorderX;
    QLabel* sBorderY;
    QLabel* sAlign;
    QLabel* sInter;
};
