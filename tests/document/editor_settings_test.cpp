/*
 * Tests the editor's settings file: its path, the factory contents written on first start, the
 * byte layout, and round trips with non-ASCII folders. It also checks that damaged files are
 * replaced by factory settings, that a failed write keeps the old file, and how grid steps follow
 * from the settings. EncodeSettingsFile and DecodeSettingsFile work on bytes, and ReadSettingsFile
 * and WriteSettingsFile wrap them with file access and factory fallback.
 */
#include "document/editor_settings.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {
// Passed as the layout argument, which becomes settings[0] of the factory settings.
constexpr int32_t kLayout = 0x04190419;
}

TEST(EditorSettingsFile, FirstStartWritesTheFactoryFile)
{
    TempFolder dir;
    const std::string program = dir.Path() + "/";
    const std::string path = SettingsFilePath(program);
    EXPECT_EQ(path, program + "T44ED.dat");

    EditorSettings settings{};
    EditorFolders folders;
    // A missing file makes the read return false, but it fills in the factory values and writes
    // them to disk.
    EXPECT_FALSE(ReadSettingsFile(path, settings, folders, FactoryEditorFolders(program), kLayout));
    EXPECT_EQ(settings, (EditorSettings{kLayout, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 10, 9, 8}));
    EXPECT_EQ(folders, (EditorFolders{program, program, program, program, "Default.dat", "", ""}));
    // The file is a 16-byte header and 68 bytes of settings: a 12-byte descriptor and 14 four-byte
    // entries. Then come seven folder strings, each with a 2-byte length: four copies of the
    // program folder, "Default.dat" of 11 bytes, and two empty ones.
    EXPECT_EQ(TempFolder::Load(path).size(), 16 + 68 + (2 + program.size()) * 4 + (2 + 11) + 2 + 2);

    // The second start reads what the first wrote.
    EditorSettings again{};
    EditorFolders againFolders;
    // Different factory arguments show that a readable file wins over them.
    EXPECT_TRUE(ReadSettingsFile(path, again, againFolders, FactoryEditorFolders("elsewhere"), 1));
    EXPECT_EQ(again, settings);
    EXPECT_EQ(againFolders, folders);
}

TEST(EditorSettingsFile, FactoryFoldersCanKeepTheParameterFileApartFromTheSlides)
{
    TempFolder dir;
    const std::string settingsFolder = dir.Path() + "/";
    const std::string path = SettingsFilePath(settingsFolder);
    EditorSettings settings{};
    EditorFolders folders;
    EXPECT_FALSE(ReadSettingsFile(path, settings, folders, FactoryEditorFolders("/home/t/", settingsFolder), kLayout));
    EXPECT_EQ(folders, (EditorFolders{"/home/t/", "/home/t/", "/home/t/", settingsFolder, "Default.dat", "", ""}));
    // "/home/t/" is 8 bytes, stored three times; the fourth folder is the settings folder.
    EXPECT_EQ(TempFolder::Load(path).size(), 16 + 68 + (2 + 8) * 3 + (2 + settingsFolder.size()) + (2 + 11) + 2 + 2);
}

TEST(EditorSettingsFile, StoresTheDocumentedLayout)
{
    EditorSettings settings = FactoryEditorSettings(-1);
    settings[13] = 0x01020304;
    const auto bytes = EncodeSettingsFile(settings, {"Д", "", "", "", "", "", ""});
    // One byte for "Д" plus its 2-byte length, and six empty folders of 2 bytes each.
    ASSERT_EQ(bytes.size(), 16u + 68 + 3 + 6 * 2);
    const std::vector<uint8_t> descriptor(bytes.begin() + 16, bytes.begin() + 28);
    // Byte 16 is the element kind and byte 20 the entry count, 14.
    EXPECT_EQ(descriptor, (std::vector<uint8_t>{3, 0x20, 1, 0, 14, 0, 0, 0, 0, 0, 0, 0}));
    // settings[0] is -1, stored little-endian in the first entry at byte 28.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 32), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // settings[13] sits at 28 + 13 × 4 = 80 in little-endian order. The first folder follows at
    // 84, with length 1 and then its single byte.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 80, bytes.begin() + 87), (std::vector<uint8_t>{4, 3, 2, 1, 1, 0, 0xC4}));
}

