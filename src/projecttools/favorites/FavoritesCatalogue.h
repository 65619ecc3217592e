#pragma once
// The two catalogues of the Components and References dialog and everything done with them:
//
//   scans       ClsidCycle walks HKEY_CLASSES_ROOT "CLSID" and adds, per type library that has
//               a control class, one entry keyed by the library's GUID ({GUID});
//               TypeLibCycle walks "TypeLib" and adds one entry per library version that has
//               a file and whose FLAGS value is "0" or empty, keyed {GUID}#<version key>.
//               Both move the dialog's progress bar at every step-th key (step = the last
//               index / 10, at least 1) and let pending events run there.
//   the map     ReadVBMapping reads the IDE's library map (a file path to a reference key)
//               from HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Visual Basic\6.0\{...}".
//   keys        TypeLibGuid gives a project reference its catalogue key: the map's value for
//               its file, else {GUID}#major.minor with the numbers in hexadecimal, as version
//               keys are registered (after adding the library's versions to the references).
//   views       FindComponents / FindReferences: the positions of the entries whose
//               description holds the find text (any case) and that pass the header filters.
//   favorites   the rows of tblComponentFavorite / tblReferenceFavorite mark `Favorite` and
//               `InDatabase`; the project's references mark `Project` and `InProject`.
//   Apply       ApplyChanges writes and deletes favorite rows, adds control libraries to the
//               toolbox, removes references and then adds references, so that the stored state
//               follows what the user ticked; a flag follows only what really happened.
//
// Keys of both catalogues compare without regard to case; the library map compares file paths
// exactly. Unexpected failures go to the error report under "frmProjectFavorites" and the
// operation's name; TypeLibGuid asks its own Yes/No question.
#include <map>
#include <string>
#include <vector>

#include "projecttools/favorites/ComponentCatalogue.h"
#include "projecttools/favorites/FavoritesSurface.h"

namespace vbide {
class Reference;
class VBE;
class VBProject;
}  // namespace vbide

namespace qv {

class FavoritesCatalogue {
public:
    static constexpr const char* ObjectName = "frmProjectFavorites";
    static constexpr const char* VBMappingKey = "SOFTWARE\\Microsoft\\Visual Basic\\6.0\\";

    // `surface` must outlive the catalogue.
    explicit FavoritesCatalogue(FavoritesSurface& surface) : surface_(surface) {}

    vbide::VBE* VBInstance = nullptr;

    ComponentCatalogue m_colComponents;
    ComponentCatalogue m_colReferences;
    // Element k (from 1) is the catalogue position of the k-th shown row; element 0 is unused.
    std::vector<long> m_alComponentRows{0};
    std::vector<long> m_alReferenceRows{0};
    bool m_bComponentFavoritesOnly = false;
    bool m_bComponentProjectOnly = false;
    bool m_bReferenceFavoritesOnly = false;
    bool m_bReferenceProjectOnly = false;
    std::map<std::string, std::string> m_dicVBMapping;

    // The registry scans.
    void ClsidCycle();
    void ClsidParse(const std::string& sKey, const std::string& sCLSID);
    std::string TypeLibDescription(const std::string& sKey, std::string& sFile);
    void TypeLibCycle();
    void TypeLibParse(const std::string& sKey, const std::string& sCLSID, bool bFlagCheck);
    void ReadVBMapping();
    std::string TypeLibGuid(const vbide::Reference& reference);

    // The filtered views.
    void FindComponents();
    void FindReferences();

    // The favorites tables; each returns True when the row was written or deleted.
    bool ComponentFavoriteAdd(const std::string& sDescription, const std::string& sPath, const std::string& sClassID);
    bool ReferenceFavoriteAdd(const std::string& sDescription, const std::string& sPath, const std::string& sClassID);
    bool ComponentFavoriteDelete(const std::string& sClassID);
    bool ReferenceFavoriteDelete(const std::string& sClassID);
    void ComponentFavoritesRead();
    void ReferenceFavoritesRead();

    // The active project.
    void ComponentProjectRead();
    void ReferenceProjectRead();
    // True when the project no longer has the reference (removed, or never had it).
    bool ReferenceRemove(const std::string& sClassID);
    void ApplyChanges();

    // {GUID}#major.minor with both numbers in hexadecimal.
    static std::string ReferenceKey(const std::string& guid, long major, long minor);
    // The number a version part stands for: its leading hexadecimal digits, 0 when none.
    static long VersionNumber(const std::string& text);

private:
    struct FavoriteRow {
        std::string description, path, classId;
    };

    void FindRows(FavoritesGrid grid, const char* procedure, const ComponentCatalogue& catalogue,
                  std::vector<long>& rows, bool favoritesOnly, bool projectOnly);
    bool FavoriteAdd(const char* table, const char* procedure, const FavoriteRow& row);
    bool FavoriteDelete(const char* table, const char* procedure, const std::string& sClassID);
    void FavoritesRead(const char* table, const char* procedure, ComponentCatalogue& catalogue);
    vbide::VBProject& ActiveProject() const;

    FavoritesSurface& surface_;
};

}  // namespace qv
