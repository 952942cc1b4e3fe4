/*
 * Builds the factory parameter set, gives indexed access to its nine Variant arrays, and lists
 * which array element feeds each slide property. Array maps a ParamArray to its member through one
 * switch that both overloads share, and Held sums over all nine members. FactoryParameters fills
 * each array to the length its namespace Count names; LabelParams and HintParams are the exception
 * and hold only the seven-element format record. The two tables pair CProp and TProp indexes with
 * an array and element, and are handed out as spans.
 */
#include "document/parameter_set.h"

#include "document/properties.h"

#include <string>

namespace {

// Each value becomes its own Long item in an array of Variant kind, the same array form RecordLike
// uses for its mixed kinds.
Variant Longs(std::initializer_list<int32_t> values)
{
    Variant a = Variant::Array(VarKind::Variant);
    for (int32_t v : values)
        a.Append(Variant::Long(v));
    return a;
}

// Font name, size, then whole numbers.
Variant RecordLike(double size, std::initializer_list<int32_t> rest)
{
    Variant a = Variant::Array(VarKind::Variant);
    // Element 0 is always this font text and element 1 the size as Currency, so the whole numbers
    // start at index 2.
    a.Append(Variant::Text("Arial"));
    a.Append(Variant::Currency(size));
    for (int32_t v : rest)
        a.Append(Variant::Long(v));
    return a;
}

} // namespace

const Variant& ParameterSet::Array(ParamArray which) const
{
    switch (which) {
    case ParamArray::Quest: return QuestParams;
    case ParamArray::Anser: return AnserParams;
    case ParamArray::Title: return TitleParams;
    case ParamArray::Label: return LabelParams;
    case ParamArray::Defis: return DefisParams;
    case ParamArray::Infis: return InfisParams;
    case ParamArray::Hint: return HintParams;
    case ParamArray::Frame: return FrameParams;
    // Slide breaks out to share the final return, which also serves any ParamArray value outside
    // the enumerators.
    case ParamArray::Slide: break;
    }
    return SlideParams;
}

Variant& ParameterSet::Array(ParamArray which)
{
    // The const overload does the lookup. Casting the result back is valid because the member
    // belongs to this non-const object.
    return const_cast<Variant&>(static_cast<const ParameterSet&>(*this).Array(which));
}

HeldAmount ParameterSet::Held() const
{
    HeldAmount held;
    // The nine members in file order. ::Held calls the free function, not this member.
    for (const Variant* array : {&QuestParams, &AnserParams, &DefisParams, &InfisParams, &TitleParams, &LabelParams,
                                 &HintParams, &FrameParams, &SlideParams})
        held += ::Held(*array);
    return held;
}

ParameterSet FactoryParameters()
{
    ParameterSet p;
    // The 2 record entries plus 15 numbers give ElemP::Count, 17 elements. AnserParams copies it
    // whole.
    p.QuestParams = RecordLike(10.5, {1, 0, 204, 0, 16777215, 2, 0, 60, 27, 1, 1, 4, 4, 0, 0});
    p.AnserParams = p.QuestParams;
    // 2 + 7 = 9 elements, which is TitleP::Count.
    p.TitleParams = RecordLike(16, {0, 0, 204, 9225471, -1, 20, 9});
    // Only the seven-element format record; HintParams copies it.
    p.LabelParams = RecordLike(10.5, {1, 0, 204, 0, 14286847});
    p.HintParams = p.LabelParams;
    // 13 entries, which is DefisP::Count.
    p.DefisParams = Longs({1, 60, 120, 60, 60, 180, 1, 1, 340, 0, 8, 4, 6});
    // 2 + 19 = 21 elements, which is InfisP::Count.
    p.InfisParams = RecordLike(10.5, {1, 0, 204, 0, 16777215, 0, 0, 1, 1049, 0, 200, 21, 0, 0, 0, 0, 0, 100, 19});
    // 11 entries, which is FrameP::Count.
    p.FrameParams = Longs({10485952, 16744448, 15761408, 255, 33023, 14739949, 0, 3, 4, 1, 2});
    // These 17 Longs fill indexes 0..16, so the texts appended below start at SlideP::IdleQuest,
    // 17.
    p.SlideParams = Longs({2113648, 2200, 450, 300, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 100, 27});
    // Eight texts fill 17..24: six empty ones, then the texts for RightText at 23 and WrongText at
    // 24.
    for (const char* text : {"", "", "", "", "", "", "Верно", "Неправильно"})
        p.SlideParams.Append(Variant::Text(text));
    return p;
}

