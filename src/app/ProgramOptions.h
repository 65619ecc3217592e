#pragma once
// The quorvanta program's command-line options:
//
//   quorvanta [PROJECT.vbp | GROUP.vbg] [--script FILE | --script -] [--echo]
//   quorvanta --help | -h
//   quorvanta --version
//
// An unknown option, a second project or a --script without its file raises error 5 with a
// message that names the fault and points at --help.
#include <string>
#include <vector>

namespace app {

struct ProgramOptions {
    std::string project;
    std::string script;  // "" for the terminal, "-" for standard input
    bool echo = false;  // print each script line before what it does
    bool help = false;
    bool version = false;

    static ProgramOptions Parse(const std::vector<std::string>& arguments);
    // The usage lines --help prints before the commands.
    static std::string Usage();
};

}  // namespace app
