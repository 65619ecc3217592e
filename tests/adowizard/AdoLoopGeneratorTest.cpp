// The ADO wizard's Loop generator and its record exports on the sample schema read from a real
// SQLite file, each result assembled into the procedure the wizard shows, held to golden texts
// under two conventions and to the VB checker.
#include "adowizard/AdoLoopGenerator.h"

#include <gtest/gtest.h>

#include <functional>

#include "adowizard/AdoObjectText.h"
#include "adowizard/AdoTableReader.h"
#include "codegen/BlockConventions.h"
#include "codegen/CodeAssembly.h"
#include "naming/clsRecordset.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "support/Golden.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

// Each case starts from fresh wizard choices on the sample database, lets a small function adjust
// them, and turns them into a complete VB procedure for one generator code. ExpectGolden drives
// this path: it checks the text against the names the user's program would supply, then joins the
// texts of a run into one string and compares that with a golden file. Read, Status and Export
// build the adjusting functions and can be chained inside a lambda. The two tests differ only in
// their case lists and golden file names.
struct LoopCase {
    std::string what;
    long code;
    // Runs after Sample::Choices has filled everything in, so it needs to set only what differs.
    // The default changes nothing, which lets a case give just a caption and a code.
    std::function<void(AdoGeneratorChoices&)> change = [](AdoGeneratorChoices&) {};
    std::string object = "Order Lines";
};

// The wizard's choices on the sample: a table or view read as leaving page 2 reads it, all its
// fields selected (or the first `count`), the connection opened from a connect-string variable.
class Sample {
public:
    Sample() {
        adotest::CreateSampleSqlite(path_);
        connection_ = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + path_);
    }

    // A count above the number of fields selects them all, and allFields gets the complete list
    // whatever the count.
    AdoGeneratorChoices Choices(const std::string& object, std::size_t count = 99) const {
        AdoGeneratorChoices choices;
        choices.recordset = std::make_shared<clsRecordset>();
        choices.recordset->Library = "ADODB";
        choices.recordset->sName(object);
        // Name and type are set before ReadFields, which receives only the connection and this
        // recordset. Type 1 goes with the view Big Lines, 0 with any other object.
        choices.recordset->iType(object == "Big Lines" ? 1 : 0);
        AdoTableReader::ReadFields(connection_, *choices.recordset);
        for (const auto& field : choices.recordset->Fields) {
            choices.allFields.push_back(field);
            if (choices.selectedFields.size() < count) choices.selectedFields.push_back(field);
        }
        // A plain pointer into the object that choices.recordset shares. Copies of the choices
        // share that recordset too, so replacing it means setting this pointer again.
        choices.blocks.recordset = choices.recordset.get();
        choices.blocks.openMethod = 1;
        choices.blocks.connectStringVariable = "sConnect";
        choices.blocks.connectionObject = "cnShared";
        choices.blocks.cursorType = "adOpenKeyset";
        choices.blocks.lockType = "adLockOptimistic";
        choices.blocks.commandOption = "adCmdTable";
        // The lambda holds its own shared pointers to the connection and recordset, so it can be
        // called after Choices has returned, and it sees later changes to the recordset.
        choices.recordsetSql = [connection = connection_, record = choices.recordset] {
            return AdoObjectText::RecordsetSQLGet(connection, *record);
        };
        choices.loopType = 1;
        choices.options.dialect = CodeDialect::ADO;
        return choices;
    }

private:
    // Declaration order matters: path_ is initialised from folder_, so the folder must come first.
    adotest::TempFolder folder_;
    std::string path_ = folder_.File("Sample.db");
    std::shared_ptr<ado::Connection> connection_;
};

// The body assembled as the wizard assembles it, in a Sub.
std::string Assembled(const AdoGeneratorChoices& choices, long code) {
    CodeSections sections;
    // Create must run before Assemble, because it receives the sections by reference and Assemble
    // then combines them with the body.
    const std::string body = AdoLoopGenerator::Create(choices, code, sections);
    // Works on a copy, so status settings made by a case carry over while the caller's choices
    // stay unchanged.
    CodeOptions options = choices.options;
    options.procedure = true;
    options.header = "Public Sub Generated()";
    options.name = "Generated";
    return CodeAssembly::Assemble(body, sections, options).value();
}

// The values, objects and arrays generated code takes from the user's program.
qvtest::VbCheckOptions Surroundings(const AdoGeneratorChoices& choices) {
    qvtest::VbCheckOptions options;
    options.surroundings = {"sConnect", "cnShared", "Clipboard", "deSample"};
    const clsNaming& naming = basNaming::CurrentNaming();
    // Goes through allFields rather than selectedFields, so a case with one exported field still
    // declares the names of every field, each as a plain and as an array variable.
    for (const auto& f : choices.allFields) {
        options.surroundings.insert(choices.scopePrefix + f->VariableName());
        options.surroundings.insert(choices.scopePrefix + naming.ArrayPrefix() + f->VariableName());
    }
    const clsRecordset& record = *choices.recordset;
    for (const std::string& name : {record.ObjectName(), record.CollectionName(), naming.ArrayPrefix() + record.ObjectName()})
        options.surroundings.insert(choices.scopePrefix + name);
    // Unlike the names above, both forms of ObjectDefine go in without the scope prefix.
    options.surroundings.insert(record.ObjectDefine(true));
    options.surroundings.insert(record.ObjectDefine(false));
    return options;
}

