/*
 * Builds and runs the standard-labels editor for one slide. It has two group boxes of
 * check-box-and-text pairs for the idle-time and game-time labels, the "Верно" controls, spacing
 * and "none" switches, and a sample of the label font. Like the DEFIS dialog it edits live: every
 * toggle writes a numeric property through WriteCProp and every text a text property through
 * WriteTProp or Change. Init loads everything inside one LoadingScope and reads the game type,
 * which decides the DEFIS rules. The font is kept in format_, changed through PickFont and stored
 * as the slide's HintExt record.
 */
#include "dialogs/frmHints.h"
#include "dialogs/Sula.h"
#include "dialogs/frmFont.h"
#include "dialogs/format_record.h"
#include "dialogs/property_lists.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "platform/doc_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The default background colour handed to the font dialog for these labels.
constexpr int kDefaultHintBack = 0xD9FFFF;

QLineEdit* LabelBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // Texts are limited to 72 characters; the box is made wide enough for 36 'n' characters in its
    // own font.
    box->setMaxLength(72);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('n'))));
    return box;
}

} // namespace

frmHints::frmHints(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Стандартные надписи"));

    fraIdle = new QGroupBox(QStringLiteral("Надписи времени ожидания"), this);
    fraRun = new QGroupBox(QStringLiteral("Надписи времени игры"), this);
    chkUseIdleQ = new QCheckBox(QStringLiteral("Использовать вопрос"), fraIdle);
    tIdleQuest = LabelBox(fraIdle);
    chkUseIdleA = new QCheckBox(QStringLiteral("Использовать ответ"), fraIdle);
    tIdleAnser = LabelBox(fraIdle);
    chkUseIdleH = new QCheckBox(QStringLiteral("Использовать подсказку"), fraIdle);
    // These check states hold only until Init shows the slide's own switches.
    chkUseIdleH->setChecked(true);
    tIdleHint = LabelBox(fraIdle);
    chkUseRunH = new QCheckBox(QStringLiteral("Использовать подсказку"), fraRun);
    tRunHint = LabelBox(fraRun);
    chkUseRunQ = new QCheckBox(QStringLiteral("Использовать вопрос"), fraRun);
    chkUseRunQ->setChecked(true);
    tRunQuest = LabelBox(fraRun);
    chkUseRunA = new QCheckBox(QStringLiteral("Использовать ответ"), fraRun);
    chkUseRunA->setChecked(true);
    tRunAnser = LabelBox(fraRun);

    chkOutSpace = new QCheckBox(QStringLiteral("Окружать пробелами"), this);
    chkUseRight = new QCheckBox(QStringLiteral("Надпись ") + QChar(0x00AB) + QStringLiteral("Верно") + QChar(0x00BB), this);
    chkRightAuto = new QCheckBox(QStringLiteral("Размещать автоматически"), this);
    // Enabled only while the "Верно" label is used, as UseRightClicked keeps it.
    chkRightAuto->setEnabled(false);
    tRight = new QLineEdit(this);
    tRight->setMaxLength(72);
    chkUseNothing = new QCheckBox(QStringLiteral("Не использовать стандартные надписи"), this);
    ssFont = new Sula(this);
    ssFont->setMinimumSize(120, 40);
    cmdFont = new QPushButton(QStringLiteral("Шрифт"), this);
    cmdDefAll = new QPushButton(QStringLiteral("По умолчанию"), this);
    cmdDefAll->setToolTip(QStringLiteral("Установить все надписи по умолчанию"));
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdFont, cmdDefAll, cmdClose})
        button->setAutoDefault(false);

    for (QGroupBox* frame : {fraIdle, fraRun}) {
        auto* layout = new QGridLayout(frame);
        // Both frames get three rows, in this order: idle question, answer and hint; game hint,
        // question and answer.
        const auto boxes = frame == fraIdle
            ? std::array<std::pair<QCheckBox*, QLineEdit*>, 3>{{{chkUseIdleQ, tIdleQuest}, {chkUseIdleA, tIdleAnser}, {chkUseIdleH, tIdleHint}}}
            : std::array<std::pair<QCheckBox*, QLineEdit*>, 3>{{{chkUseRunH, tRunHint}, {chkUseRunQ, tRunQuest}, {chkUseRunA, tRunAnser}}};
        for (int row = 0; row < 3; ++row) {
            layout->addWidget(boxes[size_t(row)].first, row, 0);
            layout->addWidget(boxes[size_t(row)].second, row, 1);
        }
    }
    auto* right = new QGridLayout;
    right->addWidget(chkUseRight, 0, 0);
    right->addWidget(tRight, 0, 1);
    right->addWidget(chkRightAuto, 1, 0, 1, 2);
    right->addWidget(chkOutSpace, 2, 0, 1, 2);
    right->addWidget(chkUseNothing, 3, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(fraIdle);
    left->addWidget(fraRun);
    left->addLayout(right);
    PlaceBesideButtons(left, {ssFont, cmdFont, cmdDefAll}, cmdClose);

    // Toggling a Use box enables or disables its text and writes its flag as 1 or 0. Since toggled
    // also fires on setChecked from code whenever the state changes, UseNothingClicked and
    // DefaultsClicked go through here too.
    for (const UsePair& pair : UsePairs()) {
        SelectAllOnFocus(pair.text);
        connect(pair.box, &QCheckBox::toggled, this, [this, pair](bool on) {
            pair.text->setEnabled(on);
            WriteCProp(pair.useIndex, on ? 1 : 0);
        });
    }
    // tIdleAnser is left out here; its own handler below writes the idle answer and the order
    // label in one Change.
    const std::pair<QLineEdit*, int> texts[] = {{tIdleQuest, TP::IdleQuest}, {tIdleHint, TP::IdleHint},
                                                {tRunHint, TP::RunHint},     {tRunQuest, TP::RunQuest},
                                                {tRunAnser, TP::RunAnser},   {tRight, TP::RightText}};
    for (const auto& [box, index] : texts)
        connect(box, &QLineEdit::textChanged, this, [this, index = index](const QString& text) { WriteTProp(index, text); });
    // In DEFIS the answer-order label always carries the idle-time answer text.
    connect(tIdleAnser, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Texts set by Init are not written back.
        if (Loading())
            return;
        const std::string value = ToStd(text);
        const bool defis = gameType_ == GameType::Defis;
        Change([&value, defis](TAGame& doc) {
            doc.SetTProp(TP::IdleAnser, value);
            if (defis)
                doc.SetTProp(TP::DefisOrder, value);
        });
    });
    connect(chkOutSpace, &QCheckBox::toggled, this, [this](bool on) { WriteCProp(CP::OutSpace, on ? 1 : 0); });
    connect(chkRightAuto, &QCheckBox::toggled, this, [this](bool on) { WriteCProp(CP::RightAuto, on ? 1 : 0); });
    // Toggled rather than clicked, so a setChecked in Init or DefaultsClicked that changes the
    // state also runs these handlers.
    connect(chkUseRight, &QCheckBox::toggled, this, &frmHints::UseRightClicked);
    connect(chkUseNothing, &QCheckBox::toggled, this, &frmHints::UseNothingClicked);
    connect(cmdFont, &QPushButton::clicked, this, &frmHints::FontClicked);
    connect(cmdDefAll, &QPushButton::clicked, this, &frmHints::DefaultsClicked);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

