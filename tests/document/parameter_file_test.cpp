/*
 * Tests the parameter file end to end: the byte layout of the factory set, with a magic header and
 * then nine arrays, and the creation of Default.dat on first start. It also checks that stored
 * arrays come back unchanged whatever their shape, that damaged files are rewritten with the
 * factory encoding while another program's file is left in place, and that a failed write leaves
 * the previous file as it was. ExpectSameSet is the comparison that every test here relies on.
 */
#include "document/parameter_file.h"

#include <gtest/gtest.h>

#include "document/byte_stream.h"
#include "document/variant_codec.h"
#include "temp_folder.h"

namespace {

// Compares all nine arrays one at a time, so a failure names the array's index and prints both
// sides with Debug.
void ExpectSameSet(const ParameterSet& a, const ParameterSet& b)
{
    for (ParamArray which : {ParamArray::Quest, ParamArray::Anser, ParamArray::Title, ParamArray::Label,
                             ParamArray::Defis, ParamArray::Infis, ParamArray::Hint, ParamArray::Frame,
                             ParamArray::Slide})
        EXPECT_EQ(a.Array(which), b.Array(which)) << static_cast<int>(which) << ": " << a.Array(which).Debug()
                                                  << " vs " << b.Array(which).Debug();
}

} // namespace

TEST(ParameterFile, FactorySetHasTheDocumentedLayout)
{
    const auto bytes = EncodeParameterFile(FactoryParameters());
    ByteReader in(bytes);
    ASSERT_TRUE(ReadMagic(in));
    const int counts[] = {17, 17, 13, 21, 9, 7, 7, 11, 25};
    for (int count : counts) {
        const std::size_t at = in.Offset();
        Variant v;
        ASSERT_TRUE(ReadVariant(in, v));
        // Each array's first two bytes are 12 and 0x20, the low and high byte of the type code
        // 0x200C that records_test expects of every parameter array.
        EXPECT_EQ(bytes[at], 12);
        EXPECT_EQ(bytes[at + 1], 0x20);
        EXPECT_EQ(v.Count(), static_cast<std::size_t>(count));
        EXPECT_EQ(v.Item(0).Kind(), count == 13 || count == 11 || count == 25 ? VarKind::Long : VarKind::Text);
    }
    // Nothing may follow the ninth array.
    EXPECT_TRUE(in.AtEnd());
}

TEST(ParameterFile, FirstStartWritesDefaultDat)
{
    TempFolder dir;
    EditorFolders folders = FactoryEditorFolders(dir.Path());
    const std::string path = ParameterFilePath(folders);
    EXPECT_EQ(path, dir.Path() + "/Default.dat");

    ParameterSet set;
    // A missing file makes the read fail, yet the set is filled with the factory parameters and
    // their encoding is written to the path, so the second read succeeds.
    EXPECT_FALSE(ReadParameterFile(path, set));
    ExpectSameSet(set, FactoryParameters());
    EXPECT_EQ(TempFolder::Load(path), EncodeParameterFile(FactoryParameters()));

    ParameterSet again;
    EXPECT_TRUE(ReadParameterFile(path, again));
    ExpectSameSet(again, set);
}

TEST(ParameterFile, ArraysAreTakenAsStored)
{
    ParameterSet set = FactoryParameters();
    // Shapes unlike the factory ones (a mixed Variant array, a Long array of three, an empty
    // array) must come back exactly as written, so reading never reshapes arrays; the Cyrillic
    // text and file name must survive too.
    set.DefisParams = Variant::ArrayOf(VarKind::Variant, {Variant::Long(0), Variant::Double(2.5)});
    set.SlideParams.SetItem(SlideP::RightText, Variant::Text("Да, верно!"));
    set.FrameParams = Variant::LongArray({1, 2, 3});
    set.HintParams = Variant::Array(VarKind::Variant, 0);

    TempFolder dir;
    const std::string path = dir.File("Мои параметры.dat");
    ASSERT_TRUE(WriteParameterFile(path, set));
    ParameterSet read;
    ASSERT_TRUE(ReadParameterFile(path, read));
    ExpectSameSet(read, set);
}

TEST(ParameterFile, DamagedFilesAreReplacedByTheFactorySetForeignOnesKept)
{
    const auto good = EncodeParameterFile(FactoryParameters());
    auto wrongMagic = good;
    // Changing one byte of the magic turns the file into another program's file.
    wrongMagic[3] = '1';
    ByteWriter scalar;
    WriteMagic(scalar);
    WriteVariant(scalar, Variant::Long(17));

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        FileProblem::Kind kind;
        // Whether reading must overwrite the file with the factory encoding; the two Truncated
        // rows differ in this, so the problem kind alone does not decide it.
        bool replaced;
    } rows[] = {
        {"empty file", {}, FileProblem::Kind::Truncated, true},
        {"half the magic", std::vector<uint8_t>(good.begin(), good.begin() + 8), FileProblem::Kind::Truncated, true},
        {"only the magic", std::vector<uint8_t>(good.begin(), good.begin() + 16), FileProblem::Kind::Truncated, true},
        {"cut in the last array", std::vector<uint8_t>(good.begin(), good.end() - 1), FileProblem::Kind::Truncated, true},
        {"a number instead of an array", scalar.Take(), FileProblem::Kind::BadValue, true},
        {"another program's file", wrongMagic, FileProblem::Kind::WrongMagic, false},
        {"a short foreign file", {'M', 'Z'}, FileProblem::Kind::Truncated, false},
    };
    for (const auto& r : rows) {
        ParameterSet set;
        FileProblem problem;
        EXPECT_FALSE(DecodeParameterFile(r.bytes.data(), r.bytes.size(), set, &problem)) << r.name;
        EXPECT_EQ(problem.kind, r.kind) << r.name << ": " << problem.Describe();

        TempFolder dir;
        const std::string path = dir.File("Default.dat");
        TempFolder::Save(path, r.bytes);
        // Whatever the problem, the read fails and leaves the factory set in place.
        EXPECT_FALSE(ReadParameterFile(path, set)) << r.name;
        ExpectSameSet(set, FactoryParameters());
        EXPECT_EQ(TempFolder::Load(path), r.replaced ? good : r.bytes) << r.name;
    }
}

TEST(ParameterFile, FailedWriteKeepsThePreviousFile)
{
    TempFolder dir;
    const std::string path = dir.File("Default.dat");
    ParameterSet set = FactoryParameters();
    ASSERT_TRUE(WriteParameterFile(path, set));
    const auto before = TempFolder::Load(path);
    // A 6000-character text makes the encoding longer than the 4096 bytes given to
    // ScopedWriteFailure.
    set.SlideParams.SetItem(SlideP::WrongText, Variant::Text(std::string(6000, 'x')));
    {
        ScopedWriteFailure failure(4096);
        EXPECT_FALSE(WriteParameterFile(path, set));
    }
    {
        ScopedWriteFailure failure(0);
        // Resetting must fail as well under a failure set at 0.
        EXPECT_FALSE(ResetParameterFile(path, set));
    }
    EXPECT_EQ(TempFolder::Load(path), before);
    // Only Default.dat is left in the folder, so neither failed write leaves another file behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Default.dat"});
}
