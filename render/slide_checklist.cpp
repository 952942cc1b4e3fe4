/*
 * Lists a slide's problems: the document's own lint results, then, when a folder is given, needed
 * pictures that exist as files but fail to load, and a background that fails to load or differs
 * from the canvas size; the list is sorted last.
 */
#include "render/slide_checklist.h"

#include "document/slide_document.h"
#include "platform/pictures.h"

#include <QFileInfo>
#include <QString>

namespace render {

namespace {

// Adds a slash only when the folder lacks one, so "pics" and "a.png" give "pics/a.png".
QString InFolder(const std::string& folder, const std::string& name)
{
    QString path = QString::fromStdString(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QString::fromStdString(name);
}

}  // namespace

std::vector<LintProblem> CheckSlide(const TAGame& slide, const std::string& folder)
{
    std::vector<LintProblem> problems = LintSlide(slide, folder);
    // Without a folder no picture file can be looked up, so only the lint problems return.
    if (folder.empty())
        return problems;
    for (const NeededPicture& picture : NeededPictures(slide)) {
        const QString path = InFolder(folder, picture.name);
        // A missing file is not reported here, only one that exists yet cannot be loaded.
        if (QFileInfo(path).isFile() && platform::LoadPicture(path).isNull())
            problems.push_back(UnreadablePicture(picture));
    }
    const QString background = InFolder(folder, TAGame::PGroundName());
    if (QFileInfo(background).isFile()) {
        const QImage image = platform::LoadPicture(background);
        if (image.isNull())
            problems.push_back(UnreadableBackground());
        else if (image.width() != kCanvasWidth || image.height() != kCanvasHeight)
            problems.push_back(BackgroundSize(image.width(), image.height()));
    }
    // Sorting comes after all additions so the picture problems are ordered together with the lint
    // ones.
    SortProblems(problems);
    return problems;
}

}  // namespace render