std::array<frmHints::UsePair, 6> frmHints::UsePairs() const
{
    return {{{chkUseIdleQ, tIdleQuest, CP::UseIdleQ},
             {chkUseIdleA, tIdleAnser, CP::UseIdleA},
             {chkUseIdleH, tIdleHint, CP::UseIdleH},
             {chkUseRunH, tRunHint, CP::UseRunH},
             {chkUseRunQ, tRunQuest, CP::UseRunQ},
             {chkUseRunA, tRunAnser, CP::UseRunA}}};
}

void frmHints::Init()
{
    const TAGame& doc = Slide();
    LoadingScope loading(*this);
    // The game type is kept for the idle-answer handler and DefaultsClicked. Under DEFIS the
    // stored "Верно" switches are ignored: automatic placement is forced on and the label is
    // forced off, locked and empty.
    gameType_ = doc.CPropLong(CP::Algorithm);
    if (gameType_ == GameType::Defis) {
        chkRightAuto->setChecked(true);
        chkUseRight->setChecked(false);
        chkUseRight->setEnabled(false);
        tRight->clear();
    } else {
        ShowSwitch(chkRightAuto, doc.CPropLong(CP::RightAuto));
        ShowSwitch(chkUseRight, doc.CPropLong(CP::UseRight));
        tRight->setText(ToQt(doc.TProp(TP::RightText)));
    }
    ShowSwitch(chkOutSpace, doc.CPropLong(CP::OutSpace));
    ShowSwitch(chkUseIdleH, doc.CPropLong(CP::UseIdleH));
    ShowSwitch(chkUseIdleQ, doc.CPropLong(CP::UseIdleQ));
    ShowSwitch(chkUseIdleA, doc.CPropLong(CP::UseIdleA));
    ShowSwitch(chkUseRunH, doc.CPropLong(CP::UseRunH));
    ShowSwitch(chkUseRunQ, doc.CPropLong(CP::UseRunQ));
    ShowSwitch(chkUseRunA, doc.CPropLong(CP::UseRunA));
    tIdleQuest->setText(ToQt(doc.TProp(TP::IdleQuest)));
    tIdleAnser->setText(ToQt(doc.TProp(TP::IdleAnser)));
    tIdleHint->setText(ToQt(doc.TProp(TP::IdleHint)));
    tRunHint->setText(ToQt(doc.TProp(TP::RunHint)));
    tRunQuest->setText(ToQt(doc.TProp(TP::RunQuest)));
    tRunAnser->setText(ToQt(doc.TProp(TP::RunAnser)));
    ReadFormat();
    ShowFormat();
}

