#pragma once
#include <string>
#include <vector>

class TAGame;

namespace render {

// What a redraw found the slide must hold: the real rectangles of the questions and answers it
// placed (bounded, at least 16 pixels a side, auto sizes measured) and the input-field answers
// without their edge spaces. Drawing only collects them; the editor writes them into the slide.
struct DrawWriteBacks {
    struct Rect {
        bool quest = true;
        int index = 0;
        int left = 0, top = 0, width = 0, height = 0;
    };
    struct Text {
        int anser = 0;
        std::string text;
    };

    std::vector<Rect> rects;
    std::vector<Text> anserTexts;

    bool Empty() const { return rects.empty() && anserTexts.empty(); }
    void Clear()
    {
        rects.clear();
        anserTexts.clear();
    }
    // Writes everything through the document's own setters (unchanged values change nothing).
    void ApplyTo(TAGame& doc) const;
};

}  // namespace render
