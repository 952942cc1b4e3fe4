/*
 * Puts pictures into a slide: a background image that must match the canvas size, or a picture for
 * a question or answer element. The file's folder comes from the result of IsNotSaved or from
 * ElementPath; an empty result stops the command. Each command asks the view for a file and stores
 * the dialog's folder for the next time. ChosenPicture then checks that the file decodes as an
 * image, and the copy or removal runs through editor_.EditFiles under an undo label. The slide
 * colour goes through editor_.Edit as a document property.
 */
#include "editing/picture_commands.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "editing/structure_commands.h"
#include "platform/doc_text.h"
#include "platform/pictures.h"
#include "platform/services.h"
#include "render/slide_canvas.h"

#include <QFile>
#include <QFileInfo>

namespace editing {

namespace {

using platform::Tell;

// The chosen file decoded, or a null image (with a message) when it is none of the five kinds.
QImage ChosenPicture(const QString& path, const QString& title)
{
    QFile file(path);
    QImage picture;
    // Files that cannot be opened, or are larger than SlideFiles::kMaxFileBytes, are never read;
    // they come back as a null image, and the user gets the same message as for a file that does
    // not decode.
    if (file.open(QIODevice::ReadOnly) && file.size() <= qint64(SlideFiles::kMaxFileBytes))
        picture = platform::DecodePicture(file.readAll());
    if (picture.isNull())
        Tell(QStringLiteral("Файл ") + QFileInfo(path).fileName() +
                 QStringLiteral(" не является картинкой (BMP, JPEG, GIF, EMF или WMF)."),
             title);
    return picture;
}

}  // namespace

void PictureCommands::SlideBackground()
{
    const QString target = IsNotSaved(editor_.Doc());
    if (target.isEmpty())
        return;
    QString folder = ToQt(folders_[EF::BackgroundFolder]);
    const QString chosen = view_.PickPicture(folder, QStringLiteral("Поиск подложки слайда"));
    if (chosen.isEmpty())
        return;
    // The folder is stored only after a file was chosen; a cancelled dialog leaves the saved
    // folder as it was.
    folders_[EF::BackgroundFolder] = ToStd(folder);
    const QString title = QStringLiteral("Подложка");
    const QImage picture = ChosenPicture(chosen, title);
    if (picture.isNull())
        return;
    constexpr int width = render::SlideCanvas::kWidth;
    constexpr int height = render::SlideCanvas::kHeight;
    // The size must match the canvas exactly, in both width and height.
    if (picture.width() != width || picture.height() != height) {
        Tell(QStringLiteral("Размер подложки должен быть %1x%2 пикселей.").arg(width).arg(height), title);
        return;
    }
    PutPicture(QStringLiteral("Подложка слайда"), chosen, target);
}

void PictureCommands::SlideColor()
{
    if (IsNotSaved(editor_.Doc()).isEmpty())
        return;
    const int colour = view_.PickColor(view_.CanvasBackColor(), 0x204070);
    // A negative result means no colour was picked, and the document is left unchanged.
    if (colour < 0)
        return;
    editor_.Edit(QStringLiteral("Цвет слайда"), [colour](TAGame& doc) { doc.SetCProp(CP::SlideColor, colour); });
}

void PictureCommands::SlideRemoveBackground()
{
    const QString target = IsNotSaved(editor_.Doc());
    if (!target.isEmpty())
        RemovePicture(QStringLiteral("Удалить подложку"), target);
}

void PictureCommands::QuestPicture(int index) { ElementPicture(true, index); }
void PictureCommands::AnserPicture(int index) { ElementPicture(false, index); }
void PictureCommands::QuestPictureRemove(int index) { ElementPictureRemove(true, index); }
void PictureCommands::AnserPictureRemove(int index) { ElementPictureRemove(false, index); }

QString PictureCommands::ElementPath(bool quest, int index, int* block, int* episode) const
{
    const TAGame& doc = editor_.Doc();
    // Element indexes count from 1. An index out of range gives an empty path, and the callers
    // stop on it.
    if (index < 1 || index > (quest ? doc.GetQuestNumber() : doc.GetAnserNumber()))
        return {};
    int b = 0;
    int e = 0;
    // The index is split into a block and an episode number; both name the picture file and appear
    // in the dialog title.
    quest ? doc.GetQuestIndexes(index, b, e) : doc.GetAnserIndexes(index, b, e);
    if (block)
        *block = b;
    if (episode)
        *episode = e;
    return ToQt(quest ? doc.PQuestPath(b, e) : doc.PAnserPath(b, e));
}

void PictureCommands::ElementPicture(bool quest, int index)
{
    // The selection is cleared before anything else, even when the command stops right after.
    view_.ClearSelection();
    if (IsNotSaved(editor_.Doc()).isEmpty())
        return;
    int block = 0;
    int episode = 0;
    const QString target = ElementPath(quest, index, &block, &episode);
    if (target.isEmpty())
        return;
    QString folder = ToQt(folders_[EF::PictureFolder]);
    const QString title = QStringLiteral("Блок %1, %2 %3").arg(block).arg(quest ? "вопрос" : "ответ").arg(episode);
    const QString chosen = view_.PickPicture(folder, title);
    if (chosen.isEmpty())
        return;
    folders_[EF::PictureFolder] = ToStd(folder);
    // An element picture only has to decode; unlike the background, its size is not checked.
    if (ChosenPicture(chosen, QStringLiteral("Картинка")).isNull())
        return;
    PutPicture(quest ? QStringLiteral("Картинка вопроса") : QStringLiteral("Картинка ответа"), chosen, target);
}

void PictureCommands::ElementPictureRemove(bool quest, int index)
{
    if (IsNotSaved(editor_.Doc()).isEmpty())
        return;
    const QString target = ElementPath(quest, index);
    if (!target.isEmpty())
        RemovePicture(QStringLiteral("Удалить картинку"), target);
}

void PictureCommands::PutPicture(const QString& label, const QString& chosen, const QString& target)
{
    bool copied = false;
    // copied stays false unless the callback runs and Copy succeeds, so a failed copy shows the
    // message.
    editor_.EditFiles(label, QString(), [&](TAGame&, SlideFiles& files) { copied = files.Copy(chosen, target); });
    if (!copied)
        Tell(QStringLiteral("Не удалось скопировать картинку в папку слайда."), QStringLiteral("Картинка"));
}

void PictureCommands::RemovePicture(const QString& label, const QString& target)
{
    // Nothing to remove: no redraw, no message.
    const QFileInfo file(target);
    // exists() follows links, so a dangling symbolic link reports false; isSymLink keeps such a
    // link removable.
    if (!file.exists() && !file.isSymLink())
        return;
    editor_.EditFiles(label, QString(), [&](TAGame&, SlideFiles& files) { files.Remove(target); });
}

}  // namespace editing
