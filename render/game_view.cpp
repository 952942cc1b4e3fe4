/*
 * Creates the game-mode items of a SlideView on demand and draws the defis and infis blocks. Items
 * are made hidden, and are then moved, shown and stacked here. DrawGameView takes visibility from
 * GameViewVisibility for the next button, the input hint and the right box. FinishGameView shows
 * the two icons only in state 0 and restyles and lowers the right box. DrawDefisBlock draws each
 * answer of a block, then DEFISDraw gathers the block's answers, slots, question and hints into
 * DefisTargets for the layout code.
 */
#include "render/game_view.h"
#include "platform/doc_text.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "render/defis_draw.h"
#include "render/defis_layout.h"
#include "render/game_preview.h"
#include "render/infis_field.h"
#include "render/slide_view.h"

namespace render {

namespace {

GameImage* MakeGameImage(QWidget* canvas, const char* name, const QImage& image, ElementListener* reportTo)
{
    // Every item is created hidden; callers show it when visibility allows, and a null listener
    // receives nothing.
    auto* item = new GameImage(canvas);
    item->setObjectName(QString::fromLatin1(name));
    item->SetImage(image);
    item->SetListener(reportTo);
    item->hide();
    return item;
}

}  // namespace

void CreateGameViewItems(SlideView& view)
{
    QWidget* canvas = view.picSlide;
    // The two icons only show where the player puts them; they cannot be taken.
    if (!view.imgHide)
        view.imgHide = MakeGameImage(canvas, "imgHide", HideIconImage(), nullptr);
    if (!view.imgEpisode)
        view.imgEpisode = MakeGameImage(canvas, "imgEpisode", EpisodeIconImage(), nullptr);
    // The icons are created once but moved on every call, so their position is reset each time.
    view.imgHide->move(kHideIconLeft, kGameIconTop);
    view.imgEpisode->move(kEpisodeIconLeft, kGameIconTop);
    // The first entry of cAnser2 is handed to MakeDefisSlot; DEFISDraw starts collecting slots at
    // index 1, so this entry is never a slot target.
    if (!view.cAnser2.empty())
        MakeDefisSlot(*view.cAnser2.front());
}

RightBox& RightBoxOf(SlideView& view)
{
    // Created on first use, hidden and lowered; later calls return the same box.
    if (!view.picRight) {
        view.picRight = new RightBox(view.picSlide);
        view.picRight->setObjectName(QStringLiteral("picRight"));
        view.picRight->SetListener(view.Listener());
        view.picRight->hide();
        // Under everything else on the canvas, where the redraw keeps it.
        view.LowerElement(*view.picRight);
    }
    return *view.picRight;
}

GameImage& NextImageOf(SlideView& view)
{
    if (!view.imgNext) {
        view.imgNext = MakeGameImage(view.picSlide, "imgNext", NextButtonImage(), view.Listener());
        // The stored position is applied only on creation, and later calls leave the item where it
        // is.
        view.imgNext->move(view.Settings().nextPos);
    }
    return *view.imgNext;
}

void DrawDefisBlock(SlideView& view, const TAGame& doc, int block, DrawWriteBacks& out)
{
    const DrawSettings& settings = view.Settings();
    const int n = doc.AnserCount(block);
    const int first = doc.GetFirstAnserIndex(block);
    // Episodes are numbered from 1 and indices follow first: first 4 and n 3 give indices 5, 6 and
    // 7. The loop stops at the end of cAnser.
    for (int i = 1; i <= n; ++i) {
        const int index = first + i;
        if (index >= int(view.cAnser.size()))
            break;
        ElementSurface& anser = *view.cAnser[index];
        anser.SetBackColor(settings.elements.anser.format.backColor);
        DrawAnser(anser, *view.picSlide, doc, settings.elements, index, block, i, out);
        anser.show();
        // The tool tip counts within the block: the second of three answers in block 2 shows 2 of
        // 3.
        anser.setToolTip(AnserToolTip(block, i, n));
        anser.SetTag(QStringLiteral("A"));
        view.RaiseElement(anser);
    }
    // The defis layout runs after all answers are drawn, so it sees their final rectangles.
    DEFISDraw(view, doc, block);
}

void DEFISDraw(SlideView& view, const TAGame& doc, int block)
{
    const DrawSettings& settings = view.Settings();
    const int n = doc.AnserCount(block);
    const int first = doc.GetFirstAnserIndex(block);
    DefisTargets t;
    t.canvas = view.picSlide;
    t.firstAnser = first;
    for (int i = 1; i <= n && first + i < int(view.cAnser.size()); ++i)
        t.ansers.push_back(view.cAnser[first + i]);
    // Slots come from cAnser2 starting at index 1, at most one per collected answer: 3 answers and
    // a cAnser2 of 5 give slots 1, 2 and 3.
    for (size_t i = 1; i < view.cAnser2.size() && i <= t.ansers.size(); ++i)
        t.defisSlots.push_back(view.cAnser2[i]);
    // Block 0 or a block beyond cQuest leaves the question unset.
    if (block > 0 && block < int(view.cQuest.size()))
        t.quest = view.cQuest[block];
    t.sHintQ = view.sHintQ;
    t.sHintA = view.sHintA;
    t.sHintH = view.sHintH;
    t.sHintD = view.sHintD;
    t.stacking = view.Stacking();
    const bool current = block == view.CurrentBlock();
    DEFISDraw(t, doc, settings.elements, settings.labels, block, current);
    // Only for the current block are the slots and the defis hint raised above the answers.
    if (current) {
        for (ElementSurface* slot : t.defisSlots)
            view.RaiseElement(*slot);
        view.RaiseElement(*view.sHintD);
    }
}

void DrawInfisBlock(SlideView& view, const TAGame& doc, int block, DrawWriteBacks& out)
{
    // cINFIS is indexed by block, and block 0 has no field.
    if (block <= 0 || block >= int(view.cINFIS.size()))
        return;
    InfisField& field = *view.cINFIS[block];
    // The flag passed is true whenever some block is current, not only this one.
    DrawInfisField(field, view.sHintI, doc, block, view.CurrentBlock() != 0, out);
    view.RaiseElement(field);
}

void DrawDefisViewLabels(SlideView& view, const TAGame& doc)
{
    // The first label serves as the template for any extra ones; without it no labels are drawn.
    ElementLabel* model = view.cLabel2.empty() ? nullptr : view.cLabel2.front();
    if (!model)
        return;
    DrawDefisLabels(doc, [&view, model](int k) {
        // The list grows by copies of the template until index k exists, each new label indexed by
        // its position; the label returned is raised above the others first.
        while (int(view.cLabel2.size()) <= k) {
            auto* label = new ElementLabel(model->parentWidget());
            label->setObjectName(model->objectName());
            label->CopyTemplate(*model);
            label->SetIndex(int(view.cLabel2.size()));
            view.cLabel2.push_back(label);
        }
        ElementLabel* label = view.cLabel2[k];
        view.RaiseElement(*label);
        return label;
    });
}

void DrawGameView(SlideView& view, const TAGame& doc)
{
    // Visibility depends on the canvas mode, the view's state and two document properties.
    const GameViewItems items = GameViewVisibility(view.CanvasMode(), view.State(), doc.CPropLong(CP::UseRight),
                                                   doc.CPropLong(CP::RightAuto));
    if (items.next) {
        GameImage& next = NextImageOf(view);
        next.show();
        next.raise();
    } else if (view.imgNext) {
        view.imgNext->hide();
    }
    view.sHintI->setVisible(items.inputHint);
    if (items.right) {
        RightBox& box = RightBoxOf(view);
        // Shown before any overview placed it (a slide without blocks): at its stored place.
        if (!box.Placed())
            box.Place(StoredRightRect(doc));
        box.show();
    } else if (view.picRight) {
        view.picRight->hide();
    }
}

void FinishGameView(SlideView& view, const TAGame& doc)
{
    // The two icons show only in state 0.
    const bool idle = view.State() == 0;
    if (view.imgHide)
        view.imgHide->setVisible(idle);
    if (view.imgEpisode)
        view.imgEpisode->setVisible(idle);
    // The hint is lowered before the right box, so the box ends up beneath it at the bottom of the
    // stack.
    view.sHintI->lower();
    if (view.picRight) {
        view.picRight->SetBackColor(doc.CPropLong(CP::RightColor));
        view.picRight->lower();
        view.picRight->SetText(ToQt(doc.TProp(TP::RightText)));
    }
}

}  // namespace render
