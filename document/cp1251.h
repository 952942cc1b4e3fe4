#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Windows-1251 is the single-byte charset of every text a slide or parameter file carries.
// Texts live as UTF-8 in memory and cross to Windows-1251 only when written or decoded.

constexpr uint8_t kUnmappableCode = 63; // "?"
constexpr uint8_t kByteWithoutCharacter = 0x98; // the one code of the charset that stands for no character

// The Windows-1251 code of a Unicode character, or -1 when the charset has none.
int Cp1251Code(char32_t ch);
// The character of a Windows-1251 code; 0x98 has none and gives "?".
char32_t Cp1251Char(uint8_t code);

// One byte per character; characters without a code (and malformed UTF-8 bytes) become "?".
std::string Utf8ToCp1251(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& bytes);
// The text in the charset when it reads back as the same text: well-formed UTF-8 whose every character has
// a code. Nothing otherwise.
std::optional<std::string> Utf8ToCp1251Exactly(const std::string& utf8);

// UTF-8 helpers shared by the text codec. Malformed bytes decode to one "?" each.
std::u32string Utf8ToCodePoints(const std::string& utf8);
void AppendUtf8(std::string& out, char32_t ch);

// The characters of a text that the charset cannot store, each once, in the order they appear.
std::u32string UnstorableCharacters(const std::string& utf8);
// What a teacher would type instead of a common character the charset lacks ("×" → "x",
// "−" → "-"); empty when there is no plain stand-in.
std::string PlainStandIn(char32_t ch);
