/*
 * Checks the file commands (new, open, save, save as copy, reopen) and the picture copying they
 * use, against the fixture's scripted services, which record every save or open request and every
 * message and answer them from queues. Tests start the editor through Main() with a command-line
 * path, run commands by button, shortcut or direct call, and then check the document's path, saved
 * flag, identifier in text property 0, remembered folder, title line and the files on disk. The
 * identifier dialog is modal, so onIdentifierDialog queues an action that runs once it is active
 * and records whether it came and what it offered.
 */
#include "dialogs/frmID.h"
#include "document/file_filters.h"
#include "editing/number.h"
#include "document/safe_file.h"
#include "shell/elided_label.h"
#include "shell/file_commands.h"
#include "editing/slide_editor.h"
#include "shell/picture_copy.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using platform::MessageIcon;
using platform::MessageResult;

// Compared against property 0 to tell whether a command kept the slide's identifier or made a new
// one; new ones are also 32 characters long.
const QString kFirstID = "0123456789ABCDEF0123456789ABCDEF";

class FileCommands : public ShellTest {
protected:
    // Starts the editor on a stored slide (or on a new slide when slidePath is empty).
    void start(const QString& slidePath = {})
    {
        // Main takes the slide path from the services; when it is empty the editor starts on a new
        // slide.
        services.commandLineValue = slidePath;
        Main();
        // Messages from startup are dropped so that each test counts only those of its own
        // commands.
        services.messages.clear();
    }
    // What the identifier dialog will do when it appears; identifierShown tells whether it did.
    void onIdentifierDialog(std::function<void(frmID&)> act)
    {
        // Reset before each command, so a dialog that never comes leaves identifierShown false.
        identifierShown = false;
        // The zero timer fires in the event loop run by the dialog; if no identifier dialog is
        // active then, nothing is recorded.
        QTimer::singleShot(0, &timerContext, [this, act] {
            auto* dialog = qobject_cast<frmID*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            identifierShown = true;
            // The text is taken before act runs, so tests see the identifier offered and not the
            // one chosen.
            identifierOffered = dialog->Text1->text();
            act(*dialog);
        });
    }
    static void clickOk(frmID& dialog) { dialog.cmdOk->click(); }
    static void clickCancel(frmID& dialog) { dialog.cmdCancel->click(); }
    // Asks for a fresh identifier and accepts it.
    static void clickNewThenOk(frmID& dialog)
    {
        dialog.cmdIDNew->click();
        dialog.cmdOk->click();
    }

    // Mark is " *" while the slide differs from its file and empty otherwise.
    QString titleMark() { return static_cast<ElidedLabel*>(window().sAppTitle)->Mark(); }
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "(missing)", so a failed comparison names the cause instead of
        // showing empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // A slide of one block with one question and one answer in its own folder, and files
    // beside it that hold their own names.
    QString makeSlideWithFiles(const QString& folderName, const QStringList& files)
    {
        const QString folder = makeFolder(folderName);
        TAGame slide;
        slide.SetTProp(0, ToStd(kFirstID));
        slide.BlockAdd();
        // Adds until block 1 holds one question, with at most ten tries; the answer loop below
        // does the same.
        for (int i = 0; i < 10 && slide.QuestCount(1) < 1; ++i)
            slide.QuestAdd(1);
        for (int i = 0; i < 10 && slide.AnserCount(1) < 1; ++i)
            slide.AnserAdd(1);
        EXPECT_TRUE(slide.Store(ToStd(folder + "Index.qpk")));
        // Each extra file holds its own name, so a copied file can be checked by its content.
        for (const QString& name : files)
            writeFile(folder + name, name.toUtf8());
        return folder + "Index.qpk";
    }

    bool identifierShown = false;
    QString identifierOffered;
    // Owns the timers queued by onIdentifierDialog, which end with this fixture.
    QObject timerContext;  // a dialog that never came must not act in a later test
};

