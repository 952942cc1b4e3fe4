// Growth of the slide's main costs with its size: slides of 10, 100 and 1000 blocks (two text questions
// and one picture answer each, redraw_scene.h). Every benchmark reports "us_per_block"; a flat figure
// across the three sizes means the cost grows linearly.
//   Read      decoding the slide's file bytes into a document
//   Redraw    a whole overview redraw of the main window (its elements already exist)
//   Teardown  destroying the main window with all its canvas elements, right after its first redraw
//             (as `t44ed --render` does, without an event loop in between)
//   Render    the whole `t44ed --render` of the stored slide: read, window, one redraw, the picture written,
//             teardown (100, 1000 and 2000 blocks)
#include "bench/qt_bench_support.h"

#include <memory>
#include <sstream>
#include <vector>

#include "bench/redraw_scene.h"
#include "document/safe_file.h"
#include "document/slide_file.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "shell/subcommands.h"

namespace {

void PerBlock(benchmark::State& state, int blocks)
{
    state.counters["us_per_block"] = benchmark::Counter(
        blocks * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The file bytes of the slide the editor holds; empty when it cannot be encoded.
std::vector<uint8_t> StoredBytes()
{
    TAGame source = Doc();
    SlideFile::PrepareForStore(source);
    std::vector<uint8_t> bytes;
    if (!SlideFile::Encode(source, bytes))
        bytes.clear();
    return bytes;
}

void BM_Read(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    bench::Scene scene(blocks);
    const std::vector<uint8_t> bytes = StoredBytes();
    for (auto _ : state) {
        TAGame doc;
        if (!SlideFile::Decode(doc, bytes.data(), bytes.size()))
            state.SkipWithError("decode failed");
    }
    PerBlock(state, blocks);
}

void BM_Redraw(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    bench::Scene scene(blocks);
    Form1 window(Slides());
    window.Redraw();
    for (auto _ : state)
        window.Redraw();
    PerBlock(state, blocks);
}

void BM_Teardown(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    bench::Scene scene(blocks);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Form1>(Slides());
        window->Redraw();
        state.ResumeTiming();
        window.reset();
    }
    PerBlock(state, blocks);
}

void BM_Render(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    bench::Scene scene(blocks);
    const std::vector<uint8_t> bytes = StoredBytes();
    std::string slide = scene.folder.filePath(QStringLiteral("Index.qpk")).toStdString();
    if (bytes.empty() || !WriteFileSafely(slide, bytes)) {
        state.SkipWithError("cannot store the slide");
        return;
    }
    std::string program = "t44ed", option = "--render",
                png = scene.folder.filePath(QStringLiteral("out.png")).toStdString();
    char* argv[] = {program.data(), option.data(), slide.data(), png.data(), nullptr};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunSubcommandLine(4, argv, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    PerBlock(state, blocks);
}

} // namespace

BENCHMARK(BM_Read)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Teardown)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
