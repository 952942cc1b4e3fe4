#pragma once
#include "document/editor_settings.h"
#include <QIcon>
#include <QString>

// Where the program finds what it reads and keeps what it writes.
//
// A copy started from its build folder or a folder of the user's keeps everything beside the
// executable. An installed copy (<prefix>/bin/t44ed beside <prefix>/share/t44ed/) reads its help page
// from share/t44ed/ and keeps its settings in the user's configuration folder: it may not write
// beside the executable, and must not even when it could (run as root).
// Every folder returned ends with "/".

// "<prefix>/share/t44ed/" when programFolder is the "bin/" of an installed copy, else empty.
QString InstalledDataFolder(const QString& programFolder);

// The folder of "T44ED.dat" and the factory "Default.dat": the program folder when it is writable and
// not an installed copy's, else the user's: $XDG_CONFIG_HOME/t44ed/, or ~/.config/t44ed/ when that
// variable is unset (created when missing).
QString SettingsFolder(const QString& programFolder);

// The window icon an installed copy's package put under <prefix>/share/icons/hicolor/ (its sizes are read
// when the icon is first drawn); none for any other copy. The icon theme is not searched: that reads the
// index of every theme installed, and would find another copy's icon for a copy run from its build folder.
QIcon InstalledWindowIcon(const QString& programFolder);

// "T44ED.chm", else "T44ED.htm", beside the program, else in the installed data folder; empty when none.
QString HelpFile(const QString& programFolder);

// The folders of the factory settings. Settings kept beside the program point everything at the program
// folder; settings kept in the user's folder start the slide and picture dialogs in the home folder and
// keep the parameter file beside the settings.
EditorFolders FactoryFolders(const QString& programFolder, const QString& settingsFolder);
