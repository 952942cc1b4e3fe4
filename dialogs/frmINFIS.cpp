/*
 * Edits the input-field settings shared by an INFIS slide. Each control's signal writes one INFIS
 * item through Change, and a read-only sample field shows the chosen font, colours, 3-D look and
 * border. Init reads the document under a LoadingScope, so WriteItem skips the writes that setting
 * the controls triggers, and then redraws the sample. Font and colours live in format_, which the
 * font dialog edits in place; FontClicked then stores all seven values together. The language list
 * maps entries to language identifiers through item data, with fallbacks when an identifier is
 * absent.
 */
#include "dialogs/frmINFIS.h"
#include "dialogs/format_record.h"
#include "dialogs/input_languages.h"
#include "dialogs/property_lists.h"

#include "document/numeric.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "platform/doc_text.h"
#include "render/infis_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmINFIS::frmINFIS(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Общие параметры полей ввода"));
    // The sample is never edited; it only renders the current look.
    Text1 = new render::InfisField(this);
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(QStringLiteral("Цвет текста"));
    QFont sampleFont(QStringLiteral("Tahoma"));
    sampleFont.setPointSizeF(9.75);
    sampleFont.setBold(true);
    Text1->setFont(sampleFont);
    Text1->setFocusPolicy(Qt::NoFocus);
    cmdFont = new QPushButton(QStringLiteral("Шрифт"), this);
    auto* langLabel = new QLabel(QStringLiteral("Язык ввода:"), this);
    cboLang = new QComboBox(this);
    FillLanguageList(cboLang);
    langLabel->setBuddy(cboLang);
    cmdRU = new QPushButton(QStringLiteral("RU"), this);
    cmdRU->setToolTip(QStringLiteral("Выбрать русский"));
    cmdEN = new QPushButton(QStringLiteral("EN"), this);
    cmdEN->setToolTip(QStringLiteral("Выбрать английский (США)"));
    chkSpaces = new QCheckBox(QStringLiteral("Учитывать пробелы"), this);
    chkCaseSensitive = new QCheckBox(QStringLiteral("Ввод регистро-зависимый"), this);
    chk3D = new QCheckBox(QStringLiteral("Вид трехмерный"), this);
    chkBorder = new QCheckBox(QStringLiteral("Рамка"), this);
    auto* widthLabel = new QLabel(QStringLiteral("Ширина поля:"), this);
    nWidth = NewNumber(this, 10000);
    widthLabel->setBuddy(nWidth);
    cmdOk = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdFont, cmdRU, cmdEN, cmdOk})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Text1, row++, 0, 1, 4);
    grid->addWidget(langLabel, row, 0);
    grid->addWidget(cboLang, row, 1);
    grid->addWidget(cmdRU, row, 2);
    grid->addWidget(cmdEN, row++, 3);
    for (QCheckBox* box : {chkSpaces, chkCaseSensitive, chk3D, chkBorder})
        grid->addWidget(box, row++, 0, 1, 4);
    grid->addWidget(widthLabel, row, 0);
    grid->addWidget(nWidth, row++, 1, Qt::AlignLeft);
    PlaceBesideButtons(grid, {cmdFont}, cmdOk);

    connect(chk3D, &QCheckBox::toggled, this, [this](bool on) {
        ShowSample();
        // The sample is redrawn from the check boxes directly, so it updates even while loading
        // suppresses the write.
        WriteItem(Infis::Look3D, on ? 1 : 0);
    });
    connect(chkBorder, &QCheckBox::toggled, this, [this](bool on) {
        ShowSample();
        WriteItem(Infis::FieldFrame, on ? 1 : 0);
    });
    // Stored the other way round: 1 compares without regard to case.
    connect(chkCaseSensitive, &QCheckBox::toggled, this,
            [this](bool on) { WriteItem(Infis::IgnoreCase, on ? 0 : 1); });
    connect(chkSpaces, &QCheckBox::toggled, this, [this](bool on) {
        const int value = on ? 1 : 0;
        Change([value](TAGame& doc) { doc.SetINFIS(Infis::Spaces, value); });
    });
    connect(nWidth, &Number::Change, this, [this] {
        // Rounded half to even, so 12.5 stores 12 and 13.5 stores 14.
        const int value = int(RoundHalfEven(nWidth->Value()));
        Change([value](TAGame& doc) { doc.SetINFIS(Infis::FieldWidth, value); });
    });
    // The list writes even while the dialog fills it: a language the list lacks becomes Russian.
    connect(cboLang, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (entry < 0)
            return;
        // Item data holds the language identifier; the entry index itself is never stored.
        const int id = cboLang->itemData(entry).toInt();
        Change([id](TAGame& doc) { doc.SetINFIS(Infis::InputLang, id); });
    });
    connect(cmdRU, &QPushButton::clicked, this, [this] { SelectLanguage(FindRussian()); });
    connect(cmdEN, &QPushButton::clicked, this, [this] { SelectLanguage(FindEnglish()); });
    connect(cmdFont, &QPushButton::clicked, this, &frmINFIS::FontClicked);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::close);
}

