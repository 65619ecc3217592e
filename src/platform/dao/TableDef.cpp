/*
 * Answers questions about one table from a description read through the backend on demand and then
 * kept. Attributes alone can be served by the lighter summary; the other schema getters load the
 * full description, which also fills the field and index collections. A definition not yet
 * appended carries its description from the start, and only then do the setters accept changes.
 */
#include "platform/dao/TableDef.h"

namespace dao {

TableDef::TableDef(std::shared_ptr<JetBackend> backend, std::string name)
    : backend_(std::move(backend)), name_(std::move(name)) {}

// Members are initialised in the order the class declares them, so name_ is copied before
// `pending` is moved into info_; declaring info_ first would leave an emptied name to copy.
TableDef::TableDef(std::shared_ptr<JetBackend> backend, TableInfo pending)
    : backend_(std::move(backend)), name_(pending.name), info_(std::move(pending)), appended_(false) {}

void TableDef::SetConnect(const std::string& connect) {
    // Past this check info_ is set, since only the constructor taking a pending description leaves
    // appended_ false.
    if (appended_) RaiseJet(err::InvalidOperation);
    info_->connect = connect;
}

void TableDef::SetSourceTableName(const std::string& name) {
    if (appended_) RaiseJet(err::InvalidOperation);
    info_->sourceTableName = name;
}

void TableDef::SetAttributes(long attributes) {
    if (appended_) RaiseJet(err::InvalidOperation);
    info_->attributes = attributes;
}

const TableInfo& TableDef::Info() {
    if (!info_) {
        info_ = backend_->Table(name_);
        long ordinal = 0;
        // Ordinals count from 0 in the order the backend lists the fields.
        for (const auto& f : info_->fields) fields_.Add(std::make_shared<Field>(f, ordinal++));
        for (const auto& i : info_->indexes) indexes_.Add(std::make_shared<Index>(i));
    }
    return *info_;
}

const TableInfo& TableDef::Summary() {
    // The full description wins once there is one, so a pending definition shows the attributes
    // set on it.
    if (info_) return *info_;
    if (!summary_) summary_ = backend_->TableSummary(name_);
    return *summary_;
}

long TableDef::Attributes() { return Summary().attributes; }
std::string TableDef::Connect() { return Info().connect; }
std::string TableDef::SourceTableName() { return Info().sourceTableName; }
double TableDef::DateCreated() { return Info().dateCreated; }
double TableDef::LastUpdated() { return Info().lastUpdated; }

long TableDef::RecordCount() {
    // Reads the whole table on each call and keeps no count, so the cost grows with the rows.
    RowSet rows = backend_->ReadTable(name_);
    rows.FetchAll();
    return static_cast<long>(rows.rows.size());
}

const Collection<Field>& TableDef::Fields() {
    // Called for its side effect: fields_ is empty until the description has been read.
    Info();
    return fields_;
}

const Collection<Index>& TableDef::Indexes() {
    Info();
    return indexes_;
}

Value TableDef::Properties(const std::string& name) {
    const TableInfo& info = Info();
    if (EqualsNoCase(name, "Name")) return Value(info.name);
    if (EqualsNoCase(name, "Attributes")) return Value(info.attributes);
    if (EqualsNoCase(name, "Connect")) return Value(info.connect);
    if (EqualsNoCase(name, "SourceTableName")) return Value(info.sourceTableName);
    if (EqualsNoCase(name, "DateCreated")) return Value::Date(info.dateCreated);
    if (EqualsNoCase(name, "LastUpdated")) return Value::Date(info.lastUpdated);
    // An empty description counts as no property and falls through to the error.
    if (EqualsNoCase(name, "Description") && !info.description.empty())
        return Value(info.description);
    RaiseJet(err::PropertyNotFound);
}

void TableDef::SetDescription(const std::string& text) {
    // The database is written first: should that raise, the kept description still has the old
    // text.
    backend_->SetTableDescription(name_, text);
    if (info_) info_->description = text;
}

}  // namespace dao
