#pragma once
#include "document/variant.h"

// Elements of a format record (QuestExt, AnserExt, TitleExt, HintExt, each LabelExt entry).
namespace Fmt {
inline constexpr int FN = 0; // font name, text
inline constexpr int FS = 1; // size in points, Currency (10.5 allowed)
inline constexpr int FB = 2; // bold 0/1
inline constexpr int FI = 3; // italic 0/1
inline constexpr int CH = 4; // Windows charset
inline constexpr int FC = 5; // text colour 0x00BBGGRR
inline constexpr int BC = 6; // back colour, -1 = none
inline constexpr int Count = 7;
} // namespace Fmt

// Elements of a position record, canvas pixels. Labels and the title use Left and Top only.
namespace Pos {
inline constexpr int Left = 0;
inline constexpr int Top = 1;
inline constexpr int Width = 2;
inline constexpr int Height = 3;
inline constexpr int Count = 4;
} // namespace Pos

// Elements of the INFIS (input-field) record; 0..6 are laid out as in a format record.
namespace Infis {
inline constexpr int FN = 0;
inline constexpr int FS = 1;
inline constexpr int FB = 2;
inline constexpr int FI = 3;
inline constexpr int CH = 4;
inline constexpr int FC = 5;
inline constexpr int BC = 6;
inline constexpr int Look3D = 7;
inline constexpr int FieldFrame = 8;
inline constexpr int IgnoreCase = 9;
inline constexpr int InputLang = 10;
inline constexpr int Spaces = 11;
inline constexpr int FieldWidth = 12;
inline constexpr int Unused13 = 13; // never set: Empty in a new slide
inline constexpr int Unused14 = 14; // 0, never read
inline constexpr int Count = 15;
} // namespace Infis

inline constexpr int32_t kNoBackColor = -1;

// (0, 0, 0, 0) as Currency.
Variant NewPos();
// "Arial", 10.5, 1, 0, 204, 0, -1: the name as text, the rest Currency.
Variant NewFormat();
// "Arial", 10.5, 1, 0, 204, 0, 16777215, 0, 1, 1, 1049, 0, 0, Empty, 0.
Variant NewINFIS();
// A record of text element 0 and Currency elements 1.. from whole numbers (font size as given).
Variant MakeFormat(const std::string& fontName, double size, int32_t bold, int32_t italic, int32_t charset,
                   int32_t foreColor, int32_t backColor);

// A position element (or any record element) as a whole number, whatever kind holds it:
// numbers round halves to even, texts holding numbers convert, anything else is 0.
int32_t RecordLong(const Variant& record, int index);
double RecordDouble(const Variant& record, int index);
std::string RecordText(const Variant& record, int index);
