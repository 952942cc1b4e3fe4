#include "render/defis_layout.h"

#include "document/numeric.h"

#include <algorithm>
#include <cmath>

int DefisAnserRowsTop(int questTop, int defisAnserT, int defisQuestY)
{
    return questTop + (defisAnserT - defisQuestY);
}

std::vector<QPoint> DefisAnserRows(const std::vector<QSize>& ansers, const DefisRowParams& p)
{
    std::vector<QPoint> places;
    if (ansers.empty())
        return places;
    places.reserve(ansers.size());
    const int rowHeight = ansers.front().height();
    const int limit = p.canvasWidth - p.right;
    int x = p.left;
    int y = p.top;
    for (const QSize& size : ansers) {
        const int w = size.width();
        int left;
        if (x + w > limit) {
            left = p.left;
            x = p.left + w + p.gapX;
            y = y + rowHeight + p.gapY;
        } else {
            left = x;
            x = x + w + p.gapX;
        }
        places.emplace_back(left, y);
    }
    return places;
}

DefisSlotLayout DefisSlotRows(const std::vector<QSize>& ansers, const DefisSlotParams& p)
{
    DefisSlotLayout layout;
    int widest = 0;
    for (const QSize& size : ansers)
        widest = std::max(widest, size.width());
    const int usable = p.canvasWidth - p.left - p.right + p.gapX;
    const int cell = p.gapX + widest;
    // A slot wider than the row (or a zero cell) still gets a column of its own.
    int columns = cell > 0 ? static_cast<int>(std::floor(static_cast<double>(usable) / cell)) : 1;
    layout.columns = std::max(1, columns);
    layout.step = static_cast<int>(RoundHalfEven(static_cast<double>(usable - p.gapX) / layout.columns));

    const int firstHeight = ansers.empty() ? 0 : ansers.front().height();
    int y;
    if (p.growUp) {
        layout.label = QPoint(p.left, p.lineTop + p.gapY);
        y = p.lineTop - p.gapY - firstHeight;
    } else {
        layout.label = QPoint(p.left, p.lineTop - p.gapY - p.labelHeight);
        y = p.lineTop + p.gapY;
    }

    layout.places.reserve(ansers.size());
    int x = p.left;
    for (size_t i = 1; i <= ansers.size(); ++i) {
        layout.places.emplace_back(QPoint(x, y), ansers[i - 1]);
        if (i % layout.columns != 0) {
            x += layout.step;
        } else {
            x = p.left;
            y = p.growUp ? y - firstHeight - p.gapY : y + firstHeight + p.gapY;
        }
    }
    return layout;
}

QString BlockNumberCaption(const QString& labelText, int block, int count, const QString& spaces)
{
    return labelText + QStringLiteral(" %1 из %2:").arg(block).arg(count) + spaces;
}

DefisBlockLabels DefisStandardLabels(const DefisLabelParams& p)
{
    DefisBlockLabels labels;
    labels.quest.caption = BlockNumberCaption(p.questText, p.block, p.count, p.spaces);
    labels.quest.pos = QPoint(p.questX, p.questY - p.lineHeight - p.deltaY);
    labels.quest.shown = p.hasQuest == 1 && p.useIdleQ != 0;

    const QPoint anserPlace(p.anserL, p.anserT - p.lineHeight - p.deltaY);
    labels.hint.caption = p.hintText;
    labels.hint.pos = anserPlace;
    labels.hint.shown = p.useIdleH != 0;

    labels.anser.caption = p.hasQuest != 0 ? p.anserText + p.spaces
                                           : BlockNumberCaption(p.anserText, p.block, p.count, p.spaces);
    labels.anser.pos = anserPlace;
    labels.anser.shown = p.useIdleA != 0;
    return labels;
}

StandardLabels PlaceStandardLabelsLayout(const StandardLabelParams& p)
{
    StandardLabels labels;
    labels.quest.shown = p.useQ != 0;
    labels.quest.caption = p.state == 0
        ? p.questText + QStringLiteral(" 1 из %1").arg(p.totalAnsers) + p.spaces
        : p.questText + p.spaces;
    labels.quest.pos = p.questPos;

    labels.anser.shown = p.useA != 0;
    labels.anser.caption = p.anserText;
    labels.anser.pos = p.anserPos;

    labels.hint.shown = p.useH != 0;
    labels.hint.caption = p.hintText;
    labels.hint.pos = p.hintPos;

    if (p.state != 0 && p.useRight != 0 && p.rightAuto != 1) {
        labels.rightShown = true;
        labels.rightRect = p.rightRect;
    }
    return labels;
}

GameViewItems GameViewVisibility(int mode, int state, int useRight, int rightAuto)
{
    GameViewItems items;
    const bool game = state == 1;
    items.next = mode == 3 && game;
    items.inputHint = items.next;
    items.right = useRight == 1 && rightAuto == 0 && game && mode != 2;
    items.hide = state == 0;
    items.episode = state == 0;
    return items;
}

QRect CentredInBox(QSize inner, QSize label)
{
    const int left = static_cast<int>(RoundHalfEven((inner.width() - label.width()) / 2.0));
    const int top = static_cast<int>(RoundHalfEven((inner.height() - label.height()) / 2.0));
    return QRect(QPoint(left, top), label);
}

QRect InfisFieldRect(const QRect& anserPos, int minOneLineHeight)
{
    return QRect(anserPos.left(), anserPos.top(), std::max(0, anserPos.width()), minOneLineHeight + 1);
}
