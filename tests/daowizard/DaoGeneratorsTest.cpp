// The DAO wizard's Add, Find, Recordset, Query, UDT and Class generators on a real database file,
// each result assembled into the procedure the wizard shows, held to golden texts under two
// conventions and to the VB checker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "DaoSample.h"
#include "codegen/BlockConventions.h"
#include "codegen/CodeAssembly.h"
#include "daowizard/DaoAddGenerator.h"
#include "daowizard/DaoGenerators.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/ErrorTrap.h"
#include "support/CrLfLines.h"
#include "support/Golden.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::DaoSample;
using qvtest::VbValue;

// One named run of a generator: tab picks the generator, code picks what it writes, and what
// becomes the heading in the golden text. ExpectGolden applies convention first, then builds the
// base choices, then applies change, so change sees names already made under the edited
// convention. Both functions default to doing nothing, so a case may give just its first three
// members.
struct DaoGeneratorCase {
    std::string what;
    const char* tab;
    int code;
    std::function<void(DaoGeneratorChoices&)> change = [](DaoGeneratorChoices&) {};
    // What the case changes in the convention before the sample is read under it.
    std::function<void(clsNaming&)> convention = [](clsNaming&) {};
};

// The wizard's choices on the sample: the table, its first four fields ticked, the database
// opened from a path variable (so that no temporary path shows in the code).
class Generation {
public:
    // Starts from the sample's own choices and fixes how the database is reached. databaseObject
    // is filled although openMethod 2 uses the path variable, so a case that switches openMethod
    // to 3 needs no other change. Both names are repeated as literals in Surroundings and must
    // stay equal there, or the checker meets undeclared names.
    DaoGeneratorChoices Choices(const clsRecordset& record, const std::vector<long>& selected) const {
        DaoGeneratorChoices choices;
        choices.blocks = sample_.Choices(record, selected);
        choices.blocks.openMethod = 2;
        choices.blocks.pathVariable = "sDatabasePath";
        choices.blocks.databaseObject = "dbShared";
        return choices;
    }
    // Positions count from 0 in the table's field order. Table() is called anew on each use, so
    // the choices carry names made under the naming in force at that moment.
    DaoGeneratorChoices TableChoices() { return Choices(Table(), {0, 1, 2, 3}); }

    // The records of the sample's objects, read under the convention in use; each read is kept
    // for the life of the object.
    const clsRecordset& Table() { return Read(DaoSample::Table); }
    const clsRecordset& Query() { return Read(DaoSample::ParameterQuery); }
    const clsRecordset& PlainQuery() { return Read(DaoSample::PlainQuery); }
    DaoSample& Sample() { return sample_; }

    // The generator's body assembled as the wizard assembles it, in a Sub; the UDT and Class
    // texts as they go into a module.
    static std::string Assembled(const DaoGeneratorChoices& choices, const DaoGeneratorCase& c) {
        // The generator fills sections while it returns the body, so it must run before Assemble
        // is given them. A UDT text is returned as it stands, without assembly. A Class text is
        // assembled without the procedure options, and the other tabs are wrapped in Public Sub
        // Generated().
        CodeSections sections;
        const std::string body = (*DaoGenerators::For(c.tab))(choices, c.code, sections);
        if (std::string(c.tab) == "UDT") return body;
        CodeOptions options;
        options.dialect = CodeDialect::DAO;
        if (std::string(c.tab) == "Class") return CodeAssembly::Assemble(body, sections, options).value();
        options.procedure = true;
        options.header = "Public Sub Generated()";
        options.name = "Generated";
        return CodeAssembly::Assemble(body, sections, options).value();
    }

private:
    // The reference handed out points at the record on the heap, not at the vector's element, so
    // it stays valid when a later read makes the vector grow. Nothing is looked up among earlier
    // reads: a record read under one convention must not serve a case under another.
    const clsRecordset& Read(const char* name) { return *records_.emplace_back(sample_.Record(name)); }

    DaoSample sample_;
    std::vector<std::shared_ptr<clsRecordset>> records_;
};

