#pragma once
#include "platform/services.h"
#include <QString>
#include <deque>
#include <optional>
#include <vector>

// A platform::Services double for tests. It installs itself as platform::services() for its
// lifetime (restoring the previous one afterwards), records every request and answers from
// queues; an empty queue gives the default noted beside it.
class ScriptedServices : public platform::Services {
public:
    ScriptedServices();
    ~ScriptedServices() override;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    struct MessageRequest {
        QString text;
        QString title;
        platform::MessageIcon icon;
        platform::MessageButtons buttons;
        platform::MessageResult defaultButton;
    };
    struct ColorRequest {
        int initialColor;
        std::array<int, 16> customColors;
        QPoint position;
    };

    // Answers. Defaults: the default button; cancelled; -1; bytes 0x00, 0x01, ... 0x0F plus the
    // call number in byte 15; 0.5; (0, 0).
    std::deque<platform::MessageResult> messageAnswers;
    std::deque<std::optional<platform::FileDialogResult>> openAnswers;
    std::deque<std::optional<platform::FileDialogResult>> saveAnswers;
    std::deque<int> colorAnswers;
    std::deque<std::optional<std::array<uint8_t, 16>>> guidAnswers;
    std::deque<double> randomAnswers;
    std::deque<QPoint> cursorAnswers;

    // Fixed answers.
    QString programFolderValue = QStringLiteral("/opt/t44ed/");
    QString programPathValue = QStringLiteral("/opt/t44ed/t44ed");
    QString commandLineValue;
    QString stateFolderValue;  // empty: no state folder, so no recovery copies are written
    int keyboardLayoutValue = 1033;  // activateKeyboardLayout changes it

    // What was asked, in order.
    std::vector<MessageRequest> messages;
    std::vector<platform::FileDialogRequest> openRequests;
    std::vector<platform::FileDialogRequest> saveRequests;
    std::vector<ColorRequest> colorRequests;
    std::vector<FileType> registrations;
    std::vector<QString> openedDocuments;
    std::vector<int> activatedLayouts;
    int guidCalls = 0;
    int randomCalls = 0;
    int cursorCalls = 0;

    // Helpers for the common answers.
    void answerOpen(const QString& path);
    void answerSave(const QString& path);

    platform::MessageResult messageBox(const QString& text, const QString& title, platform::MessageIcon icon,
                                       platform::MessageButtons buttons,
                                       platform::MessageResult defaultButton) override;
    std::optional<platform::FileDialogResult> openFileDialog(const platform::FileDialogRequest& request) override;
    std::optional<platform::FileDialogResult> saveFileDialog(const platform::FileDialogRequest& request) override;
    int chooseColor(int initialColor, const std::array<int, 16>& customColors, QPoint position) override;
    std::optional<std::array<uint8_t, 16>> newGuid() override;
    double random() override;
    QPoint cursorPosition() override;
    QString programFolder() override { return programFolderValue; }
    QString programPath() override { return programPathValue; }
    QString commandLine() override { return commandLineValue; }
    QString stateFolder() override { return stateFolderValue; }
    void registerFileType(const FileType& type) override { registrations.push_back(type); }
    void openDocument(const QString& path) override { openedDocuments.push_back(path); }
    int keyboardLayout() override { return keyboardLayoutValue; }
    void activateKeyboardLayout(int languageId) override;

private:
    platform::Services* previous_ = nullptr;
};
