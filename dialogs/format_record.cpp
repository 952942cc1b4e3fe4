/*
 * Converts a slide formatting record to the dialogs' working copy and back, and hands that copy to
 * the label drawer, the font dialog and the sample.
 */
#include "dialogs/format_record.h"
#include "dialogs/Sula.h"
#include "dialogs/property_lists.h"
#include "document/records.h"
#include "platform/doc_text.h"

frmFont::Record FontRecord(const Variant& record)
{
    frmFont::Record r;
    r.name = ToQt(RecordText(record, Fmt::FN));
    r.size = RecordDouble(record, Fmt::FS);
    r.bold = RecordLong(record, Fmt::FB);
    r.italic = RecordLong(record, Fmt::FI);
    r.charset = RecordLong(record, Fmt::CH);
    r.foreColor = RecordLong(record, Fmt::FC);
    r.backColor = RecordLong(record, Fmt::BC);
    return r;
}

Variant SlideRecord(const frmFont::Record& r)
{
    // Bold and italic go back as 0 or 1, whatever nonzero value the working copy held.
    return MakeFormat(ToStd(r.name), r.size, r.bold != 0 ? 1 : 0, r.italic != 0 ? 1 : 0, r.charset, r.foreColor,
                      r.backColor);
}

render::TextFormat LabelFormat(const frmFont::Record& r)
{
    render::TextFormat format;
    // An empty name keeps TextFormat's own default name.
    if (!r.name.isEmpty())
        format.name = r.name;
    format.size = r.size;
    format.bold = r.bold != 0;
    format.italic = r.italic != 0;
    format.charset = r.charset;
    format.foreColor = r.foreColor;
    format.backColor = r.backColor;
    return format;
}

frmFont::Choice FontChoice(const frmFont::Record& r)
{
    // The colours are not part of the choice; Init takes them separately.
    return {r.name, r.size, r.bold, r.italic, r.charset};
}

void ShowOnSample(Sula& sample, const frmFont::Record& record)
{
    QFont font = sample.Font();
    font.setFamilies({record.name});
    // A size of zero or less leaves the sample's current size.
    if (record.size > 0)
        font.setPointSizeF(record.size);
    font.setBold(record.bold != 0);
    font.setItalic(record.italic != 0);
    sample.SetFont(font);
    sample.SetCharset(record.charset);
    sample.SetForeColor(record.foreColor);
    sample.SetBackColor(record.backColor);
}

bool PickFont(QWidget* parent, frmFont::Record& record, const FontDialogDefaults& d)
{
    frmFont dialog(parent);
    dialog.Init(FontChoice(record), d.font, InstalledFontNames(), record.foreColor, record.backColor, d.foreColor,
                d.backColor, d.transparencyEnabled, d.backColorEnabled, d.maxSize);
    dialog.exec();
    // Only Accept() decides; the value exec returns is not used, and record stays as it was on
    // false.
    if (!dialog.Accept())
        return false;
    record = dialog.Result();
    return true;
}
