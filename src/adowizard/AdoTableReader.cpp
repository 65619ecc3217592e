#include "adowizard/AdoTableReader.h"

#include "adowizard/AdoProcedureReader.h"
#include "adowizard/AdoWizardShared.h"
#include "adowizard/FieldRecords.h"
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Items.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/SchemaValues.h"
#include "platform/ado/Table.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::AdoTableReader {

namespace {

using AdoWizard::Module;

// The catalog's table `name`, found in the provider's list of tables restricted to that name: the
// whole catalog would list every view and procedure of the file first, for each table read and
// each function written. Raises 3265 when there is none, as the catalog does.
// `name` is the object's name as ObjectText writes it.
std::shared_ptr<ado::Table> CatalogTable(const std::shared_ptr<ado::Connection>& connection, const std::string& name) {
    auto rows = connection->OpenSchema(ado::adSchemaTables, ObjectRestrictions(*connection, name));
    if (rows->Eof()) ado::RaiseItemNotFound();
    return std::make_shared<ado::Table>(connection, ado::TextOf(*rows, "TABLE_NAME"), ado::TextOf(*rows, "TABLE_TYPE"),
                                        ado::TextOf(*rows, "TABLE_SCHEMA"));
}

// The name a recordset is opened on: an object of the connection's own schema as SourceName
// writes it; one of another schema with each part quoted, so that it is read as a name.
std::string OpenedName(const clsRecordset& rs, bool dollar) {
    if (rs.Schema.empty()) return SourceName(rs.sName(), dollar);
    return ado::ObjectName::Parse(rs.ObjectText()).Text(true);
}

// The fields of the object, from a recordset that reads one row of it at most: the server computes
// no more of a table's rows for it.
void ReadRecordsetFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    auto recordset = ado::Recordset::Create();
    recordset->SetMaxRecords(1);
    recordset->Open(OpenedName(rs, true), connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    int ordinal = 1;
    for (const auto& field : recordset->Fields())
        FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(field->Type(), field->Name(), field->DefinedSize(), ordinal++));
    recordset->Close();
}

}  // namespace

std::vector<ado::Variant> ObjectRestrictions(ado::Connection& connection, const std::string& name) {
    std::vector<ado::Variant> restrictions = ado::ObjectName::Parse(name).Restrictions();
    if (restrictions[1].IsEmpty()) {
        const std::string own = ado::ObjectName::OwnSchema(connection);
        if (!own.empty()) restrictions[1] = ado::Variant(own);
    }
    return restrictions;
}

std::string SourceName(const std::string& name, bool dollar) {
    const bool bracket = name.find(' ') != std::string::npos || (dollar && name.find('$') != std::string::npos);
    return bracket ? "[" + name + "]" : name;
}

bool ReadFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Fields.Count() > 0) return true;
    try {
        ReadRecordsetFields(connection, rs);
        return true;
    } catch (...) {
        // A read that failed half-way would otherwise leave its columns for the catalog reader
        // to add again.
        rs.Fields = {};
        return ReadFieldsADOX(connection, rs);
    }
}

bool ReadFieldsADOX(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    vb::ErrorTrap trap(Module, "ADOTableReadFieldsADOX");
    return trap([&] {
        int ordinal = 1;
        const auto table = CatalogTable(connection, rs.ObjectText());
        for (const auto& column : table->Columns())
            FieldRecords::AddKeyed(rs.Fields,
                                   FieldRecords::New(column->Type(), column->Name(), column->DefinedSize(), ordinal++));
    });
}

void ReadIndexes(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Indexes.Count() > 0) return;
    vb::ErrorTrap trap(Module, "ADOTableReadIndexes");
    trap([&] {
        const auto table = CatalogTable(connection, rs.ObjectText());
        for (const auto& index : table->Indexes()) rs.Indexes.Add(index->Name());
    });
}

void Supports(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs) {
    if (rs.Fields.Count() == 0) {
        rs.Updatable = false;
        rs.ReturnsRecords = false;
        return;
    }
    rs.ReturnsRecords = true;
    if (rs.HasParameters) {
        rs.Updatable = true;
        return;
    }
    vb::ErrorTrap trap(Module, "RecordsetSupports");
    auto recordset = ado::Recordset::Create();
    recordset->SetMaxRecords(1);  // what it supports, not its rows
    // A procedure is opened as the call of the routine chosen (an overload by its argument types),
    // never as SQL text nor as a table of its name; what the server says of a call that fails is
    // what the report shows.
    const bool procedure = rs.iType() == 2;
    if (!trap([&] {
            recordset->Open(procedure ? AdoProcedureReader::CommandName(rs) : OpenedName(rs, false), connection,
                            ado::adOpenKeyset, ado::adLockOptimistic, procedure ? ado::adCmdStoredProc : -1);
        }))
        return;
    // What the chooser's Add tab offers: a row added (a view may take changes but no new row).
    trap([&] { rs.Updatable = recordset->Supports(ado::adUpdate | ado::adAddNew); });
    trap.Ignore([&] { recordset->Close(); });
}

std::string IndexFields(const std::shared_ptr<ado::Connection>& connection, const std::string& table,
                        const std::string& index, bool declare) {
    vb::ErrorTrap trap(Module, "ADOTableIndexFields");
    std::string result;
    auto missing = [&](const vb::Error&) {
        result = basNaming::CurrentNaming().NameVariable("Variant", "Find");
        return vb::ErrorTrap::Handled::Exit;
    };
    trap.Handle(ado::adErrItemNotFound, missing).Handle(ado::adErrFeatureNotAvailable, missing);
    trap([&] {
        const auto kept = CatalogTable(connection, table);
        ado::Table& found = *kept;
        auto& columns = found.Indexes().Item(index).Columns();
        for (long i = 0; i < columns.Count(); ++i) {
            const std::string& name = columns(i).Name();
            auto field = FieldRecords::New(found.Columns().Item(name).Type(), name, 0);
            result += declare ? field->VariableDeclare() : field->VariableName();
            if (i + 1 < columns.Count()) result += ",";
        }
    });
    return result;
}

}  // namespace qv::AdoTableReader
