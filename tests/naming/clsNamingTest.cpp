/*
 * Checks the naming engine on clsNaming objects that are mostly built by the shared test
 * conventions and then adjusted. A name is made by cleaning the base name, removing listed
 * prefixes where the method does so, putting the prefix and suffix of the type's rule around it,
 * and repairing the result into a valid identifier; an exclusion replaces the whole result with a
 * fixed name. Most tests are tables of calls run by ExpectNames, with no current convention
 * needed. The suffix test does install one, because the SQL variable and the error handler code
 * read it.
 */
#include "naming/clsNaming.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/NamingMessages.h"
#include "naming/ErrorHandlerCode.h"
#include "naming/NamingTestConventions.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {
namespace {

// One engine call with its expected result. Wrapping the call in a function lets methods with
// different parameters share a table; what labels the row when a check fails.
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
    // In the first row the blank separates two words, both are capitalised and joined, and the
    // String prefix goes in front: sErrorMessage. Decimal and DAO.QueryDef have no rule and take
    // the fallback of their group, v and obj. ADODB.Connection is excluded, so the base name sales
    // does not matter. DAO type 11 is not in the field map, and a field without a mapping gets no
    // prefix instead of the fallback one.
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
        // A field type the map does not list is held in a Variant: "As " alone does not compile.
        {"unmapped declare", [](N n) { return n.NameField_VariableDeclare("DAO", "photo", 11); },
         "Photo As Variant"},
        {"array prefix", [](N n) { return n.ArrayPrefix(); }, "a"},
    });
    // The one blank in the text becomes an underscore and the characters ($) are dropped, which
    // leaves Price_.
    naming->ReplaceSpace = "_";
    EXPECT_EQ(naming->NameClean("Price ($)"), "Price_");
}

TEST(clsNaming, EdgeCasesOfTheExampleConvention) {
    auto naming = test::ExampleConvention();
    // Double gets a type character as suffix, and String a fixed name although it also has a rule.
    naming->Variables.Add(clsNamingObject{"Double", "d", "#"}, "Double");
    naming->Exclusions.Add("String", "sFixed");
    // The prefix list is walked once in its order, tbl before qry. tblqryOrders loses both, but
    // qrytblOrders loses qry alone, because tbl was already tested when the name still began with
    // qry. Exclusion keys must match in case while rule lookup ignores it, so STRING misses sFixed
    // and still finds the String rule, giving sX. NameObject does not remove prefixes, hence
    // objTbl.
    ExpectNames(*naming, {
        {"empty base", [](N n) { return n.NameVariable("Long", ""); }, "l"},
        {"only a prefix, removed", [](N n) { return n.NameVariable("Long", "tbl"); }, "l"},
        {"only a prefix, recordset", [](N n) { return n.NameRecordset("DAO", "tbl"); }, "rs"},
        {"only a prefix, object keeps it", [](N n) { return n.NameObject("X", "tbl"); }, "objTbl"},
        // The declaration names the variable as its uses do, prefixes removed alike.
        {"only a prefix, declaration as the use", [](N n) { return n.DeclareVariable("Long", "tbl"); },
         "Dim l As Long"},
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
         "XY As Variant"},
        {"other library type", [](N n) { return n.Field_VariableType("ODBC", 10); }, ""},
    });
}

