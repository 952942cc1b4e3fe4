#include "dialogs/frmID.h"
#include "document/file_filters.h"
#include "editing/number.h"
#include "shell/file_commands.h"
#include "editing/slide_editor.h"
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

const QString kFirstID = "0123456789ABCDEF0123456789ABCDEF";

class FileCommands : public ShellTest {
protected:
    // Starts the editor on a stored slide (or on a new slide when slidePath is empty).
    void start(const QString& slidePath = {})
    {
        services.commandLineValue = slidePath;
        Main();
        services.messages.clear();
    }
    // What the identifier dialog will do when it appears; identifierShown tells whether it did.
    void onIdentifierDialog(std::function<void(frmID&)> act)
    {
        identifierShown = false;
        QTimer::singleShot(0, &timerContext, [this, act] {
            auto* dialog = qobject_cast<frmID*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            identifierShown = true;
            identifierOffered = dialog->Text1->text();
            act(*dialog);
        });
    }
    static void clickOk(frmID& dialog) { dialog.cmdOk->click(); }
    static void clickCancel(frmID& dialog) { dialog.cmdCancel->click(); }
    static void clickNewThenOk(frmID& dialog)
    {
        dialog.cmdIDNew->click();
        dialog.cmdOk->click();
    }

    bool identifierShown = false;
    QString identifierOffered;
    QObject timerContext;  // a dialog that never came must not act in a later test
};

TEST_F(FileCommands, SaveStoresIndexQpkOfTheFolderWhateverFileNameWasTyped)
{
    start();
    modify();
    const QString folder = makeFolder("Two");
    services.answerSave(folder + "anything.qpk");

    window().cmdFileSave->click();

    ASSERT_EQ(services.saveRequests.size(), 1u);
    const auto& request = services.saveRequests[0];
    EXPECT_EQ(request.owner, &window());
    EXPECT_EQ(request.title, "Сохранение файла");
    EXPECT_EQ(request.defaultExtension, "qpk");
    EXPECT_EQ(request.filter, ToQt(SlideFilter()));
    EXPECT_EQ(request.initialFolder, programFolder);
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
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(services.saveRequests.size(), 1u);
    EXPECT_TRUE(Doc().Saved());
}

TEST_F(FileCommands, AFailedSaveIsToldAndKeepsTheSlideModified)
{
    const QString slide = makeSlide("Gone", kFirstID, "as stored");
    start(slide);
    modify();
    QDir(QFileInfo(slide).path()).removeRecursively();

    window().cmdFileSave->click();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось сохранить слайд:\n" + slide + ".");
    EXPECT_EQ(services.messages[0].title, "Слайд");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(Doc().Saved());
    EXPECT_EQ(ToQt(Doc().SlidePath()), slide);
    EXPECT_EQ(SaveSlide(), 2);

    // "Новый" that asked to save stops instead of dropping the slide.
    services.messages.clear();
    const TAGame* before = &Doc();
    services.messageAnswers = {MessageResult::Yes};
    onIdentifierDialog(clickNewThenOk);
    window().cmdFileNew->click();
    EXPECT_FALSE(identifierShown);
    EXPECT_EQ(&Doc(), before);
    EXPECT_EQ(services.messages.size(), 2u);  // the question, then the failure

    // So does closing.
    services.messageAnswers = {MessageResult::Yes};
    EXPECT_FALSE(window().close());
}

TEST_F(FileCommands, AFailedSaveIntoAChosenFolderKeepsTheSlideNew)
{
    start();
    modify();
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
    services.messageAnswers = {MessageResult::No};
    onIdentifierDialog(clickCancel);

    window().cmdFileNew->click();

    EXPECT_TRUE(identifierShown);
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

    EXPECT_EQ(storedIdentifier(second + "Index.qpk"), kFirstID);
    EXPECT_NE(ToQt(Doc().TProp(0)), kFirstID);
    EXPECT_FALSE(Doc().Saved());
}

TEST_F(FileCommands, CopyCancelledAtEitherDialogChangesNothing)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    onIdentifierDialog(clickCancel);
    window().cmdFileSaveAs->click();
    EXPECT_TRUE(identifierShown);
    EXPECT_TRUE(services.saveRequests.empty());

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
    services.messageAnswers = {MessageResult::No};
    services.answerOpen(other);

    QApplication::setActiveWindow(&window());
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);

    ASSERT_EQ(services.messages.size(), 1u);
    ASSERT_EQ(services.openRequests.size(), 1u);
    EXPECT_EQ(services.openRequests[0].title, "Открытие файла");
    EXPECT_EQ(services.openRequests[0].flags, platform::OpenDialogFlags);
    EXPECT_EQ(ToQt(Doc().SlidePath()), other);
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), QFileInfo(other).path() + '/');
    EXPECT_EQ(window().sAppTitle->text(), other);
}

TEST_F(FileCommands, OpenCancelledOrUnreadable)
{
    const QString first = makeSlide("One", kFirstID);
    start(first);
    window().cmdFileOpen->click();  // cancelled
    EXPECT_EQ(ToQt(Doc().SlidePath()), first);

    const QString broken = makeFolder("Broken");
    writeFile(broken + "Index.qpk", "junk");
    services.answerOpen(broken + "Index.qpk");
    window().cmdFileOpen->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось прочитать слайд:\n" + broken + "Index.qpk.");
    EXPECT_EQ(services.messages[0].title, "Чтение слайда");
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_TRUE(Doc().TProp(0).empty());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(FileCommands, OpenedSlideNeverShowsTheBackgroundOfTheSlideBefore)
{
    const QString first = makeSlide("One", kFirstID);
    QImage green(100, 50, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    ASSERT_TRUE(green.save(QFileInfo(first).path() + "/S0000", "BMP"));
    start(first);
    ASSERT_EQ(window().picSlide->Image().pixelColor(10, 10), QColor(0, 255, 0));

    // The next slide's background file is there but cannot be read as a picture.
    const QString second = makeSlide("Two", "22222222222222222222222222222222");
    writeFile(QFileInfo(second).path() + "/S0000", "not a picture");
    services.answerOpen(second);
    window().cmdFileOpen->click();
    ASSERT_EQ(ToQt(Doc().SlidePath()), second);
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
    EXPECT_TRUE(IsNotSaved().isEmpty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Слайд не был сохранен.");
    EXPECT_EQ(services.messages[0].title, "Ошибка");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);

    const QString slide = makeSlide("One", kFirstID);
    FileOpen(slide);
    EXPECT_EQ(IsNotSaved(), QFileInfo(slide).path() + "/S0000");
}

}  // namespace
