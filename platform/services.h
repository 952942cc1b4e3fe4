#pragma once
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace platform {

enum class MessageIcon { Information, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
// The button pressed. None: the box could not be shown (or was closed some other way).
enum class MessageResult { None, Ok, Yes, No, Cancel };

// Flag values as the file dialogs are asked for them (OPENFILENAME flags).
enum FileDialogFlag : unsigned {
    OverwritePrompt = 0x2,
    HideReadOnly = 0x4,
    PathMustExist = 0x800,
    FileMustExist = 0x1000,
};
inline constexpr unsigned OpenDialogFlags = FileMustExist | PathMustExist | HideReadOnly;  // 6148
inline constexpr unsigned SaveDialogFlags = PathMustExist | OverwritePrompt;                // 2050

struct FileDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QString initialFolder;
    QString fileName;
    // "description\0pattern\0description\0pattern\0...", several patterns in one entry joined by ";";
    // a trailing extra NUL is allowed.
    QString filter;
    QString defaultExtension;  // without the dot; empty for none
    unsigned flags = 0;
};

struct FileDialogResult {
    QString path;      // full path of the chosen file
    QString fileName;  // its last component
};

// Everything the program asks of the operating system. The program reaches the current
// instance through services(); tests install a scripted double instead of the Qt one.
class Services {
public:
    virtual ~Services() = default;

    virtual MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons, MessageResult defaultButton) = 0;

    // Nothing when cancelled or when no dialog could be shown.
    virtual std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& request) = 0;

    // Colours are 0x00BBGGRR. position: top-left of the calling window in screen pixels.
    // Returns the chosen colour, or -1 when cancelled.
    virtual int chooseColor(int initialColor, const std::array<int, 16>& customColors, QPoint position) = 0;

    // 16 random bytes laid out as a GUID (Data1 and the two 16-bit fields little-endian, as
    // in memory); nothing when none could be made.
    virtual std::optional<std::array<uint8_t, 16>> newGuid() = 0;

    // Uniform in [0, 1).
    virtual double random() = 0;

    // Mouse position in screen pixels.
    virtual QPoint cursorPosition() = 0;

    // Folder of the running program, with a trailing "/".
    virtual QString programFolder() = 0;
    // Full path of the running program.
    virtual QString programPath() = 0;
    // The arguments after the program name, joined by spaces.
    virtual QString commandLine() = 0;
    // The user's folder for what the program keeps between runs ($XDG_STATE_HOME, else
    // ~/.local/state), without a trailing "/"; empty when there is none.
    virtual QString stateFolder() = 0;

    struct FileType {
        QString extension;    // ".qpk"
        QString typeName;     // "TALVORA-44ED"
        QString description;  // "2010 Pelno TALVORA Slide"
        QString program;      // full path of the program that opens the files
        QString icon;         // icon file; empty for none
    };
    // Makes the program the per-user default handler of the file type. Failures are ignored.
    virtual void registerFileType(const FileType& type) = 0;

    // Opens a file in the desktop's default viewer. Failures are ignored.
    virtual void openDocument(const QString& path) = 0;

    // Keyboard layouts by Windows language identifier (1049 Russian, 1033 English US, ...).
    // Where the layout cannot be read or switched, activating only remembers the value and
    // keyboardLayout() returns the last one activated (0 before any).
    virtual int keyboardLayout() = 0;
    virtual void activateKeyboardLayout(int languageId) = 0;
};

// The instance the program uses; the Qt implementation unless one was installed.
Services& services();
// Installs an instance (not owned); nullptr goes back to the Qt implementation.
// Returns the one installed before.
Services* setServices(Services* instance);

// A message with only "OK": the teacher is told something and goes on.
inline void Tell(const QString& text, const QString& title)
{
    services().messageBox(text, title, MessageIcon::Information, MessageButtons::Ok, MessageResult::Ok);
}

}  // namespace platform
