#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Why a read stopped: the bytes ran out, a value read well but is not acceptable, the file is foreign, or
// there was not enough memory to hold what it holds.
enum class ReadFailure { None, Truncated, BadValue, WrongMagic, OutOfMemory };

// Little-endian primitives over a byte buffer. The reader never reads past the end: a read that does not
// fit marks the stream truncated at the end of the data and every later read fails too.
//
// The reader also carries the one element budget of the file it reads: every array element any section of
// the file declares is taken from it, so what a file can make the program hold stays in proportion to the
// file's bytes however its values nest or repeat (elements without data take no bytes of their own).
class ByteReader {
public:
    // Array elements a file of that many bytes may declare in all.
    static constexpr std::size_t ElementBudgetFor(std::size_t bytes) { return bytes + kElementBudgetSlack; }

    ByteReader(const uint8_t* data, std::size_t size)
        : data_(data), size_(size), elementsLeft_(ElementBudgetFor(size)) {}
    explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    bool ReadU8(uint8_t& v) { return ReadLE(v); }
    bool ReadI16(int16_t& v) { return ReadLE(v); }
    bool ReadU16(uint16_t& v) { return ReadLE(v); }
    bool ReadI32(int32_t& v) { return ReadLE(v); }
    bool ReadI64(int64_t& v) { return ReadLE(v); }
    bool ReadF32(float& v) { return ReadLE(v); }
    bool ReadF64(double& v) { return ReadLE(v); }
    bool ReadBytes(std::size_t n, std::string& out);
    // The next n bytes in place (valid while the data is).
    bool ReadRaw(std::size_t n, const uint8_t*& p) { return Take(n, p); }
    // The next n bytes without taking them, or nullptr when they are not there or the stream has failed
    // (for checking a well-formed run at once; the caller reads the careful way, which reports, otherwise).
    const uint8_t* Peek(std::size_t n) const { return !Failed() && n <= size_ - pos_ ? data_ + pos_ : nullptr; }
    // The data at an offset already read past (for copying what was read in place).
    const uint8_t* DataAt(std::size_t offset) const { return data_ + offset; }
    bool Skip(std::size_t n)
    {
        const uint8_t* p;
        return Take(n, p);
    }

    // Takes count elements from the budget; when they do not fit, fails the stream at offset `at`.
    bool TakeElements(std::size_t count, std::size_t at)
    {
        if (Failed() || count > elementsLeft_)
            return TakeElementsFailed(count, at);
        elementsLeft_ -= count;
        return true;
    }
    std::size_t ElementsLeft() const { return elementsLeft_; }

    // Where the stream stands (offset and budget), to step back to after looking ahead; only for a stream
    // that has not failed since.
    struct Mark {
        std::size_t pos;
        std::size_t elementsLeft;
    };
    Mark Here() const { return {pos_, elementsLeft_}; }
    void Rewind(const Mark& mark)
    {
        pos_ = mark.pos;
        elementsLeft_ = mark.elementsLeft;
    }

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return size_ - pos_; }
    std::size_t Size() const { return size_; }
    bool AtEnd() const { return pos_ == size_; }
    bool Failed() const { return failure_ != ReadFailure::None; }
    ReadFailure Failure() const { return failure_; }
    // Offset of the read that failed, and what was wrong there (meaningful once Failed()).
    std::size_t FailOffset() const { return failOffset_; }
    const std::string& FailDetail() const { return failDetail_; }

    // Marks the stream failed at offset; the first failure is the one kept.
    void Fail(ReadFailure kind, std::size_t offset, std::string detail = {});

private:
    static constexpr std::size_t kElementBudgetSlack = 1024;

    bool Take(std::size_t n, const uint8_t*& p)
    {
        if (Failed() || n > size_ - pos_)
            return TakeFailed();
        p = data_ + pos_;
        pos_ += n;
        return true;
    }
    bool TakeFailed();
    bool TakeElementsFailed(std::size_t count, std::size_t at);
    template <typename T>
    bool ReadLE(T& v)
    {
        const uint8_t* p = nullptr;
        if (!Take(sizeof(T), p))
            return false;
        std::memcpy(&v, p, sizeof(T)); // the files and this program are little-endian
        return true;
    }

    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t elementsLeft_;
    ReadFailure failure_ = ReadFailure::None;
    std::size_t failOffset_ = 0;
    std::string failDetail_;
};

class ByteWriter {
public:
    void WriteU8(uint8_t v) { bytes_.push_back(v); }
    void WriteI16(int16_t v);
    void WriteU16(uint16_t v);
    void WriteI32(int32_t v);
    void WriteI64(int64_t v);
    void WriteF32(float v);
    void WriteF64(double v);
    void WriteBytes(const std::string& s);
    void WriteBytes(const uint8_t* p, std::size_t n);
    void Reserve(std::size_t n) { bytes_.reserve(n); }

    // Overwrites 4 bytes already written (for values known only after what follows them).
    void PatchI32(std::size_t offset, int32_t v);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
