#pragma once
// The Jet providers ("Microsoft.Jet.OLEDB.4.0", "Microsoft.Jet.OLEDB.3.51"): a Jet database
// opened through the DAO layer's Jet backends (SQLite files with Jet metadata, real .mdb files).
// Keys: "Data Source" (the file), "Jet OLEDB:Database Password", "Mode" ("Read",
// "Share Exclusive"). Command texts are Jet SQL; "?" markers become bound parameters.
#include <memory>
#include <string>

#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Session.h"
#include "platform/dao/JetBackend.h"

namespace ado {

inline constexpr const char* kJet40Provider = "Microsoft.Jet.OLEDB.4.0";
inline constexpr const char* kJet351Provider = "Microsoft.Jet.OLEDB.3.51";

class JetSession : public Session {
public:
    static std::unique_ptr<Session> Open(const std::string& provider, const OpenRequest& request);

    std::string Provider() const override { return provider_; }
    std::string ConnectionString() const override;
    std::vector<Property> Properties() const override;

    RowSet Execute(const std::string& text, const std::vector<Variant>& parameters) override;
    // The markers' parameters declared of a number, currency, date or Yes/No type are declared
    // so to the engine (a PARAMETERS clause before the text, when it has none), which binds each
    // value in its type ('1,250.00' as Currency is 1250) and gives its column that type.
    RowSet ReadDeclared(const std::string& text, const std::vector<Variant>& parameters,
                        const std::vector<long>& types) override;
    long ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) override;
    RowSet CallProcedure(const std::string& name, const std::vector<Variant>& parameters) override;
    RowSet Schema(long schema, const std::vector<Variant>& restrictions) override;
    std::vector<ParameterInfo> TextParameters(const std::string& text) override;
    std::string QuoteName(const std::string& name) const override;
    bool NamesIgnoreCase() const override { return true; }
    // Text as the engine compares it (JetTextOrder), as the statements' `=` and ORDER BY do:
    // letter case and blanks at the end aside, an accented letter after its plain one.
    int CompareText(const Variant& value, const std::string& text) const override;
    // Letters folded as the engine's = and LIKE fold them (dao::JetTextOrder).
    std::string CaseFolded(const std::string& text) const override;
    // VB's general date ("9/30/2005 10:15:00 AM"), as Jet's fields give dates.
    std::string DateText(double date, long type) const override;
    bool AddsRows(const std::string& source) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    std::optional<std::string> WritableTable(const std::string& source, bool named) override;
    void Close() override { backend_.reset(); }

private:
    JetSession(std::string provider, std::shared_ptr<dao::JetBackend> backend, std::string password, bool readOnly);

    dao::JetBackend& Backend();
    // Runs `action` on the backend, turning the DAO layer's errors into provider failures.
    template <class Action>
    static auto Engine(Action&& action) -> decltype(action());
    // The rows a statement gives; those the engine has not read yet are read as the recordset
    // asks for them (PendingRows).
    RowSet Run(const std::string& jetSql, const dao::ParameterValues& values);
    // Execute, with the markers' declared types (none for a plain Execute).
    RowSet ExecuteDeclared(const std::string& text, const std::vector<Variant>& parameters,
                           const std::vector<long>& types);
    class PendingRows;
    // Every parameter the query asks for: those it declares, names that are no column, and
    // those of the queries it reads.
    std::vector<dao::ParameterInfo> ParametersOf(const dao::QueryInfo& query);
    // The same for a command text ("?" markers aside).
    std::vector<dao::ParameterInfo> ParametersOfText(const std::string& text);
    // A query is a view when it is a plain select without parameters, a procedure otherwise.
    bool IsView(const dao::QueryInfo& query);
    // The saved queries but the hidden ones of forms and reports.
    std::vector<dao::QueryInfo> VisibleQueries();

    // Each listing reads only the objects its name restriction (`only`, "" for none) leaves.
    RowSet Tables(const std::string& only);
    RowSet Columns(const std::string& table);
    RowSet Indexes(const std::string& table);
    RowSet PrimaryKeys(const std::string& table);
    RowSet ForeignKeys(const std::string& table);
    RowSet Procedures(const std::string& only);
    RowSet Views(const std::string& only);
    RowSet ParametersRowset(const std::string& procedure);
    RowSet ProcedureColumns(const std::string& procedure);

    std::string provider_;
    std::shared_ptr<dao::JetBackend> backend_;
    std::string password_;
    bool readOnly_ = false;
};

}  // namespace ado
