#include "render/element_objects.h"

#include <QFileInfo>
#include <QPainter>

#include "render/picture_surface.h"

namespace render {

namespace {

QImage MakePlaceholder(const QString& word, const QColor& back)
{
    QImage image(48, 23, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, word);
    return image;
}

}  // namespace

const QImage& QuestPlaceholder()
{
    static const QImage image = MakePlaceholder(QStringLiteral("ВОПРОС"), QColor(27, 54, 186));
    return image;
}

const QImage& AnserPlaceholder()
{
    static const QImage image = MakePlaceholder(QStringLiteral("ОТВЕТ"), QColor(255, 0, 0));
    return image;
}

QString QuestToolTip(int block, int episode, int count)
{
    return QStringLiteral("Блок %1, вопрос %2 из %3").arg(block).arg(episode).arg(count);
}

QString AnserToolTip(int block, int episode, int count)
{
    return QStringLiteral("Блок %1, ответ %2 из %3").arg(block).arg(episode).arg(count);
}

namespace {

bool LoadPictureFile(PictureSurface& surface, const QString& path)
{
    QImage picture(path);
    if (picture.isNull())
        return false;
    surface.SetPicture(picture);
    return true;
}

}  // namespace

void LoadPictureOrClear(PictureSurface& surface, const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        surface.RemovePicture();
        return;
    }
    LoadPictureFile(surface, path);
}

void LoadPictureOrDefault(PictureSurface& surface, const QString& path, const QImage& placeholder)
{
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isFile())
        LoadPictureFile(surface, path);
    else
        surface.SetPicture(placeholder);
}

}  // namespace render
