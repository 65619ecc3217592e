#pragma once
// Table and field names as the code wizards write them into SQL text and into the Visual Basic
// string literals that hold it.
//   - A name goes between brackets ([Order Details]), which Jet and SQLite read alike; a name
//     holding "]" cannot be bracketed, so on SQLite it goes between double quotes, each double
//     quote doubled ("a]b"); ODBC names are always double-quoted, as the standard has them.
//     Jet forbids "]" in a name, so a Jet name is always bracketed.
//   - Inside a Visual Basic string literal every double quote of the SQL text is doubled again.
//   - A list of key names joined by "," is split at the commas that end a name of the object,
//     so that a field named "Last, First" stays whole.
#include <string>
#include <vector>

#include "naming/SqlEngine.h"
#include "naming/clsField.h"

namespace qv {

class SqlNames {
public:
    // The engine the ADO wizard's SQL runs on, by the provider of its connection.
    static SqlEngine EngineOfProvider(const std::string& provider);
    static std::string Quoted(const std::string& name, SqlEngine engine);
    // `sql` as it stands between the quotes of a Visual Basic string literal.
    static std::string InLiteral(const std::string& sql);
    // Quoted, then made fit for a Visual Basic string literal.
    static std::string QuotedInLiteral(const std::string& name, SqlEngine engine);
    // The names `list` joins by ",", matched against `names` (the object's fields), longest first;
    // a piece that matches none ends at the next comma.
    // The names of `fields` (any range of clsField pointers), to split a key list by.
    template <class Fields>
    static std::vector<std::string> FieldNames(const Fields& fields) {
        std::vector<std::string> names;
        for (const auto& field : fields) names.push_back(field->sName());
        return names;
    }
    static std::vector<std::string> SplitKeys(const std::string& list, const std::vector<std::string>& names);
};

}  // namespace qv
