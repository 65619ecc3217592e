// The Add, Find, Recordset and Procedure generators of the ADO code wizard through the real dialog
// with the chooser and the field grid it hosts, on the sample schema in SQLite and in a Jet file:
// the generated code byte for byte under two conventions, every output through the checker, and
// the SQL the code builds run on the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "adowizard/AdoCallRunner.h"
#include "adowizard/WizardFixture.h"
#include "codegen/BlockConventions.h"
#include "codegen/SqlSampleValues.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/ctlOption.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "support/ScopedCurrentPath.h"
#include "support/Golden.h"
#include "support/OfferedFunctions.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "datasource/ctlADORecordset.h"
#include "naming/basNaming.h"
#include "platform/dao/DBEngine.h"
#include "naming/clsRecordset.h"

namespace qv {
namespace {

using qvtest::SqlLines;
using Strings = std::vector<std::string>;
using Clicks = std::vector<std::pair<const char*, int>>;

// The sample schema in SQLite or in a Jet file; a connection the test gives (a real database); the
// sample project's Data Environment, whose commands are the objects.
enum class Source { Sqlite, Jet, Given, DataEnvironment };

// One generation: the object and function chosen, the chooser's further options, the fields left
// selected (rows counted from 1; none listed: all), the connection options, the parameter
// method, and the names the code takes from its surroundings ("controls": the fields' text boxes,
// "module object": the record's object at module level).
struct Case {
    const char* name;
    Source source;
    const char* object;
    const char* tab;
    const char* array;
    int index;
    Clicks options{};
    std::vector<long> fields{};
    int openMethod = 1;
    int parameterMethod = 0;
    bool bySqlString = false;
    std::set<std::string> surroundings{};
    const char* findField = nullptr;
    const char* findIndex = nullptr;
    std::vector<const char*> queryKeys{};
    // The Find tab's loop: off, While...Wend, or a Do loop by its form (0 "Do While" to 3).
    bool findLoop = false;
    int doLoop = -1;
};

// A copy of the shared sample database `relative` in the test's folder; "" (and the reason in
// `why`) when the shared data is absent.
std::string SharedCopy(const qvtest::TempFolder& folder, const std::string& relative, std::string& why) {
    const std::filesystem::path source = std::filesystem::path(QV_SHARED_DATA) / relative;
    if (!std::filesystem::exists(source)) {
        why = "no " + source.string() + ": the shared sample data is absent";
        return {};
    }
    const std::string copy = folder.File(source.filename().string());
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

class AdoGeneratorsTest : public qvtest::WizardFixture {
protected:
    AdoGeneratorsTest() : WizardFixture(false) {}

    void NextUntil(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), page) << StatusText() << ReportsText();
    }
    void BackTo(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavBack.Click();
    }
    // The object chosen on page 2 of a wizard on `source`, page 3 shown.
    void OnObject(Source source, const std::string& object) {
        if (source == Source::Jet && jet_.empty()) {
            jet_ = JetString();
            AddActionQueries(folder.File("Sample.mdb"));
        }
        const std::string connection = ConnectionOf(source);
        if (connection_ != connection) {
            if (wizard.Visible()) wizard.Unload();
            if (source == Source::DataEnvironment) ToDataEnvironmentCommand(object);
            else ToFunctionPage(connection, object);
            connection_ = connection;
        } else if (object_ != object) {
            BackTo(2);
            if (source == Source::DataEnvironment) ChooseCommand(object);
            else ChooseObject(object);
            wizard.cmdNavNext.Click();
        }
        object_ = object;
        BackTo(3);
    }
    std::string ConnectionOf(Source source) {
        switch (source) {
        case Source::Sqlite: return SqliteString();
        case Source::Jet: return jet_;
        case Source::Given: return given_;
        case Source::DataEnvironment: return kDataEnvironmentConnection;
        }
        return {};
    }
    // The wizard on the sample project's Data Environment connection with its command `command`
    // chosen on the "Commands" tab, page 3 shown.
    void ToDataEnvironmentCommand(const std::string& command) {
        wizard.ShowMe();
        wizard.cmdNavNext.Click();
        auto& picker = wizard.ctlADOConnection1;
        picker.tabMain.SetSelectedItem(&picker.tabMain.Tabs().Item(2));
        for (const auto& item : picker.lvwDataEnv.ListItems())
            if (item->Text() == kDataEnvironmentConnection) picker.lvwDataEnv.DoubleClickItem(*item);
        ASSERT_EQ(wizard.CurrentStep(), 2) << StatusText() << ReportsText();
        auto& objects = wizard.ctlADORecordset1;
        for (int i = 1; i <= objects.tabRecordset.Tabs().Count(); ++i)
            if (objects.tabRecordset.Tabs().Item(i).Caption() == "Commands")
                objects.tabRecordset.SetSelectedItem(&objects.tabRecordset.Tabs().Item(i));
        ChooseCommand(command);
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 3) << StatusText() << ReportsText();
    }
    void ChooseCommand(const std::string& command) {
        auto& list = wizard.ctlADORecordset1.lvwCommand;
        for (const auto& item : list.ListItems())
            if (item->Text() == command) return list.ClickItem(*item);
        ADD_FAILURE() << "no command " << command;
    }
    // Saved queries that return no records, which the Procedure tab executes: one with a
    // parameter, one without, each named with a blank.
    static void AddActionQueries(const std::string& file) {
        auto db = dao::DBEngine().OpenDatabase(file);
        db->CreateQueryDef("Raise Qty", "PARAMETERS [by] Long; UPDATE [Order Lines] SET [Qty] = [Qty] + [by]");
        db->CreateQueryDef("Clear Lines", "DELETE FROM [Order Lines] WHERE [Qty] < 0");
        db->Close();
    }
    void ChooseOnFunctionPage(const Case& c) {
        ctlCodeFunction& chooser = wizard.ctlCodeFunction1;
        chooser.tabFunction.Tabs().Item(c.tab).SetSelected(true);
        // What an earlier case chose on the tab goes back to its first option.
        for (const auto& [array, index] : Clicks{{"optAddSource", 0}, {"optAddOption", 0}, {"optFindMethod", 1},
                                                 {"optFindTarget", 0}, {"optRecordsetOption", 0}})
            chooser.Option(array, index).Click();
        chooser.Option(c.array, c.index).Click();
        chooser.Group("ctlOptionFindLoop").SetValue(c.findLoop ? 1 : 0);
        if (c.findLoop) chooser.Option("optFindLoop", c.doLoop >= 0 ? 1 : 0).Click();
        for (const auto& [array, index] : c.options) chooser.Option(array, index).Click();
        if (c.findField) chooser.cmbField.SetText(c.findField);
        if (c.findIndex) chooser.cmbIndex.SetText(c.findIndex);
        if (!c.queryKeys.empty()) {
            for (int i = 0; i < chooser.lstField.ListCount(); ++i) {
                bool key = false;
                for (const char* k : c.queryKeys) key = key || chooser.lstField.List(i) == k;
                chooser.lstField.SetSelected(i, key);
            }
        }
        if (c.doLoop >= 0) chooser.cmbFindDoLoop.SetListIndex(c.doLoop);
    }
    // The code the case generates, page 7 wrapping it in a Sub or Function without an error
    // handler or status code.
    std::string Generate(const Case& c) {
        OnObject(c.source, c.object);
        ChooseOnFunctionPage(c);
        wizard.cmdNavNext.Click();
        if (wizard.CurrentStep() == 4 && !c.fields.empty()) {
            ui::Grid& grid = wizard.ctlADOField1.grdFields;
            for (long row = 1; row <= grid.RowCount(); ++row)
                grid.SelectRow(row, std::find(c.fields.begin(), c.fields.end(), row) != c.fields.end());
        }
        if (wizard.CurrentStep() == 4) wizard.cmdNavNext.Click();
        if (wizard.CurrentStep() == 5) {
            wizard.optConnection(c.openMethod).SetValue(true);
            if (c.openMethod == 1) wizard.cmbConnection.SetText("sConnect");
            if (c.openMethod == 2) wizard.cmbConnectionObject.SetText("cnShop");
            if (wizard.ctlOptionQuery.Enabled()) wizard.optQuery(c.bySqlString ? 1 : 0).SetValue(true);
            wizard.cmdNavNext.Click();
        }
        if (wizard.CurrentStep() == 6) {
            wizard.optParameters(c.parameterMethod).SetValue(true);
            wizard.cmdNavNext.Click();
        }
        if (wizard.CurrentStep() == 7) {
            wizard.ctlOptionProcedure.SetValue(1);
            wizard.ctlOptionError.SetValue(0);
            wizard.ctlOptionStatus.SetValue(0);
            wizard.chkTime.SetValue(ui::checkvalue::Unchecked);
            wizard.cmdNavNext.Click();
        }
        EXPECT_EQ(wizard.CurrentStep(), 8) << c.name << StatusText() << ReportsText();
        const std::string code = wizard.txtCode.Text();
        surroundings_ = c.surroundings;
        surroundings_.insert("sConnect");
        const auto recordset = wizard.ctlADORecordset1.Recordset();
        // The text boxes and the module-level object the code takes as they are named under the
        // convention in use.
        if (c.surroundings.contains("controls"))
            for (const auto& field : recordset->Fields) surroundings_.insert(field->ControlName().substr(0, field->ControlName().find('.')));
        // The Procedure tab wraps nothing: the parameters' variables are the surroundings'.
        if (std::string(c.tab) == "Procedure")
            for (const auto& p : recordset->Parameters) {
                std::string name = p->VariableName();
                if (!name.empty() && std::string("$%&!#@").find(name.back()) != std::string::npos) name.pop_back();
                surroundings_.insert(name);
            }
        // A loop reads into or writes from the user's variables, named after the fields under the
        // scope chosen; the procedure's own under the Local scope, which the code declares.
        if (std::string(c.tab) == "Loop" && wizard.ctlCodeFunction1.Scope(false) != "Local")
            for (const auto& field : recordset->Fields)
                surroundings_.insert(wizard.ctlCodeFunction1.Scope() + field->VariableName());
        if (c.surroundings.contains("module object"))
            surroundings_.insert(basNaming::CurrentNaming().PrefixModule + recordset->ObjectName());
        BackTo(3);
        return code;
    }

