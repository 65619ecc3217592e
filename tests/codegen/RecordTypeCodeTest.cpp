// The class body and the user-defined type of the chosen object's fields, read from the sample
// project's database (Sample.db made from samples/sample.sql), with a Variant and an Object field
// added: the text byte for byte, and every output through the VB checker under two conventions.
#include "codegen/RecordTypeCode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "adowizard/AdoTableReader.h"
#include "adowizard/FieldRecords.h"
#include "naming/NamingTestConventions.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/vb/ErrorTrap.h"
#include "support/Fixture.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

std::unique_ptr<clsNaming> Convention(bool second) {
    auto naming = second ? test::SecondConvention() : test::DefaultConvention();
    if (!second) return naming;
    naming->PrefixModule = "m_";
    naming->PrefixGlobal = "g_";
    for (const char* type : {"adBoolean:Boolean", "adCurrency:Currency", "adVariant:Variant", "adIDispatch:Object",
                             "adLongVarWChar:String", "adDouble:Double", "adBigInt:Variant"}) {
        const std::string pair = type;
        naming->FieldMap.Add("ADODB." + pair.substr(0, pair.find(':')), pair.substr(pair.find(':') + 1));
    }
    test::AddRule(naming->Variables, "UDT", "typ");
    test::AddRule(naming->Variables, "Object", "obj");
    test::AddRule(naming->Variables, "Collection", "col");
    test::AddRule(naming->Variables, "Array", "arr");
    return naming;
}

// The Customers table of the sample database, read as the wizard reads it, with notes (a long
// text, size 0), a picture (Variant) and an owner object (Object) after it.
class CustomersTable {
public:
    CustomersTable() {
        const std::string file = folder_.File("Sample.db");
        const std::string command = "sqlite3 '" + file + "' < '" + std::string(QV_SOURCE_DIR) + "/samples/sample.sql'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
        connection_ = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + file);
    }
    // The record and its fields under the convention in use.
    RecordTypeChoice Choice(const std::vector<int>& declarations = {}) {
        record_ = std::make_unique<clsRecordset>();
        record_->Library = "ADODB";
        record_->sName("Customers");
        AdoTableReader::ReadFields(connection_, *record_);
        record_->Fields.Add(FieldRecords::New(ado::adLongVarWChar, "Notes", 0));
        record_->Fields.Add(FieldRecords::New(ado::adVariant, "Picture", 0));
        record_->Fields.Add(FieldRecords::New(ado::adIDispatch, "Owner", 0));
        RecordTypeChoice choice;
        choice.recordset = record_.get();
        for (const auto& field : record_->Fields) {
            field->PropertyDeclaration(declarations.empty() ? 0 : declarations[choice.fields.size()]);
            choice.fields.push_back(field);
        }
        return choice;
    }

private:
    adotest::TempFolder folder_;
    std::shared_ptr<ado::Connection> connection_;
    std::unique_ptr<clsRecordset> record_;
};

std::string ClassModule(RecordTypeChoice choice) {
    CodeSections sections;
    const std::string body = RecordTypeCode::ClassBody(choice, sections);
    return sections.before + body;
}

TEST(RecordTypeCode, ClassByDeclarationAndType) {
    test::ScopedNaming naming(Convention(false));
    CustomersTable customers;
    // CustomerID Public, Name Friend, City a public variable, Active Public, Notes a public
    // variable, Picture (Variant) Friend, Owner (Object) Public.
    const std::string text = ClassModule(customers.Choice({0, 1, 2, 0, 2, 1, 0}));
    EXPECT_EQ(text, qvtest::ReadFixture("codegen/recordtype/Class-Customers.txt"));
}

TEST(RecordTypeCode, ClassOfPublicVariablesOnly) {
    test::ScopedNaming naming(Convention(false));
    CustomersTable customers;
    CodeSections sections;
    EXPECT_EQ(RecordTypeCode::ClassBody(customers.Choice({2, 2, 2, 2, 2, 2, 2}), sections), "");
    EXPECT_EQ(sections.before, "'Declare private variables\r\nPublic CustomerID As Long\r\nPublic Name As String\r\n"
                               "Public City As String\r\nPublic Active As Boolean\r\nPublic Notes As String\r\n"
                               "Public Picture As Variant\r\n"
                               "Public Owner As Object\r\n\r\n");
}

// Name 50 long with a description of two lines, City 70,000 long (no fixed length compiles),
// Notes 0 long (a long text).
RecordTypeChoice UdtChoice(CustomersTable& customers, const std::string& scope, const std::string& dimension) {
    RecordTypeChoice choice = customers.Choice();
    choice.fields[1]->Size(50);
    choice.fields[1]->Description("Full name\r\nas written");
    choice.fields[2]->Size(70000);
    choice.fields[3]->Description("Still a customer");
    choice.scope = scope;
    choice.dimensionAs = dimension;
    return choice;
}

TEST(RecordTypeCode, TypeBlocksAndDimensionLines) {
    test::ScopedNaming naming(Convention(false));
    CustomersTable customers;
    struct Case {
        long code;
        const char* scope;
        const char* dimension;
        const char* fixture;
    };
    for (const Case& c : {Case{27, "Private", "Public Array", "UDT-27.txt"}, Case{28, "Public", "", "UDT-28.txt"},
                          Case{29, "Public", "Private Array", "UDT-29-PrivateArray.txt"},
                          Case{30, "Private", "Public Collection", "UDT-30-PublicCollection.txt"},
                          Case{29, "Private", "Private Collection", "UDT-29-PrivateCollection.txt"},
                          Case{30, "Public", "Public Array", "UDT-30-PublicArray.txt"}}) {
        const std::string text = RecordTypeCode::UdtBlock(c.code, UdtChoice(customers, c.scope, c.dimension));
        EXPECT_EQ(text, qvtest::ReadFixture(std::string("codegen/recordtype/") + c.fixture)) << c.fixture;
    }
}

TEST(RecordTypeCode, EveryOutputCompilesUnderTwoConventions) {
    for (bool second : {false, true}) {
        test::ScopedNaming naming(Convention(second));
        CustomersTable customers;
        SCOPED_TRACE(second ? "second convention" : "default convention");
        const std::string module = ClassModule(customers.Choice({0, 1, 2, 0, 2, 1, 0}));
        EXPECT_EQ(qvtest::CheckVb(module), Strings{}) << module;
        for (long code : {27L, 28L, 29L, 30L})
            for (const char* dimension : {"Private Array", "Private Collection", "Public Collection", "Public Array"}) {
                const std::string text = RecordTypeCode::UdtBlock(code, UdtChoice(customers, "Private", dimension));
                EXPECT_EQ(qvtest::CheckVb(text), Strings{}) << text;
            }
    }
}

TEST(RecordTypeCode, ACancelledReportGivesNoBody) {
    test::ScopedNaming naming(Convention(false));
    RecordTypeChoice choice;  // no record: the type name cannot be read
    vb::ScopedErrorReporter cancel([](const vb::ErrorReport&) { return false; });
    EXPECT_EQ(RecordTypeCode::UdtBlock(27, choice), "");
}

}  // namespace
}  // namespace qv
