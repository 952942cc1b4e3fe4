// A whole Redraw of the main window's canvas for a 100-block slide of game type 1 (two text
// questions per block, blended at 128 over a background picture, and one picture answer per
// block read from its file), in the overview. It reports "x_painter": its time per redraw divided
// by the time of painting the same background, texts and (already decoded) pictures into one
// QImage with QPainter, measured in the same run.
#include "bench/qt_bench_support.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>

#include "document/properties.h"
#include "document/slide_document.h"
#include "shell/editor_state.h"
#include "shell/form1.h"

namespace {

constexpr int kBlocks = 100;
constexpr int kQuestsPerBlock = 2;

struct Scene {
    QTemporaryDir folder;
    QImage background{794, 490, QImage::Format_RGB32};
    QImage answer{40, 30, QImage::Format_RGB32};
    std::vector<QString> texts;
    std::vector<QPoint> questPlaces, anserPlaces;

    Scene()
    {
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, qRgb(x % 256, y % 256, 90));
        background.save(folder.filePath("S0000"), "BMP");
        answer.fill(QColor(200, 40, 40));

        Editor().doc = std::make_unique<TAGame>();
        TAGame& doc = Doc();
        doc.SetCProp(CP::Algorithm, 1);
        doc.SetCProp(CP::QuestType, 1);
        doc.SetCProp(CP::QuestBlendT, 128);
        doc.SetCProp(CP::AnserType, 0);
        doc.SetSlidePath(folder.filePath("Index.qpk").toStdString());
        for (int b = 1; b <= kBlocks; ++b) {
            doc.BlockAdd();
            for (int q = 1; q <= kQuestsPerBlock; ++q) {
                const int index = doc.QuestAdd(b);
                const QString text = QStringLiteral("Блок %1:\r\nвопрос %2").arg(b).arg(q);
                doc.SetQuestText(index, text.toStdString());
                const QPoint place((index * 37) % 700, (index * 23) % 420);
                doc.WriteQuestPos(index, place.x(), place.y(), 0, 0);
                texts.push_back(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                questPlaces.push_back(place);
            }
            doc.AnserAdd(b);
            const QPoint place((b * 53) % 740, 440 - (b * 7) % 400);
            doc.WriteAnserPos(b, place.x(), place.y(), 0, 0);
            anserPlaces.push_back(place);
            answer.save(folder.filePath(QString::fromStdString(TAGame::PAnserName(b, 1))), "BMP");
        }
    }
    ~Scene() { EndEditor(); }
};

double PainterNs(const Scene& scene)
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
    return bench::NanosPerCall(paint);
}

void BM_Redraw(benchmark::State& state)
{
    Scene scene;
    Form1 window;
    window.Redraw();  // the elements exist from here on, as in the editor after opening a slide
    const double baseline = PainterNs(scene);
    bench::RunAgainstBaseline(state, "x_painter", baseline, [&] { window.Redraw(); });
    state.counters["elements"] = double(window.cQuest.size() + window.cAnser.size() - 2);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunQtBenchmarks(argc, argv);
}