    // Every case's code under the convention in use, each after a "'=== name" line, each
    // checked by the checker.
    std::string GenerateAll(const std::vector<Case>& cases) {
        std::string all;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string code = Generate(c);
            all += std::string("'=== ") + c.name + "\r\n" + code + "\r\n";
            qvtest::VbCheckOptions options;
            options.surroundings = surroundings_;
            EXPECT_EQ(qvtest::CheckVb(code, options), Strings{}) << code;
        }
        return all;
    }

    // Every function the chooser offers for `object` (see OfferedFunctions), its cases' names
    // and keys kept in `names`.
    std::vector<Case> Offered(Source source, const char* object, std::deque<std::string>& names) {
        OnObject(source, object);
        std::vector<Case> cases;
        for (const qvtest::OfferedFunction& offered :
             qvtest::OfferedFunctions(wizard.ctlCodeFunction1, qvtest::CodeWizard::Ado, object)) {
            names.push_back(offered.name);
            Case c{names.back().c_str(), source, object, offered.tab, offered.array, offered.index};
            if (offered.findMethod >= 0) c.options = {{"optFindMethod", offered.findMethod}};
            if (offered.findMethod == 2) {
                names.push_back(offered.key);
                c.queryKeys = {names.back().c_str()};
            }
            cases.push_back(c);
        }
        return cases;
    }

    // What a run of every offered function found: the functions generated, the outputs the
    // checker refused, the SQL statements that failed to build, to run or to read back.
    struct Counts {
        int functions = 0;
        int checkerFailures = 0;
        int sqlStatements = 0;
        int sqlFailures = 0;
        // The SQL text the wizard could not read (a function's), left to the user as "SQL".
        int placeholders = 0;
        // The INSERTs a read-only file (a real Jet file, read through mdbtools) refused.
        int readOnly = 0;
    };

    // Whether `read` (a value of the engine) is `sample` as the program held it. A server may
    // give a number or a Boolean as text ("12.5000", "1"), a date as its text.
    static bool SameValue(const qvtest::VbValue& sample, const ado::Variant& read) {
        if (read.IsNull()) return sample.kind == qvtest::VbValue::Kind::Null;
        const std::string text = read.ToString();
        switch (sample.kind) {
            case qvtest::VbValue::Kind::Null: return false;
            case qvtest::VbValue::Kind::Text: return vb::RTrim(text) == sample.text;
            case qvtest::VbValue::Kind::Number:
                try {
                    return read.ToDouble() == sample.number;
                } catch (const vb::Error&) {
                    return false;
                }
            case qvtest::VbValue::Kind::Boolean: return read.IsBoolean() ? read.ToBool() : text == "1" || text == "-1";
            case qvtest::VbValue::Kind::Date: return text.starts_with("1850-06-15 12:30:00");
            case qvtest::VbValue::Kind::Empty: break;
        }
        return false;
    }
    // The sample value of `field`, a text cut to the field's size (a text key of five characters
    // still holds a quote).
    static qvtest::VbValue SampleFor(const clsField& field, bool nulls, long key) {
        qvtest::VbValue value = qvtest::SampleValue(field, nulls, key);
        if (value.kind == qvtest::VbValue::Kind::Text && field.Size() > 0 &&
            value.text.size() > static_cast<std::size_t>(field.Size()))
            value.text.resize(static_cast<std::size_t>(field.Size()));
        return value;
    }
    // The SQL the code builds, evaluated with the sample values (under unknown regional settings)
    // and run on `connection` inside a transaction rolled back: an INSERT twice (the second time
    // with Nulls in the Variants), each row read back with the values held; a SELECT run. The
    // failures are added to `counts`.
    void RunSqlOf(const std::string& code, const std::shared_ptr<ado::Connection>& engine, const std::string& object,
                  Counts& counts) {
        ado::Connection& connection = *engine;
        const std::string lines = SqlLines(code);
        if (lines.empty()) return;
        const auto recordset = wizard.ctlADORecordset1.Recordset();
        for (const bool nulls : {false, true}) {
            ++counts.sqlStatements;
            qvtest::VbEvaluator program;
            std::vector<std::pair<std::string, qvtest::VbValue>> held;
            for (const auto& field : recordset->Fields) {
                const qvtest::VbValue value = SampleFor(*field, nulls, nulls ? 9002 : 9001);
                program.Bind(field->VariableName(), value);
                program.Bind(wizard.ctlCodeFunction1.Scope() + field->VariableName(), value);
                held.emplace_back(field->sName(), value);
            }
            std::string sql;
            connection.BeginTrans();
            try {
                // The sample rows name no row of another table: the server's foreign keys wait.
                if (connection.Provider().starts_with("MSDASQL"))
                    connection.Execute("SET LOCAL session_replication_role = replica");
                program.Run(lines);
                sql = program.Text("sSQL");
                if (sql == "SQL" && code.find("'Quorvanta cannot seem to retrieve the SQL") != std::string::npos) {
                    --counts.sqlStatements;
                    ++counts.placeholders;
                    connection.RollbackTrans();
                    return;
                }
                RunWithParameters(engine, sql, *recordset);
                if (sql.starts_with("INSERT") && !RowHeld(connection, object, held)) {
                    ++counts.sqlFailures;
                    ADD_FAILURE() << "not read back: " << sql;
                }
            } catch (const vb::Error& e) {
                if (RefusedAsReadOnly(connection) && sql.starts_with("INSERT")) {
                    --counts.sqlStatements;
                    ++counts.readOnly;
                    connection.RollbackTrans();
                    continue;
                }
                ++counts.sqlFailures;
                std::string messages;
                for (const ado::Error& error : connection.Errors()) messages += "\n  " + error.Description;
                ADD_FAILURE() << e.Description() << messages << "\n" << lines << sql;
            } catch (const std::exception& e) {
                ++counts.sqlFailures;
                ADD_FAILURE() << e.what() << "\n" << lines << sql;
            }
            connection.RollbackTrans();
            if (!sql.starts_with("INSERT")) return;
        }
    }
    // Runs `sql` on `engine`, with the sample values of the object's parameters (a saved query's
    // text read for "Execute as SQL string" asks for them, as the object does).
    static void RunWithParameters(const std::shared_ptr<ado::Connection>& engine, const std::string& sql,
                                  const clsRecordset& object) {
        if (object.Parameters.Count() == 0) {
            engine->Execute(sql);
            return;
        }
        auto command = ado::Command::Create();
        command->SetActiveConnection(engine);
        command->SetCommandText(sql);
        command->SetCommandType(ado::adCmdText);
        std::vector<ado::Variant> values;
        for (const auto& parameter : object.Parameters) {
            values.push_back(ParameterValue(*parameter));
            command->Parameters().Append(command->CreateParameter(parameter->sName(), ado::adVariant,
                                                                  ado::adParamInput, 0, values.back()));
        }
        command->Execute(nullptr, values);
    }
    // The sample value of parameter `parameter` as the user's variable holds it: a whole number
    // in a variable of a whole-number type, so that the server sees the parameter's own type.
    static ado::Variant ParameterValue(const clsField& parameter) {
        const qvtest::VbValue value = SampleFor(parameter, false, 9001);
        switch (value.kind) {
            case qvtest::VbValue::Kind::Text: return value.text;
            case qvtest::VbValue::Kind::Number:
                if (parameter.VariableType() == "Long" || parameter.VariableType() == "Integer" ||
                    parameter.VariableType() == "Byte")
                    return static_cast<long>(value.number);
                return value.number;
            case qvtest::VbValue::Kind::Boolean: return value.boolean;
            case qvtest::VbValue::Kind::Date: return "1850-06-15 12:30:00";
            default: return ado::Variant::Null();
        }
    }
    // The values of the variables generated code passes `object`'s parameters in.
    static std::map<std::string, ado::Variant> ParameterVariables(const clsRecordset& object) {
        std::map<std::string, ado::Variant> variables;
        for (const auto& parameter : object.Parameters) variables[parameter->VariableName()] = ParameterValue(*parameter);
        return variables;
    }

    // Runs the calls of `code` through the ADO objects on `engine` with the values of
    // `variables`, in a transaction rolled back after `check` has seen what they did; gives how
    // many ran (none where ADO raised, a failure).
    static int RunCallsOf(const std::string& code, const std::shared_ptr<ado::Connection>& engine,
                          const std::map<std::string, ado::Variant>& variables, const std::function<void(int)>& check) {
        int ran = 0;
        engine->BeginTrans();
        try {
            ran = qvtest::AdoCallRunner(engine, variables).Run(code);
            check(ran);
        } catch (const vb::Error& e) {
            std::string messages;
            for (const ado::Error& error : engine->Errors()) messages += "\n  " + error.Description;
            ADD_FAILURE() << e.Description() << messages << "\n" << code;
        }
        engine->RollbackTrans();
        return ran;
    }

    // Runs the calls of `code` as RunCallsOf does, where the first (if any) must fail with a
    // description that holds `failure` (the server's own reason); gives 1 when it did.
    static int RaisesWhenRun(const std::string& code, const std::shared_ptr<ado::Connection>& engine,
                             const std::map<std::string, ado::Variant>& variables, const std::string& failure) {
        engine->BeginTrans();
        int raised = 0;
        try {
            if (qvtest::AdoCallRunner(engine, variables).Run(code) > 0) ADD_FAILURE() << "no failure\n" << code;
        } catch (const vb::Error& e) {
            EXPECT_NE(e.Description().find(failure), std::string::npos) << e.Description() << "\n" << code;
            raised = 1;
        }
        engine->RollbackTrans();
        return raised;
    }

    // Whether the engine's last refusal was Jet's "read-only" (a real Jet file here).
    static bool RefusedAsReadOnly(ado::Connection& connection) {
        for (const ado::Error& error : connection.Errors())
            if (error.NativeError == kReadOnly) return true;
        return false;
    }
    // Whether a row of `object` holds every value of `held` that is no binary one.
    static bool RowHeld(ado::Connection& connection, const std::string& object,
                        const std::vector<std::pair<std::string, qvtest::VbValue>>& held) {
        auto rows = connection.Execute(connection.TableQuery(object));
        for (; !rows->Eof(); rows->MoveNext()) {
            bool same = true;
            for (const auto& [name, value] : held)
                if (rows->Fields().Exists(name) && !(value.kind == qvtest::VbValue::Kind::Null && name == "Photo"))
                    same = same && SameValue(value, rows->Fields().Item(name).Value());
            if (same) return true;
        }
        return false;
    }

    // Every object page 2 lists on `connection` (the "ALL" tab: tables, views, procedures).
    std::vector<std::string> ObjectsListed(const std::string& connection) {
        if (wizard.Visible()) wizard.Unload();
        connection_.clear();
        wizard.ShowMe();
        wizard.cmdNavNext.Click();
        prompts.ExpectDataLink(connection);
        wizard.ctlADOConnection1.ctlButton1.Click();
        std::vector<std::string> objects;
        tablesListed_.clear();
        for (const auto& item : wizard.ctlADORecordset1.lvwRecordset.ListItems()) {
            objects.push_back(item->Text());
            if (const auto record = ObjectOf(*item); record && record->iType() == 0) tablesListed_.insert(item->Text());
        }
        // The wizard stays on the list for the objects' functions (opening the file again costs
        // seconds under the sanitizers).
        connection_ = connection;
        object_.clear();
        return objects;
    }

    // Every function offered for each of `objects` on the database `connection` names, each
    // output through the checker and the SQL it builds run there; the counts printed under
    // `title`.
    Counts EveryOfferedWithSql(const std::string& title, const std::string& connection,
                               const std::vector<std::string>& objects) {
        const Counts counts = EveryOfferedWithSql(connection, objects);
        std::cout << title << ", ADO: " << objects.size() << " objects, " << counts.functions << " functions, "
                  << counts.checkerFailures << " checker failures, " << counts.sqlStatements << " SQL statements, "
                  << counts.sqlFailures << " SQL failures, " << counts.placeholders
                  << " SQL texts left to the user, " << counts.readOnly << " INSERTs into a read-only file\n";
        EXPECT_GT(counts.functions, 0);
        EXPECT_GT(counts.sqlStatements, 0);
        return counts;
    }
    Counts EveryOfferedWithSql(const std::string& connection, const std::vector<std::string>& objects) {
        given_ = connection;
        Counts counts;
        std::deque<std::string> names;
        auto engine = adotest::OpenOrFail(connection);
        if (!engine) return counts;
        for (const std::string& object : objects) {
            names.push_back(object);
            const std::vector<Case> cases = Offered(Source::Given, names.back().c_str(), names);
            EXPECT_FALSE(cases.empty()) << object << StatusText() << ReportsText();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                const std::string code = Generate(c);
                ++counts.functions;
                qvtest::VbCheckOptions options;
                options.surroundings = surroundings_;
                const Strings refused = qvtest::CheckVb(code, options);
                EXPECT_EQ(refused, Strings{}) << code;
                if (!refused.empty()) ++counts.checkerFailures;
                RunSqlOf(code, engine, object, counts);
            }
        }
        engine->Close();
        EXPECT_TRUE(reports.empty()) << ReportsText();
        return counts;
    }

    // Every function offered on Northwind through the Jet provider: on its tables (`tables`) or
    // on part `part` of `parts` of its saved queries, in list order. The copy has a lock file
    // beside it, as a file shipped or copied with its own has, which refuses nothing.
    void EveryOfferedOnNorthwind(const std::string& title, bool tables, size_t part = 0, size_t parts = 1) {
        std::string why;
        const std::string file = SharedCopy(folder, "jet/northwind.mdb", why);
        if (file.empty()) GTEST_SKIP() << why;
        std::ofstream(folder.File("northwind.ldb")) << "left by a crash";
        const std::string connection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file;
        std::vector<std::string> listed;
        for (const std::string& object : ObjectsListed(connection))
            if (tablesListed_.contains(object) == tables) listed.push_back(object);
        EXPECT_EQ(listed.size(), tables ? 9u : 24u);
        std::vector<std::string> objects;
        for (size_t i = 0; i < listed.size(); ++i)
            if (i * parts / listed.size() == part) objects.push_back(listed[i]);
        EveryOfferedWithSql(title + " through the Jet provider", connection, objects);
    }

    static constexpr const char* kDataEnvironmentConnection = "DataEnvironment1.Connection1";
    static constexpr long kReadOnly = 3027;

    // The tables among the objects ObjectsListed found.
    std::set<std::string> tablesListed_;

    std::set<std::string> surroundings_;
    std::string given_;
    std::string jet_;
    std::string connection_;
    std::string object_;
};

