// A SELECT that names every field of a table of 250 fields (Jet tables reach 255), each with its
// table, gives every column under its field's name with the row's values, through DAO and the Jet
// provider; so does one of 250 aliased expressions over the first one's alias.
#include <gtest/gtest.h>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace {

constexpr int kFields = 250;

std::string FieldName(int f) { return "Field " + std::to_string(f); }

TEST(WideSelect, EveryFieldOfA250FieldTableNamedWithItsTable) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("wide.mdb");
    std::string definition, values, list, chain;
    for (int f = 1; f <= kFields; ++f) {
        definition += (f > 1 ? ", [" : "[") + FieldName(f) + "] LONG";
        values += (f > 1 ? ", " : "") + std::to_string(f * 10);
        list += (f > 1 ? ", [Wide].[" : "[Wide].[") + FieldName(f) + "]";
        chain += f > 1 ? ", [A1] + " + std::to_string(f) + " AS A" + std::to_string(f) : "[Field 1] AS A1";
    }
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Wide (" + definition + ")");
        db->Execute("INSERT INTO Wide VALUES (" + values + ")");
        auto rs = db->OpenRecordset("SELECT " + list + " FROM Wide", dao::dbOpenDynaset);
        ASSERT_EQ(rs->Fields().Count(), kFields);
        for (int f = 1; f <= kFields; ++f) {
            EXPECT_EQ(rs->Fields(f - 1).Name(), FieldName(f));
            EXPECT_EQ(rs->Fields(FieldName(f)).GetValue().AsLong(), f * 10);
        }
        EXPECT_TRUE(rs->Updatable());
        auto aliased = db->OpenRecordset("SELECT " + chain + " FROM Wide");
        ASSERT_EQ(aliased->Fields().Count(), kFields);
        EXPECT_EQ(aliased->Fields("A250").GetValue().AsLong(), 10 + kFields);
    }
    auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(provider);
    auto rs = provider->Execute("SELECT " + list + " FROM Wide");
    ASSERT_EQ(rs->Fields().Count(), kFields);
    EXPECT_EQ(rs->Fields()(FieldName(kFields)).Value().ToString(), std::to_string(kFields * 10));
}

}  // namespace
