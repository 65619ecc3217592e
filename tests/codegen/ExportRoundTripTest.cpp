// The texts the generated record exports build, evaluated for real rows (the sample database's
// Customers, Northwind's Customers) and for rows of awkward values, then read back as a reader of
// each format reads them: the delimited texts by an RFC 4180 reader, the XML by libxml2's XML
// parser and the HTML by its HTML parser. Every value and every row comes back unchanged.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codegen/ExportProgram.h"
#include "naming/NamingTestConventions.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace qv {
namespace {

using qvtest::VbValue;
using Table = std::vector<std::vector<std::string>>;

// The rows of a table as the generated program reads them, with the field records the wizard
// would make of its columns.
struct TableRows {
    clsRecordset recordset;
    std::vector<std::shared_ptr<clsField>> fields;
    std::vector<std::vector<VbValue>> values;

    FieldBlockChoices Choices() const {
        FieldBlockChoices choices;
        choices.recordset = &recordset;
        choices.fields = fields;
        for (std::size_t i = 0; i < fields.size(); ++i) choices.positions.push_back(static_cast<long>(i));
        return choices;
    }
};

VbValue FromDao(const dao::Value& value) {
    switch (value.GetKind()) {
        case dao::Value::Kind::Empty:
        case dao::Value::Kind::Null: return VbValue::Null();
        case dao::Value::Kind::Boolean: return VbValue::Boolean(value.AsBoolean());
        case dao::Value::Kind::Date: return VbValue::Date(vb::Date(value.AsDate()));
        case dao::Value::Kind::String: return VbValue::Text(value.AsString());
        default: return VbValue::Number(value.AsDouble());
    }
}

void AddField(TableRows& rows, int type, const std::string& name) {
    auto field = std::make_shared<clsField>();
    field->iType(type);
    field->sName(name);
    rows.fields.push_back(field);
}

TableRows ReadTable(const std::string& path, const std::string& table) {
    TableRows rows;
    rows.recordset.sName(table);
    auto db = dao::DBEngine().OpenDatabase(path);
    auto rs = db->OpenRecordset("SELECT * FROM [" + table + "]", dao::dbOpenSnapshot);
    for (long i = 0; i < rs->Fields().Count(); ++i) AddField(rows, rs->Fields(i).Type(), rs->Fields(i).Name());
    for (; !rs->Eof(); rs->MoveNext()) {
        std::vector<VbValue> row;
        for (long i = 0; i < rs->Fields().Count(); ++i) row.push_back(FromDao(rs->Fields(i).GetValue()));
        rows.values.push_back(row);
    }
    rs->Close();
    db->Close();
    return rows;
}

// A comma, a quote, CR LF, "<", "&", an apostrophe, a tab, a negative number, True and Null.
TableRows AwkwardRows() {
    TableRows rows;
    rows.recordset.sName("Odd Values");
    AddField(rows, dao::dbText, "Name");
    AddField(rows, dao::dbDouble, "Unit Price");
    AddField(rows, dao::dbBoolean, "Active");
    AddField(rows, dao::dbMemo, "Notes");
    rows.values = {
        {VbValue::Text("Jones, \"Jr\""), VbValue::Number(-5), VbValue::Boolean(true), VbValue::Text("line 1\r\nline 2")},
        {VbValue::Text("<b> & 'x'"), VbValue::Number(12.5), VbValue::Boolean(false), VbValue::Null()},
        {VbValue::Null(), VbValue::Null(), VbValue::Null(), VbValue::Text("tab\there, \"&amp;\" <!-- -->")},
        {VbValue::Text(""), VbValue::Number(0), VbValue::Boolean(true), VbValue::Text("\r\n")},
    };
    return rows;
}

// The text a value is written as: a Null number as 0, a Null text as nothing, any other value as
// CStr gives it.
std::string Written(const clsField& field, const VbValue& value) {
    if (value.kind == VbValue::Kind::Null) return field.HoldsNumber() ? "0" : "";
    qvtest::VbEvaluator program;
    program.AllowRegionalConversions();
    program.Bind("x", value);
    return program.Evaluate("CStr(x)").text;
}

Table Expected(const TableRows& rows) {
    Table table;
    for (const auto& row : rows.values) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < row.size(); ++i) texts.push_back(Written(*rows.fields[i], row[i]));
        table.push_back(texts);
    }
    return table;
}

// RFC 4180: fields between double quotes may hold the separator, quotes (doubled) and line
// breaks; every record ends with CR LF.
Table ReadDelimited(const std::string& text, char separator) {
    Table table;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') {
                    field += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        while (i < text.size() && text[i] != separator && text[i] != '\r') field += text[i++];
        record.push_back(field);
        field.clear();
        if (i < text.size() && text[i] == separator) {
            ++i;
        } else {
            EXPECT_EQ(text.compare(i, 2, "\r\n"), 0) << "a record does not end with CR LF at " << i;
            i += 2;
            table.push_back(record);
            record.clear();
        }
    }
    return table;
}

