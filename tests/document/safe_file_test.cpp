/*
 * Tests for the safe file helpers: WriteFileSafely must replace a file as a whole, and
 * ReadWholeFile reads a file up to an optional size cap. Each test works in its own TempFolder and
 * then lists the folder's names, so a temporary file left behind by any failed write shows up. The
 * cases cover writing through a symlink, rejected paths, injected write failures and two processes
 * saving at once. They also cover targets that are FIFOs, devices or folders, and a write that
 * runs past RLIMIT_FSIZE.
 */
#include "document/safe_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "document/editor_settings.h"
#include "document/slide_document.h"

#include "temp_folder.h"

namespace fs = std::filesystem;

// Saving through a link must write the link's target and leave the link itself a symlink.
TEST(SafeFile, ReplacesThroughALinkAndKeepsPermissions)
{
    TempFolder dir;
    const std::string real = dir.File("real.dat");
    const std::string link = dir.File("link.dat");
    ASSERT_TRUE(WriteFileSafely(real, {1, 2, 3}));
    // The permission bits (0640) are set after the first write, so the second write must copy them
    // onto its replacement file rather than take the process default.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    ASSERT_TRUE(WriteFileSafely(link, {4, 5}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::Load(real), (std::vector<uint8_t>{4, 5}));
    // Masking with perms::all compares only the nine rwx bits and ignores set-id and sticky bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each rejected call (empty path, a folder as the target, a path under folders that do not exist,
// an injected failure) returns false, and none may leave a file behind.
TEST(SafeFile, FailuresLeaveNothingBehind)
{
    TempFolder dir;
    EXPECT_FALSE(WriteFileSafely("", {1}));
    EXPECT_FALSE(WriteFileSafely(dir.Path(), {1}));
    EXPECT_FALSE(WriteFileSafely(dir.File("missing/folder/x.dat"), {1}));
    {
        // While this object is in scope, WriteFileSafely is made to fail, so neither x.dat nor a
        // temporary file may remain.
        ScopedWriteFailure failure(0);
        EXPECT_FALSE(WriteFileSafely(dir.File("x.dat"), {1}));
    }
    // An empty listing proves that none of the five failed calls left anything behind.
    EXPECT_TRUE(dir.Names().empty());

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(dir.File("x.dat"), bytes));
    EXPECT_FALSE(ReadWholeFile(dir.Path(), bytes));
    ASSERT_TRUE(WriteFileSafely(dir.File("big.dat"), std::vector<uint8_t>(5000, 7)));
    // The third argument is the largest size accepted, and the limit is inclusive: a 5000-byte
    // file fails with 4999 and reads with 5000.
    EXPECT_FALSE(ReadWholeFile(dir.File("big.dat"), bytes, 4999));
    EXPECT_TRUE(ReadWholeFile(dir.File("big.dat"), bytes, 5000));
    EXPECT_EQ(bytes.size(), 5000u);
}

namespace {

// A slide of some size (several write chunks), different for each writer.
TAGame SlideOfWriter(int writer)
{
    TAGame doc;
    // Twenty blocks of five questions each, plus an answer of 40 + 7 × writer letters, so writer 0
    // and writer 1 store slides of different sizes.
    for (int b = 0; b < 20; ++b) {
        const int block = doc.BlockAdd();
        for (int q = 0; q < 5; ++q)
            doc.SetQuestText(doc.QuestAdd(block), "Вопрос " + std::to_string(writer) + "." + std::to_string(q));
        doc.SetAnserText(doc.AnserAdd(block), std::string(40 + writer * 7, 'a'));
    }
    return doc;
}

// True only when the folder holds exactly one entry and it is the given name, so a stray temporary
// file makes it false.
bool OnlyTheTarget(const TempFolder& dir, const std::string& name)
{
    const auto names = dir.Names();
    return names.size() == 1 && names[0] == name;
}

} // namespace

