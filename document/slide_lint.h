#pragma once
#include <string>
#include <vector>

class TAGame;

// The checklist of a slide before class: what the player would show wrongly or not at all.
// Each problem has a stable code ("missing-picture"), names the block and the element it
// concerns, and carries a Russian message that names them the way the tool tips do
// ("Блок 2, вопрос 3: нет картинки Q0203").

enum class LintSeverity { Error, Warning };

// Element kinds as the canvas tags them; Slide for what concerns the whole slide or a block.
enum class LintKind : char {
    Quest = 'Q',
    Anser = 'A',
    Input = 'I',  // the input field of a block (game INFIS)
    Label = 'L',
    Title = 'T',
    Slide = 'S',
};

struct LintProblem {
    std::string code;
    LintSeverity severity = LintSeverity::Error;
    int block = 0;       // 0: the slide as a whole (title, labels, background, properties)
    LintKind kind = LintKind::Slide;
    int index = 0;       // position in the block (Q, A, I), label number (L); 0 for the block or slide
    std::string message;
    // Where the editor finds it: the global question/answer number, or the label number; and
    // the label list (0 idle-time, 1 game-time). 0 when the problem is not about one element.
    int element = 0;
    int labelMode = 0;
};

const char* SeverityName(LintSeverity severity);  // "error" / "warning"

// The picture files the slide needs: every question and answer that the game type shows as a
// picture ("Картинка"), each with the problem's place filled in. The background is optional
// and listed separately.
struct NeededPicture {
    LintKind kind = LintKind::Quest;
    int block = 0;
    int episode = 0;
    int element = 0;
    std::string name;  // "Q0203"
};
std::vector<NeededPicture> NeededPictures(const TAGame& slide);

// Every check that needs only the slide and the names of the files in its folder (empty for a
// slide never saved: every needed picture is then missing). Pictures are only checked for
// being present here; whether they can be drawn needs the picture code above.
std::vector<LintProblem> LintSlide(const TAGame& slide, const std::string& folder);

// Problems about pictures found by the code that can read them.
LintProblem UnreadablePicture(const NeededPicture& picture);
LintProblem UnreadableBackground();
LintProblem BackgroundSize(int width, int height);

// Puts the problems in the order the checklist shows them: the slide first, then block by
// block; within a place by kind and position. Stable for equal places.
void SortProblems(std::vector<LintProblem>& problems);

bool HasErrors(const std::vector<LintProblem>& problems);

// The canvas the player shows, in pixels.
inline constexpr int kCanvasWidth = 794;
inline constexpr int kCanvasHeight = 490;
