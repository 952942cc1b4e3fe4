/*
 * Keeps the ordered list of selected canvas elements, draws the markers that show that list, and
 * turns rubber-band drags and moves into widget moves and slide writes. Elements come from the
 * view's arrays, where element numbers are array indices counted from 1. The first selected
 * element carries the single marker mSingl. Each later one gets a marker of its kind, made on
 * first use in the slot of its index, so ResizeMarkers must size the marker lists before those
 * elements are selected. A band gesture runs BandStart, then BandMove for each pointer move, then
 * BandEnd. In DEFIS mode SelectionMove writes question places through the editor as it goes;
 * otherwise nothing reaches the slide until SelectionPosSave.
 */
#include "editing/canvas_selection.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "render/game_view.h"
#include "render/slide_view.h"

#include <QLabel>
#include <algorithm>
#include <utility>

namespace {

// Background colours of the markers: the single marker on SEL(1), then one per element kind; all
// markers share the caption colour.
constexpr int kSingleMarkerColor = 0x000000;
constexpr int kQuestMarkerColor = 0xC00000;
constexpr int kAnserMarkerColor = 0x0000C0;
constexpr int kLabelMarkerColor = 0x80B000;
constexpr int kMarkerTextColor = 0xFFFFFF;

// Copies a view array from index 1 on, skipping slot 0, so a list of size 1 gives an empty vector
// and list[i] keeps element number i.
template <class List>
std::vector<render::CanvasElement*> FromOne(const List& list)
{
    std::vector<render::CanvasElement*> elements;
    for (size_t i = 1; i < list.size(); ++i)
        elements.push_back(list[i]);
    return elements;
}

// Status line text, for example 12 and 40 give "12, 40".
QString StatusText(int a, int b)
{
    return QStringLiteral("%1, %2").arg(a).arg(b);
}

}  // namespace

CanvasSelection::CanvasSelection(render::SlideView& view, SlideEditor& editor, QLabel* sPos, QLabel* sSize)
    : view_(view), editor_(editor), sPos_(sPos), sSize_(sSize)
{
    // mSingl is made before any key handler is set, so it has none until SetMarkerKeyHandler runs.
    mSingl = NewMarker(kSingleMarkerColor);
    mSingl->setObjectName(QStringLiteral("mSingl"));
    for (BandLine*& line : Line1) {
        line = new BandLine(view_.picSlide);
        line->setObjectName(QStringLiteral("Line1"));
    }
}

Marker* CanvasSelection::NewMarker(int backColor)
{
    // Markers are children of the slide picture, start hidden, and take the key handler current at
    // creation; markers made later pick up a handler set earlier.
    auto* marker = new Marker(view_.picSlide);
    marker->SetBackColor(backColor);
    marker->SetForeColor(kMarkerTextColor);
    marker->KeyHandler = markerKeys_;
    marker->hide();
    return marker;
}

void CanvasSelection::SetMarkerKeyHandler(std::function<bool(int key, int shift)> handler)
{
    markerKeys_ = std::move(handler);
    mSingl->KeyHandler = markerKeys_;
    // Null slots are markers not yet made; NewMarker gives them the handler when they are created.
    for (auto* list : {&mQuest, &mAnser, &mLabel})
        for (Marker* marker : *list)
            if (marker)
                marker->KeyHandler = markerKeys_;
}

// Slots count from 1: with three selected, Sel(3) is sel_[2], while Sel(0) and Sel(4) are nullptr.
render::CanvasElement* CanvasSelection::Sel(int slot) const
{
    return slot >= 1 && slot <= SelectionCount() ? sel_[size_t(slot - 1)] : nullptr;
}

bool CanvasSelection::IsSelected(const Element* element) const
{
    return std::find(sel_.begin(), sel_.end(), element) != sel_.end();
}

std::vector<render::CanvasElement*> CanvasSelection::Quests() const
{
    return FromOne(view_.cQuest);
}

