/*
 * Checks a slide for what the player would show wrongly or not at all, and returns the problems in
 * checklist order. RulesOf turns the game type and the question and answer type properties into
 * flags for what each block shows, and whether it shows it as a picture or as text. BlockStarts
 * sums the per-block counts once, so QuestsOf and AnsersOf can give each shown element its global
 * number. Linter runs the slide checks, then, only when a game type is set, the block, picture and
 * placement checks; LintSlide sorts the result with SortProblems. NeededPictures uses the same
 * rules, so the picture list matches what the lint expects.
 */
#include "document/slide_lint.h"

#include "document/identifiers.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// What the player shows of one block for the slide's game type.
struct GameRules {
    int game = GameType::None;
    bool questions = false;      // the block's questions are shown
    bool picturesOfQuests = false;
    bool picturesOfAnsers = false;
    bool textQuests = false;
    bool textAnsers = false;
};

// For a game type other than A, DEFIS or INFIS every flag stays false, so nothing of the blocks
// counts as shown. QuestType 0 means pictures and 1 means text; any other value sets neither flag.
GameRules RulesOf(const TAGame& slide)
{
    GameRules r;
    r.game = slide.CPropLong(CP::Algorithm);
    if (r.game != GameType::A && r.game != GameType::Defis && r.game != GameType::Infis)
        return r;
    // In A and INFIS questions are always shown; in DEFIS only when HasQuest is nonzero.
    r.questions = r.game != GameType::Defis || slide.CPropLong(CP::HasQuest) != 0;
    r.picturesOfQuests = r.questions && slide.CPropLong(CP::QuestType) == 0;
    r.textQuests = r.questions && slide.CPropLong(CP::QuestType) == 1;
    // INFIS answers are typed into a field; DEFIS answers always need their text.
    r.picturesOfAnsers = r.game != GameType::Infis && slide.CPropLong(CP::AnserType) == 0;
    // Only game A shows answers as text by this flag; the answer texts of the other games are
    // checked in BlockChecks by game type instead.
    r.textAnsers = r.game == GameType::A && slide.CPropLong(CP::AnserType) == 1;
    return r;
}

// One element as the player shows it: in games A and INFIS a block's answer (its input field)
// is the answer numbered like the block, in DEFIS every answer of the block.
struct ElementRef {
    LintKind kind = LintKind::Quest;
    int block = 0;
    // episode is the 1-based position in the block, or 0 for the block itself; element is the
    // 1-based global number across all blocks.
    int episode = 0;
    int element = 0;
};

// Where each block's questions and answers start in the global numbering, summed once: asking
// the slide block by block would take time in the square of the block count.
struct BlockStarts {
    std::vector<int64_t> quest, anser;  // index b: the number before block b's first element
    int64_t ansers = 0;

    // Example: blocks 1 and 2 with 3 and 2 questions give quest = {0, 0, 3, 5}. quest[b] is the
    // count before block b, and quest[count + 1] is the total. The two extra slots let index b + 1
    // exist for the last block.
    explicit BlockStarts(const TAGame& slide)
    {
        const int count = slide.BlockCount();
        quest.assign(size_t(count) + 2, 0);
        anser.assign(size_t(count) + 2, 0);
        for (int b = 1; b <= count; ++b) {
            quest[size_t(b) + 1] = quest[size_t(b)] + slide.QuestCount(b);
            anser[size_t(b) + 1] = anser[size_t(b)] + slide.AnserCount(b);
        }
        // The total answer count, which AnsersOf uses to tell whether an answer numbered like the
        // block exists.
        ansers = anser[size_t(count) + 1];
    }
};

// Example: if block 2 starts after 3 questions and holds 2, its questions are episodes 1 and 2
// with global numbers 4 and 5.
std::vector<ElementRef> QuestsOf(const TAGame& slide, const BlockStarts& starts, int block)
{
    std::vector<ElementRef> out;
    const int64_t first = starts.quest[size_t(block)];
    for (int e = 1; e <= slide.QuestCount(block); ++e)
        out.push_back({LintKind::Quest, block, e, int(first + e)});
    return out;
}

