/*
 * Enforces that a field holds a value with two triggers per field, one for inserts and one for
 * updates. Make and Drop go through the same list and build names with TriggerName, so Drop finds
 * exactly what Make created.
 */
#include "platform/dao/SqliteRequiredFields.h"

#include <iterator>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

struct RequiredTrigger {
    const char* suffix;
    const char* event;
};
// Every row added or changed is checked, whichever of its fields the write sets.
constexpr RequiredTrigger kRequiredFieldTriggers[] = {{" on insert", "INSERT"}, {" on update", "UPDATE"}};

// For table Orders and field City the insert trigger is "Orders.City!required on insert".
std::string TriggerName(const std::string& table, const std::string& field, const RequiredTrigger& trigger) {
    return table + "." + field + "!required" + trigger.suffix;
}

}  // namespace

// The insert trigger's name serves as the mark, so the INSERT entry must stay first in the list.
std::string SqliteRequiredFields::MarkName(const std::string& table, const std::string& field) {
    return TriggerName(table, field, kRequiredFieldTriggers[0]);
}

void SqliteRequiredFields::Run(const std::string& sql) {
    SqliteStatement stmt(db_, sql);
    while (stmt.Step()) {
    }
}

void SqliteRequiredFields::Make(const std::string& table, const std::string& field) {
    // The engine's words, read back by SqliteStatement as the error they name.
    const std::string refusal =
        JetSql::QuoteText(JetCall::Message(vb::Error(err::RequiredNull, JetErrorText(err::RequiredNull, field))));
    // RAISE(ABORT) undoes the whole refused statement, including rows it had already written, but
    // leaves an open transaction in place.
    for (const RequiredTrigger& trigger : kRequiredFieldTriggers)
        Run("CREATE TRIGGER " + JetSql::Quote(TriggerName(table, field, trigger)) + " AFTER " + trigger.event + " ON "
            + JetSql::Quote(table) + " WHEN NEW." + JetSql::Quote(field) + " IS NULL BEGIN SELECT RAISE(ABORT, "
            + refusal + "); END");
}

// IF EXISTS lets this run on a field that has no such triggers.
void SqliteRequiredFields::Drop(const std::string& table, const std::string& field) {
    for (const RequiredTrigger& trigger : kRequiredFieldTriggers)
        Run("DROP TRIGGER IF EXISTS " + JetSql::Quote(TriggerName(table, field, trigger)));
}

}  // namespace dao
