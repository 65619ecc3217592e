#pragma once
// ADOX.Table: a table, view or system table of the catalog, with its columns, indexes and keys
// read from the provider when first asked for.
#include <memory>
#include <string>

#include "platform/ado/CatalogItems.h"
#include "platform/ado/Column.h"
#include "platform/ado/Index.h"
#include "platform/ado/Key.h"
#include "platform/ado/Variant.h"

namespace ado {

class Connection;

class Table {
public:
    // `schema`: the schema the table lives in, where the provider names one; its columns,
    // indexes and keys are read there, not from a table of the same name in another schema.
    Table(std::shared_ptr<Connection> connection, std::string name, std::string type, std::string schema = {});
    // Its collections read through this very object.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }
    // "TABLE", "VIEW", "SYSTEM TABLE", "ACCESS TABLE", "LINK" ... as the provider reports it.
    const std::string& Type() const { return type_; }
    const std::string& Schema() const { return schema_; }
    CatalogItems<Column>& Columns() { return columns_; }
    CatalogItems<Index>& Indexes() { return indexes_; }
    CatalogItems<Key>& Keys() { return keys_; }

private:
    void LoadColumns(Items<Column>& columns);
    void LoadIndexes(Items<Index>& indexes);
    void LoadKeys(Items<Key>& keys);
    // The schema restriction: Empty (every schema) where none is known.
    Variant SchemaRestriction() const;

    std::shared_ptr<Connection> connection_;
    std::string name_;
    std::string type_;
    std::string schema_;
    CatalogItems<Column> columns_;
    CatalogItems<Index> indexes_;
    CatalogItems<Key> keys_;
};

}  // namespace ado
