// A SELECT of one table that names it by an alias ("FROM Items AS i", "FROM Items i") gives
// rows that are written back as the table's own: an edit, a new row and a delete reach the
// table, through a DAO dynaset opened on the SQL or on a saved query of it, and through a
// recordset of the Jet provider. A derived table stays read-only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

namespace aliased_table_write_test {

using Strings = std::vector<std::string>;

const char* const kSelects[] = {
    "SELECT * FROM Items WHERE id > 1 ORDER BY id",
    "SELECT * FROM Items AS i WHERE i.id > 1 ORDER BY i.id",
    "SELECT * FROM Items i WHERE i.id > 1 ORDER BY i.id",
    "SELECT i.* FROM [Items] AS [i] WHERE [i].[id] > 1 ORDER BY [i].[id]",
    "SELECT i.id, i.label FROM Items i WHERE i.label <> 'none' AND i.id > 1 ORDER BY i.id",
};

// Opens `sql` by one road, changes the first row's label to 'edited', adds row 9 'added' and
// deletes the second row; rows 1 to 3 are there before.
using Road = std::function<void(const std::string& path, const std::string& sql)>;

void WriteThroughDao(dao::Recordset& rs) {
    rs.Edit();
    rs.Fields("label").SetValue(dao::Value("edited"));
    rs.Update();
    rs.AddNew();
    rs.Fields("id").SetValue(dao::Value(9));
    rs.Fields("label").SetValue(dao::Value("added"));
    rs.Update();
    rs.MoveFirst();
    rs.MoveNext();
    rs.Delete();
}

const std::pair<const char*, Road> kRoads[] = {
    {"DAO dynaset",
     [](const std::string& path, const std::string& sql) {
         auto db = dao::DBEngine().OpenDatabase(path);
         WriteThroughDao(*db->OpenRecordset(sql, dao::dbOpenDynaset));
     }},
    {"DAO dynaset of a saved query",
     [](const std::string& path, const std::string& sql) {
         auto db = dao::DBEngine().OpenDatabase(path);
         db->CreateQueryDef("qItems", sql);
         WriteThroughDao(*db->OpenRecordset("qItems", dao::dbOpenDynaset));
     }},
    {"the Jet provider",
     [](const std::string& path, const std::string& sql) {
         auto connection = daotest::OpenJetProvider(path);
         auto rs = ado::Recordset::Create();
         rs->Open(sql, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
         rs->Fields()("label").SetValue("edited");
         rs->Update();
         rs->AddNew();
         rs->Fields()("id").SetValue(9);
         rs->Fields()("label").SetValue("added");
         rs->Update();
         rs->MoveFirst();
         rs->MoveNext();
         rs->Delete();
         rs->Close();
         connection->Close();
     }},
};

TEST(AliasedTableWrite, RowsOfATableNamedByAnAliasAreWrittenBack) {
    daotest::ScratchFolder folder;
    int files = 0;
    for (const auto& [road, write] : kRoads) {
        for (const char* sql : kSelects) {
            SCOPED_TRACE(std::string(road) + ": " + sql);
            const std::string path = folder.File("alias" + std::to_string(++files) + ".mdb");
            {
                auto db = dao::DBEngine().CreateDatabase(path);
                db->Execute("CREATE TABLE Items (id LONG CONSTRAINT pk PRIMARY KEY, label TEXT(20))", dao::dbFailOnError);
                for (const char* row : {"1, 'one'", "2, 'two'", "3, 'three'"})
                    db->Execute(std::string("INSERT INTO Items VALUES (") + row + ")", dao::dbFailOnError);
            }
            EXPECT_EQ(daotest::ErrorOf([&] { write(path, sql); }), 0);
            auto db = dao::DBEngine().OpenDatabase(path);
            EXPECT_EQ(daotest::Rows(*db, "SELECT id & ' ' & label FROM Items ORDER BY id"),
                      (Strings{"1 one", "2 edited", "9 added"}));
        }
    }
}

TEST(AliasedTableWrite, ADerivedTableStaysReadOnly) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("derived.mdb");
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Items (id LONG CONSTRAINT pk PRIMARY KEY, label TEXT(20))", dao::dbFailOnError);
    db->Execute("INSERT INTO Items VALUES (1, 'one')", dao::dbFailOnError);
    auto rs = db->OpenRecordset("SELECT d.* FROM (SELECT * FROM Items) AS d", dao::dbOpenDynaset);
    EXPECT_NE(daotest::ErrorOf([&] {
                  rs->Edit();
                  rs->Fields("label").SetValue(dao::Value("edited"));
                  rs->Update();
              }),
              0);
    EXPECT_EQ(daotest::Rows(*db, "SELECT label FROM Items"), Strings{"one"});
}

}  // namespace aliased_table_write_test
