/*
 * Edits how the slide shows its questions or, in the same dialog, its answers: display type,
 * backing transparency and colour, auto sizing, size, margins, alignment, line spacing and font.
 * The settings are consecutive CProps starting at QuestType or AnserType; Init picks the kind, and
 * Index adds a Setting offset. The font and colour record lives in format_. StoreRecord writes the
 * whole record to QuestExt or AnserExt whenever it changes. ApplyType enables only the controls
 * that matter for the chosen type and auto-size states.
 */
#include "dialogs/frmQAP.h"
#include "dialogs/Sula.h"
#include "dialogs/format_record.h"
#include "dialogs/pick_color.h"
#include "dialogs/property_lists.h"

#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Offsets of the settings from the kind's first CProp (QuestType, AnserType).
enum Setting { kType = 0, kAutoW, kAutoH, kWidth, kHeight, kBorderX, kBorderY, kAlign, kInter, kBlendT };

// The default backing colour, and the colour PickColor is offered as its default.
constexpr int kWhite = 0xFFFFFF;
// Type codes follow the order of the radio buttons: 0 picture, 1 text, 2 area.
constexpr int kAreaType = 2;
constexpr int kTextType = 1;
// The position of "По центру" in cboAlign.
constexpr int kCentred = 2;

}  // namespace

frmQAP::frmQAP(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Свойства вопроса"));
    // The order of these names fixes the type codes.
    const char* typeNames[] = {"Картинка", "Текст", "Область"};
    for (size_t i = 0; i < optType.size(); ++i)
        optType[i] = new QRadioButton(QString::fromUtf8(typeNames[i]), this);
    sBlendT = new QLabel(QStringLiteral("Прозрачность подложки:"), this);
    nBlendT = NewNumber(this, 255, 16);
    cmdColor = new QPushButton(QStringLiteral("..."), this);
    cmdColor->setToolTip(QStringLiteral("Цвет подложки"));
    chkAutoW = new QCheckBox(QStringLiteral("Авто ширина"), this);
    chkAutoH = new QCheckBox(QStringLiteral("Авто высота"), this);
    sWidth = new QLabel(QStringLiteral("Ширина:"), this);
    nWidth = NewNumber(this, 800);
    sHeight = new QLabel(QStringLiteral("Высота:"), this);
    nHeight = NewNumber(this, 800);
    sBorderX = new QLabel(QStringLiteral("Отступы X:"), this);
    nBorderX = NewNumber(this, 800);
    sBorderY = new QLabel(QStringLiteral("Отступы Y:"), this);
    nBorderY = NewNumber(this, 800);
    sAlign = new QLabel(QStringLiteral("Выравнивание:"), this);
    cboAlign = new QComboBox(this);
    cboAlign->addItems({QStringLiteral("Влево"), QStringLiteral("Вправо"), QStringLiteral("По центру")});
    sInter = new QLabel(QStringLiteral("Расстояние между строчками:"), this);
    nInter = NewNumber(this, 100);
    auto* sampleLabel = new QLabel(QStringLiteral("Примерный вид:"), this);
    ssFont = new Sula(this);
    ssFont->setMinimumSize(60, 40);
    cmdFont = new QPushButton(QStringLiteral("Шрифт"), this);
    cmdDefaults = new QPushButton(QStringLiteral("По умолчанию"), this);
    cmdDefaults->setToolTip(QStringLiteral("Установить параметры умолчанию"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdColor, cmdFont, cmdDefaults, cmdClose})
        button->setAutoDefault(false);
    cmdColor->setFixedWidth(cmdColor->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 8);
    const std::pair<QLabel*, QWidget*> buddies[] = {{sBlendT, nBlendT}, {sWidth, nWidth},   {sHeight, nHeight},
                                                    {sBorderX, nBorderX}, {sBorderY, nBorderY}, {sAlign, cboAlign},
                                                    {sInter, nInter}};
    for (const auto& [label, box] : buddies)
        label->setBuddy(box);

    auto* grid = new QGridLayout;
    int row = 0;
    auto* types = new QHBoxLayout;
    for (QRadioButton* option : optType)
        types->addWidget(option);
    grid->addLayout(types, row++, 0, 1, 3);
    grid->addWidget(sBlendT, row, 0);
    grid->addWidget(nBlendT, row, 1);
    grid->addWidget(cmdColor, row++, 2);
    grid->addWidget(chkAutoW, row, 0);
    grid->addWidget(chkAutoH, row++, 1, 1, 2);
    // Entry 0 is skipped because the transparency row already holds the colour button.
    for (const auto& [label, box] : {buddies[1], buddies[2], buddies[3], buddies[4], buddies[5], buddies[6]}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1, 1, 2, Qt::AlignLeft);
    }
    grid->addWidget(sampleLabel, row, 0);
    grid->addWidget(ssFont, row++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFont);
    buttons->addWidget(cmdDefaults);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    // A fixed-size constraint makes the dialog size itself to its contents.
    top->setSizeConstraint(QLayout::SetFixedSize);

    for (size_t i = 0; i < optType.size(); ++i)
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { TypeClicked(int(i)); });
    const std::pair<Number*, int> numbers[] = {{nBlendT, kBlendT}, {nWidth, kWidth},     {nHeight, kHeight},
                                               {nBorderX, kBorderX}, {nBorderY, kBorderY}, {nInter, kInter}};
    for (const auto& [box, offset] : numbers)
        connect(box, &Number::Change, this, [this, box = box, offset = offset] { WriteCProp(Index(offset), box->Value()); });
    connect(cboAlign, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            WriteCProp(Index(kAlign), index);
    });
    connect(chkAutoW, &QCheckBox::clicked, this, &frmQAP::AutoWClicked);
    connect(chkAutoH, &QCheckBox::clicked, this, &frmQAP::AutoHClicked);
    connect(cmdColor, &QPushButton::clicked, this, &frmQAP::ColorClicked);
    connect(cmdFont, &QPushButton::clicked, this, &frmQAP::FontClicked);
    connect(cmdDefaults, &QPushButton::clicked, this, &frmQAP::DefaultsClicked);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

