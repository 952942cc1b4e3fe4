/*
 * Implements Autosave. Editor change signals mark the slide dirty and either start a single-shot
 * timer or, for a new structure step, write a recovery copy at once. Encoding runs on the calling
 * thread under a fixed random source. The bytes and a record (path, time, process, host) go to a
 * one-thread pool, which writes them in order. Start must take the run's lock before anything is
 * written or offered. Offer walks the copies other runs left, asks about each one, and replaces
 * the editor's slide with the first copy taken, after writing its own copy of it.
 */
#include "shell/autosave.h"
#include "document/random_source.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "shell/editor_state.h"
#include "shell/recovery_files.h"
#include "shell/test_hooks.h"
#include <QCoreApplication>
#include <QSysInfo>
#include <atomic>

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageResult;

namespace {

const QString kTitle = QStringLiteral("Восстановление слайда");

QString NewId()
{
    // Unique among the editors of this machine, and among several in one process (tests).
    static std::atomic<int> counter{0};
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(counter++);
}

QString SlideName(const QString& slidePath)
{
    return slidePath.isEmpty() ? QStringLiteral("«новый слайд»") : slidePath;
}

}  // namespace

Autosave::Autosave(SlideEditor& editor, Options options, QObject* parent)
    : QObject(parent), editor_(editor), options_(std::move(options)), id_(NewId())
{
    // An empty clock is replaced by UTC now, so options_.now can later be called without a check.
    if (!options_.now)
        options_.now = [] { return QDateTime::currentDateTimeUtc(); };
    // Copies are written one after another, in the order they were asked for.
    writer_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Autosave::TimerFired);
    connect(&editor_, &SlideEditor::changed, this, &Autosave::Changed);
    connect(&editor_, &SlideEditor::replaced, this, &Autosave::Replaced);
    // Starting from the current undo count keeps the first change signal from being taken for a
    // new step.
    seenSteps_ = editor_.History().UndoCount();
}

void Autosave::Start()
{
    if (lock_ || !recovery::MakeFolder(options_.folder))
        return;
    auto lock = std::make_unique<QLockFile>(recovery::LockPath(options_.folder, id_));
    // The lock path carries this run's id. tryLock(0) returns at once, and when it fails the run
    // stays inactive.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return;
    lock_ = std::move(lock);
    // Before Start, a timer that ran out left dirty_ set without writing, so the timer is started
    // again and those changes are written an interval from now.
    if (dirty_ && !timer_.isActive())
        timer_.start(options_.intervalMs);
}

Autosave::~Autosave()
{
    // The removal is queued before the wait, so the destructor returns only after every earlier
    // write and this removal are done.
    RemoveOwnCopy();
    writer_.waitForDone();
}

bool Autosave::IsStructureLabel(const QString& label)
{
    return label.startsWith(QStringLiteral("Добавить")) || label.startsWith(QStringLiteral("Удалить")) ||
           label == QStringLiteral("Дублировать блок") || label.startsWith(QStringLiteral("Блок "));
}

void Autosave::SaveRecoveryNow()
{
    timer_.stop();
    // Nothing is written before Start or for a saved slide; when inactive, dirty_ stays set so
    // that Start can pick it up.
    if (!Active() || editor_.Doc().Saved())
        return;
    dirty_ = false;
    std::vector<uint8_t> bytes;
    {
        // Fixed text keys: writing a copy must not draw on the slide's random sequence.
        SeededRandomSource fixedKeys(1);
        ScopedRandomSource keys(fixedKeys);
        // A failed encode returns with dirty_ already cleared and the timer stopped, so the next
        // change is what tries again.
        if (!SlideFile::Encode(editor_.Doc(), bytes))
            return;
    }
    recovery::Record record;
    record.slidePath = ToQt(editor_.Doc().SlidePath());
    record.time = options_.now();
    record.process = QCoreApplication::applicationPid();
    record.host = QSysInfo::machineHostName();
    // written_ is set before the worker has run; a removal queued later still follows the write on
    // the one-thread pool.
    written_ = true;
    writer_.start([folder = options_.folder, id = id_, bytes = std::move(bytes), record] {
        recovery::WriteCopy(folder, id, bytes, record);
    });
}

void Autosave::RemoveOwnCopy()
{
    timer_.stop();
    dirty_ = false;
    // Without a copy of ours on disk nothing is queued.
    if (!written_)
        return;
    written_ = false;
    writer_.start([folder = options_.folder, id = id_] { recovery::RemoveCopy(folder, id); });
}

