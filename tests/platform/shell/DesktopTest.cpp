/*
 * Checks which program the desktop actions start, with which arguments, and which error they raise
 * when they cannot. ScopedLauncher puts a launcher in place for the length of a test, and
 * OpenInEditor, OpenFolder and OpenMailLink then go through it. Most tests install a
 * RecordingLauncher, which keeps the launches for comparison, while others use a SpawnLauncher on
 * real programs. The editor is taken from VISUAL and EDITOR, so ScopedEnv sets these before the
 * action is called.
 */
#include "platform/shell/Desktop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/shell/RecordingLauncher.h"
#include "platform/shell/SpawnLauncher.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

using qvtest::ErrorNumberOf;
using qvtest::ScopedEnv;
using shell::RecordingLauncher;
using Launch = shell::RecordingLauncher::Launch;

TEST(Desktop, EachActionStartsItsProgramWithTheNameAsOneArgument) {
    RecordingLauncher launcher;
    shell::ScopedLauncher installed(launcher);
    // A null visual or editor stands for a variable that is not set, which the cases keep apart
    // from an empty one.
    struct Case {
        const char* what;
        const char* visual;
        const char* editor;
        std::function<void()> action;
        Launch expected;
    };
    // Spaces, quotes and a semicolon are in the name so that any splitting or quoting on the way
    // would change the recorded argument.
    const std::string file = "/home/ann/My Projects/Sales \"2026\"; final.vbp";
    // Only the editor setting is split into words: code --wait becomes the program code with
    // --wait ahead of the file. The name -rf.bas gets ./ in front so that the editor cannot take
    // it for an option. Expected editor launches carry true as their third member; those of
    // xdg-open leave it at its default.
    const std::vector<Case> cases = {
        {"editor from VISUAL, with its own arguments", "code --wait", "vi", [&] { shell::OpenInEditor(file); },
         {"code", {"--wait", file}, true}},
        {"editor from EDITOR", nullptr, "  nano  ", [&] { shell::OpenInEditor(file); }, {"nano", {file}, true}},
        {"an empty VISUAL falls back to EDITOR", "", "vi", [&] { shell::OpenInEditor(file); }, {"vi", {file}, true}},
        {"no editor set: the desktop's opener", nullptr, nullptr, [&] { shell::OpenInEditor(file); },
         {"xdg-open", {file}}},
        {"a name that looks like an option", nullptr, "vi", [] { shell::OpenInEditor("-rf.bas"); },
         {"vi", {"./-rf.bas"}, true}},
        {"a component never saved: the editor alone", nullptr, "vi", [] { shell::OpenInEditor(""); },
         {"vi", {}, true}},
        {"a folder", "code", "vi", [] { shell::OpenFolder("/home/ann/My Projects/"); },
         {"xdg-open", {"/home/ann/My Projects/"}}},
        {"a mail link", "code", "vi",
         [] { shell::OpenMailLink("mailto:support@example.org?subject=Quorvanta%20Error&body=a%0D%0Ab"); },
         {"xdg-open", {"mailto:support@example.org?subject=Quorvanta%20Error&body=a%0D%0Ab"}}},
    };
    for (const Case& c : cases) {
        ScopedEnv visual("VISUAL", c.visual);
        ScopedEnv editor("EDITOR", c.editor);
        // Launches pile up in the shared launcher, so each case starts from an empty list.
        launcher.Clear();
        c.action();
        EXPECT_EQ(launcher.Launches(), std::vector<Launch>{c.expected}) << c.what;
    }
}

// Without a terminal (a script, a pipe) the user's editor cannot be shown: nothing is started, and
// error 53 says why, as for a missing opener. The desktop's opener needs none.
TEST(Desktop, WithoutATerminalTheUsersEditorIsNotStartedAndTheErrorSaysWhy) {
    RecordingLauncher launcher;
    shell::ScopedLauncher installed(launcher);
    launcher.SetTerminal(false);
    for (const char* editor : {"vi", "code --wait"}) {
        ScopedEnv visual("VISUAL", editor);
        try {
            shell::OpenInEditor("/home/ann/Sales.vbp");
            // Reached only if OpenInEditor returns, which would otherwise let the test pass
            // without checking an error.
            ADD_FAILURE() << editor << ": no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 53);
            // The message names the program without its arguments. For code --wait the space is at
            // 4, giving code; for vi find returns npos, and substr then keeps the whole text.
            EXPECT_EQ(e.Description(), "Cannot start " + std::string(editor).substr(0, std::string(editor).find(' ')) +
                                           ": the editor ($VISUAL or $EDITOR) runs at a terminal, and this run has none");
        }
    }
    EXPECT_TRUE(launcher.Launches().empty());
    // Both variables are unset so that the opener is chosen; it must start although the launcher
    // still reports no terminal.
    ScopedEnv visual("VISUAL", nullptr);
    ScopedEnv editor("EDITOR", nullptr);
    shell::OpenInEditor("/home/ann/Sales.vbp");
    const Launch opener{"xdg-open", {"/home/ann/Sales.vbp"}};
    EXPECT_EQ(launcher.Launches(), std::vector<Launch>{opener});
}

