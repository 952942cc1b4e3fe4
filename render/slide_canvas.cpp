#include "render/slide_canvas.h"

namespace render {

SlideCanvas::SlideCanvas(QWidget* parent) : ElementSurface(parent)
{
    setObjectName(QStringLiteral("picSlide"));
    SetTag(QStringLiteral("S"));
    // The canvas keeps its size whatever picture it is given.
    setFixedSize(kWidth, kHeight);
    SetSurfaceSize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
}

}  // namespace render
