/*
 * Getters and setters for TAGame's stored lists: numeric properties held as Currency, text
 * properties, the input-field record, encoded element texts, format records and position records.
 * Each setter first brings the value to the form it is stored in, and ignores a missing index, an
 * invalid mode or a value of the wrong shape. Before storing it passes Touch whether the new value
 * equals the old one, so only a real change counts against Saved. Readers give a default for a
 * missing index.
 */
#include "document/slide_document.h"

#include "document/cp1251.h"
#include "document/text_codec.h"

namespace {

Variant At(const Variant& list, int index)
{
    return list.Item(index);
}

} // namespace

// ---- numeric and text properties ----

Variant TAGame::CProp(int index) const
{
    // A missing index, or an item that does not convert to Currency, reads as 0.
    const std::optional<Variant> item = data_.CProp.ItemAt(index);
    std::optional<int64_t> value = item ? item->ToCurrencyScaled() : std::nullopt;
    return Variant::CurrencyRaw(value.value_or(0));
}

void TAGame::SetCProp(int index, double value)
{
    // Through Double, so NaN, infinities and values beyond Currency are ignored, not clamped.
    SetCProp(index, Variant::Double(value));
}

void TAGame::SetCProp(int index, const Variant& value)
{
    // A value without a Currency form, or an index the list lacks, changes nothing, and Touch is
    // not called.
    std::optional<int64_t> scaled = value.ToCurrencyScaled();
    if (!scaled || !data_.CProp.HasIndex(index))
        return;
    const Variant stored = Variant::CurrencyRaw(*scaled);
    // The comparison uses the converted value, so 1 and 1.00001 can store the same Currency and
    // leave the slide unchanged.
    Touch(ValuesEqual(At(data_.CProp, index), stored));
    data_.CProp.SetItem(index, stored);
}

int TAGame::CPropCount() const
{
    return static_cast<int>(data_.CProp.Count());
}

std::string TAGame::TProp(int index) const
{
    return At(data_.TProp, index).TextOr();
}

void TAGame::SetTProp(int index, const std::string& text)
{
    if (!data_.TProp.HasIndex(index))
        return;
    const Variant& old = At(data_.TProp, index);
    // A stored value that is not text always counts as a change.
    Touch(old.IsText() && old.TextValue() == text);
    data_.TProp.SetItem(index, Variant::Text(text));
}

int TAGame::TPropCount() const
{
    return static_cast<int>(data_.TProp.Count());
}

// ---- input-field record ----

int32_t TAGame::INFIS(int index) const
{
    // Indices below FB always read 0.
    if (index < Infis::FB)
        return 0;
    return At(data_.INFIS, index).LongOr(0);
}

// Any difference, or a missing element, clears Saved.
void TAGame::SetInfisElement(int index, const Variant& stored)
{
    const std::optional<Variant> old = data_.INFIS.ItemAt(index);
    Touch(old && ValuesEqual(*old, stored));
    data_.INFIS.SetItem(index, stored);
}

void TAGame::SetINFIS(int index, int32_t value)
{
    // The font name and size are stored as text and as Currency by their own setters, so this
    // setter leaves them alone.
    if (index != Infis::FN && index != Infis::FS)
        SetInfisElement(index, Variant::Currency(value));
}

std::string TAGame::INFISFN() const { return At(data_.INFIS, Infis::FN).TextOr(); }
void TAGame::SetINFISFN(const std::string& fontName) { SetInfisElement(Infis::FN, Variant::Text(fontName)); }
double TAGame::INFISFS() const { return At(data_.INFIS, Infis::FS).DoubleOr(0); }
void TAGame::SetINFISFS(double size)
{
    // A size with no Currency form is ignored.
    if (std::optional<Variant> stored = Variant::Double(size).ConvertTo(VarKind::Currency))
        SetInfisElement(Infis::FS, *stored);
}

// ---- texts ----

void TAGame::SetElementText(Variant& list, int index, const std::string& plainText)
{
    if (!list.HasIndex(index))
        return;
    // Compared as it will be stored: a character the charset lacks is held as "?".
    Touch(DecodeText(At(list, index)) == Cp1251ToUtf8(Utf8ToCp1251(plainText)));
    list.SetItem(index, EncodeText(plainText));
}

Variant TAGame::QuestText(int index) const { return At(data_.QuestText, index); }
void TAGame::SetQuestText(int index, const std::string& plainText) { SetElementText(data_.QuestText, index, plainText); }
Variant TAGame::AnserText(int index) const { return At(data_.AnserText, index); }
void TAGame::SetAnserText(int index, const std::string& plainText) { SetElementText(data_.AnserText, index, plainText); }

