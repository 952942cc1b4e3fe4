#pragma once
#include "dialogs/frmFont.h"
#include "dialogs/property_dialog.h"
#include <QPointer>

class QCheckBox;
class QPushButton;
class TextEditPanel;

namespace render {
class ElementLabel;
}

// "Заголовок слайда": the slide title (spaces at both ends removed; empty hides it), its font and
// colour (never a background), and whether the title may be dragged on the canvas. The canvas
// title follows the text and the font as they change.
class frmTitle : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmTitle(QWidget* parent = nullptr);

    // Before Init: the canvas title to keep up to date, and the editor's title-fixed flag that
    // "Зафиксировать положение" shows and sets. Either may be left out.
    void SetCanvasTitle(render::ElementLabel* title);
    void SetTitleFixed(int* flag) { titleFixed_ = flag; }
    void Init();

    TextEditPanel* tCaption;
    QPushButton* cmdInsertName;
    QPushButton* cmdFont;
    QCheckBox* chkTitleFixed;
    QPushButton* cmdClose;

private:
    void CaptionChanged();
    void ApplyFont();
    void FontClicked();

    frmFont::Record format_;
    QPointer<render::ElementLabel> title_;
    int* titleFixed_ = nullptr;
};
