/*
 * Checks the names that a recordset record derives from the name of its table or query. Writing
 * sName asks the current convention for the recordset variable and for a simple name, on which the
 * constant, collection, object, type and class names are built. Library is read at that write, so
 * it has to be set earlier to have an effect. Tests that write a name install a convention first.
 */
#include "naming/clsRecordset.h"

#include <gtest/gtest.h>

#include "naming/NamingTestConventions.h"
#include "platform/vb/Error.h"

namespace qv {
namespace {

// The example convention with rules for collections, record objects, types and classes.
std::unique_ptr<clsNaming> RecordsetConvention(bool capitalise = true) {
    auto naming = test::ExampleConvention();
    naming->CapitaliseNames = capitalise;
    test::AddRule(naming->Variables, "Collection", "col");
    test::AddRule(naming->Variables, "Object", "o");
    // UDT and Class are keys for ObjectDefine, which uses the first for true and the second for
    // false.
    test::AddRule(naming->Variables, "UDT", "t");
    test::AddRule(naming->Variables, "Class", "cls");
    return naming;
}

struct RecordsetNames {
    const char* vbName;
    const char* simpleName;
    const char* constantName;
    const char* collectionName;
    const char* objectName;
    const char* udt;
    const char* cls;
};

// Compares the seven names with the expected ones; the flag of ObjectDefine selects the last two.
void ExpectNames(const clsRecordset& r, const RecordsetNames& n) {
    EXPECT_EQ(r.VBName(), n.vbName);
    EXPECT_EQ(r.SimpleName(), n.simpleName);
    EXPECT_EQ(r.ConstantName(), n.constantName);
    EXPECT_EQ(r.CollectionName(), n.collectionName);
    EXPECT_EQ(r.ObjectName(), n.objectName);
    EXPECT_EQ(r.ObjectDefine(true), n.udt);
    EXPECT_EQ(r.ObjectDefine(false), n.cls);
}

TEST(clsRecordset, WorkedExampleNameByName) {
    test::ScopedNaming naming(RecordsetConvention());
    clsRecordset record;
    record.sName("tblOrder Details");
    EXPECT_EQ(record.sName(), "tblOrder Details");
    ExpectNames(record, {"rsOrderDetails", "OrderDetails", "ORDERDETAILS", "colOrderDetails",
                         "oOrderDetails", "tOrderDetails", "clsOrderDetails"});
    EXPECT_EQ(record.ObjectDefine(), "tOrderDetails");
}

TEST(clsRecordset, SimpleNameIsAlwaysCapitalised) {
    // With capitals switched off in the convention, the recordset variable follows it and stays
    // rsorderdetails, while the simple name and those built on it still get capitals.
    test::ScopedNaming naming(RecordsetConvention(false));
    clsRecordset record;
    record.sName("tblorder details");
    ExpectNames(record, {"rsorderdetails", "OrderDetails", "ORDERDETAILS", "colOrderDetails",
                         "oOrderDetails", "tOrderDetails", "clsOrderDetails"});
}

TEST(clsRecordset, ANameThatIsOnlyAPrefix) {
    test::ScopedNaming naming(RecordsetConvention());
    clsRecordset record;
    record.sName("tbl");
    // An empty simple name would give "Const _X" and names that are the bare prefix; it takes a
    // fixed name instead.
    ExpectNames(record, {"rs", "Unnamed", "UNNAMED", "colUnnamed", "oUnnamed", "tUnnamed",
                         "clsUnnamed"});
}

TEST(clsRecordset, LibraryCountsWhenTheNameIsWritten) {
    auto convention = RecordsetConvention();
    test::AddRule(convention->Objects, "ADODB.Recordset", "ars");
    test::ScopedNaming naming(std::move(convention));
    clsRecordset record;
    record.sName("Orders");
    // A plain data member, so assigning it recalculates nothing; the stored name waits for the
    // next write of sName.
    record.Library = "ADODB";
    EXPECT_EQ(record.VBName(), "rsOrders");
    record.sName("Orders");
    EXPECT_EQ(record.VBName(), "arsOrders");
}

TEST(clsRecordset, ExcludedRecordsetTypeGivesTheFixedName) {
    auto convention = RecordsetConvention();
    // The fixed name replaces the variable alone; the simple name is still derived, with qry
    // removed.
    convention->Exclusions.Add("DAO.Recordset", "rsMain");
    test::ScopedNaming naming(std::move(convention));
    clsRecordset record;
    record.sName("qryOpen Orders");
    EXPECT_EQ(record.VBName(), "rsMain");
    EXPECT_EQ(record.SimpleName(), "OpenOrders");
}

TEST(clsRecordset, AFailureOfTheEngineKeepsTheEarlierName) {
    auto convention = std::make_unique<clsNaming>();
    // There is a rule for DAO recordsets and no fallback, so the change to ADODB makes the second
    // write fail. The record must ask the engine before it stores anything, or it would hold the
    // name Customers beside the variable rsOrders.
    test::AddRule(convention->Objects, "DAO.Recordset", "rs");
    test::ScopedNaming naming(std::move(convention));
    clsRecordset record;
    record.sName("Orders");
    record.Library = "ADODB";
    EXPECT_THROW(record.sName("Customers"), vb::Error);
    EXPECT_EQ(record.sName(), "Orders");
    EXPECT_EQ(record.VBName(), "rsOrders");
}

TEST(clsRecordset, NewRecordAndTypeRange) {
    clsRecordset record;
    EXPECT_EQ(record.Library, "DAO");
    EXPECT_EQ(record.Fields.Count(), 0);
    EXPECT_FALSE(record.SystemObject);
    record.iType(3);
    EXPECT_EQ(record.iType(), 3);
    try {
        // The type is held in the range of a 16-bit Visual Basic Integer, at most 32767. A refused
        // value leaves the earlier 3 in place.
        record.iType(40000);
        ADD_FAILURE() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::Overflow);
    }
    EXPECT_EQ(record.iType(), 3);
}

}  // namespace
}  // namespace qv
