/*
 * Builds and runs the slide properties dialog. Each control writes its value to the slide as soon
 * as it changes, through Change, WriteCProp or WriteTProp. Init copies the slide's properties into
 * the controls inside a loading scope, so the handlers guarded by Loading() skip those updates.
 * Picking an algorithm stores it, and ApplyGameType then resets the timing, the label texts and
 * switches from kGameTypeDefaults, and sets which buttons are enabled. editorLock_ mirrors the
 * Lock property and blocks algorithm, identifier and question/answer look changes. The sub-dialogs
 * join this dialog's session before Init.
 */
#include "dialogs/frmProps.h"
#include "dialogs/frmBrds.h"
#include "dialogs/frmHints.h"
#include "dialogs/frmID.h"
#include "dialogs/frmQAP.h"
#include "dialogs/property_lists.h"

#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "platform/doc_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The texts one game type writes into the slide: six label texts and the DefisOrder text.
struct GameTypeDefaults {
    const char* idleQuest;
    const char* idleAnser;
    const char* idleHint;
    const char* runHint;
    const char* runQuest;
    const char* runAnser;
    const char* defisOrder;
};

// Indexed by the algorithm code 0..3, the range ApplyGameType checks before indexing. Row 0
// empties every text.
const GameTypeDefaults kGameTypeDefaults[4] = {
    {"", "", "", "", "", "", ""},
    {"Вопрос", "Ответ", "", "Выберите ответ", "Вопрос", "Ответ", ""},
    {"Вопрос", "Порядок ответов", "Нажмите ответы один за другим", "Нажмите ответы в правильном порядке", "Вопрос",
     "Ответ", "Порядок ответов"},
    {"Вопрос", "Ответ", "", "Введите ответ ИЛИ нажмите Enter", "Вопрос", "Ответ", ""},
};

} // namespace

