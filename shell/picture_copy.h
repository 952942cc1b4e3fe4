#pragma once
#include <QString>
#include <QStringList>

class TAGame;

// After "Копия": when the old slide folder holds the slide's picture files, asks whether to
// copy them into the new folder and copies them. A file the new folder already has is
// replaced only when the teacher agrees; each file is written whole or not at all.
void OfferPictureCopy(const TAGame& slide, const QString& oldFolder, const QString& newFolder);

// Copies the named files of one folder into another. Files the target folder has are left
// alone unless replace is set. The names that could not be copied.
QStringList CopyFilesSafely(const QStringList& names, const QString& fromFolder, const QString& toFolder,
                            bool replace);
