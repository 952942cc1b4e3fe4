/*
 * Prepares Qt for display-less runs, with a quiet message handler and an offscreen application.
 */
#include "shell/headless_app.h"

#include <cstdio>

namespace {

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

HeadlessApp::HeadlessApp(int argc, char** argv) : argc_(argc), previousHandler_(qInstallMessageHandler(QuietMessages))
{
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc, so it gets the member, which outlives app_.
        app_.emplace(argc_, argv);
    }
}

HeadlessApp::~HeadlessApp()
{
    app_.reset();
    qInstallMessageHandler(previousHandler_);
}
