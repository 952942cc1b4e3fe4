#pragma once
#include "document/slide_lint.h"

#include <string>
#include <vector>

class TAGame;

namespace render {

// The whole checklist of a slide in its folder: the document's own checks, and for the
// pictures that are there, whether they can be drawn and whether the background fits the canvas.
std::vector<LintProblem> CheckSlide(const TAGame& slide, const std::string& folder);

}  // namespace render
