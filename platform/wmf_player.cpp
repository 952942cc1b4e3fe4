/*
 * Plays a Windows metafile into a QImage. PlayWmf works out the picture's pixel size and logical
 * window, either from the placeable header or from the first window records, and allocates a
 * transparent image for the visible part. It then hands the records to Player, which walks them in
 * order while keeping device-context state, a stack of saved states and a table of created objects
 * that later records select by index. Each drawing step is first charged to a MetafileWork budget;
 * once that is exhausted, playback fails and PlayWmf returns a null image. Bitmaps inside records
 * are wrapped as BMP files and decoded with QImageReader.
 */
#include "platform/wmf_player.h"
#include "platform/metafile_work.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Function numbers as they appear in each record's header; a record whose number is not listed
// here falls to the default case in Player::record and is skipped.
enum Record : uint16_t {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

// Little-endian reads that give 0 outside the data, so a short record cannot read past it.
struct Bytes {
    // Only referenced, so the array must outlive the reader.
    const QByteArray& data;
    uint8_t u8(qsizetype at) const { return at >= 0 && at < data.size() ? uint8_t(data[at]) : 0; }
    uint16_t u16(qsizetype at) const { return uint16_t(u8(at) | (u8(at + 1) << 8)); }
    int16_t i16(qsizetype at) const { return int16_t(u16(at)); }
    // Bytes 01 02 03 04 read as 0x04030201.
    uint32_t u32(qsizetype at) const { return u16(at) | (uint32_t(u16(at + 2)) << 16); }
};

QColor colorRef(uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The defaults describe a font that was never created: weight 400, and charset 1, which
// decoderForCharset sends to its default case. A height of 0 becomes 12 pixels in Player::font.
struct FontSpec {
    int height = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1;
    QString face;
};

// One record type serves every object kind, and only the fields of its kind are read. A Free slot
// is one that addObject may fill again.
struct GdiObject {
    enum Kind { Free, Pen, Brush, Font, Other } kind = Free;
    int penStyle = 0;
    int penWidth = 0;
    int brushStyle = 0;
    int hatch = 0;
    QColor color;
    FontSpec font;
};

// Everything SaveDc copies and RestoreDc brings back; the clip region is saved alongside it
// through the painter's own save and restore. windowOrg and windowExt are in logical units, while
// current is already in image pixels.
struct DcState {
    QPointF windowOrg;
    QPointF windowExt;
    GdiObject pen;
    GdiObject brush;
    GdiObject font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool opaqueBackground = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF current;
};

// Any charset not listed, including the FontSpec default of 1, decodes as windows-1252.
QStringDecoder decoderForCharset(int charset)
{
    switch (charset) {
    case 204:
        return QStringDecoder("windows-1251");
    case 238:
        return QStringDecoder("windows-1250");
    case 161:
        return QStringDecoder("windows-1253");
    case 162:
        return QStringDecoder("windows-1254");
    case 186:
        return QStringDecoder("windows-1257");
    default:
        return QStringDecoder("windows-1252");
    }
}

QString decodeText(const QByteArray& raw, int charset)
{
    QStringDecoder decoder = decoderForCharset(charset);
    // When this Qt build lacks the codec, bytes are read as Latin-1 so that some text still
    // appears.
    if (!decoder.isValid())
        return QString::fromLatin1(raw);
    return decoder.decode(raw);
}

// A DIB as stored in a record, made into a bitmap file so that the image reader checks it.
QImage decodeDib(const QByteArray& data, qsizetype offset, qsizetype end)
{
    // The DIB runs from offset to end, the end of the current record; fewer than 12 bytes cannot
    // hold even the smallest header.
    const Bytes in{data};
    if (end - offset < 12)
        return {};
    const uint32_t headerSize = in.u32(offset);
    qsizetype palette = 0;
    if (headerSize == 12) {
        const int bits = in.u16(offset + 10);
        // A 12-byte header has 3-byte colour entries: 4 bits per pixel gives 16 * 3 = 48 bytes.
        palette = bits <= 8 ? (qsizetype(1) << bits) * 3 : 0;
    } else if (headerSize >= 40 && qsizetype(headerSize) <= end - offset) {
        const int bits = in.u16(offset + 14);
        const uint32_t compression = in.u32(offset + 16);
        const uint32_t used = in.u32(offset + 32);
        // For 8 bits per pixel with 0 colours used, the palette is 256 * 4 = 1024 bytes, so the
        // pixels start at 14 + 40 + 1024 = 1078 in the built file. A count of used colours between
        // 1 and 256 replaces the power of two.
        if (bits <= 8)
            palette = qsizetype(used && used <= 256 ? used : (1u << bits)) * 4;
        else if (used <= 256)
            palette = qsizetype(used) * 4;
        // With compression 3 and a 40-byte header, 12 more bytes sit between the header and the
        // pixels.
        if (compression == 3 && headerSize == 40)
            palette += 12;
    } else {
        return {};
    }
    QByteArray file("BM");
    const qsizetype dibSize = end - offset;
    const auto put32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    };
    // The 14-byte file header: "BM", total file size, a zero reserved field, and the offset of the
    // pixels from the start of the file.
    put32(uint32_t(14 + dibSize));
    put32(0);
    put32(uint32_t(14 + headerSize + palette));
    file.append(data.constData() + offset, dibSize);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // The size comes from the header alone, so a bitmap too large for metafileSizeAcceptable is
    // refused before any pixels are allocated.
    const QSize size = reader.size();
    if (!size.isValid() || !metafileSizeAcceptable(size.width(), size.height()))
        return {};
    return reader.read();
}

// Draws the records of one metafile onto a caller's image. Coordinates map from the logical window
// onto the full picture size, so anything beyond the allocated visible part falls outside the
// image. The budget is built from the image's rectangle.
class Player {
public:
    // picture is the metafile's own size in pixels; image holds the part of it that is drawn.
    Player(const QByteArray& data, QImage& image, QSizeF picture, qsizetype start, QRectF window, int objectCount)
        : data_(data), in_{data}, image_(image), picture_(picture), painter_(&image), offset_(start),
          work_(QRectF(image.rect()))
    {
        // The header's object count sizes the table up front, so the slot indices used by
        // SelectObject and DeleteObject line up with the order of creation.
        state_.windowOrg = window.topLeft();
        state_.windowExt = QPointF(window.width(), window.height());
        state_.pen.kind = GdiObject::Pen;
        state_.pen.color = Qt::black;
        state_.brush.kind = GdiObject::Brush;
        state_.brush.color = Qt::white;
        state_.font.kind = GdiObject::Font;
        objects_.resize(size_t(objectCount));
        // Shapes get hard pixel edges, while text stays smoothed.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }

    // False when the metafile needed more work than it may take.
    bool play()
    {
        // Each record starts with its size in 16-bit words and its function number. Playback stops
        // at the end record, at a size under the 3 words of that header, at a size running past
        // the data, or when the budget refuses another record.
        while (offset_ + 6 <= data_.size() && work_.record()) {
            const uint32_t words = in_.u32(offset_);
            const uint16_t function = in_.u16(offset_ + 4);
            if (words < 3 || qsizetype(words) > (data_.size() - offset_) / 2 || function == EndOfFile)
                break;
            params_ = offset_ + 6;
            end_ = offset_ + qsizetype(words) * 2;
            record(function);
            offset_ = end_;
        }
        return !work_.exhausted();
    }

private:
    // A parameter index beyond the end of the current record reads as 0, so a short record acts as
    // if its missing parameters were zero.
    int16_t p(int index) const { return params_ + 2 * index + 1 < end_ ? in_.i16(params_ + 2 * index) : 0; }
    uint16_t pu(int index) const { return uint16_t(p(index)); }
    // The low word comes first: parameters 0x5678 and 0x1234 give 0x12345678.
    uint32_t p32(int index) const { return uint32_t(pu(index)) | (uint32_t(pu(index + 1)) << 16); }
    int paramCount() const { return int((end_ - params_) / 2); }

    // A window extent of 1000 on a 100-pixel-wide picture gives a scale of 0.1. A zero extent
    // falls back to 1, and a negative one flips the axis.
    double scaleX() const { return state_.windowExt.x() ? picture_.width() / state_.windowExt.x() : 1.0; }
    double scaleY() const { return state_.windowExt.y() ? picture_.height() / state_.windowExt.y() : 1.0; }
    QPointF map(double x, double y) const
    {
        return QPointF((x - state_.windowOrg.x()) * scaleX(), (y - state_.windowOrg.y()) * scaleY());
    }
    // Whole device pixels, right and bottom edges excluded as the system draws them.
    QRect mapRect(int left, int top, int right, int bottom) const
    {
        // With origin 0, extent 1000 and a 100-pixel picture, left 10, top 20, right 55 and bottom
        // 60 map to (1, 2) and (5.5, 6). Rounding gives x 1..6 and y 2..6, so QRect(1, 2, 5, 4),
        // in whichever order the corners came.
        const QPointF a = map(left, top);
        const QPointF b = map(right, bottom);
        const int x1 = int(std::lround(std::min(a.x(), b.x())));
        const int x2 = int(std::lround(std::max(a.x(), b.x())));
        const int y1 = int(std::lround(std::min(a.y(), b.y())));
        const int y2 = int(std::lround(std::max(a.y(), b.y())));
        return QRect(x1, y1, x2 - x1, y2 - y1);
    }

    // Pen style 5 draws no outline. Otherwise the low four bits choose a dash pattern, and any
    // other value draws a solid line.
    QPen pen() const
    {
        const GdiObject& pen = state_.pen;
        if (pen.penStyle == 5)
            return Qt::NoPen;
        // Width is scaled like x and rounded, and never falls below one pixel: a logical width of
        // 10 at scale 0.1 gives 1, and so does a width of 0.
        const double width = std::max(1.0, std::round(pen.penWidth * std::abs(scaleX())));
        QPen result(pen.color, width);
        result.setJoinStyle(Qt::MiterJoin);
        switch (pen.penStyle & 0xF) {
        case 1:
            result.setStyle(Qt::DashLine);
            break;
        case 2:
            result.setStyle(Qt::DotLine);
            break;
        case 3:
            result.setStyle(Qt::DashDotLine);
            break;
        case 4:
            result.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
        return result;
    }

    // Style 1 is hollow; style 2 takes a hatch index from 0 to 5 and draws an index outside that
    // range as solid; every other style fills solid in the brush colour.
    QBrush brush() const
    {
        const GdiObject& brush = state_.brush;
        switch (brush.brushStyle) {
        case 1:
            return Qt::NoBrush;
        case 2: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(brush.color, brush.hatch >= 0 && brush.hatch < 6 ? hatches[brush.hatch] : Qt::SolidPattern);
        }
        default:
            return QBrush(brush.color);
        }
    }

    double penWidth() const { return pen().widthF(); }

    // Charges the work of a shape: its fill when the brush fills, and its outline.
    bool charge(const QRectF& box, double outline)
    {
        // A fill is charged only when the brush fills, and an outline only when the pen draws. If
        // either charge is refused, the caller skips the shape entirely.
        const bool filled = state_.brush.brushStyle != 1;
        return (!filled || work_.fill(box)) && (state_.pen.penStyle == 5 || work_.stroke(outline, penWidth()));
    }

    // Both sides count twice; abs keeps a flipped rectangle's perimeter positive.
    static double perimeter(const QRectF& r) { return 2 * (std::abs(r.width()) + std::abs(r.height())); }

    static double length(const std::vector<QPointF>& corners, bool closed)
    {
        double total = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            total += QLineF(corners[i - 1], corners[i]).length();
        // The closing edge is added only for three or more corners, so a two-point polygon is not
        // counted twice.
        if (closed && corners.size() > 2)
            total += QLineF(corners.back(), corners.front()).length();
        return total;
    }

    static QRectF bounds(const std::vector<QPointF>& corners)
    {
        return QPolygonF(QList<QPointF>(corners.begin(), corners.end())).boundingRect();
    }

    void usePenAndBrush()
    {
        painter_.setPen(pen());
        painter_.setBrush(brush());
    }

    // Outline inside the rectangle the way a one-pixel pen draws it.
    static QRectF outlineRect(const QRect& r) { return QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1); }

