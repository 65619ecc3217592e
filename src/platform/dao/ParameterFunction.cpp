/*
 * Answers SQLite's calls for a parameter's value while a statement runs. Set stores the values
 * under keys from JetSql::ParameterKey; Call, given a key by SQLite, looks it up with Find and
 * passes what it finds to Result, which turns it into an SQLite value. Set has to come before the
 * statement is stepped, since nothing is bound beforehand.
 */
#include "platform/dao/ParameterFunction.h"

#include <sqlite3.h>

#include "platform/dao/JetDate.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

void Result(sqlite3_context* context, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null: return sqlite3_result_null(context);
    case Value::Kind::Boolean:
    case Value::Kind::Byte:
    case Value::Kind::Integer:
    case Value::Kind::Long: return sqlite3_result_int64(context, value.AsLong());
    case Value::Kind::Currency:
    case Value::Kind::Single:
    case Value::Kind::Double: return sqlite3_result_double(context, value.AsDouble());
    case Value::Kind::Date: {
        std::string text = JetDate::ToStorage(value.AsDate());
        // The text is a local, so SQLITE_TRANSIENT has SQLite copy it before this returns.
        return sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    case Value::Kind::String: {
        std::string text = value.Utf8();
        return sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    case Value::Kind::Binary:
        return sqlite3_result_blob(context, value.Bytes().data(), static_cast<int>(value.Bytes().size()),
                                   SQLITE_TRANSIENT);
    }
}

void Call(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* function = static_cast<const ParameterFunction*>(sqlite3_user_data(context));
    const unsigned char* key = sqlite3_value_text(argv[0]);
    // An SQL NULL argument arrives as a null pointer and ends in the same error as an unknown key.
    const Value* value = key ? function->Find(vb::Utf8ToAnsi(reinterpret_cast<const char*>(key))) : nullptr;
    if (!value) return sqlite3_result_error(context, "no value given for a parameter", -1);
    Result(context, *value);
}

}  // namespace

void ParameterFunction::Register(sqlite3* db) {
    // `this` comes back to Call through sqlite3_user_data; with no destructor given, SQLite never
    // frees it.
    sqlite3_create_function(db, JetSql::kParameterFunction, 1, SQLITE_UTF8, this, Call, nullptr, nullptr);
}

void ParameterFunction::Set(const ParameterValues& values) {
    values_.clear();
    for (const auto& [name, value] : values) values_.emplace_back(JetSql::ParameterKey(name), value);
}

const Value* ParameterFunction::Find(const std::string& key) const {
    // Case is ignored and the first match wins. The pointer goes stale at the next Set or Clear.
    for (const auto& [k, value] : values_)
        if (EqualsNoCase(k, key)) return &value;
    return nullptr;
}

}  // namespace dao
