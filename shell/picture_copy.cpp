#include "shell/picture_copy.h"
#include "editing/name_list.h"
#include "platform/services.h"
#include "shell/file_commands.h"
#include "shell/slide_folder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageResult;

namespace {

bool SameFolder(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

bool Ask(const QString& text, MessageResult defaultButton)
{
    return platform::services().messageBox(text, QStringLiteral("Слайд"), MessageIcon::Question,
                                           MessageButtons::YesNo, defaultButton) == MessageResult::Yes;
}

// Through a temporary file renamed over the target, so a failed copy leaves the old file whole.
bool ReplaceFile(const QString& from, const QString& to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size())
            return false;
    return source.error() == QFileDevice::NoError && target.commit();
}

// Byte for byte, a chunk at a time: pictures can be large.
bool SameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(1 << 20);
        if (chunk.isEmpty() || chunk != second.read(chunk.size()))
            return false;
    }
    return true;
}

}  // namespace

QStringList CopyFilesSafely(const QStringList& names, const QString& fromFolder, const QString& toFolder,
                            bool replace)
{
    QStringList failed;
    const QDir from(fromFolder);
    const QDir to(toFolder);
    for (const QString& name : names) {
        const QString target = to.filePath(name);
        const QFileInfo there(target);
        const bool exists = there.exists() || there.isSymLink();
        if (exists && !replace)
            continue;
        // QFile::copy never overwrites: it writes a temporary file and renames it only when
        // the name is still free. Only a plain file is replaced; a link would be written through.
        const bool copied = exists ? there.isFile() && !there.isSymLink() && ReplaceFile(from.filePath(name), target)
                                   : QFile::copy(from.filePath(name), target);
        if (!copied)
            failed << name;
    }
    return failed;
}

void OfferPictureCopy(const TAGame& slide, const QString& oldFolder, const QString& newFolder)
{
    if (oldFolder.isEmpty() || newFolder.isEmpty() || SameFolder(oldFolder, newFolder))
        return;
    const QStringList pictures = SlidePictureFiles(slide, oldFolder);
    if (pictures.isEmpty() || !Ask(QStringLiteral("Скопировать в новую папку и картинки слайда?"), MessageResult::Yes))
        return;
    // A file the new folder holds already with the same bytes needs neither a copy nor a question.
    QStringList toCopy;
    QStringList present;
    for (const QString& name : pictures) {
        const QString target = QDir(newFolder).filePath(name);
        const bool there = QFileInfo::exists(target);
        if (there && SameContent(QDir(oldFolder).filePath(name), target))
            continue;
        toCopy << name;
        if (there)
            present << name;
    }
    const bool replace = !present.isEmpty() &&
                         Ask(QStringLiteral("В новой папке уже есть файлы с этими именами: ") + ShortNameList(present) +
                                 QStringLiteral(". Заменить их картинками слайда?"),
                             MessageResult::No);
    const QStringList failed = CopyFilesSafely(toCopy, oldFolder, newFolder, replace);
    if (!failed.isEmpty())
        ShowInformation(QStringLiteral("Не удалось скопировать картинки слайда: ") + ShortNameList(failed) + u'.',
                        QStringLiteral("Слайд"));
}
