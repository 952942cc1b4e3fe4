/*
 * Builds and runs the DEFIS placement editor: three group boxes of Number boxes, two lone boxes
 * and two check boxes, each bound to one slide property, so a change goes to Write and from there
 * to Change on the TAGame. Init loads the stored values inside a LoadingScope. Meanwhile Write
 * asks for no redraw and the left-margin handler writes nothing. Init then sets up the block box
 * from the functions given to SetBlockView. The three "По умолчанию" buttons only set box values,
 * so their effect reaches the slide through the same Change handlers.
 */
#include "dialogs/frmDEFIS.h"

#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Default top of the game-time answers: GameTop picks 450 while the hint check box is on and 340
// while it is off.
constexpr int kGameTopWithHint = 450;
constexpr int kGameTop = 340;

// Rows of labelled boxes and, below them, the group's "По умолчанию".
QPushButton* FillGroup(QGroupBox* group, std::initializer_list<std::pair<const char*, Number*>> rows)
{
    // Each label sits in column 0 with its box as buddy, so the label's mnemonic focuses the box;
    // the boxes go left-aligned in column 1.
    auto* layout = new QGridLayout(group);
    int row = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), group);
        label->setBuddy(box);
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row++, 1, Qt::AlignLeft);
    }
    auto* defaults = new QPushButton(QStringLiteral("По умолчанию"), group);
    defaults->setToolTip(QStringLiteral("Установить размещение по умолчанию"));
    defaults->setAutoDefault(false);
    // The button spans both columns in the row after the last box, e.g. row 2 for a two-box group;
    // the caller connects it.
    layout->addWidget(defaults, row, 0, 1, 2, Qt::AlignRight);
    return defaults;
}

}  // namespace

frmDEFIS::frmDEFIS(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Параметры DEFIS"));
    chkHasQuest = new QCheckBox(QStringLiteral("Картинка вопроса"), this);
    chkHasQuest->setChecked(true);
    fraQuest = new QGroupBox(QStringLiteral("Картинка вопроса"), this);
    nQuestX = NewNumber(fraQuest, 700);
    nQuestY = NewNumber(fraQuest, 400);
    cmdQuestDef = FillGroup(fraQuest, {{"Отступ слева:", nQuestX}, {"Отступ сверху:", nQuestY}});
    fraAnser = new QGroupBox(QStringLiteral("Картинки ответов - просмотр"), this);
    nAnserT = NewNumber(fraAnser, 400);
    nAnserL = NewNumber(fraAnser, 700);
    nAnserR = NewNumber(fraAnser, 700);
    nAnserX = NewNumber(fraAnser, 700);
    nAnserY = NewNumber(fraAnser, 100);
    cmdAnserDef = FillGroup(fraAnser, {{"Отступ сверху:", nAnserT},
                                       {"Отступ слева:", nAnserL},
                                       {"Отступ справа:", nAnserR},
                                       {"Между ширина:", nAnserX},
                                       {"Между высота:", nAnserY}});
    fraDefis = new QGroupBox(QStringLiteral("Картинки ответов - игра"), this);
    nDefisT = NewNumber(fraDefis, 500);
    nDefisX = NewNumber(fraDefis, 100, 5);
    nDefisY = NewNumber(fraDefis, 100, 5);
    cmdDefisDef = FillGroup(fraDefis, {{"Отступ сверху:", nDefisT}, {"Между ширина:", nDefisX}, {"Между высота:", nDefisY}});
    chkRunDefis = new QCheckBox(QStringLiteral("Подсказка времени игры под ответами"), this);
    nHDeltaY = NewNumber(this, 32, 5);
    nBlock = NewNumber(this, 10000);
    nBlock->setToolTip(QStringLiteral("Текущий блок"));
    cmdOk = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdOk->setAutoDefault(false);

    auto* bottom = new QGridLayout;
    const std::pair<const char*, Number*> lone[] = {{"Смещение стандартных надписей:", nHDeltaY},
                                                    {"Текущий блок:", nBlock}};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(QString::fromUtf8(lone[row].first), this);
        label->setBuddy(lone[row].second);
        bottom->addWidget(label, row, 0);
        bottom->addWidget(lone[row].second, row, 1, Qt::AlignLeft);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(chkHasQuest);
    left->addWidget(fraQuest);
    left->addWidget(fraAnser);
    auto* right = new QVBoxLayout;
    right->addWidget(fraDefis);
    right->addWidget(chkRunDefis);
    right->addLayout(bottom);
    right->addStretch(1);
    auto* content = new QHBoxLayout;
    content->addLayout(left);
    content->addLayout(right);
    PlaceBesideButtons(content, {}, cmdOk);

    // Box-to-property pairs for the change handlers; nBlock is left out because it picks the block
    // shown, not a slide value.
    const std::pair<Number*, int> boxes[] = {
        {nQuestX, CP::DefisQuestX}, {nQuestY, CP::DefisQuestY}, {nAnserT, CP::DefisAnserT},
        {nAnserL, CP::DefisAnserL}, {nAnserR, CP::DefisAnserR}, {nAnserX, CP::DefisAnserX},
        {nAnserY, CP::DefisAnserY}, {nDefisT, CP::DefisT},      {nDefisX, CP::DefisX},
        {nDefisY, CP::DefisY},      {nHDeltaY, CP::HDeltaY}};
    // The init-captures copy each pair's members, since a structured binding cannot be captured by
    // name before C++20.
    for (const auto& [box, index] : boxes)
        connect(box, &Number::Change, this, [this, box = box, index = index] {
            // A left margin beyond the box's range stays in the slide until the user changes it.
            if (!(Loading() && box == nAnserL))
                Write(index, box->Value());
        });
    connect(chkHasQuest, &QCheckBox::clicked, this, &frmDEFIS::HasQuestClicked);
    connect(chkRunDefis, &QCheckBox::clicked, this, &frmDEFIS::RunDefisClicked);
    // Default placements: the question picture at 60 and 120; the viewing answers with top 180,
    // sides 60 and gaps 1; the game answers at GameTop with gaps 8 and 4.
    connect(cmdQuestDef, &QPushButton::clicked, this, [this] {
        nQuestX->SetValue(60);
        nQuestY->SetValue(120);
    });
    connect(cmdAnserDef, &QPushButton::clicked, this, [this] {
        nAnserT->SetValue(180);
        nAnserL->SetValue(60);
        nAnserR->SetValue(60);
        nAnserX->SetValue(1);
        nAnserY->SetValue(1);
    });
    connect(cmdDefisDef, &QPushButton::clicked, this, [this] {
        nDefisT->SetValue(GameTop());
        nDefisX->SetValue(8);
        nDefisY->SetValue(4);
    });
    // The box value is turned into an int with RoundHalfEven before the block is shown; with no
    // show function set, nothing happens.
    connect(nBlock, &Number::Change, this, [this] {
        if (showBlock_)
            showBlock_(int(RoundHalfEven(nBlock->Value())));
    });
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::close);
}

