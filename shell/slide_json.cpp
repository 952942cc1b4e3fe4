/*
 * Converts a slide document to a JSON tree and applies such a tree back onto a document.
 * SlideToJson writes the identifier, the version, CProp and TProp by name, blocks of questions and
 * answers, the title, two kinds of labels, three shared formats and the input record, with numbers
 * to four decimals. ApplySlideJson reads the same shape through Reader, which rejects unknown keys
 * and wrongly typed values, keeps the first error as "path: problem", and can collect texts that
 * Windows-1251 cannot hold. It writes into doc as it goes, so changes made before a failure stay.
 */
#include "shell/slide_json.h"

#include <array>
#include <functional>

#include "document/cp1251.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"

namespace {

// Names of CProp 0..95 as the property table gives them; empty for the unnamed 89..94.
const std::array<const char*, 96> kCPropNames = {
    "Locale", "Charset", "Version", "Algorithm", "Time5", "AddedQuest", "Shuffle", "HintColor", "RightColor",
    "WrongColor", "SelectColor", "TouchColor", "Border1", "Border2", "HasQuest", "DefisQuestX", "DefisQuestY",
    "DefisAnserT", "DefisAnserL", "DefisAnserR", "DefisAnserX", "DefisAnserY", "DefisT", "DefisX", "DefisY",
    "RunDefis", "UseNothing", "ShuffleQ", "HDeltaY", "UseIdleQ", "UseIdleA", "UseIdleH", "UseRunH", "UseRunQ",
    "UseRunA", "OutSpace", "UseRight", "RightAuto", "RightLeft", "RightTop", "RightWidth", "RightHeight",
    "IdleQuestLeft", "IdleQuestTop", "IdleAnserLeft", "IdleAnserTop", "IdleHintLeft", "IdleHintTop",
    "RunHintLeft", "RunHintTop", "RunQuestLeft", "RunQuestTop", "RunAnserLeft", "RunAnserTop", "QuestType",
    "QuestAutoW", "QuestAutoH", "QuestWidth", "QuestHeight", "QuestBorderX", "QuestBorderY", "QuestAlign",
    "QuestInter", "QuestBlendT", "AnserType", "AnserAutoW", "AnserAutoH", "AnserWidth", "AnserHeight",
    "AnserBorderX", "AnserBorderY", "AnserAlign", "AnserInter", "AnserBlendT", "CloseBorder", "CloseColor",
    "CloseBackColor", "SlideColor", "NextLeft", "NextTop", "InputHintLeft", "InputHintTop", "InputHintWidth",
    "InputHintHeight", "Extra84", "Extra85", "Extra86", "NoHints", "TouchBorder", "", "", "", "", "", "", "Lock",
};

// Entry 0 is also written as the top-level identifier. Empty entries fall back to TProp<n> in
// TPropName.
const std::array<const char*, 16> kTPropNames = {
    "GUID", "Subtitle", "", "", "", "", "", "IdleQuest", "IdleAnser", "IdleHint", "RunQuest", "RunHint",
    "RunAnser", "WrongText", "RightText", "DefisOrder",
};

// Keys of a format record's items, by index. Item 0 is written as text and the rest as numbers.
const std::array<const char*, 7> kFormatKeys = {"FN", "FS", "FB", "FI", "CH", "FC", "BC"};
// Keys of the input record, by index. The first seven are the same as kFormatKeys, and the loops
// over Infis::Count index this table directly.
const std::array<const char*, 15> kInfisKeys = {"FN", "FS", "FB", "FI", "CH", "FC", "BC", "Look3D", "FieldFrame",
                                                "IgnoreCase", "InputLang", "Spaces", "FieldWidth", "INFIS13",
                                                "INFIS14"};

// A value as a JSON number with up to four decimals (Currency precision), text as a string, null for
// anything without a number.
Json ValueJson(const Variant& v)
{
    if (v.IsText())
        return Json::String(v.TextValue());
    if (v.IsEmpty() || v.IsNull() || v.IsArray())
        return Json();
    // ToCurrencyScaled gives the value times 10000 as an integer, so 12.5 becomes 125000, which is
    // written back with four decimals. A value it cannot convert yields null.
    const auto scaled = v.ToCurrencyScaled();
    return scaled ? Json::Decimal(*scaled, 4) : Json();
}

Json NumberJson(const Variant& v)
{
    // Unlike ValueJson, text gets no string form here: it is whatever ToCurrencyScaled makes of
    // it, or null.
    const auto scaled = v.IsEmpty() || v.IsNull() ? std::nullopt : v.ToCurrencyScaled();
    return scaled ? Json::Decimal(*scaled, 4) : Json();
}

Json FormatJson(const Variant& record)
{
    Json j = Json::Object();
    // Item 0 goes through RecordText. Items 1 to Fmt::Count-1 become numbers, so kFormatKeys needs
    // at least Fmt::Count entries.
    j.Set(kFormatKeys[0], Json::String(RecordText(record, 0)));
    for (int i = 1; i < Fmt::Count; ++i)
        j.Set(kFormatKeys[i], NumberJson(record.Item(i)));
    return j;
}

// Writes only the first count items: the title and labels pass 2, and elements pass Pos::Count.
Json PositionJson(const Variant& record, int count)
{
    Json j = Json::Array();
    for (int i = 0; i < count; ++i)
        j.Append(NumberJson(record.Item(i)));
    return j;
}

Json ElementJson(const Variant& text, const Variant& pos)
{
    Json j = Json::Object();
    j.Set("text", Json::String(DecodeText(text)));
    j.Set("rect", PositionJson(pos, Pos::Count));
    return j;
}

} // namespace

