// Every function the DAO code wizard's chooser offers, through the real dialog, on every table,
// view and saved query of databases nobody on this project shaped for the wizard: a SQLite file
// of awkward names and the shared samples (every table of Chinook; every table and saved query of
// Northwind, a real Jet file). Each output passes the checker under Option Explicit; the SQL it
// builds, evaluated with values holding quotes, a Boolean, an old date, a decimal and Nulls under
// unknown regional settings, runs on the database and stores the values held, through a saved
// query into its table too (a Jet file takes no writes: its SELECTs run, a saved query's
// parameters given Null).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "DaoWizardFixture.h"
#include "codegen/SqlSampleValues.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/vb/Strings.h"
#include "support/OfferedFunctions.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using Offer = qvtest::OfferedFunction;

class DaoEveryOfferedTest : public frmCodeWizardDAOSchemaTest {
protected:
    struct Counts {
        int functions = 0;
        int checkerFailures = 0;
        int sqlStatements = 0;
        int sqlFailures = 0;
        int notJetSql = 0;
    };

    std::vector<Offer> Offered(const std::string& object) {
        return qvtest::OfferedFunctions(wizard->ctlCodeFunction1, qvtest::CodeWizard::Dao, object);
    }

    // The code of `offer` on the object chosen, the procedure wrapped without handler,
    // status or timing, the database opened from the path variable.
    std::string Generate(const Offer& offer) {
        for (int i = 0; i < 10 && wizard->CurrentStep() != 3; ++i) wizard->cmdNavBack_Click();
        ctlCodeFunction& chooser = wizard->ctlCodeFunction1;
        chooser.tabFunction.Tabs().Item(offer.tab).SetSelected(true);
        for (const auto& [array, index] : std::vector<std::pair<const char*, int>>{
                 {"optAddSource", 0}, {"optFindTarget", 0}, {"optRecordsetOption", 0}})
            chooser.Option(array, index).Click();
        if (offer.findMethod >= 0) chooser.Option("optFindMethod", offer.findMethod).Click();
        chooser.Option(offer.array, offer.index).Click();
        if (!offer.key.empty())
            for (int i = 0; i < chooser.lstField.ListCount(); ++i) chooser.lstField.SetSelected(i, chooser.lstField.List(i) == offer.key);
        for (int move = 0; move < 8 && wizard->CurrentStep() != frmCodeWizardDAO::FinishPage; ++move) {
            if (wizard->CurrentStep() == 5) wizard->optDatabase(2).SetValue(true);
            if (wizard->CurrentStep() == 6) {
                wizard->ctlOptionProcedure.chk.SetValue(1);
                wizard->ctlOptionError.chk.SetValue(0);
                wizard->ctlOptionStatus.chk.SetValue(0);
                wizard->chkTime.SetValue(ui::checkvalue::Unchecked);
            }
            wizard->cmdNavNext_Click();
        }
        EXPECT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage) << Status();
        return wizard->txtCode.Text();
    }

    // What the code takes from the user's program: the database path variable, the record's
    // type and class, a query's parameter values, and the variables of the user's module that a
    // loop fills (not under the Local scope, whose variables the code declares). A record read
    // fills the procedure's arguments.
    qvtest::VbCheckOptions Surroundings(const Offer& offer) {
        qvtest::VbCheckOptions options;
        options.surroundings = {wizard->cmbDatabase.Text(), Chosen().ObjectDefine(true), Chosen().ObjectDefine(false)};
        for (const auto& parameter : Chosen().Parameters) options.surroundings.insert(parameter->VariableName());
        const std::string tab = offer.tab;
        const bool userVariables = tab == "Loop" && wizard->ctlCodeFunction1.Scope(false) != "Local";
        if (userVariables)
            for (const auto& field : *wizard->ctlDAOField1.Fields(false))
                options.surroundings.insert(wizard->ctlCodeFunction1.Scope() + field->VariableName());
        return options;
    }

    static bool SameValue(const qvtest::VbValue& sample, const dao::Value& read) {
        switch (sample.kind) {
            case qvtest::VbValue::Kind::Null: return read.IsNull();
            case qvtest::VbValue::Kind::Text: return !read.IsNull() && read.Text() == sample.text;
            case qvtest::VbValue::Kind::Number: return !read.IsNull() && read.AsDouble() == sample.number;
            case qvtest::VbValue::Kind::Boolean: return !read.IsNull() && read.AsBoolean();
            case qvtest::VbValue::Kind::Date: return !read.IsNull() && read.AsDate() == sample.date.Serial();
            case qvtest::VbValue::Kind::Empty: break;
        }
        return false;
    }

    // Whether a row of `object` holds every value of `held`.
    static bool RowHeld(dao::Database& db, const std::string& object,
                        const std::vector<std::pair<std::string, qvtest::VbValue>>& held) {
        auto rows = db.OpenRecordset("SELECT * FROM [" + object + "]", dao::dbOpenSnapshot);
        for (; !rows->Eof(); rows->MoveNext()) {
            bool same = true;
            for (const auto& [name, value] : held) same = same && SameValue(value, rows->Fields(name).GetValue());
            if (same) return true;
        }
        return false;
    }

    // The SQL the code builds run on the database: an INSERT twice (the second time with Nulls in
    // the Variants), each row read back; a SELECT opened.
    void RunSqlOf(const std::string& code, dao::Database& db, const std::string& object, bool writable,
                  Counts& counts) {
        const std::string lines = qvtest::SqlLines(code);
        if (lines.empty()) return;
        // Jet SQL has no way to write a name holding a bracket (Jet forbids them); SQLite allows
        // them, and DAO reads such a table by name only.
        bool bracketed = object.find_first_of("[]") != std::string::npos;
        for (const auto& field : *wizard->ctlDAOField1.Fields(false))
            bracketed = bracketed || field->sName().find_first_of("[]") != std::string::npos;
        if (bracketed) {
            ++counts.notJetSql;
            return;
        }
        // A field the engine requires gets no Null (only rows written matter).
        std::set<std::string> required;
        if (writable) {
            auto rows = db.OpenRecordset("SELECT * FROM [" + object + "]", dao::dbOpenSnapshot);
            for (long i = 0; i < rows->Fields().Count(); ++i)
                if (rows->Fields(i).Required()) required.insert(rows->Fields(i).Name());
            rows->Close();
        }
        for (const bool nulls : {false, true}) {
            // A key of its own for each run: a view's trigger writes into a table written before.
            const long key = nextKey_++;
            qvtest::VbEvaluator program;
            std::vector<std::pair<std::string, qvtest::VbValue>> held;
            for (const auto& field : *wizard->ctlDAOField1.Fields(false)) {
                const bool nullable = nulls && !required.contains(field->sName());
                const qvtest::VbValue value = qvtest::SampleValue(*field, nullable, key);
                program.Bind(field->VariableName(), value);
                program.Bind(wizard->ctlCodeFunction1.Scope() + field->VariableName(), value);
                if (!field->HoldsBytes()) held.emplace_back(field->sName(), value);
            }
            std::string sql;
            try {
                program.Run(lines);
                sql = program.Text("sSQL");
                const bool insert = sql.starts_with("INSERT");
                if (insert && !writable) return;
                ++counts.sqlStatements;
                if (insert) {
                    db.Execute(sql, dao::dbFailOnError);
                    if (!RowHeld(db, object, held)) {
                        ++counts.sqlFailures;
                        ADD_FAILURE() << "not read back: " << sql;
                    }
                } else {
                    // A saved query's parameters get Null: the statement runs, its rows do not
                    // matter.
                    auto select = db.CreateQueryDef("", sql);
                    for (long i = 0; i < select->Parameters().Count(); ++i)
                        select->Parameters().Item(i) = dao::Value::Null();
                    select->OpenRecordset(dao::dbOpenSnapshot)->Close();
                }
                if (!insert) return;
            } catch (const vb::Error& e) {
                ++counts.sqlFailures;
                ADD_FAILURE() << e.Number() << " " << e.Description() << "\n" << lines << sql;
                return;
            } catch (const std::exception& e) {
                ++counts.sqlFailures;
                ADD_FAILURE() << e.what() << "\n" << lines << sql;
                return;
            }
        }
    }

    // The wizard on step 2 with `file` chosen.
    void OpenOn(const std::string& file) {
        OpenOnStep1();
        prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{file, 2});
        wizard->ctlDatabaseSelect1.cmdSelect.Click();
        EXPECT_EQ(wizard->CurrentStep(), 2) << Status();
    }

    // Every function offered on each object the list shows for `file` on its tab `tab` (1 "Both",
    // 2 "Tables", 3 "Queries"), counted; at least `least` objects. Of a long list, part `part` of
    // `parts` in list order.
    Counts EveryListed(const std::string& file, int tab, size_t least, bool writable, size_t part = 0,
                       size_t parts = 1) {
        OpenOn(file);
        auto& list = wizard->ctlDAORecordset1;
        list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(tab));
        std::vector<std::string> listed, objects;
        for (const auto& item : list.lvwRecordset.ListItems()) listed.push_back(item->Text());
        EXPECT_GE(listed.size(), least);
        for (size_t i = 0; i < listed.size(); ++i)
            if (i * parts / listed.size() == part) objects.push_back(listed[i]);
        return Each(file, objects, writable);
    }

    // Every function offered on each of `objects` of `file`, counted. (`writable`: the file takes
    // the INSERTs; a real Jet file is read only.)
    Counts EveryOffered(const std::string& file, const std::vector<std::string>& objects, bool writable) {
        OpenOn(file);
        return Each(file, objects, writable);
    }

    // The same with the wizard on step 2 with `file` chosen. The SQL runs on one connection of
    // the test's own.
    Counts Each(const std::string& file, const std::vector<std::string>& objects, bool writable) {
        Counts counts;
        auto db = dao::DBEngine().OpenDatabase(file);
        for (const std::string& object : objects) {
            for (int i = 0; i < 10 && wizard->CurrentStep() != 2; ++i) wizard->cmdNavBack_Click();
            ChooseAgain(object);
            const std::vector<Offer> offers = Offered(object);
            EXPECT_FALSE(offers.empty()) << object;
            for (const Offer& offer : offers) {
                SCOPED_TRACE(offer.name);
                const std::string code = Generate(offer);
                ++counts.functions;
                const std::vector<std::string> refused = qvtest::CheckVb(code, Surroundings(offer));
                EXPECT_EQ(refused, std::vector<std::string>{}) << code;
                if (!refused.empty()) ++counts.checkerFailures;
                RunSqlOf(code, *db, object, writable, counts);
            }
        }
        db->Close();
        EXPECT_TRUE(reports.empty()) << ReportsText();
        return counts;
    }

    std::string ReportsText() const {
        std::string text;
        for (const auto& r : reports)
            text += r.object + "." + r.procedure + " " + std::to_string(r.number) + " " + r.description + "\n";
        return text;
    }

    long nextKey_ = 9001;

    static void Print(const char* what, const Counts& counts) {
        std::cout << what << ", DAO: " << counts.functions << " functions, " << counts.checkerFailures
                  << " checker failures, " << counts.sqlStatements << " SQL statements, " << counts.sqlFailures
                  << " SQL failures, " << counts.notJetSql
                  << " left out (a name with a bracket)\n";
    }

    // A copy of the shared sample database `relative`; "" when the shared data is absent. A Jet
    // file's copy has a lock file beside it, as a file shipped or copied with its own has, which
    // refuses nothing.
    std::string SharedCopy(const std::string& relative) {
        const std::filesystem::path source = std::filesystem::path(QV_SHARED_DATA) / relative;
        if (!std::filesystem::exists(source)) return {};
        const std::string copy = folder.File(source.filename().string());
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        if (source.extension() == ".mdb") std::ofstream(folder.File(source.stem().string() + ".ldb")) << "left by a crash";
        return copy;
    }
};

