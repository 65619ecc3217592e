/*
 * Opens a Jet database through DAO and copies its table and query definitions into records, tables
 * first. One error trap serves the whole reading: the opening has to succeed, while each object is
 * also read in a trap call of its own, so an error the user continues from costs just that object.
 */
#include "datasource/DaoObjectReader.h"

#include "host/ContinueQuestion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/JetError.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::DaoObjectReader {

namespace {

// One shared bit is enough to leave a table out: 0x80000002 is dropped, while 0x40000000 meets
// none of the three bits and stays.
constexpr long kLeftOut = static_cast<long>(0x80000000u) | 0x2 | 0x1;
constexpr long kLinked = 0x10000 | 0x20000 | 0x20000000 | 0x40000000;

struct QueryFlags {
    int type;
    bool updatable;
    bool returnsRecords;
};

// A query type without a row here keeps the values clsRecordset starts with; type 16, for example,
// becomes not updatable but returning records.
constexpr QueryFlags kQueryFlags[] = {{0, true, true}, {16, false, true}, {128, false, true}};

std::shared_ptr<clsRecordset> TableRecord(dao::TableDef& table, const MarkedTest& marked) {
    auto record = std::make_shared<clsRecordset>();
    record->sName(table.Name());
    record->iType(0);
    record->TableType = table.Attributes();
    record->Attached = (table.Attributes() & kLinked) != 0;
    record->ReturnsRecords = true;
    record->Updatable = true;
    record->SystemObject = marked(table.Name());
    try {
        // Reading a property that was never created raises an error, which here just means no
        // description. Any other error goes on to the caller's trap, and the record is then not
        // added.
        record->Description = table.Properties("Description").Text();
    } catch (...) {
        if (vb::CurrentError().Number() != dao::err::PropertyNotFound) throw;
    }
    return record;
}

std::shared_ptr<clsRecordset> QueryRecord(const dao::QueryDef& query, const MarkedTest& marked) {
    auto record = std::make_shared<clsRecordset>();
    record->sName(query.Name());
    record->iType(1);
    record->QueryType = query.Type();
    for (const QueryFlags& flags : kQueryFlags)
        if (query.Type() == flags.type) {
            record->Updatable = flags.updatable;
            record->ReturnsRecords = flags.returnsRecords;
        }
    record->SystemObject = marked(query.Name());
    return record;
}

}  // namespace

std::shared_ptr<ObjectList> RecordsetsReadMDB(const std::string& path, const std::string& password,
                                              const MarkedTest& marked) {
    vb::ErrorTrap trap("ctlDAORecordset", "RecordsetsReadMDB");
    trap.HandleAll(ContinueQuestion::Handler("RecordsetsReadMDB"));
    std::shared_ptr<dao::Database> db;
    bool opened = trap([&] {
        db = dao::DBEngine().Workspaces(0).OpenDatabase(path, false, false, ";pwd=" + password);
    });
    // Null says that the database did not open; a database without objects to show gives an empty
    // list instead.
    if (!opened) return nullptr;
    auto objects = std::make_shared<ObjectList>();
    trap([&] {
        for (const auto& table : db->TableDefs()) {
            if (trap.Cancelled()) break;
            if (table->Attributes() & kLeftOut) continue;
            trap([&] { objects->push_back(TableRecord(*table, marked)); });
        }
    });
    trap([&] {
        for (const auto& query : db->QueryDefs()) {
            // Leaving by break rather than return keeps what was read so far and still reaches the
            // Close below.
            if (trap.Cancelled()) break;
            if (query->Name().compare(0, 3, "~sq") == 0) continue;
            trap([&] { objects->push_back(QueryRecord(*query, marked)); });
        }
    });
    try {
        db->Close();
    } catch (...) {
    }
    return objects;
}

}  // namespace qv::DaoObjectReader