std::string CPropName(int index)
{
    // Empty or out-of-range entries fall back to a numbered key, so 90 gives "CProp90".
    // ApplySlideJson matches keys back through this same function.
    if (index >= 0 && index < static_cast<int>(kCPropNames.size()) && *kCPropNames[index])
        return kCPropNames[index];
    return "CProp" + std::to_string(index);
}

std::string TPropName(int index)
{
    if (index >= 0 && index < static_cast<int>(kTPropNames.size()) && *kTPropNames[index])
        return kTPropNames[index];
    return "TProp" + std::to_string(index);
}

Json SlideToJson(const TAGame& doc)
{
    Json root = Json::Object();
    root.Set("identifier", Json::String(doc.TProp(0)));
    root.Set("version", Json::Number(doc.Version()));

    Json cprop = Json::Object();
    for (int i = 0; i < doc.CPropCount(); ++i)
        cprop.Set(CPropName(i), NumberJson(doc.CProp(i)));
    root.Set("CProp", std::move(cprop));
    Json tprop = Json::Object();
    for (int i = 0; i < doc.TPropCount(); ++i)
        tprop.Set(TPropName(i), Json::String(doc.TProp(i)));
    root.Set("TProp", std::move(tprop));

    Json blocks = Json::Array();
    // Blocks are numbered from 1.
    for (int b = 1; b <= doc.BlockCount(); ++b) {
        Json block = Json::Object();
        Json questions = Json::Array();
        // Question numbers run across the whole slide: block b owns GetFirstQuestIndex(b)+1 to
        // GetFirstQuestIndex(b)+QuestCount(b). A first index of 3 and a count of 2 give 4 and 5.
        // Answers below work the same way.
        for (int k = doc.GetFirstQuestIndex(b) + 1; k <= doc.GetFirstQuestIndex(b) + doc.QuestCount(b); ++k)
            questions.Append(ElementJson(doc.QuestText(k), doc.QuestPos(k)));
        Json answers = Json::Array();
        for (int k = doc.GetFirstAnserIndex(b) + 1; k <= doc.GetFirstAnserIndex(b) + doc.AnserCount(b); ++k)
            answers.Append(ElementJson(doc.AnserText(k), doc.AnserPos(k)));
        block.Set("questions", std::move(questions));
        block.Set("answers", std::move(answers));
        blocks.Append(std::move(block));
    }
    root.Set("blocks", std::move(blocks));

    Json title = Json::Object();
    title.Set("text", Json::String(DecodeText(doc.TitleText())));
    title.Set("position", PositionJson(doc.TitlePos(), 2));
    title.Set("format", FormatJson(doc.TitleExt()));
    root.Set("title", std::move(title));

    Json labels = Json::Array();
    // Two label kinds, modes 0 and 1. Item 0 of each kind is the template format, and its labels
    // are numbered from 1.
    for (int mode = 0; mode < 2; ++mode) {
        Json kind = Json::Object();
        kind.Set("template", FormatJson(doc.LabelExt(mode, 0)));
        Json items = Json::Array();
        for (int i = 1; i <= doc.LabelCount(mode); ++i) {
            Json label = Json::Object();
            label.Set("text", Json::String(DecodeText(doc.LabelText(mode, i))));
            label.Set("position", PositionJson(doc.LabelPos(mode, i), 2));
            label.Set("format", FormatJson(doc.LabelExt(mode, i)));
            items.Append(std::move(label));
        }
        kind.Set("items", std::move(items));
        labels.Append(std::move(kind));
    }
    root.Set("labels", std::move(labels));

    root.Set("questionFormat", FormatJson(doc.QuestExt()));
    root.Set("answerFormat", FormatJson(doc.AnserExt()));
    root.Set("hintFormat", FormatJson(doc.HintExt()));

    Json input = Json::Object();
    const Variant infis = doc.INFISRecord();
    // Input items go through ValueJson, so unlike CProp values they keep text as strings and may
    // be null.
    for (int i = 0; i < Infis::Count; ++i)
        input.Set(kInfisKeys[i], ValueJson(infis.Item(i)));
    root.Set("input", std::move(input));
    return root;
}

