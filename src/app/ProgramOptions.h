#pragma once
// The quorvanta program's command-line options:
//
//   quorvanta [--script FILE | --script -] [--echo] [--] [PROJECT.vbp | GROUP.vbg]
//   quorvanta --help | -h
//   quorvanta --version
//
// Options and the project come in any order; "--" ends the options, as for every command-line
// program, so that a project whose name begins with "-" can be named. An unknown option, a second project or a --script without its file raises error 5 with a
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

private:
    void AddProject(const std::string& argument);
};

}  // namespace app
