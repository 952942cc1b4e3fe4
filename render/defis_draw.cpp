/*
 * Positions and draws one DEFIS block's elements from the document's properties, using the pure
 * geometry in defis_layout. DEFISDraw works in a fixed order. It places the question first,
 * because the answer rows hang from the question's final top. For the current block it then places
 * the standard labels. It flows the answers into rows, and for the current block only it lays out
 * the game slots through PlaceDefisSlots. DrawDefisLabels is separate: it fills the numbered free
 * labels that a caller-supplied factory hands out.
 */
#include "render/defis_draw.h"
#include "platform/doc_text.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/defis_layout.h"
#include "render/picture_surface.h"
#include "render/stacking_pass.h"

namespace render {

namespace {
constexpr int kSlotColor = 0x0000FF;  // red as 0x00BBGGRR
}

void MakeDefisSlot(ElementSurface& slot)
{
    slot.RemovePicture();
    slot.SetBackColor(kSlotColor);
    slot.ClearImage();
}

// Only the current block is drawn at the document-wide quest position and gets its labels and
// slots. Other blocks are moved to their own stored positions, and their labels and slot label are
// hidden.
void DEFISDraw(DefisTargets& t, const TAGame& doc, const ElementDrawSettings& draw, const PreviewSettings& settings,
               int block, bool current)
{
    const int questX = doc.CPropLong(CP::DefisQuestX);
    const int questY = doc.CPropLong(CP::DefisQuestY);
    const int hasQuest = doc.CPropLong(CP::HasQuest);
    const int anserL = doc.CPropLong(CP::DefisAnserL);
    const int anserT = doc.CPropLong(CP::DefisAnserT);
    const int canvasWidth = t.canvas ? t.canvas->width() : 0;

    // With no quest surface, questTop stays DefisQuestY, so the rows' top works out to exactly
    // DefisAnserT. With a surface, it is the surface's actual top after the move below.
    int questTop = questY;
    if (t.quest) {
        if (current) {
            t.quest->move(questX, questY);
            if (t.canvas)
                QuestDrawObject(*t.quest, *t.canvas, doc, draw, block);
        } else {
            // Non-current blocks are only moved to their stored QuestPos; their question is not
            // redrawn here.
            const Variant pos = doc.QuestPos(block);
            t.quest->move(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top));
        }
        t.quest->setVisible(hasQuest != 0);
        // This is read after the move, so the answer rows follow wherever the question really
        // ended up, not the configured DefisQuestY.
        questTop = t.quest->y();
    }

    if (current) {
        DefisLabelParams p;
        p.questText = settings.questText;
        p.anserText = settings.anserText;
        p.hintText = settings.hintText;
        p.spaces = settings.spaces;
        p.block = block;
        p.count = doc.BlockCount();
        p.hasQuest = hasQuest;
        p.useIdleQ = settings.useIdleQ;
        p.useIdleA = settings.useIdleA;
        p.useIdleH = settings.useIdleH;
        p.questX = questX;
        p.questY = questY;
        p.anserL = anserL;
        p.anserT = anserT;
        p.deltaY = settings.hDeltaY;
        p.lineHeight = settings.lineHeight;
        const DefisBlockLabels labels = DefisStandardLabels(p);
        if (t.sHintQ)
            PlaceLabel(*t.sHintQ, labels.quest, settings.lineHeight);
        // The hint and answer labels share one place, and both are raised in the stacking pass;
        // the question label is not raised.
        if (t.sHintH) {
            PlaceLabel(*t.sHintH, labels.hint, settings.lineHeight);
            Raise(t.stacking, *t.sHintH);
        }
        if (t.sHintA) {
            PlaceLabel(*t.sHintA, labels.anser, settings.lineHeight);
            Raise(t.stacking, *t.sHintA);
        }
    } else {
        // Only the question and answer labels are hidden here; sHintH keeps whatever state it had.
        if (t.sHintQ)
            t.sHintQ->hide();
        if (t.sHintA)
            t.sHintA->hide();
    }

