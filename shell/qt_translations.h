#pragma once
#include <QString>

class QTranslator;

// Qt's own Russian texts for what Qt draws itself: the file and colour dialogs, standard
// buttons, the context menu of text boxes. Installed on the application, which owns it.
// nullptr when there is no application or the translation file is missing.
QTranslator* InstallQtTranslations();
// Where Qt's Russian translation of its base module is expected.
QString QtTranslationFile();
