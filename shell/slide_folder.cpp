/*
 * Saves a slide into a folder, first creating the last folder level if it is missing and removing
 * it again if the save fails. Also lists a folder's files that IsSlidePictureName accepts for the
 * slide.
 */
#include "shell/slide_folder.h"
#include "document/picture_names.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include <QDir>
#include <QFileInfo>

bool StoreInSlideFolder(SlideEditor& slide, const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    bool madeFolder = false;
    if (!QFileInfo(folder).isDir()) {
        const QFileInfo folderInfo(folder);
        // A non-directory with that name, or a missing parent, fails without saving, because mkdir
        // makes only one level.
        if (folderInfo.exists() || !QDir(folderInfo.absolutePath()).mkdir(folderInfo.fileName()))
            return false;
        madeFolder = true;
    }
    if (slide.Store(path))
        return true;
    if (madeFolder)
        QDir().rmdir(folder);  // only when still empty
    return false;
}

QStringList SlidePictureFiles(const TAGame& slide, const QString& folder)
{
    QStringList pictures;
    if (folder.isEmpty())
        return pictures;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files)
        if (IsSlidePictureName(slide, ToStd(name)))
            pictures << name;
    return pictures;
}
