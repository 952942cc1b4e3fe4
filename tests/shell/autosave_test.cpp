/*
 * Tests the editor's autosave of unsaved slide work into a recovery folder under the state folder.
 * It also tests the offer to restore copies that earlier runs left, made at start or when a slide
 * is opened. The fixture points the services' state folder inside the test root and starts the
 * real editor through Main. It then swaps the run's autosave for one with a fixed clock and a
 * short interval, so copies appear quickly and carry a known time. Helpers plant a left copy and
 * its record as an unclosed run would, list what remains in the folder and decode a copy's text
 * property 7. Answers to the recovery question come from services.messageAnswers, and every
 * message shown lands in services.messages.
 */
#include "document/properties.h"
#include "document/safe_file.h"
#include "document/slide_file.h"
#include "shell/autosave.h"
#include "shell/file_commands.h"
#include "shell/recovery_files.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include <QDir>
#include <QLockFile>
#include <QTest>

namespace {

using platform::MessageIcon;
using platform::MessageResult;

// Fixed UTC time given to the test autosave as its clock and written into planted records, so
// record times and the question's formatted time compare exactly.
const QDateTime kClock = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);

class AutosaveTest : public ShellTest {
protected:
    // Each test gets its own state folder under the temporary root, and folder is the recovery
    // folder derived from it; copies planted there are the ones the started run finds.
    AutosaveTest()
    {
        services.stateFolderValue = root.path() + "/state";
        folder = recovery::Folder(services.stateFolderValue);
    }

    // Starts the editor and lets the window paint, after which the run offers what earlier runs left.
    void startAndPaint()
    {
        Main();
        // Fails the test if start has not finished within five seconds, so later checks never run
        // against a half-started editor.
        ASSERT_TRUE(QTest::qWaitFor(StartFinished, 5000));
    }
    // Starts the editor, then puts an autosave with a test clock and interval in place of the run's.
    void start(const QString& slidePath = {}, int intervalMs = 20)
    {
        services.commandLineValue = slidePath;
        startAndPaint();
        // Messages from the start, such as a recovery question, are cleared so each test counts
        // only the messages its own steps cause.
        services.messages.clear();
        Autosave::Options options;
        options.folder = folder;
        options.intervalMs = intervalMs;
        options.now = [] { return kClock; };
        // The run's autosave is destroyed before its replacement is made; destroying an autosave
        // removes its copy, as the close case below checks.
        Editor().autosave.reset();
        Editor().autosave = std::make_unique<Autosave>(Slides(), options);
        // The options stay fixed for this instance: copies go into the test's folder, use kClock
        // for their time and appear intervalMs after an edit.
        Editor().autosave->Start();
    }
    Autosave& autosave() { return *Editor().autosave; }
    // Copy and record paths of this run are keyed by the autosave's Id, the same kind of key a
    // planted copy uses as its id.
    QString ownCopy() { return recovery::CopyPath(folder, autosave().Id()); }
    QString ownRecord() { return recovery::RecordPath(folder, autosave().Id()); }
    bool ownCopyExists()
    {
        // Waits for pending writes so the check sees every write requested so far, not one still
        // in progress.
        autosave().WaitForWrites();
        // Both files must exist: a copy without its record counts as absent here.
        return QFile::exists(ownCopy()) && QFile::exists(ownRecord());
    }
    // The copy and record a run that ended without closing would leave: slide with idleQuest set.
    void leaveCopy(const QString& id, const QString& slidePath, const std::string& idleQuest)
    {
        // Encodes a slide with only text property 7 set and writes it with a record naming
        // slidePath, the fixed clock, process 4242 and host "host"; the id picks the file names,
        // so two calls with different ids leave two copies.
        TAGame slide;
        slide.SetTProp(7, idleQuest);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SlideFile::Encode(slide, bytes));
        recovery::Record record{slidePath, kClock, 4242, "host"};
        ASSERT_TRUE(recovery::WriteCopy(folder, id, bytes, record));
    }
    QStringList copiesLeft() const
    {
        // Lists only .qpk copies and .rec records, so an empty list means no copy or record was
        // left behind.
        return QDir(folder).entryList({"*.qpk", "*.rec"}, QDir::Files);
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // A missing file yields the bytes "(missing)" rather than empty bytes, so a missing file
        // never compares equal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    static std::string copyIdleQuest(const QString& path)
    {
        std::vector<uint8_t> bytes;
        TAGame slide;
        // EXPECT rather than ASSERT because the helper returns a value; on failure the default
        // slide's property is returned and the caller's comparison fails as well.
        EXPECT_TRUE(ReadWholeFile(ToStd(path), bytes));
        EXPECT_TRUE(SlideFile::Decode(slide, bytes.data(), bytes.size(), nullptr, false));
        return slide.TProp(7);
    }

    QString folder;
};

