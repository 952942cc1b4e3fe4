/*
 * Implements the check subcommand. Each named file is read, classed as a slide, settings or
 * parameter file, and decoded with the matching decoder. The FileProblem that decoder reports is
 * printed as one line per file. A file that cannot be read is reported as missing, with no kind.
 * The exit status is 2 without arguments, 1 when any file has a problem, and 0 otherwise.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "document/editor_settings.h"
#include "document/parameter_file.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "shell/subcommands.h"

namespace {

enum class FileKind { Slide, Settings, Parameters };

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// By name first ("Index.qpk" or any *.qpk, "T44ED.dat", other *.dat), else by what follows the magic: the
// settings start with an array of Long, parameter files with an array of Variant, slides with an identifier.
FileKind Recognise(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string name = Lower(std::filesystem::path(path).filename().string());
    // The size test keeps a name of exactly ".qpk" from matching. Name tests win over content, so
    // a file is decoded by what its name says.
    if (name.size() > 4 && name.ends_with(".qpk"))
        return FileKind::Slide;
    // The settings file name is compared lowercased as well, so the match ignores case.
    if (name == Lower(kSettingsFileName))
        return FileKind::Settings;
    if (name.size() > 4 && name.ends_with(".dat"))
        return FileKind::Parameters;
    // Files shorter than 18 bytes, or with other values at offsets 16 and 17, fall through to the
    // slide decoder.
    if (bytes.size() >= 18 && bytes[17] == 0x20) {
        if (bytes[16] == 0x03)
            return FileKind::Settings;
        if (bytes[16] == 0x0C)
            return FileKind::Parameters;
    }
    return FileKind::Slide;
}

const char* KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Settings: return "settings file";
    case FileKind::Parameters: return "parameter file";
    case FileKind::Slide: break;
    }
    return "slide file";
}

} // namespace

int RunCheck(const SubcommandCall& call)
{
    if (call.args.empty()) {
        call.err << "usage: t44ed --check FILE...\n";
        return 2;
    }
    bool allGood = true;
    for (const std::string& path : call.args) {
        std::vector<uint8_t> bytes;
        FileProblem problem;
        // Slide is the default so that a missing file still has a kind, though it is not printed.
        FileKind kind = FileKind::Slide;
        if (!ReadWholeFile(path, bytes)) {
            problem = FileProblem::At(FileProblem::Kind::Missing, 0);
        } else {
            kind = Recognise(path, bytes);
            switch (kind) {
            case FileKind::Slide: {
                TAGame doc;
                SlideFile::Decode(doc, bytes.data(), bytes.size(), &problem);
                break;
            }
            case FileKind::Settings: {
                EditorSettings settings{};
                EditorFolders folders;
                DecodeSettingsFile(bytes.data(), bytes.size(), settings, folders, &problem);
                break;
            }
            case FileKind::Parameters: {
                ParameterSet set;
                DecodeParameterFile(bytes.data(), bytes.size(), set, &problem);
                break;
            }
            }
        }
        // A failure does not stop the loop; allGood only records that one happened.
        allGood = allGood && problem.Ok();
        // For a missing file the kind prefix is left out, giving the path, a colon and the
        // description.
        call.out << path << ": " << (problem.kind == FileProblem::Kind::Missing ? "" : std::string(KindName(kind)) + ": ")
                 << problem.Describe() << "\n";
    }
    return allGood ? 0 : 1;
}