std::vector<render::CanvasElement*> CanvasSelection::Answers() const
{
    // In Infis mode the input fields stand in for the answers, so groups, bands and fallbacks all
    // work on them.
    return view_.CanvasMode() == GameType::Infis ? FromOne(view_.cINFIS) : FromOne(view_.cAnser);
}

std::vector<render::CanvasElement*> CanvasSelection::Labels() const
{
    return FromOne(view_.cLabel);
}

// Most elements are never selected, so a slide opens without a marker per element: each is made the first
// time its element needs it.
Marker* CanvasSelection::KindMarker(const Element& element)
{
    const QString& tag = element.Tag();
    // Input fields ("I") share the answer markers; any other tag has no kind marker.
    const auto [list, color] = tag == "Q"                ? std::pair{&mQuest, kQuestMarkerColor}
                               : tag == "A" || tag == "I" ? std::pair{&mAnser, kAnserMarkerColor}
                               : tag == "L"               ? std::pair{&mLabel, kLabelMarkerColor}
                                                          : std::pair<std::vector<Marker*>*, int>{nullptr, 0};
    const int i = element.Index();
    // An index outside the list means ResizeMarkers has not made room for it, so the element stays
    // without a marker rather than growing the list here.
    if (!list || i <= 0 || i >= int(list->size()))
        return nullptr;
    Marker*& marker = (*list)[size_t(i)];
    if (!marker)
        marker = NewMarker(color);
    return marker;
}

void CanvasSelection::SelectionAdd(Element* element)
{
    // Null and duplicates are ignored, so adding a group twice leaves each element in once.
    if (!element || IsSelected(element))
        return;
    sel_.push_back(element);
    const QWidget& widget = element->Widget();
    // SEL(1) always wears mSingl; later elements wear their kind marker, captioned with their
    // element number.
    Marker* marker = sel_.size() == 1 ? mSingl : KindMarker(*element);
    if (marker) {
        marker->SetCaption(QString::number(element->Index()));
        marker->move(widget.pos());
        marker->show();
        marker->raise();
        marker->setFocus();
    }
    // Whatever marker was shown last, keyboard focus ends on mSingl.
    mSingl->setFocus();
}

void CanvasSelection::SelectSingle(Element* element)
{
    if (!element)
        return;
    // Replaces the selection but, unlike SelectionClear, keeps ActiveItem and the p indexes.
    sel_.clear();
    MarkersClear();
    SelectionAdd(element);
    const QWidget& widget = element->Widget();
    // The status line shows the new SEL(1)'s position and size.
    SetControlPosition(widget.x(), widget.y());
    SetControlSize(widget.width(), widget.height());
}

void CanvasSelection::SelectionClear()
{
    ActiveItemReset();
    pAnserIndex = pQuestIndex = pLabelIndex = 0;
    MarkersClear();
    sel_.clear();
    // The status line reads "0, 0" for both values.
    SetControlPosition(0, 0);
    SetControlSize(0, 0);
}

void CanvasSelection::ActiveItemReset()
{
    ActiveItem = kNoItem;
    // With elements selected, mSingl still marks SEL(1) and must stay visible.
    if (sel_.empty())
        mSingl->hide();
}

void CanvasSelection::AddGroup(const std::vector<Element*>& group)
{
    for (Element* element : group) {
        // The first element of an empty selection goes through SelectSingle so the status line
        // gets its place; a non-empty selection is extended, not replaced.
        if (sel_.empty())
            SelectSingle(element);
        else
            SelectionAdd(element);
    }
}

void CanvasSelection::SelectQuests()
{
    AddGroup(Quests());
}

void CanvasSelection::SelectAnsers()
{
    AddGroup(Answers());
}

void CanvasSelection::SelectLabels()
{
    AddGroup(Labels());
}

void CanvasSelection::SelectQA()
{
    SelectQuests();
    SelectAnsers();
}

