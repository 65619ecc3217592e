// The registry scans of the component catalogue, the IDE's library map and the key of a
// project reference, over hives written by the tests.
#include <gtest/gtest.h>

#include "platform/vbide/Reference.h"
#include "projecttools/favorites/FavoritesFixture.h"

using favtest::CatalogueTest;
using favtest::HiveText;

namespace {

// The expected lists below compare order as well as content: Keys() returns the ClassID values in
// the order the catalogue holds its entries, so A to D appear in that order there.
const std::string A = "{AAAAAAAA-0000-0000-0000-000000000001}";
const std::string B = "{BBBBBBBB-0000-0000-0000-000000000002}";
const std::string C = "{CCCCCCCC-0000-0000-0000-000000000003}";
const std::string D = "{DDDDDDDD-0000-0000-0000-000000000004}";
const std::string Unregistered = "{99999999-0000-0000-0000-000000000009}";

// The number is written as eight zero-padded hexadecimal digits, so each n gives its own class
// key: Clsid(10) starts with {0000000A. The text is 38 characters plus the terminator, which fits
// the 48-byte buffer.
std::string Clsid(int n) {
    char text[48];
    std::snprintf(text, sizeof text, "{%08X-1111-1111-1111-111111111111}", n);
    return text;
}

// With the default empty path a lookup has no file name to go by, so TypeLibGuid has to work from
// the GUID and version alone.
vbide::Reference ProjectReference(const std::string& guid, int major, int minor, const std::string& path = {}) {
    return vbide::Reference(guid, major, minor, path, "", "");
}

}  // namespace

TEST_F(CatalogueTest, ClassScanTakesOneEntryPerControlLibrary) {
    HiveText hive;
    hive.Library(A, "1.0", "Alpha Controls", "C:\\Lib\\alpha.ocx")
        .Library(B, "2.0", "", "C:\\Lib\\beta.ocx")
        .Library(C, "1.0", "Gamma Controls", "C:\\Lib\\gamma.ocx")
        .Library(D, "1.0", "Delta Objects", "C:\\Lib\\delta.dll");
    // Classes 1 to 3 point at the same library and must collapse into one entry. Class 6 has the
    // sub-key "controls" and C is still expected, so the match is neither case-sensitive nor an
    // exact comparison with "Control".
    hive.Class(Clsid(1), A, {"Control"})
        .Class(Clsid(2), A, {"Control", "ToolboxBitmap32"})
        .Class(Clsid(3), A, {"Control"})
        .Class(Clsid(4), Unregistered, {"Control"})         // its library is not registered
        .Class(Clsid(5), B, {"AuxUserType", "Control"})     // "Control" is not the first name
        .Class(Clsid(6), C, {"controls"})                   // lower case
        .Class(Clsid(7), D, {"InprocServer32"});            // no control
    UseHive(hive.Text());

    catalogue.ClsidCycle();

    EXPECT_EQ(Keys(catalogue.m_colComponents), (std::vector<std::string>{A, B, C}));
    const qv::clsComponent& alpha = catalogue.m_colComponents.Item(1);
    EXPECT_EQ(alpha.Description, "Alpha Controls");
    EXPECT_EQ(alpha.Path, "C:\\Lib\\alpha.ocx");
    EXPECT_EQ(catalogue.m_colComponents.Item(2).Description, "C:\\Lib\\beta.ocx");  // no description: the file
    EXPECT_TRUE(reports.empty());
    // The surface records progress values in a separate list, so the first and last entries here
    // are the bar being shown and hidden, whatever lies between.
    EXPECT_EQ(surface.calls.front(), "show");
    EXPECT_EQ(surface.calls.back(), "hide");
}

