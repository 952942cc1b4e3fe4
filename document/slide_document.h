#pragma once
#include "document/parameter_set.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/variant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

inline constexpr int32_t kSlideVersion = 1031;
inline constexpr char kSlideFileName[] = "Index.qpk";

// The slide in memory. Every list keeps entry 0 as a dummy or template; blocks, questions,
// answers and labels are numbered from 1. Getters return copies and give Empty, 0 or "" for
// anything out of range; setters ignore bad indexes and clear Saved only when the stored value
// really changes; nothing throws. Texts of questions and answers are set as plain text; label
// and title texts are set already encoded (EncodeText).
class TAGame {
public:
    // A new slide from the factory parameter set / from the editor's current parameter set.
    TAGame();
    explicit TAGame(const ParameterSet& params);
    ~TAGame();
    TAGame(const TAGame&) = default;
    TAGame& operator=(const TAGame&) = default;

    // ---- properties ----
    Variant CProp(int index) const; // Currency; Currency 0 when out of range
    int32_t CPropLong(int index) const { return CProp(index).LongOr(0); }
    double CPropDouble(int index) const { return CProp(index).DoubleOr(0); }
    void SetCProp(int index, double value);
    void SetCProp(int index, const Variant& value); // ignored when it is not a number
    int CPropCount() const;                          // 96 for a slide made in memory

    std::string TProp(int index) const;
    void SetTProp(int index, const std::string& text);
    int TPropCount() const;

    int32_t INFIS(int index) const; // elements 2..14; 0 for 0 and 1
    void SetINFIS(int index, int32_t value);
    std::string INFISFN() const;
    void SetINFISFN(const std::string& fontName);
    double INFISFS() const;
    void SetINFISFS(double size);
    Variant INFISRecord() const { return data_.INFIS; }

    Variant QuestText(int index) const; // encoded
    void SetQuestText(int index, const std::string& plainText);
    Variant AnserText(int index) const; // encoded
    void SetAnserText(int index, const std::string& plainText);
    Variant LabelText(int mode, int index) const; // encoded
    void SetLabelText(int mode, int index, const Variant& encoded);
    Variant TitleText() const; // encoded
    void SetTitleText(const Variant& encoded);

    Variant QuestPos(int index) const;
    Variant AnserPos(int index) const;
    Variant LabelPos(int mode, int index) const;
    Variant TitlePos() const;
    void WriteQuestPos(int index, int32_t l, int32_t t, int32_t w, int32_t h);
    void WriteAnserPos(int index, int32_t l, int32_t t, int32_t w, int32_t h); // nothing in game B
    void WriteLabelPos(int mode, int index, int32_t l, int32_t t);
    void WriteTitlePos(int32_t l, int32_t t);

    Variant LabelExt(int mode, int index) const;
    void SetLabelExt(int mode, int index, const Variant& record);
    Variant QuestExt() const;
    void SetQuestExt(const Variant& record);
    Variant AnserExt() const;
    void SetAnserExt(const Variant& record);
    Variant TitleExt() const;
    void SetTitleExt(const Variant& record);
    Variant HintExt() const;
    void SetHintExt(const Variant& record);

    Variant Cross() const; // array of Long; rebuilt by GetCross

    std::string SlidePath() const { return data_.SlidePath; }
    void SetSlidePath(const std::string& path) { data_.SlidePath = path; }
    bool Saved() const { return data_.Saved; }
    void SetSaved(bool saved) { data_.Saved = saved; }
    int32_t Version() const { return data_.version; }
    // Everything the slide's lists and records hold, summed.
    HeldAmount Held() const;

    // ---- structure ----
    int BlockAdd();   // the new block's number
    void BlockRemove();  // the last block with its questions and answers
    int QuestAdd(int block); // global number of the new question; 0 when the block does not exist
    int AnserAdd(int block);
    int QuestRemove(int block); // new upper bound of the question list; 0 when nothing was removed
    int AnserRemove(int block);
    int Label0Add(); // the new label's number; 0 while no game type is set
    int Label1Add();
    int Label0Remove(); // the new label count
    int Label1Remove();
    void Clear(); // removes every block
    // Resets to a new slide from params; keeps version, Saved and SlidePath.
    void FileNew(const ParameterSet& params);
    void ResetArrays();
    void InitArrays();
    // Copies params into the slide without the change rule (a new slide's starting values).
    void ApplyParameters(const ParameterSet& params);

