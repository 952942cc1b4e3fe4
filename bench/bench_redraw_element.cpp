// One redraw of a single question where it stands (QuestDrawObject), as after each step of a drag,
// for each object type. Each reports "x_painter": its time per iteration divided by the time of
// painting the same look into a plain QImage with QPainter (copy of the background under it at
// the same opacity, then the text), measured in the same run.
#include "bench/qt_bench_support.h"

#include <QApplication>
#include <QPainter>
#include <chrono>

#include "document/properties.h"
#include "document/slide_document.h"
#include "render/element_objects.h"
#include "render/picture_surface.h"

namespace {

struct Scene {
    TAGame doc;
    render::PictureSurface canvas;
    render::ElementSurface* element = new render::ElementSurface(&canvas);

    explicit Scene(int type)
    {
        doc.SetCProp(CP::Algorithm, 1);
        doc.BlockAdd();
        doc.QuestAdd(1);
        doc.SetCProp(CP::QuestType, type);
        doc.SetCProp(CP::QuestBlendT, 128);
        doc.SetQuestText(1, "Какой город —\r\nстолица Франции?");
        doc.WriteQuestPos(1, 100, 80, 160, 60);
        canvas.SetSurfaceSize(794, 490);
        canvas.SetBackColor(0x204070);
        for (int y = 0; y < 490; ++y)
            for (int x = 0; x < 794; ++x)
                canvas.Image().setPixel(x, y, qRgb(x % 256, y % 256, 90));
        element->SetAutoSize(true);
        render::DrawWriteBacks out;
        render::DrawQuest(*element, canvas, doc, render::LoadElementDrawSettings(doc), 1, 1, 1, out);
    }
};

bench::PerCall PainterTime(const Scene& scene)
{
    const QRect place = scene.element->geometry();
    QImage target(place.size(), QImage::Format_RGB32);
    const QFont font(QStringLiteral("Arial"), 10);
    const auto paint = [&] {
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setOpacity(128 / 255.0);
        painter.drawImage(QPoint(0, 0), scene.canvas.Image(), place);
        painter.setOpacity(1);
        painter.setFont(font);
        painter.drawText(target.rect(), Qt::AlignCenter, QStringLiteral("Какой город —\nстолица Франции?"));
    };
    return bench::TimePerCall(paint);
}

void BM_QuestDrawObject(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    const render::ElementDrawSettings settings = render::LoadElementDrawSettings(scene.doc);
    const bench::PerCall baseline = PainterTime(scene);
    bench::RunAgainstBaseline(state, "x_painter", baseline, [&] { render::QuestDrawObject(*scene.element, scene.canvas, scene.doc, settings, 1); });
}
// 0 picture (the placeholder, blended at 128), 1 text, 2 area.
BENCHMARK(BM_QuestDrawObject)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
