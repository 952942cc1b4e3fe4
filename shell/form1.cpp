#include "shell/form1.h"
#include "editing/number.h"
#include "shell/app_caption.h"
#include "platform/drawing.h"
#include "shell/elided_label.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Windows-1251 character 150.
const QString EnDash = QString(QChar(0x2013));

struct CommandSpec {
    QToolButton* Form1::*member;
    const char* name;
    QString caption;
    QString toolTip;
};

// Captions and tool tips as the window shows them before the first redraw.
const std::vector<CommandSpec>& CommandSpecs()
{
    static const std::vector<CommandSpec> specs = {
        {&Form1::cmdFileNew, "cmdFileNew", "Новый", "Создать новый слайд"},
        {&Form1::cmdFileOpen, "cmdFileOpen", "Открыть", "Открыть слайд"},
        {&Form1::cmdFileSave, "cmdFileSave", "Сохранить", "Сохранить слайд"},
        {&Form1::cmdFileSaveAs, "cmdFileSaveAs", "Копия", "Сохранить копию слайда в другой папке"},
        {&Form1::cmdReopen, "cmdReopen", "Переоткрыть", "Прочитать слайд из файла заново"},
        {&Form1::cmdProps, "cmdProps", "Свойства", "Свойства слайда"},
        {&Form1::cmdTitle, "cmdTitle", "Заголовок", "Заголовок слайда"},
        {&Form1::cmdBackground, "cmdBackground", "Подложка", "Подложка слайда"},
        {&Form1::cmdPictures, "cmdPictures", "Финишинг", "Управление картинками"},
        {&Form1::cmdDefis, "cmdDefis", "DEFIS", "Размещение картинок DEFIS"},
        {&Form1::cmdInfis, "cmdInfis", "INFIS", "Поля ввода INFIS"},
        {&Form1::cmdOptions, "cmdOptions", "Опции", "Опции редактора"},
        {&Form1::cmdBlockAdd, "cmdBlockAdd", "Блок +", "Добавить блок"},
        {&Form1::cmdBlockRemove, "cmdBlockRemove", "Блок " + EnDash, "Удалить последний блок"},
        {&Form1::cmdBlockPred, "cmdBlockPred", "<", "Выбрать предыдущий блок"},
        {&Form1::cmdBlockNext, "cmdBlockNext", ">", "Выбрать следующий блок"},
        {&Form1::cmdControlAdd, "cmdControlAdd", "Вопрос +", "Добавить вопрос"},
        {&Form1::cmdControlRemove, "cmdControlRemove", "Вопрос -", "Удалить последний вопрос"},
        {&Form1::cmdLabelAdd, "cmdLabelAdd", "Надпись +", "Добавить надпись"},
        {&Form1::cmdLabelRemove, "cmdLabelRemove", "Надпись " + EnDash, "Удалить последнюю надпись"},
        {&Form1::cmdControlPred, "cmdControlPred", "<", "Выбрать предыдущий элемент"},
        {&Form1::cmdControlNext, "cmdControlNext", ">", "Выбрать следующий элемент"},
        {&Form1::cmdSelect, "cmdSelect", "Выбрать", "Выбрать элементы слайда"},
        {&Form1::cmdAlign, "cmdAlign", "Выровнять", "Установить одинаковое положение элементов"},
        {&Form1::cmdPosition, "cmdPosition", "Расставить", "Расставить элементы по вертикали или горизонтали"},
        {&Form1::cmdShowAll, "cmdShowAll", "Показать все", "Вывести все элементы в область слайда"},
        {&Form1::cmdRedraw, "cmdRedraw", "Перерисовать", "Заново нарисовать слайд"},
        {&Form1::cmdScreen, "cmdScreen", "Экран", "Показать или убрать тёмный фон экрана"},
        {&Form1::cmdMinimize, "cmdMinimize", "_", "Свернуть окно"},
        {&Form1::cmdHelp, "cmdHelp", "Справка", "Открыть справку"},
        {&Form1::cmdFileExit, "cmdFileExit", "Закрыть", "Завершить работу с редактором"},
    };
    return specs;
}

