#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Headless command-line subcommands: `t44ed --option ARGS...`. They run without a window or a display
// and share the document code with the editor.

struct SubcommandCall {
    int argc;
    char** argv;                    // the whole command line, for a handler that needs a QGuiApplication
    std::vector<std::string> args;  // the arguments after the option
    std::ostream& out;
    std::ostream& err;
};

// Exit status: 0 success, 1 failure, 2 wrong usage.
using SubcommandHandler = int (*)(const SubcommandCall& call);

struct Subcommand {
    const char* option;  // "--export"
    const char* usage;   // "--export SLIDE"
    SubcommandHandler run;
};

// Handlers, each in its own file.
int RunExport(const SubcommandCall& call);  // shell/cli_export.cpp
int RunImport(const SubcommandCall& call);  // shell/cli_import.cpp
int RunCheck(const SubcommandCall& call);   // shell/cli_check.cpp
int RunRender(const SubcommandCall& call);  // shell/cli_render.cpp
int RunLint(const SubcommandCall& call);    // shell/cli_lint.cpp

// True when the first argument is an option ("--..."): the program then runs it and exits.
bool IsSubcommandLine(int argc, char** argv);

// Runs the subcommand named by argv[1] with the given streams; an unknown option prints the usage.
int RunSubcommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunSubcommandLine(int argc, char** argv);
