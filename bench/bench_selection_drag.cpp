// One step of a Ctrl-drag on the main window's canvas: ten selected text questions of the
// 100-block slide of redraw_scene.h move by one grid step (8 pixels), each redrawn where it
// lands, and the window paints. It reports "x_redraw": the step's time divided by the time of
// a whole Redraw of the same slide (also painted), measured in the same run.
#include "bench/qt_bench_support.h"

#include <QApplication>

#include "bench/bench_timing.h"
#include "bench/redraw_scene.h"
#include "editing/canvas_controller.h"
#include "shell/form1.h"
#include "shell/window_link.h"

namespace {

using bench::Scene;

constexpr int kSelected = 10;
constexpr int kStep = 8;

void BM_SelectionDrag(benchmark::State& state)
{
    Scene scene;
    Editor().gridSteps = {kStep, kStep, 1, 1};
    Form1 window(Slides());
    InstallCanvasEditing(window);
    window.show();
    window.Redraw();
    QApplication::processEvents();
    const double redrawNs = bench::NanosPerCall([&] {
        window.Redraw();
        QApplication::processEvents();
    });

    CanvasController& canvas = *window.CanvasEditing();
    for (int i = 1; i <= kSelected; ++i)
        canvas.Selection().SelectionAdd(window.cQuest[size_t(i)]);
    render::ElementSurface& pressed = *window.cQuest[1];
    const QPoint grip = pressed.pos() + QPoint(2, 2);
    canvas.ElementMouseDown(pressed, 1, 2, grip - pressed.pos());
    int step = 0;
    bench::RunAgainstBaseline(state, "x_redraw", redrawNs, [&] {
        // Back and forth by one grid step, so the elements stay where they were.
        const QPoint cursor = grip + QPoint((++step % 2) * kStep, 0);
        canvas.ElementMouseMove(pressed, 1, 2, cursor - pressed.pos());
        QApplication::processEvents();
    });
    canvas.ElementMouseUp(pressed, 1, 2, grip - pressed.pos());
    state.counters["redraw_ms"] = redrawNs / 1e6;
}
BENCHMARK(BM_SelectionDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
