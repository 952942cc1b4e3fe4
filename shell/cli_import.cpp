/*
 * Builds a slide from a JSON file and stores it as the slide file in a folder. The JSON is parsed
 * and applied onto a document that starts from the factory parameters. Values it cannot store are
 * printed as warnings and do not fail the import. Usage errors return 2, and every other failure
 * returns 1.
 */
#include <filesystem>
#include <ostream>
#include <system_error>

#include "document/parameter_set.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "shell/slide_json.h"
#include "shell/subcommands.h"

int RunImport(const SubcommandCall& call)
{
    namespace fs = std::filesystem;
    if (call.args.size() != 2) {
        call.err << "usage: t44ed --import JSON FOLDER\n";
        return 2;
    }
    const std::string& jsonPath = call.args[0];
    const fs::path folder(call.args[1]);

    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(jsonPath, bytes)) {
        call.err << "t44ed: cannot read " << jsonPath << "\n";
        return 1;
    }
    std::string error;
    const auto json = Json::Parse(std::string(bytes.begin(), bytes.end()), &error);
    if (!json) {
        call.err << "t44ed: " << jsonPath << ": not JSON: " << error << "\n";
        return 1;
    }
    TAGame doc(FactoryParameters());
    std::vector<std::string> unstorable;
    if (!ApplySlideJson(*json, doc, error, &unstorable)) {
        call.err << "t44ed: " << jsonPath << ": " << error << "\n";
        return 1;
    }
    for (const std::string& warning : unstorable)
        call.err << "t44ed: " << jsonPath << ": warning: " << warning << "\n";

    // The folder is made only now that the slide is complete, and removed again when the store fails.
    std::error_code ec;
    // existed is remembered so that a failed store removes only a folder this call created, never
    // one that was already there.
    const bool existed = fs::exists(folder, ec);
    if (!existed && !fs::create_directories(folder, ec)) {
        call.err << "t44ed: cannot create the folder " << folder.string() << "\n";
        return 1;
    }
    // This also catches a path that already exists as a file.
    if (!fs::is_directory(folder, ec)) {
        call.err << "t44ed: " << folder.string() << " is not a folder\n";
        return 1;
    }
    const std::string target = (folder / kSlideFileName).string();
    if (!doc.Store(target)) {
        // Errors of the removal go into ec and are not reported; the write error below is.
        if (!existed)
            fs::remove_all(folder, ec);
        call.err << "t44ed: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
