/*
 * Implements the Services interface with Qt widgets and desktop facilities. Each dialog first
 * checks that a QApplication exists; without one it returns nothing, None or -1 and shows no
 * window. Colours cross the interface as 0x00BBGGRR integers and are converted to and from QColor
 * at the boundary. Keyboard layouts go through the keyboard_layout helpers, with the last
 * activated value kept in the object for when the system cannot report one.
 */
#include "platform/qt_services.h"
#include "platform/desktop_integration.h"
#include "platform/keyboard_layout.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>

namespace platform {

namespace {

// An explicit owner wins; otherwise the active window is the parent, and with none active the
// dialog becomes a top-level window.
QWidget* dialogParent(QWidget* owner)
{
    return owner ? owner : QApplication::activeWindow();
}

std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request, bool saving)
{
    // Widget dialogs need a QApplication; a QCoreApplication or QGuiApplication alone, or no
    // application object, gives no dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    QFileDialog dialog(dialogParent(request.owner), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Of the request flags only FileMustExist and OverwritePrompt change this dialog;
    // PathMustExist and HideReadOnly have no effect here.
    dialog.setFileMode((request.flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is switched off unless the request
    // asks for it.
    if (!(request.flags & OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFiltersFromList(request.filter);
    if (!filters.isEmpty()) {
        // The list shows each description as written; the patterns Qt filters by stay hidden,
        // since the descriptions already name them.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
    }
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    QString folder = request.initialFolder;
    // A folder stored with backslashes is turned into '/' form; it is used only when it names an
    // existing directory, otherwise the dialog opens in Qt's own default.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // cleanPath folds "." and ".." parts and doubled slashes; the name reported beside it is the
    // last component of that cleaned path.
    const QString path = QDir::cleanPath(dialog.selectedFiles().constFirst());
    if (path.isEmpty())
        return std::nullopt;
    return FileDialogResult{path, QFileInfo(path).fileName()};
}

// Red is the low byte: 0x123456 gives red 0x56, green 0x34, blue 0x12. toColorRef packs the same
// layout back, so a round trip keeps the value.
QColor fromColorRef(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int toColorRef(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace

// Entries come in description/pattern pairs. "Pictures\0*.bmp; *.jpg\0All\0*.*\0\0" splits into
// six parts and gives "Pictures (*.bmp *.jpg)" and "All (*.*)"; the final pair of empty parts
// stops the loop. A lone description at the end has no partner and is dropped, and a description
// with no patterns is skipped.
QStringList nameFiltersFromList(const QString& filter)
{
    QStringList parts = filter.split(QChar(0));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        patterns.removeAll(QString());
        if (description.isEmpty() && patterns.isEmpty())
            break;  // the closing NUL of the list
        if (patterns.isEmpty())
            continue;
        // The dialog takes the patterns from the last parentheses, so a description that
        // already shows them in parentheses stays readable.
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

// Buttons are added with their own captions and roles instead of Qt's standard buttons, and each
// is remembered with the result it stands for. The answer is whichever remembered button was
// clicked, and None when the box closed without any of them.
MessageResult QtServices::messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons, MessageResult defaultButton)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return MessageResult::None;
    QMessageBox box(dialogParent(nullptr));
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Information);
    struct Choice {
        MessageResult result;
        const char* caption;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case MessageButtons::Ok:
        choices = {{MessageResult::Ok, "OK", QMessageBox::AcceptRole}};
        break;
    case MessageButtons::YesNo:
        choices = {{MessageResult::Yes, "Да", QMessageBox::YesRole}, {MessageResult::No, "Нет", QMessageBox::NoRole}};
        break;
    case MessageButtons::YesNoCancel:
        choices = {{MessageResult::Yes, "Да", QMessageBox::YesRole},
                   {MessageResult::No, "Нет", QMessageBox::NoRole},
                   {MessageResult::Cancel, "Отмена", QMessageBox::RejectRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, MessageResult>> made;
    for (const Choice& choice : choices) {
        QPushButton* button = box.addButton(QString::fromUtf8(choice.caption), choice.role);
        made.emplace_back(button, choice.result);
        if (choice.result == defaultButton)
            box.setDefaultButton(button);
    }
    // The switch adds at least one choice for each of the three button sets, so made is never
    // empty here. When defaultButton matches none of the choices, the first one becomes the
    // default.
    if (!box.defaultButton())
        box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    // Escape maps to OK or to Cancel; a Yes/No box gets no escape button, so a close that picks
    // neither button yields None.
    if (buttons == MessageButtons::Ok)
        box.setEscapeButton(made.front().first);
    else if (buttons == MessageButtons::YesNoCancel)
        box.setEscapeButton(made.back().first);
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button)
            return result;
    return MessageResult::None;
}

std::optional<FileDialogResult> QtServices::openFileDialog(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

std::optional<FileDialogResult> QtServices::saveFileDialog(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

int QtServices::chooseColor(int initialColor, const std::array<int, 16>& customColors, QPoint position)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    // These are Qt's application-wide custom colour slots, so the sixteen values stay in place for
    // later colour dialogs as well.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, fromColorRef(customColors[size_t(i)]));
    // A negative initial colour opens the dialog on black.
    QColorDialog dialog(fromColorRef(initialColor < 0 ? 0 : initialColor), dialogParent(nullptr));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.move(position);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    const QColor chosen = dialog.selectedColor();
    return chosen.isValid() ? toColorRef(chosen) : -1;
}

// Data1, Data2 and Data3 are written low byte first and Data4 as stored: a Data1 of 0x11223344
// fills the first four bytes with 44 33 22 11.
std::optional<std::array<uint8_t, 16>> QtServices::newGuid()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = uint8_t(id.data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[size_t(4 + i)] = uint8_t(id.data2 >> (8 * i));
        bytes[size_t(6 + i)] = uint8_t(id.data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[size_t(8 + i)] = id.data4[i];
    return bytes;
}

double QtServices::random()
{
    return QRandomGenerator::global()->generateDouble();
}

QPoint QtServices::cursorPosition()
{
    return QCursor::pos();
}

QString QtServices::programFolder()
{
    // "/opt/app/bin/prog" gives "/opt/app/bin/"; the slash is appended only when absolutePath does
    // not already end with one.
    QString folder = QFileInfo(programPath()).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString QtServices::programPath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Without an application object the path comes from the /proc/self/exe link; canonicalFilePath
    // gives an empty string when that cannot be resolved.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString QtServices::commandLine()
{
    if (!QCoreApplication::instance())
        return {};
    // mid(1) drops the program name; the remaining arguments are joined without any quoting.
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

QString QtServices::stateFolder()
{
    // A relative value is to be ignored, as the XDG base directory rules say.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state);
    const QString home = QDir::homePath();
    if (home.isEmpty())
        return {};
    // With XDG_STATE_HOME unset, empty or relative, a home of "/home/u" gives
    // "/home/u/.local/state"; with no home folder the result is empty.
    return QDir::cleanPath(home + QStringLiteral("/.local/state"));
}

void QtServices::registerFileType(const FileType& type)
{
    registerFileTypeForUser(type);
}

void QtServices::openDocument(const QString& path)
{
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int QtServices::keyboardLayout()
{
    // A reading of zero or less counts as unknown, and the value remembered from the last
    // activation is returned instead.
    const int active = activeKeyboardLanguage();
    return active > 0 ? active : lastLayout_;
}

void QtServices::activateKeyboardLayout(int languageId)
{
    // Layout handles with the high bit set are negative and still valid.
    if (languageId == 0)
        return;
    // The value is remembered before switching is attempted, so keyboardLayout still reports it
    // when the switch fails.
    lastLayout_ = languageId;
    activateKeyboardLanguage(languageId);
}

}  // namespace platform