    // The count is cut to the pairs the record actually holds: asking for 10 points when 7
    // parameters follow firstParam yields 3 points.
    std::vector<QPointF> points(int firstParam, int count) const
    {
        std::vector<QPointF> result;
        count = std::min(count, (paramCount() - firstParam) / 2);
        result.reserve(size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            result.push_back(map(p(firstParam + 2 * i), p(firstParam + 2 * i + 1)));
        return result;
    }

    // A new object takes the lowest free slot, the same index a later SelectObject record will
    // name. Past the header's count the table grows, up to 0xFFFF slots.
    void addObject(const GdiObject& object)
    {
        for (GdiObject& slot : objects_)
            if (slot.kind == GdiObject::Free) {
                slot = object;
                return;
            }
        if (objects_.size() < 0xFFFF)
            objects_.push_back(object);
    }

    // A height of 0 becomes 12 pixels; a negative height is the character height and is used as
    // the pixel size directly.
    QFont font() const
    {
        const FontSpec& spec = state_.font.font;
        QFont font(spec.face.isEmpty() ? QStringLiteral("Arial") : spec.face);
        const double height = std::abs(spec.height * scaleY());
        font.setPixelSize(std::max(1, int(std::lround(height > 0 ? height : 12))));
        // For a cell height of 20 pixels where Qt's line height at size 20 is 23, the size becomes
        // round(20 * 20 / 23) = 17.
        if (spec.height > 0) {
            // A positive height is the cell height, leading included.
            const double cell = QFontMetricsF(font).height();
            if (cell > 0)
                font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * height / cell))));
        }
        // A weight of 0 means 400; anything else is clamped to Qt's range of 1 to 1000.
        font.setWeight(QFont::Weight(std::clamp(spec.weight ? spec.weight : 400, 1, 1000)));
        font.setItalic(spec.italic);
        font.setUnderline(spec.underline);
        font.setStrikeOut(spec.strikeOut);
        return font;
    }

    // Decodes the bytes with the selected font's charset, places the text by the alignment flags,
    // optionally paints the opaque background behind it, and rotates by the escapement.
    void drawText(int x, int y, const QByteArray& raw, bool useCurrent)
    {
        const QString text = decodeText(raw, state_.font.font.charset);
        const QFont f = font();
        const QFontMetricsF metrics(f);
        // With bit 1 set in the alignment, text starts at the current position rather than at the
        // record's coordinates.
        const bool updateCurrent = state_.textAlign & 1;
        QPointF origin = updateCurrent && useCurrent ? state_.current : map(x, y);
        const double width = metrics.horizontalAdvance(text);
        double dx = 0;
        // Value 2 puts the reference point at the right end and value 6 at the centre: a
        // 40-pixel-wide text with value 6 starts 20 pixels to the left.
        switch (state_.textAlign & 6) {
        case 2:
            dx = -width;
            break;
        case 6:
            dx = -width / 2;
            break;
        default:
            break;
        }
        double dy = 0;
        // By default the reference point is the top of the cell, so the baseline moves down by the
        // ascent. Value 8 puts it at the bottom, lifting the baseline by the descent, and value 24
        // puts it on the baseline itself.
        switch (state_.textAlign & 24) {
        case 8:
            dy = -metrics.descent();
            break;
        case 24:
            break;
        default:
            dy = metrics.ascent();
            break;
        }
        const QRectF cell(origin.x() + dx, origin.y() + dy - metrics.ascent(), width, metrics.height());
        // Rotated text is charged for the whole image, since its box is not worked out. Each
        // character also charges 16 pixels of work.
        if (!work_.fill(state_.font.font.escapement ? QRectF(image_.rect()) : cell) || !work_.pixels(16.0 * text.size()))
            return;
        painter_.save();
        painter_.translate(origin);
        // Escapement is in tenths of a degree, counter-clockwise; Qt's y axis points down, so the
        // rotation is negated.
        if (state_.font.font.escapement)
            painter_.rotate(-state_.font.font.escapement / 10.0);
        if (state_.opaqueBackground)
            painter_.fillRect(QRectF(dx, dy - metrics.ascent(), width, metrics.height()), state_.bkColor);
        painter_.setFont(f);
        painter_.setPen(state_.textColor);
        painter_.drawText(QPointF(dx, dy), text);
        painter_.restore();
        // The current position moves past the text only for left-aligned text with bit 1 set.
        if (updateCurrent && (state_.textAlign & 6) == 0)
            state_.current = origin + QPointF(width, 0);
    }

    // The target is in image pixels and the source is in bitmap pixels. An empty source means the
    // whole bitmap, and an empty target is charged for but not drawn.
    void drawBitmap(QRect target, qsizetype dibOffset, QRect source, bool bottomUp)
    {
        QImage bitmap = decodeDib(data_, dibOffset, end_);
        if (bitmap.isNull() || !work_.pixels(double(bitmap.width()) * bitmap.height()) || !work_.fill(target))
            return;
        if (source.width() > 0 && source.height() > 0) {
            // For bottom-up source coordinates, a 100-row bitmap with source y 10 and height 20
            // copies rows 70 to 89.
            if (bottomUp)
                source.moveTop(bitmap.height() - source.y() - source.height());
            if (source != bitmap.rect())
                bitmap = bitmap.copy(source);
        }
        if (target.width() > 0 && target.height() > 0)
            painter_.drawImage(target, bitmap);
    }

    // Parameters run backwards: p(7) to p(4) are left, top, right and bottom; p(3), p(2) the start
    // point; p(1), p(0) the end point.
    void arc(uint16_t function)
    {
        const QRect box = mapRect(p(7), p(6), p(5), p(4));
        if (box.width() <= 0 || box.height() <= 0)
            return;
        const QPointF centre = QRectF(box).center();
        const auto angle = [&](QPointF point) {
            // Each point is divided by the box size before atan2, so angles are measured on the
            // ellipse as if it were a circle. y is flipped so that counter-clockwise is positive,
            // as Qt expects.
            const double a = std::atan2((centre.y() - point.y()) / box.height(), (point.x() - centre.x()) / box.width());
            return a * 180.0 / M_PI;
        };
        const double start = angle(map(p(3), p(2)));
        double span = angle(map(p(1), p(0))) - start;
        // The arc always runs counter-clockwise from start to end: a start at 0 degrees and an end
        // at -90 give a span of 270.
        if (span <= 0)
            span += 360;
        const QRectF r = outlineRect(box);
        if (!charge(r, perimeter(r)))
            return;
        usePenAndBrush();
        // Qt takes angles in sixteenths of a degree, so a 90-degree span becomes 1440.
        const int a16 = int(std::lround(start * 16));
        const int s16 = int(std::lround(span * 16));
        if (function == Arc)
            painter_.drawArc(r, a16, s16);
        else if (function == Pie)
            painter_.drawPie(r, a16, s16);
        else
            painter_.drawChord(r, a16, s16);
    }

    // Applies one record, whose parameters lie between params_ and end_; unknown functions change
    // nothing.
    void record(uint16_t function)
    {
        switch (function) {
        case SaveDc:
            // At most 1000 states are saved; further SaveDc records are ignored.
            if (saved_.size() < 1000) {
                saved_.push_back(state_);
                painter_.save();
            }
            break;
        case RestoreDc: {
            const int wanted = p(0);
            // A negative value pops that many states. A positive one restores down to that depth:
            // with 3 saved states, a value of 2 pops 2 and leaves 1.
            size_t count = wanted < 0 ? size_t(-wanted) : (size_t(wanted) <= saved_.size() ? saved_.size() - size_t(wanted) + 1 : 0);
            while (count-- > 0 && !saved_.empty()) {
                state_ = saved_.back();
                saved_.pop_back();
                painter_.restore();
            }
            break;
        }
        case SetWindowOrg:
            // WMF records store y before x, hence p(1) before p(0) here and below.
            state_.windowOrg = QPointF(p(1), p(0));
            break;
        case SetWindowExt:
            // An extent with a zero side would break the scale, so it is ignored.
            if (p(0) != 0 && p(1) != 0)
                state_.windowExt = QPointF(p(1), p(0));
            break;
        case OffsetWindowOrg:
            state_.windowOrg += QPointF(p(1), p(0));
            break;
        case ScaleWindowExt:
            // The new extent is the old one times num/den per axis: 1000 with p(3) 1 and p(2) 2
            // becomes 500. A zero in any of the four parameters leaves the extent unchanged.
            if (p(0) && p(2) && p(1) && p(3))
                state_.windowExt = QPointF(state_.windowExt.x() * p(3) / p(2), state_.windowExt.y() * p(1) / p(0));
            break;
        case SetBkMode:
            // Only mode 2 paints the background behind text; every other value leaves it
            // transparent.
            state_.opaqueBackground = pu(0) == 2;
            break;
        case SetBkColor:
            state_.bkColor = colorRef(p32(0));
            break;
        case SetTextColor:
            state_.textColor = colorRef(p32(0));
            break;
        case SetTextAlign:
            state_.textAlign = pu(0);
            break;
        case SetPolyFillMode:
            state_.fillRule = pu(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case CreatePenIndirect: {
            GdiObject pen;
            pen.kind = GdiObject::Pen;
            // Style, then width in p(1); p(2) is skipped and the colour takes p(3) and p(4).
            pen.penStyle = pu(0);
            pen.penWidth = p(1);
            pen.color = colorRef(p32(3));
            addObject(pen);
            break;
        }
        case CreateBrushIndirect: {
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brushStyle = pu(0);
            brush.color = colorRef(p32(1));
            // The colour fills p(1) and p(2), so the hatch index follows in p(3).
            brush.hatch = pu(3);
            addObject(brush);
            break;
        }
        case CreateFontIndirect: {
            GdiObject font;
            font.kind = GdiObject::Font;
            FontSpec& spec = font.font;
            spec.height = p(0);
            spec.escapement = p(2);
            spec.weight = p(4);
            // Height, width, escapement, orientation and weight take 10 bytes. Then come one-byte
            // italic, underline, strike-out and charset fields, four further bytes, and from byte
            // 18 the face name.
            const qsizetype bytes = params_ + 10;
            spec.italic = in_.u8(bytes) != 0;
            spec.underline = in_.u8(bytes + 1) != 0;
            spec.strikeOut = in_.u8(bytes + 2) != 0;
            spec.charset = in_.u8(bytes + 3);
            QByteArray face;
            // The face name stops at a NUL, at the record's end, or after 32 bytes.
            for (qsizetype i = bytes + 8; i < end_ && i < bytes + 40 && in_.u8(i) != 0; ++i)
                face.append(char(in_.u8(i)));
            spec.face = decodeText(face, spec.charset);
            addObject(font);
            break;
        }
        case CreatePalette:
        case CreatePatternBrush:
        case DibCreatePatternBrush:
        case CreateRegion: {
            // They take a slot; a pattern brush draws as a grey fill.
            GdiObject other;
            other.kind = function == CreatePatternBrush || function == DibCreatePatternBrush ? GdiObject::Brush
                                                                                            : GdiObject::Other;
            other.color = Qt::gray;
            addObject(other);
            break;
        }
        case SelectObject: {
            const int index = pu(0);
            // An index past the table is ignored. Selecting a free slot or an Other object also
            // leaves the state unchanged.
            if (index < 0 || size_t(index) >= objects_.size())
                break;
            const GdiObject& object = objects_[size_t(index)];
            if (object.kind == GdiObject::Pen)
                state_.pen = object;
            else if (object.kind == GdiObject::Brush)
                state_.brush = object;
            else if (object.kind == GdiObject::Font)
                state_.font = object;
            break;
        }
        case DeleteObject: {
            const size_t index = pu(0);
            // The freed slot becomes Free, so the next created object takes this index.
            if (index < objects_.size())
                objects_[index] = GdiObject();
            break;
        }
        case MoveTo:
            // The current position is stored already mapped to image pixels.
            state_.current = map(p(1), p(0));
            break;
        case LineTo: {
            const QPointF to = map(p(1), p(0));
            // When the budget refuses the line, it is not drawn and the current position stays
            // where it was.
            if (!work_.stroke(QLineF(state_.current, to).length(), penWidth()))
                break;
            painter_.setPen(pen());
            painter_.drawLine(state_.current, to);
            state_.current = to;
            break;
        }
        case Rectangle: {
            // The mapped rectangle is shrunk by a pixel on the right and bottom, so the outline
            // lands inside it.
            const QRectF r = outlineRect(mapRect(p(3), p(2), p(1), p(0)));
            if (!charge(r, perimeter(r)))
                break;
            usePenAndBrush();
            painter_.drawRect(r);
            break;
        }
        case RoundRect: {
            const QRectF r = outlineRect(mapRect(p(5), p(4), p(3), p(2)));
            if (!charge(r, perimeter(r)))
                break;
            usePenAndBrush();
            // The record gives the corner ellipse's width and height, which halve to the radii Qt
            // takes.
            const double rx = std::abs(p(1) * scaleX()) / 2;
            const double ry = std::abs(p(0) * scaleY()) / 2;
            painter_.drawRoundedRect(r, rx, ry);
            break;
        }
        case Ellipse: {
            const QRectF r = outlineRect(mapRect(p(3), p(2), p(1), p(0)));
            if (!charge(r, perimeter(r)))
                break;
            usePenAndBrush();
            painter_.drawEllipse(r);
            break;
        }
        case Arc:
        case Pie:
        case Chord:
            arc(function);
            break;
        case Polygon: {
            // p(0) is the point count, and the x/y pairs start at p(1).
            const std::vector<QPointF> corners = points(1, pu(0));
            if (!charge(bounds(corners), length(corners, true)))
                break;
            usePenAndBrush();
            painter_.drawPolygon(corners.data(), int(corners.size()), state_.fillRule);
            break;
        }
        case Polyline: {
            const std::vector<QPointF> corners = points(1, pu(0));
            if (!work_.stroke(length(corners, false), penWidth()))
                break;
            painter_.setPen(pen());
            painter_.drawPolyline(corners.data(), int(corners.size()));
            break;
        }
        case PolyPolygon: {
            // p(0) is the polygon count, one point count per polygon follows, and then all the
            // points. With 2 polygons of 3 and 4 points, the points start at p(3) and the second
            // polygon at p(9).
            const int polygons = pu(0);
            if (polygons >= paramCount())
                break;
            QPainterPath path;
            path.setFillRule(state_.fillRule);
            int next = 1 + polygons;
            for (int i = 0; i < polygons; ++i) {
                const std::vector<QPointF> corners = points(next, pu(1 + i));
                next += 2 * pu(1 + i);
                // An empty polygon, which includes one whose points ran past the record, ends the
                // list; polygons already added are still drawn.
                if (corners.empty())
                    break;
                path.addPolygon(QPolygonF(QList<QPointF>(corners.begin(), corners.end())));
                path.closeSubpath();
            }
            if (!charge(path.boundingRect(), path.length()))
                break;
            usePenAndBrush();
            painter_.drawPath(path);
            break;
        }
        case TextOut: {
            // The byte count is limited to what the record holds. The string is padded to whole
            // words, so y and x follow at 1 + padded and 1 + padded + 1.
            const int length = std::clamp<int>(p(0), 0, std::max(0, (paramCount() - 1) * 2));
            const int padded = (length + 1) / 2;
            const QByteArray raw = data_.mid(params_ + 2, length);
            drawText(p(1 + padded + 1), p(1 + padded), raw, true);
            break;
        }
        case ExtTextOut: {
            // y, x, byte count and options come first. When option bits 0x6 are set, a 4-word
            // rectangle follows, and then the string; any spacing array after it is not used.
            const int length = std::max<int>(p(2), 0);
            const int options = pu(3);
            qsizetype textStart = params_ + 8;
            if ((options & 0x6) && paramCount() >= 8)
                textStart += 8;
            // A string that would run past the record is not drawn at all.
            if (textStart + length > end_)
                break;
            drawText(p(1), p(0), data_.mid(textStart, length), true);
            break;
        }
        case PatBlt: {
            // The rectangle is x, y, width and height, turned into corners; the raster operation
            // is in p(0) and p(1).
            const QRect target = mapRect(p(5), p(4), p(5) + p(3), p(4) + p(2));
            const uint32_t rop = p32(0);
            if (!work_.fill(target))
                break;
            // One raster-operation value fills black, one fills white and one leaves the target
            // unchanged; any other value fills with the current brush.
            if (rop == 0x00000042)
                painter_.fillRect(target, Qt::black);
            else if (rop == 0x00FF0062)
                painter_.fillRect(target, Qt::white);
            else if (rop != 0x00AA0029)
                painter_.fillRect(target, brush());
            break;
        }
        case StretchDib: {
            if (paramCount() < 11)
                break;
            // Destination x, y, width and height sit in p(10) to p(7), the source rectangle in
            // p(6) to p(3), and the DIB starts after 11 words.
            const QRect target = mapRect(p(10), p(9), p(10) + p(8), p(9) + p(7));
            drawBitmap(target, params_ + 22, QRect(p(6), p(5), p(4), p(3)), true);
            break;
        }
        case DibStretchBlt: {
            if (paramCount() < 10 + 20)
                break;
            // Destination in p(9) to p(6), source x, y, width and height in p(5) to p(2), and the
            // DIB follows 10 words of parameters.
            const QRect target = mapRect(p(9), p(8), p(9) + p(7), p(8) + p(6));
            drawBitmap(target, params_ + 20, QRect(p(5), p(4), p(3), p(2)), false);
            break;
        }
        case DibBitBlt: {
            if (paramCount() < 8 + 20)
                break;
            const QRect target = mapRect(p(7), p(6), p(7) + p(5), p(6) + p(4));
            // The source rectangle takes its size from the destination's width and height, so the
            // bitmap is copied without scaling before it is mapped.
            drawBitmap(target, params_ + 16, QRect(p(3), p(2), p(5), p(4)), false);
            break;
        }
        case IntersectClipRect:
            painter_.setClipRect(mapRect(p(3), p(2), p(1), p(0)), Qt::IntersectClip);
            break;
        case ExcludeClipRect: {
            // With no clipping yet, the excluded rectangle is cut from the whole image.
            const QRegion current = painter_.hasClipping() ? painter_.clipRegion() : QRegion(image_.rect());
            painter_.setClipRegion(current.subtracted(mapRect(p(3), p(2), p(1), p(0))));
            break;
        }
        default:
            break;
        }
    }

    // data_ is the caller's byte array, kept for slicing text and bitmaps; offset_ is the next
    // record, and params_ and end_ bound the current one.
    const QByteArray& data_;
    Bytes in_;
    QImage& image_;
    QSizeF picture_;
    QPainter painter_;
    qsizetype offset_;
    qsizetype params_ = 0;
    qsizetype end_ = 0;
    DcState state_;
    std::vector<DcState> saved_;
    std::vector<GdiObject> objects_;
    // Budget shared by every drawing step; once it is exhausted, play() reports failure.
    MetafileWork work_;
};

}  // namespace

