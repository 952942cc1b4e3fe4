/*
 * Edits the slide title: its text, its font and the fixed-position flag. Init reads the title text
 * and format from the slide, then pushes them to the canvas label given by SetCanvasTitle. After
 * that, every text edit updates the label at once and is written to the slide when it differs from
 * the stored text. Font changes go through ApplyFont, which normalises the record, drops any back
 * colour and stores it as the title's extended record.
 */
#include "dialogs/frmTitle.h"
#include "dialogs/format_record.h"
#include "dialogs/property_lists.h"
#include "dialogs/text_edit_panel.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "platform/doc_text.h"
#include "render/picture_surface.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frmTitle::frmTitle(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Заголовок слайда"));
    tCaption = new TextEditPanel(TextEditPanel::Lines::One, QStringLiteral("txtTitle"), this);
    tCaption->setMinimumWidth(420);
    cmdInsertName = new QPushButton(QStringLiteral("Название слайда"), this);
    cmdInsertName->setToolTip(QStringLiteral("Вставить название слайда"));
    cmdFont = new QPushButton(QStringLiteral("Шрифт"), this);
    chkTitleFixed = new QCheckBox(QStringLiteral("Зафиксировать положение"), this);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdInsertName, cmdFont, cmdClose})
        button->setAutoDefault(false);

    auto* content = new QVBoxLayout;
    content->addWidget(tCaption);
    content->addWidget(chkTitleFixed);
    content->addStretch(1);
    PlaceBesideButtons(content, {cmdInsertName, cmdFont}, cmdClose);

    connect(tCaption, &TextEditPanel::textChanged, this, &frmTitle::CaptionChanged);
    connect(cmdInsertName, &QPushButton::clicked, this, [this] {
        // "Название слайда" replaces the box text with the slide's subtitle property; the
        // textChanged signal then stores it like typed text.
        tCaption->SetText(ToQt(Slide().TProp(TP::Subtitle)));
    });
    connect(cmdFont, &QPushButton::clicked, this, &frmTitle::FontClicked);
    connect(chkTitleFixed, &QCheckBox::toggled, this, [this](bool on) {
        // Without a flag pointer the check box changes nothing outside the dialog.
        if (titleFixed_)
            *titleFixed_ = on ? 1 : 0;
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmTitle::SetCanvasTitle(render::ElementLabel* title)
{
    title_ = title;
}

void frmTitle::Init()
{
    const TAGame& doc = Slide();
    format_ = FontRecord(doc.TitleExt());
    // Any back colour in the stored record is dropped before the record is shown or written.
    format_.backColor = -1;
    {
        LoadingScope loading(*this);
        tCaption->SetText(ToQt(DecodeText(doc.TitleText())));
        tCaption->SelectAll();
        CaptionChanged();  // the canvas title, also when the box had this text already
        chkTitleFixed->setChecked(titleFixed_ && *titleFixed_ != 0);
    }
    // ApplyFont calls Change after the loading scope has ended, so opening the dialog writes the
    // normalised format record into the session even when nothing is edited.
    ApplyFont();
}

void frmTitle::CaptionChanged()
{
    const QString text = render::TrimSpaces(tCaption->Text());
    if (title_) {
        // The label shows the text as Windows-1251 keeps it, so characters that cannot be stored
        // appear as "?" already while typing.
        title_->setText(AsStored(text));
        title_->setVisible(!text.isEmpty());
        render::ApplyLabelFormat(*title_, LabelFormat(format_));
    }
    // The canvas label follows even while loading. Only the slide write is skipped, either during
    // loading or when the decoded stored title already equals the trimmed text, so no empty undo
    // step arises. An empty text is stored here, and it hides the title.
    if (Loading() || ToQt(DecodeText(Slide().TitleText())) == text)
        return;
    Change([&text](TAGame& doc) { doc.SetTitleText(EncodeText(ToStd(text))); });
}

void frmTitle::ApplyFont()
{
    // Any non-zero bold or italic value becomes 1, so the stored record holds only 0 or 1.
    format_.bold = format_.bold != 0 ? 1 : 0;
    format_.italic = format_.italic != 0 ? 1 : 0;
    format_.backColor = -1;
    if (title_)
        render::ApplyLabelFormat(*title_, LabelFormat(format_));
    Change([record = SlideRecord(format_)](TAGame& doc) { doc.SetTitleExt(record); });
}

void frmTitle::FontClicked()
{
    const FontDialogDefaults defaults{{QStringLiteral("Arial"), 16, 0, 0, 204}, 0x8CC4FF, -1, false, false, 72};
    format_.backColor = -1;
    // PickFont edits format_ in place; ApplyFont runs only when it reports true.
    if (PickFont(this, format_, defaults))
        ApplyFont();
}
