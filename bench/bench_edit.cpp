// One Edit of the 100-block slide of redraw_scene.h (snapshot of the slide, the change, compare,
// the undo step kept) against a whole Redraw of the same slide in the overview, measured in the
// same run. Reports "x_redraw": the Edit's time divided by the Redraw's.
#include "bench/qt_bench_support.h"

#include "bench/redraw_scene.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "shell/form1.h"

namespace {

using bench::Scene;

void BM_EditAgainstRedraw(benchmark::State& state)
{
    Scene scene;
    Form1 window(Slides());
    window.Redraw();
    const double redrawNs = bench::NanosPerCall([&] { window.Redraw(); });
    int step = 0;
    bench::RunAgainstBaseline(state, "x_redraw", redrawNs, [&] {
        ++step;
        Slides().Edit("move", [step](TAGame& doc) { doc.WriteQuestPos(1, step % 300, 40, 60, 30); },
                      SlideEditor::Redraw::None);
    });
    state.counters["undo_steps"] = double(Slides().History().UndoCount());
    state.counters["history_MB"] = double(Slides().History().HeldBytes()) / (1 << 20);
}
BENCHMARK(BM_EditAgainstRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
