#include "platform/ado/SelectColumns.h"

#include <algorithm>

#include "platform/ado/ConnectionString.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"
#include "platform/vb/Strings.h"

namespace ado {

bool SelectColumns::MapAliases(const std::string& sql, std::vector<ColumnInfo>& columns) {
    const auto tokens = dao::JetLexer::Tokenize(sql);
    if (!tokens) return true;
    const size_t at = dao::JetSelect::FindSelect(*tokens);
    if (at == std::string::npos) return true;
    const dao::JetSelect select(*tokens, at);
    const std::vector<dao::SelectItem>& items = select.Items();
    const auto stars = std::count_if(items.begin(), items.end(), [](const dao::SelectItem& item) { return item.star; });
    const size_t named = items.size() - static_cast<size_t>(stars);
    // One "*" stands for the fields the other items leave; with none (or two) they must match.
    if (stars > 1 || (stars == 0 && named != columns.size()) || named > columns.size()) return false;
    const size_t starFields = columns.size() - named;
    size_t field = 0;
    for (const dao::SelectItem& item : items) {
        if (item.star) {
            field += starFields;
            continue;
        }
        // A base column the provider gives apart from the label is its own; one it gives as the
        // label (or none) is the column the item names.
        std::string& base = columns[field].baseColumn;
        if (!item.alias.empty() && !item.column.empty() && (base.empty() || SameText(base, item.alias)))
            base = item.column;
        columns[field].computed = item.column.empty();
        ++field;
    }
    return true;
}

}  // namespace ado
