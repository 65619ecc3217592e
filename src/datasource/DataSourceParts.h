#pragma once
// Makes the data-source pickers known to the add-in: the settings-database tables they keep,
// the shared connection-test and password dialogs, and the pickers and object lists as user
// controls a host places by type name.
namespace qv::DataSourceParts {

void Register();

}  // namespace qv::DataSourceParts
