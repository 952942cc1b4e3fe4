/*
 * Tests for SlideFile's binary slide format and for SectionChecksum. A stored file holds a 16-byte
 * magic text, the identifier at byte 16, the version at 48 and the checksum C1 at 52. The CProp
 * list follows at 56, then C2 and the TProp list, then 20 sections, each a 4-byte checksum before
 * a Variant. Walk finds every checksum offset, so tests can patch bytes and check that Decode
 * rejects each truncation and corruption with a FileProblem kind and leaves the document
 * unchanged. Encoding under a seeded random source repeats byte for byte, which the round-trip,
 * upgrade and store tests compare on.
 */
#include "document/slide_file.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "document/byte_stream.h"
#include "document/identifiers.h"
#include "document/random_source.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "document/variant_codec.h"
#include "temp_folder.h"

namespace {

// A fixed identifier of 32 hexadecimal characters, so stores of the sample slide repeat.
const std::string kId = "0123456789ABCDEF0123456789ABCDEF";

// Reads four bytes little-endian. The top byte is widened to uint32_t before the shift by 24, so a
// byte of 0x80 or more does not shift into an int's sign bit.
int32_t LoadI32(const std::vector<uint8_t>& b, std::size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// The checksum reading a value's file form gathers on the way (lists kept compact only); the value read
// back must sum the same.
std::optional<int32_t> GatheredChecksum(const std::vector<uint8_t>& bytes)
{
    ByteReader in(bytes);
    Variant back;
    std::optional<int32_t> gathered;
    // The third argument is filled only while the list read stays compact. When it is filled, it
    // must equal SectionChecksum of the value read back.
    EXPECT_TRUE(ReadVariant(in, back, gathered));
    if (gathered) {
        EXPECT_EQ(*gathered, SectionChecksum(back)) << back.Debug();
    }
    return gathered;
}

// Writes the value in file form, then reads it back, so both checksum paths see the same list.
std::optional<int32_t> GatheredChecksum(const Variant& value)
{
    ByteWriter out;
    WriteVariant(out, value);
    return GatheredChecksum(out.Bytes());
}

// Writes v little-endian over four existing bytes, the inverse of LoadI32.
void StoreI32(std::vector<uint8_t>& b, std::size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Where the checksums and values of a slide file start.
struct Layout {
    std::size_t c2 = 0;                // C1 is always at 52, the CProp section at 56
    // Offset of the TProp list, just after C2.
    std::size_t tprop = 0;
    std::vector<std::size_t> sections; // offset of each section's checksum
    std::vector<Variant> values;       // each section's value
    // Offset after the last section; in a well-formed file this equals the file size.
    std::size_t end = 0;
};

// Skips the 56 header bytes, reads the CProp list, notes C2 and the TProp offset, then reads 20
// pairs of checksum and value.
Layout Walk(const std::vector<uint8_t>& bytes)
{
    Layout l;
    ByteReader in(bytes);
    Variant v;
    in.Skip(56);
    EXPECT_TRUE(ReadVariant(in, v));
    l.c2 = in.Offset();
    in.Skip(4);
    l.tprop = in.Offset();
    EXPECT_TRUE(ReadVariant(in, v));
    for (int i = 0; i < 20; ++i) {
        l.sections.push_back(in.Offset());
        in.Skip(4);
        EXPECT_TRUE(ReadVariant(in, v));
        l.values.push_back(v);
    }
    l.end = in.Offset();
    return l;
}

// A slide with some of everything, its identifier fixed so that stores are repeatable.
TAGame SampleSlide()
{
    // Two blocks, the second with a question that has no text, one mode 1 label and an INFIS size
    // with a fraction.
    TAGame doc;
    doc.SetTProp(0, kId);
    doc.SetTProp(1, "Столицы");
    doc.SetCProp(CP::Algorithm, 1);
    const int b = doc.BlockAdd();
    doc.WriteQuestPos(doc.QuestAdd(b), 10, 20, 60, 27);
    doc.SetQuestText(1, "Франция?");
    doc.AnserAdd(b);
    doc.SetAnserText(1, "Париж");
    doc.WriteAnserPos(1, 100, 200, 80, 30);
    doc.BlockAdd();
    doc.QuestAdd(2);
    doc.Label1Add();
    doc.SetLabelText(1, 1, EncodeText("Подсказка"));
    doc.SetTitleText(EncodeText("География"));
    doc.SetINFISFS(12.25);
    return doc;
}

// Takes the slide by value, so PrepareForStore does not change the caller's copy. The same seed
// gives the same bytes.
std::vector<uint8_t> StoredBytes(TAGame doc, uint64_t seed = 7)
{
    SeededRandomSource random(seed);
    ScopedRandomSource use(random);
    std::vector<uint8_t> bytes;
    SlideFile::PrepareForStore(doc);
    EXPECT_TRUE(SlideFile::Encode(doc, bytes));
    return bytes;
}

} // namespace

TEST(SlideFile, NewFactorySlideHasTheKnownChecksums)
{
    const auto bytes = StoredBytes(TAGame());
    const Layout l = Walk(bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "2010 Pelno QPK\r\n");
    EXPECT_EQ(LoadI32(bytes, 48), 1031);
    EXPECT_EQ(LoadI32(bytes, 52), 160);
    // The CProp list has a 12-byte header followed by 96 elements of 10 bytes each: a 2-byte type
    // code and an 8-byte Currency.
    EXPECT_EQ(l.c2 - 56, 12u + 96 * 10);
    EXPECT_EQ(l.end, bytes.size());

    // Checksums of a factory slide. For HintExt, 10 (10.5 floored) + 1 + 204 + 14286847, reduced
    // modulo 256, gives 214.
    const std::map<std::string, int32_t> expected = {
        {"QuestCount", 0}, {"QuestPos", 0}, {"QuestText", 0}, {"AnserCount", 0}, {"AnserPos", 0},
        {"AnserText", 0},  {"LabelText0", 0}, {"LabelPos0", 0}, {"LabelText1", 0}, {"LabelPos1", 0},
        {"HintExt", 214},  {"TitleExt", 218}, {"INFIS", 184},  {"Cross", 0},
    };
    for (int i = 0; i < 20; ++i) {
        const auto it = expected.find(SlideFile::kSectionNames[i]);
        if (it != expected.end()) {
            EXPECT_EQ(LoadI32(bytes, l.sections[i]), it->second) << it->first;
        }
        // Every section's stored checksum, listed or not, must equal SectionChecksum of the value
        // that follows it.
        EXPECT_EQ(LoadI32(bytes, l.sections[i]), SectionChecksum(l.values[i])) << SlideFile::kSectionNames[i];
    }
}

TEST(SlideFile, SectionChecksums)
{
    const auto rec = [](std::vector<Variant> items) { return Variant::ArrayOf(VarKind::Variant, std::move(items)); };
    const auto fmt = [&](double fs, int bc) {
        return rec({Variant::Text("Arial"), Variant::Currency(fs), Variant::Currency(1), Variant::Currency(0),
                    Variant::Currency(204), Variant::Currency(0), Variant::Currency(bc)});
    };
    // Each row's sum follows its name. For "doubles floor", floor(−2.5) = −3 plus floor(3.75) = 3
    // gives 0. For "a floor whose sum does not fit", 1 + 2147483647 overflows int32, so the sum
    // stays 1. For "a sum that fits", −1 + 2147483648 = 2147483647, and its remainder modulo 256
    // is 255. "stays negative" shows the remainder keeps the sign, giving −1.
    const struct {
        const char* name;
        Variant value;
        int32_t sum;
    } rows[] = {
        {"not an array", Variant::Long(77), 0},
        {"one element", rec({Variant::Long(77)}), 0},
        {"FS 10.5 counts 10", fmt(10.5, 0), (10 + 1 + 204) % 256},
        {"FS -0.5 counts -1", fmt(-0.5, 0), (-1 + 1 + 204) % 256},
        {"stays negative", rec({Variant::Long(0), Variant::Long(-1)}), -1},
        {"Arial 0 ... -1", rec({Variant::Text("Arial"), Variant::Currency(0), Variant::Currency(0), Variant::Currency(0),
                                 Variant::Currency(0), Variant::Currency(0), Variant::Currency(-1)}), -1},
        {"booleans and bytes", rec({Variant::Boolean(true), Variant::Byte(200), Variant::Integer(100)}), (-1 + 200 + 100) % 256},
        {"texts and empties add nothing", rec({Variant::Text("5"), Variant(), Variant::Long(3)}), 3},
        {"overflow leaves the sum", Variant::LongArray({255, INT32_MAX, 1}), 0},
        {"a sum that fits counts though the floor alone does not",
         rec({Variant::Long(0), Variant::Long(-1), Variant::Currency(2147483648.0)}), 255},
        {"a floor whose sum does not fit adds nothing",
         rec({Variant::Long(0), Variant::Long(1), Variant::Double(2147483647.5)}), 1},
        {"doubles floor", rec({Variant::Double(-2.5), Variant::Single(3.75f)}), 0},
        {"records skip entry 0", rec({fmt(300, 0), fmt(10.5, -1), fmt(10.5, 0)}), ((10 + 205 - 1) % 256 + 215) % 256},
        {"records of numbers skip entry 0",
         rec({rec({Variant::Currency(300)}), rec({Variant::Currency(10.5), Variant::Currency(-1)}),
              rec({Variant::Long(5)})}),
         9},
        {"encoded texts skip entry 0",
         rec({Variant::LongArray({1000}), Variant::LongArray({1031 * 300, 1}), Variant::LongArray({5, 6})}),
         ((1031 * 300 + 1) % 256 + 11) % 256},
        {"a list from index -1 sums from 0",
         Variant::ArrayOf(VarKind::Variant, {Variant::Long(50), Variant::Long(7), Variant::Long(9)}, -1), 16},
        {"a list from index 2 has no entry 1", Variant::ArrayOf(VarKind::Variant, {Variant::Long(7), Variant::Long(9)}, 2), 0},
        {"records from index -1",
         Variant::ArrayOf(VarKind::Variant,
                          {Variant::LongArray({100}), Variant::LongArray({200}), rec({Variant(), Variant::Long(3)})}, -1),
         3},
        {"nested lists of records", rec({Variant(), rec({Variant::LongArray({1}), Variant::LongArray({2, 40})}), Variant::Null()}), 42},
    };
    // Counts the rows whose file form was read while still compact.
    int gathered = 0;
    for (const auto& r : rows) {
        EXPECT_EQ(SectionChecksum(r.value), r.sum) << r.name;
        // The same list as whole values (a text the charset lacks makes it so; texts add nothing).
        if (r.value.IsArray() && r.value.ElementKind() == VarKind::Variant && r.value.UpperBound() >= 1) {
            // Only lists of Variant with at least two entries get the extra text appended.
            Variant whole = r.value;
            whole.Append(Variant::Text("中"));
            ASSERT_FALSE(whole.IsCompact()) << r.name;
            EXPECT_EQ(SectionChecksum(whole), r.sum) << r.name;
        }
        // Reading the section gathers the same sum while the list stays compact.
        if (const auto sum = GatheredChecksum(r.value)) {
            EXPECT_EQ(*sum, r.sum) << r.name;
            ++gathered;
        }
    }
    EXPECT_GE(gathered, 10); // the lists of numbers, records and encoded texts above
}

// Typed number arrays are summed straight from their packed elements; the sum must be the one the same
// values give in an array of Variant.
TEST(SlideFile, TypedArraysSumAsTheirValues)
{
    // Every kind is tried at lower bounds 0 and −1. The Long rows sit at the edge of int32, so the
    // packed path must treat sums near overflow the same as the per-element one.
    const struct {
        VarKind kind;
        std::vector<Variant> values;
    } rows[] = {
        {VarKind::Integer, {Variant::Integer(-300), Variant::Integer(7), Variant::Integer(32767)}},
        {VarKind::Boolean, {Variant::Boolean(true), Variant::Boolean(false), Variant::Boolean(true)}},
        {VarKind::Long, {Variant::Long(INT32_MAX), Variant::Long(-5), Variant::Long(1031 * 300)}},
        {VarKind::Long, {Variant::Long(INT32_MAX - 255), Variant::Long(200), Variant::Long(1031 * 300)}},
        {VarKind::Long, {Variant::Long(INT32_MAX - 254), Variant::Long(200), Variant::Long(1031 * 300)}},
        {VarKind::Byte, {Variant::Byte(255), Variant::Byte(1), Variant::Byte(0)}},
        {VarKind::Single, {Variant::Single(-2.5f), Variant::Single(3.75f), Variant::Single(1e30f)}},
        {VarKind::Double, {Variant::Double(-0.5), Variant::Double(2147483647.5), Variant::Double(1e300)}},
        {VarKind::Currency, {Variant::Currency(-0.5), Variant::Currency(10.25), Variant::CurrencyRaw(INT64_MIN)}},
        {VarKind::Date, {Variant::Date(45000.5), Variant::Date(-1)}},
        {VarKind::Null, {Variant::Null(), Variant::Null()}},
    };
    for (const auto& row : rows) {
        for (int32_t lower : {0, -1}) {
            const Variant typed = Variant::ArrayOf(row.kind, row.values, lower);
            const Variant loose = Variant::ArrayOf(VarKind::Variant, row.values, lower);
            EXPECT_EQ(SectionChecksum(typed), SectionChecksum(loose)) << typed.Debug();
            // A list holding both the typed and the loose form, read back from its file form, must
            // gather the sum computed directly.
            const Variant nested = Variant::ArrayOf(VarKind::Variant, {Variant(), typed, loose}, lower);
            EXPECT_EQ(GatheredChecksum(nested), SectionChecksum(nested)) << nested.Debug();
        }
    }
}

// A file's Boolean may hold any number; it reads as true, and sums as true, whether gathered or not.
TEST(SlideFile, BooleansOfAnyValueSumAsTrue)
{
    ByteWriter out;
    // A list header is a type code, the u16 1, an element count (3) and a lower bound (0).
    // Elements of a Variant list each carry a type code, while the Boolean array's elements are
    // bare 16-bit values.
    out.WriteU16(0x200C); // a list of Variant
    out.WriteU16(1);
    out.WriteI32(3);
    out.WriteI32(0);
    out.WriteU16(11); // Boolean 5
    out.WriteI16(5);
    out.WriteU16(3); // Long 3
    out.WriteI32(3);
    out.WriteU16(0x200B); // an array of Booleans 0, 7, 7
    out.WriteU16(1);
    out.WriteI32(3);
    out.WriteI32(0);
    for (int16_t v : {0, 7, 7})
        out.WriteI16(v);
    EXPECT_EQ(GatheredChecksum(out.Bytes()), 2); // -1 + 3; the array adds nothing to a list of scalars
}

TEST(SlideFile, StoredSlideReadsBackEqual)
{
    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    TAGame doc = SampleSlide();
    const TAGame copy = doc;
    {
        SeededRandomSource random(3);
        ScopedRandomSource use(random);
        // Store under seed 3 must write exactly the bytes StoredBytes gives for an unchanged copy
        // with the same seed.
        ASSERT_TRUE(doc.Store(path));
    }
    EXPECT_TRUE(doc.Saved());
    EXPECT_EQ(doc.SlidePath(), path);
    EXPECT_EQ(TempFolder::Load(path), StoredBytes(copy, 3));

    TAGame read;
    // The Lock set before reading must be replaced by the file's 0, so Read takes every property
    // from the file.
    read.SetCProp(CP::Lock, 1);
    ASSERT_TRUE(read.Read(path));
    EXPECT_TRUE(read.Saved());
    EXPECT_EQ(read.SlidePath(), path);
    EXPECT_EQ(read.Version(), 1031);
    EXPECT_EQ(read.TProp(0), kId);
    EXPECT_EQ(read.TProp(1), "Столицы");
    EXPECT_EQ(read.BlockCount(), 2);
    EXPECT_EQ(read.QuestCount(2), 1);
    EXPECT_EQ(DecodeText(read.QuestText(1)), "Франция?");
    EXPECT_EQ(DecodeText(read.AnserText(1)), "Париж");
    EXPECT_EQ(RecordLong(read.AnserPos(1), Pos::Top), 200);
    EXPECT_EQ(DecodeText(read.LabelText(1, 1)), "Подсказка");
    EXPECT_EQ(read.INFISFS(), 12.25);
    EXPECT_EQ(read.CPropLong(CP::Lock), 0);
    for (int i = 0; i < CP::Count; ++i)
        EXPECT_EQ(read.CProp(i), doc.CProp(i)) << i;
    for (int i = 0; i < TP::Count; ++i)
        EXPECT_EQ(read.TProp(i), doc.TProp(i)) << i;
    // Every list and record in the kinds it had: the same random draws give the same bytes.
    EXPECT_EQ(StoredBytes(read, 3), StoredBytes(doc, 3));
}

TEST(SlideFile, StoreMakesTheIdentifierAndSubtitle)
{
    TAGame doc;
    doc.SetTProp(1, "");
    TempFolder dir;
    ASSERT_TRUE(doc.Store(dir.File("Index.qpk")));
    // Store fills an empty subtitle with the factory one and gives the slide a valid identifier,
    // which the header holds in bytes 16 to 47.
    EXPECT_TRUE(IsValidID(doc.TProp(0)));
    EXPECT_EQ(doc.TProp(1), "Без названия");
    const auto bytes = TempFolder::Load(dir.File("Index.qpk"));
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 48), doc.TProp(0));
}