// The values, controls and objects generated code takes from the user's program.
qvtest::VbCheckOptions Surroundings(const DaoGeneratorChoices& choices) {
    // These names count as declared by the user's program; any other undeclared name in the
    // generated text still fails the check. The choices must be the ones the text was generated
    // from, after the case's change, because the scope prefix and the recordset are taken from
    // them.
    qvtest::VbCheckOptions options;
    options.surroundings = {"sDatabasePath", "dbShared", "sFind", "Clipboard"};
    for (const auto& f : choices.blocks.allFields) {
        // A field without a variable name is left out whole. Inserting it would declare the bare
        // scope prefix as a name.
        if (f->VariableName().empty()) continue;
        options.surroundings.insert(choices.scopePrefix + f->VariableName());
        // The text box name is the control name without its first 3 and last 5 characters, put
        // after "txt". A control name of 12 characters gives substr(3, 4), its four middle
        // characters. This counts on control names of at least 8 characters, since a shorter one
        // would make the length wrap round.
        options.surroundings.insert("txt" + f->ControlName().substr(3, f->ControlName().size() - 8));
    }
    // Taken from the recordset and not from the field list, so a query's parameters are known even
    // when no field is ticked.
    for (const auto& p : choices.blocks.recordset->Parameters) options.surroundings.insert(p->VariableName());
    options.surroundings.insert(choices.scopePrefix + choices.blocks.recordset->ObjectName());
    options.surroundings.insert(choices.scopePrefix + choices.blocks.recordset->CollectionName());
    options.surroundings.insert(choices.blocks.recordset->ObjectDefine(true));
    options.surroundings.insert(choices.blocks.recordset->ObjectDefine(false));
    return options;
}

// Runs all cases once for each convention and joins their texts into one golden file for each,
// such as daowizard/Add.default.txt and daowizard/Add.second.txt. The cases stand in the file in
// vector order, so moving, adding or renaming a case changes both files. base is a function and
// not a value because the choices have to be read again under each naming.
void ExpectGolden(const std::vector<DaoGeneratorCase>& cases,
                  const std::function<DaoGeneratorChoices()>& base, const std::string& file) {
    struct Convention {
        const char* suffix;
        // A factory, so that each case gets a convention object of its own and what one case
        // changes in it cannot reach the next.
        std::unique_ptr<clsNaming> (*make)();
    };
    for (const Convention& convention : {Convention{".default.txt", &test::DefaultConvention},
                                         Convention{".second.txt", &test::BlockConvention}}) {
        std::string all;
        for (const DaoGeneratorCase& c : cases) {
            // The order matters: the convention is made and edited, then installed, and just then
            // are the choices built, since the names are read from the naming in force. naming
            // lives to the end of the iteration, so the generator and Surroundings work under the
            // same convention as the choices.
            std::unique_ptr<clsNaming> made = convention.make();
            c.convention(*made);
            test::ScopedNaming naming(std::move(made));
            DaoGeneratorChoices choices = base();
            c.change(choices);
            const std::string text = Generation::Assembled(choices, c);
            // Compared with an empty list rather than tested for emptiness, so a failure prints
            // the checker's complaints beside the generated text.
            EXPECT_EQ(qvtest::CheckVb(text, Surroundings(choices)), std::vector<std::string>{})
                << c.what << "\n" << text;
            // The heading starts with an apostrophe, which makes it a comment in VB, and is added
            // after the check, so it plays no part in it.
            all += "'--- " + c.what + "\r\n" + text + "\r\n";
        }
        EXPECT_TRUE(qvtest::MatchesGolden(all, "daowizard/" + file + convention.suffix));
    }
}

// The returned function keeps the pointer, not a copy of the text, so it is meant for string
// literals, which outlive the cases.
auto Source(const char* source) {
    return [source](DaoGeneratorChoices& c) { c.source = source; };
}