void CanvasSelection::SelectAll()
{
    SelectQuests();
    // In DEFIS mode answers follow their question, so they are left out of select-all and of the
    // band.
    if (view_.CanvasMode() != GameType::Defis)
        SelectAnsers();
    SelectLabels();
}

void CanvasSelection::SelectOne(Element* element)
{
    // Raising first puts the chosen element above overlapping ones before its marker is placed.
    element->Widget().raise();
    SelectSingle(element);
}

// The fallbacks only turn to a kind that has elements, so no chain comes back to where it began.
void CanvasSelection::SelectFirstQuest()
{
    const auto list = Quests();
    // With no questions and no labels but two answers, this falls through to SelectFirstAnser and
    // selects answer 1; with nothing at all, the selection is left as it was.
    list.empty() ? SelectFirstAnser() : SelectOne(list.front());
}

void CanvasSelection::SelectFirstAnser()
{
    const auto list = Answers();
    list.empty() ? SelectFirstLabel() : SelectOne(list.front());
}

void CanvasSelection::SelectFirstLabel()
{
    const auto list = Labels();
    if (!list.empty())
        SelectOne(list.front());
    else if (!Quests().empty())
        SelectOne(Quests().front());
    else if (!Answers().empty())
        SelectOne(Answers().front());
}

void CanvasSelection::SelectLastQuest()
{
    const auto list = Quests();
    list.empty() ? SelectLastLabel() : SelectOne(list.back());
}

void CanvasSelection::SelectLastAnser()
{
    const auto list = Answers();
    // Falls back to questions, then labels, then to answers and questions directly, so when every
    // list is empty nothing changes.
    list.empty() ? SelectLastQuest() : SelectOne(list.back());
}

void CanvasSelection::SelectLastLabel()
{
    const auto list = Labels();
    if (!list.empty())
        SelectOne(list.back());
    else if (!Answers().empty())
        SelectOne(Answers().back());
    else if (!Quests().empty())
        SelectOne(Quests().back());
}

void CanvasSelection::BandStart(int x, int y)
{
    AnchorX = x;
    AnchorY = y;
    Dragging = true;
}

void CanvasSelection::BandMove(int x, int y)
{
    // Normalises the rectangle for any drag direction: anchor (50,80) and pointer (20,100) give
    // left 20, top 80, width 30, height 20.
    BandLeft = std::min(AnchorX, x);
    BandTop = std::min(AnchorY, y);
    BandWidth = std::abs(x - AnchorX);
    BandHeight = std::abs(y - AnchorY);
    const int l = BandLeft, t = BandTop, r = BandLeft + BandWidth, b = BandTop + BandHeight;
    // The four lines are the top, right, bottom and left edges.
    Line1[0]->Place(l, t, r, t);
    Line1[1]->Place(r, t, r, b);
    Line1[2]->Place(l, b, r, b);
    Line1[3]->Place(l, t, l, b);
    for (BandLine* line : Line1) {
        line->show();
        line->raise();
    }
}

void CanvasSelection::BandEnd()
{
    Dragging = false;
    for (BandLine* line : Line1)
        line->hide();
    // Candidates go questions, answers, labels, so when the band touches a question it becomes
    // SEL(1).
    std::vector<Element*> candidates = Quests();
    const int mode = view_.CanvasMode();
    if (mode != GameType::Defis) {
        const auto answers = Answers();
        candidates.insert(candidates.end(), answers.begin(), answers.end());
    }
    const auto labels = Labels();
    candidates.insert(candidates.end(), labels.begin(), labels.end());
    // Touched elements are added to whatever is already selected.
    for (Element* element : candidates)
        if (SelIntersect(element))
            sel_.empty() ? SelectSingle(element) : SelectionAdd(element);
    // The rest rectangle has a right edge at -1000 + -999 = -1999, so SelIntersect finds nothing
    // for any widget to the right of that until the next BandMove.
    BandLeft = kBandRest.x();
    BandTop = kBandRest.y();
    BandWidth = kBandRest.width();
    BandHeight = kBandRest.height();
    if (!sel_.empty()) {
        sel_.front()->Widget().raise();
        MarkersMove();
    }
}

