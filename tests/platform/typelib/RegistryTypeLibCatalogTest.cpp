// The machine's type libraries read from what their registration left in the hive.
#include <gtest/gtest.h>

#include <optional>

#include "platform/registry/Registry.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/vb/Error.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "support/TempFolder.h"

namespace {

// The text uses REGEDIT4 syntax, in which a backslash inside a value is doubled, and C++ doubles
// it again. Library {1111...} has two versions, 1.0 and 1.a, and the minor part of such a key is
// hexadecimal, so 1.a is version 1.10. The two CLSIDs point to that library by GUID alone, with no
// version. The first has a Control subkey and a ProgID, the second has no Control subkey and a
// VersionIndependentProgID. No class points to {2222...}, which leaves its description as the one
// source of a name. Several expectations below depend on these differences.
const char* const Classes =
    "REGEDIT4\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{11111111-0000-0000-0000-000000000001}\\1.0]\n@=\"Grid Controls 1.0\"\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{11111111-0000-0000-0000-000000000001}\\1.0\\0\\win32]\n@=\"C:\\\\Lib\\\\grid.ocx\"\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{11111111-0000-0000-0000-000000000001}\\1.a]\n@=\"Grid Controls 1.10\"\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{11111111-0000-0000-0000-000000000001}\\1.a\\409\\win32]\n@=\"C:\\\\Lib\\\\grid110.ocx\"\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{22222222-0000-0000-0000-000000000002}\\2.0]\n@=\"Plain Objects\"\n\n"
    "[HKEY_CLASSES_ROOT\\TypeLib\\{22222222-0000-0000-0000-000000000002}\\2.0\\0\\win32]\n@=\"C:\\\\Lib\\\\plain.dll\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000001}]\n@=\"Grid\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000001}\\Control]\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000001}\\ProgID]\n@=\"GridLib.DataGrid.1\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000001}\\TypeLib]\n@=\"{11111111-0000-0000-0000-000000000001}\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000002}]\n@=\"Column\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000002}\\VersionIndependentProgID]\n@=\"GridLib.Column\"\n\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{A0000000-0000-0000-0000-000000000002}\\TypeLib]\n@=\"{11111111-0000-0000-0000-000000000001}\"\n\n";

// GoogleTest builds a new fixture object for each test, so every test starts from the hive text
// above in its own folder, and keys that one test adds are not seen by the next.
class TypeLibReader : public ::testing::Test {
protected:
    TypeLibReader() {
        // The file has to be in the folder before the registry is opened on it in the next step.
        hive.Write("HKEY_CLASSES_ROOT.reg", Classes);
        // The registry sits in an optional so that it can be built here, in the constructor's
        // body. A plain member would be built before the body runs, when the folder does not yet
        // hold the hive file.
        registry_.emplace(registry::HiveLocation{hive.Path(), ""});
        catalog = std::make_shared<typelib::RegistryTypeLibCatalog>(*registry_);
        // The IDE resolves references and control classes through this same catalog, so a test can
        // ask the catalog directly or go through a project and meet the same registrations.
        ide.SetTypeLibCatalog(catalog);
    }

    // Sets the default value of HKEY_CLASSES_ROOT\`path` (created), as a registration does.
    void DefaultValue(const std::string& path, const std::string& value) {
        registry::HKEY key = 0;
        // A failed ASSERT returns from this helper, not from the test that called it. The test
        // would go on without the key and fail later at its own expectations.
        ASSERT_EQ(registry_->RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, path, 0, registry::KEY_ALL_ACCESS, &key),
                  registry::ERROR_SUCCESS);
        // An empty value creates the key and leaves its default value unset. Otherwise the
        // terminating zero is appended because REG_SZ data includes its terminator.
        if (!value.empty()) registry_->RegSetValueEx(key, "", registry::REG_SZ, value + '\0');
        registry_->RegCloseKey(key);
    }

    // Members are destroyed in reverse order: the IDE goes first, then the fixture's hold on the
    // catalog, then the registry, and the folder last. Keep this order, so that the files outlast
    // the registry and the registry outlasts the objects that use it.
    qvtest::TempFolder hive;
    std::optional<registry::Registry> registry_;
    std::shared_ptr<typelib::RegistryTypeLibCatalog> catalog;
    vbide::VBE ide;
};

}  // namespace