TEST(SlideFile, IdentifierMustBeConfirmedByTheHeader)
{
    auto bytes = StoredBytes(SampleSlide());
    const struct {
        const char* name;
        std::string header;
        bool kept;
    } rows[] = {
        {"same", kId, true},
        {"lower case", "0123456789abcdef0123456789abcdef", true},
        {"another identifier", "F123456789ABCDEF0123456789ABCDEF", false},
        {"not an identifier", "0123456789ABCDEF0123456789ABCDE ", false},
    };
    // Only the header's copy of the identifier is overwritten. A header that matches ignoring case
    // keeps TProp(0). Any other header still decodes, but TProp(0) then becomes another valid
    // identifier.
    for (const auto& r : rows) {
        auto copy = bytes;
        std::copy(r.header.begin(), r.header.end(), copy.begin() + 16);
        TAGame doc;
        ASSERT_TRUE(SlideFile::Decode(doc, copy.data(), copy.size())) << r.name;
        EXPECT_EQ(doc.TProp(0) == kId, r.kept) << r.name;
        EXPECT_TRUE(IsValidID(doc.TProp(0))) << r.name;
    }
}

TEST(SlideFile, VersionOneFilesAreReadAndUpgraded)
{
    // The factory slide under seed -1: every running sum is one more (no sum wraps below zero).
    auto bytes = StoredBytes(TAGame());
    const Layout l = Walk(bytes);
    ASSERT_EQ(LoadI32(bytes, 52), 160);
    // Only the version and the running sums C1 and C2 are patched: C1 goes from 160 to 161, and C2
    // also rises by 1 because it continues from C1. The section checksums stay as they are.
    StoreI32(bytes, 48, 1);
    StoreI32(bytes, 52, 161);
    StoreI32(bytes, l.c2, (LoadI32(bytes, l.c2) + 1) % 256);

    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    TempFolder::Save(path, bytes);
    TAGame doc;
    ASSERT_TRUE(doc.Read(path));
    // The version comes from the header: CP::Version reads 1 though the stored CProp list holds
    // 1031.
    EXPECT_EQ(doc.Version(), 1);
    EXPECT_EQ(doc.CPropLong(CP::Version), 1);

    // Store writes version 1031 in the header but keeps CP::Version at 1. C1 then starts from −2
    // over a list whose Version entry is 1, so it no longer equals 160.
    ASSERT_TRUE(doc.Store(path));
    const auto again = TempFolder::Load(path);
    EXPECT_EQ(LoadI32(again, 48), 1031);
    EXPECT_EQ(doc.Version(), 1031);
    // Seed -2 over properties whose Version entry is now 1.
    TAGame expected;
    expected.SetCProp(CP::Version, 1);
    EXPECT_EQ(LoadI32(again, 52), LoadI32(StoredBytes(expected), 52));
    EXPECT_NE(LoadI32(again, 52), 160);
}

