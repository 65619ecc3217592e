#pragma once
// The first rows of a source still being read: the rows after them are never asked for, so that a
// recordset with a limit on its records (MaxRecords) reads no more from the provider.
#include <cstddef>
#include <memory>

#include "platform/ado/RowSet.h"

namespace ado {

class FirstRows : public RowSource {
public:
    FirstRows(std::shared_ptr<RowSource> rows, std::size_t count) : rows_(std::move(rows)), left_(count) {}

    bool Next(RowSet::Row& row) override;
    void HoldFirstRows() override { rows_->HoldFirstRows(); }
    void KeepEveryRow() override { rows_->KeepEveryRow(); }
    void KeptWhole() override { rows_->KeptWhole(); }

private:
    std::shared_ptr<RowSource> rows_;
    std::size_t left_;
};

}  // namespace ado
