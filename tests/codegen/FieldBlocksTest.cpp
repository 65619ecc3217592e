/*
 * Checks the VB blocks that declare, set, refer to and assign recordset fields, using the columns
 * of a real table made in a temporary folder. OrderDetails turns chosen column positions into
 * FieldBlockChoices; the blocks return their lines and put constants, declarations and setup lines
 * into a shared CodeSections. Some tests compare exact text, while one assembles a program for
 * each combination of options under two naming conventions and checks both. A convention must be
 * installed before choices are made and must stay in place until the last name has been read from
 * them.
 */
#include "codegen/FieldBlocks.h"

#include <gtest/gtest.h>


#include <filesystem>

#include "codegen/CodeAssembly.h"
#include "codegen/BlockConventions.h"
#include "naming/NamingTestConventions.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/ErrorTrap.h"
#include "support/CrLfLines.h"
#include "support/TempFolder.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

using qvtest::CrLfLines;

// The example convention with every name the blocks use given a prefix.
std::unique_ptr<clsNaming> FirstConvention() {
    auto naming = test::ExampleConvention();
    // The three scope prefixes differ so that a name shows its scope: the Currency variable for
    // Unit "Price" is curUnitPrice when local and mcurUnitPrice at module level.
    naming->PrefixLocal = "";
    naming->PrefixModule = "m";
    naming->PrefixGlobal = "g";
    // The first letter of the library picks the constant's spelling: "DAO" gives DAO.dbCurrency
    // and "ADODB" gives ADODB.adCurrency. Both lead to the same VB type, so variable names agree
    // in the two dialects.
    for (const char* library : {"DAO", "ADODB"}) {
        naming->FieldMap.Add(std::string(library) + (library[0] == 'D' ? ".dbCurrency" : ".adCurrency"), "Currency");
        naming->FieldMap.Add(std::string(library) + (library[0] == 'D' ? ".dbInteger" : ".adSmallInt"), "Integer");
    }
    // ADO's adInteger is a 32-bit number and therefore a VB Long; the 16-bit VB Integer belongs to
    // adSmallInt, mapped above.
    naming->FieldMap.Add("ADODB.adInteger", "Long");
    naming->FieldMap.Add("ADODB.adVarWChar", "String");
    test::AddRule(naming->Variables, "Currency", "cur");
    test::AddRule(naming->Variables, "Integer", "i");
    test::AddRule(naming->Variables, "Collection", "col");
    test::AddRule(naming->Variables, "Object", "o");
    test::AddRule(naming->Variables, "UDT", "t");
    test::AddRule(naming->Variables, "Class", "cls");
    // Gives ADO objects the prefixes rs and fld, so that the ADO cases expect the same
    // rsOrderDetails and fldUnitPrice as the DAO cases.
    test::AddRule(naming->Objects, "ADODB.Recordset", "rs");
    test::AddRule(naming->Objects, "ADODB.Field", "fld");
    return naming;
}

// The second convention of the naming tests, completed for every name the blocks use.
std::unique_ptr<clsNaming> SecondConvention() { return test::BlockConvention(); }

// A table of a real database, read back through DAO as the wizards read it: "Order Details"
// with a field name holding a quote.
class OrderDetails {
public:
    OrderDetails() : path_(folder_.File("Order Details.mdb")) {
        auto db = dao::DBEngine().CreateDatabase(path_);
        // The column order sets the positions used throughout: OrderID 0, Unit "Price" 1, Quantity
        // 2, Notes 3. The quote in the second name exercises escaping, and the space and quotes
        // have to vanish from identifiers such as UnitPrice.
        db->Execute("CREATE TABLE [Order Details] (OrderID LONG, [Unit \"Price\"] CURRENCY, "
                    "Quantity SMALLINT, Notes TEXT(50))");
        db->Execute("INSERT INTO [Order Details] VALUES (1, 12.5, 3, 'x')");
        db->Close();
        // The schema as the field reader sees it, read once.
        auto reader = dao::DBEngine().OpenDatabase(path_);
        const auto& fields = reader->TableDefs().Item("Order Details").Fields();
        // Names and types are copied out, because `fields` refers to objects of the database that
        // is closed right after the loop.
        for (long i = 0; i < fields.Count(); ++i)
            columns_.push_back({fields.Item(i).Name(), fields.Item(i).Type()});
        reader->Close();
    }

