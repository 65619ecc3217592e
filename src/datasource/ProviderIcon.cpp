/*
 * Turns an OLE DB provider name into an icon key by searching a small table; a name without a row,
 * such as "sqloledb" in small letters, gets "Connection".
 */
#include "datasource/ProviderIcon.h"

namespace qv {

namespace {

struct IconRow {
    const char* provider;
    const char* icon;
};

constexpr IconRow kProviderIcons[] = {
    {"Microsoft.Jet.OLEDB.3.51", "Access97"},
    {"Microsoft.Jet.OLEDB.4.0", "Access2000"},
    {"MSDASQL.1", "ODBC"},
    {"SQLOLEDB.1", "SQLServer"},
    {"SQLOLEDB", "SQLServer"},
};

}  // namespace

std::string ProviderIcon(const std::string& provider) {
    for (const IconRow& row : kProviderIcons)
        if (provider == row.provider) return row.icon;
    return "Connection";
}

}  // namespace qv
