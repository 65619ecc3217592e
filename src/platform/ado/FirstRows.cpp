/*
 * Counts down the rows handed on, testing the limit before it asks the source.
 */
#include "platform/ado/FirstRows.h"

namespace ado {

bool FirstRows::Next(RowSet::Row& row) {
    if (left_ == 0 || !rows_->Next(row)) return false;
    --left_;
    return true;
}

}  // namespace ado
