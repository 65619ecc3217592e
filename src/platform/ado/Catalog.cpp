/*
 * Fills a catalog's three collections from the schema rowsets of one open connection.
 * SetActiveConnection only installs loaders; CatalogItems runs a loader when its collection is
 * first used or refreshed, so no rowset is read while the connection is being set. A loader walks
 * its rowset and appends one object per row, and a view or procedure row becomes a CatalogObject
 * whose Command is bound to that same connection.
 */
#include "platform/ado/Catalog.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaValues.h"

namespace ado {

namespace {

// Reads the named objects of rowset `schema` (name and text columns) into `items`.
void LoadNamed(const std::shared_ptr<Connection>& connection, long schema, const char* nameColumn,
               const char* textColumn, Items<CatalogObject>& items) {
    auto rows = connection->OpenSchema(schema);
    for (; !rows->Eof(); rows->MoveNext())
        items.Append(std::make_shared<CatalogObject>(connection, TextOf(*rows, nameColumn), TextOf(*rows, textColumn)));
}

}  // namespace

void Catalog::SetActiveConnection(std::shared_ptr<Connection> connection) {
    if (!connection || connection->State() != adStateOpen)
        vb::Raise(adErrInvalidConnection,
                  "Operation is not allowed on an object referencing a closed or invalid connection.",
                  "ADOX.Catalog");
    // Copied rather than moved, because the three loaders below capture the same pointer and so
    // keep the connection alive. Assigning new CatalogItems also drops whatever was loaded from
    // the previous connection.
    connection_ = connection;
    tables_ = CatalogItems<Table>([connection](Items<Table>& tables) {
        auto rows = connection->OpenSchema(adSchemaTables);
        for (; !rows->Eof(); rows->MoveNext())
            tables.Append(std::make_shared<Table>(connection, TextOf(*rows, "TABLE_NAME"), TextOf(*rows, "TABLE_TYPE"),
                                                  TextOf(*rows, "TABLE_SCHEMA")));
    });
    views_ = CatalogItems<View>([connection](Items<View>& views) {
        LoadNamed(connection, adSchemaViews, "TABLE_NAME", "VIEW_DEFINITION", views);
    });
    procedures_ = CatalogItems<Procedure>([connection](Items<Procedure>& procedures) {
        LoadNamed(connection, adSchemaProcedures, "PROCEDURE_NAME", "PROCEDURE_DEFINITION", procedures);
    });
}

CatalogObject::CatalogObject(std::shared_ptr<Connection> connection, std::string name, std::string text)
    : name_(std::move(name)), command_(ado::Command::Create()) {
    command_->SetActiveConnection(std::move(connection));
    command_->SetCommandText(std::move(text));
    command_->SetCommandType(adCmdText);
}

}  // namespace ado
