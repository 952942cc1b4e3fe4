/*
 * Base of the slide property dialogs: it holds the editor pointer, the session key that groups a
 * dialog's edits, and the loading flag. Every write goes through Change, which does nothing when
 * no editor was set.
 */
#include "dialogs/property_dialog.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "platform/doc_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString NewSessionKey()
{
    // The counter is shared by all dialogs and only grows, so each SetDoc gets a key that no
    // earlier session in the process used.
    static quint64 sessions = 0;
    return QStringLiteral("property-dialog-%1").arg(++sessions);
}
} // namespace

PropertyDialog::PropertyDialog(QWidget* parent) : QDialog(parent) {}

void PropertyDialog::SetDoc(SlideEditor* editor)
{
    editor_ = editor;
    sessionKey_ = NewSessionKey();
}

void PropertyDialog::JoinSession(const PropertyDialog& owner)
{
    editor_ = owner.editor_;
    sessionKey_ = owner.sessionKey_;
}

const TAGame& PropertyDialog::Slide() const
{
    // Without an editor, reads come from one static empty document.
    static const TAGame empty;
    return editor_ ? editor_->Doc() : empty;
}

void PropertyDialog::Change(const std::function<void(TAGame&)>& fn, SlideEditor::Redraw redraw)
{
    // Each edit carries the window title and the session key to the editor.
    if (editor_)
        editor_->Edit(windowTitle(), sessionKey_, fn, redraw);
}

void PropertyDialog::WriteCProp(int index, double value)
{
    // While loading, writes from the control handlers are dropped, so filling the controls does
    // not change the slide.
    if (!loading_)
        Change([index, value](TAGame& doc) { doc.SetCProp(index, value); });
}

void PropertyDialog::WriteTProp(int index, const QString& text)
{
    if (!loading_)
        Change([index, text = ToStd(text)](TAGame& doc) { doc.SetTProp(index, text); });
}

Number* PropertyDialog::NewNumber(QWidget* parent, double max, double largeStep)
{
    auto* box = new Number(parent);
    box->SetMaxValue(max);
    box->SetLargeChange(largeStep);
    return box;
}

void PropertyDialog::ShowSwitch(QCheckBox* box, int32_t value)
{
    // 1 and 2 both show as checked; any other non-zero value leaves the box untouched.
    if (value == 0)
        box->setChecked(false);
    else if (value == 1 || value == 2)
        box->setChecked(true);
}

void PropertyDialog::PlaceBesideButtons(QLayout* content, std::initializer_list<QWidget*> side, QPushButton* close)
{
    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : side)
        buttons->addWidget(widget);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout(this);
    top->addLayout(content, 1);
    top->addLayout(buttons);
    // The fixed size constraint keeps the dialog at its layout's size hint, so the user cannot
    // resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}
