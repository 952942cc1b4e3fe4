#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include "shell/app_caption.h"
#include "shell/subcommands.h"
#include <cstdio>

int main(int argc, char** argv)
{
    // "t44ed --option ...": a headless subcommand, no window and no display.
    if (IsSubcommandLine(argc, argv))
        return RunSubcommandLine(argc, argv);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(AppCaption());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
