#pragma once
#include "document/edit_history.h"
#include "editing/slide_files.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TAGame;

// The one slide of the run and the only way a user action changes it. Everything else reads the
// slide through Doc(); a change goes through Edit, which makes it one undo step. What drawing must
// write back (an element's real size) goes through WriteBack and never makes a step of its own.
class SlideEditor : public QObject {
    Q_OBJECT

public:
    enum class Redraw { Whole, None };

    explicit SlideEditor(std::unique_ptr<TAGame> doc, QObject* parent = nullptr);
    ~SlideEditor() override;

    const TAGame& Doc() const { return *doc_; }

    // Runs fn on the slide as one action. With Redraw::Whole the canvas is redrawn before the step
    // is taken, so what the redraw writes back belongs to the same step. Consecutive actions with
    // the same non-empty merge key fold into one step. True when the slide changed.
    bool Edit(const QString& label, const QString& mergeKey, const std::function<void(TAGame&)>& fn,
              Redraw redraw = Redraw::Whole);
    bool Edit(const QString& label, const std::function<void(TAGame&)>& fn, Redraw redraw = Redraw::Whole)
    {
        return Edit(label, QString(), fn, redraw);
    }
    // An action that also writes, copies, renames or deletes files of the slide folder: it does so
    // through files, and the same undo step puts the files back. Nested in another action, the file
    // changes belong to the outer one.
    bool EditFiles(const QString& label, const QString& mergeKey,
                   const std::function<void(TAGame&, SlideFiles&)>& fn, Redraw redraw = Redraw::Whole);
    // The next action starts a step of its own even with the same merge key.
    void BreakMerge() { history_.BreakMerge(); }

    // What drawing found the slide must hold (real sizes, trimmed input-field texts).
    void WriteBack(const std::function<void(TAGame&)>& fn);

    // A new, opened or copied slide: the history starts afresh and the canvas shows it.
    void Replace(std::unique_ptr<TAGame> doc);
    // Stores the slide; on success the stored state is the unmodified one.
    bool Store(const QString& path);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const EditHistory& History() const { return history_; }

signals:
    // The canvas must be drawn anew from the slide (inside an action, or after undo and redo).
    void redrawRequested();
    // Another slide took the place of the old one.
    void replaced();
    // After every action, undo, redo, store and replacement: refresh command states and marks.
    void changed();

private:
    void Restore(bool (EditHistory::*step)(TAGame&));
    bool Run(const QString& label, const QString& mergeKey, const std::function<void()>& fn, Redraw redraw);

    std::unique_ptr<TAGame> doc_;
    EditHistory history_;
    SlideFiles files_;  // what the running action did to files
    int depth_ = 0;  // > 0 while an action runs
};