TEST(DaoGenerators, Add) {
    Generation g;
    std::vector<DaoGeneratorCase> cases;
    for (const char* source : {"Variables", "UDT", "Class", "Controls"})
        cases.push_back({std::string("AddNew from ") + source, "Add", 1, Source(source)});
    cases.push_back({"INSERT from a UDT", "Add", 2, Source("UDT")});
    // The module prefix is looked up when the change runs, inside ExpectGolden. Read here, while
    // the list is being built, it would come from whatever naming was in force before the case's
    // own.
    cases.push_back({"INSERT from module variables", "Add", 2, [](DaoGeneratorChoices& c) {
                         c.source = "Variables";
                         c.scopePrefix = basNaming::CurrentNaming().PrefixModule;
                     }});
    cases.push_back({"INSERT on a database object variable", "Add", 2,
                     [](DaoGeneratorChoices& c) { c.blocks.openMethod = 3; }});
    // This case and the INSERT one after it pin what is written for an empty field list.
    cases.push_back({"AddNew with no field ticked", "Add", 1,
                     [](DaoGeneratorChoices& c) { c.blocks.selectedFields.clear(); }});
    cases.push_back({"INSERT with no field ticked", "Add", 2,
                     [](DaoGeneratorChoices& c) { c.blocks.selectedFields.clear(); }});
    ExpectGolden(cases, [&] { return g.TableChoices(); }, "Add");
}

// The find method is one string: the way of finding, a colon, then the fields or the index, with
// commas between several fields. The nested loops give 28 cases: 12 for FindFirst, 12 for Query,
// and 4 for Seek, which runs with loop type 0 alone.
TEST(DaoGenerators, Find) {
    Generation g;
    std::vector<DaoGeneratorCase> cases;
    for (const char* method : {"FindFirst:Last Name", "Seek:ByNameBorn", "Query:Last Name,Born"}) {
        for (long loop : {0L, 1L, 4L}) {
            if (loop != 0 && std::string(method).starts_with("Seek")) continue;
            for (int code : {9, 10, 11, 12})
                cases.push_back({std::string(method) + ", loop type " + std::to_string(loop) + ", code " +
                                     std::to_string(code),
                                 "Find", code, [method, loop](DaoGeneratorChoices& c) {
                                     c.findMethod = method;
                                     c.loopType = loop;
                                     // DAO allows Seek on a table-type recordset only, and the
                                     // Find methods not on that type, so the recordset type has to
                                     // follow the method.
                                     c.blocks.recordsetType = std::string(method).starts_with("Seek")
                                                                  ? "dbOpenTable" : "dbOpenDynaset";
                                 }});
        }
    }
    cases.push_back({"field constants of a find by query", "Find", 9, [](DaoGeneratorChoices& c) {
                         c.findMethod = "Query:ID";
                         c.fieldStyle = 4;
                     }});
    // A field whose name holds ":" is found by its whole name, not by the text after its colon.
    {
        // The table is added to the sample's file while the list is built, before ExpectGolden
        // runs any case, so the changes below can read it as a record.
        auto db = dao::DBEngine().OpenDatabase(g.Sample().Path());
        db->Execute("CREATE TABLE Shipments ([ShipmentID] LONG, [Ship:Date] DATETIME, [Carrier] TEXT(20))");
        db->Close();
    }
    // Keeps the Shipments records alive after the change that read them has returned, because the
    // choices still refer to them during generation and checking. It is captured by reference and
    // so has to outlive the ExpectGolden call.
    std::vector<std::shared_ptr<clsRecordset>> shipments;
    for (const char* method : {"FindFirst:Ship:Date", "Query:Carrier,Ship:Date"})
        cases.push_back({std::string(method) + ", a field name holding \":\", code 11", "Find", 11,
                         [&, method](DaoGeneratorChoices& c) {
                             // Read under the convention in use, as the sample's table is.
                             const clsRecordset& record =
                                 *shipments.emplace_back(g.Sample().Record("Shipments"));
                             // Replaces everything the base choices held, so it must come before
                             // the assignments below, which it would otherwise wipe out.
                             c = g.Choices(record, {0, 1, 2});
                             c.findMethod = method;
                             c.loopType = 0;
                             c.blocks.recordsetType = "dbOpenDynaset";
                         }});
    ExpectGolden(cases, [&] { return g.TableChoices(); }, "Find");
}

TEST(DaoGenerators, Recordset) {
    Generation g;
    ExpectGolden(
                 {{"first record into variables", "Recordset", 21},
                  {"last record into a class object", "Recordset", 22,
                   [](DaoGeneratorChoices& c) { c.returnType = "Class"; }},
                  {"record count", "Recordset", 23}},
                 [&] { return g.TableChoices(); }, "Recordset");
}

