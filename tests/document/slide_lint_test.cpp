/*
 * Tests LintSlide, which checks a game slide and returns a list of problems, each with a code,
 * severity, block, element kind, index, global element number and message. Every test starts from
 * CleanSlide, a document that lints with no problems and whose picture files sit in a temporary
 * folder. The table test applies one change per row to a fresh CleanSlide and expects exactly one
 * matching problem. The other tests cover global element numbers, a slide with no folder, how
 * stacked and off-slide overlaps are counted, and the order of the report.
 */
#include "document/parameter_set.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "document/slide_lint.h"
#include "document/text_codec.h"
#include "tests/document/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Thirty-two hexadecimal digits; the bad-identifier case changes only the last one to a non-hex
// letter.
const char kGuid[] = "0123456789ABCDEF0123456789ABCDEF";

// Writes a two-byte file so that the picture of that name exists; the lint is expected to check
// only that the file is there.
void Touch(const TempFolder& folder, const std::string& name)
{
    TempFolder::Save(folder.File(name), {'B', 'M'});
}

// Game A, two blocks of one question and one answer, picture elements with their files, a title,
// everything apart on the slide: nothing to report.
struct CleanSlide {
    TempFolder folder;
    TAGame doc{FactoryParameters()};

    // Block 1 elements sit at x 10 and block 2 elements at x 310, with questions at y 40 and
    // answers at y 200, all 100 by 50, so no two boxes touch and the title at 20, 9 stays clear of
    // them.
    CleanSlide()
    {
        doc.SetCProp(CP::Algorithm, GameType::A);
        doc.SetTProp(TP::GUID, kGuid);
        doc.SetTitleText(EncodeText("Урок"));
        doc.WriteTitlePos(20, 9);
        for (int b = 1; b <= 2; ++b) {
            doc.BlockAdd();
            const int q = doc.QuestAdd(b);
            const int a = doc.AnserAdd(b);
            doc.WriteQuestPos(q, 300 * b - 290, 40, 100, 50);
            doc.WriteAnserPos(a, 300 * b - 290, 200, 100, 50);
            // These create Q0101, A0101, Q0201 and A0201, the names the cases remove.
            Touch(folder, TAGame::PQuestName(b, 1));
            Touch(folder, TAGame::PAnserName(b, 1));
        }
        // Placing the slide file in the temporary folder makes SubPath, which Lint passes as the
        // picture folder, lead to the touched files.
        doc.SetSlidePath(folder.File(kSlideFileName));
    }
    void Remove(const std::string& name) { std::filesystem::remove(folder.File(name)); }
    std::vector<LintProblem> Lint() const { return LintSlide(doc, doc.SubPath()); }
};

struct Case {
    const char* what;
    std::function<void(CleanSlide&)> change;
    const char* code;
    LintSeverity severity;
    // Block 0 marks slide-wide problems such as the title, free labels and the slide itself; index
    // 0 marks a problem with a whole block.
    int block;
    LintKind kind;
    int index;
    const char* message;
};

const LintSeverity E = LintSeverity::Error;
const LintSeverity W = LintSeverity::Warning;