void frmINFIS::WriteItem(int index, int value)
{
    // While Init sets the controls from the document, their signals would write the same values
    // back; Loading stops that.
    if (!Loading())
        Change([index, value](TAGame& doc) { doc.SetINFIS(index, value); });
}

int frmINFIS::FindEnglish() const
{
    const int entry = cboLang->findData(kLanguageEnglishUS);
    return entry >= 0 ? entry : 0;
}

int frmINFIS::FindRussian() const
{
    const int entry = cboLang->findData(kLanguageRussian);
    return entry >= 0 ? entry : FindEnglish();
}

int frmINFIS::FindLanguage(int id) const
{
    const int entry = cboLang->findData(id);
    return entry >= 0 ? entry : FindRussian();
}

void frmINFIS::SelectLanguage(int entry)
{
    // setCurrentIndex emits nothing when the entry is already current, so the signal is emitted by
    // hand. Without it, RU or EN pressed on the shown language would store nothing.
    if (cboLang->currentIndex() == entry) {
        // Selecting the entry shown already still stores it.
        emit cboLang->currentIndexChanged(entry);
        return;
    }
    cboLang->setCurrentIndex(entry);
}

void frmINFIS::Init()
{
    const TAGame& doc = Slide();
    {
        // Everything inside this scope counts as loading. The scope ends before ShowSample, so the
        // final sample uses the finished format_ and check box states.
        LoadingScope loading(*this);
        format_.name = ToQt(doc.INFISFN());
        format_.size = doc.INFISFS();
        format_.bold = doc.INFIS(Infis::FB);
        format_.italic = doc.INFIS(Infis::FI);
        format_.charset = doc.INFIS(Infis::CH);
        format_.foreColor = doc.INFIS(Infis::FC);
        format_.backColor = doc.INFIS(Infis::BC);
        nWidth->SetValue(doc.INFIS(Infis::FieldWidth));
        chk3D->setChecked(doc.INFIS(Infis::Look3D) != 0);
        chkBorder->setChecked(doc.INFIS(Infis::FieldFrame) != 0);
        // The check box shows the reverse of the stored flag: a stored 0 checks it.
        chkCaseSensitive->setChecked(doc.INFIS(Infis::IgnoreCase) == 0);
        chkSpaces->setChecked(doc.INFIS(Infis::Spaces) != 0);
        // A language identifier the list lacks is replaced by FindLanguage's fallback entry, and
        // the signal from SelectLanguage stores that entry's identifier even when it is already
        // current.
        SelectLanguage(FindLanguage(doc.INFIS(Infis::InputLang)));
    }
    ShowSample();
}

void frmINFIS::ShowSample()
{
    Text1->ApplyLook(LabelFormat(format_), chk3D->isChecked(), chkBorder->isChecked());
}

void frmINFIS::FontClicked()
{
    // PickFont edits format_ in place; when it returns false, nothing is redrawn or written.
    if (!PickFont(this, format_, FontDialogDefaults{}))
        return;
    ShowSample();
    // A copy of the chosen record is written, all seven font and colour items inside one Change.
    const frmFont::Record chosen = format_;
    Change([&chosen](TAGame& doc) {
        doc.SetINFISFN(ToStd(chosen.name));
        doc.SetINFISFS(chosen.size);
        doc.SetINFIS(Infis::FB, chosen.bold);
        doc.SetINFIS(Infis::FI, chosen.italic);
        doc.SetINFIS(Infis::CH, chosen.charset);
        doc.SetINFIS(Infis::FC, chosen.foreColor);
        doc.SetINFIS(Infis::BC, chosen.backColor);
    });
}
