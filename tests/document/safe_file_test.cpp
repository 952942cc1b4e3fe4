#include "document/safe_file.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "temp_folder.h"

namespace fs = std::filesystem;

TEST(SafeFile, ReplacesThroughALinkAndKeepsPermissions)
{
    TempFolder dir;
    const std::string real = dir.File("real.dat");
    const std::string link = dir.File("link.dat");
    ASSERT_TRUE(WriteFileSafely(real, {1, 2, 3}));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    ASSERT_TRUE(WriteFileSafely(link, {4, 5}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::Load(real), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(SafeFile, FailuresLeaveNothingBehind)
{
    TempFolder dir;
    EXPECT_FALSE(WriteFileSafely("", {1}));
    EXPECT_FALSE(WriteFileSafely(dir.Path(), {1}));
    EXPECT_FALSE(WriteFileSafely(dir.File("missing/folder/x.dat"), {1}));
    {
        ScopedWriteFailure failure(0);
        EXPECT_FALSE(WriteFileSafely(dir.File("x.dat"), {1}));
    }
    EXPECT_TRUE(dir.Names().empty());

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(dir.File("x.dat"), bytes));
    EXPECT_FALSE(ReadWholeFile(dir.Path(), bytes));
    ASSERT_TRUE(WriteFileSafely(dir.File("big.dat"), std::vector<uint8_t>(5000, 7)));
    EXPECT_FALSE(ReadWholeFile(dir.File("big.dat"), bytes, 4999));
    EXPECT_TRUE(ReadWholeFile(dir.File("big.dat"), bytes, 5000));
    EXPECT_EQ(bytes.size(), 5000u);
}
