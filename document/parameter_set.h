#pragma once
#include "document/variant.h"

#include <span>

// Element indexes of the parameter-set arrays. QuestParams and AnserParams share one layout;
// elements 0..6 of the record-like arrays are a format record (Fmt::FN .. Fmt::BC).
namespace ElemP {
inline constexpr int Align = 7;
inline constexpr int Inter = 8;
inline constexpr int Width = 9;
inline constexpr int Height = 10;
inline constexpr int AutoW = 11;
inline constexpr int AutoH = 12;
inline constexpr int BorderX = 13;
inline constexpr int BorderY = 14;
inline constexpr int BlendT = 15;
inline constexpr int Type = 16;
inline constexpr int Count = 17;
} // namespace ElemP

namespace TitleP {
inline constexpr int Left = 7;
inline constexpr int Top = 8;
inline constexpr int Count = 9;
} // namespace TitleP

namespace DefisP {
inline constexpr int HasQuest = 0;
inline constexpr int DefisQuestX = 1;
inline constexpr int DefisQuestY = 2;
inline constexpr int DefisAnserL = 3;
inline constexpr int DefisAnserR = 4;
inline constexpr int DefisAnserT = 5;
inline constexpr int DefisAnserX = 6;
inline constexpr int DefisAnserY = 7;
inline constexpr int DefisT = 8;
inline constexpr int RunDefis = 9;
inline constexpr int DefisX = 10;
inline constexpr int DefisY = 11;
inline constexpr int HDeltaY = 12;
inline constexpr int Count = 13;
} // namespace DefisP

// 0..14 are the INFIS record (Infis::FN .. Infis::Unused14).
namespace InfisP {
inline constexpr int NextLeft = 15;
inline constexpr int NextTop = 16;
inline constexpr int InputHintLeft = 17;
inline constexpr int InputHintTop = 18;
inline constexpr int InputHintWidth = 19;
inline constexpr int InputHintHeight = 20;
inline constexpr int Count = 21;
} // namespace InfisP

namespace FrameP {
inline constexpr int TouchColor = 0;
inline constexpr int HintColor = 1;
inline constexpr int RightColor = 2;
inline constexpr int WrongColor = 3;
inline constexpr int SelectColor = 4;
inline constexpr int CloseBackColor = 5;
inline constexpr int CloseColor = 6;
inline constexpr int Border1 = 7;
inline constexpr int Border2 = 8;
inline constexpr int CloseBorder = 9;
inline constexpr int TouchBorder = 10;
inline constexpr int Count = 11;
} // namespace FrameP

namespace SlideP {
inline constexpr int SlideColor = 0;
inline constexpr int Extra84 = 1;
inline constexpr int Extra85 = 2;
inline constexpr int Extra86 = 3;
inline constexpr int UseIdleQ = 4;
inline constexpr int UseIdleA = 5;
inline constexpr int UseIdleH = 6;
inline constexpr int UseRunQ = 7;
inline constexpr int UseRunA = 8;
inline constexpr int UseRunH = 9;
inline constexpr int OutSpace = 10;
inline constexpr int UseRight = 11;
inline constexpr int RightAuto = 12;
inline constexpr int RightLeft = 13;
inline constexpr int RightTop = 14;
inline constexpr int RightWidth = 15;
inline constexpr int RightHeight = 16;
inline constexpr int IdleQuest = 17; // 17..24 are texts
inline constexpr int IdleAnser = 18;
inline constexpr int IdleHint = 19;
inline constexpr int RunQuest = 20;
inline constexpr int RunAnser = 21;
inline constexpr int RunHint = 22;
inline constexpr int RightText = 23;
inline constexpr int WrongText = 24;
inline constexpr int Count = 25;
} // namespace SlideP

enum class ParamArray { Quest, Anser, Title, Label, Defis, Infis, Hint, Frame, Slide };

// The values a new slide starts from. The editor owns one for its whole run; parameter files
// replace it. Each member is an array of Variant in the order and kinds the files carry: element 0
// of the record-like arrays a text, element 1 Currency, SlideParams 17..24 texts, the rest Long.
// Arrays read from a file are taken as stored, so any of them may be shorter than the factory one.
struct ParameterSet {
    Variant QuestParams;
    Variant AnserParams;
    Variant DefisParams;
    Variant InfisParams;
    Variant TitleParams;
    Variant LabelParams;
    Variant HintParams;
    Variant FrameParams;
    Variant SlideParams;

    const Variant& Array(ParamArray which) const;
    Variant& Array(ParamArray which);
    // Element index of one array; Empty when missing.
    Variant Value(ParamArray which, int index) const { return Array(which).Item(index); }
    // Everything the nine arrays hold, summed.
    HeldAmount Held() const;
};

// The factory parameter set.
ParameterSet FactoryParameters();

// Which parameter element feeds a property of a new slide. CP::SlideColor is listed (parameter
// files carry it) but a new slide does not take it.
struct PropertyParameter {
    int index; // CProp or TProp index
    ParamArray array;
    int element;
};
std::span<const PropertyParameter> CPropParameterMap();
std::span<const PropertyParameter> TPropParameterMap();
