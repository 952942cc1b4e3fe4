/*
 * Builds the frame-colours dialog: a preview and a choose button per colour, a two-layer shutter
 * preview and four width boxes. Each button runs PickInto, which shows the chosen colour and
 * writes it through Change; each width box writes its rounded value on its Change signal, the
 * DEFIS width also re-insetting the shutter. Init loads previews and boxes from the slide, and
 * DefaultsClicked restores the five frame colours and three widths.
 */
#include "dialogs/frmBrds.h"
#include "dialogs/pick_color.h"
#include "dialogs/property_lists.h"

#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A slide property index with the colour PickColor offers as default and DefaultsClicked restores.
struct FrameColour {
    int property;
    int defaultColour;
};
constexpr FrameColour kSelect{CP::SelectColor, 0x0080FF};
constexpr FrameColour kRight{CP::RightColor, 0xF08000};
constexpr FrameColour kWrong{CP::WrongColor, 0x0000FF};
constexpr FrameColour kHint{CP::HintColor, 0xFF8000};
constexpr FrameColour kTouch{CP::TouchColor, 0xA000C0};
constexpr FrameColour kCloseBack{CP::CloseBackColor, 0xE0E9ED};
constexpr FrameColour kClose{CP::CloseColor, 0};

// Both shutter layers start at this size; LayoutShutter then insets the inner one.
constexpr QSize kShutterSize(110, 56);

QLabel* Preview(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setMinimumSize(110, 24);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton* ChooseButton(const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setToolTip(toolTip);
    // Enter in the dialog does not click a choose button.
    button->setAutoDefault(false);
    // Wide enough for four dots plus 12 pixels, a little more than its own three-dot text.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    return button;
}

Number* WidthBox(int maximum, QWidget* parent)
{
    auto* box = new Number(parent);
    box->SetMaxValue(maximum);
    box->SetLargeChange(1);
    return box;
}

} // namespace

void ShowPreviewColour(QLabel* preview, int colour)
{
    QPalette palette = preview->palette();
    // The stored colour number becomes a QColor through ColorFromRef; Preview turned on background
    // filling, so the Window role shows.
    palette.setColor(QPalette::Window, ColorFromRef(colour));
    preview->setPalette(palette);
}

