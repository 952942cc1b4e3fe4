/*
 * Computes DEFIS/INFIS geometry, captions and visibility flags from plain settings and element
 * sizes, touching no widget. Each function is independent and stateless. Sums of settings are
 * formed in 64 bits and each stored coordinate goes through Clamp, so results stay within
 * ±kMaxLayoutCoordinate whatever the slide holds.
 */
#include "render/defis_layout.h"

#include "document/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Settings come from slide files; sums of them are taken in 64 bits and brought back here.
int Clamp(int64_t value)
{
    return int(std::clamp<int64_t>(value, -kMaxLayoutCoordinate, kMaxLayoutCoordinate));
}

}  // namespace

int DefisAnserRowsTop(int questTop, int defisAnserT, int defisQuestY)
{
    // For example, questTop 300, DefisAnserT 160 and DefisQuestY 100 give 360: the rows keep their
    // 60-pixel offset below the question.
    return Clamp(int64_t(questTop) + (int64_t(defisAnserT) - defisQuestY));
}

std::vector<QPoint> DefisAnserRows(const std::vector<QSize>& ansers, const DefisRowParams& p)
{
    std::vector<QPoint> places;
    if (ansers.empty())
        return places;
    places.reserve(ansers.size());
    // Only the first answer sets the row step; a taller later answer can reach into the next row.
    const int64_t rowHeight = ansers.front().height();
    const int64_t limit = int64_t(p.canvasWidth) - p.right;
    int64_t x = p.left;
    int64_t y = p.top;
    for (const QSize& size : ansers) {
        const int64_t w = size.width();
        int64_t left;
        // For example, with canvasWidth 800, right 20 (limit 780), left 20, gapX 10 and two
        // answers 400 wide: the first goes at x 20, and x becomes 430. Then 430 + 400 > 780, so
        // the second goes at 20 one row lower, and x becomes 430 again.
        if (x + w > limit) {
            left = p.left;
            x = int64_t(p.left) + w + p.gapX;
            y = Clamp(y + rowHeight + p.gapY);
        } else {
            left = x;
            x = Clamp(x + w + p.gapX);
        }
        places.emplace_back(Clamp(left), Clamp(y));
    }
    return places;
}

DefisSlotLayout DefisSlotRows(const std::vector<QSize>& ansers, const DefisSlotParams& p)
{
    DefisSlotLayout layout;
    int64_t widest = 0;
    for (const QSize& size : ansers)
        widest = std::max<int64_t>(widest, size.width());
    // One extra gapX is added because each cell counts a trailing gap. For example, canvas 800,
    // margins 20 and 20, gapX 10 and widest 100 give usable 770, cell 110, 7 columns and step
    // round(760 / 7) = 109.
    const int64_t usable = int64_t(p.canvasWidth) - p.left - p.right + p.gapX;
    const int64_t cell = int64_t(p.gapX) + widest;
    // A slot wider than the row (or a zero cell) still gets a column of its own.
    const int64_t columns = cell > 0 ? int64_t(std::floor(double(usable) / double(cell))) : 1;
    layout.columns = Clamp(std::max<int64_t>(1, columns));
    layout.step = Clamp(RoundHalfEven(double(usable - p.gapX) / layout.columns));

    const int64_t firstHeight = ansers.empty() ? 0 : ansers.front().height();
    int64_t y;
    // When rows grow up, the label sits below the line and the first row ends gapY above it.
    // Otherwise the label ends gapY above the line and rows start gapY below it.
    if (p.growUp) {
        layout.label = QPoint(p.left, Clamp(int64_t(p.lineTop) + p.gapY));
        y = int64_t(p.lineTop) - p.gapY - firstHeight;
    } else {
        layout.label = QPoint(p.left, Clamp(int64_t(p.lineTop) - p.gapY - p.labelHeight));
        y = int64_t(p.lineTop) + p.gapY;
    }

    layout.places.reserve(ansers.size());
    int64_t x = p.left;
    for (size_t i = 1; i <= ansers.size(); ++i) {
        layout.places.emplace_back(QPoint(Clamp(x), Clamp(y)), ansers[i - 1]);
        // i is 1-based, so after every columns-th slot x returns to left and y moves one
        // firstHeight + gapY step, up or down.
        if (i % size_t(layout.columns) != 0) {
            x = Clamp(x + layout.step);
        } else {
            x = p.left;
            y = Clamp(p.growUp ? y - firstHeight - p.gapY : y + firstHeight + p.gapY);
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
    labels.quest.pos = QPoint(p.questX, Clamp(int64_t(p.questY) - p.lineHeight - p.deltaY));
    // The question label needs HasQuest exactly 1. The answer caption carries the block number
    // only when there is no question, so the number appears once.
    labels.quest.shown = p.hasQuest == 1 && p.useIdleQ != 0;

    const QPoint anserPlace(p.anserL, Clamp(int64_t(p.anserT) - p.lineHeight - p.deltaY));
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
    // Idle state always says "1 из N" with N the total answer count.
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

    // rightRect stays an empty default rectangle when the box is not shown.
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
    // This is stricter than PlaceStandardLabelsLayout: it needs rightAuto exactly 0, the game
    // state and a mode other than 2. A state other than 0 or 1 leaves every item hidden.
    items.right = useRight == 1 && rightAuto == 0 && game && mode != 2;
    items.hide = state == 0;
    items.episode = state == 0;
    return items;
}

QRect CentredInBox(QSize inner, QSize label)
{
    // Offsets go negative when the label is larger than the box; a half-pixel offset such as 27.5
    // is resolved by RoundHalfEven.
    const int left = static_cast<int>(RoundHalfEven((inner.width() - label.width()) / 2.0));
    const int top = static_cast<int>(RoundHalfEven((inner.height() - label.height()) / 2.0));
    return QRect(QPoint(left, top), label);
}

QRect InfisFieldRect(const QRect& anserPos, int minOneLineHeight)
{
    // A negative answer width becomes 0.
    return QRect(anserPos.left(), anserPos.top(), std::max(0, anserPos.width()), minOneLineHeight + 1);
}
