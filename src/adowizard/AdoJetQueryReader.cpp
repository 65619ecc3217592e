/*
 * Fills a record's fields and parameters from a saved query read through DAO. Both readers return
 * early when their collection already has entries, then pass a lambda to WithQuery, which opens
 * the file, looks the query up by the record's name and hands it over with the error trap they
 * share. Items are read one per trap call, so the loop can go on after a failed one and stops
 * early only when the trap is cancelled.
 */
#include "adowizard/AdoJetQueryReader.h"

#include "adowizard/AdoWizardShared.h"
#include "adowizard/FieldRecords.h"
#include "daowizard/UserDatabase.h"
#include "naming/basNaming.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::AdoJetQueryReader {

namespace {

using AdoWizard::Module;

// A property the connection does not list gives "" and no error, so a missing password simply
// leaves ";pwd=" with nothing after it.
std::string PropertyText(ado::Connection& connection, const char* name) {
    ado::Property* property = connection.Properties().Find(name);
    return property ? property->Value().ToString() : std::string();
}

std::shared_ptr<dao::Database> OpenFile(ado::Connection& connection, UserDatabase* kept) {
    const std::string path = PropertyText(connection, "Data Source");
    const std::string password = PropertyText(connection, "Jet OLEDB:Database Password");
    if (kept) return kept->Open(path, password);
    // The two false arguments open the file shared and not read-only.
    return dao::DBEngine().Workspaces(0).OpenDatabase(path, false, false, ";pwd=" + password);
}

// Runs `read` on the query definition of the record's name, then closes the file unless it is
// the kept one.
template <class Read>
void WithQuery(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs, UserDatabase* kept,
               const char* procedure, Read&& read) {
    vb::ErrorTrap trap(Module, procedure);
    std::shared_ptr<dao::Database> db;
    if (!trap([&] { db = OpenFile(*connection, kept); })) return;
    dao::QueryDef* query = nullptr;
    // A failed lookup skips the reading but still reaches the close below.
    if (trap([&] { query = &db->QueryDefs().Item(rs.sName()); })) read(*query, trap);
    // An error while closing is dropped, since the reading is over by then. A kept database stays
    // open for its owner.
    if (!kept) trap.Ignore([&] { db->Close(); });
}

std::string DescriptionOr(const dao::Field& field) {
    try {
        // DAO has a "Description" property only on fields that were given one, so PropertyNotFound
        // is an ordinary case here. Other errors go on to the trap around the field.
        return field.Properties("Description").Text();
    } catch (const vb::Error& error) {
        if (error.Number() != dao::err::PropertyNotFound) throw;
        return field.Name();
    }
}

}  // namespace

void ReadFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs, UserDatabase* kept) {
    if (rs.Fields.Count() > 0) return;
    WithQuery(connection, rs, kept, "ADOViewReadFieldsMDB", [&](dao::QueryDef& query, vb::ErrorTrap& trap) {
        const dao::Collection<dao::Field>* fields = nullptr;
        if (!trap([&] { fields = &query.Fields(); })) return;
        for (long i = 0; i < fields->Count() && !trap.Cancelled(); ++i) {
            trap([&] {
                const dao::Field& field = fields->Item(i);
                auto record = FieldRecords::New(basNaming::DAOTypeToADOType(field.Type()), field.Name(), field.Size(),
                                                static_cast<int>(i), DescriptionOr(field));
                // DAO gives an empty source field for an expression: a column "Total:
                // [Price]*[Qty]" is marked calculated.
                record->Calculated(field.SourceField().empty());
                // Added last, so an error in reading the type, name or description leaves no
                // half-filled record.
                FieldRecords::AddKeyed(rs.Fields, std::move(record));
            });
        }
    });
}

void ReadParameters(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs, UserDatabase* kept) {
    if (rs.Parameters.Count() > 0) return;
    WithQuery(connection, rs, kept, "ADOViewReadParametersMDB", [&](dao::QueryDef& query, vb::ErrorTrap& trap) {
        dao::Collection<dao::Parameter>* parameters = nullptr;
        if (!trap([&] { parameters = &query.Parameters(); })) return;
        for (long i = 0; i < parameters->Count() && !trap.Cancelled(); ++i) {
            trap([&] {
                const dao::Parameter& parameter = parameters->Item(i);
                // The size is 0 because a DAO parameter has none to read.
                FieldRecords::AddKeyed(rs.Parameters, FieldRecords::New(basNaming::DAOTypeToADOType(parameter.Type()),
                                                                        parameter.Name(), 0, static_cast<int>(i)));
                rs.HasParameters = true;
            });
        }
    });
}

}  // namespace qv::AdoJetQueryReader
