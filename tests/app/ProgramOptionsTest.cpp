// The program's command-line options.
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/Error.h"

namespace {

// One row of the table: the arguments, then either the options they give or the refusal. In a
// refused row the fields between are only fillers, since Parse throws before they are compared.
struct OptionsCase {
    std::vector<std::string> arguments;
    // Stays empty when no project is named, which is accepted.
    std::string project;
    // A lone "-" is kept here as typed and not refused as an unknown option.
    std::string script;
    bool help;
    bool version;
    bool echo;
    const char* refusal;  // nullptr: accepted
};

TEST(ProgramOptionsTest, ArgumentsAreReadOrRefusedNamingTheFault) {
    for (const OptionsCase& c : std::vector<OptionsCase>{
             {{}, "", "", false, false, false, nullptr},
             {{"Sample.vbp"}, "Sample.vbp", "", false, false, false, nullptr},
             {{"Sample.vbp", "--script", "tour.qvs"}, "Sample.vbp", "tour.qvs", false, false, false, nullptr},
             {{"--script", "-"}, "", "-", false, false, false, nullptr},
             {{"Sample.vbp", "--echo", "--script", "tour.qvs"}, "Sample.vbp", "tour.qvs", false, false, true, nullptr},
             {{"--help"}, "", "", true, false, false, nullptr},
             {{"-h"}, "", "", true, false, false, nullptr},
             {{"--version"}, "", "", false, true, false, nullptr},
             {{"--frob"}, "", "", false, false, false, "unknown option --frob (see quorvanta --help)"},
             {{"-x", "Sample.vbp"}, "", "", false, false, false, "unknown option -x (see quorvanta --help)"},
             {{"--script"}, "", "", false, false, false, "--script needs a file name or - (see quorvanta --help)"},
             {{"a.vbp", "b.vbp"}, "", "", false, false, false, "only one project can be named (see quorvanta --help)"},
             // "--" ends the options: what follows is the project, whatever it begins with.
             {{"--", "-name.vbp"}, "-name.vbp", "", false, false, false, nullptr},
             {{"--echo", "--", "--help"}, "--help", "", false, false, true, nullptr},
             {{"--script", "--", "--", "--"}, "--", "--", false, false, false, nullptr},
             {{"--", "-a.vbp", "-b.vbp"}, "", "", false, false, false, "only one project can be named (see quorvanta --help)"},
             {{"a.vbp", "--", "-b.vbp"}, "", "", false, false, false, "only one project can be named (see quorvanta --help)"},
             {{"--", "--script", "x.qvs"}, "", "", false, false, false, "only one project can be named (see quorvanta --help)"},
         }) {
        // Rows that begin alike share this label; front() needs the check because it is undefined
        // on an empty vector.
        std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
        try {
            // The list holds no program name: a first element "Sample.vbp" is already the project.
            app::ProgramOptions options = app::ProgramOptions::Parse(c.arguments);
            // Reached only when nothing was thrown, so a row that expects a refusal fails here.
            EXPECT_EQ(c.refusal, nullptr) << what;
            EXPECT_EQ(options.project, c.project) << what;
            // With --script -- -- -- the first "--" is the script's name, the second ends the
            // options and the third is the project.
            EXPECT_EQ(options.script, c.script) << what;
            // After --echo -- --help this stays false, as "--help" is then the project.
            EXPECT_EQ(options.help, c.help) << what;
            EXPECT_EQ(options.version, c.version) << what;
            EXPECT_EQ(options.echo, c.echo) << what;
        } catch (const vb::Error& error) {
            // Ends the whole test on an unexpected refusal, so the comparison below never gets a
            // null text.
            ASSERT_NE(c.refusal, nullptr) << what << ": " << error.Description();
            EXPECT_EQ(error.Description(), c.refusal);
        }
    }
}

}  // namespace
