#pragma once
// A DAO Recordset: table, dynaset, snapshot or forward-only, over the rows its source gave when
// opened (a keyset: rows added or deleted through it show at once). The rows are read as they are
// asked for (moving to them, Find, Seek, RecordCount of a table, MoveLast), so that a recordset
// opened to learn its fields or whether it can be updated reads none. Navigation, Fields, AddNew /
// Edit / Update / Delete written through to the table by key, Find* with criteria, Index + Seek.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Collection.h"
#include "platform/dao/Field.h"
#include "platform/dao/JetBackend.h"

namespace dao {

class Criteria;

class Recordset {
public:
    // Where the rows come from: a table's name, or Jet SQL with parameter values.
    struct Source {
        bool isTable = false;
        std::string text;
        ParameterValues parameters;
        std::string name;  // what the recordset's Name reports
    };

    Recordset(std::shared_ptr<JetBackend> backend, Source source, int type, long options);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const std::string& Name() const { return source_.name; }
    int Type() const { return type_; }
    bool Updatable() const;
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;
    int EditMode() const { return editMode_; }
    bool NoMatch() const { return noMatch_; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);

    const Collection<Field>& Fields() const { return fields_; }
    Field& Fields(long index) const { return fields_.Item(index); }
    Field& Fields(const std::string& name) const { return fields_.Item(name); }
    Field& operator[](const std::string& name) const { return fields_.Item(name); }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    void FindFirst(const std::string& criteria);
    void FindLast(const std::string& criteria);
    void FindNext(const std::string& criteria);
    void FindPrevious(const std::string& criteria);

    const std::string& Index() const { return index_; }
    void SetIndex(const std::string& name);
    // Seek with a comparison ("=", ">=", ">", "<=", "<") and key values for the current index.
    void Seek(const std::string& comparison, const std::vector<Value>& keys);

    // A bookmark is a row's place in the recordset.
    std::string Bookmark() const;
    void SetBookmark(const std::string& bookmark);
    std::string LastModified() const;

    void Requery();
    void Close();
    bool Closed() const { return closed_; }

    // Used by Field.
    Value FieldValue(long ordinal) const;
    void SetFieldValue(long ordinal, const Value& value);

private:
    void Load();
    // Reads the source's rows until `count` are held; false when there are fewer. Rows are read
    // in the source's order only while no row was added here and no index orders them.
    bool Fetch(size_t count) const;
    void FetchAll() const { Fetch(static_cast<size_t>(-1)); }
    // Whether recordset position `position` holds a row (read up to it when needed).
    bool RowAt(long position) const;
    void CheckOpen() const;
    void CheckUpdatable() const;
    // The current position holds a row (read when it is not yet).
    bool HasCurrent() const;
    size_t CurrentRow() const;
    void StartAt(long position, int step);  // first row not deleted from position on
    void Visit();
    void LeaveEdit();
    // Update of a row of a join, written to each of its tables (JoinedRowWriter).
    void UpdateJoined();
    // The edit buffer as a new row after every row of the source; its row number.
    size_t AppendRow();
    // What follows a row's update: it is the last modified, the edit ends, the order is kept.
    void Updated(size_t row);
    void Find(const std::string& criteria, long from, int step);
    // Whether the row of a row number meets `criteria`; every row read, the edit left.
    std::function<bool(size_t)> RowMatcher(const std::string& criteria);
    std::optional<std::vector<std::int64_t>> SqlMatches(const Criteria& criteria) const;
    void SortByIndex();
    const struct IndexInfo* CurrentIndex() const;

    std::shared_ptr<JetBackend> backend_;
    Source source_;
    int type_;
    long options_;
    bool closed_ = false;
    mutable RowSet rows_;  // read further by const queries (EOF, RecordCount)
    mutable std::vector<bool> deleted_;
    mutable std::vector<size_t> order_;  // row numbers in recordset order
    long position_ = -1;         // -1 BOF, order_.size() EOF
    long highWater_ = -1;
    long added_ = 0;
    Collection<Field> fields_;
    int editMode_ = 0;
    std::vector<Value> buffer_;
    std::vector<bool> dirty_;
    bool noMatch_ = false;
    std::string index_;
    std::vector<IndexInfo> indexes_;
    std::optional<size_t> lastModified_;
};

}  // namespace dao
