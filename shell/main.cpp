#include "shell/editor_state.h"
#include "shell/qt_translations.h"
#include "shell/startup.h"
#include "shell/subcommands.h"
#include <QApplication>

int main(int argc, char** argv)
{
    // "t44ed --option ...": a headless subcommand, no window and no display.
    if (IsSubcommandLine(argc, argv))
        return RunSubcommandLine(argc, argv);
    QApplication app(argc, argv);
    InstallQtTranslations();
    Main();
    const int status = app.exec();
    EndEditor();
    return status;
}