    // The records of the table and of the fields, under the convention in use; the fields at
    // `selected` (0-based positions) are chosen.
    FieldBlockChoices Choices(CodeDialect dialect, int style, std::vector<long> selected) {
        // Replaces the recordset of the previous call, so choices returned earlier are left with a
        // dangling pointer. Finish with one set of choices before asking for the next.
        recordset_ = std::make_unique<clsRecordset>();
        recordset_->Library = DialectLibrary(dialect);
        recordset_->sName("Order Details");
        FieldBlockChoices choices;
        choices.dialect = dialect;
        choices.fieldStyle = style;
        choices.recordset = recordset_.get();
        for (long position : selected) {
            // at() throws on a position outside the table; a negative one turns into a huge
            // unsigned number and throws as well.
            const auto& [name, daoType] = columns_.at(static_cast<std::size_t>(position));
            auto field = std::make_shared<clsField>();
            field->Library(DialectLibrary(dialect));
            // The columns were read through DAO, and the two libraries number their types
            // differently. DAO's dbInteger and ADO's adInteger are both 3, so without the
            // conversion the 16-bit Quantity would pass for a Long under ADO.
            field->iType(dialect == CodeDialect::DAO ? daoType
                                                     : static_cast<int>(basNaming::DAOTypeToADOType(daoType)));
            field->sName(name);
            choices.fields.push_back(field);
            // Keeps the position in the table, not the place in the selection: choosing {1, 2}
            // gives field indexes 0 and 1 but positions 1 and 2.
            choices.positions.push_back(position);
        }
        return choices;
    }

    // The name of the column at `position` in the recordset the generated code opens.
    std::string ColumnAt(long position) {
        // Reads through an opened recordset rather than the table definition, because the
        // generated code also indexes a recordset by position.
        auto db = dao::DBEngine().OpenDatabase(path_);
        auto rs = db->OpenRecordset("Order Details", dao::dbOpenDynaset);
        std::string name = rs->Fields(position).Name();
        rs->Close();
        db->Close();
        return name;
    }

private:
    // Must stay declared before path_, since members are initialised in declaration order and the
    // constructor builds path_ from this folder.
    qvtest::TempFolder folder_;
    std::string path_;
    std::vector<std::pair<std::string, int>> columns_;
    // Owned here because FieldBlockChoices stores just a raw pointer to it.
    std::unique_ptr<clsRecordset> recordset_;
};

TEST(FieldBlocks, ReferenceStyles) {
    test::ScopedNaming naming(FirstConvention());
    OrderDetails table;
    struct Case {
        int style;
        CodeDialect dialect;
        // In order: what Dim returns, what Dim adds to sections.constants, what Set returns, and
        // the reference to the first chosen field.
        std::string dim, constants, set, reference;
    };
    // Styles 0 to 4 refer to a field by Field variable, by name, by position constant, by the bang
    // operator, and through an array of Fields. A name in a VB string doubles its quotes ("Unit
    // ""Price"""), while the brackets after the bang take it unchanged. Style 4 needs two numbers
    // per field: ORDERDETAILS_UNITPRICE = 1 is the column in the recordset, FLD_UNITPRICE = 0 the
    // slot in aoField.
    for (const Case& c : std::vector<Case>{
             {0, CodeDialect::DAO, CrLfLines({"Dim fldUnitPrice as DAO.Field", "Dim fldQuantity as DAO.Field"}), "",
              CrLfLines({"\tSet fldUnitPrice = rsOrderDetails(\"Unit \"\"Price\"\"\")",
                     "\tSet fldQuantity = rsOrderDetails(\"Quantity\")"}),
              "fldUnitPrice"},
             {0, CodeDialect::ADO, CrLfLines({"Dim fldUnitPrice as ADODB.Field", "Dim fldQuantity as ADODB.Field"}), "",
              CrLfLines({"\tSet fldUnitPrice = rsOrderDetails(\"Unit \"\"Price\"\"\")",
                     "\tSet fldQuantity = rsOrderDetails(\"Quantity\")"}),
              "fldUnitPrice"},
             {1, CodeDialect::ADO, "", "", "", "rsOrderDetails(\"Unit \"\"Price\"\"\")"},
             {2, CodeDialect::DAO, "",
              CrLfLines({"Const ORDERDETAILS_UNITPRICE = 1", "Const ORDERDETAILS_QUANTITY = 2", ""}), "",
              "rsOrderDetails(ORDERDETAILS_UNITPRICE)"},
             {3, CodeDialect::DAO, "", "", "", "rsOrderDetails![Unit \"Price\"]"},
             {4, CodeDialect::ADO, CrLfLines({"Dim aoField(2) as ADODB.Field"}),
              CrLfLines({"Const ORDERDETAILS_UNITPRICE = 1, FLD_UNITPRICE = 0",
                     "Const ORDERDETAILS_QUANTITY = 2, FLD_QUANTITY = 1", ""}),
              CrLfLines({"\tSet aoField(FLD_UNITPRICE) = rsOrderDetails(ORDERDETAILS_UNITPRICE)",
                     "\tSet aoField(FLD_QUANTITY) = rsOrderDetails(ORDERDETAILS_QUANTITY)"}),
              "aoField(FLD_UNITPRICE)"},
         }) {
        FieldBlockChoices choices = table.Choices(c.dialect, c.style, {1, 2});
        CodeSections sections;
        // Dim has to run before the constants are compared, because it is the call that fills them
        // in.
        EXPECT_EQ(FieldBlocks::Dim(choices, sections), c.dim) << c.style;
        EXPECT_EQ(sections.constants, c.constants) << c.style;
        EXPECT_EQ(FieldBlocks::Set(choices), c.set) << c.style;
        // The 0 counts within the chosen fields, so it means Unit "Price" and not column 0,
        // OrderID.
        EXPECT_EQ(FieldBlocks::FieldReference(choices, 0), c.reference) << c.style;
    }
}