void Autosave::Changed()
{
    const EditHistory& history = editor_.History();
    // Any change of the undo count, up or down, counts as a new step, so undo and redo also count.
    const bool newStep = history.UndoCount() != seenSteps_;
    seenSteps_ = history.UndoCount();
    if (editor_.Doc().Saved()) {
        RemoveOwnCopy();
        return;
    }
    dirty_ = true;
    // Other changes leave a running timer as it is instead of restarting it, so steady editing
    // still yields a copy every interval.
    if (newStep && IsStructureLabel(ToQt(history.UndoLabel())))
        SaveRecoveryNow();
    else if (!timer_.isActive())
        timer_.start(options_.intervalMs);
}

bool Autosave::HoldsUnsavedWork() const
{
    // What drawing wrote back after the slide was opened (an element's real size) marks it modified, but
    // it is no work of the teacher's: the teacher's are steps since then, or a copy taken.
    return !editor_.Doc().Saved() && (editor_.History().CanUndo() || holdsTakenCopy_);
}

void Autosave::Replaced()
{
    holdsTakenCopy_ = false;
    // The copy belonged to the slide that is gone; the teacher was asked about its changes.
    seenSteps_ = editor_.History().UndoCount();
    RemoveOwnCopy();
}

void Autosave::TimerFired()
{
    if (dirty_)
        SaveRecoveryNow();
}

MessageResult Autosave::AskUser(const QString& text, MessageIcon icon, MessageButtons buttons) const
{
    if (options_.ask)
        return options_.ask(text, kTitle, icon, buttons);
    // Without an injected ask, the default button is Ok for an Ok-only box and Yes for every other
    // button set.
    const MessageResult defaultButton = buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Yes;
    return platform::services().messageBox(text, kTitle, icon, buttons, defaultButton);
}

void Autosave::OfferLeftCopies()
{
    Offer([](const QString&) { return true; });
}

void Autosave::OfferLeftCopiesOf(const QString& slidePath)
{
    Offer([slidePath](const QString& path) { return recovery::SameSlidePath(path, slidePath); });
}

void Autosave::Offer(const std::function<bool(const QString& slidePath)>& wanted)
{
    if (!Active())
        return;
    for (recovery::LeftCopy& copy : recovery::FindLeftCopies(options_.folder, id_)) {
        // This is checked before each copy, so once a copy has been taken the remaining ones wait
        // for a later offer.
        if (HoldsUnsavedWork())
            return;
        // A copy whose record could not be read passes any filter, since its slide path is
        // unknown.
        if (unanswered_.contains(copy.id) || (copy.recordRead && !wanted(copy.record.slidePath)))
            continue;
        auto doc = std::make_unique<TAGame>();
        // A damaged copy is deleted and reported by its slide name, or by its id when the record
        // could not be read either.
        if (!recovery::ReadCopy(options_.folder, copy, *doc)) {
            const QString name = copy.recordRead ? SlideName(copy.record.slidePath) : copy.id;
            recovery::RemoveCopy(options_.folder, copy.id);
            AskUser(QStringLiteral("Несохранённая версия слайда %1 повреждена и не может быть восстановлена. "
                                   "Она удалена.")
                        .arg(name),
                    MessageIcon::Information, MessageButtons::Ok);
            continue;
        }
        const QString question = QStringLiteral("Найдена несохранённая версия слайда: %1, %2. Восстановить её?")
                                     .arg(SlideName(copy.record.slidePath),
                                          copy.record.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        const MessageResult answer = AskUser(question, MessageIcon::Question, MessageButtons::YesNo);
        if (answer == MessageResult::No) {
            recovery::RemoveCopy(options_.folder, copy.id);
            continue;
        }
        // Any answer other than Yes or No keeps the copy on disk and skips it for the rest of this
        // run.
        if (answer != MessageResult::Yes) {
            unanswered_.insert(copy.id);  // the copy stays for another run
            continue;
        }
        // The recovered slide keeps its own path, so saving puts it where it belongs.
        doc->SetSlidePath(ToStd(copy.record.slidePath));
        // Marked unsaved, the recovered slide counts as modified work and is written again as this
        // run's copy.
        doc->SetSaved(false);
        editor_.Replace(std::move(doc));
        holdsTakenCopy_ = true;
        // Our own copy exists before the old one goes.
        SaveRecoveryNow();
        // Waiting puts the new copy on disk before the old one is deleted, so at any moment at
        // least one of them exists.
        writer_.waitForDone();
        recovery::RemoveCopy(options_.folder, copy.id);
        return;
    }
}

Autosave* RunAutosave()
{
    return Editor().autosave.get();
}

void StartAutosave()
{
    Autosave::Options options;
    options.folder = recovery::Folder(platform::services().stateFolder());
    ApplyAutosaveTestHooks(options);
    Editor().autosave = std::make_unique<Autosave>(Slides(), std::move(options));
}

void OfferRecoveryOf(const QString& slidePath)
{
    if (Autosave* autosave = RunAutosave())
        autosave->OfferLeftCopiesOf(slidePath);
}
