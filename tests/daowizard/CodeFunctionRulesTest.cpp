// The steps and recordset choices each DAO function allows, over the kind of object chosen and
// the find method, with ForwardOnly kept from FindFirst and from code 14 reading into an array.
#include "daowizard/CodeFunctionRules.h"

#include <gtest/gtest.h>

#include "naming/clsRecordset.h"

namespace {

enum class Kind { NativeTable, AttachedTable, PlainQuery, ParameterQuery };

qv::clsRecordset Chosen(Kind kind) {
    qv::clsRecordset r;
    r.iType(kind == Kind::PlainQuery || kind == Kind::ParameterQuery ? 1 : 0);
    r.Attached = kind == Kind::AttachedTable;
    r.HasParameters = kind == Kind::ParameterQuery;
    return r;
}

// Steps as "FDC" (fields, database options, code options; "-" for a step passed over), then the
// allowed choices as "TDSFQR" (table, dynaset, snapshot, forward-only, query group, fields
// group; "-" for one not allowed).
std::string Describe(const qv::StepRules& r) {
    std::string s;
    s += r.fieldsStep ? 'F' : '-';
    s += r.databaseOptionsStep ? 'D' : '-';
    s += r.codeOptionsStep ? 'C' : '-';
    s += ' ';
    s += r.table ? 'T' : '-';
    s += r.dynaset ? 'D' : '-';
    s += r.snapshot ? 'S' : '-';
    s += r.forwardOnly ? 'F' : '-';
    s += r.query ? 'Q' : '-';
    s += r.fields ? 'R' : '-';
    return s;
}

TEST(CodeFunctionRules, StepsAndChoicesByFunctionObjectAndFindMethod) {
    struct Case {
        int code;
        Kind kind;
        const char* method;
        bool arrayTarget;
        const char* expected;
    } cases[] = {
        {1, Kind::NativeTable, "", false, "FDC TD---R"},
        {1, Kind::AttachedTable, "", false, "FDC -D---R"},
        {1, Kind::PlainQuery, "", false, "FDC -D--QR"},
        {1, Kind::ParameterQuery, "", false, "FDC -D---R"},
        {2, Kind::NativeTable, "", false, "FDC ------"},
        // Find: Seek allows only Table; Query drops the query group; FindFirst never ForwardOnly.
        {9, Kind::NativeTable, "Seek", false, "FDC T----R"},
        {9, Kind::NativeTable, "FindFirst", false, "FDC -DS--R"},
        {9, Kind::PlainQuery, "FindFirst", false, "FDC -DS-QR"},
        {9, Kind::PlainQuery, "Query", false, "FDC -DSF-R"},
        {10, Kind::NativeTable, "FindFirst", false, "FDC -D---R"},
        {11, Kind::PlainQuery, "Query", false, "FDC -D---R"},
        {12, Kind::AttachedTable, "Seek", false, "-DC T-----"},
        {12, Kind::PlainQuery, "FindFirst", false, "-DC -D--Q-"},
        // Loops: code 14 into an array cannot come back from the last record forward-only.
        {13, Kind::NativeTable, "", false, "-DC TDSF--"},
        {14, Kind::PlainQuery, "", false, "FDC -DSFQR"},
        {14, Kind::PlainQuery, "", true, "FDC -DS-QR"},
        {18, Kind::ParameterQuery, "", false, "FDC -D---R"},
        {20, Kind::NativeTable, "", false, "-DC TD----"},
        {21, Kind::NativeTable, "", false, "FDC TDS--R"},
        {23, Kind::PlainQuery, "", false, "-DC -DS-Q-"},
        {25, Kind::ParameterQuery, "", false, "-D- ------"},
        {28, Kind::NativeTable, "", false, "F-- ------"},
        {31, Kind::PlainQuery, "", false, "F-- ------"},
        {0, Kind::NativeTable, "", false, "FDC ------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " " + c.method);
        qv::clsRecordset chosen = Chosen(c.kind);
        EXPECT_EQ(Describe(qv::CodeFunctionRules::For(c.code, chosen, c.method, c.arrayTarget)), c.expected);
    }
}

}  // namespace
