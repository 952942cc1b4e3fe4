#include "shell/file_commands.h"
#include "dialogs/frmID.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "editing/structure_commands.h"
#include "document/file_filters.h"
#include "document/paths.h"
#include "platform/services.h"
#include "platform/doc_text.h"
#include "shell/autosave.h"
#include "shell/editor_state.h"
#include "shell/file_dialogs.h"
#include "shell/picture_copy.h"
#include "shell/slide_folder.h"
#include "shell/window_link.h"

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageResult;

namespace {

QString Normalized(const QString& folder)
{
    return ToQt(NormalizeFolder(ToStd(folder)));
}

// Asks for a slide folder by its "Index.qpk". Whatever file name the user confirms, the slide
// is that folder's "Index.qpk".
QString AskSlidePath(FileDialogBase& dialog)
{
    const QString folder = Normalized(ToQt(Editor().editorFolders[EF::SlideFolder]));
    dialog.SetOwner(MainWindow());
    dialog.SetDefaultExt(QStringLiteral("qpk"));
    dialog.SetInitDir(folder);
    dialog.SetFile(folder + QLatin1String(kSlideFileName));
    dialog.SetFilter(ToQt(SlideFilter()));
    if (!dialog.GetFileName())
        return {};
    return Normalized(dialog.InitDir()) + QLatin1String(kSlideFileName);
}

// The next dialog starts in the folder of the slide just opened or saved. Only a slide that
// was read or written counts: a folder whose slide failed would greet every later start
// with the same error.
void RememberSlideFolder()
{
    Editor().editorFolders[EF::SlideFolder] = Doc().SubPath();
}

QString AskSlidePathToOpen()
{
    DocumentOpen dialog;
    return AskSlidePath(dialog);
}

QString AskSlidePathToSave()
{
    DocumentSave dialog;
    return AskSlidePath(dialog);
}

// Writes the slide; a failure is told to the user, who otherwise would leave believing it saved.
bool StoreSlide(const QString& path)
{
    if (StoreInSlideFolder(Slides(), path))
        return true;
    ShowInformation(QStringLiteral("Не удалось сохранить слайд:\n") + path + u'.', QStringLiteral("Слайд"));
    return false;
}

// The file buttons refuse while a block is open for editing; the others let go of the selection.
bool FileCommandAllowed(bool clearSelection = true)
{
    if (CurrentBlock() > 0)
        return false;
    if (clearSelection)
        ClearSelection();
    return true;
}

std::unique_ptr<TAGame> NewDocument()
{
    return std::make_unique<TAGame>(Editor().parameters);
}

}  // namespace

void ShowInformation(const QString& text, const QString& title)
{
    platform::services().messageBox(text, title, MessageIcon::Information, MessageButtons::Ok, MessageResult::Ok);
}

QString AskIdentifier(const QString& initial)
{
    return frmID::Ask(MainWindow(), initial);
}

int AskSave()
{
    if (Doc().Saved())
        return 1;
    const MessageResult answer = platform::services().messageBox(
        QStringLiteral("Слайд был изменен. Сохранить его сейчас?"), QStringLiteral("Слайд"), MessageIcon::Question,
        MessageButtons::YesNoCancel, MessageResult::Yes);
    switch (answer) {
    case MessageResult::Yes:
        return SaveSlide();
    case MessageResult::No:
        return 1;
    case MessageResult::Cancel:
        return 2;
    default:
        return 0;
    }
}

void FileNew(const QString& identifier)
{
    // The identifier is part of the new slide, not a change to undo.
    auto doc = NewDocument();
    doc->SetTProp(0, ToStd(identifier));
    Slides().Replace(std::move(doc));
}

bool FileOpen(const QString& path)
{
    auto doc = NewDocument();
    if (!doc->Read(ToStd(path))) {
        FileNew(QString());
        return false;
    }
    Slides().Replace(std::move(doc));
    return true;
}

bool ReadSlideOrTell(const QString& path)
{
    if (FileOpen(path))
        return true;
    // The teacher must know the chosen slide was not opened, not take the empty one for it.
    if (!path.isEmpty())
        ShowInformation(QStringLiteral("Не удалось прочитать слайд:\n") + path + u'.', QStringLiteral("Чтение слайда"));
    return false;
}

bool OpenSlideOrTell(const QString& path)
{
    if (!ReadSlideOrTell(path))
        return false;
    OfferRecoveryOf(path);
    return true;
}

int SaveSlide()
{
    QString path = ToQt(Doc().SlidePath());
    const bool chosen = path.isEmpty();
    if (chosen) {
        path = AskSlidePathToSave();
        if (path.isEmpty())
            return 2;
    }
    const bool stored = StoreSlide(path);
    if (stored && chosen)
        RememberSlideFolder();
    return stored ? 1 : 2;
}

void FileSave()
{
    SaveSlide();
}

void FileSaveAs(const QString& identifier)
{
    const QString oldFolder = ToQt(Doc().SubPath());
    const QString path = AskSlidePathToSave();
    if (path.isEmpty() || !StoreSlide(path))
        return;
    RememberSlideFolder();
    // The copy keeps the old identifier; the new one reaches the file with the next save.
    Slides().Edit(QStringLiteral("Идентификатор"),
                  [id = ToStd(identifier)](TAGame& doc) { doc.SetTProp(0, id); }, SlideEditor::Redraw::None);
    OfferPictureCopy(Doc(), oldFolder, ToQt(Doc().SubPath()));
}

QString IsNotSaved()
{
    return editing::IsNotSaved(Doc());
}

void cmdFileNew()
{
    if (!FileCommandAllowed() || AskSave() != 1)
        return;
    const QString identifier = AskIdentifier(QString());
    if (identifier.isEmpty())
        return;
    FileNew(identifier);
}

void cmdFileOpen()
{
    if (!FileCommandAllowed() || AskSave() != 1)
        return;
    const QString path = AskSlidePathToOpen();
    if (path.isEmpty())
        return;
    if (OpenSlideOrTell(path))
        RememberSlideFolder();
}

void cmdFileSave()
{
    if (!FileCommandAllowed())
        return;
    FileSave();
}

void cmdFileSaveAs()
{
    if (!FileCommandAllowed())
        return;
    const QString identifier = AskIdentifier(ToQt(Doc().TProp(0)));
    if (identifier.isEmpty())
        return;
    FileSaveAs(identifier);
}

void cmdReopen()
{
    if (!FileCommandAllowed(false))
        return;
    OpenSlideOrTell(ToQt(Doc().SlidePath()));
}
