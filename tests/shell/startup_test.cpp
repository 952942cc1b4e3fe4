/*
 * Tests of the editor's start and exit against the scripted platform. Main reads or creates the
 * settings file T44ED.dat in the temporary program folder, registers the slide type, picks the
 * slide to open from the command line or the last slide folder, and shows the main window and the
 * backdrop window. Closing the window asks what the settings and the slide's state require and
 * writes the settings back. readSettings decodes that file after an exit, and writeSettings puts
 * factory settings with the test's changes in place before Main runs. Closing gives every close
 * test a stored slide on the command line and deletes the settings file after the start, so the
 * file coming back shows that the close went through.
 */
#include "dialogs/frmOptions.h"
#include "shell/startup.h"
#include "shell/window_commands.h"
#include "tests/shell/shell_fixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using platform::MessageIcon;
using platform::MessageResult;

class Startup : public ShellTest {
protected:
    // Decodes the settings file left in the program folder; an unreadable or missing file fails
    // the test.
    EditorSettings readSettings()
    {
        EditorSettings settings{};
        EditorFolders folders{};
        std::vector<uint8_t> bytes;
        QFile file(programFolder + "T44ED.dat");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        EXPECT_TRUE(DecodeSettingsFile(reinterpret_cast<const uint8_t*>(data.data()), size_t(data.size()), settings,
                                       folders));
        return settings;
    }
    void writeSettings(const std::function<void(EditorSettings&, EditorFolders&)>& change)
    {
        // Starts from the factory values so that only the fields changed by the test differ from a
        // first start.
        EditorSettings settings = FactoryEditorSettings(1033);
        EditorFolders folders = FactoryEditorFolders(ToStd(programFolder));
        change(settings, folders);
        ASSERT_TRUE(WriteSettingsFile(ToStd(programFolder + "T44ED.dat"), settings, folders));
    }
};

TEST_F(Startup, FirstStartWritesFactoryFilesAndStartsANewSlide)
{
    Main();

    const QFileInfo settings(programFolder + "T44ED.dat");
    ASSERT_TRUE(settings.isFile());
    // The expected size grows by four times the program folder's length plus two: for a
    // 20-character folder it is 16 + 68 + 88 + 13 + 2 + 2 = 189 bytes.
    EXPECT_EQ(settings.size(), 16 + 68 + (2 + programFolder.size()) * 4 + (2 + 11) + 2 + 2);
    EXPECT_TRUE(QFileInfo(programFolder + "Default.dat").isFile());
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), programFolder);
    EXPECT_EQ(Editor().titleFixed, 1);
    EXPECT_TRUE(Editor().helpFile.isEmpty());
    EXPECT_FALSE(window().cmdHelp->isEnabled());

    // A first start registers the slide extension exactly once, with the program path of the
    // scripted platform.
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(services.registrations[0].extension, ".qpk");
    EXPECT_EQ(services.registrations[0].typeName, "TALVORA-44ED");
    EXPECT_EQ(services.registrations[0].description, "2010 Pelno TALVORA Slide");
    EXPECT_EQ(services.registrations[0].program, programFolder + "t44ed");

    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(Editor().form2->isVisible());
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_TRUE(Doc().Saved());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Startup, FirstStartOpensASlideLyingInTheProgramFolder)
{
    TAGame slide;
    // No settings file exists yet, so the Index.qpk lying next to the program is what a first
    // start opens.
    slide.SetTProp(0, "44444444444444444444444444444444");
    ASSERT_TRUE(slide.Store(ToStd(programFolder + "Index.qpk")));
    Main();
    EXPECT_EQ(ToQt(Doc().SlidePath()), programFolder + "Index.qpk");
    EXPECT_EQ(Doc().TProp(0), "44444444444444444444444444444444");
}