TEST(DaoGenerators, Query) {
    Generation g;
    // The base is the parameter query with no field ticked. The case without parameters swaps just
    // the recordset pointer, so Surroundings then takes its parameters, if there are any, from the
    // plain query.
    ExpectGolden(
                 {{"executed as its SQL string", "Query", 24},
                  {"with parameters, executed by name", "Query", 25},
                  {"without parameters, executed by name", "Query", 25,
                   [&](DaoGeneratorChoices& c) { c.blocks.recordset = &g.PlainQuery(); }},
                  {"created", "Query", 26},
                  {"on a database object variable", "Query", 25,
                   [](DaoGeneratorChoices& c) { c.blocks.openMethod = 3; }}},
                 [&] { return g.Choices(g.Query(), {}); }, "Query");
}

TEST(DaoGenerators, Udt) {
    Generation g;
    // scopeWord is the word the declaration starts with, and dimensionAs asks for an array or a
    // collection of the type besides; an empty text asks for the type alone.
    auto dimension = [](const char* scopeWord, const char* dimensionAs) {
        return [=](DaoGeneratorChoices& c) {
            c.scopeWord = scopeWord;
            c.dimensionAs = dimensionAs;
        };
    };
    ExpectGolden(
                 {{"declared", "UDT", 27, dimension("Public", "")},
                  {"fixed length", "UDT", 28, dimension("Private", "")},
                  {"a private array", "UDT", 29, dimension("Private", "Private Array")},
                  {"a public collection, fixed length", "UDT", 30, dimension("Public", "Public Collection")},
                  {"a private collection", "UDT", 29, dimension("Private", "Private Collection")},
                  {"a public array, fixed length", "UDT", 30, dimension("Public", "Public Array")},
                  {"no field ticked", "UDT", 27, [](DaoGeneratorChoices& c) { c.blocks.selectedFields.clear(); }}},
                 [&] {
                     // The fields are ticked out of table order on purpose visible in the golden
                     // text: 1 is Last Name and 5 is Notes. The description with a line break
                     // tests that no part of it lands in the code as a line of its own, which the
                     // checker would refuse. The case that clears the fields does so after this
                     // function, so index 0 exists here.
                     DaoGeneratorChoices c = g.Choices(g.Table(), {1, 5, 2, 3});
                     c.blocks.selectedFields[0]->Description("Family name,\r\nas written");
                     return c;
                 },
                 "Udt");
}

// The fields at `positions` of the table ticked, in that order, each declared as `kinds` says
// (0 Public properties, 1 Friend properties, 2 a public variable).
auto Ticked(std::vector<long> positions, std::vector<int> kinds) {
    // Both lists are copied into the returned function, which runs long after the call. kinds
    // needs an entry for each position. A position past the last field throws from at(), while a
    // missing kind would not be noticed.
    return [=](DaoGeneratorChoices& c) {
        c.blocks.selectedFields.clear();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            c.blocks.selectedFields.push_back(c.blocks.allFields.at(positions[i]));
            c.blocks.selectedFields.back()->PropertyDeclaration(kinds[i]);
        }
    };
}

// A convention that holds dates in Variants and OLE objects (long binary fields) in Objects, so
// that one table gives a Variant, an Object and other fields together.
void VariantDatesAndObjects(clsNaming& naming) {
    // An existing entry is removed before the new one is added, so each type ends with one mapping
    // whether or not the convention had it. This has to happen before the sample is read, since
    // the variable types come from this map.
    for (const auto& [type, variable] : {std::pair{"DAO.dbDate", "Variant"}, std::pair{"DAO.dbLongBinary", "Object"}}) {
        if (naming.FieldMap.Exists(type)) naming.FieldMap.Remove(type);
        naming.FieldMap.Add(type, variable);
    }
}

TEST(DaoGenerators, Class) {
    Generation g;
    // Born (a Variant here), Photo (an Object here) and Balance (a Currency): each declaration
    // kind over each sort of type, one kind a field in each case.
    const std::vector<long> mixed = {2, 6, 3};
    // The last three cases rotate the kinds 0, 1, 2 over the same three fields, so together they
    // cover all nine pairs of kind and type. A further type or kind needs the rotation extended to
    // keep that. The base ticks nothing, because Ticked fills the list itself.
    ExpectGolden(
                 {{"properties, Friend properties and public variables", "Class", 31,
                   Ticked({0, 1, 6, 5, 3}, {0, 1, 0, 2, 1})},
                  {"Variant Public, Object Friend, Currency a public variable", "Class", 31,
                   Ticked(mixed, {0, 1, 2}), VariantDatesAndObjects},
                  {"Variant Friend, Object a public variable, Currency Public", "Class", 31,
                   Ticked(mixed, {1, 2, 0}), VariantDatesAndObjects},
                  {"Variant a public variable, Object Public, Currency Friend", "Class", 31,
                   Ticked(mixed, {2, 0, 1}), VariantDatesAndObjects}},
                 [&] { return g.Choices(g.Table(), {}); },
                 "Class");
}

