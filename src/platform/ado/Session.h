#pragma once
// An open connection of one provider: what Connection, Command, Recordset and Catalog ask of an
// engine. Each provider (SQLite, ODBC, Jet, a scripted stand-in) implements it; everything ADO
// adds on top (filtering schema rowsets, cursors, updates, collections) is shared.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/Property.h"
#include "platform/ado/RowSet.h"
#include "platform/ado/SqlDialect.h"
#include "platform/ado/Variant.h"

namespace dao {
class BusyWait;
}

namespace ado {

// A parameter the provider derived for a procedure or a command text.
struct ParameterInfo {
    std::string name;
    long type = adVariant;
    long direction = 1;  // ParameterDirectionEnum
    long size = 0;
    long precision = 0;
    long scale = 0;
};

// What an INSERT of one row did.
struct InsertedRow {
    // The rows the engine says it wrote: 0 where a trigger or a rule cancelled the insert, -1
    // where the engine cannot say.
    long written = -1;
    // The row as the engine now holds it; nothing where it cannot say.
    std::optional<RowSet::Row> row;
    // A trigger wrote rows though the insert wrote none: it stored the row in another table.
    bool storedElsewhere = false;
};

// An INSERT of one row: `text` writes `values` into the columns `given` of `table` (named as
// ObjectName::Text writes it); `columns` are those of the row to read back.
struct RowInsert {
    std::string table;
    std::string text;
    std::vector<Variant> values;
    std::vector<std::string> given;
    std::vector<std::string> columns;
};

class Session {
public:
    virtual ~Session() = default;

    // The provider's name as the open connection reports it ("MSDASQL.1").
    virtual std::string Provider() const = 0;
    // The connection string the open connection reports, without secrets.
    virtual std::string ConnectionString() const = 0;
    virtual std::string DefaultDatabase() const { return {}; }
    // The dynamic properties of the open connection ("Data Source" and the provider's own).
    virtual std::vector<Property> Properties() const = 0;

    // Runs a command text with positional parameter values ("?" markers).
    virtual RowSet Execute(const std::string& text, const std::vector<Variant>& parameters) = 0;
    // Runs a command text for a recordset: the provider may leave its rows in `pending`, to be
    // read as they are asked for. The default reads them whole, as Execute does.
    virtual RowSet Read(const std::string& text, const std::vector<Variant>& parameters) {
        return Execute(text, parameters);
    }
    // Read for a recordset that keeps the first `count` rows alone (MaxRecords): the provider
    // computes no more of the result than it must. The default reads as Read does and keeps them.
    virtual RowSet ReadFirst(const std::string& text, const std::vector<Variant>& parameters, size_t count) {
        RowSet rows = Read(text, parameters);
        rows.KeepFirst(count);
        return rows;
    }
    // Read for a command whose "?" markers' parameters are declared of ADO types `types`
    // (adCurrency, adDate, ...; in the markers' order): a provider that binds each value in its
    // declared type, as Jet does, is told them. The default reads as Read does.
    virtual RowSet ReadDeclared(const std::string& text, const std::vector<Variant>& parameters,
                                const std::vector<long>& /*types*/) {
        return Read(text, parameters);
    }
    // Runs an UPDATE or DELETE meant for one row and returns the number of rows it changed.
    // Where the engine can, a change of more or fewer rows than one is undone before it returns;
    // the default runs it as Execute does.
    virtual long ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters);
    // Runs `insert`, an INSERT of one row, and says what it did: the rows written, and that row
    // as the engine now holds it (a key it numbered, a default it filled in): the values of the
    // columns `insert.columns`, in that order. The default runs the INSERT as Execute does and
    // gives the count it gives, without the row.
    virtual InsertedRow InsertRow(const RowInsert& insert);
    // The waits of the session's statements for a lock another connection holds, where the
    // session waits them out itself: a step of the program that may run several statements (a
    // source tried as a table, a procedure, then a command) holds a BusyWait::Operation on them,
    // so that they wait one bound between them. None by default.
    virtual dao::BusyWait* LockWaits() { return nullptr; }
    // The markers comparisons of columns `columns` of `table` with bound values are written
    // with, in order: "?" where the engine reads a value as the column's type (the default).
    virtual std::vector<std::string> ComparedMarkers(const std::string& table, const std::vector<std::string>& columns) {
        (void)table;
        return std::vector<std::string>(columns.size(), "?");
    }
    // Runs a stored procedure with positional input values.
    virtual RowSet CallProcedure(const std::string& name, const std::vector<Variant>& parameters);

