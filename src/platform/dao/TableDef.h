#pragma once
// A DAO TableDef: a table's name, attributes and dates, its Fields and Indexes, and the
// "Description" property. The schema is read when first asked for.
#include <memory>
#include <optional>
#include <string>

#include "platform/dao/Collection.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/JetBackend.h"

namespace dao {

class TableDef {
public:
    TableDef(std::shared_ptr<JetBackend> backend, std::string name);
    // A new definition not yet appended to the database (Database::CreateTableDef).
    TableDef(std::shared_ptr<JetBackend> backend, TableInfo pending);

    const std::string& Name() const { return name_; }
    long Attributes();
    std::string Connect();
    std::string SourceTableName();
    double DateCreated();
    double LastUpdated();
    // Rows in the table.
    long RecordCount();
    const Collection<Field>& Fields();
    const Collection<Index>& Indexes();
    // A named property: "Name", "Attributes", "Description" (3270 when the table has none), ...
    Value Properties(const std::string& name);
    void SetDescription(const std::string& text);
    // Settable until the definition is appended; 3219 afterwards.
    void SetConnect(const std::string& connect);
    void SetSourceTableName(const std::string& name);
    void SetAttributes(long attributes);
    bool Appended() const { return appended_; }
    void MarkAppended() { appended_ = true; }

private:
    const TableInfo& Info();
    // The full description once read, else the table's summary (no fields, indexes, dates).
    const TableInfo& Summary();

    std::shared_ptr<JetBackend> backend_;
    std::string name_;
    std::optional<TableInfo> info_;
    std::optional<TableInfo> summary_;
    bool appended_ = true;
    Collection<Field> fields_;
    Collection<Index> indexes_;
};

}  // namespace dao
