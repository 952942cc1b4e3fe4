#pragma once
#include <QString>

class QWidget;

// One file-dialog request: the fields a caller sets before GetFileName and reads after it.
// DocumentOpen and DocumentSave differ only in the dialog they show, their title and flags.
class FileDialogBase {
public:
    virtual ~FileDialogBase() = default;

    QWidget* Owner() const { return owner_; }
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    // "description\0pattern\0..." pairs.
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    // Folder the dialog starts in; after a confirmed dialog, the chosen file's folder with its
    // trailing separator.
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString& folder) { initDir_ = folder; }
    // Without the dot; empty for none.
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& extension) { defaultExt_ = extension; }
    unsigned Flags() const { return flags_; }
    void SetFlags(unsigned flags) { flags_ = flags; }
    // Before the dialog: the file name it proposes. After it: the chosen full path, or empty.
    QString File() const { return file_; }
    void SetFile(const QString& path) { file_ = path; }
    // After a confirmed dialog: the chosen file's name without its folder.
    QString FileTitle() const { return fileTitle_; }

    // Shows the dialog modal to Owner. False (and File empty) when cancelled or failed.
    bool GetFileName();

protected:
    FileDialogBase(const QString& title, unsigned flags);
    virtual bool isSaveDialog() const = 0;

private:
    QWidget* owner_ = nullptr;
    QString title_;
    QString filter_;
    QString initDir_;
    QString defaultExt_;
    unsigned flags_ = 0;
    QString file_;
    QString fileTitle_;
};

// The open dialog: "Открытие файла", the file must exist.
class DocumentOpen : public FileDialogBase {
public:
    DocumentOpen();

protected:
    bool isSaveDialog() const override { return false; }
};

// The save dialog: "Сохранение файла", replacing an existing file is confirmed by the dialog.
class DocumentSave : public FileDialogBase {
public:
    DocumentSave();

protected:
    bool isSaveDialog() const override { return true; }
};

// Asks for a picture file. Folder is where the dialog starts; when the user confirms, it
// becomes the chosen file's folder and the result is the file's full path. Cancelled: empty,
// Folder unchanged.
QString PickPictureToOpen(QWidget* owner, QString& folder, const QString& title);
