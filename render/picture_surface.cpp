#include "render/picture_surface.h"

#include "render/element_text.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <utility>

namespace render {

QColor ColorFromWin(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int WinFromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QStringList SplitLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// ---- PictureSurface

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitImage();
}

PictureSurface::~PictureSurface() = default;

void PictureSurface::SetBackColor(int color)
{
    backColor_ = color;
    ClearImage();
}

void PictureSurface::SetPicture(const QImage& picture)
{
    // Metafiles come with a transparent background that must show the back colour.
    picture_ = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    if (autoSize_ && !picture_.isNull())
        SetSurfaceSize(picture_.width(), picture_.height());
    ClearImage();
}

void PictureSurface::RemovePicture()
{
    picture_ = QImage();
    ClearImage();
}

void PictureSurface::SetSurfaceSize(int width, int height)
{
    resize(std::clamp(width, 0, kMaxSurfaceSide), std::clamp(height, 0, kMaxSurfaceSide));
    FitImage();  // at once, also for hidden widgets that get no resize event yet
}

void PictureSurface::SetSurfaceGeometry(int left, int top, int width, int height)
{
    move(left, top);
    SetSurfaceSize(width, height);
}

namespace {

// Draws source at the top-left corner of target. An opaque source of the target's format is copied row by
// row, which is what QPainter does with it, without the paint engine a painted image keeps for its lifetime
// (most element surfaces show a picture or nothing and are never painted on otherwise).
void DrawAtCorner(QImage& target, const QImage& source)
{
    if (source.format() != QImage::Format_RGB32 || target.format() != QImage::Format_RGB32) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        return;
    }
    const int width = std::min(target.width(), source.width());
    const int height = std::min(target.height(), source.height());
    for (int y = 0; y < height; ++y)
        std::memcpy(target.scanLine(y), source.constScanLine(y), size_t(width) * 4);
}

}  // namespace

void PictureSurface::ClearImage()
{
    clear_ = true;
    imageMade_ = false;
    update();
}

void PictureSurface::FitImage()
{
    if (clear_) {
        imageMade_ = imageMade_ && image_.size() == size();
        return;
    }
    const QSize wanted = size();
    if (image_.size() == wanted)
        return;
    QImage grown(wanted, QImage::Format_RGB32);
    if (grown.isNull()) {
        image_ = QImage();
        return;
    }
    // What was drawn stays; the new part shows the back colour and picture, as after a clear.
    grown.fill(ColorFromWin(backColor_));
    if (!picture_.isNull())
        DrawAtCorner(grown, picture_);
    if (!image_.isNull())
        DrawAtCorner(grown, image_);
    image_ = grown;
}

void PictureSurface::MakeImage() const
{
    if (imageMade_)
        return;
    imageMade_ = true;
    if (image_.size() != size())
        image_ = QImage(size(), QImage::Format_RGB32);
    if (image_.isNull())
        return;
    image_.fill(ColorFromWin(backColor_));
    if (!picture_.isNull())
        DrawAtCorner(image_, picture_);
}

QImage& PictureSurface::Image()
{
    MakeImage();
    clear_ = false;
    return image_;
}

const QImage& PictureSurface::Image() const
{
    MakeImage();
    return image_;
}

void PictureSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (clear_ && !imageMade_) {
        // The same pixels as the image would hold, without making one (most elements show only a picture).
        if (size().isEmpty())
            return;
        painter.fillRect(rect(), ColorFromWin(backColor_));
        if (!picture_.isNull())
            painter.drawImage(0, 0, picture_);
        return;
    }
    const QImage& image = std::as_const(*this).Image();  // painting draws nothing on it
    if (image.isNull())
        return;
    painter.drawImage(0, 0, image);
}

void PictureSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitImage();
}

// ---- reporting

void ElementListener::ElementMouseDown(CanvasElement&, int, int, QPoint) {}
void ElementListener::ElementMouseMove(CanvasElement&, int, int, QPoint) {}
void ElementListener::ElementMouseUp(CanvasElement&, int, int, QPoint) {}
void ElementListener::ElementDoubleClick(CanvasElement&) {}
bool ElementListener::ElementKeyDown(CanvasElement&, int, int, const QString&) { return false; }

int ButtonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

int ModifierMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

