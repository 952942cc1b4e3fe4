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
    TAGame& SlideDoc() override { return doc; }
};
