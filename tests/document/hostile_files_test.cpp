// Files built to make the readers hold far more than the file's size: every reader shares one element
// budget per file, so such files are refused, and what a file that opens holds stays within the budget.
#include <gtest/gtest.h>

#include <functional>

#include "allocation_limit.h"
#include "document/byte_stream.h"
#include "document/editor_settings.h"
#include "document/parameter_file.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "document/variant_codec.h"

namespace {

// An array of `count` elements that carry no data: twelve bytes however large the count.
void WriteEmptyArray(ByteWriter& out, int32_t count)
{
    out.WriteU16(kArrayFlag);
    out.WriteU16(1);
    out.WriteI32(count);
    out.WriteI32(0);
}

// An array of Variant holding `items` arrays of `each` data-less elements.
void WriteListOfEmptyArrays(ByteWriter& out, int32_t items, int32_t each)
{
    out.WriteU16(kArrayFlag | static_cast<uint16_t>(VarKind::Variant));
    out.WriteU16(1);
    out.WriteI32(items);
    out.WriteI32(0);
    for (int32_t i = 0; i < items; ++i) {
        out.WriteU16(kArrayFlag);
        out.WriteU16(1);
        out.WriteI32(each);
        out.WriteI32(0);
    }
}

// Bytes of plain text that make the file large, so that every section before it sees many remaining bytes.
void WritePadding(ByteWriter& out, int bytes)
{
    WriteVariant(out, Variant::Text(std::string(static_cast<std::size_t>(bytes), 'x')));
}

// A new slide's file up to its twenty value sections (magic, identifier, version and both property lists).
std::vector<uint8_t> SlideHead()
{
    TAGame doc;
    SlideFile::PrepareForStore(doc);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SlideFile::Encode(doc, bytes));
    ByteReader in(bytes);
    Variant skipped;
    in.Skip(56);
    EXPECT_TRUE(ReadVariant(in, skipped));
    in.Skip(4);
    EXPECT_TRUE(ReadVariant(in, skipped));
    bytes.resize(in.Offset());
    return bytes;
}

// A slide whose section i is what section(i, out) writes, each under checksum 0: arrays of data-less
// elements and texts all sum to 0.
std::vector<uint8_t> HostileSlide(const std::function<void(int, ByteWriter&)>& section)
{
    ByteWriter out;
    const auto head = SlideHead();
    out.WriteBytes(head.data(), head.size());
    for (int i = 0; i < 20; ++i) {
        out.WriteI32(0);
        section(i, out);
    }
    return out.Take();
}

std::vector<uint8_t> HostileParameters(const std::function<void(int, ByteWriter&)>& array)
{
    ByteWriter out;
    WriteMagic(out);
    for (int i = 0; i < 9; ++i)
        array(i, out);
    return out.Take();
}

constexpr int kLastSection = 19; // HintExt
constexpr int kPadding = 20000;

bool IsBudgetRefusal(const FileProblem& problem)
{
    return problem.kind == FileProblem::Kind::BadValue &&
           problem.detail.find("more array elements") != std::string::npos;
}

} // namespace

TEST(HostileFiles, SectionsOfDataLessElementsShareOneBudgetPerFile)
{
    // Each section alone declares no more elements than the bytes after it, so only a budget shared by all
    // sections of the file stops them (read one by one they held twenty times the file's size).
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<bool(const std::vector<uint8_t>&, FileProblem&)> read;
    } rows[] = {
        {"slide: every section a list of data-less elements",
         HostileSlide([](int i, ByteWriter& out) {
             if (i == kLastSection)
                 WritePadding(out, kPadding);
             else
                 WriteEmptyArray(out, kPadding);
         }),
         [](const std::vector<uint8_t>& b, FileProblem& p) {
             TAGame doc;
             const TAGame before = doc;
             const bool ok = SlideFile::Decode(doc, b.data(), b.size(), &p);
             EXPECT_EQ(doc.Held().elements, before.Held().elements);
             return ok;
         }},
        {"slide: lists of arrays of data-less elements",
         HostileSlide([](int i, ByteWriter& out) {
             if (i == kLastSection)
                 WritePadding(out, kPadding);
             else
                 WriteListOfEmptyArrays(out, 100, kPadding);
         }),
         [](const std::vector<uint8_t>& b, FileProblem& p) {
             TAGame doc;
             return SlideFile::Decode(doc, b.data(), b.size(), &p);
         }},
        {"parameters: nine arrays of data-less elements",
         HostileParameters([](int i, ByteWriter& out) {
             if (i == 8)
                 WritePadding(out, kPadding);
             else
                 WriteEmptyArray(out, kPadding);
         }),
         [](const std::vector<uint8_t>& b, FileProblem& p) {
             ParameterSet set;
             return DecodeParameterFile(b.data(), b.size(), set, &p);
         }},
        {"settings: the settings followed by lists of data-less elements",
         [] {
             ByteWriter out;
             WriteMagic(out);
             out.WriteU16(kArrayFlag | static_cast<uint16_t>(VarKind::Variant));
             out.WriteU16(1);
             out.WriteI32(14 + 200);
             out.WriteI32(0);
             for (int i = 0; i < 14; ++i)
                 WriteVariant(out, Variant::Long(1));
             for (int i = 0; i < 200; ++i)
                 WriteEmptyArray(out, 1000);
             for (int i = 0; i < 7; ++i)
                 WriteTextData(out, "/tmp/");
             return out.Take();
         }(),
         [](const std::vector<uint8_t>& b, FileProblem& p) {
             EditorSettings settings{};
             EditorFolders folders;
             return DecodeSettingsFile(b.data(), b.size(), settings, folders, &p);
         }},
    };
    for (const auto& r : rows) {
        FileProblem problem;
        EXPECT_FALSE(r.read(r.bytes, problem)) << r.name;
        EXPECT_TRUE(IsBudgetRefusal(problem)) << r.name << ": " << problem.Describe();
    }
}