bool CanvasSelection::SelIntersect(const Element* element) const
{
    // Hidden elements are never picked by the band.
    if (!element || element->Widget().isHidden())
        return false;
    const QWidget& w = element->Widget();
    // Edges that only touch count: a widget spanning x 10 to 30 meets a band whose left is 30,
    // since 30 < 30 is false.
    return !(w.x() + w.width() < BandLeft || w.x() > BandLeft + BandWidth || w.y() + w.height() < BandTop ||
             w.y() > BandTop + BandHeight);
}

void CanvasSelection::SelectionMove(int dx, int dy, const QString& mergeKey)
{
    // A zero move or an empty selection does nothing and writes no undo step.
    if ((dx == 0 && dy == 0) || sel_.empty())
        return;
    if (view_.CanvasMode() == GameType::Defis) {
        // One selected question is enough for questions to take the move; in that case the
        // questions of selected answers are not moved.
        const bool quests = std::any_of(sel_.begin(), sel_.end(), [](const Element* e) { return e->Tag() == "Q"; });
        if (quests)
            DefisQuestsMove(dx, dy, mergeKey);
        else
            DefisAnsersMove(dy, mergeKey);
        // Labels move on the canvas in both branches, but nothing here writes them to the slide.
        for (Element* element : sel_)
            if (element->Tag() == "L")
                element->Widget().move(element->Widget().pos() + QPoint(dx, dy));
    } else {
        for (Element* element : sel_) {
            QWidget& widget = element->Widget();
            widget.move(widget.pos() + QPoint(dx, dy));
            // Outside DEFIS, questions and answers are redrawn after the move; input fields and
            // labels are only moved.
            if (element->Tag() == "Q")
                view_.QuestDrawObject(element->Index());
            else if (element->Tag() == "A")
                view_.AnserDrawObject(element->Index());
        }
    }
    MarkersMove();
    // The status line follows SEL(1), not the whole selection.
    const QWidget& first = sel_.front()->Widget();
    SetControlPosition(first.x(), first.y());
}

void CanvasSelection::StoreDefisQuest(int block, const QString& mergeKey)
{
    // Block numbers are question indexes; 0 and indexes past the array are ignored.
    if (block <= 0 || block >= int(view_.cQuest.size()))
        return;
    // The rectangle is read after the widget moved, so the stored place is the new one.
    const QRect r = view_.cQuest[size_t(block)]->geometry();
    // Sharing mergeKey lets each question moved by one gesture join the same undo step; the editor
    // is told not to redraw, since the question and its DEFIS block are redrawn just below.
    editor_.Edit(QStringLiteral("Перемещение"), mergeKey,
                 [&](TAGame& doc) { doc.WriteQuestPos(block, r.x(), r.y(), r.width(), r.height()); },
                 SlideEditor::Redraw::None);
    view_.QuestDrawObject(block);
    render::DEFISDraw(view_, editor_.Doc(), block);
}

void CanvasSelection::DefisQuestsMove(int dx, int dy, const QString& mergeKey)
{
    // Questions move only in the overview (block 0); inside a block this does nothing, while
    // SelectionMove still moves labels.
    if (view_.CurrentBlock() != 0)
        return;
    for (Element* element : sel_) {
        if (element->Tag() != "Q")
            continue;
        QWidget& widget = element->Widget();
        widget.move(widget.pos() + QPoint(dx, dy));
        StoreDefisQuest(element->Index(), mergeKey);
    }
}

