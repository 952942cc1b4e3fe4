/*
 * Builds the slide's default records as arrays of Variant and reads single elements from any
 * record. Format and INFIS defaults share their first seven elements through MakeFormat. The
 * readers turn a missing element into 0 or an empty text.
 */
#include "document/records.h"

namespace {

Variant Record(std::vector<Variant> items)
{
    return Variant::ArrayOf(VarKind::Variant, std::move(items));
}

} // namespace

Variant NewPos()
{
    return Record({Variant::CurrencyRaw(0), Variant::CurrencyRaw(0), Variant::CurrencyRaw(0), Variant::CurrencyRaw(0)});
}

Variant MakeFormat(const std::string& fontName, double size, int32_t bold, int32_t italic, int32_t charset,
                   int32_t foreColor, int32_t backColor)
{
    return Record({Variant::Text(fontName), Variant::Currency(size), Variant::Currency(bold), Variant::Currency(italic),
                   Variant::Currency(charset), Variant::Currency(foreColor), Variant::Currency(backColor)});
}

Variant NewFormat()
{
    return MakeFormat("Arial", 10.5, 1, 0, 204, 0, kNoBackColor);
}

// Seven format elements with back colour 16777215 instead of -1, six settings for 7..12, Empty at
// 13 and 0 at 14, giving 15 elements, which is Infis::Count.
Variant NewINFIS()
{
    Variant r = MakeFormat("Arial", 10.5, 1, 0, 204, 0, 16777215);
    for (int32_t v : {0, 1, 1, 1049, 0, 0})
        r.Append(Variant::Currency(v));
    r.Append(Variant());
    r.Append(Variant::Currency(0));
    return r;
}

// ItemAt gives nothing for an index outside the record, so a short record reads as 0 here.
int32_t RecordLong(const Variant& record, int index)
{
    const std::optional<Variant> item = record.ItemAt(index);
    return item ? item->LongOr(0) : 0;
}

double RecordDouble(const Variant& record, int index)
{
    const std::optional<Variant> item = record.ItemAt(index);
    return item ? item->DoubleOr(0) : 0;
}

std::string RecordText(const Variant& record, int index)
{
    const std::optional<Variant> item = record.ItemAt(index);
    return item ? item->TextOr() : std::string();
}
