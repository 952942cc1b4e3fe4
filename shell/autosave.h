#pragma once
#include "platform/services.h"
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>

class SlideEditor;

// Keeps a recovery copy of a slide with unsaved changes, so a crash or a power cut costs at most
// the last half minute of work, and offers the copies a run left behind.
//
// The copy is written at most every interval while the slide is modified, and at once after a
// structure change (SaveRecoveryNow). Saving, reading the slide again, another slide and closing
// the editor remove it. The slide is encoded on the window's thread; the file is written on a
// worker thread, so a slow disk never holds up the window.
class Autosave : public QObject {
public:
    using Ask = std::function<platform::MessageResult(const QString& text, const QString& title,
                                                      platform::MessageIcon icon, platform::MessageButtons buttons)>;
    struct Options {
        QString folder;  // the recovery folder; empty: no copies are written or offered
        int intervalMs = 30000;
        std::function<QDateTime()> now;  // the clock of the records; UTC now when empty
        Ask ask;                         // the platform's message box when empty
    };

    Autosave(SlideEditor& editor, Options options, QObject* parent = nullptr);
    // Closing the editor: the copy goes.
    ~Autosave() override;

    // Takes the run's lock in the recovery folder; until then no copy is written or offered. Start-up
    // calls it once the window has painted (the lock file is written through to the disk). Changes
    // made before are written an interval later.
    void Start();

    // Writes the copy now when the slide has unsaved changes (the structure commands call it).
    void SaveRecoveryNow();
    // Offers the copies left by runs that ended without closing, newest first, until one is taken.
    // Nothing is offered while the slide holds unsaved work: changes since it was opened, or a copy
    // taken.
    void OfferLeftCopies();
    // The same for the copies of one slide file (after it was opened).
    void OfferLeftCopiesOf(const QString& slidePath);

    // False before Start, and when there is no recovery folder or it cannot be used.
    bool Active() const { return lock_ != nullptr; }
    QString Id() const { return id_; }
    QString Folder() const { return options_.folder; }
    // Returns when every write and removal asked for so far is done.
    void WaitForWrites() { writer_.waitForDone(); }

    // Labels of the actions that change the slide's structure (blocks, questions, answers,
    // labels); such an action is written at once.
    static bool IsStructureLabel(const QString& label);

private:
    void Changed();
    void Replaced();
    void TimerFired();
    void RemoveOwnCopy();
    void Offer(const std::function<bool(const QString& slidePath)>& wanted);
    bool HoldsUnsavedWork() const;
    platform::MessageResult AskUser(const QString& text, platform::MessageIcon icon,
                                    platform::MessageButtons buttons) const;

    SlideEditor& editor_;
    Options options_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    QThreadPool writer_;
    bool dirty_ = false;    // changed since the last copy
    bool written_ = false;  // a copy of ours may be on disk
    bool holdsTakenCopy_ = false;  // the slide is a left copy the teacher took
    std::size_t seenSteps_ = 0;
    QSet<QString> unanswered_;  // left copies whose question got no answer: not asked again this run
};

// The run's autosave (start-up creates it); nullptr before that and after the end.
Autosave* RunAutosave();
// Start-up: the recovery folder from the platform's state folder.
void StartAutosave();
// After a slide file was opened: offers the copies of it that earlier runs left.
void OfferRecoveryOf(const QString& slidePath);