namespace {

// Reads the keys of one JSON object, rejecting keys it does not know and values of the wrong type.
class Reader {
public:
    // error belongs to the caller and ends up holding only the first failure. unstorable may be
    // null, which turns off the character report.
    Reader(std::string& error, std::vector<std::string>* unstorable) : error_(error), unstorable_(unstorable) {}

    bool Fail(const std::string& where, const std::string& what)
    {
        // Only the first failure is recorded, so an outer level that fails after an inner one
        // cannot overwrite the inner, more precise message. It always returns false so callers can
        // return it directly.
        if (error_.empty())
            error_ = where + ": " + what;
        return false;
    }

    // Calls visit(key, value) for each member; false for a non-object.
    bool Members(const Json* j, const std::string& where,
                 const std::function<bool(const std::string&, const Json&)>& visit)
    {
        // An absent member is not an error: nothing is visited and the document keeps its value.
        if (!j)
            return true;
        if (!j->IsObject())
            return Fail(where, "expected an object");
        for (const auto& [key, value] : j->Members())
            if (!visit(key, value))
                return error_.empty() ? Fail(where, "unknown key \"" + key + "\"") : false;
        return true;
    }

    bool Number(const Json& j, const std::string& where, int64_t& scaled)
    {
        // Numbers arrive as integers scaled by 10000, the same four-decimal scale SlideToJson
        // writes.
        const auto v = j.ScaledNumber(4);
        if (!v)
            return Fail(where, "expected a number");
        scaled = *v;
        return true;
    }

    bool Whole(const Json& j, const std::string& where, int32_t& out)
    {
        int64_t scaled;
        if (!Number(j, where, scaled))
            return false;
        // For example, 12 arrives as 120000 and gives 12. 12.5 arrives as 125000, leaves a
        // remainder and fails.
        const int64_t whole = scaled / 10000;
        if (scaled % 10000 != 0 || whole < INT32_MIN || whole > INT32_MAX)
            return Fail(where, "expected a whole 32-bit number");
        out = static_cast<int32_t>(whole);
        return true;
    }

