/*
 * Turns reader failures into FileProblem values, and turns those into one-line messages for the
 * user.
 */
#include "document/file_problem.h"

#include <utility>

std::string FileProblem::Describe() const
{
    // Only Truncated, BadValue and Checksum print the offset. WrongMagic and OutOfMemory print
    // neither the offset nor the detail.
    const std::string at = " at byte " + std::to_string(offset);
    const std::string more = detail.empty() ? std::string() : " (" + detail + ")";
    switch (kind) {
    case Kind::None:
        return "ok";
    case Kind::Missing:
        return "cannot read the file" + more;
    case Kind::WrongMagic:
        return "wrong magic";
    case Kind::Truncated:
        // Example: Truncated at offset 70 with an empty detail gives "truncated at byte 70".
        return "truncated" + at + more;
    case Kind::BadValue:
        return "bad value" + at + more;
    case Kind::Checksum:
        // Here detail is the section name, so it goes inside the sentence instead of in
        // parentheses.
        return "checksum of " + detail + " failed" + at;
    case Kind::OutOfMemory:
        return "not enough memory to read it";
    }
    // Reached only for a Kind value outside the enumerators.
    return "unreadable";
}

FileProblem FileProblem::FromReader(const ByteReader& in)
{
    switch (in.Failure()) {
    case ReadFailure::None:
        return {};
    case ReadFailure::Truncated:
        return At(Kind::Truncated, in.FailOffset(), in.FailDetail());
    case ReadFailure::BadValue:
        return At(Kind::BadValue, in.FailOffset(), in.FailDetail());
    case ReadFailure::WrongMagic:
        // A magic failure keeps its offset but drops any detail.
        return At(Kind::WrongMagic, in.FailOffset());
    case ReadFailure::OutOfMemory:
        return At(Kind::OutOfMemory, in.FailOffset(), in.FailDetail());
    }
    // A ReadFailure value outside the listed cases is reported as no problem.
    return {};
}

FileProblem FileProblem::At(Kind kind, std::size_t offset, std::string detail)
{
    FileProblem p;
    p.kind = kind;
    p.offset = offset;
    p.detail = std::move(detail);
    return p;
}