namespace {

using PA = ParamArray;

// Element numbers are written out instead of taken from FrameP, DefisP and the others, but each
// agrees with those constants; for example, HintColor maps to Frame 1. A layout change must update
// both.
constexpr PropertyParameter kCPropMap[] = {
    {CP::HintColor, PA::Frame, 1}, {CP::RightColor, PA::Frame, 2}, {CP::WrongColor, PA::Frame, 3},
    {CP::SelectColor, PA::Frame, 4}, {CP::TouchColor, PA::Frame, 0}, {CP::Border1, PA::Frame, 7},
    {CP::Border2, PA::Frame, 8},
    {CP::HasQuest, PA::Defis, 0}, {CP::DefisQuestX, PA::Defis, 1}, {CP::DefisQuestY, PA::Defis, 2},
    {CP::DefisAnserT, PA::Defis, 5}, {CP::DefisAnserL, PA::Defis, 3}, {CP::DefisAnserR, PA::Defis, 4},
    {CP::DefisAnserX, PA::Defis, 6}, {CP::DefisAnserY, PA::Defis, 7}, {CP::DefisT, PA::Defis, 8},
    {CP::DefisX, PA::Defis, 10}, {CP::DefisY, PA::Defis, 11}, {CP::RunDefis, PA::Defis, 9},
    {CP::HDeltaY, PA::Defis, 12},
    {CP::UseIdleQ, PA::Slide, 4}, {CP::UseIdleA, PA::Slide, 5}, {CP::UseIdleH, PA::Slide, 6},
    {CP::UseRunH, PA::Slide, 9}, {CP::UseRunQ, PA::Slide, 7}, {CP::UseRunA, PA::Slide, 8},
    {CP::OutSpace, PA::Slide, 10}, {CP::UseRight, PA::Slide, 11}, {CP::RightAuto, PA::Slide, 12},
    {CP::RightLeft, PA::Slide, 13}, {CP::RightTop, PA::Slide, 14}, {CP::RightWidth, PA::Slide, 15},
    {CP::RightHeight, PA::Slide, 16},
    {CP::QuestType, PA::Quest, 16}, {CP::QuestAutoW, PA::Quest, 11}, {CP::QuestAutoH, PA::Quest, 12},
    {CP::QuestWidth, PA::Quest, 9}, {CP::QuestHeight, PA::Quest, 10}, {CP::QuestBorderX, PA::Quest, 13},
    {CP::QuestBorderY, PA::Quest, 14}, {CP::QuestAlign, PA::Quest, 7}, {CP::QuestInter, PA::Quest, 8},
    {CP::QuestBlendT, PA::Quest, 15},
    {CP::AnserType, PA::Anser, 16}, {CP::AnserAutoW, PA::Anser, 11}, {CP::AnserAutoH, PA::Anser, 12},
    {CP::AnserWidth, PA::Anser, 9}, {CP::AnserHeight, PA::Anser, 10}, {CP::AnserBorderX, PA::Anser, 13},
    {CP::AnserBorderY, PA::Anser, 14}, {CP::AnserAlign, PA::Anser, 7}, {CP::AnserInter, PA::Anser, 8},
    {CP::AnserBlendT, PA::Anser, 15},
    {CP::CloseBorder, PA::Frame, 9}, {CP::CloseColor, PA::Frame, 6}, {CP::CloseBackColor, PA::Frame, 5},
    {CP::SlideColor, PA::Slide, 0},
    {CP::NextLeft, PA::Infis, 15}, {CP::NextTop, PA::Infis, 16}, {CP::InputHintLeft, PA::Infis, 17},
    {CP::InputHintTop, PA::Infis, 18}, {CP::InputHintWidth, PA::Infis, 19}, {CP::InputHintHeight, PA::Infis, 20},
    {CP::Extra84, PA::Slide, 1}, {CP::Extra85, PA::Slide, 2}, {CP::Extra86, PA::Slide, 3},
    {CP::TouchBorder, PA::Frame, 10},
};

// Text properties come only from SlideParams 17..24. RunAnser is 21 and RunHint is 22, as in
// SlideP, though the table lists them the other way round.
constexpr PropertyParameter kTPropMap[] = {
    {TP::IdleQuest, PA::Slide, 17}, {TP::IdleAnser, PA::Slide, 18}, {TP::IdleHint, PA::Slide, 19},
    {TP::RunQuest, PA::Slide, 20}, {TP::RunHint, PA::Slide, 22}, {TP::RunAnser, PA::Slide, 21},
    {TP::WrongText, PA::Slide, 24}, {TP::RightText, PA::Slide, 23},
};

} // namespace

// The spans view static tables, so they stay valid for the whole run.
std::span<const PropertyParameter> CPropParameterMap() { return kCPropMap; }
std::span<const PropertyParameter> TPropParameterMap() { return kTPropMap; }
