// Reading and storing a large slide (100 blocks × 30 answers, texts of 20–40 characters) against reading
// and writing the same bytes raw. Each document benchmark reports "x_raw": its time per iteration divided
// by the raw operation's, measured in the same run.
#include "bench/bench_timing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "document/safe_file.h"
#include "document/slide_document.h"
#include "document/slide_file.h"

namespace {

namespace fs = std::filesystem;

std::string RandomText(std::mt19937& rng)
{
    static const char* const letters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м", "н", "о",
                                          "п", "р", "с", "т", "у", "ф", "a", "b", "c", "d", "e", " ", "1", "?"};
    std::uniform_int_distribution<int> length(20, 40);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(letters) - 1);
    std::string text;
    for (int i = length(rng); i > 0; --i)
        text += letters[pick(rng)];
    return text;
}

// A slide of the given number of blocks, each one question and 30 answers.
TAGame SlideOf(int blocks, int textRepeat = 1)
{
    std::mt19937 rng(44);
    TAGame doc;
    doc.SetCProp(CP::Algorithm, GameType::A);
    for (int b = 0; b < blocks; ++b) {
        const int block = doc.BlockAdd();
        const int q = doc.QuestAdd(block);
        std::string questText;
        for (int i = 0; i < textRepeat; ++i)
            questText += RandomText(rng);
        doc.SetQuestText(q, questText);
        doc.WriteQuestPos(q, 10, 10, 200, 27);
        for (int a = 0; a < 30; ++a) {
            const int k = doc.AnserAdd(block);
            std::string anserText;
            for (int i = 0; i < textRepeat; ++i)
                anserText += RandomText(rng);
            doc.SetAnserText(k, anserText);
            doc.WriteAnserPos(k, 10 + a, 40 + a, 120, 27);
        }
    }
    return doc;
}

TAGame LargeSlide() { return SlideOf(100); }

struct Fixture {
    fs::path folder = fs::temp_directory_path() / ("t44ed-bench-" + std::to_string(::getpid()));
    std::string slide = (folder / "Index.qpk").string();
    std::string raw = (folder / "raw.bin").string();
    TAGame doc = LargeSlide();
    std::vector<uint8_t> bytes;

    Fixture()
    {
        fs::create_directories(folder);
        doc.Store(slide);
        ReadWholeFile(slide, bytes);
    }
    ~Fixture() { fs::remove_all(folder); }
};

Fixture& Data()
{
    static Fixture f;
    return f;
}

bool WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Runs op in the benchmark loop and reports its time against the raw operation's.
template <typename Op>
void AgainstRaw(benchmark::State& state, double rawNs, Op op)
{
    bench::RunAgainstBaseline(state, "x_raw", rawNs, op);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().bytes.size()));
}

void BM_ReadRaw(benchmark::State& state)
{
    Data(); // the large slide is made once, outside every timed loop
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadWholeFile(Data().slide, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().bytes.size()));
}

void BM_Read(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    const double raw = bench::NanosPerCall([&] { ReadWholeFile(Data().slide, bytes); });
    AgainstRaw(state, raw, [&] {
        TAGame doc;
        if (!doc.Read(Data().slide))
            state.SkipWithError("read failed");
    });
}

void BM_WriteRaw(benchmark::State& state)
{
    for (auto _ : state)
        WriteRaw(Data().raw, Data().bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().bytes.size()));
}

// Store against a plain write, and against writing the same bytes through the same safe replace
// (temporary file, flush to disk, rename), which separates encoding from durability.
void BM_Store(benchmark::State& state)
{
    TAGame doc = Data().doc;
    const double raw = bench::NanosPerCall([] { WriteRaw(Data().raw, Data().bytes); });
    const double safe = bench::NanosPerCall([] { WriteFileSafely(Data().raw, Data().bytes); });
    AgainstRaw(state, raw, [&] {
        if (!doc.Store(Data().slide))
            state.SkipWithError("store failed");
    });
    state.counters["x_safe_raw"] = state.counters["x_raw"] * raw / safe;
}

void BM_DecodeInMemory(benchmark::State& state)
{
    const double raw = bench::NanosPerCall([] {
        std::vector<uint8_t> copy = Data().bytes;
        benchmark::DoNotOptimize(copy.data());
    });
    AgainstRaw(state, raw, [&] {
        TAGame doc;
        SlideFile::Decode(doc, Data().bytes.data(), Data().bytes.size());
    });
}

void BM_EncodeInMemory(benchmark::State& state)
{
    const double raw = bench::NanosPerCall([] {
        std::vector<uint8_t> copy = Data().bytes;
        benchmark::DoNotOptimize(copy.data());
    });
    std::vector<uint8_t> bytes;
    AgainstRaw(state, raw, [&] { SlideFile::Encode(Data().doc, bytes); });
}

