/*
 * Declares QtServices, the Services implementation the program falls back to, and the helper that
 * turns a NUL-separated filter list into Qt name filters for its file dialogs. The helper is
 * exposed on its own so the conversion can be used, and checked, without showing a dialog.
 */
#pragma once
#include "platform/services.h"
#include <QStringList>

namespace platform {

// Qt name filters ("description (*.a *.b)") from a "description\0pattern;pattern\0..." list.
QStringList nameFiltersFromList(const QString& filter);

// The operating-system services through Qt and the desktop's own conventions.
class QtServices : public Services {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons, MessageResult defaultButton) override;
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& request) override;
    int chooseColor(int initialColor, const std::array<int, 16>& customColors, QPoint position) override;
    std::optional<std::array<uint8_t, 16>> newGuid() override;
    double random() override;
    QPoint cursorPosition() override;
    QString programFolder() override;
    QString programPath() override;
    QString commandLine() override;
    QString stateFolder() override;
    void registerFileType(const FileType& type) override;
    void openDocument(const QString& path) override;
    int keyboardLayout() override;
    void activateKeyboardLayout(int languageId) override;

private:
    // The last non-zero layout passed to activateKeyboardLayout, 0 before any; keyboardLayout
    // returns it when the system reports no active layout.
    int lastLayout_ = 0;
};

}  // namespace platform
