#pragma once
#include "render/element_objects.h"
#include "render/picture_surface.h"
#include "render/slide_canvas.h"
#include <QString>
#include <vector>

class QWidget;

namespace render {

// The canvas of the main window and everything on it, rebuilt from the document by Redraw.
// The window that owns it supplies the document and the parts of a redraw that are its own
// (selection, menus, command states, the current block's range) through the virtual hooks.
class SlideView {
public:
    // Creates the canvas and its fixed children as children of owner.
    explicit SlideView(QWidget* owner);
    virtual ~SlideView();
    SlideView(const SlideView&) = delete;
    SlideView& operator=(const SlideView&) = delete;

    SlideCanvas* picSlide = nullptr;
};

}  // namespace render
