#pragma once
#include "editing/marker.h"

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QWidget;
class SlideEditor;
class TAGame;

namespace render {
class CanvasElement;
class SlideView;
}  // namespace render

// Which single item was taken last; never part of the selection.
enum ActiveItemKind {
    kNoItem = 0,
    kTitleItem = 1,
    kQuestLabelItem = 2,
    kAnserLabelItem = 3,
    kHintLabelItem = 4,
    kRightBoxItem = 5,
    kNextImageItem = 6,
    kInputHintItem = 7,
};

// The selection of the main window's canvas: the selected elements in the order they were added
// (SEL), the markers on them, the rubber band, and moving and storing the whole selection.
// Elements are the canvas children of the view's arrays cQuest, cAnser, cINFIS and cLabel.
class CanvasSelection {
public:
    using Element = render::CanvasElement;

    CanvasSelection(render::SlideView& view, SlideEditor& editor, QLabel* sPos, QLabel* sSize);
    CanvasSelection(const CanvasSelection&) = delete;
    CanvasSelection& operator=(const CanvasSelection&) = delete;

    // ---- SEL, 1-based as the window's commands count it ----
    int SelectionCount() const { return int(sel_.size()); }
    Element* Sel(int slot) const;
    bool IsSelected(const Element* element) const;
    void SelectionAdd(Element* element);
    void SelectSingle(Element* element);
    void SelectionClear();

    // ---- the state the pointer and the keys read ----
    int pQuestIndex = 0;
    int pAnserIndex = 0;
    int pLabelIndex = 0;
    int ActiveItem = kNoItem;
    bool Dragging = false;
    int AnchorX = 0;
    int AnchorY = 0;
    static constexpr QRect kBandRest{-1000, -1000, -999, -999};  // left, top, width, height
    int BandLeft = kBandRest.x(), BandTop = kBandRest.y();
    int BandWidth = kBandRest.width(), BandHeight = kBandRest.height();
    void ActiveItemReset();

    // ---- groups and single selections with their fallbacks ----
    void SelectQuests();
    void SelectAnsers();
    void SelectLabels();
    void SelectQA();
    void SelectAll();
    void SelectFirstQuest();
    void SelectFirstAnser();
    void SelectFirstLabel();
    void SelectLastQuest();
    void SelectLastAnser();
    void SelectLastLabel();

    // ---- the rubber band on the empty canvas ----
    // Canvas coordinates.
    void BandStart(int x, int y);
    void BandMove(int x, int y);
    // Selects what the band touches and puts the band to rest.
    void BandEnd();
    bool SelIntersect(const Element* element) const;

    // ---- moving and storing ----
    // Moves every selected element by whole pixels; in game type 2 questions (and the questions
    // of selected answers) are stored at once as part of the step named mergeKey.
    void SelectionMove(int dx, int dy, const QString& mergeKey);
    // Writes the selection's rectangles into the slide (overview only).
    void SelectionPosSave(TAGame& doc) const;

    // ---- markers and status line ----
    void MarkersClear();
    void MarkersMove();
    // The marker lists follow the element arrays; called with the new element counts.
    void ResizeMarkers(int quests, int ansers, int labels);
    void SetControlPosition(int left, int top);
    void SetControlSize(int width, int height);
    void SingleMarkerShow(QWidget* item, int number);
    Marker* mSingl = nullptr;
    // One slot per element index; a slot stays empty (null) until its element is first selected.
    std::vector<Marker*> mQuest, mAnser, mLabel;
    BandLine* Line1[4] = {};

    // Keys typed on a marker.
    void SetMarkerKeyHandler(std::function<bool(int key, int shift)> handler);

    // The answer array of the current game type: input fields in game type 3.
    std::vector<Element*> Answers() const;
    std::vector<Element*> Quests() const;
    std::vector<Element*> Labels() const;

private:
    Marker* KindMarker(const Element& element);
    Marker* NewMarker(int backColor);
    void AddGroup(const std::vector<Element*>& group);
    void SelectOne(Element* element);
    void DefisQuestsMove(int dx, int dy, const QString& mergeKey);
    void DefisAnsersMove(int dy, const QString& mergeKey);
    void StoreDefisQuest(int block, const QString& mergeKey);

    render::SlideView& view_;
    SlideEditor& editor_;
    QLabel* sPos_;
    QLabel* sSize_;
    std::vector<Element*> sel_;
    std::function<bool(int, int)> markerKeys_;
};
