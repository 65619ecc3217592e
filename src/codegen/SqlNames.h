#pragma once
// Table and field names as the code wizards write them into SQL text and into the Visual Basic
// string literals that hold it.
//   - A name is quoted as the connection's engine reads it: between brackets on Jet and SQL
//     Server ([Order Details]; SQL Server doubles a "]" inside, Jet forbids one in a name),
//     between double quotes on SQLite and other ODBC sources ("Order Details", a double quote
//     inside doubled), or between the quote character an ODBC driver names for its engine.
//   - Inside a Visual Basic string literal every double quote of the SQL text is doubled again.
//   - A list of key names joined by "," is split at the commas that end a name of the object,
//     so that a field named "Last, First" stays whole.
#include <string>
#include <vector>

#include "naming/SqlEngine.h"
#include "naming/clsField.h"

namespace qv {

// How an engine writes a name and a date literal: the engine (for the literals) and the quote
// that opens a name ("[" for brackets, else the character on both sides of it). Made from an
// engine alone, the quote is the engine's own.
struct SqlSyntax {
    SqlSyntax(SqlEngine engine = SqlEngine::Jet);  // NOLINT: an engine stands for its own syntax
    SqlSyntax(SqlEngine engine, std::string quote);
    SqlEngine engine;
    std::string quote;
    // Table names are written as the ADO layer reads them back (ado::ObjectName): a name
    // qualified by its schema is quoted part by part. (DAO's names are always one part.)
    bool qualifiedNames = false;
};

class SqlNames {
public:
    // The engine the ADO wizard's SQL runs on, by the provider of its connection.
    static SqlEngine EngineOfProvider(const std::string& provider);
    // The syntax of the ADO wizard's connection, by its provider and the identifier quote its
    // ODBC driver names ("" when it names none): brackets and ODBC literals on SQL Server.
    static SqlSyntax SyntaxOfConnection(const std::string& provider, const std::string& driverQuote);
    static std::string Quoted(const std::string& name, const SqlSyntax& syntax);
    // A table's name quoted: part by part ("shop"."customer", [shop].[customer]) where the
    // syntax reads qualified names, else as one name.
    static std::string QuotedTable(const std::string& name, const SqlSyntax& syntax);
    // `sql` as it stands between the quotes of a Visual Basic string literal.
    static std::string InLiteral(const std::string& sql);
    // Quoted, then made fit for a Visual Basic string literal.
    static std::string QuotedInLiteral(const std::string& name, const SqlSyntax& syntax);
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
