#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/file_problem.h"
#include "document/section_checksum.h"
#include "document/variant.h"

class TAGame;

// The slide file "Index.qpk": magic, the identifier in plain text, the version, the numeric and text
// property sections under one running checksum (C1 after CProp, C2 after TProp), then twenty value
// sections each preceded by its own checksum. TAGame::Store and TAGame::Read are built on this.
class SlideFile {
public:
    // Names of the twenty value sections in file order ("Cross", "QuestCount", ..., "HintExt").
    static const char* const kSectionNames[20];

    // What Store does to the document before writing: a fresh identifier when TProp[0] is not a valid
    // one, the default subtitle when TProp[1] is empty (both outside the change rule), Cross rebuilt.
    static void PrepareForStore(TAGame& doc);

    // The bytes of doc as version 1031. False when a property does not fit the running checksum's
    // 32-bit arithmetic (such a file could not be read back), with problem saying which.
    static bool Encode(const TAGame& doc, std::vector<uint8_t>& bytes, FileProblem* problem = nullptr);

    // Replaces doc's content (and version) with the file's; Saved and SlidePath are not touched. On any
    // failure (running out of memory included) doc is left exactly as it was and problem tells where the
    // file broke. Without checkIdentifier the identifier is taken as the bytes hold it (the editor's own
    // snapshots).
    static bool Decode(TAGame& doc, const uint8_t* data, std::size_t size, FileProblem* problem = nullptr,
                       bool checkIdentifier = true);

    // Checksum seed of a file version: -1 for version 1, -2 for 1031, the version itself otherwise.
    static int32_t Seed(int32_t version);

private:
    static bool DecodeFields(TAGame& doc, const uint8_t* data, std::size_t size, FileProblem* problem,
                             bool checkIdentifier);
};

