/*
 * Builds the editor's main window: one QAction per named command, a tool button for most of them,
 * the block number box, the mode check box and a status line. These are laid out in three rows of
 * buttons under the slide canvas. Each action calls RunCommand by name, which runs the handler and
 * optional guard installed later through SetCommandHandler and SetCommandGuard, then checks every
 * command's enabledWhen predicate again. A command whose handler was never set does nothing when
 * triggered. An event filter on the block box lets the slide's undo, redo and block-reordering
 * keys through to the window.
 */
#include "shell/form1.h"
#include "editing/number.h"
#include "shell/app_caption.h"
#include "platform/drawing.h"
#include "shell/elided_label.h"
#include "document/slide_document.h"
#include "editing/canvas_controller.h"
#include "editing/slide_editor.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Windows-1251 character 150.
const QString EnDash = QString(QChar(0x2013));

// A sunken vertical line that separates the groups of buttons in a row.
QFrame* GroupSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

Form1::Form1(SlideEditor& editor, QWidget* parent)
    : QWidget(parent), render::SlideView(this, this), editor_(editor)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(AppCaption());
    // The classic compact face of the program's controls; the command row needs it to fit
    // under the canvas.
    platform::RegisterBundledFontsOnce();
    QFont controlFont;
    controlFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial")});
    controlFont.setPointSizeF(8.25);
    setFont(controlFont);
    // BuildLayout places the buttons and widgets that BuildCommands creates, so it must run
    // second.
    BuildCommands();
    BuildLayout();
    ConnectCommands();
    ConnectEditor();
    // The canvas area of the window: 800 × 600 pixels inside the frame. The canvas shows one
    // screen pixel per slide pixel, so a larger window has nothing to offer: the size is fixed.
    setFixedSize(QSize(800, 600).expandedTo(minimumSizeHint()));
}

Form1::~Form1()
{
    // The controller goes before the canvas children that report to the window.
    canvasHandler_ = nullptr;
}

// Every command gets an action and an entry in commands_. When a shortcut is given, the action is
// added to the window with window scope, so the key works from any child widget. A null member
// means no button: the command is reached only by key or through a menu. A button takes the action
// as its default, so its caption, tip and enabled state follow the action.
void Form1::AddCommand(QToolButton* Form1::*member, const QString& name, const QString& caption,
                       const QString& toolTip, std::function<bool()> enabledWhen, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(toolTip);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // The slot looks the command up by name on every trigger and keeps no pointer into commands_,
    // which grows with each push_back.
    connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
    commands_.push_back({name, action, {}, std::move(enabledWhen)});
    if (!member)
        return;
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumHeight(22);
    this->*member = button;
}

