/*
 * Supplies the settings database with the SQL that creates the snippet tables and with a function
 * that adds their starting rows. OpenSettingsDatabase is the way in for SnippetStore: it registers
 * both as one named step and then opens the path. AddStartingRows writes through AddRow, one
 * recordset for each row, and needs the tables to exist by then.
 */
#include "codetools/SnippetTables.h"

#include <string>
#include <vector>

#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SettingsDatabase.h"

namespace qv::SnippetTables {

namespace {

// Each index follows the table it names, so the order matters. The unique indexes let a title
// stand for one row. tblControlDefaultProperty has none, so a repeated ProgID would be accepted
// there and DefaultsOf would take the first match. Code goes into MEMO columns because TEXT ends
// at 255 characters.
const std::vector<std::string> kCreateStatements = {
    "CREATE TABLE tblCodeInsert (Title TEXT(255), Declarations MEMO, CodeStart MEMO, CodeEnd MEMO, "
    "PositionDeclarations TEXT(255), PositionStart TEXT(255), PositionEnd TEXT(255), Action TEXT(255), "
    "ActionOption TEXT(255))",
    "CREATE UNIQUE INDEX CodeInsertTitle ON tblCodeInsert (Title)",
    "CREATE TABLE tblControlQuickCode (Title TEXT(255), CodeStart MEMO, CodeControl MEMO, CodeEnd MEMO, "
    "DeclareVariables YESNO NOT NULL DEFAULT False)",
    "CREATE UNIQUE INDEX ControlQuickCodeTitle ON tblControlQuickCode (Title)",
    "CREATE TABLE tblControlCode (Title TEXT(255), ProgID TEXT(255), Code MEMO, "
    "DeclareVariables YESNO NOT NULL DEFAULT False)",
    "CREATE UNIQUE INDEX ControlCodeTitle ON tblControlCode (Title)",
    "CREATE TABLE tblControlDefaultProperty (ProgID TEXT(255), DefaultProperty TEXT(255), VariableType TEXT(50))",
};

struct DefaultProperty {
    const char* progId;
    const char* property;
    const char* type;
};

// The type is that of a variable that receives the property: a check box has three states and
// needs an Integer, an option button has two and fits a Boolean. A class not listed here gets
// Value and Variant from DefaultsOf.
const DefaultProperty kDefaultProperties[] = {
    {"VB.TextBox", "Text", "String"},        {"VB.Label", "Caption", "String"},
    {"VB.CheckBox", "Value", "Integer"},     {"VB.OptionButton", "Value", "Boolean"},
    {"VB.ComboBox", "Text", "String"},       {"VB.ListBox", "Text", "String"},
    {"VB.CommandButton", "Caption", "String"}, {"VB.Frame", "Caption", "String"},
    {"VB.HScrollBar", "Value", "Integer"},   {"VB.VScrollBar", "Value", "Integer"},
    // A picture read into a Long is its handle, which needs no Set.
    {"VB.PictureBox", "Picture", "Long"},    {"VB.Image", "Picture", "Long"},
    {"VB.Timer", "Enabled", "Boolean"},
};

// Columns left out of the list keep the table's default or Null, so a caller names only what it
// has to fill.
void AddRow(dao::Database& db, const char* table, const std::vector<std::pair<const char*, dao::Value>>& columns) {
    auto rs = db.OpenRecordset(table, dao::dbOpenDynaset);
    rs->AddNew();
    for (const auto& [column, value] : columns) (*rs)[column] = value;
    // Must come before Close, which would discard the pending row.
    rs->Update();
    rs->Close();
}

void AddStartingRows(dao::Database& db) {
    // Declarations and CodeEnd are not given and stay Null, which Read returns as empty text.
    AddRow(db, "tblCodeInsert",
           {{"Title", dao::Value(std::string(HeaderCommentTitle))},
            {"CodeStart", dao::Value(std::string("'-----------------------------------------------------------\r\n"
                                                 "' $PROC$ ($MODULE$)\r\n"
                                                 "' Written by $USER$ on $DATE$\r\n"
                                                 "'-----------------------------------------------------------\r\n"))},
            {"PositionDeclarations", dao::Value(std::string("Start of declarations"))},
            {"PositionStart", dao::Value(std::string("Before start of current procedure"))},
            {"PositionEnd", dao::Value(std::string("After current selection"))}});
    AddRow(db, "tblControlQuickCode",
           {{"Title", dao::Value(std::string("Read the controls"))},
            {"CodeControl", dao::Value(std::string("$VARIABLE$ = $CONTROL$.$PROPERTY$\r\n"))},
            {"DeclareVariables", dao::Value(true)}});
    // The ProgID ties this snippet to text boxes: TitlesOf finds it for VB.TextBox and for no
    // other class.
    AddRow(db, "tblControlCode",
           {{"Title", dao::Value(std::string("Select the whole text"))},
            {"ProgID", dao::Value(std::string("VB.TextBox"))},
            {"Code", dao::Value(std::string("$CONTROL$.SelStart = 0\r\n$CONTROL$.SelLength = Len($CONTROL$.$PROPERTY$)\r\n"))},
            {"DeclareVariables", dao::Value(false)}});
    // Thirteen classes make thirteen calls, each opening and closing its own recordset.
    for (const DefaultProperty& row : kDefaultProperties)
        AddRow(db, "tblControlDefaultProperty",
               {{"ProgID", dao::Value(std::string(row.progId))},
                {"DefaultProperty", dao::Value(std::string(row.property))},
                {"VariableType", dao::Value(std::string(row.type))}});
}

}  // namespace

// Runs again with every open, and counts on RegisterOnce to keep a single step under StepName.
void Register() { dao::SettingsDatabase::RegisterOnce({StepName, kCreateStatements, AddStartingRows}); }

std::shared_ptr<dao::Database> OpenSettingsDatabase(const std::string& path) {
    // Comes first so that the step is known by the time Open runs.
    Register();
    return dao::SettingsDatabase::Open(path);
}

}  // namespace qv::SnippetTables
