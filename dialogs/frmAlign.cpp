/*
 * Builds the align dialog on the shared arranging frame; BoxClicked keeps the checked edges
 * compatible and enables "O&k" only while one is checked, and Edges reads the boxes for the
 * caller.
 */
#include "dialogs/frmAlign.h"
#include "dialogs/arrange_dialog.h"
#include "document/properties.h"
#include "document/slide_document.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frmAlign::frmAlign(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Выровнять"));
    chkL = new QCheckBox(QStringLiteral("Левый край"), this);
    chkR = new QCheckBox(QStringLiteral("Правый край"), this);
    chkT = new QCheckBox(QStringLiteral("Верх"), this);
    chkB = new QCheckBox(QStringLiteral("Низ"), this);
    chkW = new QCheckBox(QStringLiteral("Ширину"), this);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* box : {chkL, chkR, chkT, chkB, chkW}) {
        boxes->addWidget(box);
        // clicked fires only on user clicks, so the setChecked calls in Init and BoxClicked do not
        // come back here.
        connect(box, &QCheckBox::clicked, this, [this, box] { BoxClicked(box); });
    }
    cmdApply = new QPushButton(QStringLiteral("O&k"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    arrange_dialog::Finish(*this, boxes, cmdApply, cmdCancel);
}

void frmAlign::Init()
{
    for (QCheckBox* box : {chkL, chkR, chkT, chkB, chkW})
        box->setChecked(false);
    // Width alignment is offered only when the slide's algorithm is GameType::Infis.
    chkW->setEnabled(Slide().CPropLong(CP::Algorithm) == GameType::Infis);
    cmdApply->setEnabled(false);
}

void frmAlign::BoxClicked(QCheckBox* box)
{
    if (box->isChecked()) {
        // What cannot go together with the box just checked.
        const std::pair<QCheckBox*, std::vector<QCheckBox*>> conflicts[] = {
            {chkL, {chkR, chkW}}, {chkR, {chkL, chkW}}, {chkT, {chkB, chkW}},
            {chkB, {chkT, chkW}}, {chkW, {chkL, chkR, chkT, chkB}},
        };
        for (const auto& [checked, cleared] : conflicts)
            if (checked == box)
                for (QCheckBox* other : cleared)
                    other->setChecked(false);
    }
    // Runs after unchecking too, so clearing the last box disables "O&k" again.
    cmdApply->setEnabled(chkL->isChecked() || chkR->isChecked() || chkT->isChecked() || chkB->isChecked() ||
                         chkW->isChecked());
}

editing::AlignEdges frmAlign::Edges() const
{
    return {chkL->isChecked(), chkR->isChecked(), chkT->isChecked(), chkB->isChecked(), chkW->isChecked()};
}
