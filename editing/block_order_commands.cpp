/*
 * Duplicates the current block or swaps it with its neighbour while its picture files move along.
 * Duplicate and Move check the view and the block range and build the list of file moves. Reorder
 * does the shared work. It stops on an unsaved slide and runs the change on a copy of the slide to
 * plan the file renames. It stops when foreign files stand in the way, and otherwise applies the
 * renames and the slide change together in one EditFiles step. The view shows the block's new
 * position only when Reorder reports success.
 */
#include "editing/block_order_commands.h"
#include "document/slide_document.h"
#include "editing/block_pictures.h"
#include "editing/name_list.h"
#include "editing/slide_editor.h"
#include "editing/structure_commands.h"
#include "platform/doc_text.h"
#include "platform/services.h"

namespace editing {

namespace {

// Every message of these commands carries the title "Блок".
void Tell(const QString& text)
{
    platform::Tell(text, QStringLiteral("Блок"));
}

}  // namespace

void BlockOrderCommands::Duplicate()
{
    const int block = view_.ViewBlock();
    // Blocks are numbered from 1. Block 0 is the overview, where these commands do nothing, as on
    // a locked view.
    if (view_.ViewLocked() || block < 1 || block > editor_.Doc().BlockCount())
        return;
    // The copy goes right after the original, so the view then shows block + 1.
    const std::vector<BlockFileMove> moves = InsertCopyFileMoves(block, editor_.Doc().BlockCount());
    if (Reorder(QStringLiteral("Дублировать блок"), moves, [block](TAGame& doc) { BlockInsertCopy(doc, block); }))
        view_.ShowBlock(block + 1);
}

void BlockOrderCommands::MoveUp()
{
    Move(-1);
}

void BlockOrderCommands::MoveDown()
{
    Move(1);
}

void BlockOrderCommands::Move(int by)
{
    const int block = view_.ViewBlock();
    const int other = block + by;
    const int count = editor_.Doc().BlockCount();
    // Moving the first block up or the last block down puts other outside 1..count, and the
    // command is ignored.
    if (view_.ViewLocked() || block < 1 || block > count || other < 1 || other > count)
        return;
    const QString label = by < 0 ? QStringLiteral("Блок выше") : QStringLiteral("Блок ниже");
    if (Reorder(label, SwapFileMoves(block, other), [=](TAGame& doc) { BlockSwap(doc, block, other); }))
        view_.ShowBlock(other);
}

bool BlockOrderCommands::Reorder(const QString& label, const std::vector<BlockFileMove>& moves,
                                 const std::function<void(TAGame&)>& change)
{
    // An empty result from IsNotSaved ends the command before any file or block changes.
    if (IsNotSaved(editor_.Doc()).isEmpty())
        return false;
    const QString folder = ToQt(editor_.Doc().SubPath());
    // The change runs on a copy first, so the plan can count the elements each block will have
    // afterwards. The document itself is untouched until EditFiles.
    TAGame after = editor_.Doc();
    change(after);
    const PicturePlan plan = PlanBlockPictures(folder, editor_.Doc(), after, moves);
    if (!plan.blocked.isEmpty()) {
        Tell(QStringLiteral("В папке слайда уже есть файлы, которые не принадлежат перемещаемым элементам: %1."
                            "\nПереименуйте или удалите их. Блоки не изменены.")
                 .arg(ShortNameList(plan.blocked)));
        return false;
    }
    // One undo step puts the blocks and every picture file back.
    QStringList failed;
    // The document changes only when every file reached its new name. A failed plan has already
    // put the files back itself, so the step leaves blocks and files as they were.
    editor_.EditFiles(label, QString(), [&](TAGame& doc, SlideFiles& files) {
        failed = ApplyPicturePlan(folder, plan, files);
        if (failed.isEmpty())
            change(doc);
    });
    // failed is filled inside the callback and read after EditFiles returns.
    if (!failed.isEmpty()) {
        Tell(QStringLiteral("Не удалось переименовать файлы картинок: %1.\nБлоки не изменены.").arg(ShortNameList(failed)));
        return false;
    }
    return true;
}

}  // namespace editing
