/*
 * Holds one query's SQL and description, and runs it through the backend. Parameters and fields
 * are looked up on first use and kept until SetSQL changes the text. OpenRecordset and Execute
 * both collect their values through Values, which refuses to go on while any is unset.
 */
#include "platform/dao/QueryDef.h"

#include "platform/dao/JetSql.h"
#include "platform/vb/Error.h"

namespace dao {

QueryDef::QueryDef(std::shared_ptr<JetBackend> backend, QueryInfo info, bool saved)
    : backend_(std::move(backend)), info_(std::move(info)), saved_(saved) {
    Describe();
}

void QueryDef::Describe() {
    parameters_.reset();
    fields_.reset();
}

Collection<Parameter>& QueryDef::Parameters() {
    // The collection holds the values the caller has set, so it is built once and reused;
    // rebuilding it would lose them.
    if (!parameters_) {
        std::vector<ParameterInfo> all = info_.parameters;
        if (!info_.sql.empty()) {
            try {
                // If this throws, `all` still holds the declared parameters, as the assignment
                // never took place.
                all = backend_->QueryParameters(info_.sql);
            } catch (const vb::Error&) {
                // A statement the engine cannot read keeps the parameters it declares.
            }
        }
        parameters_.emplace();
        for (const auto& p : all) parameters_->Add(std::make_shared<Parameter>(p.name, p.type));
    }
    return *parameters_;
}

void QueryDef::SetSQL(const std::string& sql) {
    QueryInfo info = info_;
    info.sql = sql;
    info.type = JetSql::QueryType(sql);
    info.parameters = JetSql::Parameters(sql);
    if (saved_) {
        // Saving comes before info_ is touched, so a save that throws leaves this object with its
        // old SQL. The query is then read back to take over what the backend recorded for it.
        backend_->SaveQuery(info);
        for (const auto& q : backend_->Queries())
            if (EqualsNoCase(q.name, info.name)) info = q;
    }
    info_ = std::move(info);
    // Drops parameters along with their values, and fields; references handed out earlier are no
    // longer valid.
    Describe();
}

bool QueryDef::ReturnsRecords() const {
    return info_.type == dbQSelect || info_.type == dbQSetOperation || info_.type == dbQCrosstab;
}

const Collection<Field>& QueryDef::Fields() {
    if (!fields_) {
        fields_.emplace();
        // A query that returns no records gets an empty collection, without asking the backend.
        if (ReturnsRecords()) {
            long ordinal = 0;
            for (const auto& f : backend_->QueryFields(info_.sql))
                fields_->Add(std::make_shared<Field>(f, ordinal++));
        }
    }
    return *fields_;
}

ParameterValues QueryDef::Values() {
    ParameterValues values;
    long missing = 0;
    for (const auto& p : Parameters()) {
        // Counts every unset parameter before raising: with three parameters and one set, the
        // error carries "2".
        if (p->GetValue().IsEmpty()) ++missing;
        values.push_back({p->Name(), p->GetValue()});
    }
    if (missing) RaiseJet(err::TooFewParameters, std::to_string(missing));
    return values;
}

std::shared_ptr<Recordset> QueryDef::OpenRecordset(int type, long options) {
    if (!ReturnsRecords()) RaiseJet(err::InvalidOperation);
    if (type == dbOpenTable) RaiseJet(err::InvalidArgument);
    Recordset::Source source{false, info_.sql, Values(), info_.name};
    // A type of 0 opens a dynaset.
    return std::make_shared<Recordset>(backend_, std::move(source), type ? type : dbOpenDynaset,
                                       options);
}

long QueryDef::Execute(long /*options*/) {
    return backend_->Execute(info_.sql, Values());
}

}  // namespace dao
