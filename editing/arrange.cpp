/*
 * Lines up or spaces out the selected canvas elements of the overview. Align and Distribute both
 * read the selected widgets' rectangles in selection order through SelectionRects. They compute
 * the new rectangles with the pure AlignedRects or DistributedRects and pass them to Place. Place
 * moves each changed widget and redraws moved questions and answers. It then writes every selected
 * position into the slide as one editor step under the given label, lays out again the DEFIS
 * blocks whose questions moved, and moves the markers last. Both commands do nothing in a block
 * view or with fewer than two selected elements.
 */
#include "editing/arrange.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/canvas_selection.h"
#include "editing/slide_editor.h"
#include "platform/services.h"
#include "render/game_view.h"
#include "render/slide_view.h"

#include <algorithm>

namespace editing {

std::vector<QRect> AlignedRects(std::vector<QRect> rects, const std::vector<bool>& inputField, const AlignEdges& edges)
{
    // With zero or one rectangle there is nothing to line up against, so the input comes back
    // unchanged.
    if (rects.size() < 2)
        return rects;
    // The reference is a copy taken before the loop, so it stays fixed while the other entries of
    // rects are changed in place.
    const QRect r = rects.front();
    for (size_t i = 1; i < rects.size(); ++i) {
        QRect& e = rects[i];
        if (edges.left)
            e.moveLeft(r.x());
        if (edges.top)
            e.moveTop(r.y());
        // Bottom is applied after top and right after left, so when both edges of one axis are
        // set, the later one wins. Example: a reference at y 10 with height 50 and an element of
        // height 20: top puts the element at 10, then bottom moves it to 40.
        if (edges.bottom)
            e.moveTop(r.y() + r.height() - e.height());
        if (edges.right)
            e.moveLeft(r.x() + r.width() - e.width());
    }
    // An index past the end of inputField counts as not a field, so a shorter flag vector does not
    // read out of range.
    const auto isField = [&inputField](size_t i) { return i < inputField.size() && inputField[i]; };
    // Widths are copied only when the reference is a field, and only onto other fields. setWidth
    // keeps x, so only the right edge moves.
    if (edges.width && isField(0))
        for (size_t i = 1; i < rects.size(); ++i)
            if (isField(i))
                rects[i].setWidth(r.width());
    return rects;
}

std::vector<QRect> DistributedRects(std::vector<QRect> rects, bool vertical, int distance)
{
    // Each step reads the predecessor after it has already been moved, so the offsets add up along
    // the chain. Example, horizontal, distance 5: x 0 width 30 and x 50 width 20 give a second
    // left of 0 + 30 + 5 = 35.
    for (size_t i = 1; i < rects.size(); ++i) {
        const QRect& before = rects[i - 1];
        if (vertical)
            rects[i].moveTop(before.y() + before.height() + distance);
        else
            rects[i].moveLeft(before.x() + before.width() + distance);
    }
    return rects;
}

std::vector<QRect> Arrange::SelectionRects() const
{
    std::vector<QRect> rects;
    // Selection slots start at 1; the rectangle for slot s is at index s - 1, and Place relies on
    // that.
    for (int slot = 1; slot <= selection_.SelectionCount(); ++slot)
        rects.push_back(selection_.Sel(slot)->Widget().geometry());
    return rects;
}

void Arrange::Align(const AlignEdges& edges)
{
    if (view_.CurrentBlock() != 0 || selection_.SelectionCount() < 2)
        return;
    std::vector<bool> inputField;
    // Tag "I" marks an input field. The flags follow the same slot order as SelectionRects.
    for (int slot = 1; slot <= selection_.SelectionCount(); ++slot)
        inputField.push_back(selection_.Sel(slot)->Tag() == QLatin1String("I"));
    // The message only informs. The command still runs for the other edges, because AlignedRects
    // leaves widths alone when the first element is not a field.
    if (edges.width && !inputField.front())
        platform::services().messageBox(
            QStringLiteral("Нечего выравнивать.\nВ выделении первый элемент не поле ввода."),
            QStringLiteral("Выровнять"), platform::MessageIcon::Information, platform::MessageButtons::Ok,
            platform::MessageResult::Ok);
    Place(AlignedRects(SelectionRects(), inputField, edges), QStringLiteral("Выровнять"));
}

void Arrange::Distribute(bool vertical, int distance)
{
    if (view_.CurrentBlock() != 0 || selection_.SelectionCount() < 2)
        return;
    Place(DistributedRects(SelectionRects(), vertical, distance), QStringLiteral("Расставить"));
}

void Arrange::Place(const std::vector<QRect>& rects, const QString& label)
{
    // Blocks whose questions moved in DEFIS mode. They are laid out again only after the edit, and
    // a block can appear more than once.
    std::vector<int> defisBlocks;
    const bool defis = view_.CanvasMode() == GameType::Defis;
    // Stops at whichever is shorter, the selection or the rectangle list.
    for (int slot = 1; slot <= selection_.SelectionCount() && size_t(slot) <= rects.size(); ++slot) {
        render::CanvasElement* element = selection_.Sel(slot);
        const QRect& rect = rects[size_t(slot - 1)];
        // An unchanged element is neither moved nor redrawn, but the edit below still saves the
        // positions of the whole selection.
        if (element->Widget().geometry() == rect)
            continue;
        element->Widget().setGeometry(rect);
        const QString& tag = element->Tag();
        if (tag == QLatin1String("Q")) {
            view_.QuestDrawObject(element->Index());
            int block = 0, episode = 0;
            // Only the block is used from GetQuestIndexes; the episode is read and discarded.
            editor_.Doc().GetQuestIndexes(element->Index(), block, episode);
            if (defis)
                defisBlocks.push_back(block);
        } else if (tag == QLatin1String("A")) {
            view_.AnserDrawObject(element->Index());
        }
    }
    // One edit for all widgets after they have moved makes the whole command a single undo step.
    // Redraw::None is used because the widgets already stand at their new places.
    editor_.Edit(label, [this](TAGame& doc) { selection_.SelectionPosSave(doc); }, SlideEditor::Redraw::None);
    // The answers of a DEFIS block are laid out from its question.
    for (int block : defisBlocks)
        render::DEFISDraw(view_, editor_.Doc(), block);
    selection_.MarkersMove();
}

}  // namespace editing
