#pragma once
#include <functional>
#include <vector>

#include "render/element_objects.h"
#include "render/standard_labels.h"

class TAGame;

namespace render {

class ElementLabel;
class ElementSurface;
class PictureSurface;
class StackingPass;

// The canvas elements one DEFIS block is drawn with.
struct DefisTargets {
    const PictureSurface* canvas = nullptr;
    ElementSurface* quest = nullptr;          // cQuest(block)
    int firstAnser = 0;                       // GetFirstAnserIndex(block)
    std::vector<ElementSurface*> ansers;      // cAnser(firstAnser + 1 ..), the block's answers
    std::vector<ElementSurface*> defisSlots;       // cAnser2(1 ..), at least as many as answers
    ElementLabel* sHintQ = nullptr;
    ElementLabel* sHintA = nullptr;
    ElementLabel* sHintH = nullptr;
    ElementLabel* sHintD = nullptr;
    StackingPass* stacking = nullptr;         // the redraw's, when one is under way
};

// Places the block's question and answers; for the current block also its standard labels and
// the slots of the game layout.
void DEFISDraw(DefisTargets& targets, const TAGame& doc, const ElementDrawSettings& draw,
               const PreviewSettings& settings, int block, bool current);

// The slots of the game layout and the slot label sHintD.
void PlaceDefisSlots(DefisTargets& targets, const PreviewSettings& settings, int canvasWidth, int n, int left,
                     int right, int lineTop, int gapX, int gapY);

// A slot as its template makes it: a red surface without border, picture or text.
void MakeDefisSlot(ElementSurface& slot);

// The free labels of both kinds (kind 0 first) for the DEFIS block view. makeLabel(k) gives
// cLabel2(k), k = 1, 2, ...; each gets its place, caption, tag "L2" and format and is shown.
void DrawDefisLabels(const TAGame& doc, const std::function<ElementLabel*(int)>& makeLabel);

}  // namespace render