// A block with no answers yields nothing. In DEFIS every answer of the block is listed with its
// global number. In the other games one element is listed: episode 1, global number equal to the
// block number, and only when that many answers exist in all. Example: 3 blocks and 2 answers in
// all give block 3 no answer element. Its kind is Input in INFIS.
std::vector<ElementRef> AnsersOf(const TAGame& slide, const BlockStarts& starts, int game, int block)
{
    std::vector<ElementRef> out;
    if (slide.AnserCount(block) <= 0)
        return out;
    if (game == GameType::Defis) {
        const int64_t first = starts.anser[size_t(block)];
        for (int e = 1; e <= slide.AnserCount(block); ++e)
            out.push_back({LintKind::Anser, block, e, int(first + e)});
    } else if (block <= starts.ansers) {
        out.push_back({game == GameType::Infis ? LintKind::Input : LintKind::Anser, block, 1, block});
    }
    return out;
}

// Episode 0 names only the block, which is how block-level problems are worded.
std::string PlaceName(const ElementRef& e)
{
    const std::string block = "Блок " + std::to_string(e.block);
    if (e.episode == 0)
        return block;
    switch (e.kind) {
    case LintKind::Quest: return block + ", вопрос " + std::to_string(e.episode);
    case LintKind::Anser:
    case LintKind::Input: return block + ", ответ " + std::to_string(e.episode);
    default: return block;
    }
}

// Mode 1, the game-time list, gets a suffix so its labels are not confused with idle-time labels
// of the same number.
std::string LabelName(int mode, int number)
{
    return "Надпись " + std::to_string(number) + (mode == 1 ? " (режим игры)" : "");
}

// The message always starts with the element's place name; the element's episode becomes the
// problem's index.
LintProblem Problem(const char* code, LintSeverity severity, const ElementRef& e, const std::string& what)
{
    LintProblem p;
    p.code = code;
    p.severity = severity;
    p.block = e.block;
    p.kind = e.kind;
    p.index = e.episode;
    p.element = e.element;
    p.message = PlaceName(e) + ": " + what;
    return p;
}

// Block, index and element stay 0, so the problem concerns the whole slide and sorts before every
// block.
LintProblem SlideProblem(const char* code, LintSeverity severity, LintKind kind, const std::string& message)
{
    LintProblem p;
    p.code = code;
    p.severity = severity;
    p.kind = kind;
    p.message = message;
    return p;
}

// Input elements take the answer picture name, since only the Quest kind takes the question
// branch.
std::string PictureName(const ElementRef& e)
{
    return e.kind == LintKind::Quest ? TAGame::PQuestName(e.block, e.episode) : TAGame::PAnserName(e.block, e.episode);
}