TEST_F(AutosaveTest, RecoveryFolderFollowsTheStateFolder)
{
    // The recovery folder is the state folder plus t44ed/recovery/, and a trailing slash on the
    // state folder is not doubled; an empty state folder gives an empty recovery folder, which is
    // what the last test relies on.
    EXPECT_EQ(recovery::Folder("/home/t/.local/state"), "/home/t/.local/state/t44ed/recovery/");
    EXPECT_EQ(recovery::Folder("/x/state/"), "/x/state/t44ed/recovery/");
    EXPECT_EQ(recovery::Folder(""), "");
}

TEST_F(AutosaveTest, RecordRoundTripAndRejectsOtherFiles)
{
    // The path holds Cyrillic letters and a space, so the round trip shows the record keeps such
    // paths intact.
    const recovery::Record record{"/home/t/Слайд 1/Index.qpk", kClock, 77, "pc"};
    recovery::Record read;
    ASSERT_TRUE(recovery::ParseRecord(recovery::RecordBytes(record), read));
    EXPECT_EQ(read.slidePath, record.slidePath);
    EXPECT_EQ(read.time, kClock);
    EXPECT_EQ(read.process, 77);
    // Rejected: empty bytes, bytes without the header, a record without a time, one without a
    // slide, and a version 2 header with an empty slide.
    for (const QByteArray& bad : {QByteArray(), QByteArray("garbage"), QByteArray("T44ED recovery 1\nslide=/a\n"),
                                  QByteArray("T44ED recovery 1\ntime=2026-03-14T09:26:53Z\n"),
                                  QByteArray("T44ED recovery 2\nslide=\ntime=2026-03-14T09:26:53Z\n")})
        EXPECT_FALSE(recovery::ParseRecord(bad, read)) << bad.constData();
}

