// Apply: the favorites tables and the active project brought to what the user ticked. Pass 1
// writes the component favorites and adds ticked control libraries to the toolbox, pass 2
// writes the reference favorites and removes unticked references, pass 3 adds the ticked
// references, so every removal comes before any addition. A flag follows what really happened:
// a write or an IDE call that failed leaves it as it was, and the next Apply tries again.
#include <cctype>

#include "host/basStringFunctions.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/favorites/FavoritesCatalogue.h"

namespace qv {

long FavoritesCatalogue::VersionNumber(const std::string& text) {
    long number = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        number = number * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
        if (number > 0xFFFF) return 0;  // no version number is this long
    }
    return number;
}

void FavoritesCatalogue::ApplyChanges() {
    vb::ErrorTrap trap(ObjectName, "ApplyChanges");
    auto favoriteStored = [&](clsComponent& entry, bool reference) {
        if (entry.InDatabase && !entry.Favorite) {
            if (reference ? ReferenceFavoriteDelete(entry.ClassID) : ComponentFavoriteDelete(entry.ClassID))
                entry.InDatabase = false;
        } else if (!entry.InDatabase && entry.Favorite) {
            if (reference ? ReferenceFavoriteAdd(entry.Description, entry.Path, entry.ClassID)
                          : ComponentFavoriteAdd(entry.Description, entry.Path, entry.ClassID))
                entry.InDatabase = true;
        }
    };

    // Positions, not iterators: finding a reference's key may append to the references.
    for (long position = 1; position <= m_colComponents.Count() && !trap.Cancelled(); ++position) {
        clsComponent& entry = m_colComponents.Item(position);
        favoriteStored(entry, false);
        if (!entry.InProject && entry.Project) trap([&] {
            ActiveProject().AddToolboxProgID(entry.ClassID, entry.Path);
            entry.InProject = true;
        });
    }
    for (long position = 1; position <= m_colReferences.Count() && !trap.Cancelled(); ++position) {
        clsComponent& entry = m_colReferences.Item(position);
        favoriteStored(entry, true);
        if (entry.InProject && !entry.Project && ReferenceRemove(entry.ClassID)) entry.InProject = false;
    }
    for (long position = 1; position <= m_colReferences.Count() && !trap.Cancelled(); ++position) {
        clsComponent& entry = m_colReferences.Item(position);
        if (entry.InProject || !entry.Project) continue;
        trap([&] {
            const std::string guid = basStringFunctions::TextBefore(entry.ClassID, "#");
            const std::string version = basStringFunctions::TextAfterLast(entry.ClassID, "#");
            const long major = VersionNumber(basStringFunctions::TextBefore(version, "."));
            const long minor = VersionNumber(basStringFunctions::TextAfterLast(version, "."));
            ActiveProject().References().AddFromGuid(guid, static_cast<int>(major), static_cast<int>(minor));
            entry.InProject = true;
        });
    }
    trap([&] { surface_.ApplyEnabled(false); });
}

}  // namespace qv
