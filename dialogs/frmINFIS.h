#pragma once
#include "dialogs/frmFont.h"
#include "dialogs/property_dialog.h"

class Number;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace render {
class InfisField;
}

// "Общие параметры полей ввода": what all input fields of an INFIS slide share — font and
// colours (through "Шрифт", stored when the font dialog is closed with "Закрыть"), the keyboard
// language switched on for typing, whether case and spaces count, the 3-D look, the border and
// the width. Check boxes, the language list and the width write at once.
class frmINFIS : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmINFIS(QWidget* parent = nullptr);

    void Init();

    // The list entry of the first language with this identifier, else Russian's, else US
    // English's, else 0.
    int FindLanguage(int id) const;
    int FindRussian() const;
    int FindEnglish() const;

    render::InfisField* Text1;
    QPushButton* cmdFont;
    QComboBox* cboLang;
    QPushButton* cmdRU;
    QPushButton* cmdEN;
    QCheckBox* chkSpaces;
    QCheckBox* chkCaseSensitive;
    QCheckBox* chk3D;
    QCheckBox* chkBorder;
    Number* nWidth;
    QPushButton* cmdOk;

private:
    void WriteItem(int index, int value);
    void SelectLanguage(int entry);
    void ShowSample();
    void FontClicked();

    frmFont::Record format_;
};
