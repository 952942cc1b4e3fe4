/*
 * Writes each collected rectangle to a question or answer position, chosen by its quest flag, then
 * writes every collected answer text.
 */
#include "render/draw_write_backs.h"
#include "document/slide_document.h"

namespace render {

void DrawWriteBacks::ApplyTo(TAGame& doc) const
{
    for (const Rect& r : rects) {
        if (r.quest)
            doc.WriteQuestPos(r.index, r.left, r.top, r.width, r.height);
        else
            doc.WriteAnserPos(r.index, r.left, r.top, r.width, r.height);
    }
    for (const Text& t : anserTexts)
        doc.SetAnserText(t.anser, t.text);
}

}  // namespace render