// The position constants name the column the generated code reads.
TEST(FieldBlocks, ConstantsReadTheColumnTheyName) {
    test::ScopedNaming naming(FirstConvention());
    OrderDetails table;
    // Chosen out of table order on purpose: numbering by place in the selection would give Notes 0
    // and Unit "Price" 1, whereas the constants have to be 3 and 1.
    FieldBlockChoices choices = table.Choices(CodeDialect::DAO, 2, {3, 1});
    CodeSections sections;
    // The returned text is ignored, as style 2 declares no variables and just adds constants.
    FieldBlocks::Dim(choices, sections);
    EXPECT_EQ(sections.constants, CrLfLines({"Const ORDERDETAILS_NOTES = 3", "Const ORDERDETAILS_UNITPRICE = 1", ""}));
    EXPECT_EQ(table.ColumnAt(3), "Notes");
    EXPECT_EQ(table.ColumnAt(1), "Unit \"Price\"");
}

TEST(FieldBlocks, AssignWritesAndReads) {
    test::ScopedNaming naming(FirstConvention());
    OrderDetails table;
    struct Case {
        const char* what;
        const char* source;
        bool toFields;
        const char* dimension;
        const char* scope;
        std::string lines;
        std::string before;
        std::string constants;
    };
    // Reading wraps each field in IIf(IsNull(...), 0, ...) because a VB Currency or Integer cannot
    // hold Null; writing needs no such test. Array cases raise lIndex once after all fields, so
    // the values of one record share an index. Reading into a class object creates a new one for
    // each record, as otherwise array elements would refer to the same object. The collection case
    // puts its Dim in a comment, since that line belongs in the declarations section, and creates
    // the collection in the lines before the loop.
    for (const Case& c : std::vector<Case>{
             {"variables into fields", "Variables", true, "Single", "Local",
              CrLfLines({"\t\trsOrderDetails![Unit \"Price\"] = curUnitPrice", "\t\trsOrderDetails![Quantity] = iQuantity"}),
              "", ""},
             {"fields into variables, Null-safe", "", false, "Single", "Module",
              CrLfLines({"\t\tmcurUnitPrice = IIf(IsNull(rsOrderDetails![Unit \"Price\"]), 0, rsOrderDetails![Unit \"Price\"])",
                     "\t\tmiQuantity = IIf(IsNull(rsOrderDetails![Quantity]), 0, rsOrderDetails![Quantity])"}),
              "", ""},
             {"fields into arrays", "Variables", false, "Array", "Local",
              CrLfLines({"\t\tacurUnitPrice(lIndex) = IIf(IsNull(rsOrderDetails![Unit \"Price\"]), 0, rsOrderDetails![Unit \"Price\"])",
                     "\t\taiQuantity(lIndex) = IIf(IsNull(rsOrderDetails![Quantity]), 0, rsOrderDetails![Quantity])",
                     "\t\tlIndex = lIndex + 1"}),
              "", ""},
             {"a UDT into fields", "UDT", true, "Single", "Module",
              CrLfLines({"\t\tWith moOrderDetails", "\t\t\trsOrderDetails![Unit \"Price\"] = .UnitPrice",
                     "\t\t\trsOrderDetails![Quantity] = .Quantity", "\t\tEnd With"}),
              "", ""},
             // The object read into is declared and named without the scope prefix.
             {"fields into a class object", "Class", false, "Single", "Module",
              CrLfLines({"\t\tSet oOrderDetails = New clsOrderDetails", "\t\tWith oOrderDetails",
                     "\t\t\t.UnitPrice = IIf(IsNull(rsOrderDetails![Unit \"Price\"]), 0, rsOrderDetails![Unit \"Price\"])",
                     "\t\t\t.Quantity = IIf(IsNull(rsOrderDetails![Quantity]), 0, rsOrderDetails![Quantity])",
                     "\t\tEnd With"}),
              "", CrLfLines({"'Declare object", "Dim oOrderDetails As clsOrderDetails", ""})},
             {"fields into an array of classes", "Class", false, "Array", "Global",
              CrLfLines({"\t\tSet gaoOrderDetails(lIndex) = New clsOrderDetails", "\t\tWith gaoOrderDetails(lIndex)",
                     "\t\t\t.UnitPrice = IIf(IsNull(rsOrderDetails![Unit \"Price\"]), 0, rsOrderDetails![Unit \"Price\"])",
                     "\t\t\t.Quantity = IIf(IsNull(rsOrderDetails![Quantity]), 0, rsOrderDetails![Quantity])",
                     "\t\tEnd With", "\t\tlIndex = lIndex + 1"}),
              "", ""},
             {"fields into a collection of UDTs", "UDT", false, "Collection", "Module",
              CrLfLines({"\t\tWith oOrderDetails",
                     "\t\t\t.UnitPrice = IIf(IsNull(rsOrderDetails![Unit \"Price\"]), 0, rsOrderDetails![Unit \"Price\"])",
                     "\t\t\t.Quantity = IIf(IsNull(rsOrderDetails![Quantity]), 0, rsOrderDetails![Quantity])",
                     "\t\tEnd With", "\t\tmcolOrderDetails.Add oOrderDetails"}),
              CrLfLines({"'Setup the collection variable", "'Place this line in the declarations section",
                     "'Dim mcolOrderDetails As Collection", "Set mcolOrderDetails = New Collection", ""}),
              CrLfLines({"'Declare object", "Dim oOrderDetails As tOrderDetails", ""})},
             {"controls into fields", "Controls", true, "Single", "",
              CrLfLines({"\t\trsOrderDetails![Unit \"Price\"] = txtUnitPrice.Text",
                     "\t\trsOrderDetails![Quantity] = txtQuantity.Text"}),
              "", ""},
         }) {
        // Style 3 needs no constants of its own, so whatever appears in sections.constants was put
        // there by Assign.
        FieldBlockChoices choices = table.Choices(CodeDialect::DAO, 3, {1, 2});
        choices.scopeName = c.scope;
        // These letters repeat the module and global prefixes of FirstConvention and have to
        // change together with them.
        choices.scopePrefix = std::string(c.scope) == "Module" ? "m" : std::string(c.scope) == "Global" ? "g" : "";
        CodeSections sections;
        std::string indent = "\t";
        EXPECT_EQ(FieldBlocks::Assign(choices, sections, c.source, c.toFields, indent, c.dimension), c.lines) << c.what;
        const bool record = std::string(c.source) == "UDT" || std::string(c.source) == "Class";
        // Assign takes the indent by reference and leaves it one tab deeper when it has opened a
        // With block for a UDT or a class, even though the block is closed again. A caller that
        // reuses the variable must reset it.
        EXPECT_EQ(indent, record ? "\t\t" : "\t") << c.what;
        EXPECT_EQ(sections.before, c.before) << c.what;
        EXPECT_EQ(sections.constants, c.constants) << c.what;
    }
}

