#pragma once
// The rows of one snippet table, each operation on a connection of its own: the database is
// opened at the path given, used and closed again, so no connection lasts from one operation to
// the next (the setup dialogs' bound views hold their own).
//
// A snippet is addressed by its title alone. Titles (and ProgIDs) compare without regard to
// letter case, as Jet compares text: "Log" finds "log", and adding one when the other is there
// is refused with error 3022 by the table's unique index. Every title or ProgID goes to the
// database as a value, never as SQL text. Lists come in table order, unsorted. Errors (a missing
// or locked database) reach the caller.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// A snippet table: its name and the columns a snippet of its kind holds besides Title.
struct SnippetKind {
    const char* table;
    std::vector<const char*> texts;  // text columns; Null reads as ""
    std::vector<const char*> flags;  // Yes/No columns
};

namespace snippetkind {
extern const SnippetKind CodeInsert;
extern const SnippetKind QuickCode;
extern const SnippetKind ControlCode;
}  // namespace snippetkind

// One row: its text columns (Null as "") and flags (-1 and 1 as True).
struct Snippet {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;

    const std::string& Text(const std::string& column) const;
    bool Flag(const std::string& column) const;
};

// The default property and the variable type of a control class.
struct ControlDefaults {
    std::string defaultProperty = "Value";
    std::string variableType = "Variant";
    bool found = false;  // whether the class has a row
};

class SnippetStore {
public:
    SnippetStore(const SnippetKind& kind, std::string databasePath);

    std::vector<std::string> Titles() const;
    // The titles offered for a control class (control code).
    std::vector<std::string> TitlesOf(const std::string& progId) const;
    // The row of that title, or nothing.
    std::optional<Snippet> Read(const std::string& title) const;
    // A new row with the title alone: empty texts, flags False. Error 3022 when the title is there.
    void Add(const std::string& title) const;
    // Deletes the row of that title; false when there is none.
    bool Delete(const std::string& title) const;

    // The criteria that find the row of a title (for FindFirst): the title goes in as a literal.
    static std::string TitleCriteria(const std::string& title);

    // The defaults of the first row of tblControlDefaultProperty for the ProgID; "Value" and
    // "Variant" for an empty column or a class without a row.
    static ControlDefaults DefaultsOf(const std::string& databasePath, const std::string& progId);

private:
    const SnippetKind& kind_;
    std::string path_;
};

}  // namespace qv
