#include "codegen/SqlNames.h"

#include "platform/vb/Strings.h"

namespace qv {

SqlEngine SqlNames::EngineOfProvider(const std::string& provider) {
    const std::string upper = vb::UCase(provider);
    if (upper.starts_with("MSDASQL") || upper.starts_with("SQLOLEDB")) return SqlEngine::Odbc;
    if (upper.find("SQLITE") != std::string::npos) return SqlEngine::Sqlite;
    return SqlEngine::Jet;
}

std::string SqlNames::Quoted(const std::string& name, SqlEngine engine) {
    if (engine == SqlEngine::Odbc || (engine == SqlEngine::Sqlite && name.find(']') != std::string::npos))
        return "\"" + vb::Replace(name, "\"", "\"\"") + "\"";
    return "[" + name + "]";
}

std::string SqlNames::InLiteral(const std::string& sql) { return vb::Replace(sql, "\"", "\"\""); }

std::string SqlNames::QuotedInLiteral(const std::string& name, SqlEngine engine) {
    return InLiteral(Quoted(name, engine));
}

std::vector<std::string> SqlNames::SplitKeys(const std::string& list, const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::string best;
        for (const std::string& name : names) {
            const std::size_t end = pos + name.size();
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
