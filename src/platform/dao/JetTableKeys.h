#pragma once
// The keys a table's definition declares (CREATE TABLE, ALTER TABLE ... ADD [COLUMN]), read as
// Jet reads them, so that every form of one rule is kept by the same means:
// - The primary key, whether a column's (`id TEXT(10) [CONSTRAINT pk] PRIMARY KEY`) or the
//   table's (`[CONSTRAINT pk] PRIMARY KEY (a, b)`), refuses Null in every field: it is made as an
//   index of its own with the triggers CREATE INDEX ... WITH PRIMARY gives (SQLite's own PRIMARY
//   KEY takes Null). Only a key that is one AutoNumber field alone stays SQLite's INTEGER PRIMARY
//   KEY, which numbers the rows and can hold no Null.
// - An AutoNumber (COUNTER, AUTOINCREMENT) with NOT NULL, with its own PRIMARY KEY, or beside a
//   key on other fields; COUNTER(seed, increment) starts at `seed` (an increment other than 1
//   is refused: the file numbers by one).
// - A FOREIGN KEY (the table's) or REFERENCES (a column's) becomes a relationship the engine
//   keeps (ForeignKey); cascades (ON UPDATE / ON DELETE other than NO ACTION) are refused.
// - A column ALTER TABLE adds with UNIQUE or PRIMARY KEY gets that index after it is added; a
//   unique key CREATE TABLE names (`CONSTRAINT uq UNIQUE (a)`, `a TEXT(5) CONSTRAINT uq UNIQUE`)
//   is made so too, as an index of its own that ALTER TABLE ... DROP CONSTRAINT removes.
// - A column ALTER TABLE adds with NOT NULL (and no DEFAULT) is added taking Null, and its rule
//   is made apart (SqliteRequiredFields): the rows already there hold Null in it, as in Jet.
// The definition SQLite runs leaves out what is made apart (Dropped).
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"

namespace dao {

// An index a statement makes that Jet keeps a rule with: the table's primary key (Null refused,
// unique), an index WITH DISALLOW NULL (Null refused), a unique index.
struct KeyIndex {
    std::string table, name;  // as written; the SQLite index is "table.name"
    std::vector<std::string> fields;
    bool primary = false;
    bool required = false;  // Null refused in every field
    bool unique = false;
    std::string sql;  // SQLite's CREATE INDEX
};

// A relationship: every row of `table` whose `fields` hold no Null has a row of `referenced`
// whose `referencedFields` (the referenced table's primary key, when none are named) hold the
// same values.
struct ForeignKey {
    std::string name, table;
    std::vector<std::string> fields;
    std::string referenced;
    std::vector<std::string> referencedFields;
};

class JetTableKeys {
public:
    // Reads the definition of CREATE TABLE (at `start`) or ALTER TABLE ... ADD [COLUMN] (3289 for a
    // cascade, 3283 for two primary keys).
    JetTableKeys(const std::vector<JetToken>& tokens, size_t start);

    // COUNTER or AUTOINCREMENT: an AutoNumber field's type.
    static bool IsCounterType(const JetToken& t);

    // Tokens the SQLite definition leaves out.
    bool Dropped(size_t i) const { return i < dropped_.size() && dropped_[i]; }
    // The constraint name an AutoNumber field's own PRIMARY KEY gives it ("" none).
    std::optional<std::string> CounterKey(size_t typeToken) const;
    const std::vector<KeyIndex>& Indexes() const { return indexes_; }
    const std::vector<ForeignKey>& ForeignKeys() const { return foreignKeys_; }
    // The fields ALTER TABLE ... ADD [COLUMN] adds with NOT NULL, whose rule is made apart.
    const std::vector<std::string>& RequiredFields() const { return requiredFields_; }
    const std::string& Table() const { return table_; }
    // The first number of the AutoNumber, when the definition gives one other than 1.
    std::optional<long long> CounterSeed() const { return seed_; }

private:
    struct Item {
        size_t first, end;
    };
    void ReadTable(size_t open);
    void ReadColumn(const Item& item, bool added);
    void ReadConstraint(const Item& item);
    void ReadCounterStart(size_t open, size_t close);
    size_t ReadReferences(size_t at, ForeignKey& key);
    std::vector<std::string> NameList(size_t open, size_t& end) const;
    void Drop(size_t first, size_t end);
    void DropItem(const Item& item);
    void AddKey(const std::string& name, const std::vector<std::string>& fields, bool primary);
    bool IsCounter(const std::string& field) const;
    bool HasDefault(const Item& item) const;

    const std::vector<JetToken>& tokens_;
    std::string table_;
    std::vector<bool> dropped_;
    std::vector<std::pair<std::string, size_t>> counters_;  // an AutoNumber field, its type token
    std::vector<std::pair<size_t, std::string>> counterKeys_;  // a type token, its key's name
    std::vector<KeyIndex> indexes_;
    std::vector<ForeignKey> foreignKeys_;
    std::vector<std::string> requiredFields_;
    std::optional<long long> seed_;
    bool tableKeyOnCounter_ = false;
};

}  // namespace dao