namespace {

// Reports what the user does on an element to its listener before the widget sees it.
class ElementEventFilter : public QObject {
public:
    ElementEventFilter(QWidget* widget, CanvasElement& element) : QObject(widget), element_(element) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return Mouse(element_.ReportPress(static_cast<QMouseEvent*>(event)));
        case QEvent::MouseMove:
            return Mouse(element_.ReportMove(static_cast<QMouseEvent*>(event)));
        case QEvent::MouseButtonRelease:
            return Mouse(element_.ReportRelease(static_cast<QMouseEvent*>(event)));
        case QEvent::MouseButtonDblClick:
            return Mouse(element_.ReportDoubleClick(static_cast<QMouseEvent*>(event)));
        case QEvent::KeyPress:
            if (element_.ReportKey(static_cast<QKeyEvent*>(event)) || element_.SwallowsUnreportedKey()) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            // The right press was reported; the editing code opens its own menu.
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    bool Mouse(bool reported) const { return reported && !element_.HandlesReportedMouse(); }

    CanvasElement& element_;
};

}  // namespace

CanvasElement::CanvasElement(QWidget* self) : self_(self)
{
    self->installEventFilter(new ElementEventFilter(self, *this));
}

bool CanvasElement::ReportPress(QMouseEvent* event)
{
    if (!listener_)
        return false;
    listener_->ElementMouseDown(*this, ButtonMask(event->button()), ModifierMask(event->modifiers()),
                                event->position().toPoint());
    return true;
}

bool CanvasElement::ReportMove(QMouseEvent* event)
{
    if (!listener_)
        return false;
    listener_->ElementMouseMove(*this, ButtonMask(event->buttons()), ModifierMask(event->modifiers()),
                                event->position().toPoint());
    return true;
}

bool CanvasElement::ReportRelease(QMouseEvent* event)
{
    if (!listener_)
        return false;
    listener_->ElementMouseUp(*this, ButtonMask(event->button()), ModifierMask(event->modifiers()),
                              event->position().toPoint());
    return true;
}

bool CanvasElement::ReportDoubleClick(QMouseEvent* event)
{
    if (!listener_)
        return false;
    // As with the program's controls: the second press of a double click arrives as a press too.
    QPointer<QWidget> alive(self_);
    ReportPress(event);
    if (alive && listener_)
        listener_->ElementDoubleClick(*this);
    return true;
}

bool CanvasElement::ReportKey(QKeyEvent* event)
{
    if (!listener_)
        return false;
    return listener_->ElementKeyDown(*this, event->key(), ModifierMask(event->modifiers()), event->text());
}

// ---- ElementSurface

ElementSurface::ElementSurface(QWidget* parent) : PictureSurface(parent), CanvasElement(this)
{
    setMouseTracking(true);
    // Elements overlap freely. Were each one opaque, every paint of the canvas would subtract the region
    // of hundreds of overlapping rectangles from the next (the most of a first paint); blitting the canvas
    // under an element that then covers it costs less.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ElementSurface::CopyTemplate(const ElementSurface& from)
{
    hide();
    SetBackColor(from.BackColor());
    SetForeColor(from.ForeColor());
    SetAutoSize(from.AutoSize());
    setFont(from.font());
    SetTag(from.Tag());
    SetListener(from.Listener());
    SetSurfaceSize(from.width(), from.height());
    ClearImage();
}

// ---- ElementLabel

ElementLabel::ElementLabel(QWidget* parent) : QLabel(parent), CanvasElement(this)
{
    setMouseTracking(true);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(false);
}

void ElementLabel::SetBackColor(int color)
{
    backColor_ = color;
    update();
}

void ElementLabel::SetForeColor(int color)
{
    foreColor_ = color;
    update();
}

void ElementLabel::CopyTemplate(const ElementLabel& from)
{
    hide();
    SetBackColor(from.BackColor());
    SetForeColor(from.ForeColor());
    setFont(from.font());
    SetTag(from.Tag());
    SetListener(from.Listener());
    resize(from.size());
}

void ElementLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (backColor_ != -1)
        painter.fillRect(rect(), ColorFromWin(backColor_));
    painter.setFont(font());
    painter.setPen(ColorFromWin(foreColor_));
    const int ascent = QFontMetrics(font()).ascent();
    const int lineHeight = LineHeight(font());
    int y = 0;
    for (const QString& line : SplitLines(text())) {
        if (y > height())
            break;
        painter.drawText(0, y + ascent, line);
        y += lineHeight;
    }
}


}  // namespace render
