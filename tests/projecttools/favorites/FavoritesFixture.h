#pragma once
// What the catalogue tests share: a hive written as REGEDIT4 text, a settings database in a
// temporary folder, a dialog surface that records what the catalogue did to it, and the error
// reports collected with a chosen answer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/basMain.h"
#include "platform/registry/Registry.h"
#include "support/InstalledRegistry.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/ErrorTrap.h"
#include "projecttools/favorites/FavoritesCatalogue.h"
#include "projecttools/favorites/FavoriteTables.h"
#include "support/TempFolder.h"

namespace favtest {

// The catalogue keys of the libraries the favorites tests register: two control libraries (Grid,
// Chart) and three type libraries (Dao, Excel, Office).
inline const std::string Grid = "{A0000000-0000-0000-0000-00000000000A}";
inline const std::string Chart = "{B0000000-0000-0000-0000-00000000000B}";
inline const std::string Dao = "{C0000000-0000-0000-0000-00000000000C}";
inline const std::string Excel = "{D0000000-0000-0000-0000-00000000000D}";
inline const std::string Office = "{E0000000-0000-0000-0000-00000000000E}";

// REGEDIT4 text, one key at a time; `value` is the key's default value.
class HiveText {
public:
    HiveText& Key(const std::string& path, std::optional<std::string> value = std::nullopt) {
        text_ += "[" + path + "]\n";
        if (value) text_ += "@=\"" + Escaped(*value) + "\"\n";
        text_ += "\n";
        return *this;
    }
    // A type library version with its description, FLAGS and 32-bit file for locale 0.
    HiveText& Library(const std::string& guid, const std::string& version, const std::string& description,
                      const std::string& file, const std::string& flags = "0") {
        const std::string key = "HKEY_CLASSES_ROOT\\TypeLib\\" + guid + "\\" + version;
        Key(key, description);
        Key(key + "\\FLAGS", flags);
        return Key(key + "\\0\\win32", file);
    }
    // A class with the given sub-keys (no value) and a TypeLib sub-key.
    HiveText& Class(const std::string& clsid, const std::string& typeLib, const std::vector<std::string>& subKeys,
                    const std::string& progId = {}) {
        const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid;
        Key(key, "Class " + clsid);
        for (const std::string& name : subKeys) Key(key + "\\" + name);
        if (!progId.empty()) Key(key + "\\ProgID", progId);
        return Key(key + "\\TypeLib", typeLib);
    }
    std::string Text() const { return "REGEDIT4\n\n" + text_; }

private:
    static std::string Escaped(const std::string& value) {
        std::string out;
        for (char c : value) {
            if (c == '\\' || c == '"') out += '\\';
            out += c;
        }
        return out;
    }
    std::string text_;
};

// The dialog as the catalogue sees it, recording every call.
class RecordingSurface : public qv::FavoritesSurface {
public:
    void ProgressVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    void ProgressMax(long max) override { calls.push_back("max " + std::to_string(max)); }
    void ProgressMin(long min) override { calls.push_back("min " + std::to_string(min)); }
    void ProgressValue(long value) override { values.push_back(value); }
    void Pump() override { ++pumps; }
    std::string FindText(qv::FavoritesGrid grid) override {
        return grid == qv::FavoritesGrid::Components ? findComponents : findReferences;
    }
    void GridRowCount(qv::FavoritesGrid, long rows) override { calls.push_back("rows " + std::to_string(rows)); }
    void GridRow(qv::FavoritesGrid, long row) override { calls.push_back("row " + std::to_string(row)); }
    void GridCol(qv::FavoritesGrid, long col) override { calls.push_back("col " + std::to_string(col)); }
    void ApplyEnabled(bool enabled) override { calls.push_back(enabled ? "apply on" : "apply off"); }

    std::vector<std::string> calls;
    std::vector<long> values;
    int pumps = 0;
    std::string findComponents, findReferences;
};

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        previousPath_ = qv::basMain::DatabasePath;
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
        qv::FavoriteTables::Register();
        ui::SetPrompts(&prompts);
    }
    ~CatalogueTest() override {
        qv::basMain::DatabasePath = previousPath_;
        ui::SetPrompts(nullptr);
    }

    // Installs a registry whose HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE hold `classes` and
    // `machine` (REGEDIT4 text).
    void UseHive(const std::string& classes, const std::string& machine = "REGEDIT4\n") {
        hive.Write("HKEY_CLASSES_ROOT.reg", classes);
        hive.Write("HKEY_LOCAL_MACHINE.reg", machine);
        registry_.Install(registry::HiveLocation{hive.Path(), ""});
    }

    std::vector<std::string> Keys(const qv::ComponentCatalogue& catalogue) const {
        std::vector<std::string> keys;
        for (const auto& entry : catalogue) keys.push_back(entry->ClassID);
        return keys;
    }

    qvtest::TempFolder folder;
    qvtest::TempFolder hive;
    ui::ScriptedPrompts prompts{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    std::vector<vb::ErrorReport> reports;
    bool continueAnswer = true;
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& report) {
        reports.push_back(report);
        return continueAnswer;
    }};
    RecordingSurface surface;
    qv::FavoritesCatalogue catalogue{surface};

private:
    qvtest::InstalledRegistry registry_;
    std::string previousPath_;
};

}  // namespace favtest
