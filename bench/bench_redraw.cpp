// A whole Redraw of the main window's canvas for the 100-block slide of redraw_scene.h, in the
// overview. It reports "x_painter": its time per redraw divided
// by the time of painting the same background, texts and (already decoded) pictures into one
// QImage with QPainter, measured in the same run; "x_painter_cpu" is the same ratio of processor times,
// which other load on the machine disturbs far less.
#include "bench/qt_bench_support.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>

#include "bench/redraw_scene.h"
#include "shell/form1.h"

namespace {

using bench::Scene;

bench::PerCall PainterTime(const Scene& scene)
{
    QImage target(794, 490, QImage::Format_RGB32);
    const QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    const QFontMetrics metrics(font);
    const auto paint = [&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, scene.background);
        painter.setFont(font);
        for (size_t i = 0; i < scene.texts.size(); ++i) {
            const QRect box = metrics.boundingRect(QRect(0, 0, 400, 100), Qt::AlignCenter, scene.texts[i])
                                  .adjusted(-4, -4, 4, 4)
                                  .translated(scene.questPlaces[i]);
            painter.fillRect(box, Qt::white);
            painter.setOpacity(128 / 255.0);
            painter.drawImage(box.topLeft(), scene.background, box);
            painter.setOpacity(1);
            painter.drawText(box, Qt::AlignCenter, scene.texts[i]);
        }
        for (const QPoint& place : scene.anserPlaces)
            painter.drawImage(place, scene.answer);
    };
    return bench::TimePerCall(paint);
}

void BM_Redraw(benchmark::State& state)
{
    Scene scene;
    Form1 window(Slides());
    window.Redraw();  // the elements exist from here on, as in the editor after opening a slide
    const bench::PerCall baseline = PainterTime(scene);
    bench::RunAgainstBaseline(state, "x_painter", baseline, [&] { window.Redraw(); });
    state.counters["elements"] = double(window.cQuest.size() + window.cAnser.size() - 2);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// Painting the canvas widget with its hundreds of overlapping elements, as the window's first paint does,
// against copying the same images into one QImage ("x_blit").
void BM_PaintCanvas(benchmark::State& state)
{
    Scene scene;
    Form1 window(Slides());
    window.Redraw();
    window.picSlide->resize(794, 490);
    QImage target(window.picSlide->size(), QImage::Format_RGB32);
    std::vector<const render::ElementSurface*> shown;
    for (const auto* list : {&window.cQuest, &window.cAnser})
        for (const render::ElementSurface* element : *list)
            if (!element->isHidden())
                shown.push_back(element);
    const bench::PerCall baseline = bench::TimePerCall([&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, window.picSlide->Image());
        for (const render::ElementSurface* element : shown)
            painter.drawImage(element->pos(), element->Image());
    });
    bench::RunAgainstBaseline(state, "x_blit", baseline, [&] { window.picSlide->render(&target); });
    state.counters["elements"] = double(shown.size());
}
BENCHMARK(BM_PaintCanvas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