TEST(HostileFiles, ASlideThatOpensHoldsNoMoreThanItsBudget)
{
    // Data-less elements up to the budget, in the sections whose lengths nothing checks: the file opens and
    // the document holds what its bytes allow, no more.
    const auto build = [](int32_t each) {
        return HostileSlide([each](int i, ByteWriter& out) {
            switch (i) {
            case 2: case 3: case 6: case 7: // the question and answer lists: block counts of 0 mean one entry
            case 13: case 14: case 15: case 16: case 17: case 18: // label lists of one length
                WriteEmptyArray(out, 1);
                break;
            case kLastSection:
                WritePadding(out, kPadding);
                break;
            default:
                WriteEmptyArray(out, each);
            }
        });
    };
    const auto fits = build(2000); // 9 sections × 2000 < the budget of a 23 KB file
    TAGame doc;
    FileProblem problem;
    ASSERT_TRUE(SlideFile::Decode(doc, fits.data(), fits.size(), &problem)) << problem.Describe();
    EXPECT_GE(doc.Held().elements, 18000u);
    EXPECT_LE(doc.Held().elements, ByteReader::ElementBudgetFor(fits.size()));
    EXPECT_LE(doc.Held().textBytes, 3 * fits.size());

    const auto tooMany = build(4000);
    EXPECT_FALSE(SlideFile::Decode(doc, tooMany.data(), tooMany.size(), &problem));
    EXPECT_TRUE(IsBudgetRefusal(problem)) << problem.Describe();
}

TEST(HostileFiles, WhatOpensIsStoredAsAFileThatOpens)
{
    // The bytes that paid for the data-less elements are not written back (bytes after the last section,
    // found by the fuzzer); the stored file must read again all the same.
    auto bytes = HostileSlide([](int i, ByteWriter& out) {
        const bool list = i == 2 || i == 3 || i == 6 || i == 7 || (i >= 13 && i <= 18);
        WriteEmptyArray(out, list || i == kLastSection ? 1 : 2000);
    });
    bytes.resize(bytes.size() + kPadding, 'x');
    TAGame doc;
    FileProblem problem;
    ASSERT_TRUE(SlideFile::Decode(doc, bytes.data(), bytes.size(), &problem)) << problem.Describe();

    std::vector<uint8_t> stored;
    ASSERT_TRUE(SlideFile::Encode(doc, stored));
    TAGame again;
    EXPECT_TRUE(SlideFile::Decode(again, stored.data(), stored.size(), &problem)) << problem.Describe();
    EXPECT_EQ(again.Held().elements, doc.Held().elements);
}

TEST(HostileFiles, RunningOutOfMemoryRefusesTheFile)
{
    // Valid files whose lists need more memory than the process may take at once.
    TAGame big;
    big.BlockAdd();
    for (int i = 0; i < 20000; ++i) // a list of 20 001 encoded texts: 320 KB of values at 16 bytes each
        big.QuestAdd(1);
    SlideFile::PrepareForStore(big);
    std::vector<uint8_t> slide;
    ASSERT_TRUE(SlideFile::Encode(big, slide));

    ParameterSet manyParameters = FactoryParameters();
    manyParameters.SlideParams = Variant::Array(VarKind::Long, 100000);
    const auto parameters = EncodeParameterFile(manyParameters);

    // The settings are an array of 14 numbers; here it has far more, as a damaged file might.
    ByteWriter settingsOut;
    WriteMagic(settingsOut);
    WriteVariant(settingsOut, Variant::Array(VarKind::Long, 100000));
    for (int i = 0; i < 7; ++i)
        WriteTextData(settingsOut, "");
    const auto settingsFile = settingsOut.Take();
    EditorSettings settings{};
    EditorFolders folders;

    TAGame doc;
    const TAGame before = doc;
    ParameterSet set;
    FileProblem slideProblem, parameterProblem, settingsProblem;
    bool slideRead, parametersRead, settingsRead;
    {
        ScopedAllocationLimit limit(256 << 10); // less than the question lists need
        slideRead = SlideFile::Decode(doc, slide.data(), slide.size(), &slideProblem);
        parametersRead = DecodeParameterFile(parameters.data(), parameters.size(), set, &parameterProblem);
        settingsRead = DecodeSettingsFile(settingsFile.data(), settingsFile.size(), settings, folders, &settingsProblem);
    }
    EXPECT_FALSE(slideRead);
    EXPECT_EQ(slideProblem.kind, FileProblem::Kind::OutOfMemory) << slideProblem.Describe();
    EXPECT_EQ(doc.Held().elements, before.Held().elements);
    EXPECT_FALSE(parametersRead);
    EXPECT_EQ(parameterProblem.kind, FileProblem::Kind::OutOfMemory) << parameterProblem.Describe();
    EXPECT_FALSE(settingsRead);
    EXPECT_EQ(settingsProblem.kind, FileProblem::Kind::OutOfMemory) << settingsProblem.Describe();
    EXPECT_EQ(slideProblem.Describe(), "not enough memory to read it");

    // Without the limit the same files read.
    EXPECT_TRUE(SlideFile::Decode(doc, slide.data(), slide.size()));
    EXPECT_TRUE(DecodeParameterFile(parameters.data(), parameters.size(), set));
}
