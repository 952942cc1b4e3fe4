// A 100-block (or n-block) slide of game type 1 for the redraw and editing benchmarks: two text questions per
// block blended at 128 over a background picture, and one picture answer per block read from its
// file. The editor holds it; a benchmark builds its Form1 over Slides().
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "shell/editor_state.h"

namespace bench {

constexpr int kBlocks = 100;
constexpr int kQuestsPerBlock = 2;

struct Scene {
    QTemporaryDir folder;
    QImage background{794, 490, QImage::Format_RGB32};
    QImage answer{40, 30, QImage::Format_RGB32};
    std::vector<QString> texts;
    std::vector<QPoint> questPlaces, anserPlaces;

    explicit Scene(int blocks = kBlocks)
    {
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, qRgb(x % 256, y % 256, 90));
        background.save(folder.filePath("S0000"), "BMP");
        answer.fill(QColor(200, 40, 40));

        auto slide = std::make_unique<TAGame>();
        TAGame& doc = *slide;
        doc.SetCProp(CP::Algorithm, 1);
        doc.SetCProp(CP::QuestType, 1);
        doc.SetCProp(CP::QuestBlendT, 128);
        doc.SetCProp(CP::AnserType, 0);
        doc.SetSlidePath(folder.filePath("Index.qpk").toStdString());
        for (int b = 1; b <= blocks; ++b) {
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
        Editor().slides = std::make_unique<SlideEditor>(std::move(slide));
    }
    ~Scene() { EndEditor(); }
};

}  // namespace bench
