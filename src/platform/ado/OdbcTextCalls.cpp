/*
 * Carries text between ANSI strings and an ODBC driver, picking the wide or the narrow entry point
 * for each call. The choice rests on wide_, which is fixed at construction, so DriverIsWide has to
 * be asked on a connected handle before the object is built from its answer. Text going in is
 * converted to a local buffer that lives until the driver returns; text coming out lands in a
 * zeroed stack buffer, is cut to its reported length by Held and is converted back. Methods
 * returning SQLRETURN pass the driver's code on unchanged, while ColumnText and Info turn a
 * failure into an empty string.
 */
#include "platform/ado/OdbcTextCalls.h"

#include <dlfcn.h>
#include <ltdl.h>
#include <sqlext.h>

#include <algorithm>

#include "platform/ado/OdbcTypes.h"
#include "platform/vb/CodePage.h"

namespace ado {

namespace {

// The column-name pattern left out of SQLColumns and SQLProcedureColumns.
SQLWCHAR* const kNoWideName = nullptr;
// The narrow counterpart. A null pattern with length 0 puts no restriction on the column name, so
// the columns of the named object are all listed.
SQLCHAR* const kNoName = nullptr;

// A text argument in UTF-16, for the wide calls.
class WideArgument {
public:
    explicit WideArgument(const std::string& ansi) : given_(!ansi.empty()), text_(OdbcTypes::Wide(ansi)) {}
    // Null and an empty string differ to ODBC: an empty catalog or schema asks for objects that
    // have none, while null leaves that name unrestricted.
    SQLWCHAR* data() { return given_ ? text_.data() : nullptr; }
    // Counts UTF-16 units, not bytes: "Größe" gives 5 here but 7 in NarrowArgument, where ö and ß
    // take two bytes each.
    SQLSMALLINT length() const { return given_ ? static_cast<SQLSMALLINT>(text_.size()) : 0; }

private:
    bool given_;
    std::basic_string<SQLWCHAR> text_;
};

// A text argument in UTF-8, for the narrow calls of a driver without wide ones.
class NarrowArgument {
public:
    explicit NarrowArgument(const std::string& ansi) : given_(!ansi.empty()), text_(vb::AnsiToUtf8(ansi)) {}
    SQLCHAR* data() { return given_ ? reinterpret_cast<SQLCHAR*>(text_.data()) : nullptr; }
    SQLSMALLINT length() const { return given_ ? static_cast<SQLSMALLINT>(text_.size()) : 0; }

private:
    bool given_;
    std::string text_;
};

// A catalog function of a catalog, a schema and an object name, and the arguments after them.
template <class Argument, class Function, class... After>
SQLRETURN CatalogCall(Function function, SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                      const std::string& name, After... after) {
    // Named locals keep the converted texts alive until the function returns; the pointers handed
    // over point into them. The explicit lengths mean the driver does not have to look for a
    // terminator.
    Argument c(catalog), s(schema), n(name);
    return function(statement, c.data(), c.length(), s.data(), s.length(), n.data(), n.length(), after...);
}

template <class Argument, class Function>
SQLRETURN TablesCall(Function function, SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                     const std::string& table, const std::string& types) {
    // The type list follows the three names as a fourth text argument. It is held here because
    // CatalogCall receives only its pointer and length, and it outlives that nested call.
    Argument kinds(types);
    return CatalogCall<Argument>(function, statement, catalog, schema, table, kinds.data(), kinds.length());
}

// The text of a buffer of `capacity` units that the driver says holds `length` of them.
size_t Held(SQLLEN length, size_t capacity) {
    // A driver reports the full length even when it had to cut the text, so the result is capped
    // at the buffer less its terminator: 600 reported for 512 units gives 511. A negative length,
    // such as SQL_NO_TOTAL, gives 0.
    return std::min<size_t>(static_cast<size_t>(std::max<SQLLEN>(length, 0)), capacity - 1);
}

std::string FromUtf8(const SQLCHAR* text, size_t length) {
    return vb::Utf8ToAnsi(std::string(reinterpret_cast<const char*>(text), length));
}

}  // namespace

bool OdbcTextCalls::DriverIsWide(SQLHDBC dbc) {
    // unixODBC loads a driver with libltdl and gives that handle for SQL_DRIVER_HLIB.
    SQLHANDLE library = nullptr;
    // The narrow SQLGetInfo serves here whatever the driver is, since the item is a handle and not
    // text.
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DRIVER_HLIB, &library, sizeof library, nullptr)) || !library) return true;
    const auto driver = static_cast<lt_dlhandle>(library);
    void* narrow = lt_dlsym(driver, "SQLExecDirect");
    // Without a narrow function of that name there is nothing to fall back on, so the wide route
    // is kept.
    if (!narrow) return true;
    void* wide = lt_dlsym(driver, "SQLExecDirectW");
    if (!wide) return false;
    // A wide function found in a library the driver loads is not the driver's own.
    Dl_info wideOwner{}, narrowOwner{};
    // The base address identifies the library that holds each function. If SQLExecDirect lies in
    // the driver but SQLExecDirectW in a driver manager it links to, the bases differ and the
    // driver counts as narrow. When either owner cannot be found, the answer stays wide.
    if (!dladdr(wide, &wideOwner) || !dladdr(narrow, &narrowOwner)) return true;
    return wideOwner.dli_fbase == narrowOwner.dli_fbase;
}