TEST(EditorSettingsFile, EditedValuesAndCyrillicFoldersRoundTrip)
{
    TempFolder dir;
    const std::string path = dir.File("T44ED.dat");
    EditorSettings settings = FactoryEditorSettings(7);
    settings[1] = 1;
    settings[2] = -1500;
    settings[11] = 64;
    EditorFolders folders{"/home/учитель/Слайды/", "/a", "", "/params/", "Мои.dat", "", ""};
    ASSERT_TRUE(WriteSettingsFile(path, settings, folders));

    EditorSettings read{};
    EditorFolders readFolders;
    ASSERT_TRUE(ReadSettingsFile(path, read, readFolders, FactoryEditorFolders("/prog/"), 0));
    EXPECT_EQ(read, settings);
    EXPECT_EQ(readFolders, folders);
}

TEST(EditorSettingsFile, DamagedFilesAreReplacedByFactorySettings)
{
    const auto good = EncodeSettingsFile(FactoryEditorSettings(5), {"/x/", "/x/", "/x/", "/x/", "P.dat", "", ""});
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    auto wrongKind = good;
    wrongKind[16] = 0x0A; // no such element kind
    // With no folders given, this encodes the file as if they were all empty.
    auto shortArray = EncodeSettingsFile(FactoryEditorSettings(5), {});
    shortArray[20] = 13;  // 13 entries declared, the folders then start one entry early

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        FileProblem::Kind kind;
    } rows[] = {
        {"empty file", {}, FileProblem::Kind::Truncated},
        {"wrong magic", wrongMagic, FileProblem::Kind::WrongMagic},
        {"cut in the settings", std::vector<uint8_t>(good.begin(), good.begin() + 50), FileProblem::Kind::Truncated},
        {"cut in the folders", std::vector<uint8_t>(good.begin(), good.end() - 3), FileProblem::Kind::Truncated},
        {"unknown element kind", wrongKind, FileProblem::Kind::BadValue},
        {"too few entries", shortArray, FileProblem::Kind::BadValue},
    };
    for (const auto& r : rows) {
        EditorSettings settings{};
        EditorFolders folders;
        FileProblem problem;
        EXPECT_FALSE(DecodeSettingsFile(r.bytes.data(), r.bytes.size(), settings, folders, &problem)) << r.name;
        EXPECT_EQ(problem.kind, r.kind) << r.name << ": " << problem.Describe();
        // A failed decode leaves the settings all zero, with nothing half-filled.
        EXPECT_EQ(settings, EditorSettings{}) << r.name;

        TempFolder dir;
        const std::string path = dir.File("T44ED.dat");
        TempFolder::Save(path, r.bytes);
        EXPECT_FALSE(ReadSettingsFile(path, settings, folders, FactoryEditorFolders("/prog/"), 3)) << r.name;
        EXPECT_EQ(settings, FactoryEditorSettings(3)) << r.name;
        // After a failed read, the damaged file is overwritten by the factory encoding.
        EXPECT_EQ(TempFolder::Load(path), EncodeSettingsFile(settings, FactoryEditorFolders("/prog/"))) << r.name;
    }
}

TEST(EditorSettingsFile, FailedWriteKeepsThePreviousFile)
{
    TempFolder dir;
    const std::string path = dir.File("T44ED.dat");
    EditorSettings settings = FactoryEditorSettings(1);
    // Folders of 5000 characters make the file much longer than the 4096 given to
    // ScopedWriteFailure below.
    EditorFolders folders = FactoryEditorFolders(std::string(5000, 'x'));
    ASSERT_TRUE(WriteSettingsFile(path, settings, folders));
    const auto before = TempFolder::Load(path);

    settings[4] = 1;
    {
        ScopedWriteFailure failure(4096);
        EXPECT_FALSE(WriteSettingsFile(path, settings, folders));
    }
    EXPECT_EQ(TempFolder::Load(path), before);
    // The failed write must leave no other file behind in the folder.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"T44ED.dat"});
}

TEST(EditorSettingsFile, GridSteps)
{
    const struct {
        int32_t snap, snapHints, x, y;
        GridSteps steps;
    } rows[] = {
        {0, 1, 10, 9, {1, 1, 1, 1}},
        {1, 0, 10, 9, {10, 9, 1, 1}},
        {1, 1, 10, 9, {10, 9, 10, 9}},
        {1, 1, 0, 64, {1, 64, 1, 64}},
        {1, 1, -5, 3, {1, 3, 1, 3}},
    };
    for (const auto& r : rows) {
        EditorSettings s = FactoryEditorSettings(0);
        s[9] = r.snap;
        s[10] = r.snapHints;
        s[11] = r.x;
        s[12] = r.y;
        // With snap off all four steps are 1, and with snap-hints off the last two are 1. A step
        // below 1 becomes 1: x = 0 or -5 gives 1, while y = 64 stays.
        EXPECT_EQ(UpdateGridSteps(s), r.steps) << r.snap << r.snapHints << " " << r.x << "," << r.y;
    }
}