TEST_F(FileCommands, SaveStoresIndexQpkOfTheFolderWhateverFileNameWasTyped)
{
    start();
    modify();
    const QString folder = makeFolder("Two");
    // The file name typed is "anything.qpk", yet the slide is stored as Index.qpk in that folder.
    services.answerSave(folder + "anything.qpk");

    window().cmdFileSave->click();

    ASSERT_EQ(services.saveRequests.size(), 1u);
    const auto& request = services.saveRequests[0];
    EXPECT_EQ(request.owner, &window());
    EXPECT_EQ(request.title, "Сохранение файла");
    EXPECT_EQ(request.defaultExtension, "qpk");
    EXPECT_EQ(request.filter, ToQt(SlideFilter()));
    EXPECT_EQ(request.initialFolder, programFolder);
    // The save dialog starts in the program folder with Index.qpk as the name offered.
    EXPECT_EQ(request.fileName, programFolder + "Index.qpk");
    EXPECT_EQ(request.flags, platform::SaveDialogFlags);

    EXPECT_EQ(ToQt(Doc().SlidePath()), folder + "Index.qpk");
    EXPECT_TRUE(QFileInfo(folder + "Index.qpk").isFile());
    EXPECT_FALSE(QFileInfo(folder + "anything.qpk").exists());
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), folder);
    EXPECT_EQ(window().sAppTitle->text(), folder + "Index.qpk");

    // A slide with a folder is saved there without a dialog.
    modify();
    QApplication::setActiveWindow(&window());
    // Ctrl+S on a slide that has a folder saves with no new save request, so the count stays at 1.
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(services.saveRequests.size(), 1u);
    EXPECT_TRUE(Doc().Saved());
}

TEST_F(FileCommands, AFailedSaveIsToldAndKeepsTheSlideModified)
{
    const QString slide = makeSlide("Gone", kFirstID, "as stored");
    start(slide);
    modify();
    // The folder is gone and a file has its name, so it cannot be made again either.
    QDir(QFileInfo(slide).path()).removeRecursively();
    // With the folder gone and a file of the same name in its place, the save cannot make the
    // folder again.
    writeFile(QFileInfo(slide).path(), "in the way");

    window().cmdFileSave->click();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось сохранить слайд:\n" + slide + ".");
    EXPECT_EQ(services.messages[0].title, "Слайд");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().SlidePath()), slide);
    // Calling SaveSlide directly meets the same failure and gives 2.
    EXPECT_EQ(SaveSlide(), 2);

    // "Новый" that asked to save stops instead of dropping the slide.
    services.messages.clear();
    const TAGame* before = &Doc();
    // Yes to the question about saving makes New try the save; it fails, so the identifier dialog
    // never shows and the document stays the same object.
    services.messageAnswers = {MessageResult::Yes};
    onIdentifierDialog(clickNewThenOk);
    window().cmdFileNew->click();
    EXPECT_FALSE(identifierShown);
    EXPECT_EQ(&Doc(), before);
    EXPECT_EQ(services.messages.size(), 2u);  // the question, then the failure

    // So does closing.
    services.messageAnswers = {MessageResult::Yes};
    // Closing with Yes to saving also stops when the save fails.
    EXPECT_FALSE(window().close());
}

TEST_F(FileCommands, AFailedSaveIntoAChosenFolderKeepsTheSlideNew)
{
    start();
    modify();
    // Neither the parent nor the slide folder exists, so the save fails and the slide stays
    // without a path.
    services.answerSave(root.path() + "/missing/folder/Index.qpk");
    window().cmdFileSave->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось сохранить слайд:\n" + root.path() + "/missing/folder/Index.qpk.");
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_FALSE(Doc().Saved());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(FileCommands, NewCancelledAtTheIdentifierKeepsTheSlide)
{
    start(makeSlide("One", kFirstID, "as stored"));
    modify();
    const TAGame* before = &Doc();
    // No to saving the changes, then Cancel at the identifier, leaves the same document, still
    // modified and with its old identifier.
    services.messageAnswers = {MessageResult::No};
    onIdentifierDialog(clickCancel);

    window().cmdFileNew->click();

    EXPECT_TRUE(identifierShown);
    // New offers an empty identifier rather than the slide's own.
    EXPECT_TRUE(identifierOffered.isEmpty());
    EXPECT_EQ(&Doc(), before);
    EXPECT_FALSE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().TProp(0)), kFirstID);
}

