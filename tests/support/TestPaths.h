#pragma once
// Where the tests find their material, as the macros QV_FIXTURES, QV_SHARED_DATA, QV_SOURCE_DIR
// and QV_PROGRAM name it. The paths of the checkout and the build are written into one small
// generated source file and read through these functions, so that no other test object depends
// on where the checkout lies and a compiler cache serves every checkout alike. Every test source
// sees this header (the build includes it ahead of each one).

namespace qvtest {

const char* FixturesPath();    // tests/fixtures of the checkout
const char* SharedDataPath();  // the sample databases beside the checkout (../shared/data)
const char* SourcePath();      // the checkout
const char* ProgramPath();     // the program built beside the tests

}  // namespace qvtest
