#pragma once
#include "document/slide_document.h"
#include "render/slide_view.h"
#include <QWidget>

// A canvas owner that draws its own document.
class TestView : public QWidget, public render::SlideView {
public:
    TestView() : SlideView(this, nullptr) {}

    void Show(int block, int state = 0)
    {
        SetCurrentBlockValue(block);
        SetStateValue(state);
        Redraw();
    }

    TAGame doc;

protected:
    const TAGame& SlideDoc() const override { return doc; }
    // What the drawing found goes into the slide, as the editor does it.
    void RedrawDone(const render::DrawWriteBacks& writeBacks, bool) override { writeBacks.ApplyTo(doc); }
};
