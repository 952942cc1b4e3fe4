/*
 * Builds and runs the "Выбрать" dialog, where four radio buttons name the element groups and the
 * checked one maps to a Group value by its place in Choices(). Init clears every choice and
 * disables "Ok" until a click picks one. A double click on an enabled choice checks it and accepts
 * the dialog through the event filter.
 */
#include "dialogs/frmSel.h"
#include "dialogs/arrange_dialog.h"
#include "document/properties.h"
#include "document/slide_document.h"

#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSel::frmSel(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Выбрать"));
    chkQuests = new QRadioButton(QStringLiteral("&1 Все вопросы"), this);
    chkAnsers = new QRadioButton(QStringLiteral("&2 Все ответы"), this);
    chkQA = new QRadioButton(QStringLiteral("&3 Вопросы и ответы"), this);
    chkAll = new QRadioButton(QStringLiteral("&4 Все элементы"), this);
    auto* choices = new QVBoxLayout;
    for (QRadioButton* choice : Choices()) {
        choices->addWidget(choice);
        // The dialog filters each choice's events so that eventFilter can turn a double click into
        // acceptance.
        choice->installEventFilter(this);
        connect(choice, &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
    }
    cmdApply = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    arrange_dialog::Finish(*this, choices, cmdApply, cmdCancel);
}

void frmSel::Init()
{
    for (QRadioButton* choice : Choices()) {
        // An exclusive button cannot be unchecked by itself.
        choice->setAutoExclusive(false);
        choice->setChecked(false);
        choice->setAutoExclusive(true);
    }
    // Answers are offered only when the slide's algorithm is not DEFIS; a disabled choice is also
    // ignored by the double-click handler.
    const bool answers = Slide().CPropLong(CP::Algorithm) != GameType::Defis;
    chkAnsers->setEnabled(answers);
    chkQA->setEnabled(answers);
    cmdApply->setEnabled(false);
}

frmSel::Group frmSel::Choice() const
{
    // groups follows the order of Choices(): the third button, chkQA, gives QuestsAndAnsers, and
    // no checked button gives None.
    const Group groups[] = {Quests, Ansers, QuestsAndAnsers, All};
    const auto choices = Choices();
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i]->isChecked())
            return groups[i];
    return None;
}

bool frmSel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* choice = qobject_cast<QRadioButton*>(watched);
        if (choice && Choices().contains(choice) && choice->isEnabled()) {
            choice->setChecked(true);
            accept();
            return true;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}
