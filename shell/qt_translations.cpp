/*
 * Finds Qt's Russian base translation under Qt's translations path and installs it on the running
 * application, which becomes its parent. Any failure returns nullptr.
 */
#include "shell/qt_translations.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const char* const kQtBaseRussian = "qtbase_ru";
}

QString QtTranslationFile()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QLatin1String(kQtBaseRussian) + ".qm");
}

QTranslator* InstallQtTranslations()
{
    auto* app = QCoreApplication::instance();
    if (!app || !QFileInfo(QtTranslationFile()).isFile())
        return nullptr;
    auto* translator = new QTranslator(app);
    if (!translator->load(QtTranslationFile()) || !QCoreApplication::installTranslator(translator)) {
        // Deleting here keeps a translator that failed from staying a child of the application.
        delete translator;
        return nullptr;
    }
    return translator;
}