TEST(clsNaming, CleaningKeepsOnlyWhatANameCanHold) {
    clsNaming naming;
    // There is no blank in the set, so ReplaceSpace plays no part: the characters vanish and a
    // meets b.
    const std::string dropSet = ".,![]\xAC\xA3$%^&*()-=+;:'@#<>/?\\|{}\"";
    EXPECT_EQ(naming.NameClean("a" + dropSet + "b"), "ab");
    // Letters of the code page, digits and the underscore stay; a tab, a no-break space, the euro,
    // section and degree signs and the multiplication sign go, as VB refuses them in a name.
    EXPECT_EQ(naming.NameClean("\xE9t\xE9_1\tx"), "\xE9t\xE9_1x");
    EXPECT_EQ(naming.NameClean("a\xA0" "b\x80" "c\xA7" "d\xB0" "e\xD7" "f\x8A\xFF"),
              "abcdef\x8A\xFF");
    // Blanks go when ReplaceSpace is empty; a replacement holding "~" becomes "_".
    naming.ReplaceSpace = "~";
    EXPECT_EQ(naming.NameClean("a b"), "a_b");
    // The flags act whatever the convention says.
    naming.PrefixRemove = {"tbl"};
    naming.ReplaceSpace = "";
    // Both flags override the settings of the convention. With them on, words are capitalised
    // although CapitaliseNames is off; with them off, tbl stays although PrefixRemove lists it.
    EXPECT_EQ(naming.NameClean("tblorder date", true, true), "OrderDate");
    EXPECT_EQ(naming.NameClean("tblorder date", false, false), "tblorderdate");
}

