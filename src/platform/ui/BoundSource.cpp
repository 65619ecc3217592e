/*
 * Keeps one database and the recordset opened on it. Open starts from Close, and a failure at
 * either step closes whatever was already opened before the error goes on.
 */
#include "platform/ui/BoundSource.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace ui {

BoundSource::BoundSource() = default;

BoundSource::~BoundSource() = default;

void BoundSource::Open(const std::string& databaseName, const std::string& recordSource) {
    Close();
    try {
        database_ = dao::DBEngine().OpenDatabase(databaseName);
        recordset_ = database_->OpenRecordset(recordSource, dao::dbOpenDynaset);
    } catch (...) {
        Close();
        throw;
    }
}

void BoundSource::Close() {
    // The recordset is closed before the database it was opened on; null checks let a
    // half-finished Open be undone.
    if (recordset_) recordset_->Close();
    if (database_) database_->Close();
    recordset_.reset();
    database_.reset();
}

void BoundSource::CancelPending() {
    if (recordset_->EditMode() != 0) recordset_->CancelUpdate();
}

}  // namespace ui
