#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whole-file reading and crash-safe writing shared by the slide, settings and parameter files.

// Reads the whole file. False when it is missing, is not a regular file, cannot be read or is larger
// than maxBytes (readers never need to hold more than a bounded file in memory).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes = 64u << 20);

// Writes bytes to a temporary file in the target's folder, flushes it to disk and renames it over the
// target. On any failure the temporary file is removed, the previous target stays whole and the result
// is false.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);

// Test seam for WriteFileSafely: called before each chunk goes to the temporary file with the offset
// and length of the chunk; returning false makes that write fail. An empty hook restores normal writing.
using WriteChunkHook = std::function<bool(std::size_t offset, std::size_t length)>;
void SetWriteChunkHook(WriteChunkHook hook);

// The temporary file WriteFileSafely uses for a target (exposed so tests can check it is cleaned up).
std::string TemporaryPathFor(const std::string& path);
