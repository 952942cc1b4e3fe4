#include "render/slide_view.h"

namespace render {

namespace {
// The canvas colour of a window that has not drawn a slide yet.
constexpr int kStartColor = 0x204070;
}

SlideView::SlideView(QWidget* owner)
{
    picSlide = new SlideCanvas(owner);
    picSlide->SetBackColor(kStartColor);
    picSlide->ClearImage();
}

SlideView::~SlideView() = default;

}  // namespace render
