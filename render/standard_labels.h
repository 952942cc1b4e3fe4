#pragma once
#include <QRect>
#include <QString>
#include <optional>

#include "render/defis_layout.h"
#include "render/element_text.h"

class TAGame;
class Variant;

namespace render {

class ElementLabel;
class RightBox;

// A format record (or the first seven elements of the input-field record) for drawing.
TextFormat FormatFromRecord(const Variant& record);

// The parts of the drawing settings that the standard labels and the game view use, read at
// the start of a redraw for the current view (State).
struct PreviewSettings {
    int state = 0;
    QString spaces;      // OutSpace spaces
    QString questText;   // S + IdleQuest / RunQuest
    QString anserText;   // S + IdleAnser / RunAnser + S
    QString hintText;    // S + IdleHint / RunHint + S
    QString slotText;    // S + RunHint + S, in both views
    int lineHeight = 0;  // the standard-label line height, measured by the canvas
    int runDefis = 0;
    int hDeltaY = 0;
    int useIdleQ = 0, useIdleA = 0, useIdleH = 0;
    int useRunQ = 0, useRunA = 0, useRunH = 0;
    int useRight = 0, rightAuto = 0;
    int totalAnsers = 0;
};

PreviewSettings LoadPreviewSettings(const TAGame& doc, int state, int lineHeight);

// The "Верно" box's stored rectangle (RightLeft, RightTop, RightWidth, RightHeight).
QRect StoredRightRect(const TAGame& doc);

// Caption, width fitted to it, the given height, position; shown or hidden.
void PlaceLabel(ElementLabel& label, const LabelPlacement& place, int lineHeight);

// Standard labels outside the DEFIS block view; gives where the "Верно" box shows, if it does.
std::optional<QRect> PlaceStandardLabels(ElementLabel& sHintQ, ElementLabel& sHintA, ElementLabel& sHintH,
                                         const TAGame& doc, const PreviewSettings& settings);
// Places the box at rect and shows it, or hides it when there is none.
void PlaceRightBox(RightBox& picRight, const std::optional<QRect>& rect);

}  // namespace render