void ExpectGolden(const std::vector<LoopCase>& cases, const std::string& file) {
    test::UnderBothConventions([&](const std::string& suffix) {
        // Built anew inside the callback, so the recordset and its names are set up while the
        // convention under test is in force.
        Sample sample;
        std::string all;
        for (const LoopCase& c : cases) {
            AdoGeneratorChoices choices = sample.Choices(c.object);
            c.change(choices);
            const std::string text = Assembled(choices, c.code);
            // An empty list means the checker had no complaints. EXPECT rather than ASSERT lets
            // the remaining cases run and the golden comparison still happen.
            EXPECT_EQ(qvtest::CheckVb(text, Surroundings(choices)), std::vector<std::string>{})
                << c.what << "\n" << text;
            // The caption is written into the golden text as a VB comment line, so renaming or
            // reordering cases changes the expected file.
            all += "'--- " + c.what + "\r\n" + text + "\r\n";
        }
        // The name is built from parts: "Exports" gives adowizard/LoopExports plus the
        // convention's suffix, and an empty string gives adowizard/Loop plus the suffix.
        EXPECT_TRUE(qvtest::MatchesGolden(all, "adowizard/Loop" + file + suffix));
    });
}

std::function<void(AdoGeneratorChoices&)> Read(const char* source, const char* dimension, const char* scope = "Local") {
    return [=](AdoGeneratorChoices& c) {
        c.source = source;
        c.variableType = dimension;
        c.scopeName = scope;
        // Looked up when the function runs, not when the case list is built, because the list is
        // made once and then used under both conventions. Any scope other than Module or Global
        // leaves the prefix empty.
        const clsNaming& naming = basNaming::CurrentNaming();
        c.scopePrefix = std::string(scope) == "Module" ? naming.PrefixModule
                        : std::string(scope) == "Global" ? naming.PrefixGlobal : std::string();
    };
}

std::function<void(AdoGeneratorChoices&)> Status(int interval) {
    return [=](AdoGeneratorChoices& c) {
        c.options.status = true;
        c.options.statusInterval = interval;
        c.options.verb = "Looping";
    };
}

TEST(AdoLoopGenerator, LoopsByCodeAndLoopType) {
    std::vector<LoopCase> cases;
    for (long loop : {1L, 2L, 3L, 4L, 5L})
        cases.push_back({"just loop, loop type " + std::to_string(loop), 13,
                         [loop](AdoGeneratorChoices& c) { c.loopType = loop; }});
    cases.push_back({"just loop with status code", 13, Status(1)});
    cases.push_back({"just loop on the view's SQL string", 13, [](AdoGeneratorChoices& c) { c.queryBySql = true; },
                     "Big Lines"});
    // Three sources times three dimensions give nine cases, all with the default Local scope and
    // so no prefix.
    for (const char* source : {"Variables", "UDT", "Class"})
        for (const char* dimension : {"Single", "Array", "Collection"})
            cases.push_back({std::string("read into ") + source + ", " + dimension, 14, Read(source, dimension)});
    cases.push_back({"read into module arrays with status code", 14, [](AdoGeneratorChoices& c) {
                         Read("Variables", "Array", "Module")(c);
                         Status(3)(c);
                     }});
    cases.push_back({"read into a global collection of classes, loop type 5", 14, [](AdoGeneratorChoices& c) {
                         Read("Class", "Collection", "Global")(c);
                         c.loopType = 5;
                     }});
    cases.push_back({"read, edit and update", 18});
    cases.push_back({"edit and update, loop type 3, status code", 19, [](AdoGeneratorChoices& c) {
                         c.loopType = 3;
                         Status(0)(c);
                     }});
    cases.push_back({"delete", 20});
    cases.push_back({"delete, loop type 4, status code", 20, [](AdoGeneratorChoices& c) {
                         c.loopType = 4;
                         Status(4)(c);
                     }});
    cases.push_back({"delete on a connection object variable", 20,
                     [](AdoGeneratorChoices& c) { c.blocks.openMethod = 2; }});
    // Even here the assembled procedure must pass the VB checker and match its golden text.
    cases.push_back({"a code the Loop tab does not have", 15});
    ExpectGolden(cases, "");
}

std::function<void(AdoGeneratorChoices&)> Export(const char* format, int style = 0, std::size_t fields = 99) {
    return [=](AdoGeneratorChoices& c) {
        c.source = "String";
        c.format = format;
        c.fieldStyle = style;
        // Only ever shortens the list: with fields at 1 just the first stays, and with 99 a
        // shorter list is left alone, since resize would otherwise pad it with empty entries.
        if (c.selectedFields.size() > fields) c.selectedFields.resize(fields);
    };
}

TEST(AdoLoopGenerator, Exports) {
    std::vector<LoopCase> cases;
    for (const char* format : {"Clipboard", "CSV", "HTML [Table]", "XML"}) {
        cases.push_back({std::string(format) + ", one field", 14, Export(format, 0, 1)});
        cases.push_back({std::string(format) + ", every field", 14, Export(format, 0)});
    }
    for (int style : {1, 2, 3, 4})
        cases.push_back({"CSV, reference style " + std::to_string(style), 14, Export("CSV", style)});
    cases.push_back({"HTML with a description, status code, loop type 2", 14, [](AdoGeneratorChoices& c) {
                         Export("HTML [Table]", 3)(c);
                         // The angle brackets and ampersand are characters with meaning in HTML,
                         // so the golden text records how the export writes them.
                         c.recordset->Description = "Lines <of> orders & more";
                         c.loopType = 2;
                         Status(1)(c);
                     }});
    cases.push_back({"XML on the view's SQL string", 14,
                     [](AdoGeneratorChoices& c) {
                         c.queryBySql = true;
                         Export("XML", 2)(c);
                     },
                     "Big Lines"});
    // Export still sets the source to String, so only the format name is unknown to the generator.
    cases.push_back({"a format no export has", 14, Export("Text")});
    ExpectGolden(cases, "Exports");
}

}  // namespace
}  // namespace qv
