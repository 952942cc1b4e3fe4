#include "document/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WriteChunkHook& Hook()
{
    static WriteChunkHook hook;
    return hook;
}

// Chunked so that a failure can strike part-way through a file, as a full disk would. The chunks are large:
// each write call has its own cost in the file system, and 4 KB chunks made storing a 1.5 MB slide 40 % slower.
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr char kTemporarySuffix[] = ".t44tmp";

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Names no other writer (thread or process) picks: a per-process random start, the process id and a count.
std::string UniqueSuffix()
{
    static const uint64_t start = [] {
        std::random_device device;
        return (uint64_t(device()) << 32) ^ device() ^
               uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    static std::atomic<uint64_t> serial{0};
    char text[48];
    std::snprintf(text, sizeof text, ".%ld.%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(start + serial++ * 0x9E3779B97F4A7C15ull));
    return text;
}

// Creates a temporary file that did not exist before, beside target; -1 when none can be made.
int CreateTemporary(const std::filesystem::path& target, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target.string() + UniqueSuffix() + kTemporarySuffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false; // a short write past a size limit ends here with EFBIG
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk. File systems that cannot sync a folder
// say so with EINVAL; that is as good as it gets there.
bool SyncFolder(const std::filesystem::path& folder)
{
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        return true; // a folder we may write but not read cannot be synced by us
    return ::fsync(dir.Get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

} // namespace

void SetWriteChunkHook(WriteChunkHook hook)
{
    Hook() = std::move(hook);
}

void IgnoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool IsTemporaryFileName(const std::string& fileName)
{
    return fileName.ends_with(kTemporarySuffix);
}

namespace {

// Reads the whole file into the buffer `allocate(n)` gives (n is one byte more than the file's size, to see
// that it did not grow between the stat and the read; nullptr when there is no memory); the number of
// bytes read, or nothing.
template <typename Allocate>
std::optional<std::size_t> ReadWholeFileInto(const std::string& path, std::size_t maxBytes, Allocate allocate)
{
    if (path.empty())
        return std::nullopt;
    // Non-blocking, so that a FIFO put where a file was expected cannot stall the open; it is refused below.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    const std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    uint8_t* const data = allocate(capacity);
    if (!data)
        return std::nullopt;
    std::size_t got = 0;
    while (got < capacity) {
        const ssize_t n = ::read(file.Get(), data + got, capacity - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got != static_cast<std::size_t>(info.st_size))
        return std::nullopt;
    return got;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes)
{
    bytes.clear();
    const auto got = ReadWholeFileInto(path, maxBytes, [&](std::size_t n) -> uint8_t* {
        try {
            bytes.resize(n);
        } catch (const std::bad_alloc&) {
            bytes = {};
            return nullptr;
        }
        return bytes.data();
    });
    bytes.resize(got.value_or(0));
    return got.has_value();
}

bool ReadWholeFile(const std::string& path, FileBuffer& bytes, std::size_t maxBytes)
{
    bytes = {};
    // Not cleared first: the read fills what is used.
    const auto got = ReadWholeFileInto(path, maxBytes, [&](std::size_t n) {
        bytes.data.reset(new (std::nothrow) uint8_t[n]);
        return bytes.data.get();
    });
    if (!got) {
        bytes = {};
        return false;
    }
    bytes.size = *got;
    return true;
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
        if (ec)
            return false;
        target = resolved;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A folder, FIFO or device is never replaced by a regular file.
    if (exists && !S_ISREG(old.st_mode))
        return false;

    std::string temp;
    Descriptor file(CreateTemporary(target, temp));
    if (file.Get() < 0)
        return false;
    bool ok = true;
    for (std::size_t offset = 0; ok && offset < bytes.size(); offset += kChunk) {
        const std::size_t length = std::min(kChunk, bytes.size() - offset);
        ok = (!Hook() || Hook()(offset, length)) && WriteAll(file.Get(), bytes.data() + offset, length);
    }
    // The replaced file keeps its permissions where we may set them.
    if (ok && exists)
        (void)::fchmod(file.Get(), old.st_mode & 07777);
    if (ok)
        ok = ::fsync(file.Get()) == 0;
    if (!file.Close())
        ok = false;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(target.parent_path());
}
