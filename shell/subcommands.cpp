/*
 * Dispatches headless command lines. argv[1] is matched against a fixed table of options, and the
 * matching handler gets the remaining arguments and the output streams; no match prints the usage
 * and returns status 2.
 */
#include "shell/subcommands.h"

#include <cstring>
#include <iostream>

namespace {

// One line per subcommand.
const Subcommand kSubcommands[] = {
    {"--export", "--export SLIDE", RunExport},
    {"--import", "--import JSON FOLDER", RunImport},
    {"--check", "--check FILE...", RunCheck},
    {"--lint", "--lint SLIDE... [--json]", RunLint},
    {"--render", "--render SLIDE OUT.png [--block N] [--layout FILE] [--game-view]", RunRender},
};

void PrintUsage(std::ostream& err)
{
    err << "usage: t44ed [SLIDE]\n";
    for (const Subcommand& c : kSubcommands)
        err << "       t44ed " << c.usage << "\n";
}

} // namespace

bool IsSubcommandLine(int argc, char** argv)
{
    // Any first argument starting with two dashes counts, so "--bogus" comes here and is reported
    // as unknown rather than being opened as a slide.
    return argc > 1 && argv[1] && std::strncmp(argv[1], "--", 2) == 0;
}

int RunSubcommandLine(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    if (!IsSubcommandLine(argc, argv)) {
        PrintUsage(err);
        return 2;
    }
    for (const Subcommand& c : kSubcommands) {
        if (std::strcmp(argv[1], c.option) != 0)
            continue;
        // For "t44ed --render a.qpk out.png", args holds "a.qpk" and "out.png".
        SubcommandCall call{argc, argv, std::vector<std::string>(argv + 2, argv + argc), out, err};
        return c.run(call);
    }
    err << "t44ed: unknown option " << argv[1] << "\n";
    PrintUsage(err);
    return 2;
}

int RunSubcommandLine(int argc, char** argv)
{
    const int status = RunSubcommandLine(argc, argv, std::cout, std::cerr);
    // Flushes standard output so that what the handler wrote has gone out before the status is
    // returned.
    std::cout.flush();
    return status;
}
