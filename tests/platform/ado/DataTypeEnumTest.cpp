/*
 * Checks the tables that translate between type systems: ADO codes to their names, ODBC types to
 * ADO types, and declared SQLite types to an ADO type with its size. A last test converts text to
 * wide characters and back.
 */
#include "platform/ado/DataTypeEnum.h"

#include <gtest/gtest.h>

#include "platform/ado/OdbcTypes.h"
#include "platform/ado/SqliteTypes.h"

#include <sqlext.h>

namespace {

TEST(DataTypeEnum, NamesTheCodesAsAdoDoes) {
    struct Case { long code; const char* name; };
    for (Case c : {Case{0, "adEmpty"}, Case{3, "adInteger"}, Case{11, "adBoolean"}, Case{72, "adGUID"},
                   Case{131, "adNumeric"}, Case{135, "adDBTimeStamp"}, Case{202, "adVarWChar"},
                   Case{205, "adLongVarBinary"}, Case{8192, "adArray"}, Case{16384, "adByRef"}})
        EXPECT_EQ(ado::DataTypeName(c.code), c.name) << c.code;
    // A code without a name gives an empty string rather than an error.
    EXPECT_EQ(ado::DataTypeName(1), "");
    EXPECT_EQ(ado::DataTypeName(999), "");
}

TEST(DataTypeEnum, OdbcTypesMapAsTheProviderForOdbcMapsThem) {
    struct Case { SQLSMALLINT sqlType; bool isUnsigned; long ado; };
    // The sign matters for integers: SQL_INTEGER becomes adInteger or adUnsignedInt. SQL_FLOAT is
    // a double in ODBC, so only SQL_REAL maps to adSingle.
    for (Case c : {Case{SQL_VARCHAR, false, ado::adVarChar}, Case{SQL_WVARCHAR, false, ado::adVarWChar},
                   Case{SQL_WLONGVARCHAR, false, ado::adLongVarWChar}, Case{SQL_INTEGER, false, ado::adInteger},
                   Case{SQL_INTEGER, true, ado::adUnsignedInt}, Case{SQL_TINYINT, true, ado::adUnsignedTinyInt},
                   Case{SQL_DECIMAL, false, ado::adNumeric}, Case{SQL_FLOAT, false, ado::adDouble},
                   Case{SQL_REAL, false, ado::adSingle}, Case{SQL_BIT, false, ado::adBoolean},
                   Case{SQL_TYPE_TIMESTAMP, false, ado::adDBTimeStamp}, Case{SQL_LONGVARBINARY, false, ado::adLongVarBinary},
                   Case{SQL_GUID, false, ado::adGUID}})
        EXPECT_EQ(ado::OdbcTypes::ToAdo(c.sqlType, c.isUnsigned), c.ado) << c.sqlType;
}

TEST(DataTypeEnum, SqliteDeclaredTypesMapToTypeAndSize) {
    struct Case { const char* declared; long type; long size; };
    // A length in brackets becomes the size for character types, 160 for NVARCHAR(160), but
    // numeric(10,2) gives a fixed 19. Unbounded text has 2^30 - 1 characters and a blob 2^31 - 1
    // bytes. The lower-case entry shows that case is ignored.
    for (Case c : {Case{"NVARCHAR(160)", ado::adVarWChar, 160}, Case{"INTEGER", ado::adInteger, 4},
                   Case{"numeric(10,2)", ado::adNumeric, 19}, Case{"DATETIME", ado::adDate, 8},
                   Case{"TEXT", ado::adLongVarWChar, 1073741823}, Case{"BLOB", ado::adLongVarBinary, 2147483647},
                   Case{"CHAR(3)", ado::adWChar, 3}, Case{"BIGINT", ado::adBigInt, 8}, Case{"YESNO", ado::adBoolean, 2}}) {
        EXPECT_EQ(ado::SqliteTypes::FromDeclared(c.declared).type, c.type) << c.declared;
        EXPECT_EQ(ado::SqliteTypes::FromDeclared(c.declared).definedSize, c.size) << c.declared;
    }
}

TEST(DataTypeEnum, WideTextRoundTripsEveryAnsiCharacter) {
    std::string all;
    // Zero is left out, so the string holds the 255 byte values from 1 to 255.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    auto wide = ado::OdbcTypes::Wide(all);
    EXPECT_EQ(ado::OdbcTypes::Ansi(wide.data(), wide.size()), all);
}

}  // namespace