auto LoopType(long loopType) {
    return [loopType](DaoGeneratorChoices& c) { c.loopType = loopType; };
}

// Sets the options inside the choices, which the generator receives. Assembled makes separate
// options for the wrapping, and those are not touched, so the status lines in these texts come by
// way of the generator.
auto StatusCode(int interval) {
    return [interval](DaoGeneratorChoices& c) {
        c.options.status = true;
        c.options.statusInterval = interval;
        c.options.verb = "Looping";
    };
}

// An ordinary function, not a maker of functions like its neighbours: it is passed by name as a
// change, or called directly on the choices inside a larger one.
auto ForwardOnly(DaoGeneratorChoices& c) { c.blocks.recordsetType = "dbOpenForwardOnly"; }

auto ReadInto(const char* source, const char* dimension, const char* scope = "Local") {
    return [=](DaoGeneratorChoices& c) {
        c.source = source;
        c.variableType = dimension;
        c.scopeName = scope;
        // Read inside the returned function so that the prefix belongs to the case's convention.
        // Surroundings puts the same prefix before each variable, so scopeName and scopePrefix
        // have to agree; Local leaves the prefix empty.
        const clsNaming& naming = basNaming::CurrentNaming();
        c.scopePrefix = std::string(scope) == "Module"   ? naming.PrefixModule
                        : std::string(scope) == "Global" ? naming.PrefixGlobal
                                                         : std::string();
    };
}

// The Loop tab's choices on the table: While...Wend.
DaoGeneratorChoices LoopChoices(Generation& g) {
    DaoGeneratorChoices c = g.TableChoices();
    c.loopType = 1;
    return c;
}

TEST(DaoGenerators, Loop) {
    Generation g;
    std::vector<DaoGeneratorCase> cases;
    for (long loop : {1L, 2L, 3L, 4L, 5L})
        cases.push_back({"just loop, loop type " + std::to_string(loop), "Loop", 13, LoopType(loop)});
    cases.push_back({"just loop, forward-only", "Loop", 13, ForwardOnly});
    cases.push_back({"just loop with status code", "Loop", 13, StatusCode(1)});
    for (const char* source : {"Variables", "UDT", "Class"})
        for (const char* dimension : {"Single", "Array", "Collection"})
            cases.push_back({std::string("read into ") + source + ", " + dimension, "Loop", 14, ReadInto(source, dimension)});
    cases.push_back({"read into variables, forward-only", "Loop", 14, ForwardOnly});
    // Helpers are combined by calling what they return on the same choices. They set different
    // members, so their order here does not matter.
    cases.push_back({"read into module arrays with status code", "Loop", 14, [](DaoGeneratorChoices& c) {
                         ReadInto("Variables", "Array", "Module")(c);
                         StatusCode(3)(c);
                     }});
    cases.push_back({"read into a global collection of classes, loop type 5", "Loop", 14, [](DaoGeneratorChoices& c) {
                         ReadInto("Class", "Collection", "Global")(c);
                         c.loopType = 5;
                     }});
    cases.push_back({"read, edit and update", "Loop", 18});
    cases.push_back({"edit and update, forward-only, loop type 3, status code", "Loop", 19,
                     [](DaoGeneratorChoices& c) {
                         ForwardOnly(c);
                         c.loopType = 3;
                         StatusCode(0)(c);
                     }});
    cases.push_back({"delete", "Loop", 20});
    cases.push_back({"delete, loop type 4, status code", "Loop", 20, [](DaoGeneratorChoices& c) {
                         c.loopType = 4;
                         StatusCode(4)(c);
                     }});
    // Pins the result for a code outside the tab's own, which still has to pass the checker once
    // wrapped in the Sub.
    cases.push_back({"a code the Loop tab does not have", "Loop", 15});
    ExpectGolden(cases, [&] { return LoopChoices(g); }, "Loop");
}

