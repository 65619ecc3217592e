/*
 * Checks the code generated for exporting records in three ways: by running it over sample rows
 * and comparing the text it builds, by comparing the generated lines themselves, and by passing
 * whole assembled programs to a VB checker. Customers supplies the choices, which go through
 * Before, RecordLines and After in that order, with one CodeSections shared by Before and After.
 * Each test installs its naming convention first, because names such as rsCustomers are worked out
 * under the convention in use.
 */
#include "codegen/ExportBlocks.h"

#include <gtest/gtest.h>

#include "codegen/CodeAssembly.h"
#include "codegen/ExportProgram.h"
#include "naming/NamingTestConventions.h"
#include "platform/dao/Constants.h"
#include "support/CrLfLines.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace qv {
namespace {

using qvtest::CrLfLines;
using qvtest::VbValue;

struct Customers {
    clsRecordset recordset;
    std::vector<std::shared_ptr<clsField>> fields;

    Customers() {
        recordset.sName("tblCustomers");
        // The order here fixes the positions (Name 0, Amount 1, Notes 2) and shows in the expected
        // texts, since the XML export writes the first field as an attribute and the others as
        // child elements.
        for (auto [type, name] : std::vector<std::pair<int, const char*>>{
                 {dao::dbText, "Name"}, {dao::dbDouble, "Amount"}, {dao::dbMemo, "Notes"}}) {
            auto field = std::make_shared<clsField>();
            field->iType(type);
            field->sName(name);
            fields.push_back(field);
        }
    }

