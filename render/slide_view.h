#pragma once
#include "render/draw_write_backs.h"
#include "render/element_objects.h"
#include "render/element_text.h"
#include "render/infis_field.h"
#include "render/picture_surface.h"
#include "render/slide_canvas.h"
#include "render/stacking_pass.h"
#include "render/standard_labels.h"
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;
class TAGame;

namespace render {

class GameImage;
class RightBox;

// The drawing-settings cache, read from the document at the start of every redraw; all element
// drawing between two redraws uses it.
struct DrawSettings {
    int lock = 0;            // CProp Lock
    int slideColor = 0;      // CProp SlideColor
    int blockCount = 0;
    int border1 = 0;         // selection frame width
    TextFormat hint;         // HintExt
    ElementDrawSettings elements;  // QuestExt, AnserExt, CProp 54..73, the TOUCH frame
    // Outer spaces, label texts of the current State, label switches, HDeltaY, RunDefis,
    // the "Верно" switches, total answers and the standard-label line height.
    PreviewSettings labels;
    QPoint nextPos;          // NextLeft, NextTop
    QPoint inputHintPos;     // InputHintLeft, InputHintTop
    int inputHintWidth = 0;
};

DrawSettings LoadDrawSettings(const TAGame& doc, int state);

// The canvas of the main window and everything on it, rebuilt from the document by Redraw.
// The window that owns it supplies the document and the parts of a redraw that are its own
// (selection, menus, command states, the current block's range) through the virtual hooks.
// Stacking order follows drawing order: every element drawn is raised above those before it.
class SlideView {
public:
    // Creates the canvas and its fixed children as children of owner; every element reports
    // to listener.
    SlideView(QWidget* owner, ElementListener* listener);
    virtual ~SlideView();
    SlideView(const SlideView&) = delete;
    SlideView& operator=(const SlideView&) = delete;

    // ---- the canvas and its children; element 0 of each array is the hidden template ----
    SlideCanvas* picSlide = nullptr;
    ElementLabel* cTitle = nullptr;
    std::vector<ElementSurface*> cQuest;
    std::vector<ElementSurface*> cAnser;
    std::vector<ElementSurface*> cAnser2;   // DEFIS slots
    std::vector<InfisField*> cINFIS;        // input fields, game type 3
    std::vector<ElementLabel*> cLabel;      // free labels of the current State, tag "L"
    std::vector<ElementLabel*> cLabel2;     // DEFIS block view labels, tag "L2"
    ElementLabel* sHintQ = nullptr;
    ElementLabel* sHintA = nullptr;
    ElementLabel* sHintH = nullptr;
    ElementLabel* sHintD = nullptr;
    ElementLabel* sHintI = nullptr;
    // The game-view items; the views that show them create them. The box and imgNext are made when first
    // shown (RightBoxOf, NextImageOf) and are null until then.
    RightBox* picRight = nullptr;
    GameImage* imgNext = nullptr;
    GameImage* imgHide = nullptr;
    GameImage* imgEpisode = nullptr;

    // ---- canvas state ----
    // 0: the overview; 1..block count: one block.
    int CurrentBlock() const { return currentBlock_; }
    // 0: idle-time view; 1: game-time view.
    int State() const { return state_; }
    // The game type as read at the start of the last redraw.
    int CanvasMode() const { return canvasMode_; }
    const DrawSettings& Settings() const { return settings_; }
    // Where everything on the canvas reports the mouse and keys.
    ElementListener* Listener() const { return listener_; }
    // The stacking of the redraw under way (null between redraws). A canvas child drawn is raised, and a
    // child lowered or made during the drawing is lowered or raised, through RaiseElement and LowerElement.
    StackingPass* Stacking() const { return stacking_; }
    void RaiseElement(QWidget& element) { Raise(stacking_, element); }
    void LowerElement(QWidget& element) { Lower(stacking_, element); }
    // Height given to every standard label: "Йруqy" in the HintExt font, plus 1.
    int LabelLineHeight() const { return settings_.labels.lineHeight; }

    // ---- drawing ----
    // Rebuilds the whole canvas from the document and refreshes the command states. The document
    // is only read; what it must hold after the drawing goes to RedrawDone.
    void Redraw();
    // Hides and empties every element and makes the arrays hold exactly what the document has.
    void SlideClear();
    void BlockRedrawQuests(int block);
    void BlockRedrawAnsers(int block);
    void DrawTitle();
    void DrawLabels();
    // Moves the label to the stored left and top with its caption ("XXXXX" when empty) and tag.
    static void SetLabelPlace(ElementLabel& label, const Variant& pos, const QString& tag, const QString& text);
    // One element's look redrawn where it stands, with the cached settings.
    void QuestDrawObject(int index);
    void AnserDrawObject(int index);
    // "Показать все": brings what lies outside the canvas or on its edges back in view
    // without touching the document. Only in the overview.
    void ShowAll();

protected:
    // The current slide document.
    virtual const TAGame& SlideDoc() const = 0;
    // After every redraw: the real rectangles and trimmed input-field answers the slide must
    // hold, and whether input fields were drawn (their keyboard language applies).
    virtual void RedrawDone(const DrawWriteBacks& /*writeBacks*/, bool /*inputFieldsDrawn*/) {}
    // The user changed the text of input field `index` (edge spaces already trimmed).
    virtual void InputFieldEdited(int /*index*/, const QString& /*text*/) {}
    // Hooks for the owner's share of a redraw.
    virtual void SelectionClear() {}
    virtual void UpdateMenus() {}
    virtual void SetBlockRange(int /*blockCount*/) {}
    virtual void ApplyCommandStates() {}
    // Markers follow the elements: quests, ansers and labels are the new element counts.
    virtual void ResizeMarkers(int /*quests*/, int /*ansers*/, int /*labels*/) {}

    void SetCurrentBlockValue(int block) { currentBlock_ = block; }
    void SetStateValue(int state) { state_ = state; }

private:
    void LoadDrawSettings();
    // The title, blocks and labels of the current view.
    void DrawElements();
    void DrawGameView();
    void FinishGameView();
    void PlaceStandardLabelsForBlock();
    void DrawDefisLabels();
    void FocusInfisField(int block);

    ElementListener* listener_ = nullptr;
    DrawWriteBacks writeBacks_;
    bool inputFieldsDrawn_ = false;
    int currentBlock_ = 0;
    int state_ = 0;
    int canvasMode_ = 0;
    DrawSettings settings_;
    StackingPass* stacking_ = nullptr;
};

}  // namespace render
