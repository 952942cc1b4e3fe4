#pragma once
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <memory>

namespace platform {

// The work one metafile may cost to draw: records played and pixels painted (the part of each drawing
// that falls inside the picture, lines as length times pen width, text by its cell). A picture that needs
// more counts as unreadable, so a small hostile file cannot keep the program drawing for minutes.
class MetafileWork {
public:
    static constexpr qint64 kMaxRecords = 1'000'000;
    static constexpr double kMaxPaintedPixels = 100e6;

    explicit MetafileWork(QRectF picture) : picture_(picture) {}
    // Each returns false once the work is used up (and stays so).
    bool record();
    bool fill(const QRectF& area);
    bool stroke(double length, double width);
    bool pixels(double count); // work not tied to a place (decoding a bitmap, laying out glyphs)
    bool exhausted() const { return exhausted_; }

private:
    QRectF picture_;
    qint64 records_ = 0;
    double painted_ = 0;
    bool exhausted_ = false;
};

// A paint device that paints nothing and charges what would be painted on it to a MetafileWork, so that
// a drawing done by someone else (the SVG renderer) can be priced before it is done for real.
class WorkCountingDevice : public QPaintDevice {
public:
    WorkCountingDevice(QSize size, MetafileWork& work);
    ~WorkCountingDevice() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

// The size of a picture to allocate when only `shown` of it (from its top-left corner) can be seen; an
// empty shown size means the whole picture.
QSize visiblePart(QSize picture, QSize shown);

}  // namespace platform
