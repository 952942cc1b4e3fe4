/*
 * Edits one free label: its text, and its font and colours, which are kept in format_ and written
 * to the slide as a label extension record. Init loads the stored text under a LoadingScope, so
 * the resulting textChanged only updates the canvas. Apply then writes format_ back and styles the
 * canvas label. Each later edit goes through Change, and the optional canvas label is refreshed
 * alongside it; it is held by QPointer and is null once deleted. The extension slot at state 0,
 * index 0 serves as the template that Save and Read copy to and from.
 */
#include "dialogs/frmLabel.h"
#include "dialogs/format_record.h"
#include "dialogs/property_lists.h"
#include "dialogs/text_edit_panel.h"

#include "document/slide_document.h"
#include "document/text_codec.h"
#include "platform/doc_text.h"
#include "render/picture_surface.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What the canvas shows for a label without text (as the slide is drawn).
const QString kEmptyCaption = QStringLiteral("XXXXX");
}  // namespace

frmLabel::frmLabel(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Надпись"));
    tCaption = new TextEditPanel(TextEditPanel::Lines::Several, QStringLiteral("txtLabel"), this);
    tCaption->setMinimumSize(420, 160);
    cmdFont = new QPushButton(QStringLiteral("Шрифт"), this);
    cmdParamsSave = new QPushButton(QStringLiteral("Сохранить"), this);
    cmdParamsSave->setToolTip(QStringLiteral("Сохранить настройки"));
    cmdParamsRead = new QPushButton(QStringLiteral("Прочитать"), this);
    cmdParamsRead->setToolTip(QStringLiteral("Прочитать сохраненные настройки"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdFont, cmdParamsSave, cmdParamsRead, cmdClose})
        button->setAutoDefault(false);

    auto* content = new QVBoxLayout;
    content->addWidget(tCaption, 1);
    PlaceBesideButtons(content, {cmdFont, cmdParamsSave, cmdParamsRead}, cmdClose);

    connect(tCaption, &TextEditPanel::textChanged, this, &frmLabel::CaptionChanged);
    connect(cmdFont, &QPushButton::clicked, this, &frmLabel::FontClicked);
    connect(cmdParamsSave, &QPushButton::clicked, this, [this] {
        // Copies this label's stored record into the template slot, not format_; Apply writes
        // format_ after every font change, so the two agree.
        Change([this](TAGame& doc) { doc.SetLabelExt(0, 0, doc.LabelExt(state_, index_)); });
    });
    connect(cmdParamsRead, &QPushButton::clicked, this, &frmLabel::ParamsRead);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmLabel::SetCanvasLabel(render::ElementLabel* label)
{
    label_ = label;
}

void frmLabel::Init(int index, int state)
{
    index_ = index;
    state_ = state;
    const TAGame& doc = Slide();
    {
        LoadingScope loading(*this);
        const QString text = ToQt(DecodeText(doc.LabelText(state, index)));
        // Shown, not stored: closing without typing leaves the label empty.
        tCaption->SetText(text.isEmpty() ? QStringLiteral("Надпись") : text);
        tCaption->SelectAll();
    }
    format_ = FontRecord(doc.LabelExt(state, index));
    Apply();
}

void frmLabel::CaptionChanged()
{
    const QString text = tCaption->Text();
    // The canvas follows the text even while loading; empty text shows the placeholder.
    if (label_)
        label_->setText(text.isEmpty() ? kEmptyCaption : AsStored(text));
    if (Loading())
        return;
    // Writes only when the text differs from the slide's decoded text, so retyping the same text
    // adds no edit.
    if (ToQt(DecodeText(Slide().LabelText(state_, index_))) != text) {
        Change([this, &text](TAGame& doc) { doc.SetLabelText(state_, index_, EncodeText(ToStd(text))); });
    }
    if (label_)
        render::ApplyLabelFormat(*label_, LabelFormat(format_));
}

void frmLabel::Apply()
{
    if (label_)
        render::ApplyLabelFormat(*label_, LabelFormat(format_));
    // The record is converted when the lambda is made, so the stored value is format_ as it stands
    // now.
    Change([this, record = SlideRecord(format_)](TAGame& doc) { doc.SetLabelExt(state_, index_, record); });
}

void frmLabel::FontClicked()
{
    FontDialogDefaults defaults;
    defaults.backColor = 0xD9FFFF;
    if (PickFont(this, format_, defaults))
        Apply();
}

void frmLabel::ParamsRead()
{
    Change([this](TAGame& doc) { doc.SetLabelExt(state_, index_, doc.LabelExt(0, 0)); });
    // format_ is read back from the slide so that it holds the template's look; Apply then writes
    // it back and restyles the canvas.
    format_ = FontRecord(Slide().LabelExt(state_, index_));
    Apply();
}
