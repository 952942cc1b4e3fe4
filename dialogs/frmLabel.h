#pragma once
#include "dialogs/frmFont.h"
#include "dialogs/property_dialog.h"
#include <QPointer>

class QPushButton;
class TextEditPanel;

namespace render {
class ElementLabel;
}

// "Надпись": the text, font and colours of one free label, and the label template that new
// labels take their look from ("Сохранить" keeps this label's look as the template,
// "Прочитать" gives the label the template's look). The canvas label follows every change.
class frmLabel : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmLabel(QWidget* parent = nullptr);

    // Before Init: the canvas label that shows this label; may be left out.
    void SetCanvasLabel(render::ElementLabel* label);
    // index: the label's number in the label list of state (0 idle time, 1 game time).
    void Init(int index, int state);

    TextEditPanel* tCaption;
    QPushButton* cmdFont;
    QPushButton* cmdParamsSave;
    QPushButton* cmdParamsRead;
    QPushButton* cmdClose;

private:
    void CaptionChanged();
    void Apply();
    void FontClicked();
    void ParamsRead();

    int index_ = 0;
    int state_ = 0;
    frmFont::Record format_;
    QPointer<render::ElementLabel> label_;
};