    // The rows of schema rowset `schema` in its standard layout (SchemaRowset.h). The provider
    // may use `restrictions` to read less; the caller filters and sorts again. Raises 3251 for a
    // rowset the provider cannot give.
    virtual RowSet Schema(long schema, const std::vector<Variant>& restrictions) = 0;

    // The parameters of procedure `name`, as Parameters.Refresh derives them; the default reads
    // the procedure-parameters rowset.
    virtual std::vector<ParameterInfo> ProcedureParameters(const std::string& name);
    // The parameters the procedure-parameters rows `rows` describe, in their order.
    static std::vector<ParameterInfo> ParameterInfos(const RowSet& rows);
    // The parameters of a command text (its "?" markers); the default counts the markers as the
    // engine's dialect reads the text.
    virtual std::vector<ParameterInfo> TextParameters(const std::string& text);
    // How Recordset.Find orders a field's value, read as text, against a text of its criteria:
    // less than 0, 0 or more than 0. The default is TextNoCase's.
    virtual int CompareText(const Variant& value, const std::string& text) const { return TextNoCase(value, text); }
    // Without regard to letter case (every letter of the code page), byte by byte otherwise.
    static int TextNoCase(const Variant& value, const std::string& text);
    // A text with letter case put aside as the source puts it aside (one byte for one), by which
    // Recordset.Find's LIKE matches. The default: every letter of the code page in upper case.
    virtual std::string CaseFolded(const std::string& text) const;
    // How the engine's SQL quotes and comments. The default: Jet SQL's.
    virtual SqlDialect Dialect() const { return SqlDialect::Jet(); }

    // The table whose rows a recordset on `source` writes back to, if any: `source` is a table
    // or view name when `named` (as ObjectName::Text writes it), a command text otherwise; the
    // table is named as ObjectName::Text writes it. The default writes to a named source and to
    // no text.
    virtual std::optional<std::string> WritableTable(const std::string& source, bool named) {
        if (named) return source;
        return std::nullopt;
    }

    // A transaction around the statements that follow, ended by committing or rolling back their
    // changes. The default sends the engine the SQL statements for it.
    virtual void BeginTrans() { Execute("BEGIN", {}); }
    virtual void CommitTrans() { Execute("COMMIT", {}); }
    virtual void RollbackTrans() { Execute("ROLLBACK", {}); }

    // Whether a row can be added through `source` (a name WritableTable wrote to): not through a
    // view or query that leaves out a column its table requires. The default: always.
    virtual bool AddsRows(const std::string& source) {
        (void)source;
        return true;
    }

    // `date` as this provider gives the dates of its fields of ADO type `type` (adDate,
    // adDBTimeStamp, adDBDate, adDBTime). The default is the form the engine takes
    // (FieldAssignment::EngineDate), which SQLite and ODBC sources give back.
    virtual std::string DateText(double date, long type) const;

    // True when the engine's names ignore letter case, and so restrictions on them do.
    virtual bool NamesIgnoreCase() const { return false; }

    // `name` written as an identifier of this engine, quotes inside it doubled.
    virtual std::string QuoteName(const std::string& name) const;

    virtual void Close() = 0;
};

// Raises ADO's error, for object `source`, when `given` values cannot be bound one for one to
// `wanted` parameters: too few (a parameter would be bound as nothing, which an engine reads as
// Null) or too many.
void RequireParameterValues(size_t given, size_t wanted, const char* source);
// The same for the parameters of command text `text`, as the provider counts them; nothing where
// it cannot count them (a statement of the text names what an earlier one makes): the engine
// then says what is wrong when it runs.
void RequireTextParameterValues(Session& session, const std::string& text, size_t given, const char* source);

// A table or procedure name without the "[" "]" or the double quotes a VB caller put around it
// (the engine's own quoting), a doubled quote inside the double quotes read as one.
std::string Unquoted(const std::string& name);

}  // namespace ado
