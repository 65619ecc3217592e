#include "platform/ado/ObjectName.h"

#include <string_view>

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/Session.h"

namespace ado {

namespace {

char ClosingQuote(char open) {
    switch (open) {
    case '"': return '"';
    case '[': return ']';
    case '`': return '`';
    default: return 0;
    }
}

// Reads the part that starts at `pos` into `part`, leaving `pos` after it; false when a quoted
// part is not closed, or something other than "." or the end follows it.
bool ReadPart(const std::string& text, size_t& pos, std::string& part, bool& quoted) {
    part.clear();
    const char close = pos < text.size() ? ClosingQuote(text[pos]) : 0;
    if (!close) {
        const size_t dot = text.find('.', pos);
        part = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        pos = dot == std::string::npos ? text.size() : dot;
        return !part.empty();
    }
    quoted = true;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != close) {
            part += text[pos];
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == close) {
            part += close;
            ++pos;
            continue;
        }
        ++pos;
        return pos == text.size() || text[pos] == '.';
    }
    return false;
}

// Whether `text` begins with a statement's word ended by a bracket or a date's #.
bool BeginsWithTightStatement(const std::string& text) {
    for (const std::string_view word : {"SELECT", "DELETE", "UPDATE", "TRANSFORM", "PARAMETERS"}) {
        if (text.size() <= word.size() || (text[word.size()] != '[' && text[word.size()] != '#')) continue;
        if (SameText(std::string_view(text).substr(0, word.size()), word)) return true;
    }
    return false;
}

// A part as Text writes it: in double quotes when Parse would otherwise split it or read its
// quotes as its own.
std::string PartText(const std::string& part, bool quote) {
    if (!quote && part.find('.') == std::string::npos && (part.empty() || !ClosingQuote(part.front()))) return part;
    std::string out = "\"";
    for (char c : part) {
        out += c;
        if (c == '"') out += c;
    }
    return out + "\"";
}

}  // namespace

bool ObjectName::IsCommandText(const std::string& text) {
    return text.find_first_of(" \t\r\n(),;=*'\"") != std::string::npos || BeginsWithTightStatement(text);
}

ObjectName ObjectName::Parse(const std::string& text) {
    std::vector<std::string> parts;
    bool quoted = false;
    size_t pos = 0;
    for (;;) {
        std::string part;
        if (!ReadPart(text, pos, part, quoted) || parts.size() == 3) {
            ObjectName whole;  // not a name of parts: the text is one name, as written
            whole.name_ = text;
            return whole;
        }
        parts.push_back(part);
        if (pos == text.size()) break;
        ++pos;  // the "."
    }
    ObjectName result;
    result.quoted_ = quoted;
    result.parts_ = parts.size();
    result.name_ = parts.back();
    if (parts.size() >= 2) result.schema_ = parts[parts.size() - 2];
    if (parts.size() == 3) result.catalog_ = parts[0];
    return result;
}

ObjectName ObjectName::Resolve(Session& session, const std::string& text) {
    ObjectName parsed = Parse(text);
    if (parsed.parts_ == 1 || parsed.quoted_) return parsed;
    try {
        std::vector<Variant> restriction = {Variant(), Variant(), Variant(text)};
        RowSet tables = session.Schema(adSchemaTables, restriction);
        FilterSchemaRows(adSchemaTables, tables, restriction, session.NamesIgnoreCase());
        if (!tables.rows.empty()) return ObjectName({}, text);
    } catch (const vb::Error&) {
        // A provider that cannot list its tables: the name is read as written.
    }
    return parsed;
}

std::string ObjectName::OwnSchema(Connection& connection) {
    const Property* own = connection.Properties().Find("Current Schema");
    return own ? own->Value().ToString() : std::string();
}

std::string ObjectName::Text(bool quoteAll) const {
    std::string text;
    if (!catalog_.empty()) text = PartText(catalog_, quoteAll) + ".";
    if (!schema_.empty() || !catalog_.empty()) text += PartText(schema_, quoteAll) + ".";
    return text + PartText(name_, quoteAll);
}

std::string ObjectName::Quoted(const Session& session) const {
    std::string text;
    if (!catalog_.empty()) text = session.QuoteName(catalog_) + ".";
    if (!schema_.empty() || !catalog_.empty()) text += session.QuoteName(schema_) + ".";
    return text + session.QuoteName(name_);
}

std::vector<Variant> ObjectName::Restrictions() const {
    auto given = [](const std::string& part) { return part.empty() ? Variant() : Variant(part); };
    return {given(catalog_), given(schema_), Variant(name_)};
}

}  // namespace ado
