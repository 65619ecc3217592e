/*
 * Turns the argument list into a `ProgramOptions` in one pass from left to right, and holds the
 * usage text. `Parse` sets the flags itself and leaves the project to `AddProject`, which keeps it
 * to one. Faults from both go through `Refuse`, which raises, so a caller never receives a
 * half-read result.
 */
#include "app/ProgramOptions.h"

#include "platform/vb/Error.h"

namespace app {

namespace {

[[noreturn]] void Refuse(const std::string& fault) {
    vb::Raise(vb::err::InvalidProcedureCall, fault + " (see quorvanta --help)");
}

}  // namespace

// The list must not include the program's own name, which would be taken as the project.
ProgramOptions ProgramOptions::Parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tested before the options, so that after the first "--" even "--help" or another "--"
        // names the project.
        if (optionsEnded) {
            options.AddProject(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--echo") {
            options.echo = true;
        } else if (argument == "--script") {
            if (i + 1 >= arguments.size()) Refuse("--script needs a file name or -");
            // The increment steps over the file name, which the loop would otherwise read as the
            // project. The word is taken as it stands, so "-" passes, and a later --script
            // replaces an earlier one.
            options.script = arguments[++i];
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            // A lone "-" and an empty argument do not come here; they go to `AddProject`.
            Refuse("unknown option " + argument);
        } else {
            options.AddProject(argument);
        }
    }
    return options;
}

void ProgramOptions::AddProject(const std::string& argument) {
    if (!project.empty()) Refuse("only one project can be named");
    project = argument;
}

std::string ProgramOptions::Usage() {
    return "Usage: quorvanta [--script FILE | --script -] [--echo] [--] [PROJECT.vbp | GROUP.vbg]\n"
           "       quorvanta --help | --version\n"
           "\n"
           "Plays the VB6 IDE with the Quorvanta add-in connected, on the project named (a new\n"
           "empty project when none is). Without --script it reads commands at a prompt, with\n"
           "line editing, history and Tab completion; --script runs them from FILE (- for\n"
           "standard input) and stops at the first command that fails, with exit status 1.\n"
           "\n"
           "Options:\n"
           "  --script FILE  run the commands of FILE (- for standard input)\n"
           "  --echo         print each line of the script, its comments too, before what it does\n"
           "  -h, --help     print this help and the commands, then leave\n"
           "  --version      print the version, then leave\n"
           "  --             end of options: what follows is the project, even if it begins with -\n";
}

}  // namespace app
