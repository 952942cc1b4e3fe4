/*
 * Implements the out-of-line parts of the little-endian reader and writer. A read failure is
 * recorded once, and the first kind and offset are the ones kept. The failing paths always return
 * false, so the inline readers can pass their result straight back. The writer appends each
 * number's bytes lowest first and can later overwrite a 32-bit value in place.
 */
#include "document/byte_stream.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

// Running out of bytes is reported at the end of the data, not where the read started. A stream
// that has already failed keeps its first failure.
bool ByteReader::TakeFailed()
{
    if (!Failed())
        Fail(ReadFailure::Truncated, size_);
    return false;
}

void ByteReader::Fail(ReadFailure kind, std::size_t offset, std::string detail)
{
    if (Failed() || kind == ReadFailure::None)
        return;
    failure_ = kind;
    failOffset_ = offset;
    failDetail_ = std::move(detail);
}

// ReadLE copies bytes straight into the value, which gives the file's numbers only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "the readers copy little-endian numbers as they are");

bool ByteReader::ReadBytes(std::size_t n, std::string& out)
{
    const uint8_t* p;
    if (!Take(n, p))
        return false;
    out.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool ByteReader::TakeElementsFailed(std::size_t count, std::size_t at)
{
    // A stream that has already failed keeps its earlier reason, and the call still fails. Example
    // of the budget: a 100-byte file may declare 1124 elements in all.
    if (!Failed() && count > elementsLeft_)
        Fail(ReadFailure::BadValue, at, "more array elements than a file of " + std::to_string(size_) + " bytes may hold");
    return false;
}

namespace {
template <typename U>
void StoreLE(std::vector<uint8_t>& out, U v)
{
    uint8_t le[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
        le[i] = static_cast<uint8_t>(v >> (8 * i));
    out.insert(out.end(), le, le + sizeof(U));
}
} // namespace

void ByteWriter::WriteU16(uint16_t v) { StoreLE<uint16_t>(bytes_, v); }
// Signed values go through the unsigned type of the same width, so the shifts work on their
// two's-complement bits. For example, -1 written as I16 becomes 0xFF 0xFF.
void ByteWriter::WriteI16(int16_t v) { StoreLE<uint16_t>(bytes_, static_cast<uint16_t>(v)); }
void ByteWriter::WriteI32(int32_t v) { StoreLE<uint32_t>(bytes_, static_cast<uint32_t>(v)); }
void ByteWriter::WriteI64(int64_t v) { StoreLE<uint64_t>(bytes_, static_cast<uint64_t>(v)); }

void ByteWriter::WriteF32(float v)
{
    uint32_t u;
    // The float's bit pattern is stored exactly as it is.
    std::memcpy(&u, &v, 4);
    StoreLE<uint32_t>(bytes_, u);
}

void ByteWriter::WriteF64(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    StoreLE<uint64_t>(bytes_, u);
}

void ByteWriter::WriteBytes(const std::string& s)
{
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void ByteWriter::WriteBytes(const uint8_t* p, std::size_t n)
{
    bytes_.insert(bytes_.end(), p, p + n);
}

void ByteWriter::PatchI32(std::size_t offset, int32_t v)
{
    // An offset that does not have four written bytes after it leaves the buffer unchanged.
    if (offset + 4 > bytes_.size())
        return;
    const uint32_t u = static_cast<uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}
