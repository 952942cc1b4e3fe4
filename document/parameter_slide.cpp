// Moving values between the open slide and the parameter set ("Сохранить параметры" and
// "Прочитать параметры" of the options dialog).
#include <algorithm>
#include <initializer_list>

#include "document/parameter_file.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"

namespace {

// A parameter array read from a file may be short or typed; saving the slide into it must still keep
// every value, so it becomes an array of Variant at least as long as the factory one.
void EnsureShape(Variant& array, const Variant& factory)
{
    if (!array.IsArray() || array.ElementKind() != VarKind::Variant || array.LowerBound() != 0) {
        std::vector<Variant> items;
        if (array.IsArray() && array.LowerBound() == 0)
            items.assign(array.Items().begin(), array.Items().end());
        array = Variant::ArrayOf(VarKind::Variant, std::move(items));
    }
    for (int64_t i = array.UpperBound() + 1; i <= factory.UpperBound(); ++i)
        array.Append(factory.Item(i));
}

// Elements 0..6 of a format record as the file carries them: the name, the size as Currency, whole numbers.
void RecordToParams(const Variant& record, Variant& params, int first = 0)
{
    params.SetItem(first + Fmt::FN, Variant::Text(RecordText(record, Fmt::FN)));
    params.SetItem(first + Fmt::FS, Variant::CurrencyRaw(record.Item(Fmt::FS).CurrencyOr(0)));
    for (int i = Fmt::FB; i <= Fmt::BC; ++i)
        params.SetItem(first + i, Variant::Long(RecordLong(record, i)));
}

// The record with elements 0..6 taken from params where they exist and convert (name as text, the rest
// as Currency); the others keep base's values.
Variant RecordFromParams(const Variant& params, Variant base)
{
    if (!base.IsArray())
        base = NewFormat();
    base.ResizeUpper(std::max<int64_t>(base.UpperBound(), Fmt::Count - 1));
    for (int i = 0; i < Fmt::Count; ++i) {
        const std::optional<Variant> item = params.ItemAt(i);
        const auto value = item ? item->ConvertTo(i == Fmt::FN ? VarKind::Text : VarKind::Currency) : std::nullopt;
        if (value)
            base.SetItem(i, *value);
    }
    return base;
}

bool Excluded(int index, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

} // namespace

bool ParametersFromSlide(const TAGame& doc, ParameterSet& set, const std::string& path)
{
    const ParameterSet factory = FactoryParameters();
    for (ParamArray which : {ParamArray::Quest, ParamArray::Anser, ParamArray::Title, ParamArray::Label,
                             ParamArray::Defis, ParamArray::Infis, ParamArray::Hint, ParamArray::Frame,
                             ParamArray::Slide})
        EnsureShape(set.Array(which), factory.Array(which));

    RecordToParams(doc.QuestExt(), set.QuestParams);
    RecordToParams(doc.AnserExt(), set.AnserParams);
    RecordToParams(doc.TitleExt(), set.TitleParams);
    set.TitleParams.SetItem(Fmt::BC, Variant::Long(kNoBackColor));
    const Variant titlePos = doc.TitlePos();
    set.TitleParams.SetItem(TitleP::Left, Variant::Long(RecordLong(titlePos, Pos::Left)));
    set.TitleParams.SetItem(TitleP::Top, Variant::Long(RecordLong(titlePos, Pos::Top)));
    RecordToParams(doc.LabelExt(0, 0), set.LabelParams);
    RecordToParams(doc.HintExt(), set.HintParams);

    set.InfisParams.SetItem(Infis::FN, Variant::Text(doc.INFISFN()));
    set.InfisParams.SetItem(Infis::FS, Variant::Currency(doc.INFISFS()));
    for (int i = Infis::FB; i <= Infis::Unused14; ++i)
        set.InfisParams.SetItem(i, Variant::Long(doc.INFIS(i)));

    // The element type (16), the label distance (HDeltaY, always saved as 6) and TouchBorder are not taken
    // from the slide.
    for (const PropertyParameter& row : CPropParameterMap()) {
        if (Excluded(row.index, {CP::QuestType, CP::AnserType, CP::HDeltaY, CP::TouchBorder}))
            continue;
        set.Array(row.array).SetItem(row.element, Variant::Long(doc.CPropLong(row.index)));
    }
    set.DefisParams.SetItem(DefisP::HDeltaY, Variant::Long(6));
    for (const PropertyParameter& row : TPropParameterMap())
        set.Array(row.array).SetItem(row.element, Variant::Text(doc.TProp(row.index)));

    return WriteParameterFile(path, set);
}

void ParametersToSlide(TAGame& doc, ParameterSet& set, const std::string& path)
{
    ReadParameterFile(path, set);

    doc.SetQuestExt(RecordFromParams(set.QuestParams, doc.QuestExt()));
    doc.SetAnserExt(RecordFromParams(set.AnserParams, doc.AnserExt()));
    set.TitleParams.SetItem(Fmt::BC, Variant::Long(kNoBackColor));
    doc.SetTitleExt(RecordFromParams(set.TitleParams, doc.TitleExt()));
    const Variant titlePos = doc.TitlePos();
    doc.WriteTitlePos(set.TitleParams.Item(TitleP::Left).LongOr(RecordLong(titlePos, Pos::Left)),
                      set.TitleParams.Item(TitleP::Top).LongOr(RecordLong(titlePos, Pos::Top)));
    for (int mode = 0; mode < 2; ++mode)
        doc.SetLabelExt(mode, 0, RecordFromParams(set.LabelParams, doc.LabelExt(mode, 0)));
    doc.SetHintExt(RecordFromParams(set.HintParams, doc.HintExt()));

    if (const std::optional<Variant> fn = set.InfisParams.ItemAt(Infis::FN); fn && fn->ToText())
        doc.SetINFISFN(*fn->ToText());
    if (const std::optional<Variant> fs = set.InfisParams.ItemAt(Infis::FS); fs && fs->ToDouble())
        doc.SetINFISFS(*fs->ToDouble());
    for (int i = Infis::FB; i <= Infis::FieldWidth; ++i)
        if (const std::optional<Variant> v = set.InfisParams.ItemAt(i); v && v->ToLong())
            doc.SetINFIS(i, *v->ToLong());

    for (const PropertyParameter& row : CPropParameterMap()) {
        if (Excluded(row.index, {CP::QuestType, CP::AnserType, CP::InputHintLeft, CP::InputHintTop,
                                 CP::InputHintWidth, CP::InputHintHeight, CP::TouchBorder}))
            continue;
        if (const std::optional<Variant> v = set.Array(row.array).ItemAt(row.element))
            doc.SetCProp(row.index, *v);
    }
    for (const PropertyParameter& row : TPropParameterMap())
        if (const std::optional<Variant> v = set.Array(row.array).ItemAt(row.element); v && v->ToText())
            doc.SetTProp(row.index, *v->ToText());
}
