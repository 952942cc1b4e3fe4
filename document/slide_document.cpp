/*
 * Builds a slide in memory and resets it. ResetArrays gives every list a single dummy entry.
 * InitArrays then replaces most of them with the starting properties, counts, positions, encoded
 * texts and format records. ApplyParameters copies a parameter set over properties and records and
 * fixes some properties to set values. The constructor and FileNew run these three steps in that
 * order; only the constructor then marks the slide saved and clears its path.
 */
#include "document/slide_document.h"

#include "document/text_codec.h"

#include <algorithm>

namespace {

// A list of Variant holding only entry 0, the dummy or template entry that every list keeps.
Variant SingleEntry(const Variant& entry)
{
    return Variant::ArrayOf(VarKind::Variant, {entry});
}

// A record built from elements first..first+count-1 of a parameter array: element 0 of the
// record as text, the rest as Currency. Elements the array lacks or cannot convert keep base's.
Variant RecordFromParams(const Variant& params, int first, int count, Variant base)
{
    // Grows base to at least count elements but never shrinks it; for example, a base with upper
    // bound 3 and count 2 keeps upper bound 3.
    base.ResizeUpper(std::max<int64_t>(base.UpperBound(), count - 1));
    for (int i = 0; i < count; ++i) {
        // Gives nothing past the end of params, so a short parameter array leaves the remaining
        // elements as base had them.
        const std::optional<Variant> item = params.ItemAt(first + i);
        if (!item)
            continue;
        // Element 0 becomes text and every other element Currency; a failed conversion keeps
        // base's element.
        std::optional<Variant> value = item->ConvertTo(i == 0 ? VarKind::Text : VarKind::Currency);
        if (value)
            base.SetItem(i, *value);
    }
    return base;
}

} // namespace

// The default slide goes through the same reset and parameter steps as a slide built from the
// editor's parameter set.
TAGame::TAGame() : TAGame(FactoryParameters()) {}

TAGame::TAGame(const ParameterSet& params)
{
    // Set before ApplyParameters, which copies data_.version into CP::Version.
    data_.version = kSlideVersion;
    // Cross is set only here; InitArrays rebuilds the other lists but not Cross.
    ResetArrays();
    InitArrays();
    ApplyParameters(params);
    data_.Saved = true;
    data_.SlidePath.clear();
}

TAGame::~TAGame() = default;

HeldAmount TAGame::Held() const
{
    const Fields& f = data_;
    HeldAmount held;
    // The path counts as text bytes; version and Saved add nothing.
    held.textBytes = f.SlidePath.size();
    for (const Variant* v : {&f.CProp, &f.TProp, &f.QuestCount, &f.QuestPos, &f.QuestText, &f.AnserCount,
                             &f.AnserPos, &f.AnserText, &f.Cross, &f.INFIS, &f.TitleText, &f.TitlePos, &f.TitleExt,
                             &f.LabelText[0], &f.LabelText[1], &f.LabelPos[0], &f.LabelPos[1], &f.LabelExt[0],
                             &f.LabelExt[1], &f.HintExt, &f.QuestExt, &f.AnserExt})
        held += ::Held(*v);
    return held;
}

void TAGame::FileNew(const ParameterSet& params)
{
    // Leaves version, Saved and SlidePath as they were, unlike the constructor.
    ResetArrays();
    InitArrays();
    ApplyParameters(params);
}

void TAGame::ResetArrays()
{
    const Variant empty = SingleEntry(Variant());
    data_.CProp = SingleEntry(Variant::CurrencyRaw(0));
    data_.TProp = SingleEntry(Variant::Text({}));
    data_.Cross = Variant::LongArray({0});
    for (Variant* list : {&data_.QuestCount, &data_.QuestPos, &data_.QuestText, &data_.AnserCount, &data_.AnserPos,
                          &data_.AnserText, &data_.INFIS, &data_.TitleText, &data_.TitlePos, &data_.TitleExt,
                          &data_.LabelText[0], &data_.LabelPos[0], &data_.LabelExt[0], &data_.LabelText[1],
                          &data_.LabelPos[1], &data_.LabelExt[1], &data_.HintExt, &data_.QuestExt, &data_.AnserExt})
        *list = empty;
    // The count lists were replaced, so the running totals must be rebuilt on the next query.
    CountsChanged();
}