// Every combination of source, direction, dimension and scope gives code the IDE accepts, in
// both dialects, with names that follow the convention.
// What a bare block takes from its surroundings: the values (variables, arrays, objects,
// collections, text boxes) its generator declares or the user's module holds.
std::set<std::string> Surroundings(const FieldBlockChoices& choices) {
    // Reads the convention in force at the time of the call, so it has to run while the convention
    // that named the code is still installed.
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string scoped = choices.scopePrefix;
    const std::string arrays = scoped + naming.ArrayPrefix();
    const clsRecordset& r = *choices.recordset;
    // The object name goes in with and without the scope prefix, because an object read into is
    // named without it: at module level both oOrderDetails and moOrderDetails can occur.
    std::set<std::string> names = {r.VBName(), r.ObjectName(), scoped + r.ObjectName(),
                                   arrays + r.ObjectName(), scoped + r.CollectionName()};
    for (const auto& f : choices.fields) {
        names.insert(scoped + f->VariableName());
        names.insert(arrays + f->VariableName());
        // Text boxes take a fixed "txt" and the property name, as in txtUnitPrice, whatever the
        // convention or scope.
        names.insert("txt" + f->PropertyName());
    }
    return names;
}

// Every combination of source, direction, dimension and scope gives code the IDE accepts, in
// both dialects, with names that follow the convention.
TEST(FieldBlocks, EveryAssignmentCompilesUnderTwoConventions) {
    OrderDetails table;
    // Carries the outside names along with the code, since they can no longer be worked out once
    // generate has returned and its convention is gone.
    struct Generated {
        std::string code;
        std::set<std::string> surroundings;
    };
    // Installs the given convention for one run only and takes ownership of it, which is why the
    // callers build a fresh one each time.
    auto generate = [&](std::unique_ptr<clsNaming> convention, CodeDialect dialect, int style,
                        const std::string& source, bool toFields, const std::string& dimension,
                        const std::string& scope) {
        test::ScopedNaming naming(std::move(convention));
        FieldBlockChoices choices = table.Choices(dialect, style, {0, 1, 2});
        choices.scopeName = scope;
        // Taken from the installed convention instead of fixed letters, so that scope prefixes
        // also change between the two runs.
        choices.scopePrefix = scope == "Local" ? naming->PrefixLocal
                              : scope == "Module" ? naming->PrefixModule
                                                  : naming->PrefixGlobal;
        CodeSections sections;
        std::string indent;
        std::string body = "$CONSTANTS$\r\n" + FieldBlocks::Dim(choices, sections) + FieldBlocks::Set(choices);
        // The ReDim lines must come before the assignments, which write to elements of those
        // arrays.
        if (dimension == "Array") body += FieldBlocks::ArraySetup(choices, sections, source);
        body += FieldBlocks::Assign(choices, sections, source, toFields, indent, dimension);
        // A second array block of one generation: the index is declared once all the same.
        if (dimension == "Array") {
            // Starts the second block at the same depth as the first, because a UDT or class
            // source leaves the indent deeper.
            indent.clear();
            body += FieldBlocks::Assign(choices, sections, source, toFields, indent, dimension);
        }
        return Generated{CodeAssembly::Assemble(body, sections, CodeOptions{}).value(), Surroundings(choices)};
    };
    // Runs 2 dialects x 5 styles x 4 sources x 2 directions x 3 dimensions x 3 scopes, which makes
    // 720 combinations and 1440 programs.
    for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO})
        for (int style : {0, 1, 2, 3, 4})
            for (const char* source : {"Variables", "UDT", "Class", "Controls"})
                for (bool toFields : {true, false})
                    for (const char* dimension : {"Single", "Array", "Collection"})
                        for (const char* scope : {"Local", "Module", "Global"}) {
                            const std::string what = std::string(DialectLibrary(dialect)) + " style " +
                                                     std::to_string(style) + " " + source +
                                                     (toFields ? " to " : " from ") + dimension + " " + scope;
                            const Generated first =
                                generate(FirstConvention(), dialect, style, source, toFields, dimension, scope);
                            const Generated second =
                                generate(SecondConvention(), dialect, style, source, toFields, dimension, scope);
                            // A bare block uses variables it does not declare, so their names are
                            // handed to the checker with the code.
                            for (const Generated* g : {&first, &second})
                                EXPECT_EQ(qvtest::CheckVb(g->code, {true, g->surroundings}), std::vector<std::string>{})
                                    << what << "\n" << g->code;
                            // Both programs come from the same choices and so should differ just
                            // where the convention decides a name. The array aoField and the
                            // prefix FLD_ are passed as exceptions, being the same under either
                            // convention.
                            EXPECT_EQ(qvtest::NamesNotFollowingTheConvention(first.code, second.code, {"aoField", "FLD_"}),
                                      std::vector<std::string>{})
                                << what << "\n" << first.code << "\n---\n" << second.code;
                        }
}