TEST_F(CatalogueTest, TypeLibraryScanKeepsVersionsByFlagsAndFile) {
    HiveText hive;
    const std::string lib = "HKEY_CLASSES_ROOT\\TypeLib\\";
    // FLAGS of "0" and an empty FLAGS both keep a version, while "2" drops it. The B versions 1.0
    // and 2.0 have no FLAGS key at all and are kept as well.
    hive.Library(A, "1.0", "Alpha 1.0", "C:\\a10.tlb", "0")
        .Library(A, "1.1", "Alpha 1.1", "C:\\a11.tlb", "")
        .Library(A, "2.0", "Alpha hidden", "C:\\a20.tlb", "2")
        // Files only under another locale or only for 16 bits; none at all.
        .Key(lib + B + "\\1.0", "Beta").Key(lib + B + "\\1.0\\409\\win32", "C:\\beta409.tlb")
        .Key(lib + B + "\\2.0", "Beta 16").Key(lib + B + "\\2.0\\0\\win16", "C:\\beta16.tlb")
        .Key(lib + B + "\\3.0", "Beta none").Key(lib + B + "\\3.0\\FLAGS", "0")
        // A version key without sub-keys before one with a file.
        .Key(lib + C + "\\1.0", "Gamma empty")
        .Library(C, "2.0", "Gamma", "C:\\gamma.tlb");
    UseHive(hive.Text());

    catalogue.TypeLibCycle();

    // Five of the eight versions remain. C#2.0 shows that the scan goes on past a version without
    // sub-keys instead of leaving the library there.
    EXPECT_EQ(Keys(catalogue.m_colReferences),
              (std::vector<std::string>{A + "#1.0", A + "#1.1", B + "#1.0", B + "#2.0", C + "#2.0"}));
    EXPECT_EQ(catalogue.m_colReferences.Find(A + "#1.1")->Flags, "");
    EXPECT_EQ(catalogue.m_colReferences.Find(B + "#1.0")->Path, "C:\\beta409.tlb");
    EXPECT_EQ(catalogue.m_colReferences.Find(B + "#2.0")->Path, "C:\\beta16.tlb");
    EXPECT_TRUE(reports.empty());
}

