#pragma once
// Opening a real Jet file as users do, through DAO and through the Jet provider, for the error
// each gives.
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

namespace daotest {

// The error opening `path` with the database password `password` and reading every row of every
// table gives:
// DAO's number (the password given in the connect string), and the number the provider passes on
// from the engine (the password given in the connection string); 0 where the file opened.
inline std::pair<long, long> OpenErrors(const std::string& path, const std::string& password = {}) {
    long dao = ErrorOf([&] {
        auto db = dao::DBEngine().Workspaces(0).OpenDatabase(path, false, false, ";pwd=" + password);
        for (const auto& t : db->TableDefs()) {
            auto rows = db->OpenRecordset(t->Name());
            if (!rows->Eof()) rows->MoveLast();
        }
    });
    ado::ConnectionString settings;
    settings.Set("Provider", "Microsoft.Jet.OLEDB.4.0");
    settings.Set("Data Source", path);
    if (!password.empty()) settings.Set("Jet OLEDB:Database Password", password);
    long provider = 0;
    auto connection = ado::Connection::Create();
    try {
        connection->Open(settings.ToString());
        auto tables = connection->OpenSchema(ado::adSchemaTables, {});
        std::vector<std::string> names;
        for (; !tables->Eof(); tables->MoveNext())
            if (tables->Fields()("TABLE_TYPE").Value().ToString() == "TABLE")
                names.push_back(tables->Fields()("TABLE_NAME").Value().ToString());
        for (const std::string& name : names) {
            auto rows = ado::Recordset::Create();
            rows->Open("SELECT * FROM [" + name + "]", connection, ado::adOpenStatic, ado::adLockReadOnly,
                       ado::adCmdText);
            while (!rows->Eof()) rows->MoveNext();
        }
    } catch (const vb::Error&) {
        provider = connection->Errors().Count() > 0 ? connection->Errors()(0).NativeError : -1;
    }
    return {dao, provider};
}

}  // namespace daotest