const Case kCases[] = {
    {"question picture missing", [](CleanSlide& s) { s.Remove("Q0201"); }, "missing-picture", E, 2, LintKind::Quest, 1,
     "Блок 2, вопрос 1: нет картинки Q0201"},
    {"answer picture missing", [](CleanSlide& s) { s.Remove("A0101"); }, "missing-picture", E, 1, LintKind::Anser, 1,
     "Блок 1, ответ 1: нет картинки A0101"},
    {"second question of a block without its picture",
     [](CleanSlide& s) { s.doc.WriteQuestPos(s.doc.QuestAdd(1), 10, 120, 100, 50); }, "missing-picture", E, 1,
     LintKind::Quest, 2, "Блок 1, вопрос 2: нет картинки Q0102"},
    {"text question left empty",
     [](CleanSlide& s) {
         // Question texts are numbered globally here, so text 2 is block 2's only question; blanks
         // alone count as empty.
         s.doc.SetCProp(CP::QuestType, 1);
         s.doc.SetQuestText(1, "Сколько будет 3 x 4?");
         s.doc.SetQuestText(2, "   ");
     },
     "empty-text", E, 2, LintKind::Quest, 1, "Блок 2, вопрос 1: пустой текст"},
    {"text answer left empty",
     [](CleanSlide& s) {
         // Only global answer 2 (block 2) gets text, leaving block 1's answer empty.
         s.doc.SetCProp(CP::AnserType, 1);
         s.doc.SetAnserText(2, "12");
     },
     "empty-text", E, 1, LintKind::Anser, 1, "Блок 1, ответ 1: пустой текст"},
    {"INFIS answer left empty",
     [](CleanSlide& s) {
         // In INFIS the empty answer is reported as kind Input, not Anser.
         s.doc.SetCProp(CP::Algorithm, GameType::Infis);
         s.doc.SetAnserText(1, "12");
     },
     "empty-text", E, 2, LintKind::Input, 1, "Блок 2, ответ 1: пустой текст"},
    {"DEFIS block with one answer",
     [](CleanSlide& s) {
         // Block 1 gets a second answer with its picture and every answer gets text, so the only
         // fault left is block 2 having a single answer.
         s.doc.AnserAdd(1);
         Touch(s.folder, "A0102");
         s.doc.SetCProp(CP::Algorithm, GameType::Defis);
         for (int i = 1; i <= s.doc.GetAnserNumber(); ++i)
             s.doc.SetAnserText(i, "шаг " + std::to_string(i));
     },
     "defis-order", E, 2, LintKind::Anser, 0, "Блок 2: в игре DEFIS нужно не меньше двух ответов"},
    {"empty title", [](CleanSlide& s) { s.doc.SetTitleText(EncodeText("")); }, "empty-title", W, 0, LintKind::Title, 0,
     "Заголовок: пустой текст"},
    {"block without questions",
     [](CleanSlide& s) {
         // Block 3's answer sits at x 610, beside the others, and has its picture, so only the
         // missing question is reported.
         s.doc.WriteAnserPos(s.doc.AnserAdd(s.doc.BlockAdd()), 610, 200, 100, 50);
         Touch(s.folder, "A0301");
     },
     "no-questions", E, 3, LintKind::Quest, 0, "Блок 3: нет вопросов"},
    {"block without answers",
     [](CleanSlide& s) {
         s.doc.WriteQuestPos(s.doc.QuestAdd(s.doc.BlockAdd()), 610, 40, 100, 50);
         Touch(s.folder, "Q0301");
     },
     "no-answers", E, 3, LintKind::Anser, 0, "Блок 3: нет ответов"},
    {"question past the right edge", [](CleanSlide& s) { s.doc.WriteQuestPos(1, 750, 40, 100, 50); }, "off-canvas", E, 1,
     LintKind::Quest, 1, "Блок 1, вопрос 1: выходит за край слайда"},
    {"answer wholly below the slide", [](CleanSlide& s) { s.doc.WriteAnserPos(2, 310, 600, 100, 50); }, "off-canvas", E,
     2, LintKind::Anser, 1, "Блок 2, ответ 1: за пределами слайда"},
    {"free label off the slide",
     [](CleanSlide& s) { s.doc.WriteLabelPos(1, s.doc.Label1Add(), 10, 500); }, "off-canvas", E, 0, LintKind::Label, 1,
     "Надпись 1 (режим игры): за пределами слайда"},
    {"answer over a question", [](CleanSlide& s) { s.doc.WriteAnserPos(2, 330, 60, 100, 50); }, "overlap", W, 2,
     LintKind::Anser, 1, "Блок 2, ответ 1: перекрывается с элементом «Блок 2, вопрос 1»"},
    {"no game type", [](CleanSlide& s) { s.doc.SetCProp(CP::Algorithm, GameType::None); }, "no-game-type", E, 0,
     LintKind::Slide, 0, "Слайд: не задан тип игры"},
    {"identifier that is not one", [](CleanSlide& s) { s.doc.SetTProp(TP::GUID, "0123456789ABCDEF0123456789ABCDEG"); },
     "bad-identifier", E, 0, LintKind::Slide, 0, "Слайд: неверный идентификатор «0123456789ABCDEF0123456789ABCDEG»"},
};

// Any problem at all fails the test and is printed, warnings included.
TEST(SlideLint, CleanSlideHasNothingToReport)
{
    CleanSlide s;
    const auto problems = s.Lint();
    for (const LintProblem& p : problems)
        ADD_FAILURE() << p.code << ": " << p.message;
    EXPECT_FALSE(HasErrors(problems));
}

