#pragma once
// The function views call for a parameter's value (JetSql::kParameterFunction). Saved queries
// with parameters become views of the connection like the others, so that queries over them
// run; a view cannot hold bound markers, so the values of the statement about to run are set
// here first and the view reads them back by the parameter's key. A parameter without a value
// fails the statement.
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Schema.h"

struct sqlite3;

namespace dao {

class ParameterFunction {
public:
    // Makes the function known to `db`; this object must outlive the connection's statements.
    void Register(sqlite3* db);
    // The values the statements run until Clear read.
    void Set(const ParameterValues& values);
    void Clear() { values_.clear(); }
    // The value for `key` (see JetSql::ParameterKey); nullptr when none was set.
    const Value* Find(const std::string& key) const;

private:
    std::vector<std::pair<std::string, Value>> values_;  // by key
};

// Sets a statement's parameter values for as long as it lives.
class ParameterScope {
public:
    ParameterScope(ParameterFunction& function, const ParameterValues& values)
        : function_(function) {
        function_.Set(values);
    }
    ~ParameterScope() { function_.Clear(); }
    ParameterScope(const ParameterScope&) = delete;
    ParameterScope& operator=(const ParameterScope&) = delete;

private:
    ParameterFunction& function_;
};

}  // namespace dao
