/*
 * Turns slide document properties into the settings and placements used to draw the three standard
 * labels (question, answer, hint) and the "Верно" box. LoadPreviewSettings reads the texts,
 * padding and use flags once per redraw for a given state. PlaceStandardLabels picks the fields of
 * that state and passes them to PlaceStandardLabelsLayout. It applies each resulting placement
 * through PlaceLabel and returns the box rectangle only when the layout shows the box.
 * PlaceRightBox then shows or hides the box from that optional.
 */
#include "render/standard_labels.h"
#include "platform/doc_text.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "render/element_text.h"
#include "render/game_preview.h"
#include "render/picture_surface.h"

#include <algorithm>

namespace render {

namespace {
// OutSpace comes from the file; the dialog only offers 0 and 1.
constexpr int kMaxOuterSpaces = 64;
}

TextFormat FormatFromRecord(const Variant& record)
{
    TextFormat format;
    // An empty font name leaves format.name at TextFormat's default rather than clearing it.
    const std::string name = RecordText(record, Fmt::FN);
    if (!name.empty())
        format.name = ToQt(name);
    format.size = RecordDouble(record, Fmt::FS);
    // Any nonzero stored value counts as true, so 1 and -1 both give bold; italic works the same
    // way.
    format.bold = RecordLong(record, Fmt::FB) != 0;
    format.italic = RecordLong(record, Fmt::FI) != 0;
    format.charset = RecordLong(record, Fmt::CH);
    format.foreColor = RecordLong(record, Fmt::FC);
    format.backColor = RecordLong(record, Fmt::BC);
    return format;
}

PreviewSettings LoadPreviewSettings(const TAGame& doc, int state, int lineHeight)
{
    PreviewSettings s;
    s.state = state;
    // The count is clamped to 0..64. An OutSpace of 5000 in a damaged file gives 64 spaces, and a
    // negative one gives none.
    s.spaces = QString(std::clamp(doc.CPropLong(CP::OutSpace), 0, kMaxOuterSpaces), QLatin1Char(' '));
    // Only state 1 selects the Run texts; any other state, not only 0, falls back to the Idle
    // ones.
    const bool game = state == 1;
    auto text = [&doc](int index) { return ToQt(doc.TProp(index)); };
    // The question is padded on the left only, while answer and hint get spaces on both sides.
    // With OutSpace 2 and an answer "A" the answer text is two spaces, A, two spaces.
    s.questText = s.spaces + text(game ? TP::RunQuest : TP::IdleQuest);
    s.anserText = s.spaces + text(game ? TP::RunAnser : TP::IdleAnser) + s.spaces;
    s.hintText = s.spaces + text(game ? TP::RunHint : TP::IdleHint) + s.spaces;
    // slotText always takes RunHint, unlike hintText, which follows the state.
    s.slotText = s.spaces + text(TP::RunHint) + s.spaces;
    s.lineHeight = lineHeight;
    s.runDefis = doc.CPropLong(CP::RunDefis);
    s.hDeltaY = doc.CPropLong(CP::HDeltaY);
    s.useIdleQ = doc.CPropLong(CP::UseIdleQ);
    s.useIdleA = doc.CPropLong(CP::UseIdleA);
    s.useIdleH = doc.CPropLong(CP::UseIdleH);
    s.useRunQ = doc.CPropLong(CP::UseRunQ);
    s.useRunA = doc.CPropLong(CP::UseRunA);
    s.useRunH = doc.CPropLong(CP::UseRunH);
    s.useRight = doc.CPropLong(CP::UseRight);
    s.rightAuto = doc.CPropLong(CP::RightAuto);
    s.totalAnsers = doc.GetAnserNumber();
    return s;
}

QRect StoredRightRect(const TAGame& doc)
{
    // Only width and height are clamped to 0..kMaxSurfaceSide; left and top are taken as stored.
    return QRect(doc.CPropLong(CP::RightLeft), doc.CPropLong(CP::RightTop),
                 std::clamp(doc.CPropLong(CP::RightWidth), 0, kMaxSurfaceSide),
                 std::clamp(doc.CPropLong(CP::RightHeight), 0, kMaxSurfaceSide));
}

void PlaceLabel(ElementLabel& label, const LabelPlacement& place, int lineHeight)
{
    label.setText(place.caption);
    int width = 0;
    // The width is that of the longest line, measured in whatever font the label has at this
    // moment; an empty caption gives width 0.
    for (const QString& line : SplitLines(place.caption))
        width = std::max(width, MeasuredLine(line, label.font()).width());
    // Height comes from lineHeight, not from the number of lines, so a caption of several lines
    // still gets one line's height.
    label.setGeometry(place.pos.x(), place.pos.y(), std::min(width, kMaxSurfaceSide),
                      std::clamp(lineHeight, 0, kMaxSurfaceSide));
    label.setVisible(place.shown);
}

std::optional<QRect> PlaceStandardLabels(ElementLabel& sHintQ, ElementLabel& sHintA, ElementLabel& sHintH,
                                         const TAGame& doc, const PreviewSettings& settings)
{
    const bool game = settings.state == 1;
    StandardLabelParams p;
    p.state = settings.state;
    p.questText = settings.questText;
    p.anserText = settings.anserText;
    p.hintText = settings.hintText;
    p.spaces = settings.spaces;
    p.totalAnsers = settings.totalAnsers;
    // Like the texts in settings, the use flags come from the Run set for state 1 and the Idle set
    // otherwise.
    p.useQ = game ? settings.useRunQ : settings.useIdleQ;
    p.useA = game ? settings.useRunA : settings.useIdleA;
    p.useH = game ? settings.useRunH : settings.useIdleH;
    // Each position reads two consecutive properties, the given index as left and the next one as
    // top, so each Left constant must sit directly before its Top.
    auto at = [&doc](int left) { return QPoint(doc.CPropLong(left), doc.CPropLong(left + 1)); };
    p.questPos = at(game ? CP::RunQuestLeft : CP::IdleQuestLeft);
    p.anserPos = at(game ? CP::RunAnserLeft : CP::IdleAnserLeft);
    p.hintPos = at(game ? CP::RunHintLeft : CP::IdleHintLeft);
    p.useRight = settings.useRight;
    p.rightAuto = settings.rightAuto;
    p.rightRect = StoredRightRect(doc);

    const StandardLabels labels = PlaceStandardLabelsLayout(p);
    PlaceLabel(sHintQ, labels.quest, settings.lineHeight);
    PlaceLabel(sHintA, labels.anser, settings.lineHeight);
    PlaceLabel(sHintH, labels.hint, settings.lineHeight);
    // The rectangle is passed on only when the layout shows the box, and PlaceRightBox turns that
    // into show or hide.
    return labels.rightShown ? std::optional<QRect>(labels.rightRect) : std::nullopt;
}

void PlaceRightBox(RightBox& picRight, const std::optional<QRect>& rect)
{
    if (rect) {
        picRight.Place(*rect);
        picRight.show();
    } else {
        picRight.hide();
    }
}

}  // namespace render
