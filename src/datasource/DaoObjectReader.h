#pragma once
// The reader of the DAO object list: the tables and saved queries of a Jet database, tables
// first, as clsRecordset records (Library "DAO"; iType 0 table, 1 query).
//
// A table is left out when its attributes carry the system (0x80000000, 0x2) or hidden (0x1)
// bits, and is linked (Attached) when any of 0x10000, 0x20000, 0x20000000, 0x40000000 is set.
// A query whose name begins with "~sq" is left out; its type gives Updatable and ReturnsRecords.
// SystemObject tells whether the user marked the name. Objects without a "Description" have an
// empty one. Any other error asks "Continue ?" (titled "RecordsetsReadMDB"); a database that does
// not open asks once and ends the reading.
#include <memory>
#include <string>

#include "datasource/ObjectList.h"

namespace qv::DaoObjectReader {

// The objects of the database at `path` opened with `password`; null when it did not open.
std::shared_ptr<ObjectList> RecordsetsReadMDB(const std::string& path, const std::string& password,
                                              const MarkedTest& marked);

}  // namespace qv::DaoObjectReader
