/*
 * Implements the lint subcommand. Each slide, given as a folder or as its slide file, is read and
 * checked with render::CheckSlide. Its problems are printed as text lines or, with --json,
 * collected into one JSON array printed at the end. The headless application lives for the whole
 * run because the checks decode pictures.
 */
#include <filesystem>
#include <ostream>
#include <system_error>

#include "document/slide_document.h"
#include "render/slide_checklist.h"
#include "shell/headless_app.h"
#include "shell/json.h"
#include "shell/subcommands.h"

namespace {

Json ProblemJson(const std::string& file, const LintProblem& p)
{
    Json j = Json::Object();
    j.Set("file", Json::String(file));
    j.Set("code", Json::String(p.code));
    j.Set("severity", Json::String(SeverityName(p.severity)));
    j.Set("block", Json::Number(p.block));
    // The kind is stored as a single character and written as a one-letter string.
    j.Set("kind", Json::String(std::string(1, static_cast<char>(p.kind))));
    j.Set("index", Json::Number(p.index));
    j.Set("message", Json::String(p.message));
    return j;
}

}  // namespace

// Exit status: 2 when a slide cannot be read (the others are still checked), else 1 when any
// slide has an error, else 0; warnings alone do not fail.
int RunLint(const SubcommandCall& call)
{
    bool json = false;
    std::vector<std::string> slides;
    for (const std::string& arg : call.args) {
        // --json may stand anywhere among the arguments; every other argument is taken as a slide.
        if (arg == "--json")
            json = true;
        else
            slides.push_back(arg);
    }
    if (slides.empty()) {
        call.err << "usage: t44ed --lint SLIDE... [--json]\n";
        return 2;
    }
    // Pictures are decoded as the window draws them; no window is shown.
    const HeadlessApp app(call.argc, call.argv);

    bool unreadable = false, errors = false;
    Json all = Json::Array();
    for (const std::string& slide : slides) {
        std::string path = slide;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec))
            path = (std::filesystem::path(path) / kSlideFileName).string();
        TAGame doc;
        if (!doc.Read(path)) {
            call.err << "t44ed: cannot read the slide " << path << "\n";
            unreadable = true;
            // An unreadable slide is reported on the error stream and skipped, and the remaining
            // slides are still checked.
            continue;
        }
        const std::vector<LintProblem> problems = render::CheckSlide(doc, doc.SubPath());
        errors = errors || HasErrors(problems);
        for (const LintProblem& p : problems) {
            if (json)
                all.Append(ProblemJson(path, p));
            else
                call.out << path << ": " << SeverityName(p.severity) << ": " << p.message << " [" << p.code << "]\n";
        }
    }
    // In JSON mode nothing reaches the output until every slide is checked, and the array is
    // printed even when it holds no problems.
    if (json)
        call.out << all.Dump() << "\n";
    return unreadable ? 2 : errors ? 1 : 0;
}
