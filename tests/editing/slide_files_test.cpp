/*
 * Tests SlideFiles as used through the SlideEditor, in a temporary folder that starts with files A
 * and B. Each file change made inside EditFiles must become one undo step that Undo and Redo
 * replay on disk. A change that fails must leave the files as they were and record no step. Files
 * changed inside an Edit action belong to that action's single step. After each test, no temporary
 * file may remain in the folder.
 */
#include "editing/slide_editor.h"
#include "editing/slide_files.h"

#include "document/properties.h"
#include "document/safe_file.h"
#include "document/slide_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using Files = std::map<QString, std::optional<QByteArray>>;

// A slide folder with two pictures, and the editor of a slide kept in it.
class SlideFilesTest : public ::testing::Test {
public:
    // The folder is removed together with the fixture.
    QString Path(const QString& name) const { return dir_.filePath(name); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        Put("A", "picture A");
        Put("B", "picture B");
    }

    void Put(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Takes a snapshot of A, B and C. A file that cannot be opened is recorded as nullopt, so a
    // removed or never-created file compares as absent.
    Files Now() const
    {
        Files files;
        for (const QString name : {"A", "B", "C"}) {
            QFile file(Path(name));
            files[name] = file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
        }
        return files;
    }
    void ExpectNoTemporaryFiles() const
    {
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
            EXPECT_FALSE(IsTemporaryFileName(name.toStdString())) << name.toStdString();
    }

    QTemporaryDir dir_;
    // Each test starts with an editor holding a fresh TAGame and no history.
    SlideEditor editor_{std::make_unique<TAGame>()};
};

TEST_F(SlideFilesTest, EachFileChangeIsOneUndoStep)
{
    struct Case {
        const char* name;
        std::function<bool(SlideFiles&, const SlideFilesTest&)> change;
        Files after;  // only the files that change
    };
    const std::vector<Case> cases = {
        {"write", [](SlideFiles& f, const SlideFilesTest& t) { return f.Write(t.Path("A"), "new A"); },
         {{"A", "new A"}}},
        {"write a new file", [](SlideFiles& f, const SlideFilesTest& t) { return f.Write(t.Path("C"), "C"); },
         {{"C", "C"}}},
        {"copy over", [](SlideFiles& f, const SlideFilesTest& t) { return f.Copy(t.Path("B"), t.Path("A")); },
         {{"A", "picture B"}}},
        {"rename", [](SlideFiles& f, const SlideFilesTest& t) { return f.Rename(t.Path("B"), t.Path("C")); },
         {{"B", std::nullopt}, {"C", "picture B"}}},
        {"remove", [](SlideFiles& f, const SlideFilesTest& t) { return f.Remove(t.Path("A")); },
         {{"A", std::nullopt}}},
        {"copy onto itself", [](SlideFiles& f, const SlideFilesTest& t) { return f.Copy(t.Path("A"), t.Path("A")); },
         {}},
        {"remove a missing file", [](SlideFiles& f, const SlideFilesTest& t) { return f.Remove(t.Path("C")); },
         {}},
    };
    const Files initial = Now();
    for (const Case& c : cases) {
        bool done = false;
        // EditFiles returns whether a step was recorded. done captures the change's own result.
        const bool stepped = editor_.EditFiles("files", {}, [&](TAGame&, SlideFiles& files) { done = c.change(files, *this); });
        EXPECT_TRUE(done) << c.name;
        Files expected = initial;
        for (const auto& [name, bytes] : c.after)
            expected[name] = bytes;
        EXPECT_EQ(Now(), expected) << c.name;
        // Copying a file onto itself and removing a missing file both succeed without changing
        // anything, and neither records a step.
        EXPECT_EQ(stepped, !c.after.empty()) << c.name;
        if (!stepped)
            continue;
        ASSERT_TRUE(editor_.Undo());
        EXPECT_EQ(Now(), initial) << c.name << " undone";
        ASSERT_TRUE(editor_.Redo());
        EXPECT_EQ(Now(), expected) << c.name << " redone";
        // The final Undo puts the folder back to its initial state, so each case starts from the
        // same files.
        ASSERT_TRUE(editor_.Undo());
    }
    ExpectNoTemporaryFiles();
}

TEST_F(SlideFilesTest, FailedChangeLeavesThePreviousFileAndNoStep)
{
    const Files initial = Now();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    // Every chunk write fails while this hook is set, so the copy over A fails. The hook is
    // cleared before the checks, so later writes are not affected.
    SetWriteChunkHook([](std::size_t, std::size_t) { return false; });
    bool copied = true;
    bool written = true;
    const bool stepped = editor_.EditFiles("files", {}, [&](TAGame&, SlideFiles& files) {
        copied = files.Copy(Path("B"), Path("A"));
        // A target that is not a file of its own is never replaced.
        written = files.Write(Path("folder"), "x");
    });
    SetWriteChunkHook({});
    EXPECT_FALSE(copied);
    EXPECT_FALSE(written);
    // Neither change records a step, and A and the folder are left exactly as they were.
    EXPECT_FALSE(stepped);
    EXPECT_EQ(Now(), initial);
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    ExpectNoTemporaryFiles();
}

TEST_F(SlideFilesTest, FilesChangedInsideAnActionBelongToItsStep)
{
    const Files initial = Now();
    editor_.Edit("picture and colour", [&](TAGame& doc) {
        doc.SetCProp(CP::SlideColor, 0x123456);
        // The nested EditFiles does not record a step of its own. Its file change joins the
        // enclosing Edit, so one Undo reverts both the colour and A.
        editor_.EditFiles("picture", {}, [&](TAGame&, SlideFiles& files) { files.Write(Path("A"), "new A"); });
    });
    ASSERT_EQ(editor_.History().UndoCount(), 1u);
    editor_.Undo();
    EXPECT_EQ(Now(), initial);
    EXPECT_NE(editor_.Doc().CPropLong(CP::SlideColor), 0x123456);
    editor_.Redo();
    EXPECT_EQ(Now()["A"], QByteArray("new A"));
    EXPECT_EQ(editor_.Doc().CPropLong(CP::SlideColor), 0x123456);
}

}  // namespace
