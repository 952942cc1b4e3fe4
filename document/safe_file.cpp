#include "document/safe_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define T44ED_HAVE_FSYNC 1
#endif

namespace {

WriteChunkHook& Hook()
{
    static WriteChunkHook hook;
    return hook;
}

// Chunked so that a failure can strike part-way through a file, as a full disk would.
constexpr std::size_t kChunk = 4096;

} // namespace

void SetWriteChunkHook(WriteChunkHook hook)
{
    Hook() = std::move(hook);
}

std::string TemporaryPathFor(const std::string& path)
{
    return path + ".t44tmp";
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes)
{
    namespace fs = std::filesystem;
    bytes.clear();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(fs::path(path), ec))
        return false;
    const auto size = fs::file_size(fs::path(path), ec);
    if (ec || size > maxBytes)
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // The file may have changed size between the stat and the read: take what is there, bounded.
    bool ok = got == bytes.size();
    if (ok && std::fgetc(f) != EOF)
        ok = false;
    std::fclose(f);
    if (!ok)
        bytes.clear();
    return ok;
}

bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return false;
    std::error_code ec;
    // Replace what a link points to, not the link itself.
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec))
        return false;
    const std::string temp = TemporaryPathFor(target.string());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = true;
    for (std::size_t offset = 0; ok && offset < bytes.size(); offset += kChunk) {
        const std::size_t length = std::min(kChunk, bytes.size() - offset);
        if (Hook() && !Hook()(offset, length)) {
            ok = false;
            break;
        }
        ok = std::fwrite(bytes.data() + offset, 1, length, f) == length;
    }
    if (ok)
        ok = std::fflush(f) == 0;
#ifdef T44ED_HAVE_FSYNC
    if (ok)
        ok = ::fsync(::fileno(f)) == 0;
#endif
    if (std::fclose(f) != 0)
        ok = false;
    if (ok) {
        // The replaced file keeps its permissions.
        const auto old = fs::status(target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(fs::path(temp), old.permissions(), ec);
        fs::rename(fs::path(temp), target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(fs::path(temp), ec);
    return ok;
}
