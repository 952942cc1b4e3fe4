#include "document/numeric.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "shell/editor_state.h"
#include "shell/form1.h"

namespace {
// Windows-1251 character 150.
const QString EnDash = QString(QChar(0x2013));
}  // namespace

TAGame& Form1::SlideDoc()
{
    return Doc();
}

void Form1::ConnectCommands()
{
    connect(cmdRedraw, &QToolButton::clicked, this, [this] { Redraw(); });
    connect(cmdShowAll, &QToolButton::clicked, this, [this] { ShowAll(); });
    connect(nBlock, &Number::Change, this, &Form1::BlockChanged);
    connect(chkMode, &QCheckBox::clicked, this, &Form1::ModeClicked);
}

void Form1::SetCurrentBlock(int block)
{
    nBlock->SetValue(block);
}

void Form1::BlockChanged()
{
    SetCurrentBlockValue(int(RoundHalfEven(nBlock->Value())));
    SetState(0);
    // Only in the overview, on top of what the redraw allowed.
    if (CurrentBlock() != 0)
        chkMode->setEnabled(false);
}

void Form1::SetState(int state)
{
    SelectionClear();
    SetStateValue(state);
    if (modeGuard_)
        return;
    modeGuard_ = true;
    chkMode->setChecked(state == 1);
    modeGuard_ = false;
    Redraw();
}

void Form1::ModeClicked(bool checked)
{
    if (!modeGuard_)
        SetState(checked ? 1 : 0);
}

void Form1::SelectionClear()
{
    sPos->setText(QStringLiteral("0, 0"));
    sSize->setText(QStringLiteral("0, 0"));
}

void Form1::SetBlockRange(int blockCount)
{
    nBlock->SetMaxValue(blockCount);
    // Lowering the maximum lowers the box's value without a change event; the box still
    // names the current block.
    SetCurrentBlockValue(int(RoundHalfEven(nBlock->Value())));
}

void Form1::ApplyCommandStates()
{
    const TAGame& doc = SlideDoc();
    const int mode = CanvasMode();
    const int block = CurrentBlock();
    const int blocks = Settings().blockCount;
    const bool overview = block == 0;
    const bool inFolder = !doc.SubPath().empty();

    cmdDefis->setEnabled(mode == GameType::Defis);
    cmdInfis->setEnabled(mode == GameType::Infis);
    cmdLabelAdd->setEnabled(mode != GameType::None);
    cmdLabelRemove->setEnabled(doc.LabelCount(State()) > 0);
    cmdBlockAdd->setEnabled(mode != GameType::None && overview);
    cmdBlockRemove->setEnabled(mode != GameType::None && overview && blocks > 0);
    cmdBlockNext->setEnabled(mode != GameType::None && blocks > 0);
    cmdBlockPred->setEnabled(mode != GameType::None && blocks > 0);

    if (mode == GameType::A || mode == GameType::Defis) {
        const bool quests = mode == GameType::A;
        cmdControlAdd->setText(quests ? QStringLiteral("Вопрос +") : QStringLiteral("Ответ +"));
        cmdControlRemove->setText((quests ? QStringLiteral("Вопрос ") : QStringLiteral("Ответ ")) + EnDash);
        cmdControlAdd->setToolTip(quests ? QStringLiteral("Добавить вопрос") : QStringLiteral("Добавить ответ"));
        cmdControlRemove->setToolTip(quests ? QStringLiteral("Удалить последний вопрос")
                                            : QStringLiteral("Удалить последний ответ"));
        const int inBlock = quests ? doc.QuestCount(block) : doc.AnserCount(block);
        cmdControlAdd->setEnabled(block > 0);
        cmdControlRemove->setEnabled(inBlock > 1);
    } else {
        cmdControlAdd->setEnabled(false);
        cmdControlRemove->setEnabled(false);
    }

    // A later line overrides an earlier one for the same command.
    for (QWidget* command : {cmdControlPred, cmdControlNext, cmdBackground, cmdLabelAdd, cmdTitle, cmdFileNew,
                             cmdFileOpen, cmdFileSave, cmdFileSaveAs, cmdProps, cmdOptions, cmdSelect, cmdAlign,
                             cmdPosition, cmdReopen, cmdShowAll})
        command->setEnabled(overview);
    for (QWidget* command : std::initializer_list<QWidget*>{chkMode, cmdPictures, cmdFileSaveAs, cmdLabelAdd, cmdRedraw,
                                                           cmdReopen, cmdTitle, cmdBackground, cmdSelect, cmdAlign,
                                                           cmdPosition, cmdShowAll})
        command->setEnabled(inFolder);
}

void Form1::ElementMouseDown(render::CanvasElement& element, int button, int shift, QPoint pos)
{
    if (canvasHandler_)
        canvasHandler_->ElementMouseDown(element, button, shift, pos);
}

void Form1::ElementMouseMove(render::CanvasElement& element, int button, int shift, QPoint pos)
{
    if (canvasHandler_)
        canvasHandler_->ElementMouseMove(element, button, shift, pos);
}

void Form1::ElementMouseUp(render::CanvasElement& element, int button, int shift, QPoint pos)
{
    if (canvasHandler_)
        canvasHandler_->ElementMouseUp(element, button, shift, pos);
}

void Form1::ElementDoubleClick(render::CanvasElement& element)
{
    if (canvasHandler_)
        canvasHandler_->ElementDoubleClick(element);
}

bool Form1::ElementKeyDown(render::CanvasElement& element, int key, int shift, const QString& text)
{
    return canvasHandler_ && canvasHandler_->ElementKeyDown(element, key, shift, text);
}
