/*
 * Tests how a copy of the program laid out as installed, with a `bin` folder and `share/t44ed`
 * beside it, finds its files. Settings go to `XDG_CONFIG_HOME/t44ed/`, while help pages and icons
 * come from the data folder. Nothing may be written beside the program. The fixture points
 * `XDG_CONFIG_HOME` at a temporary folder and restores the variable afterwards. The tests also
 * cover the order of help pages, the window icon being set only after the first paint, and which
 * folders count as installed.
 */
#include "shell/program_files.h"
#include "document/parameter_file.h"
#include "shell/startup.h"
#include "shell/window_commands.h"
#include "tests/shell/shell_fixture.h"
#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

// A copy laid out as installed (<root>/usr/bin/t44ed, <root>/usr/share/t44ed/) with the user's
// configuration folder under the temporary root too.
class InstalledCopy : public ShellTest {
protected:
    InstalledCopy()
    {
        // Both the value and whether the variable was set are saved, because an empty variable and
        // an unset one differ. The destructor restores whichever state was there.
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        configHome = makeFolder("config");
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        binFolder = makeFolder("usr/bin");
        dataFolder = makeFolder("usr/share/t44ed");
        // The fake services report the program as running from the temporary `usr/bin`.
        services.programFolderValue = binFolder;
        services.programPathValue = binFolder + "t44ed";
    }
    ~InstalledCopy() override
    {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QStringList filesUnder(const QString& folder) const
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(folder.size());
        files.sort();
        return files;
    }

    QByteArray savedConfigHome;
    bool hadConfigHome = false;
    QString configHome, binFolder, dataFolder;
};

TEST_F(InstalledCopy, KeepsItsSettingsInTheUsersFolderAndWritesNothingBesideItself)
{
    writeFile(dataFolder + "T44ED.htm", "<html></html>");
    Main();

    const QString settingsFolder = configHome + "t44ed/";
    const QString home = QDir::homePath() + "/";
    EXPECT_EQ(Editor().settingsFolder, settingsFolder);
    // Exactly two files appear: the editor settings and the default parameters.
    EXPECT_EQ(filesUnder(settingsFolder), (QStringList{"Default.dat", "T44ED.dat"}));
    // The folder part counts each string as 2 plus its characters. There are three folders equal
    // to home, the settings folder, the 11-character `Default.dat`, and two empty strings at 2
    // each. The 16 + 68 and the final 2 + 2 are the rest of the file.
    EXPECT_EQ(QFileInfo(settingsFolder + "T44ED.dat").size(),
              16 + 68 + (2 + home.size()) * 3 + (2 + settingsFolder.size()) + (2 + 11) + 2 + 2);
    EXPECT_EQ(size_t(QFileInfo(settingsFolder + "Default.dat").size()), EncodeParameterFile(FactoryParameters()).size());
    EXPECT_EQ(ToQt(Editor().editorFolders[0]), home);
    EXPECT_EQ(ToQt(Editor().editorFolders[3]), settingsFolder);
    EXPECT_EQ(Editor().helpFile, dataFolder + "T44ED.htm");
    EXPECT_TRUE(window().cmdHelp->isEnabled());
    // An installed copy records no registrations.
    EXPECT_TRUE(services.registrations.empty());

    SaveEditorSettings();
    // Saving also writes nothing into the program's `bin` or data folders.
    EXPECT_TRUE(filesUnder(binFolder).isEmpty());
    EXPECT_EQ(filesUnder(dataFolder), QStringList{"T44ED.htm"});
}

TEST_F(InstalledCopy, SettingsAlreadyInTheUsersFolderAreReadAsTheyStand)
{
    const QString settingsFolder = configHome + "t44ed/";
    QDir().mkpath(settingsFolder);
    EditorSettings settings = FactoryEditorSettings(1033);
    settings[ES::GridX] = 17;
    const EditorFolders folders{"/slides/", "/b/", "/p/", "/params/", "Mine.dat", "", ""};
    // A settings file already in the user's folder must be read with its grid value and folders as
    // written, not replaced by defaults.
    ASSERT_TRUE(WriteSettingsFile(ToStd(settingsFolder + "T44ED.dat"), settings, folders));
    Main();
    EXPECT_EQ(Editor().editorSettings[ES::GridX], 17);
    EXPECT_EQ(Editor().editorFolders, folders);
}

TEST_F(InstalledCopy, AHelpPageBesideTheProgramComesFirst)
{
    writeFile(dataFolder + "T44ED.htm", "<html></html>");
    // The order of choice is a `.htm` in the data folder, then a `.chm` there over it, then a
    // `.htm` beside the program over both.
    EXPECT_EQ(HelpFile(binFolder), dataFolder + "T44ED.htm");
    writeFile(dataFolder + "T44ED.chm", "compiled");
    EXPECT_EQ(HelpFile(binFolder), dataFolder + "T44ED.chm");
    writeFile(binFolder + "T44ED.htm", "<html></html>");
    EXPECT_EQ(HelpFile(binFolder), binFolder + "T44ED.htm");
}

// The icons the package installed, drawn from the sizes there; set once the window has painted, so the first
// paint does not wait for them.
TEST_F(InstalledCopy, TheInstalledWindowIconArrivesAfterTheFirstPaint)
{
    // Only the 32x32 folder holds an icon, so the icon must offer exactly that size. The 16x16
    // folder stays empty.
    const QString icons = makeFolder("usr/share/icons/hicolor/32x32/apps");
    makeFolder("usr/share/icons/hicolor/16x16/apps");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(icons + "t44ed.png"));
    // Cleared first so an icon left by another test cannot satisfy the checks.
    QApplication::setWindowIcon(QIcon());

    Main();
    // Right after `Main` the icon must still be unset, since it arrives only after the window has
    // painted.
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // Polls for up to about a second, in 10 ms steps, for the icon to arrive.
    for (int pass = 0; pass < 100 && QApplication::windowIcon().isNull(); ++pass)
        QTest::qWait(10);
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(QApplication::windowIcon().pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::red));
    // Cleared again so later tests start without this icon.
    QApplication::setWindowIcon(QIcon());
}

// Which copies count as installed: a "bin" folder with share/t44ed beside it, nothing less.
TEST_F(InstalledCopy, OnlyABinFolderWithItsDataFolderIsAnInstalledCopy)
{
    const QString lone = makeFolder("opt/bin");
    const QString named = makeFolder("other/t44ed");
    makeFolder("other/share/t44ed");
    EXPECT_EQ(InstalledDataFolder(binFolder), dataFolder);
    // The trailing slash is optional.
    EXPECT_EQ(InstalledDataFolder(binFolder.chopped(1)), dataFolder);
    // `opt/bin` has no `share/t44ed` beside it, and `other/t44ed` is not named `bin`, so neither
    // counts.
    EXPECT_EQ(InstalledDataFolder(lone), QString());
    EXPECT_EQ(InstalledDataFolder(named), QString());
    EXPECT_EQ(InstalledDataFolder(QString()), QString());

    EXPECT_EQ(SettingsFolder(binFolder), configHome + "t44ed/");
    // A copy that is not installed keeps its settings beside the program when that folder can be
    // written.
    EXPECT_EQ(SettingsFolder(lone), lone);
    // A program folder that cannot be written (here: one that has gone) sends the settings to the user.
    EXPECT_EQ(SettingsFolder(root.path() + "/gone/"), configHome + "t44ed/");
}

}  // namespace