TEST_F(TypeLibReader, AddFromGuidAddsARegisteredLibraryOnly) {
    auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    // The minor version is passed as the decimal number 10 and has to find the key "1.a". A search
    // for the text "1.10" would find nothing in this hive.
    vbide::Reference& grid = project->References().AddFromGuid("{11111111-0000-0000-0000-000000000001}", 1, 10);
    // The name is the part of the classes' ProgIDs before the first dot: "GridLib.DataGrid.1"
    // gives "GridLib". The version's description, "Grid Controls 1.10", is not used when a class
    // supplies a name.
    EXPECT_EQ(grid.Name(), "GridLib");
    EXPECT_EQ(grid.FullPath(), "C:\\Lib\\grid110.ocx");  // the first locale's file
    EXPECT_EQ(grid.Minor(), 10);
    // Without a ProgID the description names the library.
    vbide::Reference& plain = project->References().AddFromGuid("{22222222-0000-0000-0000-000000000002}", 2, 0);
    EXPECT_EQ(plain.Name(), "Plain Objects");
    // An unregistered GUID must end in a vb::Error. If AddFromGuid returned normally, FAIL would
    // record the failure and leave the test.
    try {
        project->References().AddFromGuid("{99999999-0000-0000-0000-000000000009}", 1, 0);
        FAIL() << "an unknown library was added";
    } catch (const vb::Error& error) {
        EXPECT_NE(error.Description().find("Library not registered"), std::string::npos);
    }
}

TEST_F(TypeLibReader, TypeLibInfoFromFileGivesNameAndClasses) {
    // The path differs from the registered "C:\Lib\grid.ocx" in letter case, so the match must
    // ignore case. This is the file of version 1.0, yet both classes are expected, because their
    // TypeLib values name the library's GUID and no version.
    typelib::TypeLibInfo info = catalog->TypeLibInfoFromFile("c:\\lib\\GRID.ocx");
    EXPECT_EQ(info.Name, "GridLib");
    // This is an ASSERT because the lines below index the first two classes, and going on with a
    // shorter list would read past its end.
    ASSERT_EQ(info.CoClasses.size(), 2u);
    // The class name is the middle part of "GridLib.DataGrid.1". The default value of the CLSID
    // key, "Grid", is not what is returned.
    EXPECT_EQ(info.CoClasses[0].Name, "DataGrid");
    EXPECT_EQ(info.CoClasses[0].GUID, "{A0000000-0000-0000-0000-000000000001}");
    // The Control subkey under the CLSID is what adds TYPEFLAG_FCONTROL. The second class has no
    // such subkey and gets TYPEFLAG_FCANCREATE alone.
    EXPECT_EQ(info.CoClasses[0].AttributeMask, typelib::TYPEFLAG_FCANCREATE | typelib::TYPEFLAG_FCONTROL);
    EXPECT_EQ(info.CoClasses[1].Name, "Column");
    EXPECT_EQ(info.CoClasses[1].AttributeMask, typelib::TYPEFLAG_FCANCREATE);
    // A path that no library registers raises an error here, whereas ByPath, used in the next
    // test, gives an empty result.
    EXPECT_THROW(catalog->TypeLibInfoFromFile("C:\\Lib\\none.ocx"), vb::Error);
}

TEST_F(TypeLibReader, IndexFollowsAChangedHive) {
    // This lookup comes before the key is written on purpose: it gives the catalog the chance to
    // index the hive without the library. Without it the test would pass even if the catalog read
    // the hive once and never again.
    EXPECT_FALSE(catalog->ByPath("C:\\Lib\\new.tlb"));
    registry::HKEY key = 0;
    ASSERT_EQ(registry_->RegCreateKeyEx(registry::HKEY_CLASSES_ROOT,
                                        "TypeLib\\{33333333-0000-0000-0000-000000000003}\\1.0\\0\\win32", 0,
                                        registry::KEY_ALL_ACCESS, &key),
              registry::ERROR_SUCCESS);
    // The path has 14 characters. A length of 16 also takes in the written zero and the literal's
    // own terminator, so the stored data ends in two zeros, and the lookup below must still match
    // the bare path.
    registry_->RegSetValueEx(key, "", registry::REG_SZ, std::string("C:\\Lib\\new.tlb\0", 16));
    registry_->RegCloseKey(key);
    auto info = catalog->ByPath("C:\\Lib\\new.tlb");
    ASSERT_TRUE(info);
    // The GUID can come from nowhere but the key's path. This library has neither a description
    // nor a class, and it is found all the same.
    EXPECT_EQ(info->guid, "{33333333-0000-0000-0000-000000000003}");
}

