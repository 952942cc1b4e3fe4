/*
 * Draws question and answer elements onto their surfaces and reports where they ended up.
 * LoadElementDrawSettings reads the per-kind properties and format records once into
 * ElementDrawSettings, which every later call only reads. DrawQuest and DrawAnser both run
 * DrawElement: it places the surface at its clamped stored rectangle, sets the back colour, loads
 * the picture for type 0, then DrawObject draws by type. After drawing, the surface's actual
 * rectangle is appended to DrawWriteBacks. Picture loading goes through the canvas cache and
 * replaces the surface's picture only when a different image came back.
 */
#include "render/element_objects.h"
#include "platform/doc_text.h"

#include <QPainter>
#include <algorithm>

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "platform/pictures.h"
#include "render/picture_cache.h"
#include "render/picture_surface.h"
#include "render/standard_labels.h"

namespace render {

namespace {

// Fills a 48 x 23 image with back and centres word in bold white 11-pixel Arial over it.
QImage MakePlaceholder(const QString& word, const QColor& back)
{
    QImage image(48, 23, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, word);
    return image;
}

}  // namespace

const QImage& QuestPlaceholder()
{
    // Built on the first call as a function-local static and returned by reference, so every
    // caller gets the same image object.
    static const QImage image = MakePlaceholder(QStringLiteral("ВОПРОС"), QColor(27, 54, 186));
    return image;
}

const QImage& AnserPlaceholder()
{
    static const QImage image = MakePlaceholder(QStringLiteral("ОТВЕТ"), QColor(255, 0, 0));
    return image;
}

QString QuestToolTip(int block, int episode, int count)
{
    // Arguments fill the placeholders in order, so (2, 3, 5) puts block 2, number 3 and count 5
    // into the text.
    return QStringLiteral("Блок %1, вопрос %2 из %3").arg(block).arg(episode).arg(count);
}

QString AnserToolTip(int block, int episode, int count)
{
    return QStringLiteral("Блок %1, ответ %2 из %3").arg(block).arg(episode).arg(count);
}

namespace {

// Loads through the canvas's cache. A surface that takes its picture's size shows at most the largest
// surface; any other shows its own size.
platform::PictureLoader CanvasLoader(const PictureSurface& surface)
{
    // The size is captured by value into the returned loader, so later resizes of the surface do
    // not change what that loader requests.
    const QSize shown = surface.AutoSize() ? QSize(kMaxSurfaceSide, kMaxSurfaceSide) : surface.size();
    return [shown](const QString& path) { return CanvasPictures().Load(path, shown); };
}

}  // namespace

void LoadPictureOrClear(PictureSurface& surface, const QString& path)
{
    // Starting from the current picture lets the platform call leave it as it is when the file
    // cannot be decoded.
    QImage picture = surface.Picture();
    platform::LoadPictureOrClear(picture, path, CanvasLoader(surface));
    // A null result removes the picture; an unchanged cacheKey means the same image came back, so
    // SetPicture is skipped.
    if (picture.isNull())
        surface.RemovePicture();
    else if (picture.cacheKey() != surface.Picture().cacheKey())
        surface.SetPicture(picture);
}

void LoadPictureOrDefault(PictureSurface& surface, const QString& path, const QImage& placeholder)
{
    // Unlike LoadPictureOrClear, a null result never removes the current picture; only a newly
    // loaded or different image is set.
    QImage picture = surface.Picture();
    platform::LoadPictureOrDefault(picture, path, placeholder, CanvasLoader(surface));
    if (!picture.isNull() && picture.cacheKey() != surface.Picture().cacheKey())
        surface.SetPicture(picture);
}

namespace {

// Stored positions come from files; keep them where widget geometry cannot overflow.
constexpr int kMaxCoordinate = 100000;

// The settings of one kind are ten properties in a row starting at its type.
static_assert(CP::QuestBlendT - CP::QuestType == 9 && CP::AnserBlendT - CP::AnserType == 9);
// Reads ten properties in a row from first. Margins and line gap are clamped to plus or minus
// kMaxSurfaceSide, so later sums such as marginX * 2 + width stay in range; a stored marginX of
// 1000000000 becomes kMaxSurfaceSide. The other values are taken as stored.
ElementKindSettings LoadKindSettings(const TAGame& doc, int first, const Variant& record)
{
    ElementKindSettings k;
    k.type = doc.CPropLong(first);
    k.autoWidth = doc.CPropLong(first + 1) != 0;
    k.autoHeight = doc.CPropLong(first + 2) != 0;
    k.fixedWidth = doc.CPropLong(first + 3);
    k.fixedHeight = doc.CPropLong(first + 4);
    k.marginX = std::clamp(doc.CPropLong(first + 5), -kMaxSurfaceSide, kMaxSurfaceSide);
    k.marginY = std::clamp(doc.CPropLong(first + 6), -kMaxSurfaceSide, kMaxSurfaceSide);
    k.alignment = doc.CPropLong(first + 7);
    k.lineGap = std::clamp(doc.CPropLong(first + 8), -kMaxSurfaceSide, kMaxSurfaceSide);
    k.alpha = doc.CPropLong(first + 9);
    k.format = FormatFromRecord(record);
    return k;
}

enum class Kind { Quest, Anser };

// Holds references, so a view must not outlive the settings passed to View; the placeholder refers
// to the function-static image.
struct KindView {
    const ElementKindSettings& settings;
    const QImage& placeholder;
};

KindView View(Kind kind, const ElementDrawSettings& s)
{
    return kind == Kind::Quest ? KindView{s.quest, QuestPlaceholder()} : KindView{s.anser, AnserPlaceholder()};
}

void DrawObject(Kind kind, ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                const ElementDrawSettings& s, int index)
{
    const ElementKindSettings& k = View(kind, s).settings;
    // Type 0 blends the slide in with the kind's alpha, 1 draws the stored text, 2 is covered
    // below, and any other type clears the surface's image.
    switch (k.type) {
    case 0:
        BlendBackground(element, canvas, k.alpha, 0);
        break;
    case 2:
        // Fully opaque blending with a touchBorder inset covers the inside with the slide, leaving
        // a frame of touchBorder pixels in touchColor; with touchBorder 2 that frame is two pixels
        // wide.
        element.SetBackColor(s.touchColor);
        BlendBackground(element, canvas, 255, s.touchBorder);
        break;
    case 1: {
        // The stored text is decoded and converted to a QString before RenderTextElement, which
        // also resizes the surface to the text's auto or fixed size.
        const Variant stored = kind == Kind::Quest ? doc.QuestText(index) : doc.AnserText(index);
        RenderTextElement(element, canvas, ToQt(DecodeText(stored)), k);
        break;
    }
    default:
        element.ClearImage();
        break;
    }
}

void DrawElement(Kind kind, ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                 const ElementDrawSettings& s, int index, int block, int episode, DrawWriteBacks& out)
{
    const KindView view = View(kind, s);
    const Variant pos = kind == Kind::Quest ? doc.QuestPos(index) : doc.AnserPos(index);
    // Coordinates are limited to plus or minus kMaxCoordinate; a stored left of 500000 becomes
    // 100000.
    const auto coordinate = [&pos](int i) { return std::clamp(RecordLong(pos, i), -kMaxCoordinate, kMaxCoordinate); };
    // Any side of 15 or less, negatives included, becomes 16: a stored width of 0 gives 16, while
    // 40 stays 40. There is no upper bound here.
    const auto side = [&pos](int i) { return RecordLong(pos, i) > 15 ? RecordLong(pos, i) : 16; };

    // Setting the back colour clears what the surface showed before (after any resize).
    element.SetSurfaceGeometry(coordinate(Pos::Left), coordinate(Pos::Top), side(Pos::Width), side(Pos::Height));
    element.SetBackColor(view.settings.format.backColor);
    // Only picture-type elements load a file; the block and episode choose the path.
    if (view.settings.type == 0) {
        // A slide never saved has no folder to look in.
        if (doc.SubPath().empty()) {
            element.SetPicture(view.placeholder);
        } else {
            const std::string path =
                kind == Kind::Quest ? doc.PQuestPath(block, episode) : doc.PAnserPath(block, episode);
            LoadPictureOrDefault(element, ToQt(path), view.placeholder);
        }
    }
    // Drawing runs after the geometry and picture are set, because text drawing resizes the
    // surface again.
    DrawObject(kind, element, canvas, doc, s, index);
    element.show();
    // The rectangle is read back from the widget, so the 16-pixel minimum and any auto size from
    // text drawing are what gets written back, not the stored values.
    out.rects.push_back({kind == Kind::Quest, index, element.x(), element.y(), element.width(), element.height()});
}

}  // namespace

// Each kind starts at its type property and takes its format from the kind's extension record.
ElementDrawSettings LoadElementDrawSettings(const TAGame& doc)
{
    ElementDrawSettings s;
    s.quest = LoadKindSettings(doc, CP::QuestType, doc.QuestExt());
    s.anser = LoadKindSettings(doc, CP::AnserType, doc.AnserExt());
    s.touchColor = doc.CPropLong(CP::TouchColor);
    s.touchBorder = doc.CPropLong(CP::TouchBorder);
    return s;
}

// These wrappers only fix the kind; unlike DrawQuest and DrawAnser they neither move the surface
// nor record its rectangle.
void QuestDrawObject(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                     const ElementDrawSettings& settings, int index)
{
    DrawObject(Kind::Quest, element, canvas, doc, settings, index);
}

void AnserDrawObject(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                     const ElementDrawSettings& settings, int index)
{
    DrawObject(Kind::Anser, element, canvas, doc, settings, index);
}

void DrawQuest(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
               const ElementDrawSettings& settings, int index, int block, int episode, DrawWriteBacks& out)
{
    DrawElement(Kind::Quest, element, canvas, doc, settings, index, block, episode, out);
}

void DrawAnser(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
               const ElementDrawSettings& settings, int index, int block, int episode, DrawWriteBacks& out)
{
    DrawElement(Kind::Anser, element, canvas, doc, settings, index, block, episode, out);
}

}  // namespace render
