// What the wizard reads of the chosen table or query between step 2 and step 3: a query's
// parameters and, for a select or union query, whether it can be updated (through the query
// cache), handed to the function chooser and the field grid; and, on entering step 3, the
// fields for the chooser's Find choices and the indexes for its Seek choice.
//
// Each routine asks the database the wizard keeps open for its run (opened with the password
// given in the database picker, again when the file changed). A database that does not open (a
// wrong password, a missing file) is reported by the first routine that tries; the later ones on
// the way to step 3 do not try again.
#include <memory>
#include <optional>
#include <string>

#include "daowizard/QueryCache.h"
#include "daowizard/UserDatabase.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "host/ContinueQuestion.h"
#include "host/IMessages.h"
#include "naming/QueryDefOpenTest.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

constexpr int Hourglass = 11;
constexpr int SelectQuery = 0;
constexpr int UnionQuery = 128;

// Two dates as the same general-date text: equal to the second.
bool SameToTheSecond(double a, double b) { return vb::CStr(vb::Date(a)) == vb::CStr(vb::Date(b)); }

}  // namespace

std::shared_ptr<dao::Database> frmCodeWizardDAO::UserDatabaseOpen(const std::string& path) {
    return userDatabase_.Open(path, ctlDatabaseSelect1.DBPassword);
}

void frmCodeWizardDAO::RecordsetSelected() {
    vb::ErrorTrap trap(FormName, "RecordsetSelected");
    const double started = vb::Timer();
    databaseUnopened_ = false;
    std::string database;
    std::shared_ptr<clsRecordset> chosen;
    trap([&] { SetMousePointer(Hourglass); });
    trap([&] { DoEventsOnce(); });
    trap([&] { database = ctlDAORecordset1.Database(); });
    trap([&] { chosen = ChosenRecordset(); });
    trap([&] {
        clsRecordset& record = vb::NotNothing(chosen);
        if (record.iType() == 1 && !record.HasParameters) QueryRead(trap, database, record);
    });
    trap([&] { ctlCodeFunction1.CodeFunctionSetup(database, vb::NotNothing(chosen)); });
    trap([&] { FieldGridSetUp(database, vb::NotNothing(chosen)); });
    trap([&] { SetMousePointer(0); });
    trap([&] {
        if (Connect && Connect->Messages)
            Connect->Messages->AddItem("RecordsetSelected: " + vb::Format(vb::Timer() - started, "0.00"));
    });
}

// A query's parameters and, for a select or union query, whether it can be updated.
void frmCodeWizardDAO::QueryRead(vb::ErrorTrap& trap, const std::string& database, clsRecordset& chosen) {
    std::shared_ptr<dao::Database> db;
    dao::QueryDef* query = nullptr;
    // A database that does not open is reported once; nothing more is read from it.
    if (!trap([&] { db = UserDatabaseOpen(database); })) {
        databaseUnopened_ = true;
        return;
    }
    trap([&] { query = &vb::NotNothing(db).QueryDefs().Item(chosen.sName()); });
    trap([&] { ParametersRead(vb::NotNothing(query), chosen); });
    trap([&] {
        if (chosen.QueryType == SelectQuery || chosen.QueryType == UnionQuery) UpdatableLearn(vb::NotNothing(query), chosen);
    });
}

void frmCodeWizardDAO::ParametersRead(dao::QueryDef& query, clsRecordset& chosen) {
    if (query.Parameters().Count() == 0) {
        chosen.HasParameters = false;
        return;
    }
    basNaming::QueryDefOpenTest(query);
    for (long i = 0; i < query.Parameters().Count(); ++i) {
        const dao::Parameter& parameter = query.Parameters().Item(i);
        auto field = std::make_shared<clsField>();
        field->iType(parameter.Type());
        field->sName(parameter.Name());
        chosen.Parameters.Add(field, parameter.Name());
    }
    chosen.HasParameters = true;
}

