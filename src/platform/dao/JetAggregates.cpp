/*
 * Registers with an SQLite connection the aggregates Jet has and SQLite lacks. SQLite runs a step
 * function for each row and a final one per group; the two share only the group's aggregate
 * context, which SQLite zero-fills when a step first asks for it. The final functions ask with
 * size 0, so a group for which no step made a context gives Null.
 */
#include "platform/dao/JetAggregates.h"

#include <sqlite3.h>

#include <cmath>
#include <initializer_list>

namespace dao {

namespace {

// The row a First or Last keeps so far (a copy SQLite owns until it is freed).
struct KeptRow {
    sqlite3_value* value;
    bool any;
};

bool RowCounts(int argc, sqlite3_value** argv) {
    if (argc < 2) return true;
    return sqlite3_value_type(argv[1]) != SQLITE_NULL && sqlite3_value_double(argv[1]) != 0;
}

template <bool last>
void KeepStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* kept = static_cast<KeptRow*>(sqlite3_aggregate_context(context, sizeof(KeptRow)));
    if (!kept || !RowCounts(argc, argv) || (kept->any && !last)) return;
    // The value kept before is freed first; on the first row it is null, which SQLite ignores. The
    // copy is needed because argv lasts only for this call.
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->any = true;
}

void KeepFinal(sqlite3_context* context) {
    auto* kept = static_cast<KeptRow*>(sqlite3_aggregate_context(context, 0));
    if (!kept || !kept->any) return sqlite3_result_null(context);
    sqlite3_result_value(context, kept->value);
    sqlite3_value_free(kept->value);
}

// Mean and sum of squared distances, updated a value at a time (Welford).
struct Spread {
    long long count;
    double mean, squares;
};

void SpreadStep(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* s = static_cast<Spread*>(sqlite3_aggregate_context(context, sizeof(Spread)));
    if (!s) return;
    double x = sqlite3_value_double(argv[0]);
    ++s->count;
    // The second factor uses the mean already moved, so the order matters: 2, 4, 6 give means 2,
    // 3, 4 and squares 0, 2, 8, hence Var 4 and VarP 8/3.
    double delta = x - s->mean;
    s->mean += delta / static_cast<double>(s->count);
    s->squares += delta * (x - s->mean);
}

// The variance of a sample (`population` false) or of the whole; its square root when `root`.
template <bool population, bool root>
void SpreadFinal(sqlite3_context* context) {
    auto* s = static_cast<Spread*>(sqlite3_aggregate_context(context, 0));
    // A single value gives Null for a sample (divisor 0) but 0 for the population (divisor 1).
    const long long divisor = s ? (population ? s->count : s->count - 1) : 0;
    if (divisor < 1) return sqlite3_result_null(context);
    double variance = s->squares / static_cast<double>(divisor);
    sqlite3_result_double(context, root ? std::sqrt(variance) : variance);
}

using Step = void (*)(sqlite3_context*, int, sqlite3_value**);
using Final = void (*)(sqlite3_context*);

void Add(sqlite3* db, const char* name, int args, Step step, Final final) {
    sqlite3_create_function_v2(db, name, args, SQLITE_UTF8, nullptr, nullptr, step, final, nullptr);
}

}  // namespace

void JetAggregates::Register(sqlite3* db) {
    for (int args : {1, 2}) {
        Add(db, "First", args, KeepStep<false>, KeepFinal);
        Add(db, "Last", args, KeepStep<true>, KeepFinal);
    }
    Add(db, "StDev", 1, SpreadStep, SpreadFinal<false, true>);
    Add(db, "StDevP", 1, SpreadStep, SpreadFinal<true, true>);
    Add(db, "Var", 1, SpreadStep, SpreadFinal<false, false>);
    Add(db, "VarP", 1, SpreadStep, SpreadFinal<true, false>);
}

}  // namespace dao
