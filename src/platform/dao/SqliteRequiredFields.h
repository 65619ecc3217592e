#pragma once
// Fields added to a table with NOT NULL (ALTER TABLE ... ADD [COLUMN] f type NOT NULL), kept as
// Jet keeps them: the field is added with Null in every row already there, and from then on a
// row written (added, or changed in any of its fields) must hold a value in it, or the write is
// refused with 3314 ("The field '|' cannot contain a Null value because the Required property for
// this field is set to True. ..."), whatever writes the row (INSERT, UPDATE, INSERT ... SELECT,
// a recordset, another program using the file). SQLite's own NOT NULL cannot be given to a field
// whose rows hold Null, so the rule is a pair of triggers on the table, named after the table and
// the field with a '!' between, which no Jet name holds (an index's triggers are "table.index
// ..."); the first one's being there is what makes the field's Required property True. The
// triggers go when the field is dropped or given a new definition (ALTER COLUMN).
#include <string>

struct sqlite3;

namespace dao {

class SqliteRequiredFields {
public:
    explicit SqliteRequiredFields(sqlite3* db) : db_(db) {}

    // Makes the rule of `field` of `table` (their stored names).
    void Make(const std::string& table, const std::string& field);
    // Drops the rule of `field`, if it has one.
    void Drop(const std::string& table, const std::string& field);
    // The name of the trigger whose being there marks `field` required.
    static std::string MarkName(const std::string& table, const std::string& field);

private:
    void Run(const std::string& sql);

    sqlite3* db_;
};

}  // namespace dao
