#include "document/slide_document.h"
#include "editing/block_pictures.h"
#include "editing/slide_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

std::map<QString, QByteArray> FolderFiles(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[name] = file.readAll();
    }
    return files;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ApplyPicturePlan, AStepThatFailsPutsEveryFileBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char* name : {"Q0101", "Q0201", "A0201", "Q0301"})
        Write(folder + '/' + name, name);
    const auto before = FolderFiles(folder);
    // The third step's file is not there: the two before it were already moved away.
    editing::PicturePlan plan;
    plan.steps = {{"Q0201", "Q0301.x", false}, {"Q0101", "Q0201.x", true}, {"Q0909", "Q0401", false},
                  {"A0201", "A0301", false}};
    SlideFiles files;
    const QStringList failed = editing::ApplyPicturePlan(folder, plan, files);
    EXPECT_EQ(failed, QStringList({"Q0909"}));
    EXPECT_EQ(FolderFiles(folder), before) << "no file moved, no copy or temporary file left";

    // A target that exists stops the plan in its second half just the same.
    Write(folder + "/Q0401", "someone's");
    plan.steps = {{"Q0201", "Q0301.x", false}, {"A0201", "Q0401", false}};
    EXPECT_EQ(editing::ApplyPicturePlan(folder, plan, files), QStringList({"A0201"}));
    auto withTarget = before;
    withTarget["Q0401"] = "someone's";
    EXPECT_EQ(FolderFiles(folder), withTarget);
    // Whatever the two attempts touched holds what it held before.
    for (const FileChange& change : files.Take())
        EXPECT_EQ(change.before, change.after) << change.path;
}

}  // namespace