// From the cache while the query is unchanged; otherwise by opening it as a dynaset, which is
// then remembered.
void frmCodeWizardDAO::UpdatableLearn(dao::QueryDef& query, clsRecordset& chosen) {
    const double lastUpdated = query.LastUpdated();
    std::optional<bool> cached;
    const double stored = QueryCache::RecordsetLastUpdated(databaseId_, chosen.sName(), cached);
    if (SameToTheSecond(stored, lastUpdated) && cached) {
        chosen.Updatable = *cached;
        return;
    }
    auto dynaset = query.OpenRecordset(dao::dbOpenDynaset);
    chosen.Updatable = dynaset->Updatable();
    QueryCache::RecordsetUpdate(databaseId_, chosen.sName(), lastUpdated, chosen.Updatable);
    dynaset->Close();
}

void frmCodeWizardDAO::DAOFindFirstSetup(const std::string& database, const clsRecordset& chosen) {
    vb::ErrorTrap trap(FormName, "DAOFindFirstSetup");
    trap.HandleAll(ContinueQuestion::Handler("DAOFindFirstSetup"));
    ctlCodeFunction::FieldList fields;
    std::shared_ptr<dao::Database> db;
    const dao::Collection<dao::Field>* definitions = nullptr;
    const bool opened = !databaseUnopened_ && trap([&] { db = UserDatabaseOpen(database); });
    if (!opened) databaseUnopened_ = true;
    trap([&] {
        if (!opened) return;
        dao::Database& open = vb::NotNothing(db);
        definitions = chosen.iType() == 0 ? &open.TableDefs().Item(chosen.sName()).Fields()
                                          : &open.QueryDefs().Item(chosen.sName()).Fields();
    });
    for (long i = 0; definitions && i < definitions->Count() && !trap.Cancelled(); ++i) {
        trap([&] {
            const dao::Field& definition = definitions->Item(i);
            auto field = std::make_shared<clsField>();
            field->iType(definition.Type());
            field->sName(definition.Name());
            fields.Add(field);
        });
    }
    // After a No the chooser still gets the fields read so far.
    vb::ErrorTrap after(FormName, "DAOFindFirstSetup");
    after.HandleAll(ContinueQuestion::Handler("DAOFindFirstSetup"));
    after([&] { ctlCodeFunction1.SetupFields(&fields); });
}

// A query, a linked table or a database that did not open offers no index to seek on, nor does an
// index whose fields the file does not tell: a Seek needs a value for each field.
void frmCodeWizardDAO::DAOSeekSetup(const std::string& database, const clsRecordset& chosen) {
    vb::ErrorTrap trap(FormName, "DAOSeekSetup");
    if (chosen.iType() == 1 || chosen.Attached || databaseUnopened_) {
        trap([&] { ctlCodeFunction1.SetupIndexes(false, nullptr); });
        return;
    }
    std::shared_ptr<dao::Database> db;
    const dao::Collection<dao::Index>* indexes = nullptr;
    if (!trap([&] { db = UserDatabaseOpen(database); })) return;
    trap([&] { indexes = &vb::NotNothing(db).TableDefs().Item(chosen.sName()).Indexes(); });
    trap([&] {
        ctlCodeFunction::IndexList names;
        for (long i = 0; i < vb::NotNothing(indexes).Count(); ++i)
            if (indexes->Item(i).Fields().Count() > 0) names.Add(indexes->Item(i).Name());
        if (names.Count() == 0) return ctlCodeFunction1.SetupIndexes(false, nullptr);
        ctlCodeFunction1.SetupIndexes(true, &names);
    });
}

// The grid reads the fields itself, when the wizard asks it to.
void frmCodeWizardDAO::FieldGridSetUp(const std::string& database, const clsRecordset& chosen) {
    ctlDAOField1.SetDatabase(database);
    ctlDAOField1.DBPassword = ctlDatabaseSelect1.DBPassword;
    ctlDAOField1.SetRecordsetName(chosen.sName());
    ctlDAOField1.SetRecordsetType(chosen.iType());
}

}  // namespace qv
