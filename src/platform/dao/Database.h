#pragma once
// A DAO Database: one open database file, its TableDefs and QueryDefs, recordsets over tables,
// saved queries and Jet SQL, and Execute for action queries. Several Database objects may be
// open on one file at once; each has its own connection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Collection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/JetBackend.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

namespace dao {

class Database {
public:
    Database(std::shared_ptr<JetBackend> backend, std::string connect);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Name() const;
    const std::string& Connect() const { return connect_; }
    bool Updatable() const;
    std::string Version() const;

    // `source`: a table's name (default type table), a saved query's name or Jet SQL (default
    // type dynaset). Raises 3078 when the name is neither table nor query.
    std::shared_ptr<Recordset> OpenRecordset(const std::string& source, int type = 0,
                                             long options = 0);
    void Execute(const std::string& sql, long options = 0);
    long RecordsAffected() const { return recordsAffected_; }

    Collection<TableDef>& TableDefs();
    Collection<QueryDef>& QueryDefs();
    // With a name the query is saved (3012 when the name is taken); without, it is temporary.
    std::shared_ptr<QueryDef> CreateQueryDef(const std::string& name = {},
                                             const std::string& sql = {});
    void DeleteQueryDef(const std::string& name);
    // A table definition to append: here a link to a table of another database (set Connect to
    // ";DATABASE=path" and SourceTableName). Local tables are made with CREATE TABLE.
    std::shared_ptr<TableDef> CreateTableDef(const std::string& name, long attributes = 0,
                                             const std::string& sourceTableName = {},
                                             const std::string& connect = {});
    // Raises 3264 for a definition without a link, 3010 when the name is taken.
    void AppendTableDef(TableDef& table);
    // Transactions (DAO keeps them on the Workspace; here each database has its own).
    void BeginTrans() { Backend()->BeginTrans(); }
    void CommitTrans() { Backend()->CommitTrans(); }
    void Rollback();
    void NewPassword(const std::string& oldPassword, const std::string& newPassword);

    // Closes the database and every recordset opened on it.
    void Close();
    bool Closed() const { return !backend_; }

    // The engine, for the ADO provider that shares it.
    const std::shared_ptr<JetBackend>& Backend() const;

private:
    void CheckOpen() const;
    std::shared_ptr<Recordset> Track(std::shared_ptr<Recordset> recordset);
    void SchemaChanged();

    std::shared_ptr<JetBackend> backend_;
    std::string connect_;
    long recordsAffected_ = 0;
    std::optional<Collection<TableDef>> tableDefs_;
    std::optional<Collection<QueryDef>> queryDefs_;
    std::vector<std::weak_ptr<Recordset>> recordsets_;
};

}  // namespace dao
