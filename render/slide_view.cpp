#include "render/slide_view.h"
#include "platform/doc_text.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/game_preview.h"
#include "render/game_view.h"
#include <QCoreApplication>
#include <algorithm>

namespace render {

namespace {

// The canvas colour of a window that has not drawn a slide yet.
constexpr int kStartColor = 0x204070;
// Shown for a free label without text, so that it can still be seen and taken.
const QString kEmptyLabelCaption = QStringLiteral("XXXXX");
const QString kLineHeightSample = QStringLiteral("Йруqy");

QString Decoded(const Variant& encoded)
{
    return ToQt(DecodeText(encoded));
}

// Destroying an element must not pull it from under an event it is reporting.
void Discard(QWidget* widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Makes list hold exactly the elements 0..upper; new ones copy the template, element 0.
template <class Element>
void ResizeElements(std::vector<Element*>& list, int upper)
{
    upper = std::max(upper, 0);
    while (int(list.size()) > upper + 1) {
        Discard(list.back());
        list.pop_back();
    }
    Element& model = *list.front();
    while (int(list.size()) < upper + 1) {
        auto* element = new Element(model.parentWidget());
        element->setObjectName(model.objectName());
        element->CopyTemplate(model);
        element->SetIndex(int(list.size()));
        list.push_back(element);
    }
}

template <class Element>
Element* MakeTemplate(QWidget* canvas, const char* name, const QString& tag, ElementListener* listener)
{
    auto* element = new Element(canvas);
    element->setObjectName(QString::fromLatin1(name));
    element->SetTag(tag);
    element->SetListener(listener);
    element->hide();
    return element;
}

ElementLabel* MakeStandardLabel(QWidget* canvas, const char* name, ElementListener* listener)
{
    return MakeTemplate<ElementLabel>(canvas, name, QString(), listener);
}

bool OutsideOrOnEdge(const QWidget& item, int margin)
{
    return item.x() > SlideCanvas::kWidth - 8 || item.y() > SlideCanvas::kHeight - 8 || item.x() < margin ||
           item.y() < margin;
}

}  // namespace

DrawSettings LoadDrawSettings(const TAGame& doc, int state)
{
    DrawSettings s;
    s.lock = doc.CPropLong(CP::Lock);
    s.slideColor = doc.CPropLong(CP::SlideColor);
    s.blockCount = doc.BlockCount();
    s.border1 = doc.CPropLong(CP::Border1);
    s.hint = FormatFromRecord(doc.HintExt());
    s.elements = LoadElementDrawSettings(doc);
    s.labels = LoadPreviewSettings(doc, state, MeasureElementText(kLineHeightSample, s.hint, 0).height() + 1);
    s.nextPos = QPoint(doc.CPropLong(CP::NextLeft), doc.CPropLong(CP::NextTop));
    s.inputHintPos = QPoint(doc.CPropLong(CP::InputHintLeft), doc.CPropLong(CP::InputHintTop));
    s.inputHintWidth = doc.CPropLong(CP::InputHintWidth);
    return s;
}

SlideView::SlideView(QWidget* owner, ElementListener* listener) : listener_(listener)
{
    picSlide = new SlideCanvas(owner);
    picSlide->SetListener(listener);
    picSlide->SetBackColor(kStartColor);
    picSlide->ClearImage();

    cTitle = MakeStandardLabel(picSlide, "cTitle", listener);

    auto* quest = MakeTemplate<ElementSurface>(picSlide, "cQuest", QStringLiteral("Q"), listener);
    auto* anser = MakeTemplate<ElementSurface>(picSlide, "cAnser", QStringLiteral("A"), listener);
    for (ElementSurface* model : {quest, anser}) {
        model->SetBackColor(0xFFFFFF);
        model->SetAutoSize(true);
        model->SetSurfaceSize(24, 24);
    }
    cQuest = {quest};
    cAnser = {anser};
    cAnser2 = {MakeTemplate<ElementSurface>(picSlide, "cAnser2", QString(), listener)};

    auto* field = MakeTemplate<InfisField>(picSlide, "cINFIS", QStringLiteral("I"), listener);
    field->MakeTemplate();
    cINFIS = {field};

    auto* label = MakeTemplate<ElementLabel>(picSlide, "cLabel", QStringLiteral("L"), listener);
    QFont labelFont = label->font();
    labelFont.setPointSizeF(10.5);
    label->setFont(labelFont);
    cLabel = {label};
    cLabel2 = {MakeTemplate<ElementLabel>(picSlide, "cLabel2", QStringLiteral("L2"), listener)};

    sHintQ = MakeStandardLabel(picSlide, "sHintQ", listener);
    sHintA = MakeStandardLabel(picSlide, "sHintA", listener);
    sHintH = MakeStandardLabel(picSlide, "sHintH", listener);
    sHintD = MakeStandardLabel(picSlide, "sHintD", listener);
    sHintI = MakeStandardLabel(picSlide, "sHintI", listener);
    sHintI->setText(QStringLiteral(" Подсказка "));
    sHintI->SetBackColor(0xDFFFFF);
    CreateGameViewItems(*this);
}

SlideView::~SlideView()
{
    // Elements made since the event loop last ran (all of them after `--render`'s one redraw) still wait for
    // their polish request, and Qt takes each dying element's events out of the application's whole queue
    // one element at a time: time in the square of the element count. The polish requests go in one pass
    // instead; any other widget waiting for one is still polished when it is shown.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

void SlideView::Redraw()
{
    const TAGame& doc = SlideDoc();
    writeBacks_.Clear();
    inputFieldsDrawn_ = false;
    LoadPictureOrClear(*picSlide, ToQt(doc.PGroundPath()));
    canvasMode_ = doc.CPropLong(CP::Algorithm);
    LoadDrawSettings();
    SlideClear();
    UpdateMenus();

    cQuest.front()->SetBackColor(settings_.elements.quest.format.backColor);
    cAnser.front()->SetBackColor(settings_.elements.anser.format.backColor);

    SetBlockRange(settings_.blockCount);

    sHintA->setText(settings_.labels.anserText + settings_.labels.spaces);
    for (ElementLabel* label : {sHintQ, sHintA, sHintH, sHintD, sHintI})
        ApplyLabelFormat(*label, settings_.hint);

    // Drawn elements stack in drawing order; one pass moves only those out of that order.
    {
        StackingPass stacking(*picSlide);
        stacking_ = &stacking;
        DrawElements();
        stacking.Finish();
        stacking_ = nullptr;
    }

    DrawGameView();
    ApplyCommandStates();
    FinishGameView();
    RedrawDone(writeBacks_, inputFieldsDrawn_);
}

void SlideView::DrawElements()
{
    const int block = currentBlock_;
    if (block != 0) {
        if (canvasMode_ == GameType::Defis) {
            DrawTitle();
            DrawDefisLabels();
        }
        BlockRedrawQuests(block);
        BlockRedrawAnsers(block);
        if (canvasMode_ == GameType::Infis)
            FocusInfisField(block);
    } else {
        DrawTitle();
        for (int b = 1; b <= settings_.blockCount; ++b) {
            BlockRedrawQuests(b);
            BlockRedrawAnsers(b);
        }
        DrawLabels();
    }
}

void SlideView::LoadDrawSettings()
{
    settings_ = render::LoadDrawSettings(SlideDoc(), state_);
    picSlide->SetBackColor(settings_.slideColor);
    picSlide->ClearImage();
    if (imgNext)
        imgNext->move(settings_.nextPos);
    sHintI->move(settings_.inputHintPos);
    sHintI->resize(settings_.inputHintWidth, sHintI->height());
}

void SlideView::SlideClear()
{
    const TAGame& doc = SlideDoc();
    SelectionClear();
    // sHintD too: a slide of another game type must not keep an earlier DEFIS slot label.
    for (ElementLabel* item : {cTitle, sHintH, sHintQ, sHintA, sHintD})
        item->hide();

    const int quests = doc.GetQuestNumber();
    const int ansers = doc.GetAnserNumber();
    const int labels = doc.LabelCount(state_);

    for (ElementSurface* quest : cQuest) {
        quest->hide();
        quest->RemovePicture();
        quest->ClearImage();
    }
    ResizeElements(cQuest, quests);

    // A hidden field writes nothing: it may stay from a document that is gone.
    for (InfisField* field : cINFIS) {
        field->hide();
        field->TextWriter = nullptr;
    }

    for (size_t i = 1; i < cAnser.size(); ++i) {
        cAnser[i]->hide();
        cAnser[i]->RemovePicture();
        cAnser[i]->ClearImage();
    }

    // The slots of an earlier DEFIS drawing go in every game type.
    ResizeElements(cAnser2, 0);
    if (canvasMode_ == GameType::Infis) {
        ResizeElements(cINFIS, ansers);
    } else {
        ResizeElements(cAnser, ansers);
        if (canvasMode_ == GameType::Defis)
            ResizeElements(cAnser2, ansers);
    }

    ResizeElements(cLabel2, 0);
    for (ElementLabel* label : cLabel)
        label->hide();
    ResizeElements(cLabel, labels);

    ResizeMarkers(quests, ansers, labels);
}

void SlideView::BlockRedrawQuests(int block)
{
    if (canvasMode_ < GameType::A || canvasMode_ > GameType::Infis)
        return;
    const TAGame& doc = SlideDoc();
    const int count = doc.QuestCount(block);
    const int first = doc.GetFirstQuestIndex(block);
    for (int i = 1; i <= count; ++i) {
        const int index = first + i;
        if (index >= int(cQuest.size()))
            break;
        int b = 0, e = 0;
        doc.GetQuestIndexes(index, b, e);
        ElementSurface& quest = *cQuest[index];
        DrawQuest(quest, *picSlide, doc, settings_.elements, index, b, e, writeBacks_);
        quest.SetTag(QStringLiteral("Q"));
        quest.setToolTip(QuestToolTip(b, e, count));
        RaiseElement(quest);
    }
    if (block != currentBlock_ && canvasMode_ != GameType::Defis)
        PlaceStandardLabelsForBlock();
}

void SlideView::BlockRedrawAnsers(int block)
{
    const TAGame& doc = SlideDoc();
    switch (canvasMode_) {
    case GameType::A: {
        if (block >= int(cAnser.size()))
            return;
        ElementSurface& anser = *cAnser[block];
        DrawAnser(anser, *picSlide, doc, settings_.elements, block, block, 1, writeBacks_);
        anser.SetTag(QStringLiteral("A"));
        anser.setToolTip(AnserToolTip(block, 1, doc.AnserCount(block)));
        RaiseElement(anser);
        break;
    }
    case GameType::Defis:
        DrawDefisBlock(*this, doc, block, writeBacks_);
        break;
    case GameType::Infis:
        DrawInfisBlock(*this, doc, block, writeBacks_);
        if (block > 0 && block < int(cINFIS.size())) {
            inputFieldsDrawn_ = true;
            cINFIS[block]->TextWriter = [this](int index, const QString& text) { InputFieldEdited(index, text); };
        }
        break;
    default:
        break;
    }
}

void SlideView::DrawTitle()
{
    const TAGame& doc = SlideDoc();
    const Variant pos = doc.TitlePos();
    cTitle->move(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top));
    const QString caption = Decoded(doc.TitleText());
    cTitle->setText(caption);
    if (caption.isEmpty()) {
        cTitle->hide();
        return;
    }
    ApplyLabelFormat(*cTitle, FormatFromRecord(doc.TitleExt()));
    cTitle->show();
    RaiseElement(*cTitle);
}

void SlideView::SetLabelPlace(ElementLabel& label, const Variant& pos, const QString& tag, const QString& text)
{
    label.move(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top));
    label.setText(text.isEmpty() ? kEmptyLabelCaption : text);
    label.SetTag(tag);
}

void SlideView::DrawLabels()
{
    const TAGame& doc = SlideDoc();
    const int count = doc.LabelCount(state_);
    for (int i = 1; i <= count; ++i) {
        if (i >= int(cLabel.size()))
            return;
        ElementLabel& label = *cLabel[i];
        SetLabelPlace(label, doc.LabelPos(state_, i), QStringLiteral("L"), Decoded(doc.LabelText(state_, i)));
        ApplyLabelFormat(label, FormatFromRecord(doc.LabelExt(state_, i)));
        label.show();
        RaiseElement(label);
    }
}

void SlideView::QuestDrawObject(int index)
{
    if (index > 0 && index < int(cQuest.size()))
        render::QuestDrawObject(*cQuest[index], *picSlide, SlideDoc(), settings_.elements, index);
}

void SlideView::AnserDrawObject(int index)
{
    if (index > 0 && index < int(cAnser.size()))
        render::AnserDrawObject(*cAnser[index], *picSlide, SlideDoc(), settings_.elements, index);
}

void SlideView::ShowAll()
{
    if (currentBlock_ != 0)
        return;
    SelectionClear();
    std::vector<QWidget*> elements;
    auto collect = [&elements](const auto& list) { elements.insert(elements.end(), list.begin() + 1, list.end()); };
    collect(cQuest);
    // In game type 3 the answers are shown as their input fields.
    if (canvasMode_ == GameType::Infis)
        collect(cINFIS);
    else
        collect(cAnser);
    collect(cLabel);
    for (QWidget* element : elements)
        if (OutsideOrOnEdge(*element, 8))
            element->move(0, 0);

    if (OutsideOrOnEdge(*cTitle, 0))
        cTitle->move(20, 9);

    for (QWidget* item : std::initializer_list<QWidget*>{picRight, sHintH, sHintA, sHintQ, imgNext})
        if (item && OutsideOrOnEdge(*item, 0))
            item->move(0, 0);
}

// ---- parts of a redraw that belong to the game views and the DEFIS and INFIS layouts

void SlideView::PlaceStandardLabelsForBlock()
{
    const std::optional<QRect> right = PlaceStandardLabels(*sHintQ, *sHintA, *sHintH, SlideDoc(), settings_.labels);
    if (right || picRight)
        PlaceRightBox(RightBoxOf(*this), right);
}

void SlideView::DrawDefisLabels() { DrawDefisViewLabels(*this, SlideDoc()); }

void SlideView::FocusInfisField(int block)
{
    if (block > 0 && block < int(cINFIS.size()))
        cINFIS[block]->setFocus();
}

// The game-view pictures and the "Верно" box, before the command states.
void SlideView::DrawGameView() { render::DrawGameView(*this, SlideDoc()); }

// The idle-view icons, the "Верно" box's colour and caption, and the stacking of the input
// hint and the box, after the command states.
void SlideView::FinishGameView() { render::FinishGameView(*this, SlideDoc()); }

}  // namespace render