const std::set<std::string> kControls{"controls"};

std::vector<Case> AddCases() {
    return {
        {"add 1, AddNew from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 0, {}, {}},
        {"add 1, one field from a UDT, module scope", Source::Sqlite, "Order Lines", "Add", "optAdd", 0,
         {{"optAddSource", 1}, {"optAddOption", 1}}, {4}, 1, 0, false, {"module object"}},
        {"add 3, AddNew lists from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 1, {}, {}},
        {"add 3, one field from a class object", Source::Sqlite, "Order Lines", "Add", "optAdd", 1,
         {{"optAddSource", 2}}, {3}},
        {"add 3, controls", Source::Sqlite, "Order Lines", "Add", "optAdd", 1, {{"optAddSource", 3}}, {}, 1, 0,
         false, kControls},
        {"add 2, INSERT from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 2, {}, {}},
        {"add 2, INSERT of one field", Source::Sqlite, "Order Lines", "Add", "optAdd", 2, {}, {3}},
        {"add 2, INSERT from a UDT on a connection object", Source::Sqlite, "Order Lines", "Add", "optAdd", 2,
         {{"optAddSource", 1}}, {}, 2, 0, false, {"cnShop"}},
        {"add 2, INSERT from controls", Source::Jet, "Order Lines", "Add", "optAdd", 2, {{"optAddSource", 3}}, {}, 1,
         0, false, kControls},
    };
}

std::vector<Case> FindCases() {
    Case find9{"find 9 by Find, read into variables", Source::Sqlite, "Order Lines", "Find", "optFind", 0};
    find9.findField = "Qty";
    Case find10loop{"find 10 by Find with a While loop: add when nothing matches", Source::Sqlite, "Order Lines",
                    "Find", "optFind", 1};
    find10loop.findField = "Item's Name";
    find10loop.findLoop = true;
    Case find11{"find 11 by Find with a Do loop, class object", Source::Sqlite, "Order Lines", "Find", "optFind", 2,
                {{"optFindTarget", 2}}};
    find11.findField = "Qty";
    find11.findLoop = true;
    find11.doLoop = 3;
    Case find10{"find 10 by Find without a loop", Source::Sqlite, "Order Lines", "Find", "optFind", 1};
    find10.findField = "Order ID";
    Case seek9{"find 9 by Seek on two index columns", Source::Jet, "Order Lines", "Find", "optFind", 0,
               {{"optFindMethod", 0}}};
    seek9.findIndex = "By Name And Qty";
    Case seekLoop{"find 11 by Seek with a loop: handled once", Source::Jet, "Order Lines", "Find", "optFind", 2,
                  {{"optFindMethod", 0}}};
    seekLoop.findIndex = "PrimaryKey";
    seekLoop.findLoop = true;
    Case query9{"find 9 by Query on one key into a UDT", Source::Sqlite, "Order Lines", "Find", "optFind", 0,
                {{"optFindMethod", 2}, {"optFindTarget", 1}}};
    query9.queryKeys = {"Order ID"};
    Case query12{"find 12 by Query on two keys with a loop", Source::Sqlite, "Order Lines", "Find", "optFind", 3,
                 {{"optFindMethod", 2}}};
    query12.queryKeys = {"Order ID", "Line No"};
    query12.findLoop = true;
    Case query10{"find 10 by Query with a Do loop, controls", Source::Sqlite, "Order Lines", "Find", "optFind", 1,
                 {{"optFindMethod", 2}, {"optFindTarget", 3}}, {2, 3}, 1, 0, false, kControls};
    query10.queryKeys = {"Item's Name"};
    query10.findLoop = true;
    query10.doLoop = 0;
    return {find9, find10loop, find11, find10, seek9, seekLoop, query9, query12, query10};
}

std::vector<Case> RecordsetCases() {
    return {
        {"recordset 21, first record into variables", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 0,
         {}, {}},
        {"recordset 22, last record into a UDT", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 1,
         {{"optRecordsetOption", 1}}, {1, 4}},
        {"recordset 22, last record into a class object", Source::Jet, "Order Lines", "Recordset", "optRecordset", 1,
         {{"optRecordsetOption", 2}}, {}},
        {"recordset 23, record count", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 2, {}, {}},
        {"recordset 21 of a query with parameters", Source::Jet, "Lines Of", "Recordset", "optRecordset", 0, {}, {}},
        {"recordset 23 of a view by SQL string", Source::Jet, "Big Lines", "Recordset", "optRecordset", 2, {}, {}, 1, 0,
         true},
    };
}

std::vector<Case> ProcedureCases() {
    return {
        {"procedure 24, an action query's SQL", Source::Jet, "Clear Lines", "Procedure", "optQuery", 0},
        {"procedure 25, an action query by its name", Source::Jet, "Clear Lines", "Procedure", "optQuery", 1},
        {"procedure 25, parameters appended", Source::Jet, "Raise Qty", "Procedure", "optQuery", 1, {}, {}, 1, 0},
        {"procedure 25, parameters refreshed and set", Source::Jet, "Raise Qty", "Procedure", "optQuery", 1, {}, {}, 1,
         1},
        {"procedure 25, parameters in an array, on a connection object", Source::Jet, "Raise Qty", "Procedure",
         "optQuery", 1, {}, {}, 2, 2, false, {"cnShop"}},
        {"procedure 26, a view made through a catalog", Source::Jet, "Big Lines", "Procedure", "optQuery", 2},
        {"procedure 26, a view on SQLite", Source::Sqlite, "Big Lines", "Procedure", "optQuery", 2},
    };
}

std::vector<Case> AllCases() {
    std::vector<Case> all;
    for (auto cases : {AddCases(), FindCases(), RecordsetCases(), ProcedureCases()})
        all.insert(all.end(), cases.begin(), cases.end());
    return all;
}

// The INSERT of code 2 that the generated program builds adds the values as they are: a name
// with an apostrophe, a negative number.
TEST_F(AdoGeneratorsTest, TheInsertAddsItsValuesUnchanged) {
    test::ScopedNaming naming(test::DefaultConvention());
    const std::string code = Generate(AddCases()[5]);
    // Under unknown regional settings: each value is written by its type without them.
    qvtest::VbEvaluator program;
    program.Bind("lOrderID", qvtest::VbValue::Number(-5));
    program.Bind("lLineNo", qvtest::VbValue::Number(7));
    program.Bind("sItemsName", qvtest::VbValue::Text("Bram O'Neill"));
    program.Bind("lQty", qvtest::VbValue::Number(3));
    program.Run(SqlLines(code));
    auto connection = adotest::OpenOrFail(SqliteString());
    ASSERT_TRUE(connection);
    connection->Execute(program.Text("sSQL"));
    const std::string added = "SELECT [Item's Name], [Qty] FROM [Order Lines] WHERE [Order ID] = -5";
    EXPECT_EQ(adotest::Column(connection->Execute(added), "Item's Name"), Strings{"Bram O'Neill"});
    EXPECT_EQ(adotest::Column(connection->Execute(added), "Qty"), Strings{"3"});
    connection->Close();
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The SELECT of a find by "Query" that the generated program builds finds the rows whose key
// fields hold the values, a text key with an apostrophe included.
TEST_F(AdoGeneratorsTest, TheFindQuerySelectsTheMatchingRows) {
    test::ScopedNaming naming(test::DefaultConvention());
    Case byName{"by name", Source::Sqlite, "Order Lines", "Find", "optFind", 0, {{"optFindMethod", 2}}};
    byName.queryKeys = {"Item's Name"};
    Case byKeys{"by two keys", Source::Sqlite, "Order Lines", "Find", "optFind", 0, {{"optFindMethod", 2}}};
    byKeys.queryKeys = {"Order ID", "Line No"};
    auto connection = adotest::OpenOrFail(SqliteString());
    ASSERT_TRUE(connection);
    struct Probe {
        Case* find;
        std::vector<std::pair<const char*, qvtest::VbValue>> values;
        Strings lineNumbers;
    };
    for (const Probe& p : {Probe{&byName, {{"sItemsName", qvtest::VbValue::Text("Nut's")}}, {"2"}},
                           Probe{&byKeys, {{"lOrderID", qvtest::VbValue::Number(1)}, {"lLineNo", qvtest::VbValue::Number(1)}}, {"1"}},
                           Probe{&byKeys, {{"lOrderID", qvtest::VbValue::Number(2)}, {"lLineNo", qvtest::VbValue::Number(2)}}, {}}}) {
        SCOPED_TRACE(p.find->name);
        qvtest::VbEvaluator program;
        for (const auto& [name, value] : p.values) program.Bind(name, value);
        program.Run(SqlLines(Generate(*p.find)));
        auto rows = connection->Execute(program.Text("sSQL"));
        EXPECT_EQ(adotest::Column(rows, "Line No"), p.lineNumbers) << program.Text("sSQL");
    }
    connection->Close();
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(AdoGeneratorsTest, EveryFunctionUnderTheDefaultConvention) {
    test::ScopedNaming naming(test::DefaultConvention());
    EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(AllCases()), "adowizard/Generators.default.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(AdoGeneratorsTest, EveryFunctionUnderASecondConvention) {
    test::ScopedNaming naming(test::BlockConvention());
    EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(AllCases()), "adowizard/Generators.second.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// Every function the chooser offers on every table of the Chinook database in SQLite (a
// two-column key, a table of 3503 rows with three foreign-key indexes, dates), each output
// through the checker and the SQL it builds run there.
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnChinook) {
    test::ScopedNaming naming(test::DefaultConvention());
    std::string why;
    const std::string file = SharedCopy(folder, "chinook/chinook.sqlite", why);
    if (file.empty()) GTEST_SKIP() << why;
    const std::string connection = "Provider=Quorvanta.SQLite;Data Source=" + file;
    EveryOfferedWithSql("Chinook in SQLite", connection, ObjectsListed(connection));
}

// Every function offered on every table and view of a SQLite file of awkward names: each output
// passes the checker, and the SQL it builds with values holding quotes, a Boolean, an old date, a
// decimal and Nulls runs on SQLite and stores the values the program held.
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnAwkwardNames) {
    test::ScopedNaming naming(test::DefaultConvention());
    const std::string file = folder.File("Awkward.db");
    adotest::CreateAwkwardSqlite(file);
    std::vector<std::string> objects = adotest::AwkwardTables();
    for (const std::string& view : adotest::AwkwardViews()) objects.push_back(view);
    const Counts counts = EveryOfferedWithSql("Provider=Quorvanta.SQLite;Data Source=" + file, objects);
    std::cout << "awkward names, ADO: " << counts.functions << " functions, " << counts.checkerFailures
              << " checker failures, " << counts.sqlStatements << " SQL statements, " << counts.sqlFailures
              << " SQL failures\n";
    EXPECT_GT(counts.functions, 0);
    EXPECT_GT(counts.sqlStatements, 0);
}

// A table of 200 fields named at Jet's 64 characters and a saved query naming them all, through
// the Jet provider and (the table) through SQLite: no line of any function offered is longer than
// the IDE loads, no statement goes on over more continuations than it takes, and the SQL split
// over several statements still runs.
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnAWideTable) {
    test::ScopedNaming naming(test::DefaultConvention());
    const std::string file = folder.File("Wide.mdb");
    adotest::CreateWideDatabase(file);
    EveryOfferedWithSql("a wide table in SQLite", "Provider=Quorvanta.SQLite;Data Source=" + file,
                        {adotest::kWideTable});
}

// On Northwind through the Jet provider: every table (a name with a blank, a picture, a memo) and
// every saved query (select, union, crosstab, with parameters, over other queries, through nested
// joins of tables sharing column names), each group a test of its own. The file is read through
// mdbtools, which cannot write: its INSERTs are counted apart, and run on the writable Jet file of
// the next test.
// About a hundred functions a part: each stays short under the sanitizers on a loaded machine.
struct NorthwindPart {
    const char* name;
    bool tables;
    size_t part, parts;
};

class AdoNorthwindTest : public AdoGeneratorsTest, public ::testing::WithParamInterface<NorthwindPart> {};

TEST_P(AdoNorthwindTest, EveryOfferedFunction) {
    test::ScopedNaming naming(test::DefaultConvention());
    const NorthwindPart& p = GetParam();
    EveryOfferedOnNorthwind(std::string("Northwind's ") + (p.tables ? "tables" : "saved queries") + ", part " +
                                std::to_string(p.part + 1) + " of " + std::to_string(p.parts),
                            p.tables, p.part, p.parts);
}

INSTANTIATE_TEST_SUITE_P(Parts, AdoNorthwindTest,
                         ::testing::Values(NorthwindPart{"Tables1", true, 0, 2}, NorthwindPart{"Tables2", true, 1, 2},
                                           NorthwindPart{"Queries1", false, 0, 3}, NorthwindPart{"Queries2", false, 1, 3},
                                           NorthwindPart{"Queries3", false, 2, 3}),
                         [](const ::testing::TestParamInfo<NorthwindPart>& info) { return info.param.name; });

// On the sample schema in a Jet file the engine writes: its tables, a parameter query and action
// queries, every INSERT run. (Its view "Big Lines" is a view of the SQLite file that holds it,
// which SQLite writes to only through triggers; the other tests take it.)
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnAWritableJetFile) {
    test::ScopedNaming naming(test::DefaultConvention());
    const std::string connection = JetString();
    AddActionQueries(folder.File("Sample.mdb"));
    std::vector<std::string> objects = ObjectsListed(connection);
    std::erase(objects, "Big Lines");
    const Counts counts = EveryOfferedWithSql("the sample schema in a Jet file", connection, objects);
    EXPECT_EQ(counts.readOnly, 0);
}

// The objects a PostgreSQL database of users' habits holds beside the sample schema: views over
// a join and an aggregate, functions with unnamed arguments, a trigger function with its trigger,
// an aggregate of its own.
const std::vector<std::string> kPostgresObjects{
    "CREATE VIEW \"Line Totals\" AS SELECT \"Order ID\", count(*) AS \"Lines\", sum(\"Qty\") AS total "
    "FROM \"Order Lines\" GROUP BY \"Order ID\"",
    "CREATE VIEW busy_orders AS\nSELECT l.\"Order ID\", l.\"Item's Name\"\nFROM \"Order Lines\" l\n"
    "JOIN \"Say \"\"Hi\"\"\" h ON h.\"Id\" = l.\"Order ID\"\nWHERE l.\"Qty\" > 1",
    "CREATE TABLE events (id integer PRIMARY KEY, title varchar(40) NOT NULL, happened timestamp, "
    "price numeric(10,2), done boolean, changed timestamp)",
    "CREATE FUNCTION lines_between(integer, integer) RETURNS SETOF \"Order Lines\" AS "
    "'SELECT * FROM \"Order Lines\" WHERE \"Qty\" BETWEEN $1 AND $2' LANGUAGE sql",
    "CREATE FUNCTION add_event(integer, varchar, timestamp) RETURNS void AS "
    "'INSERT INTO events (id, title, happened) VALUES ($1, $2, $3)' LANGUAGE sql",
    "CREATE FUNCTION stamp_changed() RETURNS trigger AS 'BEGIN NEW.changed := now(); RETURN NEW; END' "
    "LANGUAGE plpgsql",
    "CREATE TRIGGER events_changed BEFORE UPDATE ON events FOR EACH ROW EXECUTE FUNCTION stamp_changed()",
    "CREATE FUNCTION longest_step(text, text) RETURNS text AS "
    "'SELECT CASE WHEN length($2) > length($1) THEN $2 ELSE $1 END' LANGUAGE sql IMMUTABLE",
    "CREATE AGGREGATE longest(text) (SFUNC = longest_step, STYPE = text, INITCOND = '')",
};

// On the test PostgreSQL server through ODBC: every table of Chinook, then every table, view and
// function of the sample schema and the objects above.
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnPostgres) {
    test::ScopedNaming naming(test::DefaultConvention());
    std::string why;
    if (!adotest::PostgresAvailable(why)) {
        if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
        GTEST_SKIP() << why;
    }
    // The server holds Chinook when the shared sample data was there to load (scripts/pg-server.sh).
    if (std::filesystem::exists(std::filesystem::path(QV_SHARED_DATA) / "chinook/chinook-postgresql.sql")) {
        const std::string chinook = adotest::PostgresConnectionString("chinook");
        EveryOfferedWithSql("Chinook in PostgreSQL", chinook, ObjectsListed(chinook));
    }
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connection = source.Prepare(why);
    ASSERT_FALSE(connection.empty()) << why;
    auto schema = adotest::OpenOrFail(connection);
    ASSERT_TRUE(schema);
    for (const std::string& statement : kPostgresObjects) schema->Execute(statement);
    schema->Close();
    const std::vector<std::string> objects = ObjectsListed(connection);
    for (const char* hidden : {"stamp_changed", "longest"})
        EXPECT_EQ(std::count(objects.begin(), objects.end(), hidden), 0) << hidden << " cannot be called";
    EveryOfferedWithSql("a PostgreSQL schema of views and functions", connection, objects);

    // "Create query" on a view writes the view's text as the server reads it back.
    Case create{"create query of a view", Source::Given, "busy_orders", "Procedure", "optQuery", 2};
    const std::string created = Generate(create);
    EXPECT_EQ(created.find("cannot seem to retrieve"), std::string::npos) << created;
    EXPECT_NE(created.find("\"\"Say \"\"\"\"Hi\"\"\"\"\"\" h"), std::string::npos) << created;
    // Arguments declared by their type alone are named by their position.
    Case call{"a function of unnamed arguments", Source::Given, "lines_between", "Recordset", "optRecordset", 2};
    const std::string called = Generate(call);
    EXPECT_NE(called.find("Param1"), std::string::npos) << called;
    EXPECT_NE(called.find("Param2"), std::string::npos) << called;
    // ODBC cannot seek: a table with indexes is found by Find or by a query only.
    OnObject(Source::Given, "Order Lines");
    wizard.ctlCodeFunction1.tabFunction.Tabs().Item("Find").SetSelected(true);
    EXPECT_FALSE(wizard.ctlCodeFunction1.Option("optFindMethod", 0).Enabled());
    EXPECT_TRUE(wizard.ctlCodeFunction1.Option("optFindMethod", 2).Enabled());
}

// A PostgreSQL database whose tables and views all live in schemas other than public, one name
// in two of them: each object is listed with its schema, read there, and every function offered
// runs its SQL; the code of the two tables of one name opens each its own.
TEST_F(AdoGeneratorsTest, EveryOfferedFunctionOnTablesInOtherSchemas) {
    test::ScopedNaming naming(test::DefaultConvention());
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connection = adotest::PrepareOrSkip(source);
    if (connection.empty()) return;
    auto schema = adotest::OpenOrFail(connection);
    ASSERT_TRUE(schema);
    for (const std::string& statement : adotest::OtherSchemaStatements()) schema->Execute(statement);
    const std::vector<std::string> objects = ObjectsListed(connection);
    EXPECT_EQ(std::set<std::string>(objects.begin(), objects.end()),
              (std::set<std::string>{"archive.Order Lines", "archive.item", "hr.staff", "shop.Order Lines",
                                     "shop.Say \"Hi\"", "shop.Big Lines"}));
    EveryOfferedWithSql("a PostgreSQL database of schemas", connection, objects);

    std::map<std::string, std::string> opened;
    for (const char* table : {"archive.Order Lines", "shop.Order Lines"}) {
        const Case open{"recordset 21 on a table of a schema", Source::Given, table, "Recordset", "optRecordset", 0};
        const std::string code = Generate(open);
        // The Open line's source, as the program hands it to ADO.
        const std::size_t start = code.find(".Open \"");
        ASSERT_NE(start, std::string::npos) << code;
        std::string literal;
        for (std::size_t i = start + 7; i < code.size(); ++i) {
            if (code[i] == '"' && code[i + 1] == '"') literal += code[i++];
            else if (code[i] == '"') break;
            else literal += code[i];
        }
        auto rs = ado::Recordset::Create();
        rs->Open(literal, schema, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        opened[table] = literal + ": " + rs->Fields()(0L).Name();
    }
    EXPECT_EQ(opened["archive.Order Lines"], "\"archive\".\"Order Lines\": Ref");
    EXPECT_EQ(opened["shop.Order Lines"], "\"shop\".\"Order Lines\": Order ID");
}

// Routines as servers hold them: two of one name in one schema (overloads), one more of that
// name in public, a function without parameters, procedures with and without parameters. Each
// writes its own name into "calls" when it runs, so the test sees which one a call reached.
const std::vector<std::string> kRoutineStatements{
    "CREATE SCHEMA sales",
    "CREATE TABLE calls (routine text, note text)",
    "CREATE FUNCTION sales.price_of(k integer) RETURNS numeric AS "
    "'INSERT INTO calls VALUES (''sales.price_of(integer)'', k::text); SELECT 1.5 * k' LANGUAGE sql",
    "CREATE FUNCTION sales.price_of(k text) RETURNS numeric AS "
    "'INSERT INTO calls VALUES (''sales.price_of(text)'', k); SELECT 2.5' LANGUAGE sql",
    "CREATE FUNCTION price_of(k integer, j integer) RETURNS numeric AS "
    "'INSERT INTO calls VALUES (''price_of'', k::text); SELECT 3.5' LANGUAGE sql",
    "CREATE FUNCTION next_number() RETURNS integer AS "
    "'INSERT INTO calls VALUES (''next_number'', NULL); SELECT 42' LANGUAGE sql",
    "CREATE PROCEDURE sales.note_it(t varchar) LANGUAGE sql AS 'INSERT INTO calls VALUES (''sales.note_it'', t)'",
    "CREATE PROCEDURE tidy() LANGUAGE sql AS 'INSERT INTO calls VALUES (''tidy'', NULL)'",
};

// Each routine is listed once, qualified outside public, an overload with its argument types;
// every function offered on it passes the checker, and every call it generates runs through the
// ADO objects and reaches that routine, its parameters appended or refreshed and set.
TEST_F(AdoGeneratorsTest, EveryCallOfARoutineRunsTheRoutineListed) {
    test::ScopedNaming naming(test::DefaultConvention());
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connection = adotest::PrepareOrSkip(source);
    if (connection.empty()) return;
    auto engine = adotest::OpenOrFail(connection);
    ASSERT_TRUE(engine);
    for (const std::string& statement : kRoutineStatements) engine->Execute(statement);
    const std::vector<std::string> routines{"sales.price_of(integer)", "sales.price_of(text)", "price_of",
                                            "next_number", "sales.note_it", "tidy"};
    const std::vector<std::string> listed = ObjectsListed(connection);
    for (const std::string& routine : routines)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), routine), 1) << routine << testing::PrintToString(listed);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "sales.price_of"), 0) << "overloads merged";

    given_ = connection;
    std::deque<std::string> names;
    for (const std::string& routine : routines) {
        SCOPED_TRACE(routine);
        names.push_back(routine);
        const char* object = names.back().c_str();
        std::vector<Case> cases = Offered(Source::Given, object, names);
        ASSERT_FALSE(cases.empty());
        // The call by name with its parameters refreshed and set (an overload named with its
        // argument types). (Values passed as an array without parameters appended are bound by
        // another change of the Command.)
        const bool parameters = wizard.ctlADORecordset1.Recordset()->HasParameters;
        if (parameters)
            cases.push_back({object, Source::Given, object, "Procedure", "optQuery", 1, {}, {}, 1, 1});
        int calls = 0;
        for (const Case& c : cases) {
            const std::string code = Generate(c);
            qvtest::VbCheckOptions options;
            options.surroundings = surroundings_;
            EXPECT_EQ(qvtest::CheckVb(code, options), Strings{}) << code;
            // A routine's text is the server's to give: the code leaves it to the user.
            if (code.find("'Quorvanta cannot seem to retrieve the SQL") != std::string::npos) continue;
            calls += RunCallsOf(code, engine, ParameterVariables(*wizard.ctlADORecordset1.Recordset()), [&](int ran) {
                auto reached = engine->Execute("SELECT DISTINCT routine FROM calls");
                std::vector<std::string> routinesRun;
                for (; !reached->Eof(); reached->MoveNext()) routinesRun.push_back(reached->Fields()(0L).Value().ToString());
                EXPECT_EQ(routinesRun, ran ? Strings{routine} : Strings{}) << code;
            });
        }
        EXPECT_GT(calls, 0) << "no call of " << routine << " ran";
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// Every routine kind (adotest::RoutineKinds) through the wizard: listed once on page 2 (with its
// schema, an overload with its argument types), read with exactly its own input parameters; every
// function offered on it passes the checker and the SQL it builds runs (a Find by query on a set
// names the function's call); every call it generates runs through the ADO objects with the
// kind's values and reaches that routine and no other. The code of the Procedure tab on
// overloads and on the INOUT procedure, and of the Find tab on a set without arguments, is held
// to the expected file.
TEST_F(AdoGeneratorsTest, EveryRoutineKindIsCalledAsItsServerDefinesIt) {
    test::ScopedNaming naming(test::DefaultConvention());
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connection = adotest::PrepareOrSkip(source);
    if (connection.empty()) return;
    auto engine = adotest::OpenOrFail(connection);
    ASSERT_TRUE(engine);
    std::string why;
    const bool extensions = adotest::CreateRoutineKinds(*engine, why);
    if (!extensions) std::cout << "the rows of extension types are left out: " << why << "\n";
    const std::vector<std::string> listed = ObjectsListed(connection);
    given_ = connection;
    std::deque<std::string> names;
    std::vector<Case> held;
    Counts counts;
    for (const adotest::RoutineKind& kind : adotest::RoutineKinds()) {
        if (kind.extension && !extensions) continue;
        names.push_back(!kind.object.empty() ? kind.object : (kind.schema == "public" ? "" : kind.schema + ".") + kind.listed);
        const char* object = names.back().c_str();
        SCOPED_TRACE(kind.kind + ": " + object);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), object), 1) << testing::PrintToString(listed);
        // Next on it: a routine that raises is reported with the server's reason where the wizard
        // opens it (one without parameters that returns rows); nothing else is reported.
        std::vector<Case> cases = Offered(Source::Given, object, names);
        ASSERT_FALSE(cases.empty());
        const clsRecordset& record = *wizard.ctlADORecordset1.Recordset();
        const bool probed = !kind.failure.empty() && !record.HasParameters && record.Fields.Count() > 0;
        EXPECT_EQ(reports.size(), probed ? 1u : 0u) << ReportsText();
        for (const auto& report : reports)
            EXPECT_TRUE(!kind.failure.empty() && report.description.find(kind.failure) != std::string::npos) << ReportsText();
        reports.clear();
        Strings inputs, read;
        for (const std::string& parameter : kind.parameters)
            if (parameter.ends_with(":in") || parameter.ends_with(":inout")) inputs.push_back(parameter.substr(0, parameter.find(':')));
        std::map<std::string, ado::Variant> variables;
        for (const auto& parameter : record.Parameters) {
            if (read.size() < kind.values.size()) variables[parameter->VariableName()] = kind.values[read.size()];
            read.push_back(parameter->sName());
        }
        EXPECT_EQ(read, inputs);
        // The code passes every parameter: a value left out is the Command's road (OtherSchemaTest).
        if (kind.values.size() < inputs.size()) continue;
        if (record.HasParameters) cases.push_back({object, Source::Given, object, "Procedure", "optQuery", 1, {}, {}, 1, 1});
        for (const Case& c : cases)
            if ((std::string(c.tab) == "Procedure" && kind.listed.starts_with("ov(")) ||
                (std::string(c.tab) == "Procedure" && kind.listed == "p") ||
                (std::string(c.tab) == "Find" && kind.listed == "tz_rows"))
                held.push_back(c);
        int calls = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string code = Generate(c);
            qvtest::VbCheckOptions options;
            options.surroundings = surroundings_;
            EXPECT_EQ(qvtest::CheckVb(code, options), Strings{}) << code;
            // The SQL a code builds runs here (but on a routine that raises, where it fails as the
            // calls do); the calls of the others through the ADO objects.
            if (kind.failure.empty()) RunSqlOf(code, engine, object, counts);
            if (!SqlLines(code).empty() || code.find("'Quorvanta cannot seem to retrieve the SQL") != std::string::npos)
                continue;
            // The wizard opens a routine without parameters to read it, on a connection of its own.
            engine->Execute("DELETE FROM calls");
            if (!kind.failure.empty()) {
                calls += RaisesWhenRun(code, engine, variables, kind.failure);
                continue;
            }
            calls += RunCallsOf(code, engine, variables, [&](int ran) {
                EXPECT_EQ(adotest::RoutineCalls(*engine), Strings(ran, kind.reached)) << code;
            });
        }
        EXPECT_GT(calls, 0) << "no call of " << object << " ran";
    }
    EXPECT_EQ(counts.sqlFailures, 0);
    EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(held), "adowizard/RoutineKinds.default.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// A PostgreSQL table of no columns (psql reads it): chosen and left with Next, it opens with an