void frmHints::ReadFormat()
{
    format_ = FontRecord(Slide().HintExt());
}

void frmHints::ShowFormat()
{
    ShowOnSample(*ssFont, format_);
}

void frmHints::UseRightClicked()
{
    // Using the label only unlocks automatic placement. Dropping it forces placement back to
    // automatic and locks the switch, which writes RightAuto through its own handler before
    // UseRight is written.
    if (chkUseRight->isChecked()) {
        chkRightAuto->setEnabled(true);
    } else {
        chkRightAuto->setChecked(true);
        chkRightAuto->setEnabled(false);
    }
    WriteCProp(CP::UseRight, chkUseRight->isChecked() ? 1 : 0);
}

void frmHints::UseNothingClicked()
{
    const bool nothing = chkUseNothing->isChecked();
    // Checking "none" first clears every Use box, each of which writes its flag as 0 and disables
    // its text; unchecking re-enables the boxes and frames but leaves the boxes off.
    if (nothing)
        for (const UsePair& pair : UsePairs())
            pair.box->setChecked(false);
    for (const UsePair& pair : UsePairs())
        pair.box->setEnabled(!nothing);
    fraIdle->setEnabled(!nothing);
    fraRun->setEnabled(!nothing);
    WriteCProp(CP::UseNothing, nothing ? 1 : 0);
}

void frmHints::FontClicked()
{
    FontDialogDefaults defaults;
    defaults.backColor = kDefaultHintBack;
    // When PickFont returns false nothing is written. Otherwise format_ is converted with
    // SlideRecord into the slide's HintExt and the sample is drawn again.
    if (!PickFont(this, format_, defaults))
        return;
    const frmFont::Record chosen = format_;
    Change([&chosen](TAGame& doc) { doc.SetHintExt(SlideRecord(chosen)); });
    ShowFormat();
}

void frmHints::DefaultsClicked()
{
    // Reloads format_ from the slide, so the font is not reset here.
    ReadFormat();
    // "none" is cleared first: through UseNothingClicked this re-enables the Use boxes and frames,
    // so the switches set below stay as set.
    chkUseNothing->setChecked(false);
    // The idle hint is on by default only for DEFIS; every other switch takes a fixed default.
    chkUseIdleH->setChecked(gameType_ == GameType::Defis);
    chkUseIdleQ->setChecked(true);
    chkUseIdleA->setChecked(true);
    chkOutSpace->setChecked(true);
    chkUseRunH->setChecked(true);
    chkUseRunQ->setChecked(false);
    chkUseRunA->setChecked(false);
    if (gameType_ == GameType::Defis) {
        chkUseRight->setChecked(false);
        chkUseRight->setEnabled(false);
        tRight->clear();
    } else {
        chkUseRight->setChecked(true);
        chkUseRight->setEnabled(true);
        tRight->setText(QStringLiteral("Верно"));
    }
    // Default idle answer, idle hint and game hint per game type, indexed by gameType_ 0 to 3;
    // type 0 keeps all three texts.
    struct Texts {
        const char* idleAnser;
        const char* idleHint;
        const char* runHint;
    };
    // nullptr: the box keeps its text.
    static const Texts byType[4] = {
        {nullptr, nullptr, nullptr},
        {"Ответ", "", "Выберите ответ"},
        {"Порядок ответов", "Нажмите ответы один за другим", "Нажмите ответы в правильном порядке"},
        {"Ответ", "", "Введите ответ ИЛИ нажмите Enter"},
    };
    const Texts none{nullptr, nullptr, nullptr};
    // Any other game type, e.g. 5, keeps all three texts as well.
    const Texts& texts = gameType_ >= 0 && gameType_ <= 3 ? byType[gameType_] : none;
    // The question labels and the game answer label always get fixed texts; each setText writes
    // through the text handlers.
    tIdleQuest->setText(QStringLiteral("Вопрос"));
    if (texts.idleAnser)
        tIdleAnser->setText(QString::fromUtf8(texts.idleAnser));
    if (texts.idleHint)
        tIdleHint->setText(QString::fromUtf8(texts.idleHint));
    tRunQuest->setText(QStringLiteral("Вопрос"));
    tRunAnser->setText(QStringLiteral("Ответ"));
    if (texts.runHint)
        tRunHint->setText(QString::fromUtf8(texts.runHint));
    // The wrong-answer text has no box in this dialog, so it is written to the slide directly.
    Change([](TAGame& doc) { doc.SetTProp(TP::WrongText, "Неправильно"); });
    ShowFormat();
}
