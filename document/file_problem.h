#pragma once
#include <cstddef>
#include <new>
#include <string>

#include "document/byte_stream.h"

// Why one of the editor's files could not be read, precise enough to tell the user where it broke.
struct FileProblem {
    enum class Kind { None, Missing, WrongMagic, Truncated, BadValue, Checksum, OutOfMemory };
    Kind kind = Kind::None;
    std::size_t offset = 0; // byte where the problem was found
    std::string detail;     // what was bad there (a section name for a checksum)

    bool Ok() const { return kind == Kind::None; }
    // One line: "wrong magic", "truncated at byte 70", "checksum of QuestPos failed at byte 1234", ...
    std::string Describe() const;

    static FileProblem FromReader(const ByteReader& in);
    static FileProblem At(Kind kind, std::size_t offset, std::string detail = {});
};

// Runs decode() (which reports into problem itself); running out of memory anywhere in it refuses the file
// with an OutOfMemory problem instead of ending the program.
template <typename Decode>
bool RefuseWhenOutOfMemory(FileProblem* problem, Decode&& decode)
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        if (problem)
            *problem = FileProblem::At(FileProblem::Kind::OutOfMemory, 0);
        return false;
    }
}
