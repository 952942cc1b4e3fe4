/*
 * Gives each small arranging dialog the same frame: the caller's content layout on top, a
 * right-aligned row of the apply and cancel buttons below, and apply starting disabled until the
 * caller enables it.
 */
#include "dialogs/arrange_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace arrange_dialog {

void Finish(QDialog& dialog, QLayout* content, QPushButton* apply, QPushButton* cancel)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    apply->setDefault(true);
    apply->setEnabled(false);
    QObject::connect(apply, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto* top = new QVBoxLayout(&dialog);
    top->addLayout(content);
    top->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace arrange_dialog