TEST_F(FileCommands, NewTakesTheIdentifierAndLeavesTheSlideModified)
{
    start(makeSlide("One", kFirstID));
    onIdentifierDialog(clickNewThenOk);

    QApplication::setActiveWindow(&window());
    // The shortcut runs New. The new 32-character identifier leaves a modified slide that has no
    // path.
    QTest::keyClick(&window(), Qt::Key_N, Qt::ControlModifier);

    EXPECT_TRUE(identifierShown);
    const QString identifier = ToQt(Doc().TProp(0));
    EXPECT_EQ(identifier.size(), 32);
    EXPECT_NE(identifier, kFirstID);
    EXPECT_FALSE(Doc().Saved());
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(FileCommands, CopyWithAnUnchangedIdentifierMakesTwoFoldersWithOneIdentifier)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    const QString second = makeFolder("Two");
    // The typed "copy.qpk" becomes Index.qpk in the chosen folder. OK keeps the identifier, so
    // both stored files carry the same one.
    services.answerSave(second + "copy.qpk");
    onIdentifierDialog(clickOk);

    window().cmdFileSaveAs->click();

    EXPECT_EQ(identifierOffered, kFirstID);
    EXPECT_EQ(storedIdentifier(first), kFirstID);
    EXPECT_EQ(storedIdentifier(second + "Index.qpk"), kFirstID);
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().SlidePath()), second + "Index.qpk");
    EXPECT_EQ(window().sAppTitle->text(), second + "Index.qpk");
}

TEST_F(FileCommands, CopyWithANewIdentifierCarriesItToTheNextSave)
{
    start(makeSlide("One", kFirstID));
    const QString second = makeFolder("Two");
    services.answerSave(second + "Index.qpk");
    onIdentifierDialog(clickNewThenOk);

    window().cmdFileSaveAs->click();

    // The copy on disk still has the old identifier. The new one lives only in the document, which
    // stays modified until the next save.
    EXPECT_EQ(storedIdentifier(second + "Index.qpk"), kFirstID);
    EXPECT_NE(ToQt(Doc().TProp(0)), kFirstID);
    EXPECT_FALSE(Doc().Saved());
}

TEST_F(FileCommands, CopyCancelledAtEitherDialogChangesNothing)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    // Cancel at the identifier dialog ends Save As before any save dialog is requested.
    onIdentifierDialog(clickCancel);
    window().cmdFileSaveAs->click();
    EXPECT_TRUE(identifierShown);
    EXPECT_TRUE(services.saveRequests.empty());

    // No save answer is queued, so the save dialog is cancelled. The new identifier is then
    // dropped and the slide keeps its path and saved state.
    onIdentifierDialog(clickNewThenOk);
    window().cmdFileSaveAs->click();
    EXPECT_EQ(services.saveRequests.size(), 1u);
    EXPECT_EQ(ToQt(Doc().TProp(0)), kFirstID);
    EXPECT_EQ(ToQt(Doc().SlidePath()), first);
    EXPECT_TRUE(Doc().Saved());
}

TEST_F(FileCommands, AFailedCopyIsToldAndKeepsTheSlideWhereItWas)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    services.answerSave(root.path() + "/missing/folder/Index.qpk");
    // The chosen folder cannot be made, so the identifier, the path and the title all stay as they
    // were before Save As.
    onIdentifierDialog(clickNewThenOk);

    window().cmdFileSaveAs->click();

    ASSERT_TRUE(identifierShown);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось сохранить слайд:\n" + root.path() + "/missing/folder/Index.qpk.");
    EXPECT_EQ(services.messages[0].title, "Слайд");
    EXPECT_EQ(ToQt(Doc().TProp(0)), kFirstID);
    EXPECT_EQ(ToQt(Doc().SlidePath()), first);
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(window().sAppTitle->text(), first);
}

TEST_F(FileCommands, ReopenDropsChangesWithoutAQuestion)
{
    const QString slide = makeSlide("One", kFirstID, "as stored");
    start(slide);
    modify();

    // Reopen reads the file again without asking and drops the change made by modify().
    window().cmdReopen->click();

    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(Doc().TProp(7), "as stored");
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().SlidePath()), slide);
}