template <class WideFunction, class NarrowFunction>
SQLRETURN OdbcTextCalls::CommandCall(WideFunction wideFunction, NarrowFunction narrowFunction, SQLHSTMT statement,
                                     const std::string& text) const {
    // Both branches convert into a writable local, because the ODBC functions take a non-const
    // pointer. Command lengths are SQLINTEGER, unlike the SQLSMALLINT lengths of catalog names, so
    // long commands fit.
    if (wide_) {
        std::basic_string<SQLWCHAR> command = OdbcTypes::Wide(text);
        return wideFunction(statement, command.data(), static_cast<SQLINTEGER>(command.size()));
    }
    std::string utf8 = vb::AnsiToUtf8(text);
    return narrowFunction(statement, reinterpret_cast<SQLCHAR*>(utf8.data()), static_cast<SQLINTEGER>(utf8.size()));
}

SQLRETURN OdbcTextCalls::ExecDirect(SQLHSTMT statement, const std::string& text) const {
    return CommandCall(SQLExecDirectW, SQLExecDirect, statement, text);
}

SQLRETURN OdbcTextCalls::Prepare(SQLHSTMT statement, const std::string& text) const {
    return CommandCall(SQLPrepareW, SQLPrepare, statement, text);
}

SQLRETURN OdbcTextCalls::Tables(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                const std::string& table, const std::string& types) const {
    // SQLTables reads catalog, schema and table as search patterns, in which % and _ are
    // wildcards; SQLPrimaryKeys and SQLStatistics take plain names.
    if (wide_) return TablesCall<WideArgument>(SQLTablesW, statement, catalog, schema, table, types);
    return TablesCall<NarrowArgument>(SQLTables, statement, catalog, schema, table, types);
}

SQLRETURN OdbcTextCalls::Columns(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                 const std::string& table) const {
    if (wide_)
        return CatalogCall<WideArgument>(SQLColumnsW, statement, catalog, schema, table, kNoWideName, SQLSMALLINT{0});
    return CatalogCall<NarrowArgument>(SQLColumns, statement, catalog, schema, table, kNoName, SQLSMALLINT{0});
}

SQLRETURN OdbcTextCalls::PrimaryKeys(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                     const std::string& table) const {
    if (wide_) return CatalogCall<WideArgument>(SQLPrimaryKeysW, statement, catalog, schema, table);
    return CatalogCall<NarrowArgument>(SQLPrimaryKeys, statement, catalog, schema, table);
}

SQLRETURN OdbcTextCalls::Statistics(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                    const std::string& table) const {
    // Asks for unique and non-unique indexes alike, and for cardinality and page counts only if
    // the driver has them readily at hand. The typed constants give CatalogCall arguments of the
    // type ODBC declares.
    const SQLUSMALLINT unique = SQL_INDEX_ALL, accuracy = SQL_QUICK;
    if (wide_) return CatalogCall<WideArgument>(SQLStatisticsW, statement, catalog, schema, table, unique, accuracy);
    return CatalogCall<NarrowArgument>(SQLStatistics, statement, catalog, schema, table, unique, accuracy);
}

SQLRETURN OdbcTextCalls::Procedures(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                    const std::string& procedure) const {
    if (wide_) return CatalogCall<WideArgument>(SQLProceduresW, statement, catalog, schema, procedure);
    return CatalogCall<NarrowArgument>(SQLProcedures, statement, catalog, schema, procedure);
}