// Reading slides of 10, 100 and 1000 blocks: "ns_per_block" stays flat when reading is linear.
void BM_ReadGrowth(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    std::vector<uint8_t> bytes;
    TAGame source = SlideOf(blocks);
    SlideFile::PrepareForStore(source);
    SlideFile::Encode(source, bytes);
    for (auto _ : state) {
        TAGame doc;
        if (!SlideFile::Decode(doc, bytes.data(), bytes.size()))
            state.SkipWithError("decode failed");
    }
    state.counters["ns_per_block"] =
        benchmark::Counter(static_cast<double>(blocks) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

// What the overview asks for every answer it draws: its block and episode and its block's first index.
// "ns_per_answer" stays flat when each query takes constant time.
void BM_IndexQueries(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    const TAGame doc = SlideOf(blocks);
    const int answers = doc.GetAnserNumber();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 1; i <= answers; ++i) {
            int block = 0, episode = 0;
            doc.GetAnserIndexes(i, block, episode);
            sum += doc.GetFirstAnserIndex(block) + episode;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_answer"] =
        benchmark::Counter(static_cast<double>(answers) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    double kb = 0;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            kb = std::atof(line + std::strlen(key) + 1);
    if (f)
        std::fclose(f);
    return kb * 1024;
}

// A slide stored once in a folder of its own under the benchmark's folder.
std::string StoredOnce(const char* name, TAGame doc)
{
    const fs::path folder = Data().folder / name;
    fs::create_directories(folder);
    const std::string path = (folder / "Index.qpk").string();
    doc.Store(path);
    return path;
}

// What `t44ed --check` holds at most while reading the slide at path, in a child process so that nothing
// else of the run counts: "peak_per_file_byte" is the child's peak resident memory during the read (file
// bytes and document) over the file's size, from a trimmed heap and a reset peak; "doc_per_file_byte" the
// heap the read document holds afterwards.
void CheckMemory(benchmark::State& state, const std::string& path)
{
    const double size = static_cast<double>(fs::file_size(path));
    double peak = 0, held = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0)
            return state.SkipWithError("pipe failed");
        const pid_t child = ::fork();
        if (child == 0) {
            ::malloc_trim(0);
            if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
                std::fputs("5", clear); // resets the peak resident size
                std::fclose(clear);
            }
            const double rssBefore = StatusBytes("VmRSS:");
            // Blocks in use, the large ones malloc maps on their own included.
            auto heapInUse = [] {
                const struct mallinfo2 info = ::mallinfo2();
                return info.uordblks + info.hblkhd;
            };
            const std::size_t heapBefore = heapInUse();
            double result[2] = {0, 0};
            {
                std::vector<uint8_t> bytes;
                TAGame doc;
                if (ReadWholeFile(path, bytes) && SlideFile::Decode(doc, bytes.data(), bytes.size())) {
                    std::vector<uint8_t>().swap(bytes); // gives the file's bytes back
                    result[1] = static_cast<double>(heapInUse() - heapBefore);
                    result[0] = StatusBytes("VmHWM:") - rssBefore;
                }
            }
            (void)!::write(fds[1], result, sizeof result);
            ::_exit(0);
        }
        double result[2] = {0, 0};
        (void)!::read(fds[0], result, sizeof result);
        ::close(fds[0]);
        ::close(fds[1]);
        ::waitpid(child, nullptr, 0);
        peak = result[0];
        held = result[1];
    }
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_per_file_byte"] = peak / size;
    state.counters["doc_per_file_byte"] = held / size;
}

// A slide of about 50 MB: 1000 blocks of 31 texts of ~400 characters.
void BM_CheckMemory(benchmark::State& state)
{
    static const std::string path = StoredOnce("large", SlideOf(1000, 13));
    CheckMemory(state, path);
}

// A slide whose title record holds `count` elements, element i being element(i).
template <typename Element>
std::string StoredTitleRecord(const char* name, int64_t count, Element element)
{
    TAGame doc;
    Variant record = Variant::Array(VarKind::Variant, static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        record.SetItem(i, element(i));
    doc.SetTitleExt(record);
    return StoredOnce(name, doc);
}

// The cheapest elements a file can declare in a list: about 20 MB of Empty and Null elements (two bytes
// each) in the title's record.
void BM_CheckMemoryEmptyElements(benchmark::State& state)
{
    static const std::string path = StoredTitleRecord("empty-elements", 10'000'000, [](int64_t i) {
        return i % 2 ? Variant() : Variant::Null();
    });
    CheckMemory(state, path);
}

// The shortest texts a list can hold: about 20 MB of one-character texts (five bytes each).
void BM_CheckMemoryShortTexts(benchmark::State& state)
{
    static const std::string path =
        StoredTitleRecord("short-texts", 4'000'000, [](int64_t i) { return Variant::Text(i % 2 ? "a" : "я"); });
    CheckMemory(state, path);
}

// The shortest texts an array of texts holds: about 12 MB of one-character texts (three bytes each).
void BM_CheckMemoryTextArray(benchmark::State& state)
{
    static const std::string path = [] {
        TAGame doc;
        std::vector<Variant> texts(4'000'000);
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = Variant::Text(i % 2 ? "a" : "я");
        doc.SetTitleExt(Variant::ArrayOf(VarKind::Text, std::move(texts)));
        return StoredOnce("text-array", doc);
    }();
    CheckMemory(state, path);
}

} // namespace

BENCHMARK(BM_CheckMemory)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMemoryEmptyElements)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMemoryShortTexts)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMemoryTextArray)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGrowth)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexQueries)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
