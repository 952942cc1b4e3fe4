/*
 * Carries out the command row's block, question, answer and label commands on the slide through
 * SlideEditor::Edit, reading the current block, view state, game type and lock from the
 * StructureView. Settings decide which commands ask for confirmation first, and IsNotSaved guards
 * the command that needs the slide folder. The navigation commands only change the shown block and
 * make no undo step.
 */
#include "editing/structure_commands.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "platform/services.h"

namespace editing {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageResult;

QString IsNotSaved(const TAGame& doc)
{
    const QString path = ToQt(doc.PGroundPath());
    // Only the background picture path is checked: an empty path is taken to mean a slide that has
    // not been saved yet.
    if (path.isEmpty())
        platform::services().messageBox(QStringLiteral("Слайд не был сохранен."), QStringLiteral("Ошибка"),
                                        MessageIcon::Information, MessageButtons::Ok, MessageResult::Ok);
    return path;
}

bool StructureCommands::Confirm(int which, const QString& question, const QString& title, bool yesByDefault) const
{
    // Only a setting of exactly 1 asks; any other value lets the command go on without a question.
    if (settings_[which] != 1)
        return true;
    // A question that could not be asked is no permission.
    return platform::services().messageBox(question, title, MessageIcon::Question, MessageButtons::YesNo,
                                           yesByDefault ? MessageResult::Yes : MessageResult::No) ==
           MessageResult::Yes;
}

void StructureCommands::BlockAdd()
{
    if (view_.ViewLocked())
        return;
    if (!Confirm(ES::AskBlockAdd, QStringLiteral("Добавить новый блок?"), QStringLiteral("Блок"), true))
        return;
    if (IsNotSaved(editor_.Doc()).isEmpty())
        return;
    // The game type is read before the edit and captured by value for the lambda that runs inside
    // the editor.
    const bool inputFields = view_.ViewGameType() == GameType::Infis;
    editor_.Edit(QStringLiteral("Добавить блок"), [inputFields](TAGame& doc) {
        const int block = doc.BlockAdd();
        doc.QuestAdd(block);
        doc.AnserAdd(block);
        // Answer b is the input field of block b.
        if (inputFields)
            doc.WriteAnserPos(block, 0, 0, doc.INFIS(Infis::FieldWidth), 1);
    });
}

void StructureCommands::BlockRemove()
{
    if (view_.ViewLocked())
        return;
    if (!Confirm(ES::AskBlockDelete, QStringLiteral("Удалить последний блок?"), QStringLiteral("Блок"), false))
        return;
    editor_.Edit(QStringLiteral("Удалить последний блок"), [](TAGame& doc) { doc.BlockRemove(); });
}

void StructureCommands::BlockNext()
{
    const int count = editor_.Doc().BlockCount();
    if (view_.ViewLocked() || count == 0)
        return;
    const int block = view_.ViewBlock();
    // Cycles forward through 0..count: with 3 blocks, block 3 goes to 0 (the overview) and block 1
    // goes to 2.
    view_.ShowBlock(block >= count ? 0 : block + 1);
}

void StructureCommands::BlockPred()
{
    const int count = editor_.Doc().BlockCount();
    if (view_.ViewLocked() || count == 0)
        return;
    const int block = view_.ViewBlock();
    // Backward: from 0 or below it wraps to the last block, so with 3 blocks 0 goes to 3.
    view_.ShowBlock(block <= 0 ? count : block - 1);
}

void StructureCommands::ControlAdd()
{
    const int block = view_.ViewBlock();
    const int type = view_.ViewGameType();
    // Questions or answers are added only inside a block, and only for game type A (questions) or
    // Defis (answers).
    if (view_.ViewLocked() || block == 0 || (type != GameType::A && type != GameType::Defis))
        return;
    editor_.Edit(type == GameType::A ? QStringLiteral("Добавить вопрос") : QStringLiteral("Добавить ответ"), [=](TAGame& doc) {
        if (type == GameType::A)
            doc.QuestAdd(block);
        else
            doc.AnserAdd(block);
    });
}

void StructureCommands::ControlRemove()
{
    const int block = view_.ViewBlock();
    const int type = view_.ViewGameType();
    if (view_.ViewLocked() || block == 0 || (type != GameType::A && type != GameType::Defis))
        return;
    editor_.Edit(type == GameType::A ? QStringLiteral("Удалить последний вопрос")
                                             : QStringLiteral("Удалить последний ответ"), [=](TAGame& doc) {
        if (type == GameType::A)
            doc.QuestRemove(block);
        else
            doc.AnserRemove(block);
    });
}

void StructureCommands::LabelAdd()
{
    if (view_.ViewLocked())
        return;
    if (!Confirm(ES::AskLabelAdd, QStringLiteral("Добавить надпись?"), QStringLiteral("Надпись"), true))
        return;
    // Labels are added only on the overview and only when a game type is set.
    if (view_.ViewBlock() != 0 || view_.ViewGameType() == GameType::None)
        return;
    view_.ClearSelection();
    // The view state picks the label list: 0 adds to the idle-time labels, any other value to the
    // game-time ones.
    const int kind = view_.ViewState();
    editor_.Edit(QStringLiteral("Добавить надпись"), [kind](TAGame& doc) {
        if (kind == 0)
            doc.Label0Add();
        else
            doc.Label1Add();
    });
}

void StructureCommands::LabelRemove()
{
    // The label that will go is marked while the question is open.
    view_.SelectLastLabel();
    const bool go =
        Confirm(ES::AskLabelDelete, QStringLiteral("Удалить последнюю надпись?"), QStringLiteral("Удаление"), true);
    // The selection is cleared whether or not the user agreed, before the lock and the block are
    // checked.
    view_.ClearSelection();
    if (!go || view_.ViewLocked() || view_.ViewBlock() != 0)
        return;
    const int kind = view_.ViewState();
    editor_.Edit(QStringLiteral("Удалить последнюю надпись"), [kind](TAGame& doc) {
        if (kind == 0)
            doc.Label0Remove();
        else
            doc.Label1Remove();
    });
}

}  // namespace editing