// Works out the full pixel size and logical window, checks the standard header, and plays the
// records into an image of the visible part. It returns a null image for short or malformed data,
// an unacceptable size, an empty window or an exhausted budget.
QImage PlayWmf(const QByteArray& bytes, QSize shown)
{
    const Bytes in{bytes};
    qsizetype header = 0;
    QRectF window;
    int width = 0;
    int height = 0;
    // Files beginning with this value carry a 22-byte header with the bounds and units per inch,
    // and the standard 18-byte header follows it.
    if (in.u32(0) == 0x9AC6CDD7) {
        if (bytes.size() < 22 + 18)
            return {};
        const int left = in.i16(6), top = in.i16(8), right = in.i16(10), bottom = in.i16(12);
        // Size is worked out at 96 pixels per inch: bounds 2880 units wide at 1440 units per inch
        // give 192 pixels. Units per inch of 0 are read as 1440.
        const int inch = in.u16(14) ? in.u16(14) : 1440;
        window = QRectF(left, top, right - left, bottom - top);
        width = int(std::lround(std::abs(right - left) * 96.0 / inch));
        height = int(std::lround(std::abs(bottom - top) * 96.0 / inch));
        header = 22;
    } else {
        if (bytes.size() < 18)
            return {};
        // Without a placeable header the size is the window the metafile sets up, in pixels.
        QPointF origin;
        QPointF extent;
        // Scans the records after the 18-byte header for the first window origin and extent.
        for (qsizetype at = 18; at + 6 <= bytes.size();) {
            const uint32_t words = in.u32(at);
            const uint16_t function = in.u16(at + 4);
            if (words < 3 || function == EndOfFile || qsizetype(words) > (bytes.size() - at) / 2)
                break;
            if (function == SetWindowOrg && origin.isNull())
                origin = QPointF(in.i16(at + 8), in.i16(at + 6));
            if (function == SetWindowExt && extent.isNull())
                extent = QPointF(in.i16(at + 8), in.i16(at + 6));
            at += qsizetype(words) * 2;
        }
        window = QRectF(origin, QSizeF(extent.x(), extent.y()));
        width = int(std::abs(extent.x()));
        height = int(std::abs(extent.y()));
    }
    // The standard header's size field, in words, must be 9.
    const qsizetype headerWords = in.u16(header + 2);
    if (headerWords != 9 || !metafileSizeAcceptable(width, height) || window.width() == 0 || window.height() == 0)
        return {};
    // Only the part visiblePart keeps is allocated; drawing beyond it is clipped away.
    QImage image(visiblePart(QSize(width, height), shown), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    bool drawn;
    {
        // Player lives in its own scope, so its painter ends before the image is returned; the
        // object count comes from the standard header.
        Player player(bytes, image, QSizeF(width, height), header + 18, window, in.u16(header + 10));
        drawn = player.play();
    }
    return drawn ? image : QImage();
}

}  // namespace platform