frmBrds::frmBrds(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Рамки выделения"));

    sSelect = Preview(QStringLiteral("Выделение"), this);
    cmdSelect = ChooseButton(QStringLiteral("Выбрать цвет выделения"), this);
    sRight = Preview(QStringLiteral("Правильно"), this);
    cmdRight = ChooseButton(QStringLiteral("Выбрать цвет правильного ответа"), this);
    sWrong = Preview(QStringLiteral("Неверно"), this);
    cmdWrong = ChooseButton(QStringLiteral("Выбрать цвет ошибочного ответа"), this);
    sHint = Preview(QStringLiteral("Подсказка"), this);
    cmdHint = ChooseButton(QStringLiteral("Выбрать цвет подсказки"), this);
    sTOUCH = Preview(QStringLiteral("Рамка TOUCH"), this);
    cmdTOUCH = ChooseButton(QStringLiteral("Выбрать цвет подсказки"), this);

    // The shutter preview: the inner rectangle over the outer one, inset by the DEFIS frame width.
    auto* shutter = new QWidget(this);
    shutter->setFixedSize(kShutterSize);
    // sCloseBC fills the whole shutter as the frame; sCloseColor lies over it and is shrunk by the
    // DEFIS width.
    sCloseBC = Preview(QString(), shutter);
    sCloseBC->setGeometry(QRect(QPoint(0, 0), kShutterSize));
    sCloseColor = Preview(QStringLiteral("DEFIS"), shutter);
    // The minimum is cleared so the inner layer can shrink below 110 by 24 when the frame is wide.
    sCloseColor->setMinimumSize(0, 0);
    sCloseColor->setGeometry(QRect(QPoint(0, 0), kShutterSize));
    cmdCloseBC = ChooseButton(QStringLiteral("Выбрать цвет рамки"), this);
    cmdCloseC = ChooseButton(QStringLiteral("Выбрать цвет заслонки"), this);

    nBorder1 = WidthBox(12, this);
    nBorder2 = WidthBox(12, this);
    nTOUCH = WidthBox(12, this);
    nCloseBorder = WidthBox(6, this);
    cmdDefaultColors = new QPushButton(QStringLiteral("По умолчанию"), this);
    cmdDefaultColors->setToolTip(QStringLiteral("Установить параметры выделения по умолчанию"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdDefaultColors, cmdClose})
        button->setAutoDefault(false);

    auto* colours = new QGridLayout;
    int row = 0;
    for (const auto& [preview, button] : {std::pair{sSelect, cmdSelect}, std::pair{sRight, cmdRight},
                                          std::pair{sWrong, cmdWrong}, std::pair{sHint, cmdHint},
                                          std::pair{sTOUCH, cmdTOUCH}}) {
        colours->addWidget(preview, row, 0);
        colours->addWidget(button, row, 1);
        ++row;
    }
    // The shutter spans the two rows of its two buttons.
    colours->addWidget(shutter, row, 0, 2, 1);
    colours->addWidget(cmdCloseC, row, 1);
    colours->addWidget(cmdCloseBC, row + 1, 1);

    auto* widths = new QGridLayout;
    row = 0;
    for (const auto& [caption, box] : {std::pair{"Ширина рамки выделения:", nBorder1},
                                       std::pair{"Ширина рамки подсветки:", nBorder2},
                                       std::pair{"Ширина рамки TOUCH:", nTOUCH},
                                       std::pair{"Ширина рамки DEFIS:", nCloseBorder}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        widths->addWidget(label, row, 0);
        widths->addWidget(box, row, 1);
        ++row;
    }
    // The stretch row pushes the two buttons to the bottom of the column.
    widths->setRowStretch(row, 1);
    widths->addWidget(cmdDefaultColors, row + 1, 0, 1, 2);
    widths->addWidget(cmdClose, row + 2, 0, 1, 2);

    auto* top = new QHBoxLayout(this);
    top->addLayout(colours);
    top->addSpacing(12);
    top->addLayout(widths);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Each row binds a choose button to its preview and the property it writes.
    const std::tuple<QPushButton*, QLabel*, FrameColour> pickers[] = {
        {cmdSelect, sSelect, kSelect}, {cmdRight, sRight, kRight},           {cmdWrong, sWrong, kWrong},
        {cmdHint, sHint, kHint},       {cmdTOUCH, sTOUCH, kTouch},           {cmdCloseBC, sCloseBC, kCloseBack},
        {cmdCloseC, sCloseColor, kClose}};
    for (const auto& [button, preview, colour] : pickers)
        connect(button, &QPushButton::clicked, this,
                [this, preview = preview, colour = colour] { PickInto(preview, colour.property, colour.defaultColour); });
    const std::pair<Number*, int> boxes[] = {
        {nBorder1, CP::Border1}, {nBorder2, CP::Border2}, {nTOUCH, CP::TouchBorder}};
    for (const auto& [box, index] : boxes)
        connect(box, &Number::Change, this, [this, box = box, index = index] {
            // The clamped value goes to the slide also while the dialog opens.
            const int value = int(RoundHalfEven(box->Value()));
            Change([index, value](TAGame& doc) { doc.SetCProp(index, value); });
        });
    connect(nCloseBorder, &Number::Change, this, [this] {
        // The shutter preview is re-inset before the width is written.
        LayoutShutter();
        const int value = int(RoundHalfEven(nCloseBorder->Value()));
        Change([value](TAGame& doc) { doc.SetCProp(CP::CloseBorder, value); });
    });
    connect(cmdDefaultColors, &QPushButton::clicked, this, &frmBrds::DefaultsClicked);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmBrds::Init()
{
    const TAGame& doc = Slide();
    LoadingScope loading(*this);
    // The inner shutter gets its two-line caption here, replacing the constructor's one-word text.
    sCloseColor->setText(QStringLiteral("Заслонка\nDEFIS"));
    nBorder1->SetValue(doc.CPropDouble(CP::Border1));
    nBorder2->SetValue(doc.CPropDouble(CP::Border2));
    nTOUCH->SetValue(doc.CPropDouble(CP::TouchBorder));
    const std::pair<QLabel*, int> previews[] = {
        {sSelect, CP::SelectColor}, {sRight, CP::RightColor},         {sWrong, CP::WrongColor},
        {sHint, CP::HintColor},     {sTOUCH, CP::TouchColor},         {sCloseBC, CP::CloseBackColor},
        {sCloseColor, CP::CloseColor}};
    for (const auto& [preview, index] : previews)
        ShowPreviewColour(preview, doc.CPropLong(index));
    // The DEFIS width is loaded last, after the shutter previews.
    nCloseBorder->SetValue(doc.CPropDouble(CP::CloseBorder));
}

void frmBrds::PickInto(QLabel* preview, int property, int defaultColour)
{
    // A negative result means no colour was chosen; the preview and slide stay as they were.
    const int chosen = PickColor(Slide().CPropLong(property), defaultColour, pos());
    if (chosen < 0)
        return;
    ShowPreviewColour(preview, chosen);
    Change([property, chosen](TAGame& doc) { doc.SetCProp(property, chosen); });
}

void frmBrds::LayoutShutter()
{
    const int w = int(RoundHalfEven(nCloseBorder->Value()));
    const QRect outer = sCloseBC->geometry();
    // With the 110 by 56 shutter and width 6 the inner layer is at 6,6 and 98 by 44; std::max
    // keeps both sizes from going negative.
    sCloseColor->setGeometry(outer.left() + w, outer.top() + w, std::max(0, outer.width() - 2 * w),
                             std::max(0, outer.height() - 2 * w));
}

void frmBrds::DefaultsClicked()
{
    const std::pair<QLabel*, FrameColour> resets[] = {
        {sSelect, kSelect}, {sRight, kRight}, {sWrong, kWrong}, {sHint, kHint}, {sTOUCH, kTouch}};
    // All five colours go to the slide in one Change; the shutter colours and the DEFIS width are
    // not reset.
    Change([&resets](TAGame& doc) {
        for (const auto& [preview, colour] : resets)
            doc.SetCProp(colour.property, colour.defaultColour);
    });
    for (const auto& [preview, colour] : resets)
        ShowPreviewColour(preview, colour.defaultColour);
    // The widths are set on the boxes rather than on the slide directly.
    nBorder1->SetValue(3);
    nBorder2->SetValue(4);
    nTOUCH->SetValue(2);
}
