#pragma once
// ADOX.Catalog: the tables, views and procedures of a connection, read from its schema rowsets.
#include <memory>

#include "platform/ado/CatalogItems.h"
#include "platform/ado/CatalogObject.h"
#include "platform/ado/Table.h"

namespace ado {

class Catalog {
public:
    std::shared_ptr<Connection> ActiveConnection() const { return connection_; }
    // The catalog works on an open connection; 3709 otherwise.
    void SetActiveConnection(std::shared_ptr<Connection> connection);

    CatalogItems<Table>& Tables() { return tables_; }
    CatalogItems<View>& Views() { return views_; }
    CatalogItems<Procedure>& Procedures() { return procedures_; }

private:
    std::shared_ptr<Connection> connection_;
    CatalogItems<Table> tables_;
    CatalogItems<View> views_;
    CatalogItems<Procedure> procedures_;
};

}  // namespace ado
