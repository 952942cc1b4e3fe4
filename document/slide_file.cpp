#include "document/slide_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <type_traits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "document/byte_stream.h"
#include "document/cp1251.h"
#include "document/identifiers.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "document/variant_codec.h"

namespace {

constexpr std::size_t kIdentifierBytes = 32;
const char* const kDefaultSubtitle = "Без названия";

bool FitsLong(int64_t v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// r = (r + v) Mod 256 in 32-bit arithmetic; nothing when the sum overflows. Only the sum must fit: a
// floor just past 2^31 still counts when r is negative enough to bring it back.
std::optional<int32_t> AddWhole(int32_t r, int64_t v)
{
    const int64_t sum = static_cast<int64_t>(r) + v;
    if (!FitsLong(sum))
        return std::nullopt;
    return static_cast<int32_t>(sum % 256); // C++ keeps the dividend's sign, as Mod does
}

// r + v with v a Currency (value × 10 000): the sum is a Currency rounded to a whole 32-bit number,
// halves to even, before the remainder is taken.
std::optional<int32_t> AddCurrency(int32_t r, int64_t scaled)
{
    int64_t sum;
    if (__builtin_add_overflow(static_cast<int64_t>(r) * kCurrencyScale, scaled, &sum))
        return std::nullopt;
    int64_t whole = sum / kCurrencyScale;
    const int64_t rest = sum % kCurrencyScale; // sign of the dividend
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kCurrencyScale || (twice == kCurrencyScale && (whole & 1)))
        whole += rest < 0 ? -1 : 1;
    return AddWhole(r, whole - r);
}

bool IsWholeKind(VarKind kind)
{
    return kind == VarKind::Integer || kind == VarKind::Long || kind == VarKind::Byte || kind == VarKind::Boolean;
}

// One step of the running property checksum over an element of any kind the file may hold.
std::optional<int32_t> AddRunning(int32_t r, const Variant& v)
{
    if (IsWholeKind(v.Kind()))
        return AddWhole(r, v.IntValue());
    const auto scaled = v.ToCurrencyScaled();
    if (!scaled)
        return std::nullopt;
    return AddCurrency(r, *scaled);
}

int32_t ElementsChecksum(const Variant& value);
int32_t PackedChecksum(const PackedSpan& span);

// SectionChecksum of a packed array: its elements sum from index 0 on when it has an element at index 1
// (as an array's does), else nothing counts (its elements are not arrays).
int32_t PackedSectionChecksum(const PackedSpan& span)
{
    const int64_t upper = int64_t{span.lowerBound} + static_cast<int64_t>(span.count) - 1;
    if (upper <= 0 || span.lowerBound > 1)
        return 0;
    return PackedChecksum(span);
}

int32_t EncodedSectionChecksum(const uint8_t* p);

} // namespace

int32_t SectionChecksum(const Variant& value)
{
    if (!value.IsArray())
        return 0;
    const int64_t upper = value.UpperBound();
    if (upper <= 0)
        return 0;
    const std::optional<Variant> second = value.ItemAt(1);
    if (second && !second->IsArray())
        return ElementsChecksum(value);
    // A list of records or encoded texts: entry 0, the dummy or template, never counts.
    int32_t r = 0;
    for (int64_t index = std::max<int64_t>(value.LowerBound(), 1); index <= upper; ++index) {
        // Encoded texts and positions are summed in place, without a copy of each.
        const std::optional<PackedSpan> span = value.PackedItemSpan(index);
        const int32_t item = span                ? PackedSectionChecksum(*span)
                             : value.IsCompact() ? EncodedSectionChecksum(
                                                       value.EncodedItem(static_cast<std::size_t>(index - value.LowerBound())).data())
                                                 : SectionChecksum(value.Item(index));
        r = AddWhole(r, item).value_or(r);
    }
    return r;
}

namespace {

// The floor of a real as a checksum step; nothing for values no whole number holds.
std::optional<int32_t> AddFloor(int32_t r, double value)
{
    const double floor = std::floor(value);
    if (std::isfinite(floor) && std::fabs(floor) < 9.0e18)
        return AddWhole(r, static_cast<int64_t>(floor));
    return std::nullopt;
}

// The floor of a Currency (value × 10 000) as a checksum step.
std::optional<int32_t> AddCurrencyFloor(int32_t r, int64_t scaled)
{
    int64_t whole = scaled / kCurrencyScale;
    if (scaled % kCurrencyScale < 0)
        --whole;
    return AddWhole(r, whole);
}

// The plain sum of n packed whole numbers, and whether each lies in [0, limit]: one pass that vectorises.
template <typename T>
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("tree-vectorize", "vect-cost-model=dynamic")]]
#endif
int64_t SumWithin(const uint8_t* p, std::size_t n, uint64_t limit, bool& within)
{
    using U = std::make_unsigned_t<T>;
    int64_t total = 0;
    U high = 0; // negative numbers look large here
    for (std::size_t i = 0; i < n; ++i) {
        const T v = LoadPacked<T>(p + i * sizeof(T));
        total += v;
        high = std::max(high, static_cast<U>(v));
    }
    within = high <= limit;
    return total;
}

