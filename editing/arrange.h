#pragma once
#include <QRect>
#include <QString>
#include <vector>

class SlideEditor;
class CanvasSelection;

namespace render {
class SlideView;
}

namespace editing {

// Which edges "Выровнять" lines up with the first selected element.
struct AlignEdges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool width = false;  // input fields only
};

// The rectangles of the selection in selection order after aligning them with the first one:
// left, top, bottom, right, then the width of every input field (inputField[i]) when the first
// is one too. The first rectangle never changes.
std::vector<QRect> AlignedRects(std::vector<QRect> rects, const std::vector<bool>& inputField,
                                const AlignEdges& edges);

// Each rectangle after the first placed after its predecessor in selection order, `distance`
// pixels below it (vertical) or to its right; the other coordinate stays.
std::vector<QRect> DistributedRects(std::vector<QRect> rects, bool vertical, int distance);

// Align and distribute on the canvas selection of the overview: the elements move on the
// canvas, their new rectangles go into the slide as one undo step ("Выровнять",
// "Расставить"), and the selection stays with its markers on the new places.
class Arrange {
public:
    Arrange(render::SlideView& view, CanvasSelection& selection, SlideEditor& editor)
        : view_(view), selection_(selection), editor_(editor)
    {
    }

    // The width alignment with a first element that is not an input field shows
    // "Нечего выравнивать." and leaves the widths as they are.
    void Align(const AlignEdges& edges);
    void Distribute(bool vertical, int distance);

private:
    std::vector<QRect> SelectionRects() const;
    void Place(const std::vector<QRect>& rects, const QString& label);

    render::SlideView& view_;
    CanvasSelection& selection_;
    SlideEditor& editor_;
};

}  // namespace editing
