/*
 * Drives the font and colour picker. The name and size lists and the bold, italic and charset
 * controls all feed ApplyChoice, which rebuilds the Sula sample's font and copies the selection
 * into the pff* result fields. The colour buttons and the transparency switch set pffc_ and pfbc_
 * directly. Init must run before exec: it fills the lists, stores the defaults and selects the
 * current choice with loading_ set, so the selection signals are ignored and ApplyChoice runs once
 * at the end. accept_ becomes true only through "Закрыть".
 */
#include "dialogs/frmFont.h"
#include "dialogs/Sula.h"
#include "dialogs/pick_color.h"
#include "dialogs/property_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

double FontSizeFromText(const QString& text)
{
    // Trimming and turning a comma into a dot lets list texts such as "10,5" parse as 10.5; text
    // that does not parse, and infinities or NaN, give 0.
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

frmFont::frmFont(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Шрифт и цвет"));

    ssFont = new Sula(this);
    ssFont->setMinimumSize(240, 60);
    fntName = new QListWidget(this);
    fntName->setSortingEnabled(true);
    fntName->setMinimumWidth(200);
    fntSize = new QListWidget(this);
    fntSize->setMaximumWidth(70);
    // The base sizes 9 to 16, written with a decimal comma as FontSizeFromText expects; Init may
    // append larger ones.
    for (const char* size : {"9", "10", "10,5", "11", "12", "13", "14", "15", "16"})
        fntSize->addItem(QString::fromLatin1(size));
    fntBold = new QCheckBox(QStringLiteral("Жирный"), this);
    fntItalic = new QCheckBox(QStringLiteral("Курсив"), this);
    fntCharset = new QComboBox(this);
    fntCharset->setToolTip(QStringLiteral("Кодировка"));
    FillCharsetList(fntCharset);
    chkTransparent = new QCheckBox(QStringLiteral("Прозрачная"), this);
    // Both stay disabled until Init enables them for the caller.
    chkTransparent->setEnabled(false);
    cmdForeColor = new QPushButton(QStringLiteral("..."), this);
    cmdForeColor->setToolTip(QStringLiteral("Цвет текста"));
    cmdBackColor = new QPushButton(QStringLiteral("..."), this);
    cmdBackColor->setToolTip(QStringLiteral("Цвет фона"));
    cmdBackColor->setEnabled(false);
    cmdDefault = new QPushButton(QStringLiteral("По умолчанию"), this);
    cmdDefault->setToolTip(QStringLiteral("Применить оформление по умолчанию для стандартных надписей"));
    cmdOK = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    // With autoDefault off on the other buttons, Enter keeps going to "Закрыть" even while one of
    // them has focus.
    for (QPushButton* button : {cmdForeColor, cmdBackColor, cmdDefault, cmdCancel})
        button->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* colours = new QGridLayout;
    colours->addWidget(new QLabel(QStringLiteral("Цвет текста:"), this), 0, 0);
    colours->addWidget(cmdForeColor, 0, 1);
    colours->addWidget(new QLabel(QStringLiteral("Цвет фона:"), this), 1, 0);
    colours->addWidget(cmdBackColor, 1, 1);
    colours->addWidget(chkTransparent, 2, 0, 1, 2);
    auto* options = new QVBoxLayout;
    options->addWidget(fntBold);
    options->addWidget(fntItalic);
    options->addWidget(fntCharset);
    options->addLayout(colours);
    options->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fntName, 1);
    lists->addWidget(fntSize);
    lists->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefault);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(lists, 1);
    top->addWidget(ssFont);
    top->addLayout(buttons);

    // Each choice control re-applies at once unless Init or DefaultClicked has set loading_.
    connect(fntName, &QListWidget::currentRowChanged, this, [this] { if (!loading_) ApplyChoice(); });
    connect(fntSize, &QListWidget::currentRowChanged, this, [this] { if (!loading_) ApplyChoice(); });
    connect(fntBold, &QCheckBox::toggled, this, [this] { if (!loading_) ApplyChoice(); });
    connect(fntItalic, &QCheckBox::toggled, this, [this] { if (!loading_) ApplyChoice(); });
    connect(fntCharset, &QComboBox::currentIndexChanged, this, [this] { if (!loading_) ApplyChoice(); });
    connect(chkTransparent, &QCheckBox::toggled, this, &frmFont::TransparentClicked);
    connect(cmdForeColor, &QPushButton::clicked, this, &frmFont::ForeColorClicked);
    connect(cmdBackColor, &QPushButton::clicked, this, &frmFont::BackColorClicked);
    connect(cmdDefault, &QPushButton::clicked, this, &frmFont::DefaultClicked);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        accept_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        accept_ = false;
        reject();
    });
}