int frmQAP::Index(int offset) const
{
    // For example, the answers' line spacing is AnserType + 8, since kInter is offset 8.
    return (quests_ ? CP::QuestType : CP::AnserType) + offset;
}

int frmQAP::Type() const
{
    for (size_t i = 0; i < optType.size(); ++i)
        if (optType[i]->isChecked())
            return int(i);
    // Returns the first checked button, or 0 when none is checked.
    return 0;
}

void frmQAP::Init(int kind)
{
    quests_ = kind == 0;
    setWindowTitle(quests_ ? QStringLiteral("Свойства вопроса") : QStringLiteral("Свойства ответа"));
    const TAGame& doc = Slide();
    gameType_ = doc.CPropLong(CP::Algorithm);
    format_ = FontRecord(quests_ ? doc.QuestExt() : doc.AnserExt());
    const auto value = [&](int offset) { return doc.CPropDouble(Index(offset)); };
    // The alignment is read before AutoWClicked runs, since that handler writes centred alignment
    // when auto width is on.
    const double alignment = value(kAlign);
    nBlendT->SetValue(value(kBlendT));
    nWidth->SetValue(value(kWidth));
    nHeight->SetValue(value(kHeight));
    nBorderX->SetValue(value(kBorderX));
    nBorderY->SetValue(value(kBorderY));
    chkAutoW->setChecked(value(kAutoW) != 0);
    // setChecked does not emit clicked, so the handlers are called directly to apply each loaded
    // state. They also write that state back.
    AutoWClicked();
    chkAutoH->setChecked(value(kAutoH) != 0);
    AutoHClicked();
    // Auto width has centred the text; otherwise the stored alignment, when the list has it.
    if (!chkAutoW->isChecked() && alignment >= 0 && alignment <= 2)
        cboAlign->setCurrentIndex(int(alignment));
    nInter->SetValue(value(kInter));
    // Writes the loaded record back and paints the sample's colours.
    SetBackColor(format_.backColor);
    const int type = doc.CPropLong(Index(kType));
    // An out-of-range stored type leaves the radio buttons as they were.
    if (type >= 0 && type < int(optType.size()))
        optType[size_t(type)]->setChecked(true);
    ApplyType();
    ShowSample();
}

