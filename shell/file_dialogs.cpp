/*
 * Fills a platform file-dialog request from the fields the caller set and shows the open or save
 * dialog that the subclass picks. It then stores the chosen path, the file name and the folder
 * back for the caller to read. PickPictureToOpen uses the open dialog with the picture filters and
 * passes the confirmed folder back through its reference.
 */
#include "shell/file_dialogs.h"
#include "document/file_filters.h"
#include "document/paths.h"
#include "platform/doc_text.h"
#include "platform/services.h"
#include <QDir>
#include <QFileInfo>

FileDialogBase::FileDialogBase(const QString& title, unsigned flags)
    : title_(title), filter_(ToQt(PictureFilter())), initDir_(QDir::homePath() + u'/'), flags_(flags)
{
}

bool FileDialogBase::GetFileName()
{
    platform::FileDialogRequest request;
    request.owner = owner_;
    request.title = title_;
    request.initialFolder = initDir_;
    request.fileName = file_;
    request.filter = filter_;
    request.defaultExtension = defaultExt_;
    request.flags = flags_;

    auto& services = platform::services();
    const auto chosen = isSaveDialog() ? services.saveFileDialog(request) : services.openFileDialog(request);
    // A cancelled dialog or an empty path clears the proposed file, so File() reads empty
    // afterwards.
    if (!chosen || chosen->path.isEmpty()) {
        file_.clear();
        return false;
    }
    file_ = chosen->path;
    fileTitle_ = chosen->fileName.isEmpty() ? QFileInfo(file_).fileName() : chosen->fileName;
    // The folder is the path minus its file name; for example, "/a/b/x.gif" with the name "x.gif"
    // gives "/a/b/". Otherwise QFileInfo supplies the folder and a slash is added.
    if (!fileTitle_.isEmpty() && file_.endsWith(fileTitle_))
        initDir_ = file_.left(file_.size() - fileTitle_.size());
    else
        initDir_ = QFileInfo(file_).absolutePath() + u'/';
    return true;
}

DocumentOpen::DocumentOpen() : FileDialogBase(QStringLiteral("Открытие файла"), platform::OpenDialogFlags) {}

DocumentSave::DocumentSave() : FileDialogBase(QStringLiteral("Сохранение файла"), platform::SaveDialogFlags) {}

QString PickPictureToOpen(QWidget* owner, QString& folder, const QString& title)
{
    DocumentOpen dialog;
    dialog.SetOwner(owner);
    dialog.SetTitle(title);
    dialog.SetFilter(ToQt(PictureFilter() + GifFilter() + JpgFilter() + EmfFilter() + BmpFilter() + std::string(1, '\0')));
    dialog.SetInitDir(ToQt(NormalizeFolder(ToStd(folder))));
    if (!dialog.GetFileName())
        return {};
    // The caller's folder changes only after a confirmed dialog; a cancel returns before this
    // line.
    folder = ToQt(NormalizeFolder(ToStd(dialog.InitDir())));
    return dialog.File();
}