void frmDEFIS::SetBlockView(std::function<int()> current, std::function<void(int)> show)
{
    currentBlock_ = std::move(current);
    showBlock_ = std::move(show);
}

int frmDEFIS::GameTop() const
{
    return chkRunDefis->isChecked() ? kGameTopWithHint : kGameTop;
}

// Each edit sets one numeric property by index; a user change redraws the whole canvas.
void frmDEFIS::Write(int index, double value)
{
    // While loading a stored value is only written back clamped; the caller draws afterwards.
    Change([index, value](TAGame& doc) { doc.SetCProp(index, value); },
           Loading() ? SlideEditor::Redraw::None : SlideEditor::Redraw::Whole);
}

void frmDEFIS::Init()
{
    const TAGame& doc = Slide();
    {
        LoadingScope loading(*this);
        const std::pair<Number*, int> boxes[] = {
            {nAnserT, CP::DefisAnserT}, {nAnserL, CP::DefisAnserL}, {nAnserR, CP::DefisAnserR},
            {nAnserX, CP::DefisAnserX}, {nAnserY, CP::DefisAnserY}, {nQuestX, CP::DefisQuestX},
            {nQuestY, CP::DefisQuestY}, {nDefisX, CP::DefisX},      {nDefisY, CP::DefisY}};
        for (const auto& [box, index] : boxes)
            box->SetValue(doc.CPropDouble(index));
        // The two switches run their handlers, which enable the question group and write both
        // flags back. nDefisT is loaded after RunDefisClicked, and under loading that handler
        // leaves it alone, so the stored top is kept rather than the GameTop default.
        chkHasQuest->setChecked(doc.CPropLong(CP::HasQuest) != 0);
        HasQuestClicked();
        chkRunDefis->setChecked(doc.CPropLong(CP::RunDefis) != 0);
        RunDefisClicked();
        nDefisT->SetValue(doc.CPropDouble(CP::DefisT));
        nHDeltaY->SetValue(doc.CPropDouble(CP::HDeltaY));
    }
    // When the caller shows block 0, the overview, the box starts at block 1 if blocks exist: for
    // 3 blocks it gets minimum 1, value 1 and maximum 3. With no blocks, minimum, value and
    // maximum are all 0. A nonzero current block keeps the box's minimum as it is.
    const int count = doc.BlockCount();
    int current = currentBlock_ ? currentBlock_() : 0;
    if (current == 0) {
        nBlock->SetMinValue(count > 0 ? 1 : 0);
        if (count > 0)
            current = 1;
    }
    nBlock->SetValue(current);
    nBlock->SetMaxValue(count);
}

void frmDEFIS::HasQuestClicked()
{
    // Called by the check box and by Init; the question group can be edited only while the picture
    // is on, and the flag is written as 1 or 0.
    const bool on = chkHasQuest->isChecked();
    fraQuest->setEnabled(on);
    Write(CP::HasQuest, on ? 1 : 0);
}

void frmDEFIS::RunDefisClicked()
{
    Write(CP::RunDefis, chkRunDefis->isChecked() ? 1 : 0);
    // Outside loading, switching the hint moves the game top to its default, e.g. checking sets
    // 450 and unchecking sets 340, replacing any top the user typed.
    if (!Loading())
        nDefisT->SetValue(GameTop());
}
