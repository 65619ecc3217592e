/*
 * Lists the tables, views, procedures and commands of a data source as clsRecordset records. Three
 * readers build such a list from a live connection, by the catalog, by schema rowsets or by SQL
 * Server's system procedures, and a fourth finds commands in a text file. RecordsetsReadMDB builds
 * no list: it opens the file through DAO and completes records that already exist, so it has to
 * run after a reader. The caller's `marked` test decides which names count as system objects where
 * the source itself does not say so. Most failures go through an ErrorTrap step by step, so a list
 * can be partial.
 */
#include "datasource/AdoObjectReaders.h"

#include <unordered_map>

#include "datasource/ctlADORecordset.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/JetError.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"

namespace qv::AdoObjectReaders {

namespace {

constexpr long kNotSupported = 3251;
// Tested with &, so a single one of these bits in a table's attributes is enough to make it a
// system object.
constexpr long kSystemOrHidden = static_cast<long>(0x80000002u) | 0x1;

// These numbers are stored in iType of each record, and RecordsetsReadMDB compares them again to
// choose between tables and queries.
enum ObjectType { Table = 0, View = 1, Procedure = 2, Command = 3 };

// Fills in only what every source knows. Schema, Signature, TableType, QueryType and CommandType
// are left for the caller to set where its source offers them.
std::shared_ptr<clsRecordset> Record(const std::string& name, int type, bool system) {
    auto record = std::make_shared<clsRecordset>();
    record->Library = "ADODB";
    record->sName(name);
    record->iType(type);
    record->SystemObject = system;
    return record;
}

// The name before the first ";" (the whole name when it holds none).
std::string CutAtSemicolon(const std::string& name) {
    return name.find(';') == std::string::npos ? name : basStringFunctions::TextBefore(name, ";");
}

std::string FieldText(ado::Recordset& rows, const char* name) {
    return rows.Fields()(name).Value().ToString();
}

// Whether the catalog offers views: only 3251 from their count says no.
bool CatalogCollectionExists(ado::Catalog& catalog) {
    // The count is only a probe. After any other error the answer is still yes, so that the
    // caller's own use of the views raises the error again and reports it.
    try {
        catalog.Views().Count();
    } catch (...) {
        return vb::CurrentError().Number() != kNotSupported;
    }
    return true;
}

template <class Items>
void QueriesAdd(Items& items, int type, const MarkedTest& marked, ObjectList& objects) {
    // The test gets the name as listed, while the record gets it without the number: "GetOrders;1"
    // is stored as "GetOrders".
    items.Refresh();
    for (const auto& item : items)
        objects.push_back(Record(CutAtSemicolon(item->Name()), type, marked(item->Name())));
}

// Runs `row` for each row of `rows` under `trap`, until the end or a Cancel.
template <class Row>
void EachRow(vb::ErrorTrap& trap, ado::Recordset& rows, Row&& row) {
    while (!trap.Cancelled() && !rows.Eof()) {
        trap([&] { row(rows); });
        // A row that fails is passed over, but a failed MoveNext must end the loop: the position
        // would not change and the same row would come round without end.
        if (!trap([&] { rows.MoveNext(); })) break;
    }
}

// The schema (column `column`) of a rowset's current row where it is another than `own`; empty
// when the row names none or the connection's own.
std::string OtherSchema(ado::Recordset& rows, const std::string& own, const char* column = "TABLE_SCHEMA") {
    const ado::Variant schema = rows.Fields()(column).Value();
    if (schema.IsMissing() || schema.ToString().empty() || schema.ToString() == own) return {};
    return schema.ToString();
}

// A routine of the procedures rowset: its schema where it is not the connection's own, and its
// name as listed ("price_of", or "price_of(integer)" for one of several of that name).
struct ListedRoutine {
    std::string schema;
    std::string name;
};

// The name before "(" of a name listed with argument types; empty for any other name.
std::string OverloadBase(const std::string& listed) {
    // "price_of(integer)" has its bracket at 8 and gives "price_of". "price_of", "(integer)" and
    // "price_of(" all give an empty text, which means not overloaded.
    const std::size_t open = listed.find('(');
    return open == std::string::npos || open == 0 || !listed.ends_with(")") ? std::string() : listed.substr(0, open);
}

// The record of `routine`; listed with its argument types where another routine of its schema is
// listed under the same name with other types (a name may hold parentheses of its own).
std::shared_ptr<clsRecordset> RoutineRecord(const ListedRoutine& routine, const std::vector<ListedRoutine>& all,
                                            const MarkedTest& marked) {
    const std::string base = OverloadBase(routine.name);
    // The count includes the routine itself, so only 2 or more means that another one shares its
    // name. A single "total(net)" counts 1 and keeps its brackets as part of the name.
    std::size_t sameBase = 0;
    if (!base.empty())
        for (const ListedRoutine& other : all)
            if (other.schema == routine.schema && OverloadBase(other.name) == base) ++sameBase;
    const std::string callable = sameBase > 1 ? base : routine.name;
    std::string name = routine.schema.empty() ? callable : ado::ObjectName(routine.schema, callable).Text();
    // The types are added after the schema has been joined on, so that ObjectName sees only the
    // callable name. "price_of(integer)" beside "price_of(text)" in another schema becomes that
    // schema with price_of, then "(integer)", and Signature holds "(integer)".
    if (sameBase > 1) name += routine.name.substr(base.size());
    auto record = Record(name, Procedure, marked(name));
    record->Schema = routine.schema;
    if (sameBase > 1) record->Signature = routine.name.substr(base.size());
    return record;
}

std::shared_ptr<ado::Recordset> CommandOpen(const std::shared_ptr<ado::Connection>& connection,
                                            const std::string& text) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText(text);
    command->SetCommandType(ado::adCmdText);
    auto rows = ado::Recordset::Create();
    rows->Open(command, ado::adOpenStatic, ado::adLockReadOnly, -1);
    return rows;
}

}  // namespace

