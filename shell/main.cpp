#include "document/safe_file.h"
#include "platform/drawing.h"
#include "platform/font_config_preload.h"
#include "shell/editor_state.h"
#include "shell/qt_translations.h"
#include "shell/startup.h"
#include "shell/subcommands.h"
#include <QApplication>

int main(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    // "t44ed --option ...": a headless subcommand, no window and no display.
    if (IsSubcommandLine(argc, argv))
        return RunSubcommandLine(argc, argv);
    platform::FontConfigPreload fontConfig;  // while the application connects to the display
    QApplication app(argc, argv);
    // The installed desktop entry (the window icon follows after the first paint).
    QGuiApplication::setDesktopFileName(QStringLiteral("t44ed"));
    InstallQtTranslations();
    // Before the first text is measured: a later registration would empty the font database again.
    fontConfig.Join();
    platform::RegisterBundledFontsOnce();
    Main();
    const int status = app.exec();
    EndEditor();
    return status;
}
