#pragma once
// The icon a connection shows in the pickers' lists, by the name of its OLE DB provider.
#include <string>

namespace qv {

// The key of the picker's image list for `provider`, compared exactly (letter case included):
// "Access97", "Access2000", "ODBC", "SQLServer", or "Connection" for any other name.
std::string ProviderIcon(const std::string& provider);

}  // namespace qv
