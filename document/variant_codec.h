#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "document/byte_stream.h"
#include "document/variant.h"

// The self-describing byte form of a Variant shared by the slide, settings and parameter files:
// a 16-bit type code, then the data; an array is 0x2000 + element code, a 16-bit dimension count,
// per dimension a 32-bit element count and lower bound, then the elements (whole values for arrays
// of Variant, bare data otherwise). Texts are single-byte Windows-1251 on disk, UTF-8 in memory.

// Arrays of arrays deeper than this are refused; the files nest three levels at most.
constexpr int kMaxVariantDepth = 32;

// Reads one value. On any failure (bytes run out, an unknown type code, a count larger than the
// remaining bytes can hold or than the reader's element budget allows, nesting too deep, more than one
// dimension, memory exhausted) the reader is marked failed, value is left Empty and the result is false.
// Allocation stays proportional to the size of the file the reader covers, over all values read from it.
bool ReadVariant(ByteReader& in, Variant& value);
// The same, and for a list of Variant read in its compact form its section checksum (see SectionChecksum),
// gathered while reading; nullopt for other values, which the caller sums itself.
bool ReadVariant(ByteReader& in, Variant& value, std::optional<int32_t>& sectionChecksum);

// A text without a type code: 16-bit length, then the single-byte characters.
bool ReadTextData(ByteReader& in, std::string& utf8);

// An array of Empty or Null elements is written as an array of Variant holding them (the same values, two
// bytes each), so that a file never declares more elements than its bytes allow.
void WriteVariant(ByteWriter& out, const Variant& value);
// Texts longer than 65 535 single-byte characters are cut to that length.
void WriteTextData(ByteWriter& out, const std::string& utf8);


// The 16-byte magic every one of the editor's files begins with.
extern const char kFileMagic[16];
bool ReadMagic(ByteReader& in);
void WriteMagic(ByteWriter& out);