    // ---- queries ----
    int BlockCount() const;
    int32_t QuestCount(int block) const;
    int32_t AnserCount(int block) const;
    int LabelCount(int mode) const;
    int GetQuestNumber() const;
    int GetAnserNumber() const;
    int GetFirstQuestIndex(int block) const;
    int GetFirstAnserIndex(int block) const;
    void GetQuestIndexes(int questIndex, int& block, int& episode) const;
    void GetAnserIndexes(int anserIndex, int& block, int& episode) const;
    void GetCross();

    // Folder of SlidePath with its trailing separator ("" for a slide never saved), picture base
    // names and paths without an extension.
    std::string SubPath() const;
    static std::string PGroundName();
    static std::string PQuestName(int block, int episode);
    static std::string PAnserName(int block, int episode);
    std::string PGroundPath() const;
    std::string PQuestPath(int block, int episode) const;
    std::string PAnserPath(int block, int episode) const;

    // ---- slide file ----
    // Defined with the slide file reader and writer.
    bool Store(const std::string& path);
    bool Read(const std::string& path);
    // The slide file's byte layout lives in document/slide_file.h.
    friend class SlideFile;

private:
    // The fields in their file order (the file code reads and writes them directly).
    struct Fields {
        int32_t version = kSlideVersion;
        Variant CProp;
        Variant TProp;
        Variant QuestCount;
        Variant QuestPos;
        Variant QuestText;
        Variant AnserCount;
        Variant AnserPos;
        Variant AnserText;
        Variant Cross;
        Variant INFIS;
        Variant TitleText;
        Variant TitlePos;
        Variant TitleExt;
        Variant LabelText[2];
        Variant LabelPos[2];
        Variant LabelExt[2];
        Variant HintExt;
        Variant QuestExt;
        Variant AnserExt;
        std::string SlidePath;
        bool Saved = true;
    };

    enum class ElementKind { Quest, Anser };
    // The lists of one element kind, so questions and answers share their code.
    struct ElementLists {
        ElementKind kind;
        Variant& count;
        Variant& pos;
        Variant& text;
    };
    ElementLists Quests() { return {ElementKind::Quest, data_.QuestCount, data_.QuestPos, data_.QuestText}; }
    ElementLists Ansers() { return {ElementKind::Anser, data_.AnserCount, data_.AnserPos, data_.AnserText}; }

    // Running totals of one kind's counts: entry b holds the elements of blocks 1..b. Kept beside the
    // fields and rebuilt on the first query after the counts change, so the index queries take constant
    // (first index) or logarithmic (block of an element) time instead of walking every block.
    struct RunningTotals {
        std::vector<int64_t> sums{0};
        bool ascending = true; // no negative count (a damaged list in memory); else the queries walk
    };
    struct IndexTotals {
        RunningTotals quests, ansers;
        bool valid = false;
    };
    void CountsChanged() { totals_.valid = false; }
    const RunningTotals& Totals(ElementKind kind) const;

    void Touch(bool equal) { data_.Saved = data_.Saved && equal; }
    void SetRecord(Variant& field, const Variant& record);
    void SetInfisElement(int index, const Variant& stored);
    void SetListRecord(Variant& list, int index, const Variant& record);
    void SetElementText(Variant& list, int index, const std::string& plainText);
    void WritePos(Variant& list, int index, std::initializer_list<int32_t> values);
    int ElementAdd(ElementLists lists, int block);
    int ElementRemove(ElementLists lists, int block);
    int LabelAdd(int mode);
    int LabelRemove(int mode);

    static int32_t CountAt(const Variant& counts, int block);
    static RunningTotals SumCounts(const Variant& counts);
    int FirstIndex(ElementKind kind, int block) const;
    void Indexes(ElementKind kind, int index, int& block, int& episode) const;
    static bool ValidMode(int mode) { return mode == 0 || mode == 1; }

    Fields data_;
    mutable IndexTotals totals_;
};