// AddWhole over n packed whole numbers of type T (the tight loop the encoded texts go through).
template <typename T>
int32_t SumWholes(const uint8_t* p, std::size_t n)
{
    // While nothing is negative and no step can overflow, the running remainder is the remainder of the
    // plain sum.
    bool within = false;
    const int64_t total = SumWithin<T>(
        p, n, std::min<uint64_t>(std::numeric_limits<T>::max(), uint64_t{std::numeric_limits<int32_t>::max()} - 255),
        within);
    if (within)
        return static_cast<int32_t>(total % 256);
    int32_t r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t sum = int64_t{r} + LoadPacked<T>(p + i * sizeof(T));
        if (FitsLong(sum))
            r = static_cast<int32_t>(sum % 256);
    }
    return r;
}

// The same sum straight over a packed array's bytes (elements at negative indexes do not count).
int32_t PackedChecksum(const PackedSpan& span)
{
    const VarKind kind = span.elementKind;
    const std::size_t size = Variant::PackedSize(kind);
    if (size == 0)
        return 0; // Empty and Null add nothing
    const std::size_t skip =
        std::min<std::size_t>(span.count, span.lowerBound < 0 ? -int64_t{span.lowerBound} : 0);
    const uint8_t* data = span.data + skip * size;
    const std::size_t n = span.count - skip;
    switch (kind) {
    case VarKind::Integer: case VarKind::Boolean: return SumWholes<int16_t>(data, n);
    case VarKind::Long: return SumWholes<int32_t>(data, n);
    case VarKind::Byte: return SumWholes<uint8_t>(data, n);
    default: break;
    }
    int32_t r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t* p = data + i * size;
        std::optional<int32_t> next;
        switch (kind) {
        case VarKind::Single: next = AddFloor(r, LoadPacked<float>(p)); break;
        case VarKind::Double: next = AddFloor(r, LoadPacked<double>(p)); break;
        case VarKind::Currency: next = AddCurrencyFloor(r, LoadPacked<int64_t>(p)); break;
        default: break; // Dates count nothing, as in arrays of Variant
        }
        r = next.value_or(r);
    }
    return r;
}

// One element's step of ElementsChecksum, for a scalar in its file form at p.
std::optional<int32_t> AddEncodedScalar(int32_t r, const uint8_t* p)
{
    const uint8_t* data = p + 2;
    switch (static_cast<VarKind>(LoadPacked<uint16_t>(p))) {
    case VarKind::Integer: case VarKind::Boolean: return AddWhole(r, LoadPacked<int16_t>(data));
    case VarKind::Long: return AddWhole(r, LoadPacked<int32_t>(data));
    case VarKind::Byte: return AddWhole(r, *data);
    case VarKind::Single: return AddFloor(r, LoadPacked<float>(data));
    case VarKind::Double: return AddFloor(r, LoadPacked<double>(data));
    case VarKind::Currency: return AddCurrencyFloor(r, LoadPacked<int64_t>(data));
    default: return std::nullopt; // Empty, Null, Date and arrays count nothing
    }
}

// SectionChecksum of a value in its file form (an element of a compact list), without making it.
int32_t EncodedSectionChecksum(const uint8_t* p)
{
    const uint16_t code = LoadPacked<uint16_t>(p);
    if (!(code & kArrayFlag))
        return 0;
    const auto kind = static_cast<VarKind>(code & ~kArrayFlag);
    const auto count = static_cast<std::size_t>(LoadPacked<int32_t>(p + 4));
    const int32_t lowerBound = LoadPacked<int32_t>(p + 8);
    const uint8_t* first = p + 12;
    if (kind != VarKind::Variant)
        return PackedSectionChecksum({kind, lowerBound, count, first});
    if (int64_t{lowerBound} + static_cast<int64_t>(count) - 1 <= 0)
        return 0;
    bool secondIsScalar = false;
    if (lowerBound <= 1) {
        const uint8_t* item = first;
        for (int64_t i = lowerBound; i < 1; ++i)
            item += Variant::EncodedLength(item);
        secondIsScalar = !(LoadPacked<uint16_t>(item) & kArrayFlag);
    }
    int32_t r = 0;
    const uint8_t* item = first;
    for (int64_t index = lowerBound; index < int64_t{lowerBound} + static_cast<int64_t>(count); ++index) {
        if (secondIsScalar && index >= 0)
            r = AddEncodedScalar(r, item).value_or(r);
        else if (!secondIsScalar && index >= 1)
            r = AddWhole(r, EncodedSectionChecksum(item)).value_or(r);
        item += Variant::EncodedLength(item);
    }
    return r;
}