// A library asked for by its name (what its classes' ProgIDs start with, any letter case): the
// newest version with a file among every library of that name, as two versions of ADO are two
// libraries of one name.
TEST_F(TypeLibReader, ByNameGivesTheNewestVersionOfAnyLibraryOfThatName) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: none
    };
    // "gridlib" matches both 1.0 and 1.a and must give the file of 1.a, since minor 10 is higher
    // than minor 0. "Plain Objects" has no ProgID to take a name from, so it is found by its
    // description.
    const std::vector<Case> before{{"gridlib", "C:\\Lib\\grid110.ocx"}, {"Plain Objects", "C:\\Lib\\plain.dll"},
                                   {"Nowhere", nullptr}};
    // A second library named GridLib, newer, with a still newer version that has no file.
    const std::vector<Case> after{{"GRIDLIB", "C:\\Lib\\grid3.ocx"}};
    // The first round asks the hive as the fixture wrote it. The second adds keys and asks again,
    // so the catalog has already answered once for GridLib and must notice the newer library.
    for (const auto& [cases, change] : {std::pair{before, false}, std::pair{after, true}}) {
        if (change) {
            DefaultValue("TypeLib\\{55555555-0000-0000-0000-000000000005}\\3.0", "Grid Controls 3.0");
            DefaultValue("TypeLib\\{55555555-0000-0000-0000-000000000005}\\3.0\\0\\win32", "C:\\Lib\\grid3.ocx");
            // Version 4.0 gets a description but no win32 key, so it has no file and must be
            // passed over although its number is the highest.
            DefaultValue("TypeLib\\{55555555-0000-0000-0000-000000000005}\\4.0", "Grid Controls 4.0");
            // This class gives the new library its name: the ProgID starts with "GridLib", and the
            // TypeLib value on the next line ties the class to {5555...}. Without the pair the
            // library would not answer to GridLib.
            DefaultValue("CLSID\\{A0000000-0000-0000-0000-000000000005}\\ProgID", "GridLib.Sheet.3");
            DefaultValue("CLSID\\{A0000000-0000-0000-0000-000000000005}\\TypeLib", "{55555555-0000-0000-0000-000000000005}");
        }
        for (const Case& c : cases) {
            auto info = catalog->ByName(c.name);
            if (!c.file) {
                EXPECT_FALSE(info) << c.name;
                continue;
            }
            ASSERT_TRUE(info) << c.name;
            // fullPath is compared with the expected C string by its text.
            EXPECT_EQ(info->fullPath, c.file) << c.name;
        }
    }
    // All the fields must come from one version. The file is that of 3.0, so the major number and
    // the description have to be those of 3.0 too, not those of 4.0, which has no file.
    auto newest = catalog->ByName("GridLib");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->guid, "{55555555-0000-0000-0000-000000000005}");
    EXPECT_EQ(newest->major, 3);
    EXPECT_EQ(newest->description, "Grid Controls 3.0");
}

// ADO as a machine registers it: each release its own library under its well-known GUID, the
// classes (ADODB.Connection) only with the newest. The older releases, without classes of their
// own, are named ADODB all the same: the newest of any of them is found by that name, and a
// project's reference to an older one is known as ADODB.
TEST_F(TypeLibReader, ReleasesOfAWellKnownLibraryAreNamedByTheirGuid) {
    const std::string ado25 = "TypeLib\\{00000205-0000-0010-8000-00AA006D2EA4}\\2.5";
    const std::string ado28 = "TypeLib\\{2A75196C-D9EB-4129-B803-931327F72D5C}\\2.8";
    DefaultValue(ado25, "Microsoft ActiveX Data Objects 2.5 Library");
    DefaultValue(ado25 + "\\0\\win32", "C:\\Program Files\\Common Files\\System\\ado\\msado25.tlb");
    DefaultValue(ado28, "Microsoft ActiveX Data Objects 2.8 Library");
    DefaultValue(ado28 + "\\0\\win32", "C:\\Program Files\\Common Files\\System\\ado\\msado15.dll");
    // The class is tied to the 2.8 library alone. Nothing in the hive links the 2.5 library to a
    // ProgID, so its name has to be derived from its GUID.
    DefaultValue("CLSID\\{00000514-0000-0010-8000-00AA006D2EA4}\\ProgID", "ADODB.Connection.2.8");
    DefaultValue("CLSID\\{00000514-0000-0010-8000-00AA006D2EA4}\\TypeLib", "{2A75196C-D9EB-4129-B803-931327F72D5C}");
    auto newest = catalog->ByName("adodb");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->guid, "{2A75196C-D9EB-4129-B803-931327F72D5C}");
    auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    // Under the rule for libraries without a ProgID, this reference would be called "Microsoft
    // ActiveX Data Objects 2.5 Library", as "Plain Objects" is in the first test. The well-known
    // GUID takes precedence over the description.
    EXPECT_EQ(project->References().AddFromGuid("{00000205-0000-0010-8000-00AA006D2EA4}", 2, 5).Name(), "ADODB");
}