// An empty string counts as blank too.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Right and bottom are exclusive. Outside means some part is off the canvas, and WhollyOutside
// means no part is on it. Covers needs a real overlap: a rectangle with right 10 does not cover
// one with left 10.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Outside() const { return left < 0 || top < 0 || right > kCanvasWidth || bottom > kCanvasHeight; }
    bool WhollyOutside() const
    {
        return right <= 0 || bottom <= 0 || left >= kCanvasWidth || top >= kCanvasHeight;
    }
    bool Covers(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// An element's stored rectangle as the canvas places it: never smaller than 16 × 16.
Rect ElementRect(const Variant& pos)
{
    // A width or height below 16, including a negative one, counts as 16.
    const auto side = [&pos](int i) { return std::max(RecordLong(pos, i), 16); };
    const int64_t left = RecordLong(pos, Pos::Left), top = RecordLong(pos, Pos::Top);
    // The sums are taken in 64 bits and then clamped into int, so a huge stored position cannot
    // wrap around.
    const auto clampInt = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    return {clampInt(left), clampInt(top), clampInt(left + side(Pos::Width)), clampInt(top + side(Pos::Height))};
}

// Which earlier element a new one covers, on the slide only (what lies off it is never shown).
// The slide is cut into cells that list the elements over them, so a slide of many elements
// costs about as much as its elements; a cell keeps its first kMost elements, enough for any
// real slide, so a pile of thousands stays cheap.
class CoverGrid {
public:
    // One list per 32-pixel cell: (794 + 31) / 32 = 25 columns and (490 + 31) / 32 = 16 rows, so
    // 400 cells.
    CoverGrid() : cells_(size_t(kColumns * kRows)) {}

    // The earliest element added before that shares some of the slide with r, or -1; then r is
    // added as element `index`.
    int FirstCoveredThenAdd(const Rect& r, int index)
    {
        // Only the part on the canvas is tested and stored; a rectangle with nothing on the canvas
        // returns -1 and is not added.
        const Rect on{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kCanvasWidth),
                      std::min(r.bottom, kCanvasHeight)};
        if (on.left >= on.right || on.top >= on.bottom)
            return -1;
        int found = -1;
        // A cell lists its entries in the order they were added, so indices rise within it. Once
        // an entry's index reaches the best match found so far, the rest of that cell cannot give
        // an earlier match.
        for (int y = on.top / kCell; y <= (on.bottom - 1) / kCell; ++y)
            for (int x = on.left / kCell; x <= (on.right - 1) / kCell; ++x)
                for (const auto& [j, other] : cells_[size_t(y * kColumns + x)]) {
                    if (found >= 0 && j >= found)
                        break;
                    if (other.Covers(on)) {
                        found = j;
                        break;
                    }
                }
        // Adding happens after the search, so an element never finds itself. A full cell drops the
        // new entry, and later elements are not compared with it there.
        for (int y = on.top / kCell; y <= (on.bottom - 1) / kCell; ++y)
            for (int x = on.left / kCell; x <= (on.right - 1) / kCell; ++x)
                if (auto& cell = cells_[size_t(y * kColumns + x)]; cell.size() < kMost)
                    cell.push_back({index, on});
        return found;
    }

private:
    static constexpr int kCell = 32;
    static constexpr int kColumns = (kCanvasWidth + kCell - 1) / kCell;
    static constexpr int kRows = (kCanvasHeight + kCell - 1) / kCell;
    static constexpr size_t kMost = 64;
    std::vector<std::vector<std::pair<int, Rect>>> cells_;
};

// This chooses between wholly off the slide and crossing its edge.
std::string OffCanvasText(const Rect& r)
{
    return r.WhollyOutside() ? "за пределами слайда" : "выходит за край слайда";
}

// Labels and the title keep only their left and top: they are off the slide when that corner is.
bool CornerOutside(const Variant& pos)
{
    // The corner is inside for 0 ≤ left < 794 and 0 ≤ top < 490; a left of 794 is already off.
    const int left = RecordLong(pos, Pos::Left), top = RecordLong(pos, Pos::Top);
    return left < 0 || top < 0 || left >= kCanvasWidth || top >= kCanvasHeight;
}

// The problems gather in out_ and Run hands them over by move, so each Linter serves one run.
class Linter {
public:
    Linter(const TAGame& slide, const std::string& folder)
        : slide_(slide), folder_(folder), rules_(RulesOf(slide)), starts_(slide)
    {
    }

    std::vector<LintProblem> Run()
    {
        // The slide checks run even without a game type, so a slide without one still reports
        // that.
        SlideChecks();
        if (rules_.game == GameType::None)
            return std::move(out_);
        for (int b = 1; b <= slide_.BlockCount(); ++b)
            BlockChecks(b);
        PictureChecks();
        PlaceChecks();
        return std::move(out_);
    }

private:
    // Reports a missing game type, a bad identifier, and an empty title that lies on the slide. A
    // blank title off the slide is reported nowhere; a non-blank one gets its off-canvas error in
    // PlaceChecks.
    void SlideChecks()
    {
        if (rules_.game == GameType::None)
            out_.push_back(SlideProblem("no-game-type", LintSeverity::Error, LintKind::Slide,
                                        "Слайд: не задан тип игры"));
        const std::string id = slide_.TProp(TP::GUID);
        // A slide never saved gets its identifier on the first save.
        if (!IsValidID(id) && !(id.empty() && slide_.SlidePath().empty()))
            out_.push_back(SlideProblem("bad-identifier", LintSeverity::Error, LintKind::Slide,
                                        id.empty() ? "Слайд: нет идентификатора"
                                                   : "Слайд: неверный идентификатор «" + id + "»"));
        const bool titleEmpty = IsBlank(DecodeText(slide_.TitleText()));
        if (titleEmpty && rules_.game != GameType::None && !CornerOutside(slide_.TitlePos()))
            out_.push_back(SlideProblem("empty-title", LintSeverity::Warning, LintKind::Title,
                                        "Заголовок: пустой текст"));
    }