TEST(Desktop, OnlyMailLinksAreOpenedAsMailLinks) {
    RecordingLauncher launcher;
    shell::ScopedLauncher installed(launcher);
    // The scheme matches whatever its case; 0 means that no error was raised.
    EXPECT_EQ(ErrorNumberOf([] { shell::OpenMailLink("MAILTO:a@b.c"); }), 0);
    EXPECT_EQ(ErrorNumberOf([] { shell::OpenMailLink("/etc/passwd"); }), 5);
    EXPECT_EQ(ErrorNumberOf([] { shell::OpenMailLink("https://example.org"); }), 5);
    // Only the mail link was launched: the two refused names raised error 5 without starting
    // anything.
    EXPECT_EQ(launcher.Launches().size(), 1u);
}

TEST(Desktop, AProgramThatCannotBeStartedIsError53) {
    RecordingLauncher launcher;
    shell::ScopedLauncher installed(launcher);
    launcher.FailStarts();
    EXPECT_EQ(ErrorNumberOf([] { shell::OpenFolder("/tmp"); }), 53);

    // This launcher is called directly, not installed, to check that both of its ways of starting
    // a program report a missing one as error 53 and name it in the description.
    shell::SpawnLauncher real(true);
    for (const bool atTerminal : {false, true}) {
        try {
            if (atTerminal)
                real.RunAtTerminal("quorvanta-no-such-program", {"x"});
            else
                real.Start("quorvanta-no-such-program", {"x"});
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 53);
            EXPECT_NE(e.Description().find("quorvanta-no-such-program"), std::string::npos) << e.Description();
        }
    }
}

namespace {

// A small program that writes the arguments it got, each followed by a NUL, to the file named
// by its first argument (through a rename, so that the file appears complete).
std::string WriteArgumentRecorder(const qvtest::TempFolder& folder) {
    // printf repeats its format for each argument, so a file name with spaces still ends in a
    // single NUL. With no arguments left it writes one lone NUL, which reads back as one empty
    // argument.
    folder.Write("record-arguments",
                 "#!/bin/sh\n"
                 "out=\"$1\"\n"
                 "shift\n"
                 "printf '%s\\0' \"$@\" > \"$out.part\"\n"
                 "mv \"$out.part\" \"$out\"\n");
    ::chmod(folder.File("record-arguments").c_str(), 0755);
    return folder.File("record-arguments");
}

// The arguments the recorder wrote to `name`.
std::vector<std::string> RecordedArguments(const qvtest::TempFolder& folder, const std::string& name) {
    const std::string text = folder.Read(name);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Each NUL closes an argument, so a\0b\0 gives a and b, and the search from 4 finds nothing
    // and ends the loop. Empty arguments are kept; text after the last NUL would be dropped.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(text.substr(start, end - start));
    return arguments;
}

}  // namespace

// The editor runs in the foreground: when OpenInEditor returns it has ended, its file written.
TEST(Desktop, ARealProgramGetsTheFileNameUntouchedAsOneArgument) {
    qvtest::TempFolder folder;
    const std::string recorder = WriteArgumentRecorder(folder);
    shell::SpawnLauncher real(true);
    shell::ScopedLauncher installed(real);
    struct Case {
        std::string file;
        std::string arrives;
    };
    // If a shell expanded this name, either form of command substitution would create the file
    // pwned, which the end of the test looks for.
    const std::string injected = "$(touch " + folder.File("pwned") + ") `touch " + folder.File("pwned") + "` *.vbp";
    const std::vector<Case> cases = {
        {"My Project.vbp", "My Project.vbp"},
        {"it's \"quoted\".frm", "it's \"quoted\".frm"},
        {"a; rm -rf x.bas", "a; rm -rf x.bas"},
        {injected, injected},
        {"back\\slash & pipe | x.cls", "back\\slash & pipe | x.cls"},
        {"-n", "./-n"},
        {"Caf\xE9.vbp", "Caf\xC3\xA9.vbp"},  // ANSI in memory, UTF-8 on the way out
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Every case has its own output file, so a result left by an earlier one cannot be read by
        // mistake.
        const std::string out = "out" + std::to_string(i);
        // The setting splits at the space into the recorder and its output path. The script shifts
        // that path away, so what it records is just what OpenInEditor added. The folder's path
        // must therefore contain no spaces.
        ScopedEnv visual("VISUAL", (recorder + " " + folder.File(out)).c_str());
        shell::OpenInEditor(cases[i].file);
        EXPECT_EQ(RecordedArguments(folder, out), std::vector<std::string>{cases[i].arrives}) << cases[i].file;
    }
    struct stat st {};
    EXPECT_NE(::stat(folder.File("pwned").c_str(), &st), 0) << "nothing was run by a shell";
}