int32_t ElementsChecksum(const Variant& value)
{
    if (const std::optional<PackedSpan> span = value.AsPackedSpan())
        return PackedChecksum(*span);
    int32_t r = 0;
    int64_t index = value.LowerBound();
    for (const Variant& item : value.Items()) {
        if (index++ < 0)
            continue;
        std::optional<int32_t> next;
        switch (item.Kind()) {
        case VarKind::Integer:
        case VarKind::Long:
        case VarKind::Byte:
        case VarKind::Boolean:
            next = AddWhole(r, item.IntValue());
            break;
        case VarKind::Single:
        case VarKind::Double:
            next = AddFloor(r, item.RealValue());
            break;
        case VarKind::Currency:
            next = AddCurrencyFloor(r, item.IntValue());
            break;
        default:
            break;
        }
        r = next.value_or(r);
    }
    return r;
}

std::string HeaderIdentifier(const std::string& id)
{
    std::string raw = Utf8ToCp1251(id);
    raw.resize(kIdentifierBytes, ' ');
    return raw;
}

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

const char* const SlideFile::kSectionNames[20] = {
    "Cross",      "QuestCount", "QuestPos",   "QuestText",  "QuestExt",   "AnserCount", "AnserPos",
    "AnserText",  "AnserExt",   "INFIS",      "TitleText",  "TitlePos",   "TitleExt",   "LabelText0",
    "LabelPos0",  "LabelExt0",  "LabelText1", "LabelPos1",  "LabelExt1",  "HintExt",
};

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
    out.WriteI32(kSlideVersion);

    auto fail = [&](const char* what) {
        if (problem)
            *problem = FileProblem::At(FileProblem::Kind::BadValue, out.Size(), what);
        return false;
    };

    int32_t r = Seed(kSlideVersion);
    std::vector<Variant> cprops;
    cprops.reserve(f.CProp.Count());
    for (const Variant& item : f.CProp.Items()) {
        const int64_t scaled = item.ToCurrencyScaled().value_or(0);
        const auto next = AddCurrency(r, scaled);
        if (!next)
            return fail("a numeric property is too large for the checksum");
        r = *next;
        cprops.push_back(Variant::CurrencyRaw(scaled));
    }
    out.WriteI32(r);
    WriteVariant(out, Variant::ArrayOf(VarKind::Variant, std::move(cprops)));

    std::vector<Variant> tprops;
    tprops.reserve(f.TProp.Count());
    for (const Variant& item : f.TProp.Items()) {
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
        out.WriteI32(SectionChecksum(*section));
        WriteVariant(out, *section);
    }
    bytes = out.Take();
    return true;
}

bool SlideFile::Decode(TAGame& doc, const uint8_t* data, std::size_t size, FileProblem* problem,
                       bool checkIdentifier)
{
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
    if (checkIdentifier && (!IsValidID(id) || !SameIdentifier(id, fields.TProp.Item(0).TextOr())))
        fields.TProp.SetItem(0, Variant::Text(NewGUID()));

    const auto sections = Sections(fields);
    std::array<std::size_t, 20> offsets{};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        offsets[i] = in.Offset();
        int32_t sum = 0;
        if (!in.ReadI32(sum) || !ReadVariant(in, *sections[i]))
            return readFailed();
        if (SectionChecksum(*sections[i]) != sum)
            return checksum(offsets[i], kSectionNames[i]);
    }

    // The lists must agree with their counts, or every later index would point past them.
    auto listMatches = [](const Variant& counts, const Variant& pos, const Variant& text) {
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
    if (fields.QuestCount.UpperBound() != fields.AnserCount.UpperBound())
        return bad(offsets[5], "QuestCount and AnserCount differ in blocks");
    for (int mode = 0; mode < 2; ++mode) {
        const Variant* lists[] = {&fields.LabelText[mode], &fields.LabelPos[mode], &fields.LabelExt[mode]};
        for (const Variant* list : lists)
            if (!list->IsArray() || list->LowerBound() != 0 || list->UpperBound() < 0 ||
                list->UpperBound() != fields.LabelText[mode].UpperBound())
                return bad(offsets[13 + 3 * mode], "the label lists of kind " + std::to_string(mode) + " differ");
    }

    doc.data_ = std::move(fields);
    doc.CountsChanged();
    if (problem)
        *problem = {};
    return true;
}

bool TAGame::Store(const std::string& path)
{
    if (path.empty())
        return false;
    SlideFile::PrepareForStore(*this);
    std::vector<uint8_t> bytes;
    if (!SlideFile::Encode(*this, bytes) || !WriteFileSafely(path, bytes))
        return false;
    data_.version = kSlideVersion;
    data_.Saved = true;
    data_.SlidePath = path;
    return true;
}

bool TAGame::Read(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes) || !SlideFile::Decode(*this, bytes.data(), bytes.size()))
        return false;
    data_.Saved = true;
    data_.SlidePath = path;
    return true;
}
