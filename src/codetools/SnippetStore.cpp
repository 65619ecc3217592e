/*
 * Reads and changes the rows of a snippet table through Table, which opens the settings database
 * and a dynaset when an operation starts and closes both when it ends. SnippetStore itself holds
 * just a kind and a path, and the kind's column lists decide what Read fetches and which flags Add
 * sets. Searches build their condition with Equals and test NoMatch before they touch a row.
 * Errors in opening, reading or writing go to the caller; errors in closing are swallowed.
 */
#include "codetools/SnippetStore.h"

#include <memory>

#include "codetools/SnippetTables.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace snippetkind {
// The names must match the columns created in SnippetTables.cpp, since Read fetches them by name.
// Action and ActionOption exist in the table but are not listed, so Read does not return them.
const SnippetKind CodeInsert{"tblCodeInsert",
                             {"Declarations", "CodeStart", "CodeEnd", "PositionDeclarations", "PositionStart", "PositionEnd"},
                             {}};
const SnippetKind QuickCode{"tblControlQuickCode", {"CodeStart", "CodeControl", "CodeEnd"}, {"DeclareVariables"}};
const SnippetKind ControlCode{"tblControlCode", {"ProgID", "Code"}, {"DeclareVariables"}};
}  // namespace snippetkind

namespace {

// A dynaset on one table of the settings database, closed with its database when it goes.
class Table {
public:
    // db_ is declared before rs_ and so is ready when the recordset is opened from it. If that
    // opening throws, the destructor does not run and only the database pointer is released.
    Table(const std::string& path, const char* table)
        : db_(SnippetTables::OpenSettingsDatabase(path)), rs_(db_->OpenRecordset(table, dao::dbOpenDynaset)) {}
    ~Table() {
        // An exception that left a destructor would end the program.
        try {
            rs_->Close();
            db_->Close();
        } catch (...) {  // closing what is open already failed: nothing to keep
        }
    }
    // A copy would share both pointers and close the same recordset twice.
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    dao::Recordset& Rows() { return *rs_; }
    std::string Text(const char* column) { return TextOf(rs_->Fields(column).GetValue()); }
    static std::string TextOf(const dao::Value& value) { return value.IsNull() ? std::string() : value.Text(); }

private:
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Recordset> rs_;
};

// The condition "column equals value", the value a literal with its quotes doubled.
std::string Equals(const char* column, const std::string& value) {
    // The title O'Brien gives [Title] = 'O''Brien'. Left single, the quote would end the literal
    // early and break the condition. The column name is not escaped, so it must come from code.
    return std::string("[") + column + "] = '" + vb::Replace(value, "'", "''") + "'";
}

}  // namespace

const std::string& Snippet::Text(const std::string& column) const {
    // Static because a reference to it is returned. A found text is likewise a reference into the
    // map and lasts no longer than the snippet.
    static const std::string empty;
    auto found = texts.find(column);
    return found == texts.end() ? empty : found->second;
}

bool Snippet::Flag(const std::string& column) const {
    auto found = flags.find(column);
    return found != flags.end() && found->second;
}

// Opens nothing yet. The kind is kept by reference and must outlive the store, as the constants
// above do.
SnippetStore::SnippetStore(const SnippetKind& kind, std::string databasePath) : kind_(kind), path_(std::move(databasePath)) {}

std::vector<std::string> SnippetStore::Titles() const {
    Table table(path_, kind_.table);
    std::vector<std::string> titles;
    // A freshly opened dynaset stands on its first row, and an empty one is at Eof at once, which
    // gives an empty list.
    for (; !table.Rows().Eof(); table.Rows().MoveNext()) titles.push_back(table.Text("Title"));
    return titles;
}

std::vector<std::string> SnippetStore::TitlesOf(const std::string& progId) const {
    Table table(path_, kind_.table);
    std::vector<std::string> titles;
    const std::string criteria = Equals("ProgID", progId);
    // Needs a kind whose table has a ProgID column; of the three above, only ControlCode does.
    for (table.Rows().FindFirst(criteria); !table.Rows().NoMatch(); table.Rows().FindNext(criteria))
        titles.push_back(table.Text("Title"));
    return titles;
}

std::optional<Snippet> SnippetStore::Read(const std::string& title) const {
    Table table(path_, kind_.table);
    table.Rows().FindFirst(Equals("Title", title));
    if (table.Rows().NoMatch()) return std::nullopt;
    Snippet snippet;
    for (const char* column : kind_.texts) snippet.texts[column] = table.Text(column);
    for (const char* column : kind_.flags) {
        dao::Value value = table.Rows().Fields(column).GetValue();
        snippet.flags[column] = !value.IsNull() && value.AsBoolean();
    }
    return snippet;
}

void SnippetStore::Add(const std::string& title) const {
    Table table(path_, kind_.table);
    table.Rows().AddNew();
    table.Rows()["Title"] = dao::Value(title);
    // The flag columns are declared NOT NULL, so they get a value here. The text columns stay
    // unset and read back as empty.
    for (const char* column : kind_.flags) table.Rows()[column] = dao::Value(false);
    // AddNew only prepares the row; it reaches the table here, and this is where a duplicate title
    // is refused.
    table.Rows().Update();
}

std::string SnippetStore::TitleCriteria(const std::string& title) { return Equals("Title", title); }

bool SnippetStore::Delete(const std::string& title) const {
    Table table(path_, kind_.table);
    table.Rows().FindFirst(Equals("Title", title));
    if (table.Rows().NoMatch()) return false;
    // The unique index on Title means that the match found is the only one.
    table.Rows().Delete();
    return true;
}

ControlDefaults SnippetStore::DefaultsOf(const std::string& databasePath, const std::string& progId) {
    Table table(databasePath, "tblControlDefaultProperty");
    ControlDefaults defaults;
    table.Rows().FindFirst(Equals("ProgID", progId));
    if (table.Rows().NoMatch()) return defaults;
    defaults.found = true;
    // Each column falls back by itself: a row with the property Text and an empty type gives Text
    // and Variant, with found true.
    if (std::string property = table.Text("DefaultProperty"); !property.empty()) defaults.defaultProperty = property;
    if (std::string type = table.Text("VariableType"); !type.empty()) defaults.variableType = type;
    return defaults;
}

}  // namespace qv
