/*
 * Decides which wizard steps and recordset options a function code allows by looking the code up
 * in a table of rules. Each rule states its permissions as conditions, which are evaluated against
 * facts drawn from the chosen table or query and the find method. Two adjustments then withdraw
 * ForwardOnly in cases the table cannot express. No state is kept between calls.
 */
#include "daowizard/CodeFunctionRules.h"

#include <initializer_list>

#include "naming/clsRecordset.h"

namespace qv {

namespace {

// When a permission holds.
enum class When { Off, On, NativeTable, PlainQuery, Seek, NotSeek, PlainQueryNotQueryMethod };

// The members are filled by position, so their order must match the rows below: codes, three step
// flags, then six permissions.
struct Rule {
    std::initializer_list<int> codes;
    bool fieldsStep, databaseOptionsStep, codeOptionsStep;
    When table, dynaset, snapshot, forwardOnly, query, fields;
};

using W = When;

// One row for each group of function codes, in the order of the wizard's tabs.
const Rule kRules[] = {
    {{1}, true, true, true, W::NativeTable, W::On, W::Off, W::Off, W::PlainQuery, W::On},
    {{2}, true, true, true, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off},
    {{9}, true, true, true, W::Seek, W::NotSeek, W::NotSeek, W::NotSeek, W::PlainQueryNotQueryMethod, W::On},
    {{10, 11}, true, true, true, W::Seek, W::NotSeek, W::Off, W::Off, W::PlainQueryNotQueryMethod, W::On},
    {{12}, false, true, true, W::Seek, W::NotSeek, W::Off, W::Off, W::PlainQueryNotQueryMethod, W::Off},
    {{13}, false, true, true, W::NativeTable, W::On, W::On, W::On, W::PlainQuery, W::Off},
    {{14}, true, true, true, W::NativeTable, W::On, W::On, W::On, W::PlainQuery, W::On},
    {{18, 19}, true, true, true, W::NativeTable, W::On, W::Off, W::Off, W::PlainQuery, W::On},
    {{20}, false, true, true, W::NativeTable, W::On, W::Off, W::Off, W::PlainQuery, W::Off},
    {{21, 22}, true, true, true, W::NativeTable, W::On, W::On, W::Off, W::PlainQuery, W::On},
    {{23}, false, true, true, W::NativeTable, W::On, W::On, W::Off, W::PlainQuery, W::Off},
    {{24, 25, 26}, false, true, false, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off},
    {{27, 28, 29, 30}, true, false, false, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off},
    {{31}, true, false, false, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off},
};

struct Facts {
    bool nativeTable, plainQuery, seek, queryMethod;
};

bool Holds(When when, const Facts& f) {
    switch (when) {
    case When::Off: return false;
    case When::On: return true;
    case When::NativeTable: return f.nativeTable;
    case When::PlainQuery: return f.plainQuery;
    case When::Seek: return f.seek;
    case When::NotSeek: return !f.seek;
    case When::PlainQueryNotQueryMethod: return f.plainQuery && !f.queryMethod;
    }
    // Reached only by a value outside the enumeration; it then permits nothing.
    return false;
}

}  // namespace

StepRules CodeFunctionRules::For(int functionCode, const clsRecordset& chosen, const std::string& findMethod,
                                 bool arrayTarget) {
    // The find method counts only for codes 9 to 12; for other codes a leftover "Seek" or "Query"
    // leaves both facts false.
    bool find = functionCode >= 9 && functionCode <= 12;
    // An iType of 0 is treated as a table and 1 as a query, so nativeTable and plainQuery are
    // never both true.
    Facts facts{chosen.iType() == 0 && !chosen.Attached, chosen.iType() == 1 && !chosen.HasParameters,
                find && findMethod == "Seek", find && findMethod == "Query"};
    StepRules rules;  // code 0 (no valid function), and any code no row names: every step, nothing allowed
    for (const Rule& rule : kRules) {
        bool named = false;
        for (int code : rule.codes) named = named || code == functionCode;
        if (!named) continue;
        rules = {rule.fieldsStep, rule.databaseOptionsStep, rule.codeOptionsStep,
                 Holds(rule.table, facts), Holds(rule.dynaset, facts), Holds(rule.snapshot, facts),
                 Holds(rule.forwardOnly, facts), Holds(rule.query, facts), Holds(rule.fields, facts)};
        // No code stands in two rows, so the first match is the only one.
        break;
    }
    // Matters for code 9 alone: its row allows ForwardOnly whenever the method is not "Seek",
    // while rows 10 to 12 already have it off.
    if (find && findMethod == "FindFirst") rules.forwardOnly = false;
    if (functionCode == 14 && arrayTarget) rules.forwardOnly = false;
    return rules;
}

}  // namespace qv
