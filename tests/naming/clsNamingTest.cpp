#include "naming/clsNaming.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "naming/NamingMessages.h"
#include "naming/NamingTestConventions.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {
namespace {

struct NameCase {
    const char* what;
    std::function<std::string(const clsNaming&)> call;
    std::string expected;
};

void ExpectNames(const clsNaming& naming, const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases) EXPECT_EQ(c.call(naming), c.expected) << c.what;
}

using N = const clsNaming&;

TEST(clsNaming, WorkedExampleNameByName) {
    auto naming = test::ExampleConvention();
    ExpectNames(*naming, {
        {"variable", [](N n) { return n.NameVariable("String", "error message"); }, "sErrorMessage"},
        {"prefix removed", [](N n) { return n.NameVariable("String", "tblName"); }, "sName"},
        {"fallback rule", [](N n) { return n.NameVariable("Decimal", "unit price"); }, "vUnitPrice"},
        {"declaration", [](N n) { return n.DeclareVariable("Long", "record count"); },
         "Dim lRecordCount As Long"},
        {"exclusion", [](N n) { return n.NameObject("ADODB.Connection", "sales"); }, "cnMain"},
        {"object fallback", [](N n) { return n.NameObject("DAO.QueryDef", "sales"); }, "objSales"},
        {"recordset", [](N n) { return n.NameRecordset("DAO", "tblOrder Details"); },
         "rsOrderDetails"},
        {"clean", [](N n) { return n.NameClean("Price ($)"); }, "Price"},
        {"field variable", [](N n) { return n.NameField_AsVariable("DAO", "first name", 10); },
         "sFirstName"},
        {"field declare", [](N n) { return n.NameField_VariableDeclare("DAO", "first name", 10); },
         "sFirstName As String"},
        {"field array", [](N n) { return n.NameField_ArrayDeclare("DAO", "first name", 10); },
         "sFirstName() As String"},
        {"field constant", [](N n) { return n.NameField_AsConstant("first name"); }, "FIRSTNAME"},
        {"field object", [](N n) { return n.NameField_FieldObject("DAO", "first name"); },
         "fldFirstName"},
        {"unmapped field", [](N n) { return n.NameField_AsVariable("DAO", "photo", 11); }, "Photo"},
        {"unmapped declare", [](N n) { return n.NameField_VariableDeclare("DAO", "photo", 11); },
         "Photo As "},
        {"array prefix", [](N n) { return n.ArrayPrefix(); }, "a"},
    });
    naming->ReplaceSpace = "_";
    EXPECT_EQ(naming->NameClean("Price ($)"), "Price_");
}

TEST(clsNaming, EdgeCasesOfTheExampleConvention) {
    auto naming = test::ExampleConvention();
    naming->Variables.Add(clsNamingObject{"Double", "d", "#"}, "Double");
    naming->Exclusions.Add("String", "sFixed");
    ExpectNames(*naming, {
        {"empty base", [](N n) { return n.NameVariable("Long", ""); }, "l"},
        {"only a prefix, removed", [](N n) { return n.NameVariable("Long", "tbl"); }, "l"},
        {"only a prefix, recordset", [](N n) { return n.NameRecordset("DAO", "tbl"); }, "rs"},
        {"only a prefix, object keeps it", [](N n) { return n.NameObject("X", "tbl"); }, "objTbl"},
        {"only a prefix, declaration keeps it", [](N n) { return n.DeclareVariable("Long", "tbl"); },
         "Dim lTbl As Long"},
        {"prefix removal is case-sensitive", [](N n) { return n.NameVariable("Long", "TblOrders"); },
         "lTblOrders"},
        {"prefixes in list order", [](N n) { return n.NameVariable("Long", "tblqryOrders"); },
         "lOrders"},
        {"each prefix tested once", [](N n) { return n.NameVariable("Long", "qrytblOrders"); },
         "lTblOrders"},
        {"capitalising never lowers", [](N n) { return n.NameVariable("Long", "ORDER date"); },
         "lORDERDate"},
        {"tilde becomes underscore", [](N n) { return n.NameClean("a~b"); }, "a_b"},
        {"lookup ignores case", [](N n) { return n.NameVariable("LONG", "x"); }, "lX"},
        {"exclusion keys are exact", [](N n) { return n.NameVariable("STRING", "x"); }, "sX"},
        {"excluded type", [](N n) { return n.NameVariable("String", "anything"); }, "sFixed"},
        {"excluded declaration", [](N n) { return n.DeclareVariable("String", "x"); },
         "Dim sFixed As String"},
        {"suffix in the name", [](N n) { return n.NameVariable("Double", "rate"); }, "dRate#"},
        {"no suffix in the declaration", [](N n) { return n.DeclareVariable("Double", "rate"); },
         "Dim dRate As Double"},
        {"other library", [](N n) { return n.NameField_VariableDeclare("ODBC", "x y", 10); },
         "XY As "},
        {"other library type", [](N n) { return n.Field_VariableType("ODBC", 10); }, ""},
    });
}

