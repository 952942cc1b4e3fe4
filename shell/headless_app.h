#pragma once
#include <QApplication>
#include <optional>

// Qt for a subcommand that draws or decodes pictures without a display: the offscreen platform
// (unless an application already runs), and only Qt's critical messages on standard error, so
// its notes are never mixed into the command's output. Lives for the subcommand's run.
class HeadlessApp {
public:
    HeadlessApp(int argc, char** argv);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

private:
    int argc_;
    std::optional<QApplication> app_;
    QtMessageHandler previousHandler_;
};
