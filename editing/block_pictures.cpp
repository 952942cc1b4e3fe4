/*
 * Plans and carries out the renaming of question and answer picture files in a slide folder when
 * blocks are reordered. PlanBlockPictures groups the folder's files by stem and maps each moving
 * element's picture name to the name of its new place. It also lists the files that would stand in
 * the way. ApplyPicturePlan moves the files in two passes through temporary names, and it undoes
 * its own finished steps in reverse order when any step fails. Every file operation goes through
 * SlideFiles, so the caller's undo step can cover them.
 */
#include "editing/block_pictures.h"
#include "editing/slide_files.h"
#include "document/slide_document.h"
#include "platform/doc_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace editing {

namespace {

// The files of the folder by picture stem: "Q0203" → {"Q0203", "Q0203.bmp"}.
QHash<QString, QStringList> FilesByStem(const QString& folder)
{
    // The stem is the text before the first dot: "a.b.c" is listed under "a", and a name without a
    // dot is its own stem.
    QHash<QString, QStringList> files;
    // Hidden and system files are listed too, so such a file with a picture name is moved or
    // counted as blocking like any other.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        files[name.section(QLatin1Char('.'), 0, 0)].append(name);
    return files;
}

using NameOf = std::string (*)(int block, int episode);

int Count(const TAGame& doc, bool quests, int block)
{
    return quests ? doc.QuestCount(block) : doc.AnserCount(block);
}

QString TemporaryName(const QString& folder, int serial)
{
    // The name holds the process id and the step number. attempt grows until a name is found that
    // no file in the folder has.
    for (int attempt = 0;; ++attempt) {
        const QString name = QStringLiteral(".t44ed-block-%1-%2-%3")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(serial)
                                 .arg(attempt);
        if (!QFile::exists(QDir(folder).filePath(name)))
            return name;
    }
}

}  // namespace

PicturePlan PlanBlockPictures(const QString& folder, const TAGame& before, const TAGame& after,
                              const std::vector<BlockFileMove>& moves)
{
    PicturePlan plan;
    const QHash<QString, QStringList> files = FilesByStem(folder);
    QSet<QString> leaving;
    for (const bool quests : {true, false}) {
        const NameOf name = quests ? &TAGame::PQuestName : &TAGame::PAnserName;
        for (const BlockFileMove& move : moves) {
            // Elements are counted in the slide before the change, because the files belong to the
            // source block's present elements.
            for (int e = 1; e <= Count(before, quests, move.from); ++e) {
                const QString from = ToQt(name(move.from, e));
                const QString to = ToQt(name(move.to, e));
                for (const QString& file : files.value(from)) {
                    // The part after the stem is kept: with stem "Q0203" going to a new stem,
                    // "Q0203.bmp" becomes that new stem plus ".bmp".
                    plan.steps.push_back({file, to + file.mid(from.size()), move.copy});
                    // A copied file stays where it is, so only moved files free the names they
                    // leave.
                    if (!move.copy)
                        leaving.insert(file);
                }
            }
        }
    }
    // Every picture name of a block that receives files must be free once the moving files left.
    for (const bool quests : {true, false}) {
        const NameOf name = quests ? &TAGame::PQuestName : &TAGame::PAnserName;
        QSet<int> targets;
        for (const BlockFileMove& move : moves)
            targets.insert(move.to);
        // Elements are counted in the slide after the change. Any file holding the picture name of
        // an element a target block will have blocks the plan, unless that file is itself leaving.
        // A file is listed only once.
        for (int block : targets)
            for (int e = 1; e <= Count(after, quests, block); ++e)
                for (const QString& file : files.value(ToQt(name(block, e))))
                    if (!leaving.contains(file) && !plan.blocked.contains(file))
                        plan.blocked.append(file);
    }
    return plan;
}

QStringList ApplyPicturePlan(const QString& folder, const PicturePlan& plan, SlideFiles& files)
{
    const QDir dir(folder);
    const auto path = [&dir](const QString& name) { return dir.filePath(name); };
    std::vector<QString> temporary;
    // parked counts the steps already at temporary names and placed those already at final names.
    // The rollback below undoes exactly these.
    size_t parked = 0;
    size_t placed = 0;
    QStringList failed;
    // Away to temporary names; copies are made there.
    for (; parked < plan.steps.size(); ++parked) {
        const PicturePlan::Step& step = plan.steps[parked];
        // The step index serves as serial, so the temporary names of one run differ from each
        // other.
        temporary.push_back(TemporaryName(folder, int(parked)));
        const bool done = step.copy ? files.Copy(path(step.from), path(temporary.back()))
                                    : files.Rename(path(step.from), path(temporary.back()));
        if (!done) {
            failed.append(step.from);
            // The failed step left no temporary file, so its name is dropped and parked stays at
            // the failed index. Only finished steps are then undone.
            temporary.pop_back();
            break;
        }
    }
    // To the new names, never over a file that is there.
    if (failed.isEmpty()) {
        for (; placed < plan.steps.size(); ++placed) {
            const QString target = path(plan.steps[placed].to);
            // A target that exists, even as a symbolic link pointing nowhere, stops the run, so no
            // file is ever written over.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() ||
                !files.Rename(path(temporary[placed]), target)) {
                failed.append(plan.steps[placed].from);
                break;
            }
        }
    }
    if (failed.isEmpty())
        return failed;
    // Everything back as it was.
    while (placed > 0) {
        --placed;
        files.Rename(path(plan.steps[placed].to), path(temporary[placed]));
    }
    while (parked > 0) {
        --parked;
        const PicturePlan::Step& step = plan.steps[parked];
        if (step.copy)
            files.Remove(path(temporary[parked]));
        else
            files.Rename(path(temporary[parked]), path(step.from));
    }
    return failed;
}

}  // namespace editing