TEST(SlideFile, ShorterPropertyListsKeepTheirBounds)
{
    // A file whose CProp list ends at index 40: C1 is recomputed by hand over the first 41 factory values.
    TAGame doc;
    doc.SetTProp(0, kId);
    auto bytes = StoredBytes(doc);
    const Layout l = Walk(bytes);
    std::vector<Variant> items;
    // Starts from −2 like the factory checksum, reduced modulo 256 after each value.
    int32_t r = -2;
    for (int i = 0; i <= 40; ++i) {
        items.push_back(doc.CProp(i));
        r = (r + doc.CPropLong(i)) % 256;
    }
    // Keeps the first 52 header bytes, then writes the new C1 and the shortened CProp list.
    ByteWriter head;
    head.WriteBytes(bytes.data(), 52);
    head.WriteI32(r);
    WriteVariant(head, Variant::ArrayOf(VarKind::Variant, items));
    // C2 continues from the new r over the same TProp elements.
    int32_t c2 = r;
    Variant tprop;
    ByteReader in(bytes.data() + l.tprop, bytes.size() - l.tprop);
    ASSERT_TRUE(ReadVariant(in, tprop));
    // Each TProp element is an encoded text, and C2 adds up the numbers inside it.
    for (const Variant& text : tprop.Items())
        for (const Variant& e : text.Items())
            c2 = static_cast<int32_t>((c2 + e.IntValue()) % 256);
    head.WriteI32(c2);
    head.WriteBytes(bytes.data() + l.tprop, bytes.size() - l.tprop);

    TAGame read;
    ASSERT_TRUE(SlideFile::Decode(read, head.Bytes().data(), head.Size()));
    // The list keeps its 41 entries. RightWidth lies within them, while RightHeight and QuestType,
    // beyond them, read 0.
    EXPECT_EQ(read.CPropCount(), 41);
    EXPECT_EQ(read.CPropLong(CP::RightWidth), 100);
    EXPECT_EQ(read.CPropLong(CP::RightHeight), 0);
    EXPECT_EQ(read.CPropLong(CP::QuestType), 0);
    // A property beyond the shortened list is not added by the setter; it still reads 0.
    read.SetCProp(CP::QuestWidth, 99);
    EXPECT_EQ(read.CPropLong(CP::QuestWidth), 0);
}