QFrame* GroupSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), render::SlideView(this, this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(AppCaption());
    // The classic compact face of the program's controls; the command row needs it to fit
    // under the canvas.
    static const int bundledFonts = platform::RegisterBundledFonts();
    Q_UNUSED(bundledFonts);
    QFont controlFont;
    controlFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial")});
    controlFont.setPointSizeF(8.25);
    setFont(controlFont);
    BuildCommands();
    BuildLayout();
    ConnectCommands();
    // The canvas area of the window: 800 × 600 pixels inside the frame. The canvas shows one
    // screen pixel per slide pixel, so a larger window has nothing to offer: the size is fixed.
    setFixedSize(QSize(800, 600).expandedTo(minimumSizeHint()));
}

Form1::~Form1() = default;

void Form1::BuildCommands()
{
    for (const CommandSpec& spec : CommandSpecs()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setText(spec.caption);
        button->setToolTip(spec.toolTip);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumHeight(22);
        this->*spec.member = button;
    }

    nBlock = new Number(this);
    nBlock->setObjectName(QStringLiteral("nBlock"));
    nBlock->setToolTip(QStringLiteral("Текущий блок"));
    nBlock->SetMinValue(0);
    nBlock->SetMaxValue(0);
    nBlock->SetValue(0);

    chkMode = new QCheckBox(QStringLiteral("Режим игры"), this);
    chkMode->setObjectName(QStringLiteral("chkMode"));
    chkMode->setToolTip(QStringLiteral("Переключатель режима слайда"));

    sAppTitle = new ElidedLabel(this);
    sAppTitle->setObjectName(QStringLiteral("sAppTitle"));
    sPos = new QLabel(QStringLiteral("0, 0"), this);
    sPos->setObjectName(QStringLiteral("sPos"));
    sPos->setToolTip(QStringLiteral("Положение"));
    sSize = new QLabel(QStringLiteral("0, 0"), this);
    sSize->setObjectName(QStringLiteral("sSize"));
    sSize->setToolTip(QStringLiteral("Размер"));
    for (QLabel* status : {static_cast<QLabel*>(sAppTitle), sPos, sSize}) {
        status->setFrameShape(QFrame::StyledPanel);
        status->setFrameShadow(QFrame::Sunken);
        status->setMargin(1);
    }
    // Room for "-9999, -9999" so the line does not jump while an element is dragged.
    const int statusWidth = sPos->fontMetrics().horizontalAdvance(QStringLiteral("-9999, -9999")) + 8;
    sPos->setMinimumWidth(statusWidth);
    sSize->setMinimumWidth(statusWidth);
}

QList<QWidget*> Form1::Commands() const
{
    QList<QWidget*> all;
    for (const CommandSpec& spec : CommandSpecs())
        all.append(this->*spec.member);
    all.append(nBlock);
    all.append(chkMode);
    return all;
}

void Form1::BuildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);
    outer->addWidget(picSlide, 0, Qt::AlignLeft);

    auto addRow = [&](std::initializer_list<std::initializer_list<QWidget*>> groups) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        bool first = true;
        for (const auto& group : groups) {
            if (!first) {
                row->addSpacing(4);
                row->addWidget(GroupSeparator(this));
                row->addSpacing(4);
            }
            first = false;
            for (QWidget* widget : group)
                row->addWidget(widget);
        }
        row->addStretch(1);
        outer->addLayout(row);
    };

    addRow({{cmdFileNew, cmdFileOpen, cmdFileSave, cmdFileSaveAs, cmdReopen},
            {cmdOptions},
            {cmdScreen, cmdMinimize, cmdHelp, cmdFileExit}});
    addRow({{cmdBlockAdd, cmdBlockRemove, cmdBlockPred, nBlock, cmdBlockNext},
            {cmdControlAdd, cmdControlRemove},
            {cmdLabelAdd, cmdLabelRemove},
            {cmdControlPred, cmdControlNext},
            {chkMode}});
    addRow({{cmdProps, cmdTitle, cmdBackground, cmdPictures, cmdDefis, cmdInfis},
            {cmdSelect, cmdAlign, cmdPosition},
            {cmdShowAll, cmdRedraw}});

    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    status->addWidget(sAppTitle, 1);
    status->addWidget(sPos);
    status->addWidget(sSize);
    outer->addLayout(status);
    // Room the rows do not need stays below them instead of stretching the status line.
    outer->addStretch(1);
}