void frmQAP::TypeClicked(int type)
{
    // Checked here as well because DefaultsClicked calls this without any click.
    optType[size_t(type)]->setChecked(true);
    WriteCProp(Index(kType), type);
    ApplyType();
}

void frmQAP::AutoWClicked()
{
    const bool on = chkAutoW->isChecked();
    WriteCProp(Index(kAutoW), on ? 1 : 0);
    if (on) {
        cboAlign->setCurrentIndex(kCentred);
        // Selecting the entry it already shows writes nothing by itself.
        WriteCProp(Index(kAlign), kCentred);
    }
    // Auto width turns off the width and alignment controls.
    ApplyType();
}

void frmQAP::AutoHClicked()
{
    WriteCProp(Index(kAutoH), chkAutoH->isChecked() ? 1 : 0);
    ApplyType();
}

void frmQAP::ApplyType()
{
    const int type = Type();
    const bool text = type == kTextType;
    // The sample shows "A" for text and "N" for any other type.
    ssFont->SetCaption(text ? QStringLiteral("A") : QStringLiteral("N"));
    // Only pictures (type 0) take a backing colour. Only text uses sizes, margins, auto sizing and
    // the font. Areas have no transparency.
    cmdColor->setEnabled(type == 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{chkAutoW, chkAutoH, cmdFont, nBorderX, sBorderX, nBorderY, sBorderY})
        widget->setEnabled(text);
    // For example, text with auto width on disables the alignment and width controls but keeps the
    // height unless auto height is on too.
    const bool fixedWidth = text && !chkAutoW->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{cboAlign, sAlign, nWidth, sWidth})
        widget->setEnabled(fixedWidth);
    nHeight->setEnabled(text && !chkAutoH->isChecked());
    sHeight->setEnabled(nHeight->isEnabled());
    // Line spacing is not offered in a Defis game.
    nInter->setEnabled(text && gameType_ != GameType::Defis);
    sInter->setEnabled(nInter->isEnabled());
    nBlendT->setEnabled(type != kAreaType);
    sBlendT->setEnabled(nBlendT->isEnabled());
}

void frmQAP::SetBackColor(int colour)
{
    format_.backColor = colour;
    // The fore colour is reapplied with the back colour so the sample shows both from format_.
    ssFont->SetBackColor(colour);
    ssFont->SetForeColor(format_.foreColor);
    StoreRecord();
}

void frmQAP::StoreRecord()
{
    const Variant record = SlideRecord(format_);
    // quests_ is copied so the lambda uses the kind this call started with.
    const bool quests = quests_;
    Change([&record, quests](TAGame& doc) { quests ? doc.SetQuestExt(record) : doc.SetAnserExt(record); });
}

void frmQAP::ShowSample()
{
    ShowOnSample(*ssFont, format_);
}

void frmQAP::ColorClicked()
{
    const int colour = PickColor(format_.backColor, kWhite, pos());
    // A negative result leaves the colour unchanged.
    if (colour >= 0)
        SetBackColor(colour);
}

void frmQAP::FontClicked()
{
    FontDialogDefaults defaults;
    // The font dialog shows no transparency and caps the size at 72.
    defaults.transparencyEnabled = false;
    defaults.maxSize = 72;
    // When PickFont returns false, nothing is stored or redrawn.
    if (!PickFont(this, format_, defaults))
        return;
    StoreRecord();
    ShowSample();
}

void frmQAP::DefaultsClicked()
{
    // Defaults: transparency 0, white backing, margins 4, width 60, height 27, spacing 0, centred,
    // picture type, both auto sizes on.
    nBlendT->SetValue(0);
    SetBackColor(kWhite);
    nBorderX->SetValue(4);
    nBorderY->SetValue(4);
    nWidth->SetValue(60);
    nHeight->SetValue(27);
    nInter->SetValue(0);
    cboAlign->setCurrentIndex(kCentred);
    // Written explicitly in case the list already showed the centred entry.
    WriteCProp(Index(kAlign), kCentred);
    // The type is applied before the auto boxes so their ApplyType calls see the picture type.
    TypeClicked(0);
    chkAutoH->setChecked(true);
    AutoHClicked();
    chkAutoW->setChecked(true);
    AutoWClicked();
    ShowSample();
}
