/*
 * Names the indexes of the slide's two property tables and the game types one of them holds. CP
 * indexes run 0..88 without gaps, then jump to Lock at 95. CP's Count is one past Lock, so a table
 * of Count entries covers every named index. TP names 0, 1 and 7..15, and its Count covers all of
 * them too. The parameter-file code skips QuestType, AnserType and TouchBorder in both directions,
 * writes HDeltaY as a fixed 6, and never applies the four InputHint entries when a file is loaded.
 */
#pragma once

// Indexes of the slide's numeric property table CProp (0..95): CProp(CP::Algorithm).
namespace CP {
// One past Lock (95), so a table sized Count holds every index here, 89..94 included.
inline constexpr int Count = 96;
inline constexpr int Locale = 0;
inline constexpr int Charset = 1;
inline constexpr int Version = 2;
// Holds one of the GameType values 0..3 declared below.
inline constexpr int Algorithm = 3;
inline constexpr int Time5 = 4;
inline constexpr int AddedQuest = 5;
inline constexpr int Shuffle = 6;
inline constexpr int HintColor = 7;
inline constexpr int RightColor = 8;
inline constexpr int WrongColor = 9;
inline constexpr int SelectColor = 10;
inline constexpr int TouchColor = 11;
inline constexpr int Border1 = 12;
inline constexpr int Border2 = 13;
inline constexpr int HasQuest = 14;
inline constexpr int DefisQuestX = 15;
inline constexpr int DefisQuestY = 16;
inline constexpr int DefisAnserT = 17;
inline constexpr int DefisAnserL = 18;
inline constexpr int DefisAnserR = 19;
inline constexpr int DefisAnserX = 20;
inline constexpr int DefisAnserY = 21;
inline constexpr int DefisT = 22;
inline constexpr int DefisX = 23;
inline constexpr int DefisY = 24;
inline constexpr int RunDefis = 25;
inline constexpr int UseNothing = 26;
inline constexpr int ShuffleQ = 27;
// Saved to parameter files as 6 whatever the slide holds, but read back from a file like the other
// entries.
inline constexpr int HDeltaY = 28;
inline constexpr int UseIdleQ = 29;
inline constexpr int UseIdleA = 30;
inline constexpr int UseIdleH = 31;
inline constexpr int UseRunH = 32;
inline constexpr int UseRunQ = 33;
inline constexpr int UseRunA = 34;
inline constexpr int OutSpace = 35;
inline constexpr int UseRight = 36;
inline constexpr int RightAuto = 37;
inline constexpr int RightLeft = 38;
inline constexpr int RightTop = 39;
inline constexpr int RightWidth = 40;
inline constexpr int RightHeight = 41;
inline constexpr int IdleQuestLeft = 42;
inline constexpr int IdleQuestTop = 43;
inline constexpr int IdleAnserLeft = 44;
inline constexpr int IdleAnserTop = 45;
inline constexpr int IdleHintLeft = 46;
inline constexpr int IdleHintTop = 47;
inline constexpr int RunHintLeft = 48;
inline constexpr int RunHintTop = 49;
inline constexpr int RunQuestLeft = 50;
inline constexpr int RunQuestTop = 51;
inline constexpr int RunAnserLeft = 52;
inline constexpr int RunAnserTop = 53;
// Each Anser entry 64..73 sits exactly 10 above its Quest counterpart 54..63; QuestType and
// AnserType are skipped when parameters are saved or loaded.
inline constexpr int QuestType = 54;
inline constexpr int QuestAutoW = 55;
inline constexpr int QuestAutoH = 56;
inline constexpr int QuestWidth = 57;
inline constexpr int QuestHeight = 58;
inline constexpr int QuestBorderX = 59;
inline constexpr int QuestBorderY = 60;
inline constexpr int QuestAlign = 61;
inline constexpr int QuestInter = 62;
inline constexpr int QuestBlendT = 63;
inline constexpr int AnserType = 64;
inline constexpr int AnserAutoW = 65;
inline constexpr int AnserAutoH = 66;
inline constexpr int AnserWidth = 67;
inline constexpr int AnserHeight = 68;
inline constexpr int AnserBorderX = 69;
inline constexpr int AnserBorderY = 70;
inline constexpr int AnserAlign = 71;
inline constexpr int AnserInter = 72;
inline constexpr int AnserBlendT = 73;
inline constexpr int CloseBorder = 74;
inline constexpr int CloseColor = 75;
inline constexpr int CloseBackColor = 76;
inline constexpr int SlideColor = 77;
inline constexpr int NextLeft = 78;
inline constexpr int NextTop = 79;
// 80..83 are saved to parameter files but not applied when a file is loaded.
inline constexpr int InputHintLeft = 80;
inline constexpr int InputHintTop = 81;
inline constexpr int InputHintWidth = 82;
inline constexpr int InputHintHeight = 83;
inline constexpr int Extra84 = 84;
inline constexpr int Extra85 = 85;
inline constexpr int Extra86 = 86;
inline constexpr int NoHints = 87;
// Neither saved to nor loaded from parameter files.
inline constexpr int TouchBorder = 88;
// 89..94 are never set or read; a player may use them.
inline constexpr int Lock = 95;
} // namespace CP

// Game types held in CP::Algorithm.
namespace GameType {
inline constexpr int None = 0;  // "Не задан (ZEDE)"
inline constexpr int A = 1;     // "Игра А (Обычный)"
inline constexpr int Defis = 2; // "Игра Б (DEFIS)"
inline constexpr int Infis = 3; // "Игра В (INFIS)"
} // namespace GameType

// Indexes of the slide's text property table TProp (0..15). 2..6 are only carried through files.
namespace TP {
// Covers indexes 0..15; the unnamed 2..6 still take slots in the table.
inline constexpr int Count = 16;
inline constexpr int GUID = 0;
inline constexpr int Subtitle = 1;
inline constexpr int IdleQuest = 7;
inline constexpr int IdleAnser = 8;
inline constexpr int IdleHint = 9;
inline constexpr int RunQuest = 10;
inline constexpr int RunHint = 11;
inline constexpr int RunAnser = 12;
inline constexpr int WrongText = 13;
inline constexpr int RightText = 14;
inline constexpr int DefisOrder = 15;
} // namespace TP