TEST_F(FileCommands, ReopenOfASlideDamagedMeanwhileSaysSoAndGivesANewSlide)
{
    const QString slide = makeSlide("One", kFirstID);
    start(slide);
    // The stored file is spoiled after opening, so reopening reports a read error and falls back
    // to a new slide.
    writeFile(slide, "junk");

    window().cmdReopen->click();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось прочитать слайд:\n" + slide + ".");
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(FileCommands, OpenAsksToSaveThenReadsTheChosenFolder)
{
    start(makeSlide("One", kFirstID));
    const QString other = makeSlide("Two", "22222222222222222222222222222222");
    modify();
    // The first message is the question about saving; No skips saving and goes on to the open
    // dialog.
    services.messageAnswers = {MessageResult::No};
    services.answerOpen(other);

    QApplication::setActiveWindow(&window());
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);

    ASSERT_EQ(services.messages.size(), 1u);
    ASSERT_EQ(services.openRequests.size(), 1u);
    EXPECT_EQ(services.openRequests[0].title, "Открытие файла");
    EXPECT_EQ(services.openRequests[0].flags, platform::OpenDialogFlags);
    EXPECT_EQ(ToQt(Doc().SlidePath()), other);
    // The remembered folder is the slide's folder with a trailing '/'.
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), QFileInfo(other).path() + '/');
    EXPECT_EQ(window().sAppTitle->text(), other);
}

TEST_F(FileCommands, OpenCancelledOrUnreadable)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    // No open answer is queued, so the dialog is cancelled and the slide is kept.
    window().cmdFileOpen->click();  // cancelled
    EXPECT_EQ(ToQt(Doc().SlidePath()), first);

    const QString broken = makeFolder("Broken");
    writeFile(broken + "Index.qpk", "junk");
    services.answerOpen(broken + "Index.qpk");
    window().cmdFileOpen->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось прочитать слайд:\n" + broken + "Index.qpk.");
    EXPECT_EQ(services.messages[0].title, "Чтение слайда");
    // After the read error the editor holds a new slide with no path and an empty identifier.
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_TRUE(Doc().TProp(0).empty());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(FileCommands, OpenedSlideNeverShowsTheBackgroundOfTheSlideBefore)
{
    const QString first = makeSlide("One", kFirstID);
    QImage green(100, 50, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    // The first slide gets a readable 100 x 50 green background, which shows on the canvas after
    // start.
    ASSERT_TRUE(green.save(QFileInfo(first).path() + "/S0000", "BMP"));
    start(first);
    ASSERT_EQ(window().picSlide->Image().pixelColor(10, 10), QColor(0, 255, 0));

    // The next slide's background file is there but cannot be read as a picture.
    const QString second = makeSlide("Two", "22222222222222222222222222222222");
    writeFile(QFileInfo(second).path() + "/S0000", "not a picture");
    services.answerOpen(second);
    window().cmdFileOpen->click();
    ASSERT_EQ(ToQt(Doc().SlidePath()), second);
    // The unreadable background leaves no picture. The two pixels far apart match, so the canvas
    // is one plain color and the earlier green is gone.
    EXPECT_FALSE(window().picSlide->HasPicture());
    EXPECT_EQ(window().picSlide->Image().pixelColor(10, 10),
              window().picSlide->Image().pixelColor(700, 400));
}

TEST_F(FileCommands, NothingHappensWhileABlockIsOpen)
{
    start(makeSlide("One", kFirstID));
    modify();
    // The block box only reaches blocks the slide has.
    Slides().Edit("blocks", [](TAGame& doc) {
        doc.BlockAdd();
        doc.BlockAdd();
    });
    window().Redraw();
    // Block 1 is now open; while a block is open every file command, by button or shortcut, does
    // nothing: no message, no open request, and the slide stays modified.
    window().nBlock->SetValue(1);
    for (QToolButton* button : {window().cmdFileNew, window().cmdFileOpen, window().cmdFileSave,
                                window().cmdFileSaveAs, window().cmdReopen})
        button->click();
    // The buttons are disabled there, but the shortcuts still reach the commands.
    QApplication::setActiveWindow(&window());
    for (Qt::Key key : {Qt::Key_N, Qt::Key_O, Qt::Key_S})
        QTest::keyClick(&window(), key, Qt::ControlModifier);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.openRequests.empty());
    EXPECT_FALSE(Doc().Saved());
}

TEST_F(FileCommands, IsNotSavedNeedsASlideFolder)
{
    start();
    // On a slide without a folder, IsNotSaved gives an empty string and tells the user with one
    // message.
    EXPECT_TRUE(IsNotSaved().isEmpty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Слайд не был сохранен.");
    EXPECT_EQ(services.messages[0].title, "Ошибка");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);

    const QString slide = makeSlide("One", kFirstID);
    FileOpen(slide);
    // With a folder it gives the path of that folder's S0000 file.
    EXPECT_EQ(IsNotSaved(), QFileInfo(slide).path() + "/S0000");
}