    // Problems use episode 0, so their messages name the block alone. Missing answers are checked
    // for every game type; missing questions only when questions are shown.
    void BlockChecks(int b)
    {
        const ElementRef block{LintKind::Quest, b, 0, 0};
        const int quests = slide_.QuestCount(b), ansers = slide_.AnserCount(b);
        if (rules_.questions && quests <= 0)
            out_.push_back(Problem("no-questions", LintSeverity::Error, block, "нет вопросов"));
        const LintKind anserKind = rules_.game == GameType::Infis ? LintKind::Input : LintKind::Anser;
        if (ansers <= 0)
            out_.push_back(Problem("no-answers", LintSeverity::Error, {anserKind, b, 0, 0}, "нет ответов"));
        else if (rules_.game == GameType::Defis && ansers < 2)
            out_.push_back(Problem("defis-order", LintSeverity::Error, {anserKind, b, 0, 0},
                                   "в игре DEFIS нужно не меньше двух ответов"));

        if (rules_.textQuests)
            for (const ElementRef& q : QuestsOf(slide_, starts_, b))
                EmptyText(q, slide_.QuestText(q.element));
        // Answer texts are checked for A with text answers and for every game other than A.
        if (rules_.textAnsers || rules_.game != GameType::A)
            for (const ElementRef& a : AnsersOf(slide_, starts_, rules_.game, b))
                EmptyText(a, slide_.AnserText(a.element));
    }

    void EmptyText(const ElementRef& e, const Variant& encoded)
    {
        if (IsBlank(DecodeText(encoded)))
            out_.push_back(Problem("empty-text", LintSeverity::Error, e, "пустой текст"));
    }

    // An empty folder makes every needed picture missing. The error_code keeps a filesystem
    // failure from throwing; such a picture is then reported as missing.
    void PictureChecks()
    {
        for (const NeededPicture& p : NeededPictures(slide_)) {
            std::error_code ec;
            if (folder_.empty() || !std::filesystem::is_regular_file(std::filesystem::path(folder_) / p.name, ec))
                out_.push_back(Problem("missing-picture", LintSeverity::Error, {p.kind, p.block, p.episode, p.element},
                                       "нет картинки " + p.name));
        }
    }

    // The overview: questions and the answers (input fields) at their stored places, the
    // title and the free labels at their corners. DEFIS answers are laid out by the editor.
    void PlaceChecks()
    {
        struct Placed {
            ElementRef ref;
            Rect rect;
        };
        // Elements are collected block by block, questions before answers; the grid returns
        // positions in this vector.
        std::vector<Placed> placed;
        for (int b = 1; b <= slide_.BlockCount(); ++b) {
            if (rules_.questions)
                for (const ElementRef& q : QuestsOf(slide_, starts_, b))
                    placed.push_back({q, ElementRect(slide_.QuestPos(q.element))});
            if (rules_.game != GameType::Defis)
                for (const ElementRef& a : AnsersOf(slide_, starts_, rules_.game, b))
                    placed.push_back({a, ElementRect(slide_.AnserPos(a.element))});
        }
        CoverGrid grid;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            // Off-canvas and overlap are separate checks, so one element can get both. An overlap
            // names the earliest earlier element it shares slide area with.
            if (p.rect.Outside())
                out_.push_back(Problem("off-canvas", LintSeverity::Error, p.ref, OffCanvasText(p.rect)));
            const int covered = grid.FirstCoveredThenAdd(p.rect, int(i));
            if (covered >= 0)
                out_.push_back(Problem("overlap", LintSeverity::Warning, p.ref,
                                       "перекрывается с элементом «" + PlaceName(placed[size_t(covered)].ref) + "»"));
        }
        // A blank title is not reported off the slide.
        if (!IsBlank(DecodeText(slide_.TitleText())) && CornerOutside(slide_.TitlePos()))
            out_.push_back(SlideProblem("off-canvas", LintSeverity::Error, LintKind::Title,
                                        "Заголовок: за пределами слайда"));
        // Both label lists are checked; index and element carry the label number, and labelMode
        // keeps the two lists apart when sorting.
        for (int mode = 0; mode <= 1; ++mode)
            for (int n = 1; n <= slide_.LabelCount(mode); ++n) {
                if (!CornerOutside(slide_.LabelPos(mode, n)))
                    continue;
                LintProblem p = SlideProblem("off-canvas", LintSeverity::Error, LintKind::Label,
                                             LabelName(mode, n) + ": за пределами слайда");
                p.index = p.element = n;
                p.labelMode = mode;
                out_.push_back(p);
            }
    }

    // A reference: the slide must outlive the Linter. rules_ and starts_ are computed once, when
    // it is constructed.
    const TAGame& slide_;
    const std::string folder_;
    const GameRules rules_;
    const BlockStarts starts_;
    std::vector<LintProblem> out_;
};

