#pragma once
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <memory>

class QMouseEvent;
class QKeyEvent;

namespace render {

struct TextLayout;

// Largest width or height a surface takes; sizes come from slide files and must not turn
// into huge allocations.
inline constexpr int kMaxSurfaceSide = 4096;

// Windows colour 0x00BBGGRR <-> Qt.
QColor ColorFromWin(int color);
int WinFromColor(const QColor& color);

// A picture box: a back colour, an optional base picture and a persistent drawn image of the
// widget's size. What is drawn into Image() stays until ClearImage(); paintEvent shows Image().
// The canvas picSlide and every element surface are of this kind.
class PictureSurface : public QWidget {
    Q_OBJECT
public:
    explicit PictureSurface(QWidget* parent = nullptr);
    ~PictureSurface() override;

    // Setting the back colour or the picture clears what was drawn.
    int BackColor() const { return backColor_; }
    void SetBackColor(int color);
    int ForeColor() const { return foreColor_; }
    void SetForeColor(int color) { foreColor_ = color; }

    // When on, setting a base picture gives the surface the picture's pixel size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }

    // The base picture shows at the top-left corner under everything drawn.
    void SetPicture(const QImage& picture);
    void RemovePicture();
    bool HasPicture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }

    // Resizes the widget and its drawn image (each side clamped to 0..kMaxSurfaceSide).
    void SetSurfaceSize(int width, int height);
    void SetSurfaceGeometry(int left, int top, int width, int height);

    // The drawn image becomes the back colour with the base picture on it.
    void ClearImage();
    // Call update() after drawing into it.
    QImage& Image();
    const QImage& Image() const;

    // How the text last rendered into the surface was laid out (RenderTextElement), kept for the next redraw.
    std::unique_ptr<TextLayout>& KeptTextLayout() { return textLayout_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitImage();
    void MakeImage() const;

    int backColor_ = 0xFFFFFF;
    int foreColor_ = 0;
    bool autoSize_ = false;
    QImage picture_;
    // While nothing is drawn on it, the drawn image is only the back colour and the picture: it is made at the
    // widget's size when first asked for (until then painting draws the two directly), so the sizes an element
    // passes through while it is set up cost no image each, and a picture element needs none at all.
    mutable QImage image_;
    bool clear_ = true;                 // nothing drawn since the last clear
    mutable bool imageMade_ = false;    // image_ holds the surface at the widget's size
    std::unique_ptr<TextLayout> textLayout_;
};

class CanvasElement;

// Receives what the user does on a canvas element. Widgets only report; the editing code
// decides. Button mask: 1 left, 2 right, 4 middle; modifier mask (shift): 1 Shift, 2 Ctrl,
// 4 Alt. Positions are in the element's own pixels. On a move, button holds every button
// still down. The pressed element keeps the mouse until the release.
// A handler must not delete the reporting element at once (use deleteLater).
class ElementListener {
public:
    virtual ~ElementListener() = default;
    virtual void ElementMouseDown(CanvasElement& element, int button, int shift, QPoint pos);
    virtual void ElementMouseMove(CanvasElement& element, int button, int shift, QPoint pos);
    virtual void ElementMouseUp(CanvasElement& element, int button, int shift, QPoint pos);
    virtual void ElementDoubleClick(CanvasElement& element);
    // key: Qt::Key; text: the characters typed. Returns true when the key is consumed.
    virtual bool ElementKeyDown(CanvasElement& element, int key, int shift, const QString& text);
};

int ButtonMask(Qt::MouseButtons buttons);
int ModifierMask(Qt::KeyboardModifiers modifiers);

// What every element on the canvas carries: its tag ("Q", "A", "I", "L", "L2", ...), its index
// in its element array and the listener it reports to.
class CanvasElement {
public:
    virtual ~CanvasElement() = default;

    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    ElementListener* Listener() const { return listener_; }
    void SetListener(ElementListener* listener) { listener_ = listener; }

    QWidget& Widget() { return *self_; }
    const QWidget& Widget() const { return *self_; }

    // Each returns true when the event was reported.
    bool ReportPress(QMouseEvent* event);
    bool ReportMove(QMouseEvent* event);
    bool ReportRelease(QMouseEvent* event);
    bool ReportDoubleClick(QMouseEvent* event);
    bool ReportKey(QKeyEvent* event);

    // After a mouse event was reported: whether the widget handles it as well.
    virtual bool HandlesReportedMouse() const { return false; }
    // A key no listener consumed: whether the widget must not see it either.
    virtual bool SwallowsUnreportedKey() const { return false; }

protected:
    // Installs the one filter through which every element reports the mouse and keys; the
    // context menu is left to the editing code.
    explicit CanvasElement(QWidget* self);

private:
    QWidget* self_;
    QString tag_;
    int index_ = 0;
    ElementListener* listener_ = nullptr;
};

// A question, answer or DEFIS slot on the canvas. Element 0 of an array is the hidden template
// that new elements copy (CopyTemplate).
class ElementSurface : public PictureSurface, public CanvasElement {
    Q_OBJECT
public:
    explicit ElementSurface(QWidget* parent = nullptr);

    // Takes the template's back and fore colour, font, size, auto size, tag and listener;
    // stays hidden and keeps its own index.
    void CopyTemplate(const ElementSurface& from);

};

// The title, free labels and standard labels. Lines of the caption are separated by CR LF.
// Back colour -1 leaves the canvas visible behind the text.
class ElementLabel : public QLabel, public CanvasElement {
    Q_OBJECT
public:
    explicit ElementLabel(QWidget* parent = nullptr);

    // Setting the back colour or the picture clears what was drawn.
    int BackColor() const { return backColor_; }
    void SetBackColor(int color);
    int ForeColor() const { return foreColor_; }
    void SetForeColor(int color);

    void CopyTemplate(const ElementLabel& from);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int backColor_ = -1;
    int foreColor_ = 0;
};

// Splits at CR LF only; a lone CR or LF stays in its line.
QStringList SplitLines(const QString& text);
// Removes leading and trailing spaces (only the space character).
QString TrimSpaces(const QString& text);

}  // namespace render
