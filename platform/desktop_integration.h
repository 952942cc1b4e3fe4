#pragma once
#include "platform/services.h"

namespace platform {

// The per-user desktop files that make the program the default handler of a file type:
// a shared-mime-info package under dataHome/mime/packages, a desktop entry under
// dataHome/applications and the default in configHome/mimeapps.list. A file already
// holding the right content is left untouched. Returns how many files were written;
// files that cannot be written are skipped.
int writeFileTypeRegistration(const Services::FileType& type, const QString& dataHome, const QString& configHome);

// The same under $XDG_DATA_HOME and $XDG_CONFIG_HOME (or their defaults), then refreshes
// the desktop's caches when something changed. Failures are ignored.
void registerFileTypeForUser(const Services::FileType& type);

// The MIME type name used for a file type, e.g. "application/x-talvora-44ed".
QString mimeTypeName(const Services::FileType& type);

// A program path as one argument of a desktop entry's Exec key.
QString desktopExecArgument(const QString& path);

}  // namespace platform
