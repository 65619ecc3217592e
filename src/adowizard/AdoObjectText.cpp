/*
 * Fetches the SQL text of a view or procedure by the route that suits the provider.
 * RecordsetSQLGet sends SQL Server providers to a query on the system tables and others to the
 * provider's schema rowsets, and turns an error on either route into an empty string.
 */
#include "adowizard/AdoObjectText.h"

#include "adowizard/AdoTableReader.h"

#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Items.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaValues.h"

namespace qv::AdoObjectText {

namespace {

// Doubling the quotes keeps a name from ending the literal early: O'Brien becomes 'O''Brien'.
std::string StringLiteral(const std::string& text) {
    std::string literal = "'";
    for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

std::string ServerText(const std::shared_ptr<ado::Connection>& connection, const std::string& name) {
    auto rows = ado::Recordset::Create();
    rows->Open(CommentsQuery(name), connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    std::string text;
    if (rows->Eof()) return text;
    // Objects of different owners can share a name. The query sorts by id, so the first row's id
    // picks one object, and rows with another id are left out of the text.
    const std::string id = rows->Fields()("SPID").Value().ToString();
    for (; !rows->Eof(); rows->MoveNext())
        if (rows->Fields()("SPID").Value().ToString() == id) text += rows->Fields()("SPText").Value().ToString();
    return text;
}

// The text of the catalog's view or procedure `name`, its definition in the provider's list
// restricted to that name (the whole catalog would list every object of the kind first, for each
// function written); 3265 when there is none, as the catalog raises.
std::string Definition(const std::shared_ptr<ado::Connection>& connection, long schema, const char* column,
                       const std::string& name) {
    auto rows = connection->OpenSchema(schema, AdoTableReader::ObjectRestrictions(*connection, name));
    // RecordsetSQLGet catches this, so its caller gets "" for an unknown object.
    if (rows->Eof()) ado::RaiseItemNotFound();
    return ado::TextOf(*rows, column);
}

std::string CatalogText(const std::shared_ptr<ado::Connection>& connection, const clsRecordset& rs) {
    if (rs.iType() == 1) return Definition(connection, ado::adSchemaViews, "VIEW_DEFINITION", rs.ObjectText());
    if (rs.iType() == 2) return Definition(connection, ado::adSchemaProcedures, "PROCEDURE_DEFINITION", rs.sName());
    return {};
}

}  // namespace

std::string CommentsQuery(const std::string& name) {
    // The sort by colid matters because the pieces are joined with nothing between them, and a
    // break can fall in the middle of a word.
    return "SELECT sysobjects.id AS SPID, sysobjects.name AS SPName, syscomments.text AS SPText "
           "FROM sysobjects INNER JOIN syscomments ON sysobjects.id = syscomments.id "
           "WHERE sysobjects.name = " + StringLiteral(name) + " ORDER BY sysobjects.id, syscomments.colid";
}

std::string RecordsetSQLGet(const std::shared_ptr<ado::Connection>& connection, const clsRecordset& rs) {
    try {
        const std::string provider = connection->Provider();
        // Only these two exact names take the server route; SQL Server reached through ODBC, for
        // example, goes to the schema rowsets.
        if (provider == "SQLOLEDB.1" || provider == "SQLOLEDB") return ServerText(connection, rs.sName());
        return CatalogText(connection, rs);
    } catch (...) {
        return {};
    }
}

}  // namespace qv::AdoObjectText
