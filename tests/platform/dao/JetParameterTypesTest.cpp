// A parameter declared of a type takes that type when it is bound, as the engine binds it: text
// given to a Currency, Long, Double, DateTime ... parameter is read as VB's conversions read it
// ('1,250.00' is 1250, '14/07/2004' the 14th of July), its column has the declared type, and text
// that reads as no value of the type is refused (3464; 6 beyond the type's range). Every Jet
// parameter type, every text a user types, every road a program binds a parameter by: a saved
// DAO QueryDef, DAO SQL with a PARAMETERS clause, an action query, and the Jet provider's Command
// with "?" markers of declared ADO types or with the text's own PARAMETERS clause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

// A namespace of its own: the file is compiled with others (unity batches), whose file-local names it may share.
namespace parametertypes {

constexpr long kNoValue = dao::err::TypeMismatchInCriteria;  // 3464

struct DeclaredType {
    const char* word;  // in a PARAMETERS clause
    const char* field;  // a field of the type, in CREATE TABLE
    int dao;
    long ado;
    bool number;
};

const DeclaredType kTypes[] = {
    {"Byte", "BYTE", dao::dbByte, ado::adUnsignedTinyInt, true},
    {"Short", "SHORT", dao::dbInteger, ado::adSmallInt, true},
    {"Long", "LONG", dao::dbLong, ado::adInteger, true},
    {"Currency", "CURRENCY", dao::dbCurrency, ado::adCurrency, true},
    {"IEEESingle", "SINGLE", dao::dbSingle, ado::adSingle, true},
    {"Double", "DOUBLE", dao::dbDouble, ado::adDouble, true},
    {"DateTime", "DATETIME", dao::dbDate, ado::adDate, false},
    {"Bit", "YESNO", dao::dbBoolean, ado::adBoolean, false},
    {"Text", "TEXT(50)", dao::dbText, ado::adVarWChar, false},
};

const char* const kTexts[] = {"1,250.00", "$7.50", "(4)", "12", " 300 ", "14/07/2004", "abc", ""};

// What VB's conversions make of `text` as a value of `type`: the value as VB writes it, and the
// number twice it is (for the number types), or the engine's error.
struct Expected {
    std::string value, doubled;
    long error = 0;
};

Expected ExpectedOf(const DeclaredType& type, const std::string& text) {
    if (type.dao == dao::dbText) return {text, ""};
    if (type.dao == dao::dbDate) {
        auto date = dao::JetDate::FromLiteral(text);
        if (!date) return {"", "", kNoValue};
        return {dao::Value::Date(*date).Text(), ""};
    }
    double x = 0;
    try {
        x = vb::CDbl(text);
        if (type.dao == dao::dbBoolean) return {vb::CStr(vb::CBool(text)), ""};
        switch (type.dao) {
        case dao::dbByte:
            x = static_cast<double>(vb::CLng(x));
            if (x < 0 || x > 255) vb::Raise(vb::err::Overflow);
            break;
        case dao::dbInteger: x = vb::CInt(x); break;
        case dao::dbLong: x = vb::CLng(x); break;
        case dao::dbCurrency: x = std::nearbyint(x * 10000) / 10000; break;
        case dao::dbSingle: return {vb::CStr(static_cast<float>(x)), vb::CStr(static_cast<float>(x) * 2.0)};
        default: break;
        }
    } catch (const vb::Error& error) {
        return {"", "", error.Number() == vb::err::TypeMismatch ? kNoValue : error.Number()};
    }
    return {vb::CStr(x), vb::CStr(x * 2)};
}

std::string Shown(const dao::Value& value) { return value.IsNull() ? "<Null>" : value.Text(); }
std::string Shown(const ado::Variant& value) { return value.IsNull() ? "<Null>" : value.ToString(); }

class ParameterTypes : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("parameters.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE One (ID LONG, R DOUBLE)", dao::dbFailOnError);
        for (const DeclaredType& type : kTypes)
            db->Execute(std::string("CREATE TABLE Store") + type.word + " (ID LONG, V " + type.field + ")", dao::dbFailOnError);
        db->Execute("INSERT INTO One VALUES (1, Null)", dao::dbFailOnError);
    }

    std::shared_ptr<ado::Connection> Provider() {
        if (!provider) provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return provider;
    }

    // What a road gives for `expression` (pv, or pv * 2) with pv declared `type` and given
    // `text`: the value as the program reads it, with the column's type (DAO's or ADO's).
    struct Outcome {
        std::string value;
        long type = 0;
        long error = 0;
    };

    struct Road {
        const char* name;
        std::function<void(ParameterTypes&, const DeclaredType&, const std::string& expression, const std::string& text,
                           Outcome&)>
            run;
    };

    static std::string Declared(const DeclaredType& type) { return std::string("PARAMETERS pv ") + type.word + "; "; }

    static void Read(dao::Recordset& rs, Outcome& out) {
        out.value = Shown(rs.Fields("V").GetValue());
        out.type = rs.Fields("V").Type();
    }

    static void Read(ado::Recordset& rs, Outcome& out) {
        out.value = Shown(rs.Fields()("V").Value());
        out.type = rs.Fields()("V").Type();
    }

    static std::vector<Road> Roads() {
        return {
            {"DAO saved QueryDef",
             [](ParameterTypes& t, const DeclaredType& type, const std::string& e, const std::string& text, Outcome& out) {
                 const std::string name = "qry" + std::to_string(++t.saved);
                 auto query = t.db->CreateQueryDef(name, Declared(type) + "SELECT " + e + " AS V FROM One");
                 query->Parameters()("pv") = dao::Value(text);
                 Read(*query->OpenRecordset(), out);
             }},
            {"DAO SQL with PARAMETERS",
             [](ParameterTypes& t, const DeclaredType& type, const std::string& e, const std::string& text, Outcome& out) {
                 auto query = t.db->CreateQueryDef("", Declared(type) + "SELECT " + e + " AS V FROM One");
                 query->Parameters()("pv") = dao::Value(text);
                 Read(*query->OpenRecordset(), out);
             }},
            {"DAO INSERT ... SELECT",
             [](ParameterTypes& t, const DeclaredType& type, const std::string& e, const std::string& text, Outcome& out) {
                 // Into a field of the declared type.
                 const std::string store = std::string("Store") + type.word;
                 auto query = t.db->CreateQueryDef("", Declared(type) + "INSERT INTO " + store + " (ID, V) SELECT ID, "
                                                           + e + " FROM One");
                 query->Parameters()("pv") = dao::Value(text);
                 query->Execute(dao::dbFailOnError);
                 auto rs = t.db->OpenRecordset("SELECT V FROM " + store);
                 if (rs->Eof()) out.value = "<no row>";
                 else Read(*rs, out);
                 t.db->Execute("DELETE FROM " + store);
             }},
            {"ADO Command with ? markers",
             [](ParameterTypes& t, const DeclaredType& type, const std::string& e, const std::string& text, Outcome& out) {
                 auto command = ado::Command::Create();
                 command->SetActiveConnection(t.Provider());
                 command->SetCommandText("SELECT " + daotest::Replaced(e, "pv", "?") + " AS V FROM One");
                 command->Parameters().Append(command->CreateParameter("pv", type.ado, ado::adParamInput, 50, text));
                 Read(*command->Execute(), out);
             }},
            {"ADO Command with PARAMETERS",
             [](ParameterTypes& t, const DeclaredType& type, const std::string& e, const std::string& text, Outcome& out) {
                 auto command = ado::Command::Create();
                 command->SetActiveConnection(t.Provider());
                 command->SetCommandText(Declared(type) + "SELECT " + e + " AS V FROM One");
                 command->Parameters().Append(command->CreateParameter("pv", type.ado, ado::adParamInput, 50, text));
                 Read(*command->Execute(), out);
             }},
        };
    }

    Outcome Run(const Road& road, const DeclaredType& type, const std::string& expression, const std::string& text) {
        Outcome out;
        out.error = daotest::EngineErrorOf([&] { road.run(*this, type, expression, text, out); }, provider);
        return out;
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int saved = 0;
};

TEST_F(ParameterTypes, EveryDeclaredTypeIsTakenWhenItsValueIsBound) {
    for (const Road& road : Roads()) {
        const bool ado = std::string(road.name).rfind("ADO", 0) == 0;
        for (const DeclaredType& type : kTypes) {
            for (const char* text : kTexts) {
                SCOPED_TRACE(std::string(road.name) + ": " + type.word + " given '" + text + "'");
                const Expected expected = ExpectedOf(type, text);
                const Outcome plain = Run(road, type, "pv", text);
                EXPECT_EQ(plain.error, expected.error);
                if (expected.error) continue;
                EXPECT_EQ(plain.value, expected.value);
                EXPECT_EQ(plain.type, ado ? type.ado : type.dao);
                if (!type.number) continue;
                const Outcome doubled = Run(road, type, "pv * 2", text);
                EXPECT_EQ(doubled.error, 0);
                EXPECT_EQ(doubled.value, expected.doubled);
            }
        }
    }
}

}  // namespace parametertypes