Variant TAGame::LabelText(int mode, int index) const
{
    // An invalid mode reads as an empty Variant.
    return ValidMode(mode) ? At(data_.LabelText[mode], index) : Variant();
}

void TAGame::SetLabelText(int mode, int index, const Variant& encoded)
{
    if (ValidMode(mode))
        SetListRecord(data_.LabelText[mode], index, encoded);
}

Variant TAGame::TitleText() const { return data_.TitleText; }
void TAGame::SetTitleText(const Variant& encoded) { SetRecord(data_.TitleText, encoded); }

// ---- records ----

// Records and encoded texts are arrays; anything else is not stored.
void TAGame::SetRecord(Variant& field, const Variant& record)
{
    if (!record.IsArray())
        return;
    Touch(ArraysEqual(field, record));
    field = record;
}

void TAGame::SetListRecord(Variant& list, int index, const Variant& record)
{
    if (!record.IsArray() || !list.HasIndex(index))
        return;
    // Arrays are compared whole; the setter stores the record only when the index exists.
    Touch(ArraysEqual(At(list, index), record));
    list.SetItem(index, record);
}

Variant TAGame::LabelExt(int mode, int index) const
{
    return ValidMode(mode) ? At(data_.LabelExt[mode], index) : Variant();
}

void TAGame::SetLabelExt(int mode, int index, const Variant& record)
{
    if (ValidMode(mode))
        SetListRecord(data_.LabelExt[mode], index, record);
}

Variant TAGame::QuestExt() const { return data_.QuestExt; }
void TAGame::SetQuestExt(const Variant& record) { SetRecord(data_.QuestExt, record); }
Variant TAGame::AnserExt() const { return data_.AnserExt; }
void TAGame::SetAnserExt(const Variant& record) { SetRecord(data_.AnserExt, record); }
Variant TAGame::TitleExt() const { return data_.TitleExt; }
void TAGame::SetTitleExt(const Variant& record) { SetRecord(data_.TitleExt, record); }
Variant TAGame::HintExt() const { return data_.HintExt; }
void TAGame::SetHintExt(const Variant& record) { SetRecord(data_.HintExt, record); }

// ---- positions ----

Variant TAGame::QuestPos(int index) const { return At(data_.QuestPos, index); }
Variant TAGame::AnserPos(int index) const { return At(data_.AnserPos, index); }
Variant TAGame::TitlePos() const { return data_.TitlePos; }

Variant TAGame::LabelPos(int mode, int index) const
{
    return ValidMode(mode) ? At(data_.LabelPos[mode], index) : Variant();
}

// A stored record that is not a position record (a damaged file) is replaced by a whole one.
static Variant UpdatedPos(const Variant& old, std::initializer_list<int32_t> values)
{
    // The old record is kept only when it is a zero-based array with at least Pos::Count items.
    // The values are written from item 0 in order, so labels and the title set only left and top
    // and keep the rest.
    Variant pos = old.IsArray() && old.LowerBound() == 0 && old.Count() >= Pos::Count ? old : NewPos();
    int i = 0;
    for (int32_t v : values)
        pos.SetItem(i++, Variant::Currency(v));
    return pos;
}

void TAGame::WritePos(Variant& list, int index, std::initializer_list<int32_t> values)
{
    // A missing index is ignored rather than added.
    if (list.HasIndex(index))
        SetListRecord(list, index, UpdatedPos(At(list, index), values));
}

void TAGame::WriteQuestPos(int index, int32_t l, int32_t t, int32_t w, int32_t h)
{
    WritePos(data_.QuestPos, index, {l, t, w, h});
}

void TAGame::WriteAnserPos(int index, int32_t l, int32_t t, int32_t w, int32_t h)
{
    // Game B lays its answer slots out itself; their places are never stored.
    if (CPropLong(CP::Algorithm) == GameType::Defis)
        return;
    WritePos(data_.AnserPos, index, {l, t, w, h});
}

void TAGame::WriteLabelPos(int mode, int index, int32_t l, int32_t t)
{
    if (ValidMode(mode))
        WritePos(data_.LabelPos[mode], index, {l, t});
}

void TAGame::WriteTitlePos(int32_t l, int32_t t)
{
    // The title position is a single record, not a list, so it is written through SetRecord.
    SetRecord(data_.TitlePos, UpdatedPos(data_.TitlePos, {l, t}));
}

Variant TAGame::Cross() const
{
    return data_.Cross;
}
