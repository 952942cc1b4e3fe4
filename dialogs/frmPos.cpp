/*
 * Builds the "Расставить" dialog: two direction boxes, of which at most one can be checked, and a
 * distance box. The distance box writes each user change straight into the caller's
 * EditorSettings. Init loads that distance, clears both directions and disables "O&k" until a
 * direction is picked. Vertical and Distance report the choice to the caller.
 */
#include "dialogs/frmPos.h"
#include "dialogs/arrange_dialog.h"
#include "document/numeric.h"
#include "editing/number.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmPos::frmPos(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Расставить"));
    sDist = new QLabel(QStringLiteral("На расстояние:"), this);
    nDist = new Number(this);
    // The distance is limited to 0..100.
    nDist->SetMinValue(0);
    nDist->SetMaxValue(100);
    sDist->setBuddy(nDist);
    chkV = new QCheckBox(QStringLiteral("&1 По вертикали"), this);
    chkH = new QCheckBox(QStringLiteral("&2 По горизонтали"), this);
    auto* content = new QGridLayout;
    content->addWidget(chkV, 0, 0, 1, 2);
    content->addWidget(chkH, 1, 0, 1, 2);
    content->addWidget(sDist, 2, 0);
    content->addWidget(nDist, 2, 1);
    cmdApply = new QPushButton(QStringLiteral("O&k"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    arrange_dialog::Finish(*this, content, cmdApply, cmdCancel);

    // Each box passes itself first, so checking one clears the other; unchecking the only checked
    // box leaves none checked and disables "O&k".
    connect(chkV, &QCheckBox::clicked, this, [this] { DirectionClicked(chkV, chkH); });
    connect(chkH, &QCheckBox::clicked, this, [this] { DirectionClicked(chkH, chkV); });
    connect(nDist, &Number::Change, this, [this] {
        // settings_ stays null until Init. Loading() keeps the SetValue in Init from writing the
        // setting back.
        if (!Loading() && settings_)
            (*settings_)[ES::Distance] = Distance();
    });
}

void frmPos::Init(EditorSettings& settings)
{
    // The scope covers the whole body so the nDist load does not count as a user change.
    LoadingScope loading(*this);
    settings_ = &settings;
    nDist->SetValue(settings[ES::Distance]);
    chkV->setChecked(false);
    chkH->setChecked(false);
    cmdApply->setEnabled(false);
}

void frmPos::DirectionClicked(QCheckBox* box, QCheckBox* other)
{
    if (box->isChecked())
        other->setChecked(false);
    cmdApply->setEnabled(chkV->isChecked() || chkH->isChecked());
}

bool frmPos::Vertical() const
{
    return chkV->isChecked();
}

int frmPos::Distance() const
{
    // The box may hold a fraction, so the value is rounded with RoundHalfEven before it is handed
    // out as a whole distance.
    return int(RoundHalfEven(nDist->Value()));
}