// A teacher names the new slide folder in the save dialog.
TEST_F(FileCommands, SavingIntoAFolderNamedInTheDialogMakesIt)
{
    start();
    modify();
    EXPECT_EQ(titleMark(), " *");
    // The folder named in the dialog does not exist yet; saving makes it and clears the title
    // mark.
    const QString folder = root.path() + "/Новый слайд/";
    services.answerSave(folder + "Index.qpk");

    window().cmdFileSave->click();

    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(QFileInfo(folder + "Index.qpk").isFile());
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().SlidePath()), folder + "Index.qpk");
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), folder);
    EXPECT_EQ(window().sAppTitle->text(), folder + "Index.qpk");
    EXPECT_EQ(titleMark(), "");
}

TEST_F(FileCommands, AFolderThatCannotBeMadeOrFilledIsToldAndTheSlideStaysModified)
{
    writeFile(root.path() + "/Blocked", "a file where the folder would go");
    struct Case {
        const char* name;
        QString slidePath;
        bool failWrite;
    };
    // Case 1: the parent is missing and only the slide folder itself is made, so the save fails.
    // Case 2: a file has the folder's name. Case 3: the folder is made but every chunk write
    // fails, and the folder is removed again.
    const std::vector<Case> cases = {
        {"only the slide folder itself is made", root.path() + "/Нет/Новый слайд/Index.qpk", false},
        {"a file has the folder's name", root.path() + "/Blocked/Index.qpk", false},
        {"the slide cannot be written there", root.path() + "/Made/Index.qpk", true},
    };
    start();
    const std::string remembered = Editor().editorFolders[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        modify();
        services.answerSave(c.slidePath);
        if (c.failWrite)
            SetWriteChunkHook([](std::size_t, std::size_t) { return false; });
        window().cmdFileSave->click();
        // The hook is cleared right after the save so that the next case writes normally.
        SetWriteChunkHook({});

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, "Не удалось сохранить слайд:\n" + c.slidePath + ".");
        EXPECT_EQ(services.messages[0].title, "Слайд");
        EXPECT_FALSE(Doc().Saved());
        EXPECT_TRUE(Doc().SlidePath().empty());
        // A failed save must not change the folder remembered for the next start.
        EXPECT_EQ(Editor().editorFolders[0], remembered);
        EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
        EXPECT_EQ(titleMark(), " *");
    }
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/Нет"));
    EXPECT_TRUE(QFileInfo(root.path() + "/Blocked").isFile());
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/Made"));  // made for the slide, taken away again
}

TEST_F(FileCommands, OnlyASlideThatWasReadOrWrittenIsRememberedForTheNextStart)
{
    const QString good = makeSlide("Good", kFirstID);
    start();
    services.answerOpen(good);
    window().cmdFileOpen->click();
    // A successful open remembers the slide's folder.
    const std::string remembered = Editor().editorFolders[0];
    ASSERT_EQ(ToQt(remembered), QFileInfo(good).path() + '/');

    const QString broken = makeFolder("Broken");
    writeFile(broken + "Index.qpk", "junk");
    services.answerOpen(broken + "Index.qpk");
    window().cmdFileOpen->click();
    ASSERT_EQ(services.messages.size(), 1u);  // the read error
    EXPECT_EQ(Editor().editorFolders[0], remembered);

    // The next start opens the last good slide without the read error.
    ASSERT_TRUE(window().close());
    EndEditor();
    services.messages.clear();
    Main();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(ToQt(Doc().SlidePath()), good);
}