// An export uses the same code, 14, as reading into variables; the source "String" together with a
// format is what sets it apart. fieldMethod goes into fieldStyle, the member the Find case for
// field constants sets too.
auto Export(const char* format, int fieldMethod = 0) {
    return [=](DaoGeneratorChoices& c) {
        c.source = "String";
        c.format = format;
        c.fieldStyle = fieldMethod;
    };
}

TEST(DaoGenerators, Exports) {
    Generation g;
    std::vector<DaoGeneratorCase> cases;
    std::vector<std::shared_ptr<clsRecordset>> described;
    for (const char* format : {"Clipboard", "CSV", "HTML [Table]", "XML"}) {
        cases.push_back({std::string(format) + ", one field", "Loop", 14, [format](DaoGeneratorChoices& c) {
                             Export(format)(c);
                             // Keeps the first of the four ticked fields, the case where no
                             // separator between fields is needed.
                             c.blocks.selectedFields.resize(1);
                         }});
        cases.push_back({std::string(format) + ", four fields", "Loop", 14, Export(format)});
        cases.push_back({std::string(format) + ", field method 2", "Loop", 14, Export(format, 2)});
    }
    cases.push_back({"CSV by Do While, status code", "Loop", 14, [](DaoGeneratorChoices& c) {
                         Export("CSV", 3)(c);
                         c.loopType = 2;
                         StatusCode(1)(c);
                     }});
    cases.push_back({"HTML keeps While...Wend under Do Until", "Loop", 14, [](DaoGeneratorChoices& c) {
                         Export("HTML [Table]", 1)(c);
                         c.loopType = 3;
                     }});
    cases.push_back({"HTML titled by a description", "Loop", 14, [&](DaoGeneratorChoices& c) {
                         Export("HTML [Table]", 4)(c);
                         // The description is changed on a copy, so the record the base read stays
                         // as it was. blocks.recordset is a plain pointer, so the vector has to
                         // hold the copy until the text is generated and checked. The title holds
                         // <, & and >, which have a meaning of their own in HTML.
                         described.push_back(std::make_shared<clsRecordset>(*c.blocks.recordset));
                         described.back()->Description = "Contacts <& friends>";
                         c.blocks.recordset = described.back().get();
                     }});
    cases.push_back({"XML, forward-only", "Loop", 14, [](DaoGeneratorChoices& c) {
                         Export("XML")(c);
                         ForwardOnly(c);
                     }});
    // Pins what comes out when the source asks for an export but the format matches none.
    cases.push_back({"a format no export has", "Loop", 14, Export("Text")});
    ExpectGolden(cases, [&] { return LoopChoices(g); }, "LoopExports");
}

// The INSERT the generated program builds stores the values unchanged.
TEST(DaoGenerators, TheInsertStoresItsValues) {
    // Installed before the record is read, because the variable names bound below must be the ones
    // the generated lines use.
    test::ScopedNaming naming(test::DefaultConvention());
    Generation g;
    DaoGeneratorChoices choices = g.Choices(g.Table(), {0, 1, 5});
    CodeSections sections;
    const std::string lines = DaoAddGenerator::AddByQuery(choices, sections);
    // Under unknown regional settings: each value is written by its type without them.
    qvtest::VbEvaluator program;
    const auto& f = choices.blocks.selectedFields;
    program.Bind(f[0]->VariableName(), VbValue::Number(-5));
    program.Bind(f[1]->VariableName(), VbValue::Text("O'Brien"));
    program.Bind(f[2]->VariableName(), VbValue::Text("a, \"b\""));
    std::string run;
    // Just the lines indented by a tab are run, each without that one tab; lines at the margin are
    // dropped. A line of a tab and then sSQL = "..." is run as sSQL = "...".
    for (const std::string& line : vb::Split(lines, "\r\n"))
        if (line.starts_with("\t")) run += line.substr(1) + "\r\n";
    program.Run(run);
    const std::string sql = program.Text("sSQL");
    // The number stands bare, the apostrophe in the name is doubled, and the comma and double
    // quotes in the notes pass through as they are. The text is compared whole, so the double
    // spaces count too.
    EXPECT_EQ(sql, "INSERT INTO  [Contact List] ( [ID],  [Last Name],  [Notes] )  VALUES "
                   "(-5, 'O''Brien', 'a, \"b\"');");
    auto db = dao::DBEngine().OpenDatabase(g.Sample().Path());
    db->Execute(sql);
    // Reading the row back shows that the engine undoes the doubling: O''Brien in the statement is
    // O'Brien in the table.
    auto rs = db->OpenRecordset("SELECT * FROM [Contact List] WHERE [ID] = -5", 4);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("Last Name").GetValue().Text(), "O'Brien");
    EXPECT_EQ(rs->Fields("Notes").GetValue().Text(), "a, \"b\"");
    db->Close();
}

