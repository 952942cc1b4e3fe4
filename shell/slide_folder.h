#pragma once
#include <QString>
#include <QStringList>

class TAGame;
class SlideEditor;

// Stores the slide at path. A slide folder that does not exist yet is made first (only the
// folder itself, inside one that exists), so a teacher can name a new folder in the save
// dialog; when the slide cannot be stored there, a folder made for it is taken away again.
bool StoreInSlideFolder(SlideEditor& slide, const QString& path);

// The slide's own picture files in folder (file names, sorted).
QStringList SlidePictureFiles(const TAGame& slide, const QString& folder);