TEST_F(FileCommands, TheTitleLineMarksASlideThatDiffersFromItsFile)
{
    start(makeSlide("One", kFirstID));
    EXPECT_EQ(titleMark(), "");
    EXPECT_EQ(window().windowTitle(), "2010 Pelno T44ED");

    // "Копия" with a new identifier leaves the copy modified until the next save.
    const QString second = makeFolder("Two");
    services.answerSave(second + "Index.qpk");
    onIdentifierDialog(clickNewThenOk);
    window().cmdFileSaveAs->click();
    ASSERT_FALSE(Doc().Saved());
    EXPECT_EQ(titleMark(), " *");
    EXPECT_FALSE(window().sAppTitle->toolTip().isEmpty());
    auto* title = static_cast<ElidedLabel*>(window().sAppTitle);
    // The shown text ends in the mark, so the title tells of the change even when the path is
    // elided.
    EXPECT_TRUE(title->ShownText().endsWith("Index.qpk *"));

    window().cmdFileSave->click();
    EXPECT_EQ(titleMark(), "");
    EXPECT_TRUE(window().sAppTitle->toolTip().isEmpty());

    // "Новый" with an identifier is a change; "Переоткрыть" drops one.
    modify();
    onIdentifierDialog(clickNewThenOk);
    services.messageAnswers = {MessageResult::No};
    // New with a fresh identifier marks the slide, while Reopen below clears the mark.
    window().cmdFileNew->click();
    EXPECT_EQ(titleMark(), " *");
    FileOpen(second + "Index.qpk");
    modify();
    EXPECT_EQ(titleMark(), " *");
    window().cmdReopen->click();
    EXPECT_EQ(titleMark(), "");
    EXPECT_EQ(window().windowTitle(), "2010 Pelno T44ED");
}

TEST_F(FileCommands, CopyOffersTheSlidesPicturesAndReplacesNothingUnasked)
{
    // Q0909 is no picture of this slide; the new folder's A0101.bmp is the same file already.
    const QString first = makeSlideWithFiles("One", {"S0000", "Q0101", "A0101.bmp", "Q0909", "notes.txt"});
    struct Case {
        const char* name;
        std::deque<MessageResult> answers;
        QStringList copied;  // besides Index.qpk
        QByteArray background;  // S0000 of the new folder afterwards
    };
    // No copies nothing. Yes then No copies Q0101 and keeps the folder's own S0000. Yes then Yes
    // copies Q0101 and replaces S0000 with the slide's.
    const std::vector<Case> cases = {
        {"No keeps to the slide file", {MessageResult::No}, {}, "old"},
        {"Yes, but keep the file there", {MessageResult::Yes, MessageResult::No}, {"Q0101"}, "old"},
        {"Yes and replace", {MessageResult::Yes, MessageResult::Yes}, {"Q0101"}, "S0000"},
    };
    start(first);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the original slide, because the copy before moved the
        // document to another folder.
        FileOpen(first);
        services.messages.clear();
        // The chosen folder already holds a background of its own.
        const QString target = root.path() + "/Копия " + QString::number(++n) + '/';
        QDir().mkpath(target);
        writeFile(target + "S0000", "old");
        // This file has the same content as the slide's A0101.bmp, so it is not listed as a name
        // clash; only S0000 is.
        writeFile(target + "A0101.bmp", "A0101.bmp");
        services.answerSave(target + "Index.qpk");
        services.messageAnswers = c.answers;
        onIdentifierDialog(clickOk);

        window().cmdFileSaveAs->click();

        ASSERT_EQ(ToQt(Doc().SlidePath()), target + "Index.qpk");
        ASSERT_GE(services.messages.size(), 1u);
        const auto& ask = services.messages[0];
        EXPECT_EQ(ask.text, "Скопировать в новую папку и картинки слайда?");
        EXPECT_EQ(ask.icon, MessageIcon::Question);
        EXPECT_EQ(ask.buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(ask.defaultButton, MessageResult::Yes);
        if (c.answers.front() == MessageResult::Yes) {
            ASSERT_EQ(services.messages.size(), 2u);
            EXPECT_EQ(services.messages[1].text,
                      "В новой папке уже есть файлы с этими именами: S0000. Заменить их картинками слайда?");
            EXPECT_EQ(services.messages[1].defaultButton, MessageResult::No);
        } else {
            EXPECT_EQ(services.messages.size(), 1u);
        }
        QStringList expected = c.copied;
        // For the second case the folder holds A0101.bmp, Index.qpk, Q0101 and S0000, sorted by
        // name.
        expected << "A0101.bmp" << "Index.qpk" << "S0000";
        expected.sort();
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), expected);
        for (const QString& name : c.copied)
            EXPECT_EQ(fileBytes(target + name), name.toUtf8()) << name.toStdString();
        EXPECT_EQ(fileBytes(target + "S0000"), c.background);
    }
}