void TAGame::InitArrays()
{
    // Sized to CP::Count and TP::Count so every index the parameter maps and fixed properties
    // write already exists.
    data_.CProp = Variant::ArrayOf(VarKind::Variant, std::vector<Variant>(CP::Count, Variant::CurrencyRaw(0)));
    data_.TProp = Variant::ArrayOf(VarKind::Variant, std::vector<Variant>(TP::Count, Variant::Text({})));
    data_.QuestCount = SingleEntry(Variant::CurrencyRaw(0));
    data_.AnserCount = SingleEntry(Variant::CurrencyRaw(0));
    // Called again because InitArrays replaced QuestCount and AnserCount after ResetArrays did.
    CountsChanged();
    data_.QuestPos = SingleEntry(NewPos());
    data_.AnserPos = SingleEntry(NewPos());
    data_.QuestText = SingleEntry(EncodeText({}));
    data_.AnserText = SingleEntry(EncodeText({}));
    for (int mode = 0; mode < 2; ++mode) {
        data_.LabelPos[mode] = SingleEntry(NewPos());
        data_.LabelText[mode] = SingleEntry(EncodeText({}));
        data_.LabelExt[mode] = SingleEntry(NewFormat());
    }
    // The title fields are single records, not lists with a template entry.
    data_.TitleText = EncodeText({});
    data_.TitlePos = NewPos();
    data_.TitleExt = NewFormat();
    data_.HintExt = NewFormat();
    data_.QuestExt = NewFormat();
    data_.AnserExt = NewFormat();
    data_.INFIS = NewINFIS();
}

void TAGame::ApplyParameters(const ParameterSet& params)
{
    for (const PropertyParameter& row : CPropParameterMap()) {
        // SlideColor is skipped because fixedProps sets it anyway; a missing or non-numeric
        // parameter keeps the Currency 0 from InitArrays.
        if (row.index == CP::SlideColor)
            continue;
        const std::optional<Variant> item = params.Array(row.array).ItemAt(row.element);
        if (std::optional<int64_t> value = item ? item->ToCurrencyScaled() : std::nullopt)
            data_.CProp.SetItem(row.index, Variant::CurrencyRaw(*value));
    }
    for (const PropertyParameter& row : TPropParameterMap()) {
        const std::optional<Variant> item = params.Array(row.array).ItemAt(row.element);
        if (std::optional<std::string> text = item ? item->ToText() : std::nullopt)
            data_.TProp.SetItem(row.index, Variant::Text(*text));
    }

    // These values override anything the parameter maps copied; CP::Version takes data_.version.
    const struct { int index; int32_t value; } fixedProps[] = {
        {CP::Locale, 1049}, {CP::Charset, 204}, {CP::Version, data_.version}, {CP::Algorithm, 0},
        {CP::Time5, 0}, {CP::AddedQuest, 0}, {CP::Shuffle, 0}, {CP::UseNothing, 0}, {CP::ShuffleQ, 0},
        {CP::SlideColor, 2113648}, {CP::Lock, 0},
    };
    for (const auto& p : fixedProps)
        data_.CProp.SetItem(p.index, Variant::Currency(p.value));
    for (int index : {TP::GUID, 2, 3, 4, 5, 6, TP::DefisOrder})
        data_.TProp.SetItem(index, Variant::Text({}));
    // The subtitle gets the same default text PrepareForStore uses for an empty one.
    data_.TProp.SetItem(TP::Subtitle, Variant::Text("Без названия"));

    data_.QuestExt = RecordFromParams(params.QuestParams, 0, Fmt::Count, data_.QuestExt);
    data_.AnserExt = RecordFromParams(params.AnserParams, 0, Fmt::Count, data_.AnserExt);
    // Only elements below BC come from TitleParams; BC itself is always kNoBackColor.
    data_.TitleExt = RecordFromParams(params.TitleParams, 0, Fmt::BC, data_.TitleExt);
    data_.TitleExt.SetItem(Fmt::BC, Variant::Currency(kNoBackColor));
    // The title position keeps the parameters' texts; every reader converts position elements.
    for (int i : {Pos::Left, Pos::Top}) {
        // TitleParams holds Left and Top at TitleP::Left plus the position index.
        const std::optional<Variant> item = params.TitleParams.ItemAt(TitleP::Left + i);
        if (std::optional<std::string> text = item ? item->ToText() : std::nullopt)
            data_.TitlePos.SetItem(i, Variant::Text(*text));
    }
    // Both label kinds take the same format from LabelParams, written into their template entry 0.
    for (Variant& labels : data_.LabelExt)
        labels.SetItem(0, RecordFromParams(params.LabelParams, 0, Fmt::Count, labels.Item(0)));
    data_.HintExt = RecordFromParams(params.HintParams, 0, Fmt::Count, data_.HintExt);

    // Elements below Unused13 are copied as a record; of the rest, only Unused14 is taken, as
    // Currency.
    Variant infis = RecordFromParams(params.InfisParams, 0, Infis::Unused13, data_.INFIS);
    if (const std::optional<Variant> last = params.InfisParams.ItemAt(Infis::Unused14)) {
        if (std::optional<Variant> value = last->ConvertTo(VarKind::Currency))
            infis.SetItem(Infis::Unused14, *value);
    }
    data_.INFIS = infis;
}

void TAGame::Clear()
{
    // The count is taken once; each BlockRemove drops the last block with its questions and
    // answers.
    for (int n = BlockCount(); n > 0; --n)
        BlockRemove();
}