TEST(clsNaming, CleaningDropsExactlyTheDropSet) {
    clsNaming naming;
    const std::string dropSet = ".,![]\xAC\xA3$%^&*()-=+;:'@#<>/?\\|{}\"";
    EXPECT_EQ(naming.NameClean("a" + dropSet + "b"), "ab");
    // Letters, digits, the underscore, a tab and accented letters stay.
    EXPECT_EQ(naming.NameClean("\xE9t\xE9_1\tx"), "\xE9t\xE9_1\tx");
    // Blanks go when ReplaceSpace is empty; a replacement holding "~" becomes "_".
    naming.ReplaceSpace = "~";
    EXPECT_EQ(naming.NameClean("a b"), "a_b");
    // The flags act whatever the convention says.
    naming.PrefixRemove = {"tbl"};
    naming.ReplaceSpace = "";
    EXPECT_EQ(naming.NameClean("tblorder date", true, true), "OrderDate");
    EXPECT_EQ(naming.NameClean("tblorder date", false, false), "tblorderdate");
}

TEST(clsNaming, SecondConventionVariablesObjectsConstantsAndDeclarations) {
    auto naming = test::SecondConvention();
    ExpectNames(*naming, {
        {"variable with suffix", [](N n) { return n.NameVariable("String", "first name"); },
         "strfirst_name$"},
        {"prefix removed", [](N n) { return n.NameVariable("Long", "T_order count"); },
         "lngorder_count&"},
        {"declaration without suffix", [](N n) { return n.DeclareVariable("String", "first name"); },
         "Dim strfirst_name As String"},
        {"fallback with suffix", [](N n) { return n.NameVariable("Currency", "unit price"); },
         "varunit_price_v"},
        {"fallback declaration", [](N n) { return n.DeclareVariable("Currency", "unit price"); },
         "Dim varunit_price As Currency"},
        {"excluded collection", [](N n) { return n.NameVariable("Collection", "orders"); },
         "colItems"},
        {"object fallback", [](N n) { return n.NameObject("ADODB.Command", "get orders"); },
         "oget_ordersObj"},
        {"ADO recordset", [](N n) { return n.NameRecordset("ADODB", "T_order details"); },
         "ado_rsorder_details"},
        {"ADO field object", [](N n) { return n.NameField_FieldObject("ADODB", "ship date"); },
         "afship_dateFld"},
        {"ADO field variable", [](N n) { return n.NameField_AsVariable("ADODB", "ship date", 7); },
         "dteship_date"},
        {"ADO field declare", [](N n) { return n.NameField_VariableDeclare("ADODB", "name", 202); },
         "strname As String"},
        {"ADO field array", [](N n) { return n.NameField_ArrayDeclare("ADODB", "qty", 3); },
         "lngqty() As Long"},
        {"field variable with suffix", [](N n) { return n.NameField_AsVariable("ADODB", "qty", 3); },
         "lngqty&"},
        {"constant", [](N n) { return n.NameField_AsConstant("ship date (UTC)"); },
         "SHIP_DATE_UTC"},
        {"no array rule", [](N n) { return n.ArrayPrefix(); }, ""},
    });
}

TEST(clsNaming, TypeConstants) {
    clsNaming naming;
    std::vector<std::string> shown;
    NamingMessageSink previous = SetNamingMessageSink(
        {[&](const std::string& text) { shown.push_back(text); }, nullptr});
    struct Case { int code; const char* dao; const char* ado; };
    for (Case c : std::vector<Case>{{1, "dbBoolean", "dbText"}, {0, "dbText", "adEmpty"},
                                    {10, "dbText", "adError"}, {23, "dbTimeStamp", "dbText"},
                                    {136, "dbText", "dbText"}, {16384, "dbText", "adByRef"},
                                    {4096, "dbText", "adVector"}, {202, "dbText", "adVarWChar"}}) {
        EXPECT_EQ(naming.DAO_FieldTypeConstant(c.code), c.dao) << c.code;
        EXPECT_EQ(naming.ADO_FieldTypeConstant(c.code), c.ado) << c.code;
    }
    SetNamingMessageSink(previous);
    // Only unknown DAO codes show a message.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Don't know DAO field type = 0", "Don't know DAO field type = 136",
                         "Don't know DAO field type = 16384", "Don't know DAO field type = 4096",
                         "Don't know DAO field type = 202"}));
}

TEST(clsNaming, MissingFallbackRuleReachesTheCaller) {
    clsNaming empty;
    for (auto call : std::vector<std::function<void()>>{
             [&] { empty.NameVariable("String", "x"); }, [&] { empty.NameObject("DAO.Field", "x"); },
             [&] { empty.NameRecordset("DAO", "x"); }, [&] { empty.DeclareVariable("Long", "x"); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall);
        }
    }
    // Field names never fall back and never fail.
    EXPECT_EQ(empty.NameField_AsVariable("DAO", "x", 10), "x");
    EXPECT_EQ(empty.ArrayPrefix(), "");
}

TEST(clsNaming, NewEngineHoldsTheTwelveTypeNames) {
    clsNaming naming;
    EXPECT_EQ(naming.VariableList,
              (std::vector<std::string>{"Boolean", "Byte", "Collection", "Currency", "Date",
                                        "Double", "Integer", "Long", "Single", "String", "Variant",
                                        "Object"}));
    EXPECT_FALSE(naming.CapitaliseNames);
    EXPECT_EQ(naming.Variables.Count(), 0);
}

}  // namespace
}  // namespace qv