// The FindFirst criterion the generated program builds finds the row in the DAO stand-in: the
// text's quote doubled, the date between "#".
TEST(DaoGenerators, TheFindFirstCriterionFindsItsRow) {
    test::ScopedNaming naming(test::BlockConvention());
    Generation g;
    auto db = dao::DBEngine().OpenDatabase(g.Sample().Path());
    struct Probe {
        const char* field;
        VbValue value;
        long id;
    };
    // One probe for each way a value is written: a text with an apostrophe, a text with a comma, a
    // date and a negative number. id is the sample row that has to be found.
    for (const Probe& p : {Probe{"Last Name", VbValue::Text("O'Brien"), 1},
                           Probe{"Last Name", VbValue::Text("Jones, Jr"), 3},
                           Probe{"Born", VbValue::Date(vb::DateSerial(1985, 12, 24)), 2},
                           Probe{"Balance", VbValue::Number(-5), 1}}) {
        DaoGeneratorChoices choices = g.TableChoices();
        choices.findMethod = std::string("FindFirst:") + p.field;
        CodeSections sections;
        const std::string body = DaoGenerators::For("Find")->operator()(choices, 12, sections);
        const std::size_t at = body.find(".FindFirst ");
        ASSERT_NE(at, std::string::npos) << body;
        // ".FindFirst " is 11 characters long, so the criterion starts at at + 11 and runs to the
        // line's end. With at 20 and the line ending at 60, it starts at 31 and takes 29
        // characters.
        const std::string criterion = body.substr(at + 11, body.find("\r\n", at) - at - 11);
        qvtest::VbEvaluator program;
        program.Bind(g.Table().Fields.Item(p.field)->VariableName(), p.value);
        // The criterion is a VB expression that joins texts and a variable, not the finished text,
        // so it is evaluated through an assignment before FindFirst gets it.
        program.Run("sCriterion = " + criterion);
        // Type 2 is DAO's dbOpenDynaset; FindFirst does not work on a table-type recordset.
        auto rs = db->OpenRecordset(DaoSample::Table, 2);
        rs->FindFirst(program.Text("sCriterion"));
        ASSERT_FALSE(rs->NoMatch()) << program.Text("sCriterion");
        EXPECT_EQ(rs->Fields("ID").GetValue().AsLong(), p.id) << program.Text("sCriterion");
    }
    db->Close();
}

// A key the generator cannot read is reported once; Cancel leaves an empty body.
TEST(DaoGenerators, BadInputIsReportedOnce) {
    test::ScopedNaming naming(test::DefaultConvention());
    Generation g;
    for (bool answer : {true, false}) {
        std::vector<std::string> reported;
        // The reporter's return value stands for the user's answer: true carries on, false
        // cancels. Each round has its own list and reporter, and comparing the whole list with one
        // entry makes a second report of the same error fail the test.
        vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& r) {
            reported.push_back(r.procedure);
            return answer;
        });
        DaoGeneratorChoices choices = g.TableChoices();
        choices.findMethod = "FindFirst:Nobody";
        CodeSections sections;
        const std::string body = DaoGenerators::For("Find")->operator()(choices, 9, sections);
        EXPECT_EQ(reported, std::vector<std::string>{"CodeCreateFind"});
        // After carrying on, the body may still hold other code but no FindFirst line; after a
        // cancel nothing at all may be left.
        if (answer)
            EXPECT_EQ(body.find("FindFirst"), std::string::npos) << body;
        else
            EXPECT_EQ(body, "");
    }
}

}  // namespace
}  // namespace qv
