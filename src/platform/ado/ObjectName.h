#pragma once
// The name of a table, view or procedure as a caller writes it: one name ("customer", "Order
// Lines", "[Order Lines]", "\"Say \"\"Hi\"\"\""), or a name qualified by its schema and, before
// that, its catalog ("archive.item", "\"shop\".\"customer\"", "[hr].[staff]", "db.shop.customer").
//
// A part between double quotes, brackets or back quotes is taken whole (a doubled closing quote
// inside read as one); any other part ends at the next ".". Text() writes a name back so that
// Parse reads the same parts: a part is quoted only where it holds a "." or begins with a quote,
// so a name of one plain part is written as itself, as every caller wrote names before schemas.
#include <string>
#include <vector>

#include "platform/ado/Variant.h"

namespace ado {

class Connection;
class Session;

class ObjectName {
public:
    ObjectName() = default;
    ObjectName(std::string schema, std::string name) : schema_(std::move(schema)), name_(std::move(name)) {}

    static ObjectName Parse(const std::string& text);
    // Whether `text` is a command's text rather than a name: it holds a blank or a sign no
    // unquoted name holds, or begins with a statement's word that a bracket or # ends with no
    // blank ("SELECT[Name]FROM[Customers]", as SQL splits words).
    static bool IsCommandText(const std::string& text);
    // The object `text` names on `session`: a text of several unquoted parts that is itself the
    // name of a table or view there (SQLite allows "a.b") is that one name; else as Parse reads it.
    static ObjectName Resolve(Session& session, const std::string& text);

    // The schema `connection` names unqualified objects from, where its provider says ("Current
    // Schema"); empty otherwise.
    static std::string OwnSchema(Connection& connection);

    const std::string& Catalog() const { return catalog_; }
    const std::string& Schema() const { return schema_; }
    const std::string& Name() const { return name_; }
    bool Qualified() const { return !schema_.empty() || !catalog_.empty(); }

    // The name as Parse reads it back; with `quoteAll` every part in double quotes (a form that
    // is read as a name, never as a command text, whatever the parts hold).
    std::string Text(bool quoteAll = false) const;
    // Whether a part was written in quotes or brackets.
    bool InQuotes() const { return quoted_; }
    // Each part written as an identifier of `session`, joined by ".".
    std::string Quoted(const Session& session) const;
    // The catalog, schema and name restrictions of a schema rowset on this object (Empty where a
    // part is not given).
    std::vector<Variant> Restrictions() const;

    bool operator==(const ObjectName&) const = default;

private:
    std::string catalog_;
    std::string schema_;
    std::string name_;
    bool quoted_ = false;  // a part was written in quotes
    size_t parts_ = 1;
};

}  // namespace ado
