// Writing the recovery copy of the 100-block slide of redraw_scene.h against a whole Redraw of the
// same slide in the overview, measured in the same run. Two figures:
//   "x_redraw"       what the window's thread spends per copy (encoding, handing the bytes to the
//                    writer) divided by one Redraw: the part that could stall the window;
//   "x_redraw_disk"  the whole write, waited for (temporary file, flush, rename of copy and record).
#include "bench/qt_bench_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>

#include "bench/redraw_scene.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "shell/autosave.h"
#include "shell/form1.h"

namespace {

using bench::Scene;

// A modified slide and an autosave writing into a temporary folder.
struct AutosaveScene {
    Scene scene;
    Form1 window{Slides()};
    QTemporaryDir state;
    std::unique_ptr<Autosave> autosave;

    AutosaveScene()
    {
        window.Redraw();
        Autosave::Options options;
        options.folder = state.filePath("recovery") + '/';
        options.intervalMs = 3600 * 1000;
        autosave = std::make_unique<Autosave>(Slides(), options);
        Slides().Edit("move", [](TAGame& doc) { doc.WriteQuestPos(1, 10, 40, 60, 30); }, SlideEditor::Redraw::None);
    }
    ~AutosaveScene() { autosave.reset(); }
};

void BM_AutosaveWindowPart(benchmark::State& state)
{
    AutosaveScene s;
    const double redrawNs = bench::NanosPerCall([&] { s.window.Redraw(); });
    double windowNs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        s.autosave->SaveRecoveryNow();
        windowNs += std::chrono::duration<double, std::nano>(bench::Clock::now() - start).count();
        // The writer finishes outside the measured part, so copies never queue up.
        state.PauseTiming();
        s.autosave->WaitForWrites();
        state.ResumeTiming();
    }
    state.counters["x_redraw"] = windowNs / double(state.iterations()) / redrawNs;
    state.counters["copy_KB"] = double(QFileInfo(s.autosave->Folder() + s.autosave->Id() + ".qpk").size()) / 1024;
}
BENCHMARK(BM_AutosaveWindowPart)->Unit(benchmark::kMillisecond);

void BM_AutosaveWholeWrite(benchmark::State& state)
{
    AutosaveScene s;
    const double redrawNs = bench::NanosPerCall([&] { s.window.Redraw(); });
    bench::RunAgainstBaseline(state, "x_redraw_disk", redrawNs, [&] {
        s.autosave->SaveRecoveryNow();
        s.autosave->WaitForWrites();
    });
}
BENCHMARK(BM_AutosaveWholeWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
