/*
 * Registers a file type for the current user under the freedesktop conventions: a shared-mime-info
 * package, a desktop entry that opens files with the program, and a default-application line in
 * mimeapps.list. Each file is rewritten only when its content differs, through QSaveFile, and the
 * count of written files decides whether the desktop caches are refreshed. Values are kept on one
 * line, and the program path is quoted and escaped for the Exec key.
 */
#include "platform/desktop_integration.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString desktopFileName(const Services::FileType& type)
{
    return type.typeName.toLower() + QStringLiteral(".desktop");
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Desktop entry values must stay on one line.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

bool writeIfChanged(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    // Identical content counts as nothing written, so an unchanged registration returns 0 and
    // starts no cache update.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes a temporary file and only commit replaces the target, so a failed write
    // leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

QByteArray mimePackage(const Services::FileType& type)
{
    // The extension "abc" and ".abc" both become the glob "*.abc".
    QString glob = type.extension;
    if (!glob.startsWith(QLatin1Char('.')))
        glob.prepend(QLatin1Char('.'));
    glob.prepend(QLatin1Char('*'));
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "  <mime-type type=\"%1\">\n"
                            "    <comment>%2</comment>\n"
                            "    <glob pattern=\"%3\"/>\n"
                            "  </mime-type>\n"
                            "</mime-info>\n")
                            .arg(mimeTypeName(type), xmlEscaped(type.description), xmlEscaped(glob));
    return xml.toUtf8();
}

QByteArray desktopEntry(const Services::FileType& type)
{
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=%1\n").arg(oneLine(type.typeName));
    entry += QStringLiteral("Comment=%1\n").arg(oneLine(type.description));
    // %f lets the launcher pass one file path to the program.
    entry += QStringLiteral("Exec=%1 %f\n").arg(desktopExecArgument(type.program));
    if (!type.icon.isEmpty())
        entry += QStringLiteral("Icon=%1\n").arg(oneLine(type.icon));
    entry += QStringLiteral("MimeType=%1;\nTerminal=false\n").arg(mimeTypeName(type));
    return entry.toUtf8();
}

// mimeapps.list with our default set, every other line kept as it was.
QByteArray mimeAppsList(const QByteArray& current, const Services::FileType& type)
{
    const QString key = mimeTypeName(type);
    const QString line = key + QLatin1Char('=') + desktopFileName(type);
    // A trailing newline would split into an empty last line; it is dropped so that joining and
    // adding the final newline does not add a blank line on every run.
    QStringList lines = QString::fromUtf8(current).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == QLatin1String("[Default Applications]")) {
            section = i;
            break;
        }
    if (section < 0) {
        lines << QStringLiteral("[Default Applications]") << line;
    } else {
        qsizetype end = section + 1;
        bool replaced = false;
        // The section ends at the next line that starts with '['; every entry for the key inside
        // it is replaced, and if there is none the line goes at the section's end.
        for (; end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')); ++end) {
            const QString trimmed = lines[end].trimmed();
            if (trimmed.section(QLatin1Char('='), 0, 0).trimmed() == key && trimmed.contains(QLatin1Char('='))) {
                lines[end] = line;
                replaced = true;
            }
        }
        if (!replaced)
            lines.insert(end, line);
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace

QString mimeTypeName(const Services::FileType& type)
{
    return QStringLiteral("application/x-") + type.typeName.toLower();
}

QString desktopExecArgument(const QString& path)
{
    // These are the characters the desktop entry spec reserves in Exec; any one of them makes the
    // whole path quoted.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = path;
    bool quote = false;
    for (QChar c : path)
        if (reserved.contains(c))
            quote = true;
    if (quote) {
        QString quoted;
        for (QChar c : path) {
            // Inside double quotes only these four characters need a backslash.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        // For the path a\b: quoting gives "a\\b", then the string-value escaping below doubles
        // each backslash, giving "a\\\\b".
        argument = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The key is a string value first: its own escapes apply before the quoting rules.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A lone % would be read as a field code, so it is doubled.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return oneLine(argument);
}

int writeFileTypeRegistration(const Services::FileType& type, const QString& dataHome, const QString& configHome)
{
    // An empty name, extension or folder writes nothing and reports 0.
    if (type.typeName.isEmpty() || type.extension.isEmpty() || dataHome.isEmpty() || configHome.isEmpty())
        return 0;
    int written = 0;
    const QString id = type.typeName.toLower();
    // Each write adds 1 only when a file was actually written, so written ranges from 0 to 3.
    written += writeIfChanged(dataHome + QStringLiteral("/mime/packages/") + id + QStringLiteral(".xml"),
                              mimePackage(type));
    written += writeIfChanged(dataHome + QStringLiteral("/applications/") + desktopFileName(type), desktopEntry(type));
    const QString listPath = configHome + QStringLiteral("/mimeapps.list");
    QByteArray current;
    QFile list(listPath);
    // A missing or unreadable list starts empty, so a fresh file holding just the default section
    // is written.
    if (list.open(QIODevice::ReadOnly))
        current = list.readAll();
    list.close();
    written += writeIfChanged(listPath, mimeAppsList(current, type));
    return written;
}

void registerFileTypeForUser(const Services::FileType& type)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (writeFileTypeRegistration(type, dataHome, configHome) == 0)
        return;
    // Detached: start-up does not wait for the caches, and a missing tool changes nothing.
    QProcess::startDetached(QStringLiteral("update-mime-database"), {dataHome + QStringLiteral("/mime")});
    QProcess::startDetached(QStringLiteral("update-desktop-database"), {dataHome + QStringLiteral("/applications")});
}

}  // namespace platform