TEST_F(AutosaveTest, WritesTheModifiedSlideAfterTheIntervalWithItsPathAndTime)
{
    const QString slide = makeSlide("s", "", "original");
    const QByteArray before = fileBytes(slide);
    start(slide);
    // Right after start the slide is unmodified, so no copy exists.
    EXPECT_FALSE(ownCopyExists()) << "an unmodified slide has no copy";
    Slides().Edit("edit", [](TAGame& doc) { doc.SetTProp(7, "edited"); });
    // Checked straight after the edit, before the 20 ms interval from start can run out.
    EXPECT_FALSE(ownCopyExists()) << "not before the interval";
    // qWaitFor runs the event loop, letting the interval pass and the write happen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ownCopyExists(); }, 5000));
    EXPECT_EQ(copyIdleQuest(ownCopy()), "edited");
    recovery::Record record;
    QFile recordFile(ownRecord());
    ASSERT_TRUE(recordFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(recovery::ParseRecord(recordFile.readAll(), record));
    EXPECT_EQ(record.slidePath, slide);
    EXPECT_EQ(record.time, kClock);
    // The record names this process, not the 4242 that planted copies carry.
    EXPECT_EQ(record.process, QCoreApplication::applicationPid());
    // Never into the slide folder, never over the slide file.
    EXPECT_EQ(QDir(QFileInfo(slide).path()).entryList(QDir::Files), QStringList{"Index.qpk"});
    EXPECT_EQ(fileBytes(slide), before);
}

TEST_F(AutosaveTest, StructureChangeIsWrittenAtOnce)
{
    // A one hour interval makes sure any copy seen here comes from the structure change, not from
    // the timer.
    start(makeSlide("s", ""), 3600 * 1000);
    Slides().Edit("edit", [](TAGame& doc) { doc.SetTProp(7, "typed"); });
    EXPECT_FALSE(ownCopyExists());
    // The edit's label decides: an edit labelled with a structure command writes the copy straight
    // away, while the typed edit before it is still waiting.
    Slides().Edit("Добавить блок", [](TAGame& doc) { doc.BlockAdd(); });
    EXPECT_TRUE(ownCopyExists());
    for (const char* label : {"Удалить последний вопрос", "Дублировать блок", "Блок выше", "Блок ниже"})
        EXPECT_TRUE(Autosave::IsStructureLabel(label)) << label;
    // A label outside the structure list is a plain edit and waits for the interval.
    EXPECT_FALSE(Autosave::IsStructureLabel("Переместить"));
    // What the structure commands call directly.
    QFile::remove(ownCopy());
    autosave().SaveRecoveryNow();
    EXPECT_TRUE(ownCopyExists());
}

TEST_F(AutosaveTest, CopyGoesWhenTheChangesAreSavedDroppedOrClosed)
{
    // Each case starts a fresh editor on its own slide, modifies it, waits for the copy and then
    // acts; afterwards the copy and its record must both be gone.
    const struct {
        const char* what;
        std::function<void(AutosaveTest&)> act;
    } cases[] = {
        {"save", [](AutosaveTest&) { FileSave(); }},
        {"reopen", [](AutosaveTest&) { cmdReopen(); }},
        {"undo to the saved state", [](AutosaveTest&) { Slides().Undo(); }},
        {"new slide", [](AutosaveTest&) { FileNew(QString()); }},
        {"close", [](AutosaveTest&) { Editor().autosave.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An interval of 1 ms lets the copy appear almost at once.
        start(makeSlide(c.what, ""), 1);
        modify();
        ASSERT_TRUE(QTest::qWaitFor([this] { return ownCopyExists(); }, 5000));
        const QString copy = ownCopy();
        c.act(*this);
        // After the close case the autosave no longer exists, so there is nothing to wait for.
        if (Editor().autosave)
            autosave().WaitForWrites();
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_TRUE(copiesLeft().isEmpty()) << copiesLeft().join(' ').toStdString();
        // Ends the editor so the next case starts a new one.
        EndEditor();
    }
}

TEST_F(AutosaveTest, StartOffersTheLeftCopyAndYesOpensItModifiedWithItsPath)
{
    const QString slide = makeSlide("s", "", "original");
    leaveCopy("left", slide, "recovered");
    const QByteArray before = fileBytes(slide);
    services.messageAnswers = {MessageResult::Yes};
    services.commandLineValue = slide;
    Main();
    // Main returns before the window paints, so neither the question nor the run's autosave is
    // there yet.
    EXPECT_TRUE(services.messages.empty()) << "asked once the window has painted, not before";
    EXPECT_FALSE(RunAutosave()->Active()) << "the run's lock is taken then too";
    ASSERT_TRUE(QTest::qWaitFor(StartFinished, 5000));
    ASSERT_EQ(services.messages.size(), 1u);
    // The question shows the record's time converted to local time and cut to the minute, so the
    // expected text is built from the same clock.
    const QString time = kClock.toLocalTime().toString("dd.MM.yyyy HH:mm");
    EXPECT_EQ(services.messages[0].text,
              "Найдена несохранённая версия слайда: " + slide + ", " + time + ". Восстановить её?");
    EXPECT_EQ(services.messages[0].buttons, platform::MessageButtons::YesNo);
    // Yes opens the copy's content under the slide's own path as a modified slide; the file on
    // disk keeps its old bytes.
    EXPECT_EQ(Doc().TProp(7), "recovered");
    EXPECT_EQ(ToQt(Doc().SlidePath()), slide);
    EXPECT_FALSE(Doc().Saved());
    EXPECT_EQ(fileBytes(slide), before);  // the file is untouched until the teacher saves
    // The left copy is gone and the run keeps its own.
    RunAutosave()->WaitForWrites();
    // Taking the copy removes it, and since the slide is now modified the run writes its own copy
    // under its Id.
    EXPECT_FALSE(QFile::exists(recovery::CopyPath(folder, "left")));
    EXPECT_TRUE(QFile::exists(recovery::CopyPath(folder, RunAutosave()->Id())));
    // Saving writes the recovered content to the slide file and then removes the run's own copy,
    // which leaves the folder empty.
    FileSave();
    TAGame stored;
    ASSERT_TRUE(stored.Read(ToStd(slide)));
    EXPECT_EQ(stored.TProp(7), "recovered");
    RunAutosave()->WaitForWrites();
    EXPECT_TRUE(copiesLeft().isEmpty());
}

TEST_F(AutosaveTest, NoDeletesTheCopyAndKeepsTheSlide)
{
    const QString slide = makeSlide("s", "", "original");
    leaveCopy("left", slide, "recovered");
    services.messageAnswers = {MessageResult::No};
    services.commandLineValue = slide;
    startAndPaint();
    ASSERT_EQ(services.messages.size(), 1u);
    // No removes the left copy and its record, and the slide opens as stored and unmodified.
    EXPECT_EQ(Doc().TProp(7), "original");
    EXPECT_TRUE(Doc().Saved());
    EXPECT_TRUE(copiesLeft().isEmpty());
}

TEST_F(AutosaveTest, NewSlideCopyIsOfferedAtStart)
{
    leaveCopy("left", "", "never saved");
    services.messageAnswers = {MessageResult::Yes};
    startAndPaint();
    ASSERT_EQ(services.messages.size(), 1u);
    // A record with an empty slide path is named «новый слайд» in the question, and the restored
    // slide has no path.
    EXPECT_TRUE(services.messages[0].text.startsWith("Найдена несохранённая версия слайда: «новый слайд», "));
    EXPECT_EQ(Doc().TProp(7), "never saved");
    EXPECT_EQ(Doc().SlidePath(), "");
    EXPECT_FALSE(Doc().Saved());
}

TEST_F(AutosaveTest, AWindowThatNeverPaintsStillGetsTheQuestionAfterASecond)
{
    leaveCopy("left", "", "never saved");
    services.messageAnswers = {MessageResult::No};
    Main();
    // Hidden, the window never paints; start still finishes and the question is asked exactly once
    // within the five second wait.
    window().hide();
    ASSERT_TRUE(QTest::qWaitFor(StartFinished, 5000));
    EXPECT_EQ(services.messages.size(), 1u);
    // The run's autosave becomes active even though no paint happened.
    EXPECT_TRUE(RunAutosave()->Active());
    EXPECT_TRUE(copiesLeft().isEmpty());
}

// A slide some other program wrote: drawing it writes its elements' real sizes back, which marks it
// modified, but the teacher has changed nothing yet.
TEST_F(AutosaveTest, ASlideThatOpensModifiedFromDrawingAloneIsStillOffered)
{
    TAGame written;
    written.SetCProp(CP::Algorithm, 1);
    written.SetCProp(CP::QuestType, 2);
    const int block = written.BlockAdd();
    // Stored without sizes for the question, the slide is written back while drawing, so the
    // editor opens it modified.
    written.SetQuestText(written.QuestAdd(block), "Вопрос");  // stored 0 × 0, drawn at its text's size
    written.AnserAdd(block);
    const QString slide = makeFolder("s") + "Index.qpk";
    ASSERT_TRUE(written.Store(ToStd(slide)));
    services.commandLineValue = slide;
    startAndPaint();
    // Modified yet nothing to undo: the offer must not count this as the teacher's work, which the
    // second start below relies on.
    ASSERT_FALSE(Doc().Saved()) << "the sizes were written back";
    ASSERT_FALSE(Slides().CanUndo());
    EndEditor();

    // The second start has a copy left for the same slide; although the slide again opens
    // modified, the question is asked and Yes takes the copy.
    leaveCopy("left", slide, "recovered");
    services.messageAnswers = {MessageResult::Yes};
    startAndPaint();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(Doc().TProp(7), "recovered");
    // Taken, the copy is work of the teacher's: no other copy is put in its place.
    leaveCopy("other", "", "another");
    // After one copy was taken, neither an offer for a new slide nor another pass over left copies
    // asks again: still one message and the same content.
    OfferRecoveryOf(QString());
    RunAutosave()->OfferLeftCopies();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(Doc().TProp(7), "recovered");
}

TEST_F(AutosaveTest, TheTeachersUnsavedChangesAreNeverReplacedByACopy)
{
    start(makeSlide("s", "", "original"));
    Slides().Edit("edit", [](TAGame& doc) { doc.SetTProp(7, "typed"); });
    leaveCopy("left", "", "never saved");
    services.messageAnswers = {MessageResult::Yes};
    // With the teacher's unsaved edit in place, OfferLeftCopies asks nothing, keeps the typed text
    // and leaves the left copy for a later run.
    autosave().OfferLeftCopies();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(Doc().TProp(7), "typed");
    EXPECT_TRUE(QFile::exists(recovery::CopyPath(folder, "left")));
}

TEST_F(AutosaveTest, CopyOfASlideIsOfferedWhenThatSlideIsOpenedLater)
{
    const QString first = makeSlide("a", "", "first");
    const QString second = makeSlide("b", "", "second");
    start(first);
    leaveCopy("left", second, "second recovered");
    services.messageAnswers = {MessageResult::Yes};
    // Opening the second slide while the first is open looks for copies naming it; Yes puts the
    // copy's content in place under the second slide's path.
    ASSERT_TRUE(OpenSlideOrTell(second));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(Doc().TProp(7), "second recovered");
    EXPECT_EQ(ToQt(Doc().SlidePath()), second);
}

TEST_F(AutosaveTest, CopyOfARunningEditorIsNeverOffered)
{
    const QString slide = makeSlide("s", "", "original");
    leaveCopy("running", slide, "theirs");
    // Holding the lock of id "running" makes its copy belong to a live editor; it is neither
    // offered nor removed.
    QLockFile theirs(recovery::LockPath(folder, "running"));
    ASSERT_TRUE(theirs.tryLock(0));
    services.commandLineValue = slide;
    startAndPaint();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(Doc().TProp(7), "original");
    EXPECT_TRUE(QFile::exists(recovery::CopyPath(folder, "running")));
}

TEST_F(AutosaveTest, UnansweredQuestionKeepsTheCopy)
{
    const QString slide = makeSlide("s", "", "original");
    leaveCopy("left", slide, "recovered");
    // None stands for a question left without an answer: the copy stays for a later run, and the
    // question is not repeated in this run.
    services.messageAnswers = {MessageResult::None};
    services.commandLineValue = slide;
    startAndPaint();
    EXPECT_EQ(services.messages.size(), 1u) << "asked once in a run";
    EXPECT_EQ(Doc().TProp(7), "original");
    EXPECT_TRUE(QFile::exists(recovery::CopyPath(folder, "left")));
}

TEST_F(AutosaveTest, CorruptCopyIsDroppedWithAMessageAndTheStartGoesOn)
{
    const QString slide = makeSlide("s", "", "original");
    const struct {
        const char* what;
        QByteArray copy;
        bool withRecord;
    } cases[] = {
        {"garbage copy", "not a slide", true},
        {"empty copy", "", true},
        {"copy without its record", "not a slide", false},
    };
    // Each case writes a bad copy named "bad", with or without its record, then starts; one
    // information message mentioning damage appears, the copy goes, and the slide opens as stored
    // with the main form visible.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recovery folder may not exist yet, so it is created before the bad files are
        // written.
        QDir().mkpath(folder);
        writeFile(recovery::CopyPath(folder, "bad"), c.copy);
        if (c.withRecord)
            writeFile(recovery::RecordPath(folder, "bad"),
                      recovery::RecordBytes({slide, kClock, 1, "host"}));
        // Cleared by hand, since startAndPaint keeps earlier messages and the count must cover
        // this case only.
        services.messages.clear();
        services.commandLineValue = slide;
        startAndPaint();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
        EXPECT_TRUE(services.messages[0].text.contains("повреждена")) << services.messages[0].text.toStdString();
        EXPECT_EQ(Doc().TProp(7), "original");
        EXPECT_TRUE(Doc().Saved());
        EXPECT_TRUE(copiesLeft().isEmpty());
        EXPECT_TRUE(Editor().form1->isVisible());
        EndEditor();
    }
}

TEST_F(AutosaveTest, NoStateFolderMeansNoCopies)
{
    // An empty state folder gives an empty recovery folder, so the autosave stays inactive and
    // even a structure edit creates no state folder.
    services.stateFolderValue.clear();
    services.commandLineValue = makeSlide("s", "");
    startAndPaint();
    EXPECT_FALSE(RunAutosave()->Active());
    Slides().Edit("Добавить блок", [](TAGame& doc) { doc.BlockAdd(); });
    EXPECT_FALSE(QDir(root.path() + "/state").exists());
}

}  // namespace