TEST(FieldBlocks, ArraySetup) {
    test::ScopedNaming naming(FirstConvention());
    OrderDetails table;
    struct Case {
        CodeDialect dialect;
        // When true, the generated lines use lRecordCount without computing or declaring it; when
        // false, they do both themselves.
        bool status;
        const char* source;
        const char* scope;
        std::string lines, declarations;
    };
    // DAO's RecordCount covers just the records visited so far, hence the MoveLast before it; the
    // ADO lines read the count directly. A local array needs no Dim, since ReDim can declare one
    // inside a procedure. Module and global arrays get theirs as commented lines to be moved to
    // the declarations section, with Dim or Public according to scope. Controls have no arrays, so
    // just the heading remains.
    for (const Case& c : std::vector<Case>{
             {CodeDialect::DAO, false, "Variables", "Local",
              CrLfLines({"'Setup array", "\trsOrderDetails.MoveLast", "\tlRecordCount = rsOrderDetails.RecordCount",
                     "\tReDim acurUnitPrice(lRecordCount)", "\tReDim aiQuantity(lRecordCount)"}),
              CrLfLines({"Dim lRecordCount As Long"})},
             {CodeDialect::ADO, false, "Variables", "Module",
              CrLfLines({"'Setup array", "\tlRecordCount = rsOrderDetails.RecordCount",
                     "\tReDim macurUnitPrice(lRecordCount)", "\tReDim maiQuantity(lRecordCount)"}),
              CrLfLines({"'Place in declarations section", "'Dim macurUnitPrice() As Currency",
                     "'Dim maiQuantity() As Integer", "Dim lRecordCount As Long", ""})},
             {CodeDialect::ADO, true, "UDT", "Global",
              CrLfLines({"'Setup array", "\tReDim gaoOrderDetails(lRecordCount) As tOrderDetails"}),
              CrLfLines({"'Place in declarations section", "'Public gaoOrderDetails() As tOrderDetails", ""})},
             {CodeDialect::DAO, true, "Controls", "Local", CrLfLines({"'Setup array"}), ""},
         }) {
        FieldBlockChoices choices = table.Choices(c.dialect, 3, {1, 2});
        choices.status = c.status;
        choices.scopeName = c.scope;
        choices.scopePrefix = std::string(c.scope) == "Module" ? "m" : std::string(c.scope) == "Global" ? "g" : "";
        CodeSections sections;
        EXPECT_EQ(FieldBlocks::ArraySetup(choices, sections, c.source), c.lines) << c.source << c.scope;
        // Compared after the call above, which fills the declarations as a side effect of
        // returning the lines.
        EXPECT_EQ(sections.declarations, c.declarations) << c.source << c.scope;
    }
}

TEST(FieldBlocks, AnUnknownSourceIsAnInternalError) {
    test::ScopedNaming naming(FirstConvention());
    OrderDetails table;
    FieldBlockChoices choices = table.Choices(CodeDialect::ADO, 3, {1});
    // Declared before the reporter, whose callback holds a reference to it, so that the reporter
    // is destroyed first.
    std::vector<vb::ErrorReport> reports;
    vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& report) {
        reports.push_back(report);
        return true;
    });
    CodeSections sections;
    std::string indent;
    // An unknown source does not throw out of Assign: the caller gets empty text and the error
    // goes to the reporter.
    EXPECT_EQ(FieldBlocks::Assign(choices, sections, "Textboxes", false, indent, "Single"), "");
    // Stops the test here if there is no report, because the next lines read reports[0].
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "frmCodeWizardADO");
    EXPECT_EQ(reports[0].procedure, "CodeFieldsAssign");
    // Looks just for the rejected source name, so the wording around it may change; the object and
    // procedure names above must match exactly.
    EXPECT_NE(reports[0].description.find("Textboxes"), std::string::npos);
}

}  // namespace
}  // namespace qv
