#pragma once
// The connection a bound control keeps for itself: a database file opened through the DAO
// stand-in and a record source opened on it as a dynaset, held until the next Open or Close.
#include <memory>
#include <string>

namespace dao {
class Database;
class Recordset;
}  // namespace dao

namespace ui {

class BoundSource {
public:
    BoundSource();
    ~BoundSource();
    BoundSource(const BoundSource&) = delete;
    BoundSource& operator=(const BoundSource&) = delete;

    // Closes what was open, then opens `databaseName` and `recordSource`; a failure raises and
    // leaves nothing open.
    void Open(const std::string& databaseName, const std::string& recordSource);
    void Close();
    // The open recordset; nullptr when nothing is open.
    dao::Recordset* Recordset() const { return recordset_.get(); }
    // Runs `write` (an Edit or AddNew, field values, Update) on the recordset; when it fails, the
    // pending edit is cancelled before the error goes on.
    template <class Statements>
    void Write(Statements&& write) {
        try {
            write(*recordset_);
        } catch (...) {
            CancelPending();
            throw;
        }
    }

private:
    void CancelPending();

    std::shared_ptr<dao::Database> database_;
    std::shared_ptr<dao::Recordset> recordset_;
};

}  // namespace ui