TEST(SlideFile, CorruptFilesReadFalseAndLeaveTheDocumentAlone)
{
    const auto good = StoredBytes(SampleSlide());
    const Layout l = Walk(good);

    struct Row {
        std::string name;
        std::vector<uint8_t> bytes;
        FileProblem::Kind kind;
        std::string detail;
    };
    std::vector<Row> rows;
    auto patched = [&](std::size_t at, std::vector<uint8_t> with) {
        auto b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto bumped = [&](std::size_t at, int32_t by = 1) {
        auto b = good;
        StoreI32(b, at, LoadI32(b, at) + by);
        return b;
    };
    // Changes one byte inside the 16-byte magic text.
    rows.push_back({"wrong magic", patched(5, {'p'}), FileProblem::Kind::WrongMagic, ""});
    // One more in a stored checksum fails as Checksum, with detail naming the part whose sum no
    // longer matches.
    rows.push_back({"C1", bumped(52), FileProblem::Kind::Checksum, "CProp"});
    rows.push_back({"C2", bumped(l.c2), FileProblem::Kind::Checksum, "TProp"});
    for (int i = 0; i < 20; ++i)
        rows.push_back({std::string("checksum ") + SlideFile::kSectionNames[i], bumped(l.sections[i]),
                        FileProblem::Kind::Checksum, SlideFile::kSectionNames[i]});
    // An encoded TProp element changed: the later sections are intact, C2 no longer matches.
    rows.push_back({"altered TProp element", bumped(l.tprop + 12 + 12 + 4), FileProblem::Kind::Checksum, "TProp"});
    // FB of QuestExt: checksum, array header, "Arial" as a text value, FS as a Currency value, FB's type code.
    rows.push_back({"altered QuestExt value", bumped(l.sections[4] + 4 + 12 + 9 + 10 + 2, 10000),
                    FileProblem::Kind::Checksum, "QuestExt"});
    // A count of 0x7FFFFFFF elements cannot fit in what is left of the file, so Decode reports
    // Truncated.
    rows.push_back({"huge CProp count", patched(56 + 4, {0xFF, 0xFF, 0xFF, 0x7F}), FileProblem::Kind::Truncated, ""});
    // Past the 4-byte checksum and the 2-byte type code and u16 sits QuestPos's element count.
    rows.push_back({"huge QuestPos count", patched(l.sections[2] + 4 + 4, {0xF0, 0xFF, 0xFF, 0x0F}), FileProblem::Kind::Truncated, ""});
    // Type code 0x0A at the start of the CProp section is not a value Decode accepts.
    rows.push_back({"unknown type code", patched(56, {0x0A, 0}), FileProblem::Kind::BadValue, ""});
    // Type code 0 is an Empty where the CProp list must be.
    rows.push_back({"CProp not a list", patched(56, {0, 0}), FileProblem::Kind::BadValue, ""});
    {
        // QuestCount says three questions in block 2, the lists hold two in all.
        auto b = good;
        // The checksum is written again for the changed counts, so the checksum check passes and
        // Decode must find the mismatch with the lists itself.
        ByteReader in(b.data() + l.sections[1] + 4, b.size());
        Variant counts;
        ASSERT_TRUE(ReadVariant(in, counts));
        counts.SetItem(2, Variant::Currency(3));
        ByteWriter w;
        w.WriteBytes(b.data(), l.sections[1]);
        w.WriteI32(SectionChecksum(counts));
        WriteVariant(w, counts);
        w.WriteBytes(b.data() + l.sections[2], b.size() - l.sections[2]);
        rows.push_back({"counts do not match the lists", w.Take(), FileProblem::Kind::BadValue, ""});
    }
    {
        // A CProp section nested far deeper than any file needs.
        ByteWriter w;
        w.WriteBytes(good.data(), 56);
        // Each 12-byte group is a list header with one element and lower bound 0, so the lists
        // nest 200 deep and end in an Empty.
        for (int i = 0; i < 200; ++i)
            for (uint8_t byte : {12, 0x20, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0})
                w.WriteU8(byte);
        w.WriteU16(0);
        rows.push_back({"deep nesting", w.Take(), FileProblem::Kind::BadValue, ""});
    }
    // After a failed Decode, storing the document under the same seed must give the fresh slide's
    // bytes, which shows nothing in it changed.
    const TAGame fresh;
    const auto untouched = StoredBytes(fresh);
    // Every prefix of the good file, from 0 bytes to one short of its size, must fail as Truncated
    // and leave the document unchanged.
    for (std::size_t n = 0; n < good.size(); ++n) {
        TAGame doc = fresh;
        FileProblem problem;
        EXPECT_FALSE(SlideFile::Decode(doc, good.data(), n, &problem)) << n;
        EXPECT_EQ(problem.kind, FileProblem::Kind::Truncated) << n << ": " << problem.Describe();
        EXPECT_EQ(doc.BlockCount(), 0) << n;
        EXPECT_EQ(doc.TProp(1), "Без названия") << n;
    }
    for (const Row& r : rows) {
        TAGame doc = fresh;
        FileProblem problem;
        EXPECT_FALSE(SlideFile::Decode(doc, r.bytes.data(), r.bytes.size(), &problem)) << r.name;
        EXPECT_EQ(problem.kind, r.kind) << r.name << ": " << problem.Describe();
        if (!r.detail.empty()) {
            EXPECT_EQ(problem.detail, r.detail) << r.name;
        }
        EXPECT_EQ(StoredBytes(doc), untouched) << r.name;
    }
}

TEST(SlideFile, ReadFailsForMissingPathsAndKeepsSavedAndPath)
{
    TempFolder dir;
    TAGame doc;
    doc.SetCProp(CP::Lock, 1);
    // An empty path, a missing file and a folder all fail. Saved stays false, as the Lock change
    // left it, and SlidePath stays empty.
    for (const std::string& path : {std::string(), dir.File("none.qpk"), dir.Path()}) {
        EXPECT_FALSE(doc.Read(path)) << path;
        EXPECT_FALSE(doc.Saved());
        EXPECT_EQ(doc.SlidePath(), "");
    }
    // Store refuses an empty path.
    EXPECT_FALSE(doc.Store(""));
}

TEST(SlideFile, StoringTwiceLeavesOnlyTheSecondFile)
{
    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    TAGame big = SampleSlide();
    for (int i = 0; i < 20; ++i)
        big.SetAnserText(big.AnserAdd(1), std::string(200, 'x'));
    ASSERT_TRUE(big.Store(path));
    const auto first = TempFolder::Load(path).size();
    TAGame small = SampleSlide();
    ASSERT_TRUE(small.Store(path));
    const auto second = TempFolder::Load(path);
    // The smaller second store replaces the whole file, and Walk ending at its size shows no tail
    // of the larger first file is left.
    EXPECT_LT(second.size(), first);
    TAGame read;
    ASSERT_TRUE(SlideFile::Decode(read, second.data(), second.size()));
    EXPECT_EQ(Walk(second).end, second.size());
}

TEST(SlideFile, FailedStoreKeepsThePreviousFileAndState)
{
    TempFolder dir;
    const std::string path = dir.File("Index.qpk");
    TAGame doc = SampleSlide();
    ASSERT_TRUE(doc.Store(path));
    const auto before = TempFolder::Load(path);
    ASSERT_GT(before.size(), 100u);

    // The 9000-letter question makes the new file larger than 8192 bytes, the largest failAt value
    // tried.
    doc.SetQuestText(1, std::string(9000, 'y'));
    for (std::size_t failAt : {std::size_t{0}, std::size_t{4096}, std::size_t{8192}}) {
        ScopedWriteFailure failure(failAt);
        // Each failed Store leaves Saved false and keeps the path the slide was last stored under.
        EXPECT_FALSE(doc.Store(path)) << failAt;
        EXPECT_FALSE(doc.Saved());
        EXPECT_EQ(doc.SlidePath(), path);
    }
    TAGame other;
    {
        ScopedWriteFailure failure(0);
        EXPECT_FALSE(other.Store(dir.File("Other.qpk")));
    }
    // A first Store that fails leaves a new slide saved, with no path and the factory version.
    EXPECT_TRUE(other.Saved());
    EXPECT_EQ(other.SlidePath(), "");
    EXPECT_EQ(other.Version(), 1031);
    // The file from the last successful store is untouched, and no temporary file remains.
    EXPECT_EQ(TempFolder::Load(path), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Index.qpk"});

    // Once writes succeed again, the long question is stored and reads back whole.
    ASSERT_TRUE(doc.Store(path));
    TAGame read;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(DecodeText(read.QuestText(1)), std::string(9000, 'y'));
}

TEST(SlideFile, PropertiesBeyondTheChecksumRangeAreNotWritten)
{
    TAGame doc;
    // 3.0e9 is above INT32_MAX (2147483647). Encode refuses it with BadValue, and Store writes no
    // file at all.
    doc.SetCProp(CP::SlideColor, 3.0e9);
    TempFolder dir;
    std::vector<uint8_t> bytes;
    FileProblem problem;
    EXPECT_FALSE(SlideFile::Encode(doc, bytes, &problem));
    EXPECT_EQ(problem.kind, FileProblem::Kind::BadValue);
    EXPECT_FALSE(doc.Store(dir.File("Index.qpk")));
    EXPECT_TRUE(dir.Names().empty());
}