TEST_F(CatalogueTest, ProgressMovesAtEveryStepAndEmptyRootsEndQuietly) {
    struct Case { int names; std::vector<long> values; };
    for (const Case& c : std::vector<Case>{{20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
                                           {25, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}}}) {
        HiveText hive;
        // No class here is a control, so the values follow the number of class keys and not the
        // entries found. Twenty names report every index from 0 to 19; 25 names report every
        // second one, 0 to 24, which makes 13 values.
        for (int i = 0; i < c.names; ++i) hive.Class(Clsid(i), A, {"InprocServer32"});
        UseHive(hive.Text());
        // The recorder only appends, so the first case's values would otherwise lead the second's.
        surface.values.clear();
        catalogue.ClsidCycle();
        EXPECT_EQ(surface.values, c.values) << c.names << " names";
    }
    UseHive("REGEDIT4\n");
    surface.calls.clear();
    catalogue.ClsidCycle();
    catalogue.TypeLibCycle();
    catalogue.ReadVBMapping();
    // No "max" or "min" is expected: with nothing to count, the bar's range is never set.
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"show", "hide", "hide"}));
    EXPECT_TRUE(catalogue.m_dicVBMapping.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(CatalogueTest, LibraryMapReadsTheIdeKeys) {
    // The map runs from a file, the key's default value, to the sub-key's name below this path,
    // with its trailing "#0" kept.
    const std::string base = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0\\";
    HiveText machine;
    machine.Key(base + A + "#1.0#0", "C:\\shared.tlb")
        .Key(base + B + "#2.0#0", "C:\\shared.tlb")  // same file: the later wins
        .Key(base + "Addins", "C:\\skipped.tlb")
        .Key(base + C + "#1.0#0");                  // no value: "" maps to it
    UseHive("REGEDIT4\n", machine.Text());

    catalogue.ReadVBMapping();

    EXPECT_EQ(catalogue.m_dicVBMapping, (std::map<std::string, std::string>{
                                            {"C:\\shared.tlb", B + "#2.0#0"}, {"", C + "#1.0#0"}}));
}

TEST_F(CatalogueTest, TypeLibGuidFindsTheCatalogueKeyOfAReference) {
    const std::string lower = "{eeeeeeee-0000-0000-0000-000000000005}";
    const std::string upper = "{EEEEEEEE-0000-0000-0000-000000000005}";
    HiveText hive;
    hive.Library(A, "1.0", "Alpha", "C:\\alpha1.tlb", "0")
        .Library(A, "2.0", "Alpha 2", "C:\\alpha2.tlb", "2")  // hidden by its FLAGS
        .Library(B, "1.a", "Beta 1.10", "C:\\beta.tlb")
        .Library(lower, "1.0", "Lower case", "C:\\lower.tlb");
    HiveText machine;
    // D is in the map but not in the type library hive, so an answer naming D can come only from
    // the map. This single entry has a file, so the map gets no "" key that a reference without a
    // path could meet.
    machine.Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0\\" + D + "#1.0#0", "C:\\mapped.tlb");
    UseHive(hive.Text(), machine.Text());
    catalogue.TypeLibCycle();
    catalogue.ReadVBMapping();
    // A#2.0 has to be absent here, or finding it later would not show that the lookup added it.
    // The lower-case entry has to be present, so that the pointer comparison below is made with a
    // real entry.
    ASSERT_EQ(Keys(catalogue.m_colReferences), (std::vector<std::string>{A + "#1.0", B + "#1.a", lower + "#1.0"}));

    // The map's value, catalogued or not.
    EXPECT_EQ(catalogue.TypeLibGuid(ProjectReference(C, 1, 0, "C:\\mapped.tlb")), D + "#1.0#0");
    // A miss adds the library's versions, the one left out for its FLAGS too, past the one
    // already catalogued.
    EXPECT_EQ(catalogue.TypeLibGuid(ProjectReference(A, 2, 0)), A + "#2.0");
    EXPECT_NE(catalogue.m_colReferences.Find(A + "#2.0"), nullptr);
    // Versions of ten and more are written as the registry writes them.
    EXPECT_EQ(catalogue.TypeLibGuid(ProjectReference(B, 1, 10)), B + "#1.a");
    // A GUID in other case finds its entry.
    EXPECT_EQ(catalogue.m_colReferences.Find(catalogue.TypeLibGuid(ProjectReference(upper, 1, 0))),
              catalogue.m_colReferences.Find(lower + "#1.0"));
    // Three entries from the scan plus A#2.0: adding the versions of A did not duplicate A#1.0,
    // and the other lookups added nothing.
    EXPECT_EQ(catalogue.m_colReferences.Count(), 4);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CatalogueTest, WinePrefixClassesAreCatalogued) {
    qvtest::TempFolder wine;
    // Key names and values double their backslashes in this format and the C++ literal doubles
    // them again, so four in the source stand for one in the path. The classes lie under the
    // machine hive's Software\Classes, yet the scans must find them as they find
    // HKEY_CLASSES_ROOT.
    wine.Write("system.reg",
               "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
               "[Software\\\\Classes\\\\CLSID\\\\" + Clsid(1) + "\\\\Control] 1700000000\n\n"
               "[Software\\\\Classes\\\\CLSID\\\\" + Clsid(1) + "\\\\TypeLib] 1700000000\n@=\"" + A + "\"\n\n"
               "[Software\\\\Classes\\\\TypeLib\\\\" + A + "\\\\1.0] 1700000000\n@=\"Wine Controls\"\n\n"
               "[Software\\\\Classes\\\\TypeLib\\\\" + A + "\\\\1.0\\\\0\\\\win32] 1700000000\n"
               "@=\"C:\\\\windows\\\\system32\\\\wine.ocx\"\n\n");
    // UseHive is not called in this test, so the fixture's hive folder holds no files and each
    // entry found comes from the Wine folder.
    registry::Registry machine(registry::HiveLocation{hive.Path(), wine.Path()});
    registry::Registry* previous = registry::SetCurrent(&machine);
    catalogue.ClsidCycle();
    catalogue.TypeLibCycle();
    // The registry is a local object, so the previous one must be current again before it is
    // destroyed. This comes before the ASSERT, because a failing ASSERT returns from the test at
    // once and would skip it.
    registry::SetCurrent(previous);
    ASSERT_EQ(Keys(catalogue.m_colComponents), (std::vector<std::string>{A}));
    EXPECT_EQ(catalogue.m_colComponents.Item(1).Path, "C:\\windows\\system32\\wine.ocx");
    // The same library is keyed by its bare GUID among the components and by GUID#version among
    // the references.
    EXPECT_EQ(Keys(catalogue.m_colReferences), (std::vector<std::string>{A + "#1.0"}));
}
