#pragma once

class TAGame;

namespace render {

struct DrawWriteBacks;

class SlideView;
class GameImage;
class RightBox;

// The parts of a redraw that belong to the DEFIS and INFIS layouts and to the game-time view.

// The idle-view icons and the look of the slot template.
void CreateGameViewItems(SlideView& view);
// The "Верно" box (picRight) and the "Не знаю" picture (imgNext), made hidden when first needed: a slide
// that never shows them does not pay for their fonts at start. Both report to the view's listener.
RightBox& RightBoxOf(SlideView& view);
GameImage& NextImageOf(SlideView& view);

// Game type 2: the block's answers, then its layout (DEFISDraw).
void DrawDefisBlock(SlideView& view, const TAGame& doc, int block, DrawWriteBacks& out);
// The block's layout again with the elements as they stand, after a DEFIS setting or an
// element changed.
void DEFISDraw(SlideView& view, const TAGame& doc, int block);
// Game type 3: the block's input field.
void DrawInfisBlock(SlideView& view, const TAGame& doc, int block, DrawWriteBacks& out);
// The free labels of both kinds in the DEFIS block view (cLabel2).
void DrawDefisViewLabels(SlideView& view, const TAGame& doc);

// Which game-view items show, before the command states.
void DrawGameView(SlideView& view, const TAGame& doc);
// The idle-view icons, the box's colour and caption and the stacking of sHintI and the box,
// after the command states.
void FinishGameView(SlideView& view, const TAGame& doc);

}  // namespace render