TEST_F(DaoEveryOfferedTest, OnAwkwardNames) {
    const std::string file = folder.File("Awkward.db");
    adotest::CreateAwkwardSqlite(file);
    std::vector<std::string> objects = adotest::AwkwardTables();
    for (const std::string& view : adotest::AwkwardViews()) objects.push_back(view);
    const Counts counts = EveryOffered(file, objects, true);
    Print("awkward names", counts);
    EXPECT_GT(counts.sqlStatements, 0);
}

// A Jet file of a table of 200 fields named at Jet's 64 characters, and a saved query naming
// them all: no line of any function offered is longer than the IDE loads, no statement goes on
// over more continuations than it takes, and the SQL split over several statements still runs,
// the INSERTs of 200 fields into the table and through the query alike.
TEST_F(DaoEveryOfferedTest, OnAWideTableAndAQueryOfEveryField) {
    const std::string file = folder.File("Wide.mdb");
    adotest::CreateWideDatabase(file);
    const Counts counts = EveryOffered(file, {adotest::kWideTable, adotest::kWideQuery}, true);
    Print("a wide table", counts);
    EXPECT_GT(counts.sqlStatements, 0);
    EXPECT_EQ(counts.sqlFailures, 0);
}

// An application's saved queries, one renaming a column and ordering its rows, one over a join:
// the INSERTs the wizard writes for each run through the query into its table.
TEST_F(DaoEveryOfferedTest, OnTheSavedQueriesOfAnApplication) {
    const std::string file = folder.File("Clinic.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(file);
        db->Execute("CREATE TABLE Clients (ClientID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, Surname TEXT(40), "
                    "Joined DATETIME, Active BIT)");
        db->Execute("CREATE TABLE Visits (VisitID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, ClientID LONG, Fee CURRENCY, "
                    "Notes MEMO)");
        db->Execute("INSERT INTO Clients VALUES (1, 'Garcia', #1/2/2020#, True)");
        db->CreateQueryDef("qryClients", "SELECT Clients.ClientID, Clients.Surname AS [Family Name], Clients.Joined, "
                                         "Clients.Active\r\nFROM Clients\r\nORDER BY Clients.Surname;");
        db->CreateQueryDef("qryVisits", "SELECT Visits.ClientID, Visits.Fee, Visits.Notes\r\n"
                                        "FROM Visits LEFT JOIN Clients ON Visits.ClientID = Clients.ClientID;");
        db->Close();
    }
    const Counts counts = EveryOffered(file, {"qryClients", "qryVisits"}, true);
    Print("an application's saved queries", counts);
    EXPECT_GT(counts.sqlStatements, 0);
    EXPECT_EQ(counts.sqlFailures, 0);
}