    bool Text(const Json& j, const std::string& where, std::string& out)
    {
        if (!j.IsString())
            return Fail(where, "expected a string");
        out = j.StringValue();
        // The text is kept even when some of its characters cannot be stored. They are only
        // reported.
        NoteUnstorable(where, out);
        return true;
    }

    // The slide stores its texts in Windows-1251: what it cannot hold becomes "?".
    void NoteUnstorable(const std::string& where, const std::string& text)
    {
        const std::u32string lost = UnstorableCharacters(text);
        // Nothing is collected when the caller passed no list.
        if (!unstorable_ || lost.empty())
            return;
        std::string chars;
        for (const char32_t ch : lost)
            AppendUtf8(chars, ch);
        unstorable_->push_back(where + ": Windows-1251 has no " + chars + "; stored as \"?\"");
    }

    // A format record: keys FN..BC applied over base.
    bool Format(const Json* j, const std::string& where, Variant& record)
    {
        // Only keys that are present change record. Each key matches one kFormatKeys index: item
        // FN is read as text and the others as scaled numbers.
        return Members(j, where, [&](const std::string& key, const Json& value) {
            for (int i = 0; i < Fmt::Count; ++i) {
                if (key != kFormatKeys[i])
                    continue;
                if (i == Fmt::FN) {
                    std::string name;
                    // SetItem's result is returned, so an item the record refuses ends up reported
                    // as an unknown key.
                    return Text(value, where + "." + key, name) && record.SetItem(i, Variant::Text(name));
                }
                int64_t scaled;
                return Number(value, where + "." + key, scaled) && record.SetItem(i, Variant::CurrencyRaw(scaled));
            }
            return false;
        });
    }

    // [n0, n1, ...] of exactly count whole numbers.
    bool Wholes(const Json* j, const std::string& where, std::size_t count, std::array<int32_t, 4>& out)
    {
        if (!j)
            return true;
        // The length must equal count exactly, with 4 for rect and 2 for position. Only the first
        // count entries of out are written.
        if (!j->IsArray() || j->Items().size() != count)
            return Fail(where, "expected " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i)
            if (!Whole(j->Items()[i], where, out[i]))
                return false;
        return true;
    }

private:
    std::string& error_;
    std::vector<std::string>* unstorable_;
};

// The current position as four whole numbers, so an item that leaves out rect or position keeps
// these values.
std::array<int32_t, 4> RectOf(const Variant& pos)
{
    return {RecordLong(pos, 0), RecordLong(pos, 1), RecordLong(pos, 2), RecordLong(pos, 3)};
}

} // namespace

