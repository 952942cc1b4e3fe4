#pragma once
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

namespace render {

class PictureSurface;
class ElementLabel;

// A formatting record as drawing uses it (FN, FS, FB, FI, CH, FC, BC).
struct TextFormat {
    QString name = QStringLiteral("Arial");
    double size = 10.5;  // points
    bool bold = false;
    bool italic = false;
    int charset = 204;
    int foreColor = 0;          // 0x00BBGGRR
    int backColor = 0xFFFFFF;   // -1: none (labels only)
};

// Settings shared by all questions (or all answers): CProp 54..63 (64..73) and the record.
struct ElementKindSettings {
    int type = 0;  // 0 picture, 1 text, 2 area
    bool autoWidth = true;
    bool autoHeight = true;
    int fixedWidth = 60;
    int fixedHeight = 27;
    int marginX = 4;
    int marginY = 4;
    int alignment = 2;  // 0 left, 1 right, 2 centre
    int lineGap = 0;
    int alpha = 0;      // background transparency 0..255
    TextFormat format;
};

// How RenderTextElement laid a text out in its surface: made from the text, the font and the kind's layout
// settings, and reused by the next redraw of the same surface while none of them nor the application's fonts
// have changed.
struct TextLayout {
    struct Line {
        QPoint baseline;  // where the trimmed line starts on its baseline
        QString text;
    };
    // What it was made from.
    QString text;
    QFont font;
    int lineGap = 0, marginX = 0, marginY = 0, alignment = 0;
    bool autoWidth = false, autoHeight = false;
    int fixedWidth = 0, fixedHeight = 0;
    int fontGeneration = 0;
    // The result: the surface's size and the lines that show in it; blank for a text of spaces only.
    bool blank = true;
    QSize size;
    std::vector<Line> lines;
};

QFont FontFromFormat(const TextFormat& format);
// Width and height of one line in the font (platform::MeasureTextPixels), remembered until the application's
// fonts change.
QSize MeasuredLine(const QString& line, const QFont& font);
// Height of one line of text in the font, as element texts and labels lay their lines out.
int LineHeight(const QFont& font);

// Width of the widest line and height of all lines with their gaps; (0, 0) for a text of
// spaces only. Lines are measured untrimmed.
QSize MeasureElementText(const QString& text, const TextFormat& format, int lineGap);

// Draws the trimmed lines of text with a transparent background, the block of blockHeight
// pixels centred vertically in the surface.
void DrawElementText(PictureSurface& surface, const QString& text, const TextFormat& format, int lineGap,
                     int marginX, int alignment, int blockHeight);

// Sizes the surface (auto or fixed), clears it, blends the slide background in and draws the
// text. The caller has set the surface's back colour. The layout is kept with the surface (KeptTextLayout).
void RenderTextElement(PictureSurface& surface, const PictureSurface& canvas, const QString& text,
                       const ElementKindSettings& settings);

// Clears the surface, then blends the canvas's own image (back colour and background picture,
// never other elements) under the surface onto it with constant alpha, leaving a frame of
// inset pixels in the back colour. Only the part over the canvas is blended.
void BlendBackground(PictureSurface& surface, const PictureSurface& canvas, int alpha, int inset);

// Font, colours and size of a label from a record; the label is sized to its caption plus one
// pixel of height.
void ApplyLabelFormat(ElementLabel& label, const TextFormat& format);

}  // namespace render