// libxml2 gives UTF-8; the generated text is in the ANSI code page. The test values are ASCII,
// and Northwind's names are Latin-1 letters, which map alike.
std::string Latin1(const xmlChar* utf8) {
    std::string text;
    for (const unsigned char* c = utf8; c && *c; ++c) {
        if (*c < 0x80) text += static_cast<char>(*c);
        else if (c[1]) text += static_cast<char>(((*c & 0x03) << 6) | (c[1] & 0x3F)), ++c;
    }
    return text;
}

std::string ContentOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = Latin1(content);
    xmlFree(content);
    return text;
}

std::vector<xmlNode*> Elements(xmlNode* parent, const std::string& name) {
    std::vector<xmlNode*> found;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && (name.empty() || Latin1(n->name) == name)) found.push_back(n);
    return found;
}

// The records of the XML: the root and each record element named after the recordset, the
// first field an attribute of the record element, the others its child elements.
Table ReadXml(const std::string& text, const TableRows& rows) {
    Table table;
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr) << text;
    if (!doc) return table;
    const std::string name = rows.recordset.SimpleName();
    xmlNode* root = xmlDocGetRootElement(doc);
    EXPECT_EQ(Latin1(root->name), name);
    for (xmlNode* element : Elements(root, "")) {
        EXPECT_EQ(Latin1(element->name), name);
        std::vector<std::string> record;
        xmlChar* first = xmlGetProp(element, reinterpret_cast<const xmlChar*>(rows.fields[0]->PropertyName().c_str()));
        EXPECT_NE(first, nullptr) << "no attribute " << rows.fields[0]->PropertyName();
        record.push_back(Latin1(first));
        xmlFree(first);
        const auto children = Elements(element, "");
        EXPECT_EQ(children.size() + 1, rows.fields.size());
        for (std::size_t i = 0; i < children.size() && i + 1 < rows.fields.size(); ++i) {
            EXPECT_EQ(Latin1(children[i]->name), rows.fields[i + 1]->PropertyName());
            record.push_back(ContentOf(children[i]));
        }
        table.push_back(record);
    }
    xmlFreeDoc(doc);
    return table;
}

void FindAll(xmlNode* node, const std::string& name, std::vector<xmlNode*>& found) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && Latin1(node->name) == name) found.push_back(node);
        FindAll(node->children, name, found);
    }
}

// The table's rows: the header row of field names first, then one row a record.
Table ReadHtml(const std::string& text, std::string& title) {
    Table table;
    htmlDocPtr doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "windows-1252",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    if (!doc) return table;
    std::vector<xmlNode*> titles, rows;
    FindAll(xmlDocGetRootElement(doc), "title", titles);
    if (!titles.empty()) title = ContentOf(titles[0]);
    FindAll(xmlDocGetRootElement(doc), "tr", rows);
    for (xmlNode* row : rows) {
        std::vector<std::string> cells;
        for (xmlNode* cell : Elements(row, "")) cells.push_back(ContentOf(cell));
        table.push_back(cells);
    }
    xmlFreeDoc(doc);
    return table;
}

void ExpectRoundTrip(const TableRows& rows) {
    const FieldBlockChoices choices = rows.Choices();
    const Table expected = Expected(rows);
    EXPECT_EQ(ReadDelimited(qvtest::ExportedText(choices, ExportFormat::Csv, rows.values), ','), expected);
    EXPECT_EQ(ReadDelimited(qvtest::ExportedText(choices, ExportFormat::Clipboard, rows.values), '\t'), expected);
    EXPECT_EQ(ReadXml(qvtest::ExportedText(choices, ExportFormat::Xml, rows.values), rows), expected);
    std::string title;
    Table html = ReadHtml(qvtest::ExportedText(choices, ExportFormat::Html, rows.values), title);
    EXPECT_EQ(title, rows.recordset.SimpleName());
    ASSERT_FALSE(html.empty());
    std::vector<std::string> names;
    for (const auto& field : rows.fields) names.push_back(field->sName());
    EXPECT_EQ(html.front(), names);
    html.erase(html.begin());
    EXPECT_EQ(html, expected);
}

class ExportRoundTrip : public testing::Test {
protected:
    test::ScopedNaming naming{test::DefaultConvention()};
};

TEST_F(ExportRoundTrip, AwkwardValues) { ExpectRoundTrip(AwkwardRows()); }

TEST_F(ExportRoundTrip, TheSampleDatabasesCustomers) {
    adotest::TempFolder folder;
    const std::string path = folder.File("Sample.db");
    std::ifstream script(std::string(QV_SOURCE_DIR) + "/samples/sample.sql");
    std::stringstream sql;
    sql << script.rdbuf();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const TableRows rows = ReadTable(path, "Customers");
    ASSERT_EQ(rows.values.size(), 3u);
    ExpectRoundTrip(rows);
}

TEST_F(ExportRoundTrip, NorthwindsCustomers) {
    const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
    const TableRows rows = ReadTable(path, "Customers");
    ASSERT_GT(rows.values.size(), 50u);
    ExpectRoundTrip(rows);
}

}  // namespace
}  // namespace qv