    DefisRowParams rows;
    rows.top = DefisAnserRowsTop(questTop, anserT, questY);
    rows.left = anserL;
    rows.right = doc.CPropLong(CP::DefisAnserR);
    rows.gapX = doc.CPropLong(CP::DefisAnserX);
    rows.gapY = doc.CPropLong(CP::DefisAnserY);
    rows.canvasWidth = canvasWidth;
    // A null answer still gets an entry, an empty size, so places stays index-aligned with
    // t.ansers; in the flow it takes no width.
    std::vector<QSize> sizes;
    for (ElementSurface* anser : t.ansers)
        sizes.push_back(anser ? anser->size() : QSize());
    const std::vector<QPoint> places = DefisAnserRows(sizes, rows);
    for (size_t i = 0; i < t.ansers.size(); ++i) {
        if (!t.ansers[i])
            continue;
        t.ansers[i]->move(places[i]);
        if (t.canvas)
            AnserDrawObject(*t.ansers[i], *t.canvas, doc, draw, t.firstAnser + int(i) + 1);
    }

    if (current) {
        // The slots sit on the DefisT line with DefisX/DefisY gaps, between the same left and
        // right margins as the answer rows.
        PlaceDefisSlots(t, settings, canvasWidth, int(t.ansers.size()), anserL, rows.right,
                        doc.CPropLong(CP::DefisT), doc.CPropLong(CP::DefisX), doc.CPropLong(CP::DefisY));
    } else if (t.sHintD) {
        t.sHintD->hide();
    }
}

void PlaceDefisSlots(DefisTargets& t, const PreviewSettings& settings, int canvasWidth, int n, int left, int right,
                     int lineTop, int gapX, int gapY)
{
    // n is cut to both vector lengths, so indexing ansers and defisSlots below stays in range even
    // if fewer slots than answers were supplied.
    n = std::min<int>(n, int(std::min(t.ansers.size(), t.defisSlots.size())));
    std::vector<QSize> sizes;
    for (int i = 0; i < n; ++i)
        sizes.push_back(t.ansers[i] ? t.ansers[i]->size() : QSize());

    DefisSlotParams p;
    p.left = left;
    p.right = right;
    p.lineTop = lineTop;
    p.gapX = gapX;
    p.gapY = gapY;
    p.canvasWidth = canvasWidth;
    p.growUp = settings.runDefis == 1;
    p.labelHeight = settings.lineHeight;
    const DefisSlotLayout layout = DefisSlotRows(sizes, p);

    if (t.sHintD) {
        LabelPlacement label;
        label.caption = settings.slotText;
        label.pos = layout.label;
        // The slot label is placed even when useRunH hides it.
        label.shown = settings.useRunH != 0;
        PlaceLabel(*t.sHintD, label, settings.lineHeight);
    }
    // Slots past n are left untouched. Each placed slot takes its answer's size, loses any old
    // image and is shown.
    for (int i = 0; i < n; ++i) {
        ElementSurface* slot = t.defisSlots[i];
        if (!slot)
            continue;
        const QRect& place = layout.places[i];
        slot->SetSurfaceGeometry(place.x(), place.y(), place.width(), place.height());
        slot->ClearImage();
        slot->show();
    }
}

void DrawDefisLabels(const TAGame& doc, const std::function<ElementLabel*(int)>& makeLabel)
{
    // k runs on across both kinds, so kind-1 labels are numbered after all kind-0 ones. With 2 and
    // 3 labels, k runs from 1 to 5. It advances even when makeLabel gives null, so a label's
    // number depends only on its position.
    int k = 0;
    for (int kind = 0; kind <= 1; ++kind) {
        const int count = doc.LabelCount(kind);
        for (int i = 1; i <= count; ++i) {
            ElementLabel* label = makeLabel(++k);
            if (!label)
                continue;
            const Variant pos = doc.LabelPos(kind, i);
            const QString text = ToQt(DecodeText(doc.LabelText(kind, i)));
            label->move(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top));
            // An empty caption shows a placeholder, so the label keeps a visible size.
            label->setText(text.isEmpty() ? QStringLiteral("XXXXX") : text);
            label->SetTag(QStringLiteral("L2"));
            ApplyLabelFormat(*label, FormatFromRecord(doc.LabelExt(kind, i)));
            label->show();
        }
    }
}

}  // namespace render