void frmFont::Init(const Choice& current, const Choice& defaults, const QStringList& names, int foreColor,
                   int backColor, int defaultForeColor, int defaultBackColor, bool transparencyEnabled,
                   bool backColorEnabled, int maxSize)
{
    fntName->clear();
    for (const QString& name : names)
        fntName->addItem(name);
    // The size list is only extended here, never cleared: maxSize 20 adds 17, 18 and 20, while
    // maxSize 72 adds those and 22 to 72.
    if (maxSize > 16)
        for (const char* size : {"17", "18", "20"})
            fntSize->addItem(QString::fromLatin1(size));
    if (maxSize > 71)
        for (int size : {22, 24, 26, 28, 30, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72})
            fntSize->addItem(QString::number(size));

    defaults_ = defaults;
    defaultForeColor_ = defaultForeColor;
    defaultBackColor_ = defaultBackColor;
    chkTransparent->setEnabled(transparencyEnabled);
    backColorEnabled_ = backColorEnabled;
    cmdBackColor->setEnabled(backColorEnabled);

    // Setting rows and check boxes raises the signals connected above; loading_ silences them
    // until the whole choice is in place.
    loading_ = true;
    SelectName(current.name);
    SelectSize(current.size);
    fntBold->setChecked(current.bold != 0);
    fntItalic->setChecked(current.italic != 0);
    SelectByData(fntCharset, current.charset);
    pffc_ = foreColor;
    ssFont->SetForeColor(foreColor);
    pfbc_ = backColor;
    ssFont->SetBackColor(backColor);
    loading_ = false;
    ApplyChoice();
}

void frmFont::SelectName(const QString& name)
{
    // An empty name list leaves no row selected, so ApplyChoice reports an empty name.
    if (fntName->count() == 0)
        return;
    // Names match without regard to case; an unknown name falls back to the first row of the
    // sorted list.
    for (int row = 0; row < fntName->count(); ++row)
        if (fntName->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            fntName->setCurrentRow(row);
            return;
        }
    fntName->setCurrentRow(0);
}

void frmFont::SelectSize(double size)
{
    // Sizes match within 0.26, so 10.6 selects "10,5" and 10.8 selects "11". At 10.75 both are in
    // range and the earlier row, "10,5", wins. A size beyond the list, e.g. 50 when the list ends
    // at 20, selects row 0, "9".
    for (int row = 0; row < fntSize->count(); ++row)
        if (std::fabs(FontSizeFromText(fntSize->item(row)->text()) - size) < 0.26) {
            fntSize->setCurrentRow(row);
            return;
        }
    fntSize->setCurrentRow(0);
}

void frmFont::ApplyChoice()
{
    const QListWidgetItem* name = fntName->currentItem();
    const QListWidgetItem* size = fntSize->currentItem();
    // Starting from the sample's font keeps whatever the controls do not set; a size that parses
    // as 0 leaves the old point size.
    QFont font = ssFont->Font();
    if (name)
        font.setFamilies({name->text()});
    if (size && FontSizeFromText(size->text()) > 0)
        font.setPointSizeF(FontSizeFromText(size->text()));
    font.setBold(fntBold->isChecked());
    font.setItalic(fntItalic->isChecked());
    ssFont->SetFont(font);
    ssFont->SetCharset(fntCharset->currentData().toInt());

    pffn_ = name ? name->text() : QString();
    // Without a size row, the sample's own point size is reported. The charset is read back from
    // the sample after it was set from the combo's item data.
    pffs_ = size ? FontSizeFromText(size->text()) : ssFont->Font().pointSizeF();
    pffb_ = fntBold->isChecked() ? 1 : 0;
    pffi_ = fntItalic->isChecked() ? 1 : 0;
    pfch_ = ssFont->Charset();
    // The stored colours are applied again after the font change.
    ssFont->SetForeColor(pffc_);
    ssFont->SetBackColor(pfbc_);
}

void frmFont::TransparentClicked()
{
    // Unchecking restores the default background, not the colour chosen before; -1 means no
    // background.
    pfbc_ = chkTransparent->isChecked() ? -1 : defaultBackColor_;
    ssFont->SetBackColor(pfbc_);
}

void frmFont::ForeColorClicked()
{
    const int chosen = PickColor(pffc_, defaultForeColor_, pos());
    // A negative result from PickColor is taken as no choice and leaves the colour unchanged.
    if (chosen < 0)
        return;
    pffc_ = chosen;
    ssFont->SetForeColor(chosen);
}

void frmFont::BackColorClicked()
{
    const int chosen = PickColor(pfbc_, defaultBackColor_, pos());
    if (chosen < 0)
        return;
    pfbc_ = chosen;
    ssFont->SetBackColor(chosen);
}

void frmFont::DefaultClicked()
{
    // The default font is selected silently and applied once. Then the text colour goes to its
    // default, and the background does so only when its button is enabled; chkTransparent is not
    // changed.
    loading_ = true;
    SelectName(defaults_.name);
    SelectSize(defaults_.size);
    fntBold->setChecked(defaults_.bold != 0);
    fntItalic->setChecked(defaults_.italic != 0);
    SelectByData(fntCharset, defaults_.charset);
    loading_ = false;
    ApplyChoice();
    pffc_ = defaultForeColor_;
    ssFont->SetForeColor(pffc_);
    if (backColorEnabled_) {
        pfbc_ = defaultBackColor_;
        ssFont->SetBackColor(pfbc_);
    }
}