TEST(SlideLint, EachProblemIsFoundWithItsPlace)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CleanSlide s;
        c.change(s);
        const auto problems = s.Lint();
        // On a wrong count, the first and last problems are printed to show what was found.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].code + " " + problems[0].message + " / " +
                                                                      problems.back().message);
        const LintProblem& p = problems[0];
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.severity, c.severity);
        EXPECT_EQ(p.block, c.block);
        // Kinds are compared as their character codes ('S', 'T', 'Q', 'A' below) so a failure
        // prints readably.
        EXPECT_EQ(static_cast<char>(p.kind), static_cast<char>(c.kind));
        EXPECT_EQ(p.index, c.index);
        EXPECT_EQ(p.message, c.message);
        // HasErrors must be true exactly when the single problem is an error.
        EXPECT_EQ(HasErrors(problems), c.severity == E);
    }
}

TEST(SlideLint, ElementNumbersLeadTheEditorToTheElement)
{
    CleanSlide s;
    // The new question lacks Q0102 and is numbered after block 1's first question, pushing block
    // 2's question from global 2 to 3.
    s.doc.WriteQuestPos(s.doc.QuestAdd(1), 10, 120, 100, 50);  // question 2 of block 1: global 2
    s.Remove("Q0201");                                         // block 2's question is now global 3
    const auto problems = s.Lint();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].element, 2);
    EXPECT_EQ(problems[1].element, 3);
    EXPECT_EQ(problems[1].block, 2);
}

TEST(SlideLint, SlideNeverSavedMissesEveryPictureButNotItsIdentifier)
{
    TAGame doc{FactoryParameters()};
    doc.SetCProp(CP::Algorithm, GameType::A);
    doc.SetTitleText(EncodeText("Урок"));
    doc.BlockAdd();
    doc.WriteQuestPos(doc.QuestAdd(1), 10, 10, 50, 50);
    doc.WriteAnserPos(doc.AnserAdd(1), 10, 100, 50, 50);
    // With no folder every picture is missing; the identifier was never set, yet no bad-identifier
    // problem is expected.
    const auto problems = LintSlide(doc, "");
    ASSERT_EQ(problems.size(), 2u);
    for (const LintProblem& p : problems)
        EXPECT_EQ(p.code, "missing-picture");
}

// Two hundred boxes on one spot make 200 × 199 / 2 = 19900 pairs, but only 199 overlaps are
// expected, one for each box after the first.
TEST(SlideLint, ManyElementsOnOnePlaceAreEachReportedOnce)
{
    CleanSlide s;
    for (int i = 0; i < 200; ++i)
        s.doc.WriteQuestPos(s.doc.QuestAdd(1), 500, 300, 50, 50);
    int overlaps = 0;
    for (const LintProblem& p : s.Lint())
        overlaps += p.code == "overlap";
    EXPECT_EQ(overlaps, 199);
}

TEST(SlideLint, ElementsMeetingOnlyOffTheSlideDoNotOverlap)
{
    CleanSlide s;
    // The boxes span x −60..−20 and −50..−10, meeting only left of the slide, so each gets
    // off-canvas and no overlap is reported.
    s.doc.WriteQuestPos(1, -60, 40, 40, 50);
    s.doc.WriteAnserPos(1, -50, 60, 40, 50);
    std::vector<std::string> codes;
    for (const LintProblem& p : s.Lint())
        codes.push_back(p.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"off-canvas", "off-canvas"}));
}

TEST(SlideLint, ProblemsComeSlideFirstThenBlockByBlock)
{
    CleanSlide s;
    // Pictures are removed in block order 2 then 1, yet the report must still run slide, title,
    // block 1, block 2.
    s.Remove("A0201");
    s.Remove("Q0101");
    s.doc.SetTProp(TP::GUID, "bad");
    s.doc.SetTitleText(EncodeText(""));
    std::vector<std::pair<int, char>> order;
    for (const LintProblem& p : s.Lint())
        order.push_back({p.block, static_cast<char>(p.kind)});
    const std::vector<std::pair<int, char>> expected = {{0, 'S'}, {0, 'T'}, {1, 'Q'}, {2, 'A'}};
    EXPECT_EQ(order, expected);
}

}  // namespace
