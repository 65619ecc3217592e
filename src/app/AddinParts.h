#pragma once
// Makes the parts of the add-in known to each other, as registering its COM classes does: the
// tool window's document, the dialogs the dispatcher creates by name, the hook window of the code
// tools and the settings database's tables. The program calls it once before connecting.
namespace app::AddinParts {

void Register();

}  // namespace app::AddinParts