TEST(SafeFile, ConcurrentSavesOfOneSlideEachLeaveAWholeSlide)
{
    // Two editors (or an editor and a script) saving the same slide at once: every save renames a whole
    // file of its own over the target, so whichever is there reads.
    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    // Each child runs 100 rounds of store then read against the same path.
    constexpr int kSaves = 100;
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        // The child gets 0 from fork and runs the save loop. The parent records the pid and starts
        // the next child, so both children run at once.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TAGame doc = SlideOfWriter(w);
            // The failure count becomes the exit status, capped at 100 to stay within the 8 bits a
            // status keeps. _exit ends the child without running the parent's gtest teardown or
            // atexit handlers.
            int failures = 0;
            for (int i = 0; i < kSaves; ++i) {
                TAGame check;
                // A Read that fails means the child saw a file that was not a whole slide, so it
                // counts the same as a failed Store.
                if (!doc.Store(path) || !check.Read(path))
                    ++failures;
            }
            ::_exit(std::min(failures, 100));
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        // A child that was killed or exited with a non-zero count fails the test. The status is
        // the number of rounds that failed in that child.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves or reads that failed in one writer";
    }
    TAGame last;
    // After both children finish, the target must be a readable slide and the only entry in the
    // folder.
    EXPECT_TRUE(last.Read(path));
    EXPECT_TRUE(OnlyTheTarget(dir, "Index.qpk"));
}

TEST(SafeFile, TargetsThatAreNotRegularFilesAreLeftAlone)
{
    // A settings file replaced by a link to a FIFO or a device (or a folder): the save fails and the node
    // stays what it was; reading it does not block.
    const struct {
        const char* name;
        mode_t type;
    } rows[] = {{"FIFO", S_IFIFO}, {"character device", S_IFCHR}, {"folder", S_IFDIR}};
    // Each row gets a fresh folder, so a node left by one row cannot affect the next.
    for (const auto& r : rows) {
        TempFolder dir;
        const std::string node = dir.File("node");
        int made = -1;
        if (r.type == S_IFIFO)
            made = ::mkfifo(node.c_str(), 0600);
        else if (r.type == S_IFCHR)
            made = ::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)); // as /dev/null; needs privilege
        else
            made = ::mkdir(node.c_str(), 0700);
        // mknod of a character device needs privilege, so the row is skipped with a note rather
        // than failed when the node cannot be made.
        if (made != 0) {
            std::printf("skipped the %s row: cannot make one here\n", r.name);
            continue;
        }
        // A symlink under the settings file name points at the node, so every call is tried both
        // on the node directly and through the link.
        const std::string link = dir.File(kSettingsFileName);
        fs::create_symlink(node, link);

        // For both the node and the link, writing must fail, and reading must return false rather
        // than block on the FIFO or read the device.
        for (const std::string& target : {node, link}) {
            EXPECT_FALSE(WriteSettingsFile(target, FactoryEditorSettings(0), FactoryEditorFolders("/tmp/")))
                << r.name << " " << target;
            std::vector<uint8_t> bytes;
            EXPECT_FALSE(ReadWholeFile(target, bytes)) << r.name;
            EditorSettings settings{};
            EditorFolders folders;
            EXPECT_FALSE(ReadSettingsFile(target, settings, folders, FactoryEditorFolders("/tmp/"), 0)) << r.name;
        }
        // lstat examines the node itself, not a link target: its type bits must still be the row's
        // type, so no regular file has replaced it.
        struct stat info {};
        ASSERT_EQ(::lstat(node.c_str(), &info), 0) << r.name;
        EXPECT_EQ(info.st_mode & S_IFMT, r.type) << r.name;
        EXPECT_TRUE(fs::is_symlink(link)) << r.name;
        // Any name left that looks like a temporary file would come from a write that did not
        // clean up.
        for (const std::string& name : dir.Names())
            EXPECT_FALSE(IsTemporaryFileName(name)) << r.name << ": " << name;
    }
}

TEST(SafeFile, AWriteBeyondTheFileSizeLimitFailsCleanly)
{
    // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. The test
    // needs the write to return a failure instead.
    IgnoreFileSizeLimitSignal(); // as the program does at start
    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    ASSERT_TRUE(WriteFileSafely(path, {1, 2, 3}));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The soft limit of 10000 bytes is well below the 50000 bytes written, so the write must fail
    // partway through.
    limited.rlim_cur = 10000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The saved limit is put back right after this one write, before any check, so no later write
    // in the process stays capped.
    const bool written = WriteFileSafely(path, std::vector<uint8_t>(50000, 9));
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    // The file keeps its old three bytes, and no partial temporary file is left next to it.
    EXPECT_EQ(TempFolder::Load(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(OnlyTheTarget(dir, "Index.qpk"));
}