void Form1::BuildCommands()
{
    // These predicates are evaluated again on each UpdateCommandStates. Block 0 is the overview, a
    // non-empty SubPath means the slide has a folder, and gameSet is false only for
    // GameType::None.
    const auto overview = [this] { return CurrentBlock() == 0; };
    const auto inFolder = [this] { return !SlideDoc().SubPath().empty(); };
    const auto gameSet = [this] { return CanvasMode() != GameType::None; };
    // An empty function counts as always enabled, because UpdateCommandStates treats a missing
    // predicate as true.
    const auto always = std::function<bool()>();
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };

    AddCommand(&Form1::cmdFileNew, "cmdFileNew", "Новый", "Создать новый слайд", overview, ctrl(Qt::Key_N));
    AddCommand(&Form1::cmdFileOpen, "cmdFileOpen", "Открыть", "Открыть слайд", overview, ctrl(Qt::Key_O));
    AddCommand(&Form1::cmdFileSave, "cmdFileSave", "Сохранить", "Сохранить слайд", overview, ctrl(Qt::Key_S));
    AddCommand(&Form1::cmdFileSaveAs, "cmdFileSaveAs", "Копия", "Сохранить копию слайда в другой папке", inFolder);
    AddCommand(&Form1::cmdReopen, "cmdReopen", "Переоткрыть", "Прочитать слайд из файла заново", inFolder);
    AddCommand(&Form1::cmdProps, "cmdProps", "Свойства", "Свойства слайда", overview);
    AddCommand(&Form1::cmdTitle, "cmdTitle", "Заголовок", "Свойства заголовка слайда", inFolder);
    AddCommand(&Form1::cmdBackground, "cmdBackground", "Подложка", "Подложка слайда", inFolder);
    AddCommand(&Form1::cmdPictures, "cmdPictures", "Финишинг", "Управление картинками", inFolder);
    AddCommand(&Form1::cmdDefis, "cmdDefis", "DEFIS", "Параметры DEFIS",
               [this] { return CanvasMode() == GameType::Defis; });
    AddCommand(&Form1::cmdInfis, "cmdInfis", "INFIS", "Общие параметры полей ввода",
               [this] { return CanvasMode() == GameType::Infis; });
    AddCommand(&Form1::cmdOptions, "cmdOptions", "Опции", "Опции редактора", overview);
    AddCommand(&Form1::cmdBlockAdd, "cmdBlockAdd", "Блок +", "Добавить блок",
               [=] { return gameSet() && overview(); });
    // Removing a block also needs at least one block to remove.
    AddCommand(&Form1::cmdBlockRemove, "cmdBlockRemove", "Блок " + EnDash, "Удалить последний блок",
               [=, this] { return gameSet() && overview() && Settings().blockCount > 0; });
    // Unlike adding and removing, stepping through blocks with < and > also works from inside a
    // block, as long as a block exists.
    const auto hasBlocks = [=, this] { return gameSet() && Settings().blockCount > 0; };
    AddCommand(&Form1::cmdBlockPred, "cmdBlockPred", "<", "Выбрать предыдущий блок", hasBlocks);
    AddCommand(&Form1::cmdBlockNext, "cmdBlockNext", ">", "Выбрать следующий блок", hasBlocks);
    const auto elementsPerBlock = [this] {
        return CanvasMode() == GameType::A || CanvasMode() == GameType::Defis;
    };
    AddCommand(&Form1::cmdControlAdd, "cmdControlAdd", "Вопрос +", "Добавить вопрос",
               [=] { return elementsPerBlock() && !overview(); });
    // In mode A the block's questions are counted, in DEFIS its answers. More than one is
    // required, so a block with a single question keeps this command disabled.
    AddCommand(&Form1::cmdControlRemove, "cmdControlRemove", "Вопрос -", "Удалить последний вопрос", [=, this] {
        const int block = CurrentBlock();
        const TAGame& doc = SlideDoc();
        const int inBlock = CanvasMode() == GameType::A ? doc.QuestCount(block) : doc.AnserCount(block);
        return elementsPerBlock() && inBlock > 1;
    });
    AddCommand(&Form1::cmdLabelAdd, "cmdLabelAdd", "Надпись +", "Добавить надпись", inFolder);
    // Label removal depends only on the labels of the current State(), with no folder check.
    AddCommand(&Form1::cmdLabelRemove, "cmdLabelRemove", "Надпись " + EnDash, "Удалить последнюю надпись",
               [this] { return SlideDoc().LabelCount(State()) > 0; });
    AddCommand(&Form1::cmdControlPred, "cmdControlPred", "<", "Выбрать предыдущий элемент", overview);
    AddCommand(&Form1::cmdControlNext, "cmdControlNext", ">", "Выбрать следующий элемент", overview);
    AddCommand(&Form1::cmdSelect, "cmdSelect", "Выбрать", "Выбрать элементы слайда", inFolder);
    AddCommand(&Form1::cmdAlign, "cmdAlign", "Выровнять", "Установить одинаковое положение элементов", inFolder);
    AddCommand(&Form1::cmdPosition, "cmdPosition", "Расставить", "Расставить элементы по вертикали или горизонтали",
               inFolder);
    AddCommand(&Form1::cmdShowAll, "cmdShowAll", "Показать все", "Вывести все элементы в область слайда", inFolder);
    AddCommand(&Form1::cmdRedraw, "cmdRedraw", "Перерисовать", "Заново нарисовать слайд", inFolder);
    AddCommand(&Form1::cmdScreen, "cmdScreen", "Экран", "Показать или убрать тёмный фон экрана", always);
    AddCommand(&Form1::cmdMinimize, "cmdMinimize", "_", "Свернуть окно", always);
    AddCommand(&Form1::cmdHelp, "cmdHelp", "Справка", "Открыть справку", always);
    AddCommand(&Form1::cmdFileExit, "cmdFileExit", "Закрыть", "Завершить работу с редактором", always);
    AddCommand(nullptr, "cmdCheckSlide", "Проверка слайда", "Проверить слайд перед уроком", always,
               QKeySequence(Qt::Key_F7));
    // chkMode gets no button here; its action only supplies the check box's enabled state. Inside
    // a block, modeAllowedInBlock_ must also be set.
    AddCommand(nullptr, "chkMode", "Режим игры", "Переключатель режима слайда",
               [=, this] { return inFolder() && (overview() || modeAllowedInBlock_); });

    // Reordering blocks has no button: keys and the block box's menu.
    const auto reorderable = [=, this] { return inFolder() && !overview() && Settings().lock == 0; };
    // Reordering needs a folder, an open block and Settings().lock equal to 0. Up also needs
    // CurrentBlock() > 1 and Down needs CurrentBlock() < blockCount; with 3 blocks, block 3 can
    // move up but not down.
    AddCommand(nullptr, "mnuBlockDuplicate", "Дублировать блок",
               "Вставить после текущего блока его копию с картинками (Ctrl+D)", reorderable, ctrl(Qt::Key_D));
    AddCommand(nullptr, "mnuBlockUp", "Блок выше",
               "Поменять текущий блок местами с предыдущим, вместе с картинками (Ctrl+Shift+PgUp)",
               [=, this] { return reorderable() && CurrentBlock() > 1; }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp));
    AddCommand(nullptr, "mnuBlockDown", "Блок ниже",
               "Поменять текущий блок местами со следующим, вместе с картинками (Ctrl+Shift+PgDn)",
               [=, this] { return reorderable() && CurrentBlock() < Settings().blockCount; },
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown));

    // Undo and redo have no button; the main window takes their keys.
    AddCommand(nullptr, "actUndo", "Отменить", "Отменить последнее действие", [this] { return editor_.CanUndo(); },
               QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The entry just pushed is this command's, so back() gives its action.
    actUndo = commands_.back().action;
    AddCommand(nullptr, "actRedo", "Повторить", "Повторить отменённое действие", [this] { return editor_.CanRedo(); },
               QKeySequence(Qt::CTRL | Qt::Key_Y));
    actRedo = commands_.back().action;
    // setShortcuts replaces the single key given to AddCommand, so redo answers both Ctrl+Y and
    // Ctrl+Shift+Z.
    actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    SetCommandHandler("actUndo", [this] { editor_.Undo(); });
    SetCommandHandler("actRedo", [this] { editor_.Redo(); });

    // The box starts with the range 0 to 0 and shows block 0, the overview.
    nBlock = new Number(this);
    nBlock->setObjectName(QStringLiteral("nBlock"));
    nBlock->setToolTip(QStringLiteral("Текущий блок"));
    nBlock->SetMinValue(0);
    nBlock->SetMaxValue(0);
    nBlock->SetValue(0);

    // The block box keeps the focus most of the time; its own one-number undo must not hide
    // the slide's undo and redo keys.
    nBlock->Field()->installEventFilter(this);
    // The box's menu reorders blocks.
    nBlock->Field()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu reuses the reorder actions, so their enabled state and keys show in it too.
    connect(nBlock->Field(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuBlock"));
        for (const char* name : {"mnuBlockDuplicate", "mnuBlockUp", "mnuBlockDown"})
            menu.addAction(FindCommand(name)->action);
        menu.exec(nBlock->Field()->mapToGlobal(at));
    });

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
    // The three status labels share a sunken styled frame with a 1-pixel margin.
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

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Only the listed commands' keys are claimed this way; every other key reaches the box as
    // usual.
    if (event->type() == QEvent::ShortcutOverride && watched == nBlock->Field()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const char* name : {"actUndo", "actRedo", "mnuBlockDuplicate", "mnuBlockUp", "mnuBlockDown"})
            if (FindCommand(name)->action->shortcuts().contains(pressed))
                return true;  // not taken by the box: the window's shortcut runs
    }
    return QWidget::eventFilter(watched, event);
}

