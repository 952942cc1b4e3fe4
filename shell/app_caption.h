#pragma once
#include <QString>

// The main window's caption, also used by the backdrop and message titles.
inline QString AppCaption() { return QStringLiteral("2010 Pelno T44ED"); }
