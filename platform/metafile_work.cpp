/*
 * Prices drawing work so that costly pictures can be refused before they are drawn for real.
 * MetafileWork adds up records and estimated painted pixels against fixed limits; once a limit is
 * passed it stays exhausted. WorkCountingEngine is a QPaintEngine that follows the painter's
 * transform, pen and brush and turns each drawing call into fill, stroke or pixel charges on one
 * MetafileWork. WorkCountingDevice owns that engine and reports a 96-dpi, 32-bit device of the
 * given size, so a QPainter can run a whole drawing on it without painting anything. visiblePart
 * sizes the image that is allocated afterwards.
 */
#include "platform/metafile_work.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

bool MetafileWork::record()
{
    // The counter keeps rising after exhaustion; the 1,000,001st call is the first to fail.
    if (++records_ > kMaxRecords)
        exhausted_ = true;
    return !exhausted_;
}

bool MetafileWork::pixels(double count)
{
    // Negative counts are also turned into one more than the limit, so they exhaust the work at
    // once.
    if (!(count >= 0)) // NaN from a degenerate mapping counts as too much
        count = kMaxPaintedPixels + 1;
    painted_ += count;
    if (painted_ > kMaxPaintedPixels)
        exhausted_ = true;
    return !exhausted_;
}

bool MetafileWork::fill(const QRectF& area)
{
    // Normalising first lets rectangles flipped by a mirroring transform still count. Example:
    // picture 100×100 and area (50,50,100,100) charge 50×50 = 2500. An area with no overlap
    // charges 0.
    const QRectF inside = area.normalized().intersected(picture_);
    return pixels(inside.isValid() ? inside.width() * inside.height() : 0);
}

bool MetafileWork::stroke(double length, double width)
{
    // A line is painted only where it crosses the picture, however wide its pen.
    const double area = picture_.width() * picture_.height();
    // Example: length 200, width 3 and picture 100×100 charge 200 + min(600, 10000) = 800. Widths
    // below 1 count as 1, and the picture's area caps the pen's cost.
    return pixels(length + std::min(length * std::max(width, 1.0), area));
}

QSize visiblePart(QSize picture, QSize shown)
{
    // Otherwise each side is the smaller of the two: picture 800×600 shown at 400×1000 gives
    // 400×600.
    if (shown.isEmpty())
        return picture;
    return QSize(std::min(picture.width(), shown.width()), std::min(picture.height(), shown.height()));
}

namespace {

class WorkCountingEngine : public QPaintEngine {
public:
    // Declaring every feature lets QPainter pass drawings to this engine rather than emulating
    // some of them.
    explicit WorkCountingEngine(MetafileWork& work) : QPaintEngine(QPaintEngine::AllFeatures), work_(work) {}

    // Nothing is opened or closed, so painting always starts and ends.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the transform, pen and brush are kept, since the charges below depend on nothing else.
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
    }

    // A path charges its bounding box as a fill and its length as an outline.
    void drawPath(const QPainterPath& path) override { shape(path.boundingRect(), path.length()); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const QPolygonF polygon(QList<QPointF>(points, points + count));
        double length = 0;
        for (int i = 1; i < count; ++i)
            length += QLineF(points[i - 1], points[i]).length();
        // Closed modes add the closing edge: a 3-4-5 triangle has an outline of 12, but as a
        // polyline it measures 7.
        if (mode != PolylineMode && count > 2)
            length += QLineF(points[count - 1], points[0]).length();
        // An open polyline is only stroked and never filled.
        if (mode == PolylineMode)
            line(length);
        else
            shape(polygon.boundingRect(), length);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        // The integer overloads convert their points and reuse the floating-point versions.
        QList<QPointF> converted(points, points + count);
        drawPolygon(converted.constData(), count, mode);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            shape(rects[i], 2 * (std::abs(rects[i].width()) + std::abs(rects[i].height())));
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            line(lines[i].length());
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            line(QLineF(lines[i]).length());
    }

    // The outline π(w + h)/2 is exact for a circle: diameter d gives πd.
    void drawEllipse(const QRectF& r) override { shape(r, M_PI * (std::abs(r.width()) + std::abs(r.height())) / 2); }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }

    // Each point counts as one pixel, whatever the pen.
    void drawPoints(const QPointF*, int count) override { work_.pixels(count); }
    void drawPoints(const QPoint*, int count) override { work_.pixels(count); }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override
    {
        // The whole pixmap is charged for decoding, then its destination area in device
        // coordinates.
        work_.pixels(double(pixmap.width()) * pixmap.height());
        work_.fill(transform_.mapRect(r));
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        work_.pixels(double(image.width()) * image.height());
        work_.fill(transform_.mapRect(r));
    }

    // A tiled pixmap is charged only for the area it covers.
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { work_.fill(transform_.mapRect(r)); }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // Each character charges 16 pixels for glyph layout, plus its cell from ascent to descent.
        work_.pixels(16.0 * item.text().size());
        work_.fill(transform_.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent())));
    }

private:
    // The geometric mean of the axis scales: a scale of (2,3) gives √6 ≈ 2.45.
    double scale() const { return std::sqrt(std::abs(transform_.determinant())); }
    // Cosmetic pens ignore the transform and count at least 1 pixel; other pen widths scale with
    // it.
    double penWidth() const { return pen_.isCosmetic() ? std::max(1.0, pen_.widthF()) : pen_.widthF() * scale(); }

    void line(double length)
    {
        // Without a pen nothing is stroked. The length is scaled to device pixels before charging.
        if (pen_.style() != Qt::NoPen)
            work_.stroke(length * scale(), penWidth());
    }

    void shape(const QRectF& box, double outline)
    {
        // Without a brush, a shape costs only its outline.
        if (brush_.style() != Qt::NoBrush)
            work_.fill(transform_.mapRect(box));
        line(outline);
    }

    // Only a reference is held, so the MetafileWork must outlive the device that owns this engine.
    MetafileWork& work_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
};

}  // namespace

// The device owns its engine, and paintEngine hands QPainter that same one every time.
WorkCountingDevice::WorkCountingDevice(QSize size, MetafileWork& work)
    : size_(size), engine_(std::make_unique<WorkCountingEngine>(work))
{
}

WorkCountingDevice::~WorkCountingDevice() = default;

QPaintEngine* WorkCountingDevice::paintEngine() const
{
    return engine_.get();
}

int WorkCountingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Millimetres from pixels at 96 dpi (25.4/96 = 254/960): 960 pixels give 254 mm.
        return size_.width() * 254 / 960;
    case PdmHeightMM:
        return size_.height() * 254 / 960;
    case PdmNumColors:
        // Claims full 32-bit colour so that nothing is reduced before it is charged.
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        // Any other metric reports 0.
        return 0;
    }
}

}  // namespace platform