TEST_F(Startup, OpensTheLastSlideFolderUnlessTheCommandLineNamesAFile)
{
    const QString last = makeSlide("last", "11111111111111111111111111111111");
    const QString named = makeSlide("named", "22222222222222222222222222222222");
    // The first stored folder points at the "last" slide's folder, which is opened whenever the
    // command line names no readable slide file.
    writeSettings([&](EditorSettings&, EditorFolders& folders) { folders[0] = ToStd(QFileInfo(last).path()); });

    struct Case {
        QString commandLine;
        QString opened;
    };
    const Case cases[] = {
        {"", last},
        {"  " + named + "  ", named},
        {QFileInfo(named).path(), last},  // a folder is not a slide file
        {root.path() + "/missing/Index.qpk", last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        services.commandLineValue = c.commandLine;
        Main();
        EXPECT_EQ(ToQt(Doc().SlidePath()), c.opened);
        EXPECT_EQ(window().sAppTitle->text(), c.opened);
        EXPECT_TRUE(services.messages.empty());
        // Each case needs a fresh start, so the editor is ended before the next command line is
        // tried.
        EndEditor();
    }
}

TEST_F(Startup, ACorruptSlideIsNamedThenANewSlideStarts)
{
    const QString folder = makeFolder("broken");
    // A file that begins like a slide but holds no slide: it gives one information message naming
    // the path, and then a new, untitled slide starts.
    writeFile(folder + "Index.qpk", "2010 Pelno QPK\r\nnot a slide at all");
    services.commandLineValue = folder + "Index.qpk";

    Main();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Не удалось прочитать слайд:\n" + folder + "Index.qpk.");
    EXPECT_EQ(services.messages[0].title, "Чтение слайда");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(Doc().SlidePath().empty());
    EXPECT_TRUE(Doc().TProp(0).empty());
    EXPECT_EQ(window().sAppTitle->text(), "[Новый]");
}

TEST_F(Startup, BackdropAndKeyboardLayoutFollowTheSettingsAndReturnAtExit)
{
    writeSettings([](EditorSettings& settings, EditorFolders&) {
        settings[0] = 1049;
        settings[1] = 1;
    });
    // The layout active before the start, which must be active again after the exit.
    services.keyboardLayoutValue = 1033;

    Main();

    ASSERT_FALSE(services.activatedLayouts.empty());
    EXPECT_EQ(services.activatedLayouts.back(), 1049);
    Form2& backdrop = *Editor().form2;
    EXPECT_TRUE(backdrop.isVisible());
    EXPECT_EQ(backdrop.palette().color(QPalette::Window), QColor(40, 32, 32));
    EXPECT_EQ(backdrop.geometry(), QGuiApplication::primaryScreen()->geometry());

    window().move(20, 30);
    // At exit the settings record the layout in use then (1058), not the one from the settings
    // (1049), while the platform gets back the layout from before the start (1033).
    services.keyboardLayoutValue = 1058;  // the user switched while editing
    cmdScreen();                          // and hid the backdrop
    EXPECT_FALSE(backdrop.isVisible());
    EXPECT_TRUE(window().close());

    EXPECT_EQ(services.activatedLayouts.back(), 1033);
    const EditorSettings stored = readSettings();
    EXPECT_EQ(stored[0], 1058);
    EXPECT_EQ(stored[1], 0);
    // Compared with the window's actual position, as the window manager may not place it exactly
    // at 20,30; at x 20 the stored value would be 300.
    EXPECT_EQ(stored[2], window().x() * 15);
    EXPECT_EQ(stored[3], window().y() * 15);
}

TEST_F(Startup, MinimiseTakesTheBackdropAlongAndScreenBringsItBack)
{
    writeSettings([](EditorSettings& settings, EditorFolders&) { settings[1] = 1; });
    Main();
    window().cmdMinimize->click();
    EXPECT_FALSE(Editor().form2->isVisible());
    EXPECT_TRUE(window().isMinimized());

    window().cmdScreen->click();
    EXPECT_TRUE(Editor().form2->isVisible());
    EXPECT_TRUE(window().close());
    // Minimising only hides the backdrop for the moment; since cmdScreen brought it back before
    // the close, the stored setting stays 1.
    EXPECT_EQ(readSettings()[1], 1);
}

TEST_F(Startup, OptionsEditTheSettingsKeptForTheRun)
{
    Main();
    ASSERT_EQ(Editor().editorSettings[8], 0);
    EXPECT_TRUE(clickIntoDialog<frmOptions>(window().cmdOptions, [](frmOptions& dialog) {
        // The ask-on-close box turns editorSettings[8] from 0 to 1; the close answered No then
        // stays open, so the change holds for this run.
        dialog.chkAskClose->click();
        dialog.cmdOk->click();
    }));
    EXPECT_EQ(Editor().editorSettings[8], 1);
    services.messageAnswers = {MessageResult::No};
    EXPECT_FALSE(window().close());
}

TEST_F(Startup, HelpOpensTheHtmlPageWhenThereIsNoCompiledHelp)
{
    writeFile(programFolder + "T44ED.htm", "<html></html>");
    Main();
    EXPECT_TRUE(window().cmdHelp->isEnabled());
    window().cmdHelp->click();
    ASSERT_EQ(services.openedDocuments.size(), 1u);
    EXPECT_EQ(services.openedDocuments[0], programFolder + "T44ED.htm");
    // Ended and started again, so the help file is chosen anew once the compiled help exists, and
    // that file is then preferred to the HTML page.
    EndEditor();

    writeFile(programFolder + "T44ED.chm", "compiled");
    Main();
    window().cmdHelp->click();
    EXPECT_EQ(services.openedDocuments.back(), programFolder + "T44ED.chm");
}

// A copy that is not installed has no icon of its own, and does not search the icon themes for one (that
// reads every theme's index, and finds another copy's icon): here a theme holds one and is left alone.
TEST_F(Startup, ACopyNotInstalledLooksForNoWindowIcon)
{
    const QString theme = root.path() + "/icons/test-theme/";
    QDir().mkpath(theme + "32x32/apps");
    writeFile(theme + "index.theme", "[Icon Theme]\nName=test-theme\nDirectories=32x32/apps\n\n"
                                     "[32x32/apps]\nSize=32\nType=Fixed\n");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(theme + "32x32/apps/t44ed.png"));
    // The theme settings and the application icon are global, so they are saved here and restored
    // at the end for later tests.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({root.path() + "/icons"});
    QIcon::setThemeName("test-theme");
    QApplication::setWindowIcon(QIcon());

    Main();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // A short wait lets pending events run, so an icon set after the window is shown would also be
    // caught.
    QTest::qWait(50);
    EXPECT_TRUE(QApplication::windowIcon().isNull());

    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}