Command* Form1::FindCommand(const QString& name)
{
    for (Command& command : commands_)
        if (command.name == name)
            return &command;
    return nullptr;
}

void Form1::SetCommandHandler(const QString& name, std::function<void()> handler)
{
    // A handler for a name that was never added is dropped without notice.
    if (Command* command = FindCommand(name))
        command->handler = std::move(handler);
}

void Form1::SetCommandGuard(const QString& name, std::function<bool()> guard)
{
    if (Command* command = FindCommand(name))
        command->guard = std::move(guard);
}

void Form1::RunCommand(const QString& name)
{
    Command* command = FindCommand(name);
    if (!command || !command->handler)
        return;
    // The handler may replace the slide or run a dialog; look the command up again afterwards.
    const auto handler = command->handler;
    const auto guard = command->guard;
    // When the guard returns false the handler is skipped, but the enabled states are still
    // refreshed.
    if (!guard || guard())
        handler();
    // The states are refreshed after every run, because the command may have changed the block,
    // the mode or the slide.
    UpdateCommandStates();
}

void Form1::UpdateCommandStates()
{
    for (const Command& command : commands_)
        command.action->setEnabled(!command.enabledWhen || command.enabledWhen());
    // The check box is not attached to its action, so the action's enabled state is copied to it
    // by hand.
    if (const Command* mode = FindCommand(QStringLiteral("chkMode")))
        chkMode->setEnabled(mode->action->isEnabled());
}

QList<QWidget*> Form1::Commands() const
{
    QList<QWidget*> all;
    // Buttons are found through each action's associated objects, so commands without a button add
    // nothing. The block box and the check box are appended last.
    for (const Command& command : commands_)
        for (QObject* user : command.action->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(user))
                all.append(button);
    all.append(nBlock);
    all.append(chkMode);
    return all;
}

void Form1::BuildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);
    // The canvas sits alone at the top, left-aligned, with the three command rows and the status
    // line below it.
    outer->addWidget(picSlide, 0, Qt::AlignLeft);

    // Each row is a list of groups. Groups are parted by a separator with 4 pixels of space on
    // each side, and a trailing stretch packs the row to the left.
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
    // Only the title stretches, so the position and size labels keep their minimum widths at the
    // right.
    status->addWidget(sAppTitle, 1);
    status->addWidget(sPos);
    status->addWidget(sSize);
    outer->addLayout(status);
    // Room the rows do not need stays below them instead of stretching the status line.
    outer->addStretch(1);
}
