// The quorvanta program: plays the VB6 IDE with the add-in connected, driven by commands typed
// at a prompt or read from a script.
//
//   quorvanta [PROJECT.vbp | GROUP.vbg] [--script FILE | --script -]
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/CommandSource.h"
#include "app/Session.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace {

struct Options {
    std::string project;
    std::string script;  // "" for the terminal, "-" for standard input
    bool version = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--version") {
            options.version = true;
        } else if (arg == "--script") {
            if (i + 1 >= argc) vb::Raise(vb::err::InvalidProcedureCall, "--script needs a file name or -");
            options.script = argv[++i];
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            vb::Raise(vb::err::InvalidProcedureCall, "unknown option " + arg);
        } else if (options.project.empty()) {
            options.project = arg;
        } else {
            vb::Raise(vb::err::InvalidProcedureCall, "only one project can be named");
        }
    }
    return options;
}

std::unique_ptr<app::CommandSource> SourceFor(const std::string& script) {
    if (script.empty()) return std::make_unique<app::CommandSource>(std::cin, "terminal", isatty(0) != 0);
    if (script == "-") return std::make_unique<app::CommandSource>(std::cin, "stdin", false);
    return app::CommandSource::FromFile(script);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options = ParseOptions(argc, argv);
        if (options.version) {
            std::cout << "Quorvanta " << QV_VERSION << "\nQuorvanta - Visual Basic Add-in\n";
            return 0;
        }
        auto source = SourceFor(options.script);
        app::Session session(*source, std::cout);
        session.Start(vb::Utf8ToAnsi(options.project));
        return session.Run();
    } catch (const vb::Error& error) {
        std::cerr << "quorvanta: " << vb::AnsiToUtf8(error.Description()) << "\n";
        return 2;
    }
}
