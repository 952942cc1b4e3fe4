#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Whole-file reading and crash-safe writing shared by the slide, settings and parameter files.

// Reads the whole file. False when it is missing, is not a regular file, cannot be read, is larger than
// maxBytes (readers never need to hold more than a bounded file in memory) or there is no memory for it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes = 64u << 20);

// A file's bytes in a buffer that is not cleared before the read fills it (for the slide, read often).
struct FileBuffer {
    std::unique_ptr<uint8_t[]> data;
    std::size_t size = 0;
};
bool ReadWholeFile(const std::string& path, FileBuffer& bytes, std::size_t maxBytes = 64u << 20);

// Writes bytes to a temporary file of its own, created beside the target, flushes it to disk, renames it
// over the target and syncs the folder, so a finished save survives a power cut. Writers saving the same
// target at once each rename a whole file: the last one wins whole. A link is written through to what it
// points to; a target that exists and is not a regular file (a folder, a FIFO, a device) is refused. On any
// failure the temporary file is removed, the previous target stays whole and the result is false.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);

// A write beyond the process's file-size limit must fail like a full disk instead of killing the program
// (SIGXFSZ): call once at start.
void IgnoreFileSizeLimitSignal();

// Whether a file name is one of WriteFileSafely's temporary files (tests check none is left behind).
bool IsTemporaryFileName(const std::string& fileName);

// Test seam for WriteFileSafely: called before each chunk goes to the temporary file with the offset
// and length of the chunk; returning false makes that write fail. An empty hook restores normal writing.
using WriteChunkHook = std::function<bool(std::size_t offset, std::size_t length)>;
void SetWriteChunkHook(WriteChunkHook hook);