TEST(clsNaming, SecondConventionVariablesObjectsConstantsAndDeclarations) {
    auto naming = test::SecondConvention();
    // This convention replaces blanks with underscores, leaves the case of words alone and uses
    // suffixes. order count with the Long rule is lng, order_count and &, and T_ is removed first.
    // Declarations drop & and $ but keep the word suffix _v. The ADO codes 7, 202 and 3 are a
    // date, a text and a long integer, and reach the variable rules through the field map.
    ExpectNames(*naming, {
        {"variable with suffix", [](N n) { return n.NameVariable("String", "first name"); },
         "strfirst_name$"},
        {"prefix removed", [](N n) { return n.NameVariable("Long", "T_order count"); },
         "lngorder_count&"},
        {"declaration without type character",
         [](N n) { return n.DeclareVariable("String", "first name"); }, "Dim strfirst_name As String"},
        {"fallback with suffix", [](N n) { return n.NameVariable("Currency", "unit price"); },
         "varunit_price_v"},
        // A word suffix is part of the name: the declaration keeps it, or the uses are undeclared.
        {"fallback declaration", [](N n) { return n.DeclareVariable("Currency", "unit price"); },
         "Dim varunit_price_v As Currency"},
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

// A declaration and the uses of the same variable must name it alike: only a type character may
// be left out of the declaration, a word suffix may not (Option Explicit would refuse the uses).
TEST(clsNaming, SuffixesInDeclarationsAndUses) {
    struct Case {
        const char* suffix;
        const char* use;
        const char* declaration;
    };
    // What counts is a type character at the very end of the suffix: Str$ loses its $ in the
    // declaration but keeps Str, which belongs to the name.
    for (const Case& c : std::vector<Case>{
             {"$", "sMsg$", "Dim sMsg As String"},
             {"%", "sMsg%", "Dim sMsg As String"},
             {"&", "sMsg&", "Dim sMsg As String"},
             {"!", "sMsg!", "Dim sMsg As String"},
             {"#", "sMsg#", "Dim sMsg As String"},
             {"@", "sMsg@", "Dim sMsg As String"},
             {"Txt", "sMsgTxt", "Dim sMsgTxt As String"},
             {"_v", "sMsg_v", "Dim sMsg_v As String"},
             {"Str$", "sMsgStr$", "Dim sMsgStr As String"},
         }) {
        auto convention = test::ExampleConvention();
        // The key String is already taken in the example convention, so its rule has to go before
        // the one with the suffix is added.
        convention->Variables.Remove("String");
        test::AddRule(convention->Variables, "String", "s", c.suffix);
        // Makes the convention current, since SQLVariable and ErrorHandlerCode look there; the
        // arrow calls below reach the same object.
        test::ScopedNaming naming(std::move(convention));
        EXPECT_EQ(naming->NameVariable("String", "Msg"), c.use) << c.suffix;
        EXPECT_EQ(naming->DeclareVariable("String", "Msg"), c.declaration) << c.suffix;
        // The SQL variable follows the same String rule with SQL as its base name, so the expected
        // text comes from swapping the name: sMsg_v becomes sSQL_v.
        EXPECT_EQ(basNaming::SQLVariable(true),
                  vb::Replace(c.declaration, "sMsg", "sSQL")) << c.suffix;
        EXPECT_EQ(basNaming::SQLVariable(false), vb::Replace(c.use, "sMsg", "sSQL")) << c.suffix;
        std::string onError, exitLabel, block;
        basStringFunctions::ErrorHandlerCode("Main", "Sub", onError, exitLabel, block);
        // The line breaks on both sides force a match of the full line, so a declaration with an
        // extra suffix or type character would not pass.
        EXPECT_NE(block.find("\r\n" + std::string(c.declaration) + "\r\n"), std::string::npos);
        EXPECT_NE(block.find("\t\t" + std::string(c.use) + " = \"Error:\""), std::string::npos);
    }
}

TEST(clsNaming, BuiltNamesAreValidNames) {
    auto naming = test::ExampleConvention();
    // With an empty prefix nothing stands before the base name, so the name has to be made valid
    // by itself.
    naming->Variables.Remove("Long");
    test::AddRule(naming->Variables, "Long", "");
    // The repair looks at the finished name, not at its parts: end alone is reserved and becomes
    // End_, while Type behind the prefix rs is an ordinary name and stays as it is. In the same
    // way s before 2nd line makes a leading N needless.
    ExpectNames(*naming, {
        {"leading digit", [](N n) { return n.NameVariable("Long", "2nd line"); }, "N2ndLine"},
        {"empty", [](N n) { return n.NameVariable("Long", "$$$"); }, "Unnamed"},
        {"reserved word", [](N n) { return n.NameVariable("Long", "end"); }, "End_"},
        {"reserved declaration", [](N n) { return n.DeclareVariable("Long", "date"); },
         "Dim Date_ As Long"},
        {"a prefix makes it valid", [](N n) { return n.NameVariable("String", "2nd line"); },
         "s2ndLine"},
        {"recordset", [](N n) { return n.NameRecordset("DAO", "tblType"); }, "rsType"},
        {"fixed name kept", [](N n) { return n.NameObject("ADODB.Connection", "x"); }, "cnMain"},
    });
}

TEST(clsNaming, TypeConstants) {
    clsNaming naming;
    std::vector<std::string> shown;
    // The sink writes to a local vector, so the previous one is put back before the function ends.
    // Failed EXPECT checks do not leave the function, so that line is still reached.
    NamingMessageSink previous = SetNamingMessageSink(
        {[&](const std::string& text) { shown.push_back(text); }, nullptr});
    struct Case { int code; const char* dao; const char* ado; };
    // A code that has no name gives dbText from both functions, the ADO one included: 136 gives it
    // twice. For DAO code 10 dbText is the real name, which is why 10 is missing from the messages
    // checked below.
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
    // A new engine has no rules at all, so the lookup of the type fails and then the lookup of the
    // fallback fails too. That second failure must come out of the name methods instead of turning
    // into an empty name.
    clsNaming empty;
    for (auto call : std::vector<std::function<void()>>{
             [&] { empty.NameVariable("String", "x"); }, [&] { empty.NameObject("DAO.Field", "x"); },
             [&] { empty.NameRecordset("DAO", "x"); }, [&] { empty.DeclareVariable("Long", "x"); }}) {
        try {
            call();
            // Reached when the call did not throw; without it a missing error would pass
            // unnoticed.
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
    // The comparison includes the order: Object stands last, after eleven names in alphabetical
    // order. The list names the types without creating rules for them, so Variables is still
    // empty.
    EXPECT_EQ(naming.VariableList,
              (std::vector<std::string>{"Boolean", "Byte", "Collection", "Currency", "Date",
                                        "Double", "Integer", "Long", "Single", "String", "Variant",
                                        "Object"}));
    EXPECT_FALSE(naming.CapitaliseNames);
    EXPECT_EQ(naming.Variables.Count(), 0);
}

}  // namespace
}  // namespace qv
