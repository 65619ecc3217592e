// Jet ends a word at any operator, bracket, quote or # whether or not a blank follows: each
// statement written with no blank next to `*`, `(`, `)`, `[`, `]`, `'`, `"`, `#` or an operator
// gives what the same statement with blanks gives (the rows it selects, or the rows it leaves),
// through DAO (Execute, OpenRecordset, a saved query) and the Jet provider (Connection.Execute,
// Recordset.Open, a Command whose type is left for the provider to find).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"

namespace jet_tight_sql_test {

using Strings = std::vector<std::string>;

// A statement written with blanks and without; `check` reads what an action query left (nullptr
// for a SELECT, whose own rows are compared).
struct TightForm {
    // Takes the DAO and provider roads as SQL text; the saved query road runs a query that SetUp
    // stored from the same string.
    const char* spaced;
    // Must differ from `spaced` only in blanks outside quotes, since the two results are compared
    // for equality. Blanks between two plain words stay, as in `ORDER BY`, because nothing else
    // would part them.
    const char* tight;
    // Besides naming the query to read afterwards, a non-null value marks the statement as one
    // that writes, which makes RunBy schedule a reload of the rows.
    const char* check;
};

// Reads the whole table in key order, so two reads of equal contents give equal lists. It serves
// both as the `check` of the action queries and as the untouched state they are measured against.
constexpr const char* kAll = "SELECT EmpCode, Name, Salary, Hired FROM Employees ORDER BY EmpCode";

// The position of an entry is part of its saved queries' names (qSpaced0, qTight0). The conditions
// are chosen so that a misread operator shows in the rows: with salaries 1000, 2000, 3000 and 500,
// `(Salary-100)/2>400` keeps the first three (450, 950, 1450) and drops 500 (200). `Salary--5`
// must subtract a negative, giving 1005 for 1000. In the UPDATE with `Salary/2+Salary\3+2^3`, 1000
// becomes 500 + 333 + 8 = 841. An action query added here must change at least one row, or the
// test reports it.
const TightForm kForms[] = {
    {"SELECT * FROM Employees ORDER BY EmpCode", "SELECT*FROM Employees ORDER BY EmpCode", nullptr},
    {"SELECT EmpCode , Name FROM Employees WHERE Salary >= 2000 ORDER BY EmpCode",
     "SELECT EmpCode,Name FROM Employees WHERE Salary>=2000 ORDER BY EmpCode", nullptr},
    {"SELECT [EmpCode] FROM [Employees] WHERE [Salary] > 1000 ORDER BY [EmpCode]",
     "SELECT[EmpCode]FROM[Employees]WHERE[Salary]>1000 ORDER BY[EmpCode]", nullptr},
    {"SELECT EmpCode FROM Employees WHERE Name = 'Ann' OR Name = \"Bob\" ORDER BY EmpCode",
     "SELECT EmpCode FROM Employees WHERE Name='Ann'OR Name=\"Bob\"ORDER BY EmpCode", nullptr},
    {"SELECT EmpCode FROM Employees WHERE Hired = #1/2/2001# OR Salary <> 2000 AND Salary < 1000 ORDER BY EmpCode",
     "SELECT EmpCode FROM Employees WHERE Hired=#1/2/2001#OR Salary<>2000AND Salary<1000ORDER BY EmpCode", nullptr},
    {"SELECT Count ( * ) FROM Employees WHERE Salary <= 2000", "SELECT Count(*)FROM Employees WHERE Salary<=2000",
     nullptr},
    {"SELECT Salary * 2 AS d , ( Salary - 100 ) / 2 AS h FROM Employees WHERE ( Salary - 100 ) / 2 > 400 ORDER BY 1",
     "SELECT Salary*2 AS d,(Salary-100)/2 AS h FROM Employees WHERE(Salary-100)/2>400 ORDER BY 1", nullptr},
    {"SELECT Salary \\ 3 , Salary ^ 2 , Salary Mod 7 , - Salary FROM Employees ORDER BY EmpCode",
     "SELECT Salary\\3,Salary^2,Salary Mod 7,-Salary FROM Employees ORDER BY EmpCode", nullptr},
    {"SELECT Name & 'x' , 'a+b' & Name FROM Employees ORDER BY EmpCode",
     "SELECT Name&'x','a+b'&Name FROM Employees ORDER BY EmpCode", nullptr},
    {"SELECT EmpCode FROM Employees WHERE - Salary < - 1000 ORDER BY EmpCode ;",
     "SELECT EmpCode FROM Employees WHERE-Salary<-1000 ORDER BY EmpCode;", nullptr},
    {"SELECT EmpCode FROM Employees WHERE EmpCode IN ( 'E0001' , 'E0006' ) AND NOT ( Salary > 2000 )",
     "SELECT EmpCode FROM Employees WHERE EmpCode IN('E0001','E0006')AND NOT(Salary>2000)", nullptr},
    {"SELECT TOP 2 * FROM Employees ORDER BY Salary DESC , EmpCode",
     "SELECT TOP 2*FROM Employees ORDER BY Salary DESC,EmpCode", nullptr},
    {"SELECT Employees.* FROM Employees WHERE Name LIKE 'A*' ORDER BY EmpCode",
     "SELECT Employees.*FROM Employees WHERE Name LIKE'A*'ORDER BY EmpCode", nullptr},
    {"SELECT DISTINCT ( Salary ) FROM Employees ORDER BY 1", "SELECT DISTINCT(Salary)FROM Employees ORDER BY 1",
     nullptr},
    {"SELECT [EmpCode] FROM [Employees] WHERE [Salary] > 1000", "SELECT[EmpCode]FROM[Employees]WHERE[Salary]>1000",
     nullptr},
    {"SELECT Salary - - 5 AS s , Salary - True FROM Employees ORDER BY EmpCode",
     "SELECT Salary--5 AS s,Salary-True FROM Employees ORDER BY EmpCode", nullptr},
    {"DELETE * FROM Employees WHERE EmpCode = 'E0006'", "DELETE*FROM Employees WHERE EmpCode='E0006'", kAll},
    {"DELETE Employees.* FROM Employees WHERE EmpCode = 'E0002'",
     "DELETE Employees.*FROM Employees WHERE EmpCode='E0002'", kAll},
    {"DELETE FROM Employees WHERE ( Salary > 1000 )", "DELETE FROM Employees WHERE(Salary>1000)", kAll},
    {"DELETE FROM [Employees] WHERE [EmpCode] = \"E0002\"", "DELETE FROM[Employees]WHERE[EmpCode]=\"E0002\"", kAll},
    {"DELETE * FROM Employees WHERE Hired < #1/1/2002#", "DELETE*FROM Employees WHERE Hired<#1/1/2002#", kAll},
    {"DELETE * FROM Employees WHERE Name = 'a+b=c' ;", "DELETE*FROM Employees WHERE Name='a+b=c';", kAll},
    {"DELETE * FROM [Employees] WHERE [Salary] < 1000", "DELETE*FROM[Employees]WHERE[Salary]<1000", kAll},
    {"UPDATE [Employees] SET [Salary] = [Salary] + 1", "UPDATE[Employees]SET[Salary]=[Salary]+1", kAll},
    {"UPDATE Employees SET Salary = Salary * 2 WHERE EmpCode = 'E0002'",
     "UPDATE Employees SET Salary=Salary*2 WHERE EmpCode='E0002'", kAll},
    {"UPDATE [Employees] SET [Name] = 'Z' WHERE [EmpCode] = \"E0002\"",
     "UPDATE[Employees]SET[Name]='Z'WHERE[EmpCode]=\"E0002\"", kAll},
    {"UPDATE Employees SET Name = Name & 'x' , Salary = Salary - 1 WHERE Salary >= 2000",
     "UPDATE Employees SET Name=Name&'x',Salary=Salary-1 WHERE Salary>=2000", kAll},
    {"UPDATE Employees SET Hired = #3/4/2005# WHERE EmpCode = 'E0001'",
     "UPDATE Employees SET Hired=#3/4/2005#WHERE EmpCode='E0001'", kAll},
    {"UPDATE Employees SET Salary = Salary / 2 + Salary \\ 3 + 2 ^ 3 WHERE ( Salary < 3000 )",
     "UPDATE Employees SET Salary=Salary/2+Salary\\3+2^3 WHERE(Salary<3000)", kAll},
    {"INSERT INTO Employees ( EmpCode , Name , Salary , Hired ) VALUES ( 'E0009' , 'Nine' , 10 ^ 3 , #5/6/2007# )",
     "INSERT INTO Employees(EmpCode,Name,Salary,Hired)VALUES('E0009','Nine',10^3,#5/6/2007#)", kAll},
    {"INSERT INTO [Employees] ( [EmpCode] , [Name] ) SELECT 'E0008' , Name & '2' FROM Employees WHERE "
     "EmpCode = 'E0001'",
     "INSERT INTO[Employees]([EmpCode],[Name])SELECT'E0008',Name&'2'FROM Employees WHERE EmpCode='E0001'", kAll},
    {"INSERT INTO Employees ( EmpCode , Salary ) VALUES ( \"E0010\" , - 5 ) ;",
     "INSERT INTO Employees(EmpCode,Salary)VALUES(\"E0010\",-5);", kAll},
};

// RunBy compares these strings literally to pick its branch, so a road added here needs a branch
// there with the same spelling.
constexpr const char* kRoads[] = {"DAO", "saved query", "provider Execute", "provider Recordset.Open",
                                  "provider Command"};

// Employees with a text key; one name holds operators, one a quote.
class JetTightSql : public testing::Test {
protected:
    // Runs anew for each test of the fixture. The table is left empty here; the first Reset fills
    // it, because `changed` starts out true.
    void SetUp() override {
        path = folder.File("tight.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        // The primary key on EmpCode means an INSERT form can succeed a second time only after
        // Reset has removed the row it added. The other fields take Null, which the forms that
        // insert just two fields depend on.
        db->Execute("CREATE TABLE Employees (EmpCode TEXT(10) CONSTRAINT pk PRIMARY KEY, Name TEXT(20), "
                    "Salary LONG, Hired DATETIME)",
                    dao::dbFailOnError);
        // Both spellings are stored before either runs, so a tight statement that cannot be saved
        // fails the test here, not in the comparison.
        for (size_t i = 0; i < std::size(kForms); ++i) {
            db->CreateQueryDef("qSpaced" + std::to_string(i), kForms[i].spaced);
            db->CreateQueryDef("qTight" + std::to_string(i), kForms[i].tight);
        }
        // Opened last, when the table and the saved queries are already in the file.
        provider = daotest::OpenJetProvider(path);
    }

    // The four rows, put back after a statement that may have changed them (in one commit).
    void Reset() {
        // Runs of SELECT statements leave the flag false, so the rows are not rebuilt between
        // them.
        if (!changed) return;
        changed = false;
        db->BeginTrans();
        // Clears whatever the last statement left, including added keys such as E0009, so the
        // inserts below cannot meet a duplicate key. On the first call the table is already empty.
        db->Execute("DELETE FROM Employees", dao::dbFailOnError);
        // The doubled quote in 'O''Neil' stores O'Neil. The salaries and dates differ from row to
        // row, so a condition that is cut short or misread tends to select other rows.
        for (const char* sql : {"INSERT INTO Employees VALUES ('E0001', 'Ann', 1000, #1/2/2001#)",
                                "INSERT INTO Employees VALUES ('E0002', 'Bob', 2000, #3/4/2002#)",
                                "INSERT INTO Employees VALUES ('E0006', 'O''Neil', 3000, #5/6/2003#)",
                                "INSERT INTO Employees VALUES ('E0007', 'a+b=c', 500, #1/1/2000#)"})
            db->Execute(sql, dao::dbFailOnError);
        db->CommitTrans();
    }

    // What `sql` (saved as `name`) gives by `road`: a SELECT's rows, or the rows `check` reads
    // after the action query ran.
    Strings RunBy(const std::string& road, const std::string& sql, const std::string& name, const char* check) {
        // Restores the rows before running, not after, so a statement that threw on the previous
        // call cannot affect this one.
        Reset();
        // Set before the statement runs: even if it throws halfway, the next call reloads the
        // table.
        changed = check != nullptr;
        // A SELECT returns its rows from its road's branch; an action query runs there and falls
        // through to the final read.
        if (road == "DAO" && !check) return daotest::Rows(*db, sql);
        if (road == "DAO") db->Execute(sql, dao::dbFailOnError);
        if (road == "saved query" && !check) return daotest::Rows(*db, name);
        // Runs the text stored by SetUp; `sql` is not used on this road.
        if (road == "saved query") db->QueryDefs()(name).Execute(dao::dbFailOnError);
        if (road == "provider Execute") {
            // The recordset matters only for a SELECT. For an action query it is ignored and the
            // table is read instead.
            auto rs = provider->Execute(sql);
            if (!check) return daotest::ProviderRows(rs);
        }
        if (road == "provider Recordset.Open") {
            auto rs = ado::Recordset::Create();
            rs->Open(sql, provider);
            if (!check) return daotest::ProviderRows(rs);
        }
        if (road == "provider Command") {
            auto command = ado::Command::Create();
            command->SetActiveConnection(provider);
            command->SetCommandText(sql);
            auto rs = command->Execute();
            if (!check) return daotest::ProviderRows(rs);
        }
        // Reached by action queries on whichever road. The read goes through DAO even when the
        // provider wrote, so the provider's change must be visible to `db` by now.
        return daotest::Rows(*db, check);
    }

    // Declared first so that it is destroyed last: members go in reverse order, and `provider` and
    // `db` are released before the folder holding their file.
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    // Starts true so that the first Reset inserts the rows SetUp did not.
    bool changed = true;
};

TEST_F(JetTightSql, AStatementWithoutBlanksGivesWhatItGivesWithBlanks) {
    for (const char* road : kRoads) {
        for (size_t i = 0; i < std::size(kForms); ++i) {
            const TightForm& form = kForms[i];
            SCOPED_TRACE(std::string(road) + ": " + form.tight);
            Strings spaced, tight;
            // The spaced form is the yardstick, so its failure ends the test. A throw from the
            // tight form is only recorded, and the loop goes on to the remaining forms.
            ASSERT_NO_THROW(spaced = RunBy(road, form.spaced, "qSpaced" + std::to_string(i), form.check));
            EXPECT_NO_THROW(tight = RunBy(road, form.tight, "qTight" + std::to_string(i), form.check));
            EXPECT_EQ(tight, spaced);
            if (form.check) {
                // This call's own Reset puts the four rows back before reading them, so `spaced`
                // is compared with the untouched table. Without it, two spellings that both did
                // nothing would pass as equal. The name is empty because the DAO road does not use
                // it.
                EXPECT_NE(spaced, RunBy("DAO", kAll, "", nullptr)) << "the statement changed nothing";
            }
        }
    }
}

}  // namespace jet_tight_sql_test

namespace jet_tight_sql_test {

// A statement Jet cannot read is refused with the same error written with blanks or without
// (a quote left open, a clause with nothing after it), never taken for a table's name.
TEST_F(JetTightSql, AStatementThatDoesNotReadIsRefusedAlikeWithoutBlanks) {
    // The second pair leaves a date literal without its closing #, and the last has WHERE where
    // the value for SET belongs.
    const std::pair<const char*, const char*> broken[] = {
        {"SELECT * FROM Employees WHERE Name = 'Ann", "SELECT*FROM Employees WHERE Name='Ann"},
        {"SELECT [EmpCode] FROM [Employees] WHERE #1/2/2001", "SELECT[EmpCode]FROM[Employees]WHERE#1/2/2001"},
        {"DELETE * FROM Employees WHERE", "DELETE*FROM Employees WHERE"},
        {"UPDATE Employees SET Salary = WHERE EmpCode = 'E0001'", "UPDATE Employees SET Salary=WHERE EmpCode='E0001'"},
    };
    // Puts the four rows in, which the count at the end relies on.
    Reset();
    for (const auto& [spaced, tight] : broken) {
        SCOPED_TRACE(tight);
        for (const char* road : {"DAO Execute", "DAO OpenRecordset", "provider Execute", "provider Recordset.Open"}) {
            SCOPED_TRACE(road);
            // Gives the engine's error number for one statement on the current road, with 0
            // standing for no error.
            auto run = [&](const std::string& sql) {
                return daotest::EngineErrorOf([&] {
                    // Copied into a std::string so that == compares the text; `road` itself is a
                    // pointer.
                    const std::string how = road;
                    if (how == "DAO Execute") db->Execute(sql, dao::dbFailOnError);
                    if (how == "DAO OpenRecordset") db->OpenRecordset(sql);
                    if (how == "provider Execute") provider->Execute(sql);
                    if (how == "provider Recordset.Open") ado::Recordset::Create()->Open(sql, provider);
                }, provider);
            };
            // The expected number is taken from the spaced form on the same road, not fixed in the
            // test. SELECT and action statements both go down all four roads, so roads may differ
            // in the error they give.
            const long error = run(spaced);
            EXPECT_NE(error, 0);
            EXPECT_EQ(run(tight), error);
        }
    }
    // Still four rows after the broken DELETE was tried on each road: a WHERE with nothing after
    // it must not be dropped and the whole table emptied.
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM Employees"), Strings{"4"});
}

}  // namespace jet_tight_sql_test