// Applies only the keys that are present, and absent fields keep doc's values. Blocks, questions,
// answers and labels are always appended as new ones, never matched to existing ones.
bool ApplySlideJson(const Json& json, TAGame& doc, std::string& error, std::vector<std::string>* unstorable)
{
    Reader in(error, unstorable);
    if (!json.IsObject())
        return in.Fail("slide", "expected an object");

    // Answer positions are stored only while the game type is not DEFIS, and labels can only be added while
    // one is set: the structure goes in first, the properties (the game type among them) last.
    if (const Json* blocks = json.Find("blocks")) {
        if (!blocks->IsArray())
            return in.Fail("blocks", "expected an array");
        for (std::size_t bi = 0; bi < blocks->Items().size(); ++bi) {
            const std::string where = "blocks[" + std::to_string(bi) + "]";
            // Each JSON block is appended after the existing blocks. A block object may hold only
            // questions and answers.
            const int block = doc.BlockAdd();
            const bool ok = in.Members(&blocks->Items()[bi], where, [&](const std::string& key, const Json& list) {
                const bool questions = key == "questions";
                if (!questions && key != "answers")
                    return false;
                if (!list.IsArray())
                    return in.Fail(where + "." + key, "expected an array");
                for (std::size_t i = 0; i < list.Items().size(); ++i) {
                    const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
                    // The element is added before its members are read, so its default position in
                    // the document is the starting rect.
                    const int k = questions ? doc.QuestAdd(block) : doc.AnserAdd(block);
                    std::string text;
                    std::array<int32_t, 4> rect = RectOf(questions ? doc.QuestPos(k) : doc.AnserPos(k));
                    const bool itemOk = in.Members(&list.Items()[i], at, [&](const std::string& field, const Json& v) {
                        if (field == "text")
                            return in.Text(v, at + ".text", text);
                        if (field == "rect")
                            return in.Wholes(&v, at + ".rect", 4, rect);
                        return false;
                    });
                    if (!itemOk)
                        return false;
                    // Text and rect are written only after the whole item has read without error.
                    // Question and answer texts go to the document as read, while title and label
                    // texts go through EncodeText first.
                    if (questions) {
                        doc.SetQuestText(k, text);
                        doc.WriteQuestPos(k, rect[0], rect[1], rect[2], rect[3]);
                    } else {
                        doc.SetAnserText(k, text);
                        doc.WriteAnserPos(k, rect[0], rect[1], rect[2], rect[3]);
                    }
                }
                return true;
            });
            if (!ok)
                return false;
        }
    }

    // Reads a shared format on top of its current record and stores it only when the whole object
    // has read. An absent key stores the record unchanged.
    auto format = [&](const char* key, Variant (TAGame::*get)() const, void (TAGame::*set)(const Variant&)) {
        Variant record = (doc.*get)();
        if (!in.Format(json.Find(key), key, record))
            return false;
        (doc.*set)(record);
        return true;
    };
    if (!format("questionFormat", &TAGame::QuestExt, &TAGame::SetQuestExt) ||
        !format("answerFormat", &TAGame::AnserExt, &TAGame::SetAnserExt) ||
        !format("hintFormat", &TAGame::HintExt, &TAGame::SetHintExt))
        return false;

    // Title text and position are written as their keys come. The format is written only after the
    // whole title object has read.
    Variant titleExt = doc.TitleExt();
    const Variant titlePos = doc.TitlePos();
    std::array<int32_t, 4> titleAt = RectOf(titlePos);
    if (!in.Members(json.Find("title"), "title", [&](const std::string& key, const Json& v) {
            if (key == "text") {
                std::string text;
                if (!in.Text(v, "title.text", text))
                    return false;
                doc.SetTitleText(EncodeText(text));
                return true;
            }
            if (key == "position") {
                if (!in.Wholes(&v, "title.position", 2, titleAt))
                    return false;
                // Only x and y are read and written. The other two entries stay as RectOf gave
                // them.
                doc.WriteTitlePos(titleAt[0], titleAt[1]);
                return true;
            }
            if (key == "format")
                return in.Format(&v, "title.format", titleExt);
            return false;
        }))
        return false;
    // Reached only when the whole title object has read.
    doc.SetTitleExt(titleExt);

    if (!in.Members(json.Find("input"), "input", [&](const std::string& key, const Json& v) {
            for (int i = 0; i < Infis::Count; ++i) {
                if (key != kInfisKeys[i])
                    continue;
                const std::string where = "input." + key;
                if (i == Infis::FN) {
                    std::string name;
                    if (!in.Text(v, where, name))
                        return false;
                    doc.SetINFISFN(name);
                    return true;
                }
                if (i == Infis::FS) {
                    int64_t scaled;
                    if (!in.Number(v, where, scaled))
                        return false;
                    // FS keeps its fraction: 10.5 arrives as 105000 and is set as 10.5.
                    doc.SetINFISFS(static_cast<double>(scaled) / 10000.0);
                    return true;
                }
                // null, which SlideToJson writes for an item without a number, leaves the value as
                // it is.
                if (v.IsNull()) // never set
                    return true;
                int32_t value;
                if (!in.Whole(v, where, value))
                    return false;
                doc.SetINFIS(i, value);
                return true;
            }
            return false;
        }))
        return false;

    if (!in.Members(json.Find("TProp"), "TProp", [&](const std::string& key, const Json& v) {
            // Keys go through TPropName, so unnamed indexes are reached as TProp<n>, for example
            // "TProp3".
            for (int i = 0; i < doc.TPropCount(); ++i) {
                if (key != TPropName(i))
                    continue;
                std::string text;
                if (!in.Text(v, "TProp." + key, text))
                    return false;
                doc.SetTProp(i, text);
                return true;
            }
            return false;
        }))
        return false;
    // identifier is applied after TProp, so it overrides a TProp.GUID given in the same JSON.
    if (const Json* id = json.Find("identifier")) {
        std::string text;
        if (!in.Text(*id, "identifier", text))
            return false;
        doc.SetTProp(0, text);
    }
    // The version is only checked to be a number. It is never stored.
    if (const Json* version = json.Find("version"); version && !version->IsNumber())
        return in.Fail("version", "expected a number"); // informational: a stored slide is always 1031

    // Labels need a game type while they are added; the final one comes with the properties below.
    const Variant algorithm = doc.CProp(CP::Algorithm);
    // The current game type is saved, replaced by GameType::A while labels are added, and restored
    // afterwards. CProp below may then set a different one.
    doc.SetCProp(CP::Algorithm, GameType::A);
    if (const Json* labels = json.Find("labels")) {
        // At most two kinds are allowed. A shorter array leaves the missing kind untouched.
        if (!labels->IsArray() || labels->Items().size() > 2)
            return in.Fail("labels", "expected an array of two kinds");
        for (std::size_t mode = 0; mode < labels->Items().size(); ++mode) {
            const std::string where = "labels[" + std::to_string(mode) + "]";
            const int m = static_cast<int>(mode);
            const bool ok = in.Members(&labels->Items()[mode], where, [&](const std::string& key, const Json& v) {
                if (key == "template") {
                    Variant record = doc.LabelExt(m, 0);
                    if (!in.Format(&v, where + ".template", record))
                        return false;
                    doc.SetLabelExt(m, 0, record);
                    return true;
                }
                if (key != "items")
                    return false;
                if (!v.IsArray())
                    return in.Fail(where + ".items", "expected an array");
                for (std::size_t i = 0; i < v.Items().size(); ++i) {
                    const std::string at = where + ".items[" + std::to_string(i) + "]";
                    // Label0Add or Label1Add appends to the chosen kind and returns the new
                    // label's number n.
                    const int n = m == 0 ? doc.Label0Add() : doc.Label1Add();
                    Variant record = doc.LabelExt(m, n);
                    std::array<int32_t, 4> position = RectOf(doc.LabelPos(m, n));
                    const bool itemOk = in.Members(&v.Items()[i], at, [&](const std::string& field, const Json& x) {
                        if (field == "text") {
                            std::string text;
                            if (!in.Text(x, at + ".text", text))
                                return false;
                            doc.SetLabelText(m, n, EncodeText(text));
                            return true;
                        }
                        if (field == "position")
                            return in.Wholes(&x, at + ".position", 2, position);
                        if (field == "format")
                            return in.Format(&x, at + ".format", record);
                        return false;
                    });
                    if (!itemOk)
                        return false;
                    // Position and format are written only after the item has read fully. The text
                    // was already set when its key came.
                    doc.WriteLabelPos(m, n, position[0], position[1]);
                    doc.SetLabelExt(m, n, record);
                }
                return true;
            });
            if (!ok)
                return false;
        }
    }
    doc.SetCProp(CP::Algorithm, algorithm);

    // CProp is applied last, so a game type given here is the final one after the label step put
    // the old value back. This read's result is the function's result.
    return in.Members(json.Find("CProp"), "CProp", [&](const std::string& key, const Json& v) {
        for (int i = 0; i < doc.CPropCount(); ++i) {
            if (key != CPropName(i))
                continue;
            int64_t scaled;
            if (!in.Number(v, "CProp." + key, scaled))
                return false;
            // Every CProp value is stored as a scaled currency number, whatever type it had
            // before.
            doc.SetCProp(i, Variant::CurrencyRaw(scaled));
            return true;
        }
        return false;
    });
}