SQLRETURN OdbcTextCalls::ProcedureColumns(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                                          const std::string& procedure) const {
    if (wide_)
        return CatalogCall<WideArgument>(SQLProcedureColumnsW, statement, catalog, schema, procedure, kNoWideName,
                                         SQLSMALLINT{0});
    return CatalogCall<NarrowArgument>(SQLProcedureColumns, statement, catalog, schema, procedure, kNoName,
                                       SQLSMALLINT{0});
}

SQLRETURN OdbcTextCalls::DescribeColumn(SQLHSTMT statement, SQLUSMALLINT column, std::string& name,
                                        SQLSMALLINT& sqlType, SQLULEN& size, SQLSMALLINT& digits,
                                        SQLSMALLINT& nullable) const {
    // Stays 0 if the call fails without writing it, which leaves `name` empty. The caller has to
    // check the returned code before using the other outputs.
    SQLSMALLINT length = 0;
    SQLRETURN rc;
    if (wide_) {
        SQLWCHAR text[512] = {};
        // SQLDescribeColW takes and reports its name length in characters, so std::size is passed
        // and `length` goes to Held undivided.
        rc = SQLDescribeColW(statement, column, text, static_cast<SQLSMALLINT>(std::size(text)), &length, &sqlType,
                             &size, &digits, &nullable);
        name = OdbcTypes::Ansi(text, Held(length, std::size(text)));
    } else {
        SQLCHAR text[1024] = {};
        rc = SQLDescribeCol(statement, column, text, static_cast<SQLSMALLINT>(std::size(text)), &length, &sqlType,
                            &size, &digits, &nullable);
        name = FromUtf8(text, Held(length, std::size(text)));
    }
    return rc;
}

std::string OdbcTextCalls::ColumnText(SQLHSTMT statement, SQLUSMALLINT column, SQLUSMALLINT attribute) const {
    SQLSMALLINT bytes = 0;
    if (wide_) {
        SQLWCHAR text[512] = {};
        if (!SQL_SUCCEEDED(SQLColAttributeW(statement, column, attribute, text, sizeof text, &bytes, nullptr))) return {};
        // SQLColAttributeW measures its buffer and result in bytes, unlike SQLDescribeColW. With a
        // two-byte SQLWCHAR, a four-letter table name reports 8 and is read as 4 units.
        return OdbcTypes::Ansi(text, Held(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), std::size(text)));
    }
    SQLCHAR text[1024] = {};
    if (!SQL_SUCCEEDED(SQLColAttribute(statement, column, attribute, text, sizeof text, &bytes, nullptr))) return {};
    return FromUtf8(text, Held(bytes, std::size(text)));
}

std::string OdbcTextCalls::Info(SQLHDBC dbc, SQLUSMALLINT item) const {
    SQLSMALLINT bytes = 0;
    if (wide_) {
        SQLWCHAR value[512] = {};
        // Sizes are in bytes here too, hence sizeof for the buffer and the division before Held.
        // Only items whose value is a character string fit this method, as the result is decoded
        // as text.
        if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, item, value, sizeof value, &bytes))) return {};
        return OdbcTypes::Ansi(value, Held(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), std::size(value)));
    }
    SQLCHAR value[1024] = {};
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, item, value, sizeof value, &bytes))) return {};
    return FromUtf8(value, Held(bytes, std::size(value)));
}

SQLRETURN OdbcTextCalls::Diagnostic(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, std::string& state,
                                    SQLINTEGER& native, std::string& message) const {
    SQLSMALLINT length = 0;
    SQLRETURN rc;
    if (wide_) {
        // An SQLSTATE is five characters, and the sixth unit holds the terminator. No length is
        // reported for it, so the five are taken as a fixed count.
        SQLWCHAR code[6] = {};
        SQLWCHAR text[2048] = {};
        // The message length is counted in characters, as in SQLDescribeColW, and a message longer
        // than the buffer is cut by Held to 2047 units.
        rc = SQLGetDiagRecW(handleType, handle, record, code, &native, text, static_cast<SQLSMALLINT>(std::size(text)),
                            &length);
        state = OdbcTypes::Ansi(code, 5);
        message = OdbcTypes::Ansi(text, Held(length, std::size(text)));
    } else {
        SQLCHAR code[6] = {};
        SQLCHAR text[4096] = {};
        rc = SQLGetDiagRec(handleType, handle, record, code, &native, text, static_cast<SQLSMALLINT>(std::size(text)),
                           &length);
        state = FromUtf8(code, 5);
        message = FromUtf8(text, Held(length, std::size(text)));
    }
    return rc;
}

}  // namespace ado