CatalogRead RecordsetsReadCatalog(const std::shared_ptr<ado::Connection>& connection,
                                  const MarkedTest& marked) {
    // The result has three forms: no list and an error when the catalog cannot use the connection,
    // a list with an error when reading stopped part way, and a list alone when all went well.
    CatalogRead result;
    ado::Catalog catalog;
    try {
        catalog.SetActiveConnection(connection);
    } catch (...) {
        result.error = vb::CurrentError().Description();
        return result;
    }
    result.objects = std::make_shared<ObjectList>();
    ObjectList& objects = *result.objects;
    try {
        long views = CatalogCollectionExists(catalog) ? catalog.Views().Count() : 0;
        for (const auto& table : catalog.Tables()) {
            // Views are also listed among the tables; they are left out here because QueriesAdd
            // takes them from their own collection, and they would appear twice.
            if (table->Type() == "VIEW") continue;
            bool system = table->Type() == "SYSTEM TABLE" || marked(table->Name());
            objects.push_back(Record(table->Name(), Table, system));
        }
        if (views > 0) QueriesAdd(catalog.Views(), View, marked, objects);
        QueriesAdd(catalog.Procedures(), Procedure, marked, objects);
    } catch (...) {
        result.error = vb::CurrentError().Description();
    }
    return result;
}

// The records are shared with the caller, so changes made here show in its list. The file is
// opened shared and read-only; if it does not open, the records stay as they were.
void RecordsetsReadMDB(const std::string& path, const std::string& password, ObjectList& objects) {
    vb::ErrorTrap trap(ctlADORecordset::ObjectName, "RecordsetsReadMDB");
    std::shared_ptr<dao::Database> db;
    bool opened = trap([&] {
        db = dao::DBEngine().Workspaces(0).OpenDatabase(path, false, true,
                                                        password.empty() ? "" : ";pwd=" + password);
    });
    if (!opened) return;
    // Each name is looked up once, in maps made in one pass over the definitions.
    std::unordered_map<std::string, long> attributes;
    std::unordered_map<std::string, long> queryTypes;
    trap([&] {
        // Names are put in upper case here and in the lookup below, because Jet does not
        // distinguish case in object names.
        for (const auto& table : db->TableDefs()) attributes[vb::UCase(table->Name())] = table->Attributes();
    });
    trap([&] {
        for (const auto& query : db->QueryDefs()) queryTypes[vb::UCase(query->Name())] = query->Type();
    });
    for (const auto& record : objects) {
        if (trap.Cancelled()) break;
        trap([&] {
            const auto& found = record->iType() == Table ? attributes : queryTypes;
            auto it = found.find(vb::UCase(record->sName()));
            // A name the file does not hold is raised as DAO's own error, so the trap treats it
            // like a failed lookup and the record keeps its earlier values.
            if (it == found.end()) dao::RaiseJet(dao::err::ItemNotFound);
            if (record->iType() != Table) {
                record->QueryType = it->second;
                return;
            }
            record->TableType = it->second;
            // The flag is only ever set here, so a record already marked as a system object by its
            // name stays marked.
            if (it->second & kSystemOrHidden) record->SystemObject = true;
        });
    }
    // Everything needed has been copied by now, so an error on closing is dropped.
    try {
        db->Close();
    } catch (...) {
    }
}