frmProps::frmProps(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Свойства слайда"));

    auto* guidLabel = new QLabel(QStringLiteral("Уникальный идентификатор:"), this);
    tGUID = new QLineEdit(this);
    tGUID->setReadOnly(true);
    tGUID->setMaxLength(32);
    // The identifier is 32 characters long. The box is sized for 34 wide characters so the whole
    // identifier shows.
    tGUID->setMinimumWidth(tGUID->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('D'))));
    cmdNewID = new QPushButton(QStringLiteral("Новый ID"), this);

    auto* nameLabel = new QLabel(QStringLiteral("Название слайда (до 72 знаков):"), this);
    tSubtitle = new QLineEdit(this);
    tSubtitle->setMaxLength(72);
    cmdClearName = new QPushButton(QStringLiteral("x"), this);
    cmdClearName->setToolTip(QStringLiteral("Очистить поле названия слайда"));
    for (auto& button : cmdQuote) {
        // Each button starts with a placeholder caption. SetupInsertButtons sets the buttons up,
        // and ConnectInsertButtons makes them insert into tSubtitle.
        button = new QPushButton(QStringLiteral("0"), this);
        button->setToolTip(QStringLiteral("Вставить символ"));
    }
    SetupInsertButtons(cmdQuote);
    ConnectInsertButtons(cmdQuote, tSubtitle);
    SelectAllOnFocus(tSubtitle);

    auto* charsetLabel = new QLabel(QStringLiteral("Кодировка, используемая для свойств:"), this);
    cboCharset = new QComboBox(this);
    FillCharsetList(cboCharset);
    auto* algorithmLabel = new QLabel(QStringLiteral("Алгоритм:"), this);
    cboAlgorithm = new QComboBox(this);
    for (int code = 0; code <= 3; ++code)
        cboAlgorithm->addItem(GameTypeName(code), code);

    chkShuffle = new QCheckBox(QStringLiteral("Перемешивать ответы"), this);
    chkShuffleQ = new QCheckBox(QStringLiteral("Не перемешивать вопросы"), this);
    chkNoHints = new QCheckBox(QStringLiteral("Никогда не показывать ответ"), this);
    chkLock = new QCheckBox(QStringLiteral("Заблокировано"), this);

    auto* timeLabel = new QLabel(QStringLiteral("Время на пять (десятые доли секунды):"), this);
    nTime5 = new Number(this);
    // Tenths of a second, 0..100, starting at 10.
    nTime5->SetMaxValue(100);
    nTime5->SetLargeChange(5);
    nTime5->SetValue(10);
    timeLabel->setBuddy(nTime5);
    auto* addedLabel = new QLabel(QStringLiteral("Число дополнительных вопросов:"), this);
    nAddedQuest = new Number(this);
    // At most 2 extra questions.
    nAddedQuest->SetMaxValue(2);
    nAddedQuest->SetLargeChange(1);
    addedLabel->setBuddy(nAddedQuest);

    cmdBorder = new QPushButton(QStringLiteral("Рамки выделения"), this);
    cmdBorder->setToolTip(QStringLiteral("Цвета и размер рамок выделения"));
    cmdHints = new QPushButton(QStringLiteral("Стандартные надписи"), this);
    cmdQuestProps = new QPushButton(QStringLiteral("Свойства вопроса"), this);
    cmdAnserProps = new QPushButton(QStringLiteral("Свойства ответа"), this);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdNewID, cmdClearName, cmdBorder, cmdHints, cmdQuestProps, cmdAnserProps, cmdClose})
        button->setAutoDefault(false);
    for (QPushButton* button : cmdQuote) {
        button->setAutoDefault(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8);
    }
    // The quote buttons already have their fixed width, so the clear button takes the same width.
    cmdClearName->setFixedWidth(cmdQuote[0]->width());

    // Layout: the identity of the slide on top, the game below, the dialog buttons at the right.
    auto* identity = new QGridLayout;
    identity->addWidget(guidLabel, 0, 0, 1, 2);
    identity->addWidget(tGUID, 1, 0);
    identity->addWidget(cmdNewID, 1, 1);
    identity->addWidget(nameLabel, 2, 0, 1, 2);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(tSubtitle, 1);
    nameRow->addWidget(cmdClearName);
    identity->addLayout(nameRow, 3, 0, 1, 2);
    auto* quotes = new QHBoxLayout;
    for (QPushButton* button : cmdQuote)
        quotes->addWidget(button);
    quotes->addStretch(1);
    identity->addLayout(quotes, 4, 0, 1, 2);
    identity->addWidget(charsetLabel, 5, 0, 1, 2);
    identity->addWidget(cboCharset, 6, 0, 1, 2);

    auto* game = new QGroupBox(QStringLiteral("Игра"), this);
    auto* gameLayout = new QGridLayout(game);
    gameLayout->addWidget(algorithmLabel, 0, 0);
    gameLayout->addWidget(cboAlgorithm, 0, 1);
    gameLayout->addWidget(timeLabel, 1, 0);
    gameLayout->addWidget(nTime5, 1, 1, Qt::AlignLeft);
    gameLayout->addWidget(addedLabel, 2, 0);
    gameLayout->addWidget(nAddedQuest, 2, 1, Qt::AlignLeft);
    gameLayout->addWidget(chkShuffle, 3, 0, 1, 2);
    gameLayout->addWidget(chkShuffleQ, 4, 0, 1, 2);
    gameLayout->addWidget(chkNoHints, 5, 0, 1, 2);
    gameLayout->addWidget(chkLock, 6, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addLayout(identity);
    left->addWidget(game);
    PlaceBesideButtons(left, {cmdBorder, cmdHints, cmdQuestProps, cmdAnserProps}, cmdClose);

    // activated fires only on a user's pick, so Init's programmatic selection does not re-run the
    // game-type defaults.
    connect(cboAlgorithm, &QComboBox::activated, this, &frmProps::AlgorithmPicked);
    connect(cboCharset, &QComboBox::currentIndexChanged, this, &frmProps::CharsetPicked);
    connect(tSubtitle, &QLineEdit::textChanged, this, [this](const QString& text) { WriteTProp(TP::Subtitle, text); });
    connect(tGUID, &QLineEdit::textChanged, this, &frmProps::GUIDChanged);
    connect(cmdClearName, &QPushButton::clicked, this, [this] {
        tSubtitle->clear();
        tSubtitle->setFocus();
    });
    connect(nTime5, &Number::Change, this, [this] { WriteCProp(CP::Time5, nTime5->Value()); });
    connect(nAddedQuest, &Number::Change, this, &frmProps::AddedQuestChanged);
    const std::pair<QCheckBox*, int> switches[] = {
        {chkShuffle, CP::Shuffle}, {chkShuffleQ, CP::ShuffleQ}, {chkNoHints, CP::NoHints}};
    for (const auto& [box, index] : switches)
        connect(box, &QCheckBox::toggled, this, [this, index = index](bool on) { WriteCProp(index, on ? 1 : 0); });
    // The lock goes through LockClicked so that editorLock_ stays in step with the slide.
    connect(chkLock, &QCheckBox::toggled, this, &frmProps::LockClicked);
    connect(cmdNewID, &QPushButton::clicked, this, &frmProps::NewID);
    connect(cmdBorder, &QPushButton::clicked, this, &frmProps::OpenBorders);
    connect(cmdHints, &QPushButton::clicked, this, &frmProps::OpenHints);
    connect(cmdQuestProps, &QPushButton::clicked, this, [this] { OpenLooks(0); });
    // Kind -1 opens the answer properties, 0 the question properties.
    connect(cmdAnserProps, &QPushButton::clicked, this, [this] { OpenLooks(-1); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmProps::Init()
{
    const TAGame& doc = Slide();
    // Read before the loading scope so the lock guards see the slide's state from the start. Only
    // 1 counts as locked; any other value reads as 0.
    editorLock_ = doc.CPropLong(CP::Lock) == 1 ? 1 : 0;
    {
        LoadingScope loading(*this);
        tGUID->setText(ToQt(doc.TProp(TP::GUID)));
        SelectByData(cboAlgorithm, doc.CPropLong(CP::Algorithm));
        SelectByData(cboCharset, doc.CPropLong(CP::Charset));
        // The charset is written even while loading: a charset the list lacks becomes the first entry's.
        CharsetPicked();
        tSubtitle->setText(ToQt(doc.TProp(TP::Subtitle)));
        nTime5->SetValue(doc.CPropDouble(CP::Time5));
        nAddedQuest->SetValue(doc.CPropDouble(CP::AddedQuest));
        ShowSwitch(chkShuffle, doc.CPropLong(CP::Shuffle));
        ShowSwitch(chkShuffleQ, doc.CPropLong(CP::ShuffleQ));
        ShowSwitch(chkNoHints, doc.CPropLong(CP::NoHints));
        ShowSwitch(chkLock, doc.CPropLong(CP::Lock));
    }
    // The lock box stays enabled only when the slide starts locked. An unlocked slide therefore
    // cannot be locked here, while a locked one can be unlocked and relocked during this session.
    chkLock->setEnabled(chkLock->isChecked());
    // Runs after the loading scope has closed.
    UpdateShuffleBoxes();
}

void frmProps::AlgorithmPicked(int index)
{
    // Index -1 means no entry.
    if (editorLock_ == 1 || index < 0 || Loading())
        return;
    const int code = cboAlgorithm->itemData(index).toInt();
    // The code must be stored first, because ApplyGameType reads the algorithm back from the
    // slide.
    Change([code](TAGame& doc) { doc.SetCProp(CP::Algorithm, code); });
    ApplyGameType();
}

void frmProps::ApplyGameType()
{
    if (Loading())
        return;
    const int type = Slide().CPropLong(CP::Algorithm);
    // Codes outside 0..3 would index past kGameTypeDefaults, so nothing is reset for them.
    if (type < 0 || type > 3)
        return;
    if (type == GameType::None) {
        nAddedQuest->setEnabled(false);
        nTime5->setEnabled(false);
        nTime5->SetValue(0);
    } else {
        // A playable type resets the extra questions to 0, which can be changed only for type A.
        // The time becomes 4 for Infis and 10 for the others.
        nAddedQuest->SetValue(0);
        nAddedQuest->setEnabled(type == GameType::A);
        nTime5->setEnabled(true);
        nTime5->SetValue(type == GameType::Infis ? 4 : 10);
    }
    // The table row for this type supplies every label text written below.
    const GameTypeDefaults& texts = kGameTypeDefaults[type];
    Change([type, &texts](TAGame& doc) {
        doc.SetTProp(TP::IdleQuest, texts.idleQuest);
        doc.SetTProp(TP::IdleAnser, texts.idleAnser);
        doc.SetTProp(TP::IdleHint, texts.idleHint);
        doc.SetTProp(TP::RunHint, texts.runHint);
        doc.SetTProp(TP::RunQuest, texts.runQuest);
        doc.SetTProp(TP::RunAnser, texts.runAnser);
        // Besides the texts, each type sets its own switches. Every branch writes DefisOrder from
        // the row.
        switch (type) {
        case GameType::None:
            doc.SetTProp(TP::DefisOrder, texts.defisOrder);
            doc.SetCProp(CP::HasQuest, 1);
            break;
        case GameType::Defis:
            doc.SetCProp(CP::UseRunA, 0);
            doc.SetCProp(CP::UseRunH, 1);
            doc.SetCProp(CP::UseRight, 0);
            doc.SetCProp(CP::RightAuto, 1);
            doc.SetTProp(TP::DefisOrder, texts.defisOrder);
            doc.SetCProp(CP::UseIdleH, 1);
            break;
        case GameType::Infis:
            doc.SetTProp(TP::DefisOrder, texts.defisOrder);
            doc.SetCProp(CP::AnserAutoW, 0);
            doc.SetCProp(CP::AnserAutoH, 0);
            break;
        default:
            doc.SetTProp(TP::DefisOrder, texts.defisOrder);
            break;
        }
    });
    // The frames, standard-label and question-look buttons need a playable type. The answer look
    // is open only to A and Defis.
    const bool playable = type != GameType::None;
    cmdHints->setEnabled(playable);
    cmdBorder->setEnabled(playable);
    cmdQuestProps->setEnabled(playable);
    cmdAnserProps->setEnabled(type == GameType::A || type == GameType::Defis);
    // Re-derives the shuffle boxes from the algorithm just written.
    UpdateShuffleBoxes();
}

void frmProps::UpdateShuffleBoxes()
{
    const TAGame& doc = Slide();
    // Re-enabled first, so each case only has to disable what it forbids.
    chkShuffleQ->setEnabled(true);
    switch (doc.CPropLong(CP::Algorithm)) {
    case GameType::None:
        chkShuffle->setChecked(false);
        chkShuffle->setEnabled(false);
        chkShuffleQ->setEnabled(false);
        break;
    case GameType::A:
        // Bare areas as answers cannot be shuffled.
        chkShuffle->setChecked(doc.CPropLong(CP::AnserType) != 2);
        chkShuffle->setEnabled(doc.CPropLong(CP::AnserType) != 2);
        // For example, AddedQuest 1 clears and disables ShuffleQ, since extra questions exclude
        // keeping the question order.
        if (doc.CPropLong(CP::AddedQuest) != 0) {
            chkShuffleQ->setChecked(false);
            chkShuffleQ->setEnabled(false);
        }
        break;
    case GameType::Defis:
    case GameType::Infis:
        // Defis and Infis always shuffle answers, and the user cannot turn that off.
        chkShuffle->setChecked(true);
        chkShuffle->setEnabled(false);
        break;
    default:
        break;
    }
}

void frmProps::AddedQuestChanged()
{
    if (Loading())
        return;
    // The box may hold a fraction, and the property is written as a whole number.
    const int value = int(RoundHalfEven(nAddedQuest->Value()));
    WriteCProp(CP::AddedQuest, value);
    if (value != 0)
        chkShuffleQ->setChecked(false);
    // A nonzero value clears ShuffleQ, and only 0 lets the user set it again.
    chkShuffleQ->setEnabled(value == 0);
}

void frmProps::CharsetPicked()
{
    // -1 means no entry is selected, so nothing is written. This handler has no Loading() guard,
    // which lets Init store the charset.
    if (cboCharset->currentIndex() < 0)
        return;
    const int charset = cboCharset->currentData().toInt();
    Change([charset](TAGame& doc) { doc.SetCProp(CP::Charset, charset); });
}

void frmProps::LockClicked()
{
    const int state = chkLock->isChecked() ? 1 : 0;
    // Set before the write so later guards see the new state at once.
    editorLock_ = state;
    Change([state](TAGame& doc) { doc.SetCProp(CP::Lock, state); });
}

void frmProps::NewID()
{
    if (editorLock_ == 1)
        return;
    // An empty result means no identifier was chosen, and the field is left alone. A new text
    // fires textChanged, and GUIDChanged then stores it.
    const QString id = frmID::Ask(this, QString());
    if (!id.isEmpty())
        tGUID->setText(id);
}

void frmProps::GUIDChanged()
{
    // A locked slide keeps its identifier even if the box text changes.
    if (editorLock_ == 1)
        return;
    WriteTProp(TP::GUID, tGUID->text());
}

void frmProps::OpenBorders()
{
    frmBrds dialog(this);
    // Joined before Init, so the sub-dialog edits the same slide and session. exec blocks until it
    // closes.
    dialog.JoinSession(*this);
    dialog.Init();
    dialog.exec();
}

void frmProps::OpenHints()
{
    frmHints dialog(this);
    dialog.JoinSession(*this);
    dialog.Init();
    dialog.exec();
}

void frmProps::OpenLooks(int kind)
{
    // A locked slide's question and answer looks stay unchanged; the button does nothing.
    if (editorLock_ == 1)
        return;
    frmQAP dialog(this);
    dialog.JoinSession(*this);
    dialog.Init(kind);
    dialog.exec();
}