// A control of a registered library placed on a form: the library's Object lines and the
// control's bag, as the IDE writes them; a class no library registers as a control is refused.
TEST_F(TypeLibReader, ADesignerPlacesAControlOfAnyRegisteredLibrary) {
    auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    // The cast gives null if the designer is not a VBForm, which the ASSERT below catches before
    // the pointer is used.
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Add(vbide::ComponentType::VBForm)->Designer());
    ASSERT_TRUE(form);
    // Four ways to be refused: a registered class without a Control subkey, a class the library
    // does not have, a library that is not registered, and a name with no dot to part library from
    // class.
    for (const char* refused : {"GridLib.Column", "GridLib.Nothing", "Nowhere.DataGrid", "NoDot"}) {
        const std::string before = form->Text();
        try {
            form->VBControls().Add(refused);
            // ADD_FAILURE does not leave the test, so the remaining names are still tried and the
            // form's state is still compared below.
            ADD_FAILURE() << refused << " was placed";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.Number(), 711) << refused;
            EXPECT_NE(error.Description().find(refused), std::string::npos) << error.Description();
        }
        // A refused Add must leave no trace. An Object line or a half-made control left in the
        // form would change its text.
        EXPECT_EQ(form->Text(), before) << refused;
        EXPECT_EQ(form->VBControls().Count(), 0) << refused;
    }
    // The class is asked for in lower case, but the names and the written text use the registered
    // spelling, "GridLib.DataGrid". Numbering starts at 1, so the refused attempts above have used
    // up no number.
    auto grid = form->VBControls().Add("gridlib.datagrid");
    auto second = form->VBControls().Add("GridLib.DataGrid");
    EXPECT_EQ(grid->Name(), "DataGrid1");
    EXPECT_EQ(second->Name(), "DataGrid2");
    const std::string text = form->Text();
    // The newest registered version (1.10, keyed "1.a") and its file's name, once.
    const std::string objectLine = "Object = \"{11111111-0000-0000-0000-000000000001}#1.a#0\"; \"grid110.ocx\"\r\n";
    ASSERT_NE(text.find(objectLine), std::string::npos) << text;
    // Equal results from find and rfind mean the line occurs once, although two controls of the
    // library are on the form.
    EXPECT_EQ(text.find(objectLine), text.rfind(objectLine));
    // The bag's numbers follow from the size and the version. Extents are in hundredths of a
    // millimetre, 2540 to an inch against 1440 twips: 1215 * 2540 / 1440 gives 2143 and 495 * 2540
    // / 1440 gives 873. _Version packs major and minor: 1 * 65536 + 10 = 65546.
    EXPECT_NE(text.find("   Begin GridLib.DataGrid DataGrid1 \r\n      Height          =   495\r\n"
                        "      Left            =   0\r\n      TabIndex        =   0\r\n      Top             =   0\r\n"
                        "      Width           =   1215\r\n      _ExtentX        =   2143\r\n"
                        "      _ExtentY        =   873\r\n      _Version        =   65546\r\n   End\r\n"),
              std::string::npos)
        << text;
    int entries = 0;
    // Items are numbered from 1. Each comparison adds 1 or 0, so entries counts the references to
    // this library and ignores whatever else the project refers to.
    for (long i = 1; i <= project->References().Count(); ++i)
        entries += project->References().Item(i).Guid() == "{11111111-0000-0000-0000-000000000001}";
    EXPECT_EQ(entries, 1) << "the project's Object= entry, once";
}
