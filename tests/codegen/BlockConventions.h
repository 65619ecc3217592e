#pragma once
// The convention the code-block tests generate under besides the default one: every name the
// blocks take from a convention visibly does (the SQL variable is strSQL$, a local variable has
// the prefix l_, objects are named oXObj, recordsets dao_rs or ado_rs, Field objects dfXFld).
#include <functional>
#include <memory>
#include <string>

#include "naming/NamingTestConventions.h"

namespace qv::test {

inline std::unique_ptr<clsNaming> BlockConvention() {
    auto naming = test::SecondConvention();
    naming->PrefixLocal = "l_";
    naming->PrefixModule = "m_";
    naming->PrefixGlobal = "g_";
    naming->FieldMap.Add("DAO.dbText", "String");
    naming->FieldMap.Add("DAO.dbLong", "Long");
    naming->FieldMap.Add("DAO.dbCurrency", "Currency");
    naming->FieldMap.Add("DAO.dbInteger", "Integer");
    naming->FieldMap.Add("DAO.dbDate", "Date");
    naming->FieldMap.Add("DAO.dbMemo", "String");
    naming->FieldMap.Add("DAO.dbBoolean", "Boolean");
    naming->FieldMap.Add("DAO.dbDouble", "Double");
    naming->FieldMap.Add("DAO.dbSingle", "Single");
    naming->FieldMap.Add("DAO.dbByte", "Byte");
    naming->FieldMap.Add("DAO.dbLongBinary", "Object");
    naming->FieldMap.Add("ADODB.adCurrency", "Currency");
    naming->FieldMap.Add("ADODB.adSmallInt", "Integer");
    test::AddRule(naming->Variables, "Array", "arr");
    test::AddRule(naming->Variables, "UDT", "typ");
    test::AddRule(naming->Variables, "Class", "c");
    test::AddRule(naming->Variables, "Object", "obj");
    test::AddRule(naming->Objects, "DAO.Recordset", "dao_rs");
    test::AddRule(naming->Objects, "DAO.Field", "df", "Fld");
    return naming;
}

// Runs `generate` under the default convention and then under BlockConvention, with the suffix
// of the golden file of each (".default.txt", ".second.txt").
inline void UnderBothConventions(const std::function<void(const std::string& suffix)>& generate) {
    {
        ScopedNaming naming(DefaultConvention());
        generate(".default.txt");
    }
    ScopedNaming naming(BlockConvention());
    generate(".second.txt");
}

}  // namespace qv::test