// Answers of a DEFIS block are laid out from their question: they can only take it up or down.
void CanvasSelection::DefisAnsersMove(int dy, const QString& mergeKey)
{
    std::vector<int> blocks;
    for (const Element* element : sel_) {
        if (element->Tag() != "A")
            continue;
        int block = 0, episode = 0;
        // Several selected answers of one block count once: answers 4 and 5 both in block 2 move
        // block 2's question a single dy.
        editor_.Doc().GetAnserIndexes(element->Index(), block, episode);
        if (std::find(blocks.begin(), blocks.end(), block) == blocks.end())
            blocks.push_back(block);
    }
    for (int block : blocks) {
        if (block <= 0 || block >= int(view_.cQuest.size()))
            continue;
        QWidget& quest = *view_.cQuest[size_t(block)];
        // The answer widgets themselves are not moved here, only their block's question.
        quest.move(quest.x(), quest.y() + dy);
        StoreDefisQuest(block, mergeKey);
    }
}

void CanvasSelection::SelectionPosSave(TAGame& doc) const
{
    // Only the overview stores places; inside a block nothing is written.
    if (view_.CurrentBlock() != 0)
        return;
    for (const Element* element : sel_) {
        const QRect r = element->Widget().geometry();
        const QString& tag = element->Tag();
        const int i = element->Index();
        // Answers, input fields and questions store their whole rectangle; labels store only their
        // corner, under the view's current state.
        if (tag == "A" || tag == "I")
            doc.WriteAnserPos(i, r.x(), r.y(), r.width(), r.height());
        else if (tag == "Q")
            doc.WriteQuestPos(i, r.x(), r.y(), r.width(), r.height());
        else if (tag == "L")
            doc.WriteLabelPos(view_.State(), i, r.x(), r.y());
    }
}

void CanvasSelection::MarkersClear()
{
    // Markers are only hidden, and sel_ is left untouched, so a caller that also clears sel_ keeps
    // both in step.
    for (auto* list : {&mQuest, &mAnser, &mLabel})
        for (Marker* marker : *list)
            if (marker)
                marker->hide();
    mSingl->hide();
}

void CanvasSelection::MarkersMove()
{
    if (sel_.empty())
        return;
    // Input fields carry the answer markers, which follow them like the others.
    for (size_t slot = 1; slot < sel_.size(); ++slot) {
        if (Marker* marker = KindMarker(*sel_[slot])) {
            marker->move(sel_[slot]->Widget().pos());
            marker->raise();
            marker->setFocus();
        }
    }
    mSingl->move(sel_.front()->Widget().pos());
    mSingl->raise();
    mSingl->setFocus();
}

void CanvasSelection::ResizeMarkers(int quests, int ansers, int labels)
{
    // Keeps upper + 1 slots, slot 0 unused: mQuest of size 6 with quests = 3 drops slots 5 and 4,
    // hiding and deleting their markers, and ends at size 4; a negative count keeps only slot 0.
    const auto fit = [](std::vector<Marker*>& list, int upper) {
        upper = std::max(upper, 0);
        while (int(list.size()) > upper + 1) {
            if (Marker* marker = list.back()) {
                marker->hide();
                marker->deleteLater();
            }
            list.pop_back();
        }
        // New slots start null; KindMarker fills them on first selection.
        list.resize(size_t(upper) + 1, nullptr);
    };
    fit(mQuest, quests);
    fit(mAnser, ansers);
    fit(mLabel, labels);
}

void CanvasSelection::SetControlPosition(int left, int top)
{
    // Either label may be null; then that half of the status line is not shown.
    if (sPos_)
        sPos_->setText(StatusText(left, top));
}

void CanvasSelection::SetControlSize(int width, int height)
{
    if (sSize_)
        sSize_->setText(StatusText(width, height));
}

// Marks a single item that is not part of the selection, without touching sel_; a null item
// changes nothing.
void CanvasSelection::SingleMarkerShow(QWidget* item, int number)
{
    if (!item)
        return;
    mSingl->SetCaption(QString::number(number));
    mSingl->move(item->pos());
    mSingl->show();
    mSingl->raise();
    mSingl->setFocus();
    SetControlPosition(mSingl->x(), mSingl->y());
    SetControlSize(item->width(), item->height());
}