// empty field list, and nothing is reported.
TEST_F(AdoGeneratorsTest, ATableOfNoColumnsIsChosenWithoutAReport) {
    adotest::SampleSource source(adotest::SampleSource::Kind::OdbcPostgres);
    const std::string connection = adotest::PrepareOrSkip(source);
    if (connection.empty()) return;
    auto engine = adotest::OpenOrFail(connection);
    ASSERT_TRUE(engine);
    engine->Execute("CREATE TABLE nocols ()");
    ToFunctionPage(connection, "nocols");
    EXPECT_EQ(wizard.ctlADORecordset1.Recordset()->Fields.Count(), 0);
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The Procedure tab on the commands of the sample project's Data Environment (its connection to
// Sample.db beside the project, made from the sample's script): a command of SQL text and one
// naming a table.
TEST_F(AdoGeneratorsTest, ADataEnvironmentCommandOnTheProcedureTab) {
    const std::string database = folder.File("Sample/Sample.db");
    const std::string script = std::string(QV_SOURCE_DIR) + "/samples/sample.sql";
    ASSERT_EQ(std::system(("sqlite3 '" + database + "' < '" + script + "'").c_str()), 0);
    qvtest::ScopedCurrentPath inProject(folder.File("Sample"));
    const std::set<std::string> designer{"DataEnvironment1"};
    const std::vector<Case> cases{
        {"procedure 26, a command of SQL text", Source::DataEnvironment, "ActiveCustomers", "Procedure", "optQuery", 2,
         {}, {}, 1, 0, false, designer},
        {"procedure 26, a command naming a table", Source::DataEnvironment, "Orders", "Procedure", "optQuery", 2, {},
         {}, 1, 0, false, designer},
    };
    test::UnderBothConventions([&](const std::string& suffix) {
        // The commands are read again under the convention.
        connection_.clear();
        EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(cases), "adowizard/DataEnvironmentCommand" + suffix));
    });
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The sample project's Data Environment given two more commands: an action of SQL text with one
// parameter, and a table with the fields the designer keeps for it.
void AddCommands(const std::string& designer) {
    std::string text = qvtest::TempFolder::ReadFile(designer);
    const std::string count = "NumRecordsets   =   2";
    const std::string end = "   EndProperty\r\nEnd\r\n";
    ASSERT_NE(text.find(count), std::string::npos);
    ASSERT_NE(text.find(end), std::string::npos);
    text.replace(text.find(count), count.size(), "NumRecordsets   =   4");
    const auto field = [](int n, const char* name, int type, int size) {
        return "      BeginProperty Field" + std::to_string(n) + "\r\n         Size            =   " +
               std::to_string(size) + "\r\n         Type            =   " + std::to_string(type) +
               "\r\n         Name            =   \"" + name + "\"\r\n      EndProperty\r\n";
    };
    text.insert(text.find(end) + 15,
                "   BeginProperty Recordset3 \r\n"
                "      CommandName     =   \"DeleteOrdersOf\"\r\n"
                "      CommandText     =   \"DELETE FROM Orders WHERE CustomerID = ?\"\r\n"
                "      ActiveConnectionName=   \"Connection1\"\r\n"
                "      CommandType     =   1\r\n"
                "      ParamCount      =   1\r\n"
                    "      BeginProperty P1\r\n"
                    "         RealName        =   \"CustomerID\"\r\n"
                    "         Direction       =   1\r\n"
                    "         DataType        =   3\r\n"
                    "      EndProperty\r\n"
                    "   EndProperty\r\n"
                    "   BeginProperty Recordset4 \r\n"
                    "      CommandName     =   \"Customers\"\r\n"
                    "      CommandText     =   \"Customers\"\r\n"
                    "      ActiveConnectionName=   \"Connection1\"\r\n"
                    "      CommandType     =   2\r\n" +
                    field(1, "Name", 202, 50) + field(2, "City", 202, 40) + "   EndProperty\r\n");
    std::ofstream(designer, std::ios::binary) << text;
}