    // Takes the first `count` fields, so `count` must not exceed 3 or the copy runs past the end
    // of `fields`. The result holds a raw pointer to `recordset`, so this object must outlive it.
    FieldBlockChoices Choices(int style, std::size_t count) const {
        FieldBlockChoices choices;
        choices.fieldStyle = style;
        choices.recordset = &recordset;
        choices.fields.assign(fields.begin(), fields.begin() + static_cast<long>(count));
        for (std::size_t i = 0; i < count; ++i) choices.positions.push_back(static_cast<long>(i));
        return choices;
    }
};

std::unique_ptr<clsNaming> ExportConvention() {
    auto naming = test::ExampleConvention();
    naming->FieldMap.Add("DAO.dbDouble", "Double");
    naming->FieldMap.Add("DAO.dbMemo", "Variant");
    test::AddRule(naming->Variables, "Double", "dbl");
    return naming;
}

// What the generated program builds for the records: the three fields bound as the Field
// variables of style 0.
std::string Exported(ExportFormat format, const std::vector<std::vector<VbValue>>& records) {
    Customers customers;
    return qvtest::ExportedText(customers.Choices(0, 3), format, records);
}

// Values stand in field order. The Null is in Notes, a memo, and so comes out as empty text.
const std::vector<std::vector<VbValue>> kRecords = {
    {VbValue::Text("Bram O'Neill, \"Jr\""), VbValue::Number(-5), VbValue::Null()},
    {VbValue::Text("A & <B>"), VbValue::Number(12.5), VbValue::Text("tab\there")},
};

// The values come back exactly, quotes, commas, tabs, "&" and "<" included; a negative number is
// not prefixed with 0 and a Null is empty.
TEST(ExportBlocks, TextsTheProgramBuilds) {
    test::ScopedNaming naming(ExportConvention());
    // Numbers and the Null are quoted like texts, and a quote inside a value is doubled: "Jr"
    // becomes ""Jr"" within the outer quotes.
    EXPECT_EQ(Exported(ExportFormat::Csv, kRecords),
              "\"Bram O'Neill, \"\"Jr\"\"\",\"-5\",\"\"\r\n\"A & <B>\",\"12.5\",\"tab\there\"\r\n");
    EXPECT_EQ(Exported(ExportFormat::Clipboard, kRecords),
              "\"Bram O'Neill, \"\"Jr\"\"\"\t\"-5\"\t\"\"\r\n\"A & <B>\"\t\"12.5\"\t\"tab\there\"\r\n");
    // The CR LF after each <TR> lies between tags, so it adds nothing to a cell. The title drops
    // the "tbl" of tblCustomers.
    EXPECT_EQ(Exported(ExportFormat::Html, kRecords),
              "<html><head><title>Customers</title></head><body><table><TR><TH>Name</TH><TH>Amount</TH>"
              "<TH>Notes</TH></TR><TR>\r\n<TD>Bram O'Neill, &quot;Jr&quot;</TD><TD>-5</TD><TD></TD></TR>\r\n"
              "<TR>\r\n<TD>A &amp; &lt;B&gt;</TD><TD>12.5</TD><TD>tab&#9;here</TD></TR>\r\n</table></body></html>");
    // A Null still writes its empty Notes element, so each record keeps the same number of
    // children.
    EXPECT_EQ(Exported(ExportFormat::Xml, kRecords),
              "<?xml version='1.0' encoding='windows-1252' ?>\r\n<Customers>\r\n"
              "\t<Customers Name=\"Bram O'Neill, &quot;Jr&quot;\">\r\n\t\t<Amount>-5</Amount>\r\n"
              "\t\t<Notes></Notes>\r\n\t</Customers>\r\n"
              "\t<Customers Name=\"A &amp; &lt;B&gt;\">\r\n\t\t<Amount>12.5</Amount>\r\n"
              "\t\t<Notes>tab&#9;here</Notes>\r\n\t</Customers>\r\n</Customers>\r\n");
    // CSV has no header line, so without rows the text stays the empty string it started as.
    EXPECT_EQ(Exported(ExportFormat::Csv, {}), "");
}

TEST(ExportBlocks, FileLinesAndGoldenCsvLines) {
    test::ScopedNaming naming(ExportConvention());
    Customers customers;
    FieldBlockChoices choices = customers.Choices(2, 1);
    CodeSections sections;
    ExportBlocks::Before(choices, ExportFormat::Csv, sections);
    // The generated code puts "" & before the field because VB's Replace fails on Null, while
    // joining Null to a string gives an empty string. With a single field there is no SEP_COLUMN.
    EXPECT_EQ(ExportBlocks::RecordLines(choices, ExportFormat::Csv),
              "\t\tsCSV$ = sCSV$ & \"\"\"\" & Replace(\"\" & rsCustomers(CUSTOMERS_NAME), \"\"\"\", \"\"\"\"\"\") "
              "& \"\"\"\" & SEP_RECORD\r\n");
    ExportBlocks::After(choices, ExportFormat::Csv, sections);
    EXPECT_EQ(sections.before, CrLfLines({"'CSV constants", "Const SEP_COLUMN = \",\"", "Const SEP_RECORD = vbCrLf", ""}));
    EXPECT_EQ(sections.after, CrLfLines({"", "'Save to file", "\tDim iFreeFile%", "\tiFreeFile% = FreeFile()",
                                         "\tOpen App.Path & \"\\Customers.CSV\" For Output As #iFreeFile%",
                                         "\tPrint #iFreeFile%, sCSV$", "\tClose #iFreeFile%"}));
    // The lines write sCSV$ with its type character, which VB takes as the same variable as sCSV
    // declared As String.
    EXPECT_EQ(sections.declarations, "Dim sCSV As String\r\n");
    EXPECT_EQ(ExportBlocks::FormatOf("HTML [Table]"), ExportFormat::Html);
    EXPECT_FALSE(ExportBlocks::FormatOf("Html").has_value());
}

// Every format, reference style and field count gives code the IDE accepts.
TEST(ExportBlocks, EveryFormatCompiles) {
    test::ScopedNaming naming(ExportConvention());
    Customers customers;
    for (ExportFormat format : {ExportFormat::Clipboard, ExportFormat::Csv, ExportFormat::Html, ExportFormat::Xml})
        for (int style : {0, 1, 2, 3, 4})
            for (std::size_t count : {1u, 3u}) {
                // With one field, the first field is also the last, so there are no separators and
                // no XML child elements; three fields cover both.
                FieldBlockChoices choices = customers.Choices(style, count);
                CodeSections sections;
                std::string body = "$CONSTANTS$\r\n" + FieldBlocks::Dim(choices, sections) +
                                   FieldBlocks::Set(choices);
                ExportBlocks::Before(choices, format, sections);
                // RecordLines covers one record and neither loops nor moves on, so the loop and
                // MoveNext are supplied here.
                body += "While rsCustomers.EOF = False\r\n" + ExportBlocks::RecordLines(choices, format) +
                        "\trsCustomers.MoveNext\r\nWend\r\n";
                ExportBlocks::After(choices, format, sections);
                // The export blocks use rsCustomers without declaring it, and CheckVb is given no
                // list of outside names here.
                sections.Declare("Dim rsCustomers As Object");
                const std::string code = CodeAssembly::Assemble(body, sections, CodeOptions{}).value();
                EXPECT_EQ(qvtest::CheckVb(code), std::vector<std::string>{})
                    << static_cast<int>(format) << " style " << style << " fields " << count << "\n" << code;
            }
}

}  // namespace
}  // namespace qv
