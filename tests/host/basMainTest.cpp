/*
 * Runs tables of paths through the path splitting, parent folder and file check of basMain. The
 * first two tests compare strings, so their paths need not exist. The file check works on a fresh
 * temporary folder, because its answer depends on what is on disk. Its failure path is watched
 * through a scoped reporter, whose return value becomes the function's result.
 */
#include "host/basMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/NoErrorReport.h"
#include "support/TempFolder.h"
#include "platform/vb/ErrorTrap.h"

namespace fs = std::filesystem;

// The last separator ends the folder and the first dot after it starts the extension.
// Sales.2001.mdb therefore splits into Sales and .2001.mdb, while the dot in C:\a.b\c belongs to
// the folder and yields no extension.
TEST(basMain, FilenameSplitsAtTheLastSeparatorAndTheFirstDot) {
    struct Case { const char* path; const char* folder; const char* name; const char* extension; };
    for (const Case& c : std::vector<Case>{
             {"C:\\Projects\\Sales.vbp", "C:\\Projects\\", "Sales", ".vbp"},
             {"C:\\Data\\Sales.2001.mdb", "C:\\Data\\", "Sales", ".2001.mdb"},
             {"C:\\Projects\\", "C:\\Projects\\", "", "(kept)"},
             {"SALESRV", "", "SALESRV", "(kept)"},
             {"C:\\a.b\\c", "C:\\a.b\\", "c", "(kept)"},
             {".profile", "", "", ".profile"},
             {"", "", "", "(kept)"},
             {"/home/ann/Sales.vbp", "/home/ann/", "Sales", ".vbp"},
             {"/srv/a.b/c", "/srv/a.b/", "c", "(kept)"},
             {"/home/ann\\proj\\Form1.frm", "/home/ann\\proj\\", "Form1", ".frm"},
             {"C:\\mixed/sep\\x.bas", "C:\\mixed/sep\\", "x", ".bas"}}) {
        // The presets tell written arguments from untouched ones: folder and name are overwritten
        // even with an empty text, whereas the extension keeps its old value when the name has no
        // dot.
        std::string folder = "?", name = "?", extension = "(kept)";
        qv::basMain::Filename(c.path, folder, name, extension);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

// The cut falls just behind the last separator. A path that already ends in one comes back
// unchanged, so calling this repeatedly does not climb the tree, and a bare name gives an empty
// text.
TEST(basMain, UpDirKeepsTheLastSeparator) {
    struct Case { const char* path; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"C:\\Projects\\", "C:\\Projects\\"}, {"C:\\", "C:\\"},
             {"C:\\Tools\\Addin", "C:\\Tools\\"}, {"Tools\\", "Tools\\"}, {"Tools", ""}, {"", ""},
             {"/opt/quorvanta/addin", "/opt/quorvanta/"}, {"/", "/"}, {"/opt/", "/opt/"}}) {
        EXPECT_EQ(qv::basMain::UpDir(c.path), c.expected) << c.path;
    }
}

TEST(basMain, FileExistsTellsFilesFromMissingThingsWithoutReporting) {
    qvtest::TempFolder temp;
    temp.Write("Quorvanta.mdb", "x");
    std::string file = temp.File("Quorvanta.mdb");
    temp.Write("empty.txt", "");
    std::string empty = temp.File("empty.txt");
    qvtest::NoErrorReport noReport;
    struct Case { std::string path; bool expected; };
    for (const Case& c : std::vector<Case>{
             {file, true},
             {empty, true},  // a length of 0 is still a length
             {"", false},
             {temp.Path() + "/missing.mdb", false},
             {temp.Path() + "/missing/Quorvanta.mdb", false},
             {file + "/below-a-file", false},
             {temp.Path(), false},  // a folder is no file
             {temp.Path() + "\\Quorvanta.mdb", true},  // built the Windows way
             {file + std::string(1, '\0'), true},  // a registry string with its NUL
             {std::string(1, '\0') + file, false}}) {
        EXPECT_EQ(qv::basMain::FileExists(c.path), c.expected) << c.path;
    }
}

TEST(basMain, FileExistsReportsOtherFailuresAndTheAnswerDecides) {
    qvtest::TempFolder temp;
    // Two links that point at each other: reading the length fails with neither "missing" error.
    fs::create_symlink(temp.Path() + "/b", temp.Path() + "/a");
    // A link may name a target that does not exist yet, so the first one could be made before this
    // one. This one closes the loop, and following either never reaches a file.
    fs::create_symlink(temp.Path() + "/a", temp.Path() + "/b");
    for (bool answer : {true, false}) {
        std::vector<vb::ErrorReport> seen;
        vb::ScopedErrorReporter scoped([&](const vb::ErrorReport& r) {
            seen.push_back(r);
            return answer;
        });
        EXPECT_EQ(qv::basMain::FileExists(temp.Path() + "/a"), answer);
        // Stops the round here if the count is off, because the next lines read the first entry.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].object, "basMain");
        EXPECT_EQ(seen[0].procedure, "FileExists");
        EXPECT_EQ(seen[0].number, 75);
    }
}
