/*
 * Works out the program's folders from the folder of the executable. An installed copy is
 * recognised by a "bin" folder that has a sibling "share/t44ed" folder. That data folder feeds the
 * icon and help lookups, and its presence moves the settings into the user's configuration folder.
 */
#include "shell/program_files.h"
#include "platform/doc_text.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString WithSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString UserSettingsFolder()
{
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("t44ed/");
}

}  // namespace

QString InstalledDataFolder(const QString& programFolder)
{
    const QDir bin(programFolder);
    // For example, "/opt/x/bin" gives "/opt/x/share/t44ed/" when that folder exists;
    // "/opt/x/build" gives empty because its last part is not "bin".
    if (programFolder.isEmpty() || bin.dirName() != QLatin1String("bin"))
        return {};
    const QString data = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/t44ed")));
    return QFileInfo(data).isDir() ? WithSeparator(data) : QString();
}

QIcon InstalledWindowIcon(const QString& programFolder)
{
    const QString data = InstalledDataFolder(programFolder);
    if (data.isEmpty())
        return {};
    const QDir hicolor(data + QStringLiteral("../icons/hicolor"));
    QIcon icon;
    // Only the sizes whose PNG exists are added; with none, the icon stays empty.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = hicolor.filePath(QStringLiteral("%1x%1/apps/t44ed.png").arg(size));
        if (QFileInfo(file).isFile())
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QString SettingsFolder(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    // Beside the program only for a copy that is not installed and whose folder exists and is
    // writable.
    if (InstalledDataFolder(programFolder).isEmpty() && folder.isDir() && folder.isWritable())
        return WithSeparator(programFolder);
    const QString user = UserSettingsFolder();
    // When even this cannot be made, the settings are written nowhere and hold for the run only.
    QDir().mkpath(user);
    return user;
}

QString HelpFile(const QString& programFolder)
{
    // The program folder comes before the data folder, and in each one the .chm comes before the
    // .htm.
    for (const QString& folder : {programFolder, InstalledDataFolder(programFolder)}) {
        if (folder.isEmpty())
            continue;
        for (const char* name : {"T44ED.chm", "T44ED.htm"}) {
            const QString candidate = folder + QLatin1String(name);
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

EditorFolders FactoryFolders(const QString& programFolder, const QString& settingsFolder)
{
    // Settings beside the program: every factory folder is the program folder.
    if (settingsFolder == programFolder)
        return FactoryEditorFolders(ToStd(programFolder));
    return FactoryEditorFolders(ToStd(WithSeparator(QDir::homePath())), ToStd(settingsFolder));
}