// On a Data Environment command the INSERT of code 2 and code 25 on a command with a parameter run
// on the Data Environment's connection, which the designer declares and opens, never on the
// convention's connection variable, which nothing declares for that source (the checker would
// find it undeclared).
TEST_F(AdoGeneratorsTest, DataEnvironmentCommandsRunOnItsConnection) {
    const std::string database = folder.File("Sample/Sample.db");
    const std::string script = std::string(QV_SOURCE_DIR) + "/samples/sample.sql";
    ASSERT_EQ(std::system(("sqlite3 '" + database + "' < '" + script + "'").c_str()), 0);
    AddCommands(folder.File("Sample/DataEnvironment1.dsr"));
    qvtest::ScopedCurrentPath inProject(folder.File("Sample"));
    const std::set<std::string> designer{"DataEnvironment1"};
    const std::vector<Case> cases{
        {"add 2, INSERT into a command naming a table", Source::DataEnvironment, "Customers", "Add", "optAdd", 2, {}, {},
         1, 0, false, designer},
        {"procedure 25, a command with a parameter", Source::DataEnvironment, "DeleteOrdersOf", "Procedure", "optQuery", 1,
         {}, {}, 1, 0, false, designer},
    };
    test::UnderBothConventions([&](const std::string& suffix) {
        connection_.clear();
        const std::string code = GenerateAll(cases);
        EXPECT_TRUE(qvtest::MatchesGolden(code, "adowizard/DataEnvironmentConnection" + suffix));
        EXPECT_NE(code.find("DataEnvironment1.Connection1.Execute " + basNaming::SQLVariable(false) + "\r\n"),
                  std::string::npos);
        EXPECT_NE(code.find("With DataEnvironment1.Commands(\"DeleteOrdersOf\")\r\n"), std::string::npos);
    });
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// A Find on a field the object does not have (the chooser's list offers only the object's fields;
// a stand-in names another) is reported once, under the Find generator's name, with and without
// a loop.
TEST_F(AdoGeneratorsTest, AFindOnAFieldTheObjectDoesNotHaveIsReportedOnce) {
    wizard.SetCodeFunction(chooser);
    wizard.SetFieldGrid(grid);
    ToFunctionPage(SqliteString(), "Order Lines");
    chooser.findMethod = "Find:Price";
    for (const int loopType : {0, 1}) {
        SCOPED_TRACE(loopType);
        reports.clear();
        chooser.loopType = loopType;
        NextPath(9);
        ASSERT_EQ(reports.size(), 1u) << ReportsText();
        EXPECT_EQ(reports[0].procedure, "CodeCreateFind");
        EXPECT_EQ(reports[0].number, 5);
        BackTo(3);
    }
}

}  // namespace
}  // namespace qv