TEST_F(FileCommands, CopyWithoutPicturesOrIntoItsOwnFolderAsksNothing)
{
    const QString bare = makeSlideWithFiles("Bare", {"notes.txt"});
    start(bare);
    // A slide whose folder holds no pictures is copied without any question.
    services.answerSave(root.path() + "/Bare copy/Index.qpk");
    onIdentifierDialog(clickOk);
    window().cmdFileSaveAs->click();
    ASSERT_EQ(ToQt(Doc().SlidePath()), root.path() + "/Bare copy/Index.qpk");
    EXPECT_TRUE(services.messages.empty());

    const QString pictured = makeSlideWithFiles("Pictured", {"S0000"});
    FileOpen(pictured);
    // Save As onto the slide's own file asks nothing and leaves it saved.
    services.answerSave(pictured);
    onIdentifierDialog(clickOk);
    window().cmdFileSaveAs->click();
    EXPECT_TRUE(Doc().Saved());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FileCommands, PicturesThatCouldNotBeCopiedAreNamed)
{
    start(makeSlideWithFiles("One", {"S0000", "Q0101"}));
    const QString target = makeFolder("Two");
    // A folder stands where Q0101 would go, so that picture cannot be copied and is named in the
    // third message, after the two questions.
    QDir(target).mkdir("Q0101");  // a folder where the picture would go
    services.answerSave(target + "Index.qpk");
    services.messageAnswers = {MessageResult::Yes, MessageResult::Yes};
    onIdentifierDialog(clickOk);

    window().cmdFileSaveAs->click();

    ASSERT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages[2].text, "Не удалось скопировать картинки слайда: Q0101.");
    EXPECT_EQ(services.messages[2].icon, MessageIcon::Information);
    EXPECT_EQ(fileBytes(target + "S0000"), "S0000");
    // The failed picture does not undo the copy of the slide itself.
    EXPECT_TRUE(Doc().Saved());  // the slide itself is copied
}

TEST_F(FileCommands, PictureFilesAreCopiedWholeAndReplacedOnlyWhenAsked)
{
    const QString from = makeFolder("From");
    const QString to = makeFolder("To");
    for (const char* name : {"new", "there"})
        writeFile(from + name, QByteArray("from ") + name);
    writeFile(to + "there", "kept");
    QDir(to).mkdir("folder");
    writeFile(from + "folder", "not over a folder");
    const QString outside = makeFolder("Outside") + "target";
    writeFile(outside, "outside");
    ASSERT_TRUE(QFile::link(outside, to + "link"));
    writeFile(from + "link", "not through a link");

    // CopyFilesSafely gives back the names it did not copy. Without replacing, an existing file is
    // kept and not reported, and a file missing from the source is reported.
    EXPECT_EQ(CopyFilesSafely({"new", "there", "missing"}, from, to, false), QStringList({"missing"}));
    EXPECT_EQ(fileBytes(to + "new"), "from new");
    EXPECT_EQ(fileBytes(to + "there"), "kept");

    // With replacing, an existing file is overwritten, but a folder in the way and a symbolic link
    // are refused, and the link's target keeps its content.
    EXPECT_EQ(CopyFilesSafely({"there", "folder", "link"}, from, to, true), QStringList({"folder", "link"}));
    EXPECT_EQ(fileBytes(to + "there"), "from there");
    EXPECT_TRUE(QFileInfo(to + "folder").isDir());
    EXPECT_EQ(fileBytes(outside), "outside");
    // No temporary files are left behind.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"link", "new", "there"}));
}

}  // namespace

namespace {

// The commands that need a slide folder come alive with the first save, without a redraw.
TEST_F(FileCommands, FirstSaveEnablesTheFolderCommandsAtOnce)
{
    // On a new slide these four commands start disabled, and the first save must enable them
    // without a redraw.
    start();
    for (QWidget* command : std::initializer_list<QWidget*>{window().cmdFileSaveAs, window().cmdReopen,
                                                            window().chkMode, window().cmdTitle})
        ASSERT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    const QString folder = makeFolder("First");
    services.answerSave(folder + "Index.qpk");
    window().cmdFileSave->click();
    ASSERT_TRUE(Doc().Saved());
    for (QWidget* command : std::initializer_list<QWidget*>{window().cmdFileSaveAs, window().cmdReopen,
                                                            window().chkMode, window().cmdTitle})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
}

}  // namespace
