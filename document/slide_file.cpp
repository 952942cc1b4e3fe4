/*
 * Turns a TAGame into slide file bytes and back. Encode writes the magic, a 32-byte identifier and
 * the version. Next come the numeric and text property sections behind one running checksum seeded
 * from the version, then twenty value sections, each behind its own SectionChecksum. DecodeFields
 * reads the same order into a fresh Fields, checks every checksum and that the lists agree with
 * their counts, and only then moves the result into the document. Store and Read set Saved and
 * SlidePath only when the write or read succeeds.
 */
#include "document/slide_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "document/byte_stream.h"
#include "document/cp1251.h"
#include "document/identifiers.h"
#include "document/safe_file.h"
#include "document/section_checksum.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "document/variant_codec.h"

namespace {

// Shorter identifiers are padded with spaces and longer ones cut to this width.
constexpr std::size_t kIdentifierBytes = 32;
const char* const kDefaultSubtitle = "Без названия";

std::string HeaderIdentifier(const std::string& id)
{
    std::string raw = Utf8ToCp1251(id);
    raw.resize(kIdentifierBytes, ' ');
    return raw;
}

// Lengths must match exactly; bytes are compared ignoring case as std::tolower sees it.
bool SameIdentifier(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// Names for checksum reports, in the same order as Sections and the file.
const char* const SlideFile::kSectionNames[20] = {
    "Cross",      "QuestCount", "QuestPos",   "QuestText",  "QuestExt",   "AnserCount", "AnserPos",
    "AnserText",  "AnserExt",   "INFIS",      "TitleText",  "TitlePos",   "TitleExt",   "LabelText0",
    "LabelPos0",  "LabelExt0",  "LabelText1", "LabelPos1",  "LabelExt1",  "HintExt",
};

// The checksum seed: version 1 gives -1, kSlideVersion (1031) gives -2, and any other version
// seeds with its own value.
int32_t SlideFile::Seed(int32_t version)
{
    if (version == 1)
        return -1;
    if (version == kSlideVersion)
        return -2;
    return version;
}

void SlideFile::PrepareForStore(TAGame& doc)
{
    // Gives an identifier that IsValidID rejects a new GUID, gives a present but empty subtitle
    // the default text, and rebuilds Cross before it is written.
    auto& tprop = doc.data_.TProp;
    if (!IsValidID(tprop.Item(0).TextOr()))
        tprop.SetItem(0, Variant::Text(NewGUID()));
    if (tprop.HasIndex(1) && tprop.Item(1).TextOr().empty())
        tprop.SetItem(1, Variant::Text(kDefaultSubtitle));
    doc.GetCross();
}

namespace {

// The twenty value sections of a document's fields (const or not) in file order.
template <typename Fields>
auto Sections(Fields& f)
{
    using V = std::conditional_t<std::is_const_v<Fields>, const Variant, Variant>;
    // The order must match kSectionNames; Encode and DecodeFields both walk this array to write
    // and read the sections.
    return std::array<V*, 20>{&f.Cross,        &f.QuestCount,   &f.QuestPos,     &f.QuestText,    &f.QuestExt,
            &f.AnserCount,   &f.AnserPos,     &f.AnserText,    &f.AnserExt,     &f.INFIS,
            &f.TitleText,    &f.TitlePos,     &f.TitleExt,     &f.LabelText[0], &f.LabelPos[0],
            &f.LabelExt[0],  &f.LabelText[1], &f.LabelPos[1],  &f.LabelExt[1],  &f.HintExt};
}

} // namespace

bool SlideFile::Encode(const TAGame& doc, std::vector<uint8_t>& bytes, FileProblem* problem)
{
    const auto& f = doc.data_;
    ByteWriter out;
    WriteMagic(out);
    out.WriteBytes(HeaderIdentifier(f.TProp.Item(0).TextOr()));
    // Always the current version, whatever data_.version holds, so the seed below matches what a
    // reader derives from the header.
    out.WriteI32(kSlideVersion);

    auto fail = [&](const char* what) {
        // The reported position is the number of bytes written so far.
        if (problem)
            *problem = FileProblem::At(FileProblem::Kind::BadValue, out.Size(), what);
        return false;
    };

    int32_t r = Seed(kSlideVersion);
    std::vector<Variant> cprops;
    cprops.reserve(f.CProp.Count());
    for (const Variant& item : f.CProp.Items()) {
        // An element that does not convert is written as Currency 0, so the written section and
        // its checksum agree; an overflowing step fails the whole encode.
        const int64_t scaled = item.ToCurrencyScaled().value_or(0);
        const auto next = AddCurrency(r, scaled);
        if (!next)
            return fail("a numeric property is too large for the checksum");
        r = *next;
        cprops.push_back(Variant::CurrencyRaw(scaled));
    }
    // Written ahead of its section; the text checksum continues from this r instead of restarting.
    out.WriteI32(r);
    WriteVariant(out, Variant::ArrayOf(VarKind::Variant, std::move(cprops)));

    std::vector<Variant> tprops;
    tprops.reserve(f.TProp.Count());
    for (const Variant& item : f.TProp.Items()) {
        // Each text is stored in encoded form, and r steps over that form's elements.
        Variant encoded = EncodeText(item.TextOr());
        for (const Variant& element : encoded.Items()) {
            const auto next = AddRunning(r, element);
            if (!next)
                return fail("an encoded text property is too large for the checksum");
            r = *next;
        }
        tprops.push_back(std::move(encoded));
    }
    out.WriteI32(r);
    WriteVariant(out, Variant::ArrayOf(VarKind::Variant, std::move(tprops)));

    for (const Variant* section : Sections(f)) {
        // Each value section has its own checksum, independent of the running r.
        out.WriteI32(SectionChecksum(*section));
        WriteVariant(out, *section);
    }
    bytes = out.Take();
    return true;
}

bool SlideFile::Decode(TAGame& doc, const uint8_t* data, std::size_t size, FileProblem* problem,
                       bool checkIdentifier)
{
    // DecodeFields does the work inside RefuseWhenOutOfMemory, with the same problem slot.
    return RefuseWhenOutOfMemory(problem, [&] { return DecodeFields(doc, data, size, problem, checkIdentifier); });
}

bool SlideFile::DecodeFields(TAGame& doc, const uint8_t* data, std::size_t size, FileProblem* problem,
                             bool checkIdentifier)
{
    ByteReader in(data, size);
    // Every field is read from the file but the two that say where the slide lives.
    TAGame::Fields fields;
    fields.SlidePath = doc.data_.SlidePath;
    fields.Saved = doc.data_.Saved;
    auto report = [&](FileProblem p) {
        if (problem)
            *problem = std::move(p);
        return false;
    };
    auto readFailed = [&]() { return report(FileProblem::FromReader(in)); };
    auto bad = [&](std::size_t at, std::string what) {
        return report(FileProblem::At(FileProblem::Kind::BadValue, at, std::move(what)));
    };
    auto checksum = [&](std::size_t at, const char* name) {
        return report(FileProblem::At(FileProblem::Kind::Checksum, at, name));
    };

    std::string headerId;
    int32_t version = 0;
    if (!ReadMagic(in) || !in.ReadBytes(kIdentifierBytes, headerId) || !in.ReadI32(version))
        return readFailed();
    fields.version = version;
    // The version from the header seeds r, so each file is checked with the seed of the version it
    // states.
    int32_t r = Seed(version);

    // Numeric properties.
    const std::size_t c1At = in.Offset();
    int32_t c1 = 0;
    Variant section;
    if (!in.ReadI32(c1))
        return readFailed();
    std::size_t at = in.Offset();
    if (!ReadVariant(in, section))
        return readFailed();
    // CProp must be a list from index 0; every element must convert to Currency and step without
    // overflow, as in Encode.
    if (!section.IsArray() || section.LowerBound() != 0)
        return bad(at, "CProp is not a list from index 0");
    std::vector<Variant> cprops;
    cprops.reserve(section.Count());
    for (const Variant& item : section.Items()) {
        const auto scaled = item.ToCurrencyScaled();
        const auto next = scaled ? AddCurrency(r, *scaled) : std::nullopt;
        if (!next)
            return bad(at, "CProp element " + std::to_string(cprops.size()) + " is not a usable number");
        r = *next;
        cprops.push_back(Variant::CurrencyRaw(*scaled));
    }
    if (r != c1)
        return checksum(c1At, "CProp");
    fields.CProp = Variant::ArrayOf(VarKind::Variant, std::move(cprops));
    // Element 2 is overwritten with the header's version as a Long, whatever the section stored
    // there.
    fields.CProp.SetItem(2, Variant::Long(version));

    // Text properties, the running checksum continuing over their encoded elements.
    const std::size_t c2At = in.Offset();
    int32_t c2 = 0;
    if (!in.ReadI32(c2))
        return readFailed();
    at = in.Offset();
    if (!ReadVariant(in, section))
        return readFailed();
    if (!section.IsArray() || section.LowerBound() != 0)
        return bad(at, "TProp is not a list from index 0");
    std::vector<Variant> tprops;
    tprops.reserve(section.Count());
    for (const Variant& item : section.Items()) {
        // r continues from the CProp total over each text's encoded elements before DecodeText
        // turns the text into plain text.
        for (const Variant& element : item.Items()) {
            const auto next = AddRunning(r, element);
            if (!next)
                return bad(at, "TProp element " + std::to_string(tprops.size()) + " is not a usable number");
            r = *next;
        }
        tprops.push_back(Variant::Text(DecodeText(item)));
    }
    if (r != c2)
        return checksum(c2At, "TProp");
    fields.TProp = Variant::ArrayOf(VarKind::Variant, std::move(tprops));

    // A copied or altered file cannot keep an identifier its header does not confirm.
    const std::string id = Cp1251ToUtf8(headerId);
    // With checkIdentifier set, an identifier the header does not carry (invalid, or different
    // ignoring case) is replaced by a fresh GUID.
    if (checkIdentifier && (!IsValidID(id) || !SameIdentifier(id, fields.TProp.Item(0).TextOr())))
        fields.TProp.SetItem(0, Variant::Text(NewGUID()));

    const auto sections = Sections(fields);
    std::array<std::size_t, 20> offsets{};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        offsets[i] = in.Offset();
        int32_t sum = 0;
        std::optional<int32_t> gathered;
        // ReadVariant may hand back a checksum gathered while reading; when it does not,
        // SectionChecksum walks the section afterwards.
        if (!in.ReadI32(sum) || !ReadVariant(in, *sections[i], gathered))
            return readFailed();
        if ((gathered ? *gathered : SectionChecksum(*sections[i])) != sum)
            return checksum(offsets[i], kSectionNames[i]);
    }

    // The lists must agree with their counts, or every later index would point past them.
    auto listMatches = [](const Variant& counts, const Variant& pos, const Variant& text) {
        // For example, counts {_, 2, 3} give a total of 5, so the position and text lists need
        // upper bound 5, entry 0 being the dummy.
        if (!counts.IsArray() || counts.LowerBound() != 0 || !pos.IsArray() || !text.IsArray())
            return false;
        int64_t total = 0;
        for (int64_t b = 1; b <= counts.UpperBound(); ++b) {
            const auto n = counts.Item(b).ToLong();
            if (!n || *n < 0)
                return false;
            total += *n;
        }
        return pos.LowerBound() == 0 && text.LowerBound() == 0 && pos.UpperBound() == total &&
               text.UpperBound() == total;
    };
    if (!listMatches(fields.QuestCount, fields.QuestPos, fields.QuestText))
        return bad(offsets[1], "the question lists do not match QuestCount");
    if (!listMatches(fields.AnserCount, fields.AnserPos, fields.AnserText))
        return bad(offsets[5], "the answer lists do not match AnserCount");
    // Questions and answers must have the same number of blocks.
    if (fields.QuestCount.UpperBound() != fields.AnserCount.UpperBound())
        return bad(offsets[5], "QuestCount and AnserCount differ in blocks");
    // For each label kind, the text, position and format lists must start at index 0, be non-empty
    // and share the text list's upper bound; the offset reported is that kind's LabelText section.
    for (int mode = 0; mode < 2; ++mode) {
        const Variant* lists[] = {&fields.LabelText[mode], &fields.LabelPos[mode], &fields.LabelExt[mode]};
        for (const Variant* list : lists)
            if (!list->IsArray() || list->LowerBound() != 0 || list->UpperBound() < 0 ||
                list->UpperBound() != fields.LabelText[mode].UpperBound())
                return bad(offsets[13 + 3 * mode], "the label lists of kind " + std::to_string(mode) + " differ");
    }

    // The document changes only here; the old running totals no longer match the new counts.
    doc.data_ = std::move(fields);
    doc.CountsChanged();
    if (problem)
        *problem = {};
    return true;
}

bool TAGame::Store(const std::string& path)
{
    // An empty path is refused before PrepareForStore, so the document stays as it was.
    if (path.empty())
        return false;
    // The identifier, subtitle and Cross changes stay even if encoding or writing fails
    // afterwards.
    SlideFile::PrepareForStore(*this);
    std::vector<uint8_t> bytes;
    if (!SlideFile::Encode(*this, bytes) || !WriteFileSafely(path, bytes))
        return false;
    // Encode always writes kSlideVersion, so the document takes that version once the file is
    // written.
    data_.version = kSlideVersion;
    data_.Saved = true;
    data_.SlidePath = path;
    return true;
}

bool TAGame::Read(const std::string& path)
{
    FileBuffer bytes;
    // A failed decode leaves the document as it was, so returning false here changes nothing.
    if (path.empty() || !ReadWholeFile(path, bytes) || !SlideFile::Decode(*this, bytes.data.get(), bytes.size))
        return false;
    data_.Saved = true;
    data_.SlidePath = path;
    return true;
}
