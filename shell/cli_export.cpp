#include <ostream>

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
    const std::string& path = call.args[0];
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
