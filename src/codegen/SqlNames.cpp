/*
 * Builds the quoted names that go into generated SQL and cuts joined key lists apart again. A
 * provider string is first turned into an SqlSyntax, and that value then steers how names are
 * quoted. Quoting for SQL has to come before the doubling for a Visual Basic literal, because the
 * second step must also double the quotes that the first one added.
 */
#include "codegen/SqlNames.h"

#include <utility>

#include "platform/ado/ObjectName.h"
#include "platform/vb/Strings.h"

namespace qv {

// The two ODBC-style names must open the provider string, so a suffix as in "MSDASQL.1" does no
// harm, while SQLITE may stand anywhere in it. A provider that fits neither test counts as Jet.
SqlEngine SqlNames::EngineOfProvider(const std::string& provider) {
    const std::string upper = vb::UCase(provider);
    if (upper.starts_with("MSDASQL") || upper.starts_with("SQLOLEDB")) return SqlEngine::Odbc;
    if (upper.find("SQLITE") != std::string::npos) return SqlEngine::Sqlite;
    return SqlEngine::Jet;
}

namespace {

bool OnSqlServer(const std::string& provider) { return vb::UCase(provider).starts_with("SQLOLEDB"); }

}  // namespace

SqlSyntax::SqlSyntax(SqlEngine engine) : engine(engine), quote(engine == SqlEngine::Jet ? "[" : "\"") {}

SqlSyntax::SqlSyntax(SqlEngine engine, std::string quote) : engine(engine), quote(std::move(quote)) {}

SqlSyntax SqlNames::SyntaxOfConnection(const std::string& provider, const std::string& driverQuote) {
    const SqlEngine engine = EngineOfProvider(provider);
    // SQL Server shares the Odbc engine value with other sources, so it is tested first and gets
    // brackets whatever quote the driver names.
    SqlSyntax syntax = OnSqlServer(provider)                                   ? SqlSyntax(engine, "[")
                       : engine == SqlEngine::Odbc && !driverQuote.empty() ? SqlSyntax(engine, driverQuote)
                                                                            : SqlSyntax(engine);
    syntax.qualifiedNames = true;
    return syntax;
}

std::string SqlNames::Quoted(const std::string& name, const SqlSyntax& syntax) {
    // Jet forbids "]" in a name, and its SQL reads no doubled one.
    if (syntax.quote == "[") return "[" + (syntax.engine == SqlEngine::Jet ? name : vb::Replace(name, "]", "]]")) + "]";
    return syntax.quote + vb::Replace(name, syntax.quote, syntax.quote + syntax.quote) + syntax.quote;
}

std::string SqlNames::QuotedTable(const std::string& name, const SqlSyntax& syntax) {
    if (!syntax.qualifiedNames) return Quoted(name, syntax);
    const ado::ObjectName table = ado::ObjectName::Parse(name);
    std::string text;
    // Empty parts are skipped with their dot, so a plain name comes out as one quoted part.
    for (const std::string* part : {&table.Catalog(), &table.Schema()})
        if (!part->empty()) text += Quoted(*part, syntax) + ".";
    return text + Quoted(table.Name(), syntax);
}

std::string SqlNames::InLiteral(const std::string& sql) { return vb::Replace(sql, "\"", "\"\""); }

std::string SqlNames::QuotedInLiteral(const std::string& name, const SqlSyntax& syntax) {
    return InLiteral(Quoted(name, syntax));
}

std::vector<std::string> SqlNames::SplitKeys(const std::string& list, const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::string best;
        // The longest fitting name wins: in "Last, First,ID" both "Last" and "Last, First" fit at
        // 0, the second is taken, and the next key starts at 12.
        for (const std::string& name : names) {
            const std::size_t end = pos + name.size();
            // The text comparison must stand before list[end]: a name longer than the rest fails
            // it, so nothing past the end is read.
            if (name.size() > best.size() && vb::LCase(list.substr(pos, name.size())) == vb::LCase(name) &&
                (end == list.size() || list[end] == ','))
                best = list.substr(pos, name.size());
        }
        if (best.empty()) best = list.substr(pos, list.find(',', pos) == std::string::npos ? std::string::npos
                                                                                            : list.find(',', pos) - pos);
        keys.push_back(best);
        pos += best.size() + 1;
    }
    return keys;
}

}  // namespace qv