// Orders problems within one block; a value outside the listed kinds sorts last.
int KindOrder(LintKind kind)
{
    switch (kind) {
    case LintKind::Slide: return 0;
    case LintKind::Title: return 1;
    case LintKind::Label: return 2;
    case LintKind::Quest: return 3;
    case LintKind::Anser: return 4;
    case LintKind::Input: return 5;
    }
    return 6;
}

}  // namespace

// Every severity other than Warning reads as "error".
const char* SeverityName(LintSeverity severity)
{
    return severity == LintSeverity::Warning ? "warning" : "error";
}

// Built from the same rules and numbering as the lint, block by block with questions before
// answers, so the file names agree with PictureChecks.
std::vector<NeededPicture> NeededPictures(const TAGame& slide)
{
    const GameRules rules = RulesOf(slide);
    const BlockStarts starts(slide);
    std::vector<NeededPicture> out;
    const auto add = [&out](const ElementRef& e) {
        out.push_back({e.kind, e.block, e.episode, e.element, PictureName(e)});
    };
    for (int b = 1; b <= slide.BlockCount(); ++b) {
        if (rules.picturesOfQuests)
            for (const ElementRef& q : QuestsOf(slide, starts, b))
                add(q);
        if (rules.picturesOfAnsers)
            for (const ElementRef& a : AnsersOf(slide, starts, rules.game, b))
                add(a);
    }
    return out;
}

// Returned already sorted, so the caller can show it as it is.
std::vector<LintProblem> LintSlide(const TAGame& slide, const std::string& folder)
{
    std::vector<LintProblem> problems = Linter(slide, folder).Run();
    SortProblems(problems);
    return problems;
}

// The place comes from the picture entry, so the message names the element the same way
// PictureChecks does.
LintProblem UnreadablePicture(const NeededPicture& picture)
{
    return Problem("unreadable-picture", LintSeverity::Error,
                   {picture.kind, picture.block, picture.episode, picture.element},
                   "файл " + picture.name + " не читается как картинка");
}

LintProblem UnreadableBackground()
{
    return SlideProblem("unreadable-picture", LintSeverity::Error, LintKind::Slide,
                        "Подложка: файл " + TAGame::PGroundName() + " не читается как картинка");
}

// Example: 800 and 600 give a message naming 800x600 against the required 794x490.
LintProblem BackgroundSize(int width, int height)
{
    return SlideProblem("background-size", LintSeverity::Error, LintKind::Slide,
                        "Подложка: размер " + std::to_string(width) + "x" + std::to_string(height) +
                            " пикселей, а должен быть " + std::to_string(kCanvasWidth) + "x" +
                            std::to_string(kCanvasHeight));
}

// Slide-wide problems (block 0) come first, then blocks by number, then kind, label list and
// position. Stable sorting keeps equal places in the order they were found, e.g. an element's
// off-canvas error before its overlap warning.
void SortProblems(std::vector<LintProblem>& problems)
{
    std::stable_sort(problems.begin(), problems.end(), [](const LintProblem& a, const LintProblem& b) {
        if (a.block != b.block)
            return a.block < b.block;
        if (KindOrder(a.kind) != KindOrder(b.kind))
            return KindOrder(a.kind) < KindOrder(b.kind);
        if (a.labelMode != b.labelMode)
            return a.labelMode < b.labelMode;
        return a.index < b.index;
    });
}

// Warnings alone do not count, and an empty list has no errors.
bool HasErrors(const std::vector<LintProblem>& problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const LintProblem& p) { return p.severity == LintSeverity::Error; });
}