std::shared_ptr<ObjectList> RecordsetsReadSchema(const std::shared_ptr<ado::Connection>& connection,
                                                 const MarkedTest& marked) {
    vb::ErrorTrap trap(ctlADORecordset::ObjectName, "RecordsetsReadSchema");
    // A provider without one of these rowsets raises 3251. That is passed over, the pointer stays
    // null, and the part that would read it is skipped.
    trap.Handle(kNotSupported, [](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    std::shared_ptr<ado::Recordset> tables, procedures;
    trap([&] { tables = vb::NotNothing(connection).OpenSchema(ado::adSchemaTables); });
    trap([&] { procedures = vb::NotNothing(connection).OpenSchema(ado::adSchemaProcedures); });
    // Null tells the caller that the user cancelled, as distinct from an empty list.
    if (trap.Cancelled()) return nullptr;
    auto objects = std::make_shared<ObjectList>();
    const std::string ownSchema = ado::ObjectName::OwnSchema(*connection);
    if (tables)
        EachRow(trap, *tables, [&](ado::Recordset& rows) {
            const std::string schema = OtherSchema(rows, ownSchema);
            std::string name = CutAtSemicolon(FieldText(rows, "TABLE_NAME"));
            if (!schema.empty()) name = ado::ObjectName(schema, name).Text();
            std::string type = FieldText(rows, "TABLE_TYPE");
            if (type == "SYSTEM TABLE") objects->push_back(Record(name, Table, true));
            else objects->push_back(Record(name, type == "TABLE" ? Table : View, marked(name)));
            objects->back()->Schema = schema;
        });
    // Routines are gathered first and turned into records afterwards, because RoutineRecord must
    // compare each one with the whole list to recognise overloads.
    std::vector<ListedRoutine> routines;
    if (procedures)
        EachRow(trap, *procedures, [&](ado::Recordset& rows) {
            routines.push_back({OtherSchema(rows, ownSchema, "PROCEDURE_SCHEMA"),
                                CutAtSemicolon(FieldText(rows, "PROCEDURE_NAME"))});
        });
    for (const ListedRoutine& routine : routines) objects->push_back(RoutineRecord(routine, routines, marked));
    return objects;
}

std::shared_ptr<ObjectList> RecordsetsReadSQLNew(const std::shared_ptr<ado::Connection>& connection,
                                                 const MarkedTest& marked) {
    vb::ErrorTrap trap(ctlADORecordset::ObjectName, "RecordsetsReadSQLNew");
    auto objects = std::make_shared<ObjectList>();
    std::shared_ptr<ado::Recordset> rows;
    trap([&] { rows = CommandOpen(connection, "sp_tables NULL, NULL, NULL"); });
    if (rows)
        EachRow(trap, *rows, [&](ado::Recordset& row) {
            std::string name = FieldText(row, "TABLE_NAME");
            // The type is trimmed before it is compared, as it may come padded with blanks. Rows
            // of a type not named below are left out.
            std::string type = vb::Trim(FieldText(row, "TABLE_TYPE"));
            if (type == "VIEW") objects->push_back(Record(name, View, marked(name)));
            else if (type == "P") objects->push_back(Record(name, Procedure, marked(name)));
            else if (type == "SYSTEM TABLE") objects->push_back(Record(name, Table, true));
            else if (type == "TABLE") objects->push_back(Record(name, Table, marked(name)));
        });
    // Cleared so that a failure of the second command leaves no rowset; otherwise the first one
    // would be read again as if it listed procedures.
    rows.reset();
    trap([&] { rows = CommandOpen(connection, "sp_stored_procedures NULL, NULL, NULL"); });
    if (rows)
        EachRow(trap, *rows, [&](ado::Recordset& row) {
            std::string name = CutAtSemicolon(FieldText(row, "PROCEDURE_NAME"));
            objects->push_back(Record(name, Procedure, marked(name)));
        });
    return objects;
}

ObjectList DataEnvironmentCommands(const std::string& path, const std::string& connectionName) {
    vb::ErrorTrap trap(ctlADORecordset::ObjectName, "DataEnvironmentSetup");
    ObjectList commands;
    std::vector<std::string> lines;
    if (!trap([&] { lines = basWizard::ReadLines(path); })) return commands;
    // Both values carry over from line to line. The file has to give a command's name first, then
    // its connection, then its type, since the record is made at the connection line.
    std::string command, connection;
    for (const std::string& raw : lines) {
        if (trap.Cancelled()) break;
        trap([&] {
            std::string line = vb::Trim(raw);
            std::string keyword = vb::Trim(basStringFunctions::FirstWord(line));
            std::string value = vb::Trim(basStringFunctions::TextAfterLast(line, "="));
            std::string unquoted = value;
            std::erase(unquoted, '"');
            if (keyword == "CommandName") {
                command = unquoted;
            } else if (keyword == "ActiveConnectionName=") {
                connection = unquoted;
                // Leaves only this line's step. The connection is already remembered, so a type
                // that follows for another connection's command does not overwrite the last
                // record.
                if (connection != connectionName) return;
                auto record = Record(command, Command, false);
                record->CommandType = 4;
                commands.push_back(record);
            } else if (keyword == "CommandType" && connection == connectionName && !commands.empty()) {
                // 1 is a text command and 2 a table; any other value becomes 4, a stored
                // procedure, which is also what a command without a type line keeps.
                commands.back()->CommandType = value == "1" ? 1 : value == "2" ? 2 : 4;
            }
        });
    }
    return commands;
}

std::string CommandIcon(const clsRecordset& command) {
    // The default covers 4 and any value not listed, in line with the fallback in
    // DataEnvironmentCommands.
    switch (command.CommandType) {
        case 1: return "cmdText";
        case 2: return "cmdTable";
        default: return "cmdProcedure";
    }
}

}  // namespace qv::AdoObjectReaders
