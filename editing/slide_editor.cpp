/*
 * Holds the one slide and its edit history, and sends every change through Run. Run counts nesting
 * depth, so only the outermost action records a history step, together with the file changes
 * SlideFiles collected. WriteBack amends the current step unless an action is running, in which
 * case its writes join that action's step. Undo and redo restore a step, make the picture cache
 * forget each restored file, then ask for a redraw; Replace resets the history and Store marks it
 * saved.
 */
#include "editing/slide_editor.h"
#include "platform/doc_text.h"

#include "document/slide_document.h"
#include "render/picture_cache.h"

SlideEditor::SlideEditor(std::unique_ptr<TAGame> doc, QObject* parent)
    : QObject(parent), doc_(doc ? std::move(doc) : std::make_unique<TAGame>())
{
    history_.Reset(*doc_);
}

SlideEditor::~SlideEditor() = default;

bool SlideEditor::Edit(const QString& label, const QString& mergeKey, const std::function<void(TAGame&)>& fn,
                       Redraw redraw)
{
    return Run(label, mergeKey, [&] { if (fn) fn(*doc_); }, redraw);
}

bool SlideEditor::EditFiles(const QString& label, const QString& mergeKey,
                            const std::function<void(TAGame&, SlideFiles&)>& fn, Redraw redraw)
{
    return Run(label, mergeKey, [&] { if (fn) fn(*doc_, files_); }, redraw);
}

bool SlideEditor::Run(const QString& label, const QString& mergeKey, const std::function<void()>& fn, Redraw redraw)
{
    ++depth_;
    fn();
    if (redraw == Redraw::Whole)
        emit redrawRequested();
    --depth_;
    // A nested action is part of the outer one.
    if (depth_ > 0)
        return false;
    // Take empties files_, so the next outermost action starts with no file changes; the label and
    // merge key recorded are those of the outermost call.
    const bool changed = history_.Record(*doc_, ToStd(label), ToStd(mergeKey), files_.Take());
    emit this->changed();
    return changed;
}

void SlideEditor::WriteBack(const std::function<void(TAGame&)>& fn)
{
    if (!fn)
        return;
    fn(*doc_);
    if (depth_ == 0)
        history_.Amend(*doc_);
}

void SlideEditor::Replace(std::unique_ptr<TAGame> doc)
{
    if (!doc)
        return;
    doc_ = std::move(doc);
    history_.Reset(*doc_);
    emit replaced();
    emit changed();
}

bool SlideEditor::Store(const QString& path)
{
    const bool stored = doc_->Store(ToStd(path));
    // Storing may give the slide an identifier and a subtitle; that is the state now, with or
    // without a file.
    if (stored)
        history_.MarkSaved(*doc_);
    else
        history_.Amend(*doc_);
    emit changed();
    return stored;
}

bool SlideEditor::Undo()
{
    // Refused while an action runs, so no step is restored while Run still holds changes it has
    // not yet recorded.
    if (depth_ > 0 || !history_.CanUndo())
        return false;
    Restore(&EditHistory::Undo);
    return true;
}

bool SlideEditor::Redo()
{
    if (depth_ > 0 || !history_.CanRedo())
        return false;
    Restore(&EditHistory::Redo);
    return true;
}

void SlideEditor::Restore(bool (EditHistory::*step)(TAGame&))
{
    (history_.*step)(*doc_);
    for (const std::string& path : history_.RestoredFiles())
        render::CanvasPictures().Forget(ToQt(path));
    // The redraw's write-backs amend the restored state; they are not a step.
    emit redrawRequested();
    emit changed();
}
