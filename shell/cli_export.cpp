#include <filesystem>
#include <ostream>
#include <system_error>

#include "document/safe_file.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "shell/slide_json.h"
#include "shell/subcommands.h"

int RunExport(const SubcommandCall& call)
{
    if (call.args.size() != 1) {
        call.err << "usage: t44ed --export SLIDE\n";
        return 2;
    }
    // A slide is a folder: its folder names it as well as its Index.qpk does.
    std::string path = call.args[0];
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        path = (std::filesystem::path(path) / kSlideFileName).string();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        call.err << "t44ed: cannot read " << path << "\n";
        return 1;
    }
    TAGame doc;
    FileProblem problem;
    if (!SlideFile::Decode(doc, bytes.data(), bytes.size(), &problem)) {
        call.err << "t44ed: " << path << ": " << problem.Describe() << "\n";
        return 1;
    }
    // Built whole before anything is printed, so a failure never leaves half a document on the output.
    call.out << SlideToJson(doc).Dump() << "\n";
    return call.out.good() ? 0 : 1;
}
