#pragma once
// A DAO QueryDef: a saved query (or a temporary one, without a name) with its Jet SQL kept as
// written, its type, its PARAMETERS and their values, the fields it returns and its dates.
#include <memory>
#include <optional>
#include <string>

#include "platform/dao/Collection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Field.h"
#include "platform/dao/JetBackend.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/Recordset.h"

namespace dao {

class QueryDef {
public:
    QueryDef(std::shared_ptr<JetBackend> backend, QueryInfo info, bool saved);

    const std::string& Name() const { return info_.name; }
    const std::string& SQL() const { return info_.sql; }
    // Replaces the SQL; a saved query is written at once and its LastUpdated moves on.
    void SetSQL(const std::string& sql);
    int Type() const { return info_.type; }
    double DateCreated() const { return info_.dateCreated; }
    double LastUpdated() const { return info_.lastUpdated; }
    bool Updatable() const { return !backend_->ReadOnly(); }
    bool ReturnsRecords() const;
    // Every parameter the query asks for (see JetBackend::QueryParameters), read when first
    // asked for.
    Collection<Parameter>& Parameters();
    const Collection<Field>& Fields();

    // Raises 3061 while a parameter has no value.
    std::shared_ptr<Recordset> OpenRecordset(int type = dbOpenDynaset, long options = 0);
    long Execute(long options = 0);
    void Close() {}

private:
    void Describe();
    ParameterValues Values();

    std::shared_ptr<JetBackend> backend_;
    QueryInfo info_;
    bool saved_;
    std::optional<Collection<Parameter>> parameters_;
    std::optional<Collection<Field>> fields_;
};

}  // namespace dao