TEST_F(DaoEveryOfferedTest, OnChinook) {
    const std::string file = SharedCopy("chinook/chinook.sqlite");
    if (file.empty()) GTEST_SKIP() << "the shared sample data is absent";
    Print("Chinook", EveryListed(file, 1, 11, true));
}

// Northwind's tables and its saved queries (select, union, crosstab, with parameters, over other
// queries), each group a test of its own; the SELECTs run on the file through the Jet engine.
TEST_F(DaoEveryOfferedTest, OnNorthwindTables) {
    const std::string file = SharedCopy("jet/northwind.mdb");
    if (file.empty()) GTEST_SKIP() << "the shared sample data is absent";
    Print("Northwind tables", EveryListed(file, 2, 9, false));
}

TEST_F(DaoEveryOfferedTest, OnNorthwindQueriesFirstHalf) {
    const std::string file = SharedCopy("jet/northwind.mdb");
    if (file.empty()) GTEST_SKIP() << "the shared sample data is absent";
    Print("Northwind saved queries, first half", EveryListed(file, 3, 24, false, 0, 2));
}

TEST_F(DaoEveryOfferedTest, OnNorthwindQueriesSecondHalf) {
    const std::string file = SharedCopy("jet/northwind.mdb");
    if (file.empty()) GTEST_SKIP() << "the shared sample data is absent";
    Print("Northwind saved queries, second half", EveryListed(file, 3, 24, false, 1, 2));
}

}  // namespace
}  // namespace qv
