#include <algorithm>
#include "document/numeric.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "editing/canvas_controller.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "platform/services.h"
#include "shell/form1.h"

namespace {
// Windows-1251 character 150.
const QString EnDash = QString(QChar(0x2013));
}  // namespace

const TAGame& Form1::SlideDoc() const
{
    return editor_.Doc();
}

void Form1::ConnectCommands()
{
    SetCommandHandler("cmdRedraw", [this] { Redraw(); });
    SetCommandHandler("cmdShowAll", [this] { ShowAll(); });
    connect(nBlock, &Number::Change, this, &Form1::BlockChanged);
    connect(chkMode, &QCheckBox::clicked, this, &Form1::ModeClicked);
}

void Form1::ConnectEditor()
{
    connect(&editor_, &SlideEditor::redrawRequested, this, [this] { Redraw(); });
    connect(&editor_, &SlideEditor::replaced, this, &Form1::ShowReplacedSlide);
    connect(&editor_, &SlideEditor::changed, this, [this] {
        UpdateCommandStates();
        UpdateTitleLine();
    });
    UpdateTitleLine();
}

void Form1::ShowReplacedSlide()
{
    // Back to the idle-time view; the redraw that follows empties the canvas and loads the
    // new slide's background, or none. The old picture goes first: a background file that
    // cannot be decoded keeps whatever picture the canvas had, which must not be the one of
    // the slide shown before.
    picSlide->RemovePicture();
    SetState(0);
}

void Form1::UpdateTitleLine()
{
    const QString path = ToQt(SlideDoc().SlidePath());
    sAppTitle->setText(path.isEmpty() ? QStringLiteral("[Новый]") : path);
    // The window caption stays the program's; the mark after the path tells of unsaved changes.
    const bool modified = !SlideDoc().Saved();
    sAppTitle->SetMark(modified ? QStringLiteral(" *") : QString());
    sAppTitle->setToolTip(modified ? QStringLiteral("Слайд изменен и не сохранен") : QString());
}

void Form1::RedrawDone(const render::DrawWriteBacks& writeBacks, bool inputFieldsDrawn)
{
    modeAllowedInBlock_ = true;
    if (!writeBacks.Empty())
        editor_.WriteBack([&writeBacks](TAGame& doc) { writeBacks.ApplyTo(doc); });
    // Typing an answer starts in the language the input fields ask for.
    if (inputFieldsDrawn)
        platform::services().activateKeyboardLayout(SlideDoc().INFIS(Infis::InputLang));
}

void Form1::InputFieldEdited(int index, const QString& text)
{
    editor_.Edit(QStringLiteral("Ответ"), QStringLiteral("input %1").arg(index),
                 [index, answer = ToStd(text)](TAGame& doc) { doc.SetAnserText(index, answer); },
                 SlideEditor::Redraw::None);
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
    modeAllowedInBlock_ = false;
    UpdateCommandStates();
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

void Form1::ShowBlockAndState(int block, int state)
{
    const bool blockChanges = CurrentBlock() != block;
    // The guard keeps the block box's change and the mode box from redrawing on their own.
    modeGuard_ = true;
    SetBlockRange(SlideDoc().BlockCount()); // a window that has not drawn yet allows no block
    SetCurrentBlock(block);
    SetStateValue(state);
    chkMode->setChecked(state == 1);
    modeGuard_ = false;
    SelectionClear();
    Redraw();
    // As after a block chosen by hand and no mode change after it.
    if (blockChanges && state == 0) {
        modeAllowedInBlock_ = false;
        UpdateCommandStates();
    }
}

void Form1::ModeClicked(bool checked)
{
    if (!modeGuard_)
        SetState(checked ? 1 : 0);
}

void Form1::InstallCanvasController(std::unique_ptr<CanvasController> controller)
{
    canvasController_ = std::move(controller);
    SetCanvasHandler(canvasController_.get());
    // Markers for the elements already on the canvas.
    if (canvasController_)
        canvasController_->Selection().ResizeMarkers(int(cQuest.size()) - 1,
                                                     int(std::max(cAnser.size(), cINFIS.size())) - 1,
                                                     int(cLabel.size()) - 1);
}

void Form1::ResizeMarkers(int quests, int ansers, int labels)
{
    if (canvasController_)
        canvasController_->Selection().ResizeMarkers(quests, ansers, labels);
}

void Form1::SelectionClear()
{
    if (canvasController_) {
        canvasController_->Selection().SelectionClear();
        return;
    }
    sPos->setText(QStringLiteral("0, 0"));
    sSize->setText(QStringLiteral("0, 0"));
}

void Form1::SelectLastLabel()
{
    if (canvasController_)
        canvasController_->Selection().SelectLastLabel();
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
    const int mode = CanvasMode();
    if (mode == GameType::A || mode == GameType::Defis) {
        const bool quests = mode == GameType::A;
        QAction* add = FindCommand("cmdControlAdd")->action;
        QAction* remove = FindCommand("cmdControlRemove")->action;
        add->setText(quests ? QStringLiteral("Вопрос +") : QStringLiteral("Ответ +"));
        remove->setText((quests ? QStringLiteral("Вопрос ") : QStringLiteral("Ответ ")) + EnDash);
        add->setToolTip(quests ? QStringLiteral("Добавить вопрос") : QStringLiteral("Добавить ответ"));
        remove->setToolTip(quests ? QStringLiteral("Удалить последний вопрос")
                                  : QStringLiteral("Удалить последний ответ"));
    }
    UpdateCommandStates();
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