class Closing : public Startup {
protected:
    void SetUp() override
    {
        slide = makeSlide("one", "33333333333333333333333333333333", "as stored");
        services.commandLineValue = slide;
    }
    void start()
    {
        Main();
        // Deleted after the start, so the file is back only when a close has completed and written
        // the settings.
        QFile::remove(programFolder + "T44ED.dat");
    }
    QString slide;
};

TEST_F(Closing, AnUnchangedSlideClosesWithoutAQuestion)
{
    start();
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(QFileInfo(programFolder + "T44ED.dat").isFile());
}

TEST_F(Closing, AModifiedSlideAsksToSave)
{
    struct Case {
        const char* name;
        MessageResult answer;
        bool closes;
        QString stored;
    };
    const Case cases[] = {
        {"yes", MessageResult::Yes, true, "changed 9"},
        {"no", MessageResult::No, true, "as stored"},
        {"cancel", MessageResult::Cancel, false, "as stored"},
        {"no answer", MessageResult::None, false, "as stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slide file is stored again for each case, so an earlier Yes cannot leave "changed 9"
        // behind.
        makeSlide("one", "33333333333333333333333333333333", "as stored");
        start();
        modify();
        services.messageAnswers = {c.answer};
        EXPECT_EQ(window().close(), c.closes);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, "Слайд был изменен. Сохранить его сейчас?");
        EXPECT_EQ(services.messages[0].title, "Слайд");
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(services.messages[0].buttons, platform::MessageButtons::YesNoCancel);
        // The settings are written only when the window really closes: Cancel, and a message
        // closed with no answer, both keep it open.
        EXPECT_EQ(QFileInfo(programFolder + "T44ED.dat").isFile(), c.closes);
        TAGame stored;
        ASSERT_TRUE(stored.Read(ToStd(slide)));
        EXPECT_EQ(ToQt(stored.TProp(7)), c.stored);
        services.messages.clear();
        EndEditor();
    }
}

TEST_F(Closing, ANewSlideWhoseSaveDialogIsCancelledStaysOpen)
{
    services.commandLineValue.clear();
    start();
    modify();
    // A new slide has no path, so Yes asks for a save location; the scripted save request gives
    // none, so the slide stays unsaved and the window stays open.
    services.messageAnswers = {MessageResult::Yes};
    EXPECT_FALSE(window().close());
    EXPECT_EQ(services.saveRequests.size(), 1u);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(Doc().Saved());
    EXPECT_FALSE(QFileInfo(programFolder + "T44ED.dat").isFile());
}

TEST_F(Closing, TheExitQuestionWhenTheSettingsAskForIt)
{
    writeSettings([](EditorSettings& settings, EditorFolders&) { settings[8] = 1; });
    start();
    // The first question answered No keeps the window open; the second close is answered Yes and
    // exits.
    services.messageAnswers = {MessageResult::No, MessageResult::Yes};
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().close());
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Завершить работу с редактором?");
    EXPECT_EQ(services.messages[0].title, "Завершение работы");
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(services.messages[0].buttons, platform::MessageButtons::YesNo);
}

TEST_F(Closing, ExitButtonAndEscOnAnEmptySelectionCloseTheWindow)
{
    start();
    window().cmdFileExit->click();
    EXPECT_FALSE(window().isVisible());
    EndEditor();

    start();
    QApplication::setActiveWindow(&window());
    // Right after the start nothing is selected, so Esc reaches the window and closes it just as
    // the exit button does.
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(QFileInfo(programFolder + "T44ED.dat").isFile());
}

}  // namespace
