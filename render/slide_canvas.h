#pragma once
#include "render/picture_surface.h"

namespace render {

// The canvas picSlide: a fixed 794 × 490 picture surface whose drawn image is the slide back
// colour with the background picture on it. Its bare parts report the mouse and keys like
// the elements on it, with the tag "S" and index 0.
class SlideCanvas : public ElementSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 794;
    static constexpr int kHeight = 490;

    explicit SlideCanvas(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kWidth, kHeight}; }
};

}  // namespace render
