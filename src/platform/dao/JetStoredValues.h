#pragma once
// Values a statement writes, stored as the field's type: the engine converts what INSERT ...
// VALUES and UPDATE ... SET give a Yes/No, number, currency or date field to the field's type
// ('True' and 'Yes' to True, '1,234.5' to 1234.5, '$5' to 5, '7-Feb-2022' to that day), and
// refuses the statement when a value reads as none (3464) or is too large for the field
// (Overflow). A text longer than a Text field's size, and a value of more bytes than a Binary
// field's, is refused with 3163, as a recordset's assignment refuses it (FieldType::RequireFits).
// A text written to a Binary field is kept as its bytes, as a recordset keeps it. Each such value
// becomes a call of JetAsField with the field's DAO type and size, which makes the conversion a
// recordset's assignment makes (JetTextConversion::ToField); memo fields, and fields of no known
// type, take the value as it is.
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"

namespace dao {

class JetStoredValues {
public:
    // The name the translated SQL calls the conversion by (registered by JetFunctions): two
    // arguments, the value and the DAO type of the field it is written to.
    static constexpr const char* kAsField = "JetAsField";
    // Whether a value written to a field of DAO type `type` and `size` goes through the
    // conversion: the Yes/No, number, currency, date, Memo and Binary types, and Text of a size.
    static bool Converts(int type, long size);
    // SQLite's text of the conversion of the SQL `value` for a field of `type` and `size`; with
    // `from`, the DAO type of the field the value is read from (ALTER COLUMN's rows).
    static std::string Call(const std::string& value, int type, long size, int from = 0);

    // Whether the expression of tokens [first, end) may give a date: false for one of literals
    // of no date alone ('a', 5, 'a' & 'b') and for a concatenation at its top, which gives text.
    static bool MayBeDate(const std::vector<JetToken>& tokens, size_t first, size_t end);

    // Rewrites the INSERT ... VALUES or UPDATE beginning at token `start` (after a PARAMETERS
    // clause; an UPDATE of one table, as JetActionQuery leaves it); any other statement is left
    // as it is. The context gives the types of the target's fields, and their order for an
    // INSERT that lists none; `valueType` the types of the names a value reads (the statement's
    // declared parameters among them).
    static void Rewrite(std::vector<JetToken>& tokens, size_t start, const TranslationContext& context,
                        const JetComparisons::ColumnType& valueType);
};

}  // namespace dao
