// The favorites tables and the active project's references as the catalogue entries' flags.
#include "host/basStringFunctions.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/favorites/FavoriteTables.h"
#include "projecttools/favorites/FavoritesCatalogue.h"

namespace qv {

namespace {


// A criterion that finds `classId` whatever it holds: the value is a quoted literal, which the
// engine binds as a parameter.
std::string ClassIDCriteria(const std::string& classId) {
    // A quote inside the value is doubled so that it cannot end the literal early: a'b gives
    // [ClassID] = 'a''b'.
    return "[ClassID] = '" + vb::Replace(classId, "'", "''") + "'";
}

}  // namespace

// Raises ObjectVariableNotSet when there is no add-in object or it has no active project, so a
// returned reference is usable. The callers in this file therefore call it inside a trap.
vbide::VBProject& FavoritesCatalogue::ActiveProject() const {
    if (!VBInstance || !VBInstance->ActiveVBProject()) vb::Raise(vb::err::ObjectVariableNotSet);
    return *VBInstance->ActiveVBProject();
}

// The procedure name handed on gives the shared method's trap the name of the public call instead
// of FavoriteAdd's.
bool FavoritesCatalogue::ComponentFavoriteAdd(const std::string& sDescription, const std::string& sPath,
                                              const std::string& sClassID) {
    return FavoriteAdd(FavoriteTables::ComponentTable, "ComponentFavoriteAdd", {sDescription, sPath, sClassID});
}

bool FavoritesCatalogue::ReferenceFavoriteAdd(const std::string& sDescription, const std::string& sPath,
                                              const std::string& sClassID) {
    return FavoriteAdd(FavoriteTables::ReferenceTable, "ReferenceFavoriteAdd", {sDescription, sPath, sClassID});
}

// Appends one row and returns true once it is written and both the recordset and the database are
// closed. It does not look for an existing row of the same key, so a second call with that key
// tries to append another.
bool FavoritesCatalogue::FavoriteAdd(const char* table, const char* procedure, const FavoriteRow& row) {
    vb::ErrorTrap trap(ObjectName, procedure);
    bool written = false;
    trap([&] {
        auto db = FavoriteTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset(table, dao::dbOpenDynaset);
        // In DAO the new row lives in an edit buffer until Update; closing the recordset before
        // that would drop it.
        rs->AddNew();
        (*rs)["Description"] = dao::Value(row.description);
        (*rs)["Path"] = dao::Value(row.path);
        (*rs)["ClassID"] = dao::Value(row.classId);
        rs->Update();
        rs->Close();
        db->Close();
        written = true;
    });
    return written;
}

bool FavoritesCatalogue::ComponentFavoriteDelete(const std::string& sClassID) {
    return FavoriteDelete(FavoriteTables::ComponentTable, "ComponentFavoriteDelete", sClassID);
}

bool FavoritesCatalogue::ReferenceFavoriteDelete(const std::string& sClassID) {
    return FavoriteDelete(FavoriteTables::ReferenceTable, "ReferenceFavoriteDelete", sClassID);
}

// Deletes every row of the key, so that an entry the user unticked stays unticked.
bool FavoritesCatalogue::FavoriteDelete(const char* table, const char* procedure, const std::string& sClassID) {
    vb::ErrorTrap trap(ObjectName, procedure);
    // Stays false unless the whole pass ends. A key without any row ends it at once and still
    // counts as deleted.
    bool deleted = false;
    trap([&] {
        auto db = FavoriteTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset(table, dao::dbOpenDynaset);
        const std::string criteria = ClassIDCriteria(sClassID);
        // The search goes on from the row just deleted. With two rows of the key it deletes twice,
        // and the third search sets NoMatch and ends the loop.
        for (rs->FindFirst(criteria); !rs->NoMatch(); rs->FindNext(criteria)) rs->Delete();
        rs->Close();
        db->Close();
        deleted = true;
    });
    return deleted;
}

void FavoritesCatalogue::ComponentFavoritesRead() {
    FavoritesRead(FavoriteTables::ComponentTable, "ComponentFavoritesRead", m_colComponents);
}

void FavoritesCatalogue::ReferenceFavoritesRead() {
    FavoritesRead(FavoriteTables::ReferenceTable, "ReferenceFavoritesRead", m_colReferences);
}

// Looks each stored row up in a catalogue that must already be filled. It sets flags and never
// clears them, so entries without a row keep what they had.
void FavoritesCatalogue::FavoritesRead(const char* table, const char* procedure, ComponentCatalogue& catalogue) {
    vb::ErrorTrap trap(ObjectName, procedure);
    trap([&] {
        auto db = FavoriteTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset(table, dao::dbOpenDynaset);
        // A row whose library is no longer registered is passed over and kept.
        for (; !rs->Eof(); rs->MoveNext())
            if (clsComponent* entry = catalogue.Find((*rs)["ClassID"].GetValue().Text())) {
                // Wanted and stored state are set together, so that a later difference between
                // them stands for a change still to be written.
                entry->Favorite = true;
                entry->InDatabase = true;
            }
        rs->Close();
        db->Close();
    });
}

void FavoritesCatalogue::ComponentProjectRead() {
    vb::ErrorTrap trap(ObjectName, "ComponentProjectRead");
    vbide::References* references = nullptr;
    trap([&] { references = &ActiveProject().References(); });
    // Positions start at 1. A project that could not be reached leaves the pointer null and the
    // loop does not run. Each reference has its own trap call, so one that fails need not end the
    // pass.
    for (long position = 1; references && position <= references->Count() && !trap.Cancelled(); ++position)
        trap([&] {
            const vbide::Reference& reference = references->Item(position);
            if (reference.BuiltIn()) return;
            const std::string key = TypeLibGuid(reference);
            // Leaves just the lambda; the loop goes on with the next reference.
            if (key.empty()) return;
            // Components are looked up without a version: a key of the form "{GUID}#2.0" is cut to
            // "{GUID}".
            if (clsComponent* entry = m_colComponents.Find(basStringFunctions::TextBefore(key, "#"))) {
                entry->Project = true;
                entry->InProject = true;
            }
        });
}

// Unlike the component pass, this one does not skip built-in references, and it looks entries up
// with the version included.
void FavoritesCatalogue::ReferenceProjectRead() {
    vb::ErrorTrap trap(ObjectName, "ReferenceProjectRead");
    vbide::References* references = nullptr;
    trap([&] { references = &ActiveProject().References(); });
    for (long position = 1; references && position <= references->Count() && !trap.Cancelled(); ++position)
        trap([&] {
            const vbide::Reference& reference = references->Item(position);
            clsComponent* entry =
                m_colReferences.Find(ReferenceKey(reference.Guid(), reference.Major(), reference.Minor()));
            if (!entry) {
                // The second key is worked out only when the first, built from the reference's own
                // GUID and version, finds no entry.
                const std::string key = TypeLibGuid(reference);
                if (!key.empty()) entry = m_colReferences.Find(key);
            }
            if (entry) {
                entry->Project = true;
                entry->InProject = true;
            }
        });
}

// Returns true when the reference was removed or none matched, and false when the removal itself
// failed.
bool FavoritesCatalogue::ReferenceRemove(const std::string& sClassID) {
    vb::ErrorTrap trap(ObjectName, "ReferenceRemove");
    bool gone = true;
    trap([&] {
        vbide::References& references = ActiveProject().References();
        for (long position = 1; position <= references.Count(); ++position) {
            vbide::Reference& reference = references.Item(position);
            // The negation binds before the comparison, so this skips a reference whose key
            // differs from sClassID. Text comparison ignores letter case.
            if (!vb::StrComp(TypeLibGuid(reference), sClassID, vb::CompareMethod::Text) == 0) continue;
            // Lowered just for the call, so that an error raised by Remove leaves it false. The
            // method returns right after, since the removal shifts the positions the loop counts
            // by.
            gone = false;
            references.Remove(reference);
            gone = true;
            return;
        }
    });
    return gone;
}

}  // namespace qv
