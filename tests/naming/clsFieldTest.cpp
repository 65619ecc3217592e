/*
 * Checks the names and Visual Basic fragments that a field record derives from its library, type
 * code and field name. Names such as VariableName are stored when the record is written, by the
 * convention current at that moment, while fragments such as ForSQLWhere look up the variable type
 * at the time of the call. A test therefore installs a convention first, then fills the record,
 * mostly through MakeField, and reads the results. Messages about unknown types go to a
 * process-wide sink, which ShownErrors replaces for the length of a test.
 */
#include "naming/clsField.h"

#include <gtest/gtest.h>

#include "host/NamingMessages.h"
#include "naming/NamingTestConventions.h"

namespace qv {
namespace {

// The example convention with dates mapped to Date variables named dt...
std::unique_ptr<clsNaming> FieldConvention() {
    // Boolean and Variant get a field mapping here but no variable rule. Field names do not use
    // the fallback rule, so the variables for Paid and Notes below have no prefix.
    auto naming = test::ExampleConvention();
    naming->FieldMap.Add("DAO.dbDate", "Date");
    naming->FieldMap.Add("DAO.dbBinary", "Object");
    naming->FieldMap.Add("DAO.dbMemo", "Variant");
    naming->FieldMap.Add("DAO.dbBoolean", "Boolean");
    naming->FieldMap.Add("DAO.dbGUID", "Guid");
    test::AddRule(naming->Variables, "Date", "dt");
    return naming;
}

// The name is written last, when the library and type it is combined with are already in place.
clsField MakeField(int type, const std::string& name, const std::string& library = "DAO") {
    clsField field;
    field.Library(library);
    field.iType(type);
    field.sName(name);
    return field;
}

// Collects what the naming subsystem shows in the status strip.
struct ShownErrors {
    std::vector<std::string> lines;
    // The sink captures this, so the destructor must put the previous one back before lines goes
    // away. lines is declared first and thus exists before the sink can be called.
    NamingMessageSink previous = SetNamingMessageSink(
        {[this](const std::string& text) { lines.push_back(text); }, nullptr});
    ~ShownErrors() { SetNamingMessageSink(previous); }
};

TEST(clsField, WorkedExampleNameByName) {
    test::ScopedNaming naming(FieldConvention());
    // 10 is dbText, mapped to String and so to the prefix s. The property and constant names carry
    // no prefix.
    clsField field = MakeField(10, "First Name");
    EXPECT_EQ(field.VBName(), "fldFirstName");
    EXPECT_EQ(field.ConstantName(), "FIRSTNAME");
    EXPECT_EQ(field.VariableName(), "sFirstName");
    EXPECT_EQ(field.VariableType(), "String");
    EXPECT_EQ(field.VariableDeclare(), "sFirstName As String");
    EXPECT_EQ(field.ArrayDeclare(), "sFirstName() As String");
    EXPECT_EQ(field.PropertyName(), "FirstName");
    EXPECT_EQ(field.ControlName(), "txtFirstName.Text");
    EXPECT_EQ(field.TypeDescription(), "dbText");
    EXPECT_EQ(MakeField(4, "Order ID").VariableName(), "lOrderID");
    EXPECT_EQ(MakeField(8, "Ship Date").VariableName(), "dtShipDate");
}

TEST(clsField, FragmentsOfEveryTypeGroup) {
    test::ScopedNaming naming(FieldConvention());
    struct Case {
        int type;
        const char* name;
        const char* sqlWhere;
        const char* nullCheck;
        const char* findFirst;
        const char* nullSafe;
    };
    // Each fragment is source text to be placed inside a string literal: its first double quote
    // closes that literal and & joins the value. ForSQLWhere opens a literal again at the end,
    // ForFindFirst finishes the expression. Text has its apostrophes doubled, so O'Neil reaches
    // the engine as 'O''Neil'. Trim$ removes the blank Str$ puts before a positive number, and ""
    // & Notes turns a Null in a Variant into text before Replace sees it.
    for (const Case& c : std::vector<Case>{
             {4, "Order ID", "\" & Trim$(Str$(lOrderID)) & \"", " 0 & ", "\" & Trim$(Str$(lOrderID))",
              "IIf(IsNull(rs!x), 0, rs!x)"},
             {1, "Paid", "\" & IIf(Paid, \"True\", \"False\") & \"", " 0 & ",
              "\" & IIf(Paid, \"True\", \"False\")", "IIf(IsNull(rs!x), 0, rs!x)"},
             {8, "Ship Date", "\" & Format$(dtShipDate, \"\\#mm\\/dd\\/yyyy hh\\:nn\\:ss\\#\") & \"",
              " \"\" & ", "\" & Format$(dtShipDate, \"\\#mm\\/dd\\/yyyy hh\\:nn\\:ss\\#\")",
              "IIf(IsNull(rs!x), 0, rs!x)"},
             {10, "First Name", "'\" & Replace(sFirstName, \"'\", \"''\") & \"'", " \"\" & ",
              "'\" & Replace(sFirstName, \"'\", \"''\") & \"'\"", "\"\" & rs!x"},
             {12, "Notes", "'\" & Replace(\"\" & Notes, \"'\", \"''\") & \"'", " \"\" & ",
              "'\" & Replace(\"\" & Notes, \"'\", \"''\") & \"'\"", "\"\" & rs!x"},
         }) {
        clsField field = MakeField(c.type, c.name);
        EXPECT_EQ(field.ForSQLWhere(), c.sqlWhere) << c.name;
        EXPECT_EQ(field.NullCheck(), c.nullCheck) << c.name;
        EXPECT_EQ(field.ForFindFirst(), c.findFirst) << c.name;
        EXPECT_EQ(field.NullSafe("rs!x"), c.nullSafe) << c.name;
    }
}

TEST(clsField, ObjectAndUnknownTypesKeepTheLastFragment) {
    test::ScopedNaming naming(FieldConvention());
    ShownErrors shown;
    // 9 is dbBinary, mapped to Object: a known type without fragments, so the results are empty
    // and no message is shown.
    clsField picture = MakeField(9, "Picture");
    EXPECT_EQ(picture.ForSQLWhere(), "");
    EXPECT_EQ(picture.NullCheck(), "");
    EXPECT_EQ(picture.ForFindFirst(), "");
    EXPECT_EQ(picture.NullSafe("rs!Picture"), "rs!Picture");
    EXPECT_TRUE(shown.lines.empty());

    // A field whose type was text gives its text fragments; once its type is one the
    // fragments do not know, they show a message and give what they gave before.
    clsField field = MakeField(10, "Code");
    std::string sqlWhere = field.ForSQLWhere();
    std::string nullCheck = field.NullCheck();
    // 15 is dbGUID, mapped to Guid, for which there is no fragment.
    field.iType(15);
    EXPECT_EQ(field.ForSQLWhere(), sqlWhere);
    EXPECT_EQ(field.NullCheck(), nullCheck);
    // Not called while the type was text, so there is no earlier result to keep. Each fragment
    // remembers its own last value.
    EXPECT_EQ(field.ForFindFirst(), "");
    EXPECT_EQ(shown.lines, std::vector<std::string>(3, "ForSQLWhere: Code: dont know 'Guid'"));
}

TEST(clsField, DerivedNamesFollowTheConventionOfTheLastWrite) {
    clsField field;
    {
        test::ScopedNaming naming(FieldConvention());
        field.iType(10);
        field.sName("Unit Price ($)");
        EXPECT_EQ(field.sName(), "Unit Price ($)");
        EXPECT_EQ(field.VariableName(), "sUnitPrice");
        EXPECT_EQ(field.PropertyName(), "UnitPrice");
    }
    test::ScopedNaming second(test::SecondConvention());
    // Stored names keep the old convention; fragments look the type up afresh.
    EXPECT_EQ(field.VariableName(), "sUnitPrice");
    // Under the first convention this would be a text fragment; the lookup now goes to the second
    // one.
    EXPECT_EQ(field.ForSQLWhere(), "");
    field.Library("ADODB");
    field.iType(202);
    field.sName("Unit Price ($)");
    // The blanks become underscores and ($) is dropped, which leaves Unit_Price_. The final $ is
    // the suffix of the String rule, and as a type character it is left out of the declaration
    // below.
    EXPECT_EQ(field.VariableName(), "strUnit_Price_$");
    EXPECT_EQ(field.VariableDeclare(), "strUnit_Price_ As String");
    EXPECT_EQ(field.VBName(), "afUnit_Price_Fld");
    EXPECT_EQ(field.TypeDescription(), "adVarWChar");
    EXPECT_EQ(field.ForFindFirst(), "'\" & Replace(strUnit_Price_$, \"'\", \"''\") & \"'\"");
}

TEST(clsField, PropertyNameIsNeverCapitalisedAndControlNameChangesNothing) {
    test::ScopedNaming naming(FieldConvention());
    clsField field = MakeField(10, "first name");
    EXPECT_EQ(field.PropertyName(), "firstname");
    EXPECT_EQ(field.VariableName(), "sFirstName");
    // Built from the property name, hence the small f. The reads after it show that asking for it
    // changes neither the field name nor the variable.
    EXPECT_EQ(field.ControlName(), "txtfirstname.Text");
    EXPECT_EQ(field.sName(), "first name");
    EXPECT_EQ(field.VariableName(), "sFirstName");
}

// Field names as sources give them, each made a name Visual Basic accepts: the same repair every
// time, letters of the code page kept.
TEST(clsField, AwkwardNamesGiveValidNames) {
    test::ScopedNaming naming(test::DefaultConvention());
    struct Case {
        const char* name;
        const char* variable;
        const char* property;
        const char* constant;
    };
    // The prefix s already makes 2nd Line a valid variable, while the property has no prefix and
    // gets a leading N. A name that cleans to nothing leaves the bare prefix or Unnamed. Reserved
    // words are recognised in either case and get a trailing underscore: type gives type_.
    // Literals are split after some escapes because a following C or e would be read as one more
    // hex digit.
    for (const Case& c : std::vector<Case>{
             {"2nd Line", "s2ndLine", "N2ndLine", "N2NDLINE"},
             {"", "s", "Unnamed", "UNNAMED"},
             {"   ", "s", "Unnamed", "UNNAMED"},
             {"$$$", "s", "Unnamed", "UNNAMED"},
             {"End", "sEnd", "End_", "END_"},
             {"Date", "sDate", "Date_", "DATE_"},
             {"type", "sType", "type_", "TYPE_"},
             {"a\tb", "sAb", "ab", "AB"},
             {"Price\xA0(\x80)", "sPrice", "Price", "PRICE"},
             {"\xA7 5 \xB0" "C", "s5C", "N5C", "N5C"},
             {"Gr\xF6\xDF" "e", "sGr\xF6\xDF" "e", "Gr\xF6\xDF" "e", "GR\xD6\xDF" "E"},
         }) {
        clsField field = MakeField(10, c.name);
        EXPECT_EQ(field.VariableName(), c.variable) << c.name;
        EXPECT_EQ(field.VariableDeclare(), std::string(c.variable) + " As String") << c.name;
        EXPECT_EQ(field.PropertyName(), c.property) << c.name;
        EXPECT_EQ(field.ControlName(), std::string("txt") + c.property + ".Text") << c.name;
        EXPECT_EQ(field.ConstantName(), c.constant) << c.name;
    }
    // Without a prefix the variable itself is repaired, and a type the map does not list is
    // declared As Variant.
    clsField unmapped = MakeField(10, "2nd Line", "ODBC");
    EXPECT_EQ(unmapped.VariableName(), "N2ndLine");
    EXPECT_EQ(unmapped.VariableDeclare(), "N2ndLine As Variant");
    EXPECT_EQ(unmapped.ArrayDeclare(), "N2ndLine() As Variant");
}

// Runs without a convention: creating a record needs none, and the derived names stay empty until
// something is written.
TEST(clsField, NewRecord) {
    clsField field;
    EXPECT_EQ(field.Library(), "DAO");
    EXPECT_EQ(field.PropertyDeclaration(), 0);
    EXPECT_EQ(field.VariableName(), "");
}

}  // namespace
}  // namespace qv
