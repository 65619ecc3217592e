#pragma once
// One call of a Jet function that SQLite runs (JetFunctions): its arguments read as Jet reads
// them and its result handed back. Dates arrive as the stored "yyyy-mm-dd hh:nn:ss" text (or as
// a day count, or a #literal#'s m/d/yyyy text) and go back as stored text; text is ANSI inside,
// UTF-8 to SQLite. A VB error raised while the function runs fails the statement with that error
// (Raised turns SQLite's message back into it), so that CLng("abc") gives Type mismatch and
// 1 \ 0 Division by zero, as Jet gives them, and not a wrong value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/Error.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace dao {

class JetCall {
public:
    JetCall(sqlite3_context* context, int argc, sqlite3_value** argv)
        : context_(context), argc_(argc), argv_(argv) {}

    int Count() const { return argc_; }
    bool IsNull(int i) const;
    bool AnyNull() const;
    bool IsText(int i) const;
    bool IsBytes(int i) const;  // a blob (a Binary field's value)
    // The argument as text (ANSI).
    std::string Text(int i) const;
    // The argument as text as SQLite holds it (UTF-8), valid until the call returns.
    std::string_view Utf8(int i) const;
    // The length in bytes of a text argument as SQLite holds it (UTF-8): never fewer than its
    // characters, so a text whose length fits a size fits it without being converted. Of a
    // binary argument, its bytes.
    size_t Utf8Length(int i) const;
    // The argument as a number: a stored date as its day count; other text must read as a
    // number (13 otherwise).
    double Number(int i) const;
    // The argument as a whole number, rounded half to even as CLng rounds (6 beyond a Long).
    long Whole(int i) const;
    // The argument as a date's day count; text that is no date raises 13.
    double Date(int i) const;
    // The argument is a date as stored (text in the stored form).
    bool IsStoredDate(int i) const;

    void ReturnNull();
    void ReturnText(const std::string& ansi);
    void ReturnLong(long long value);
    void ReturnDouble(double value);
    // A date, checked against Jet's range (1 Jan 100 to 31 Dec 9999; 5 outside it).
    void ReturnDate(double date);
    void ReturnArgument(int i);
    // The argument's bytes as a blob (a text's UTF-8), which no column's affinity changes.
    void ReturnBytesOf(int i);
    // The argument's bytes as a text, as they are (a blob's bytes read as UTF-8).
    void ReturnBytesAsText(int i);
    void Fail(const vb::Error& error);

    // The VB error a statement failed with when a function raised it; nullopt for SQLite's own.
    static std::optional<vb::Error> Raised(const std::string& message);
    // The message a statement fails with to raise `error` (Raised gives it back): what a
    // function's failure or a trigger's RAISE gives SQLite.
    static std::string Message(const vb::Error& error);

    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    // Makes `function` known to `db` as `name` with `args` arguments (-1: any number).
    static void Add(sqlite3* db, const char* name, int args, Function function, bool deterministic = true);

    // Runs F on a call, a VB error it raises failing the statement. With `nullIn`, a Null
    // argument gives Null without F being run (Null in, Null out, as most functions do).
    template <void (*F)(JetCall&), bool nullIn = true>
    static void Run(sqlite3_context* context, int argc, sqlite3_value** argv) {
        JetCall call(context, argc, argv);
        if (nullIn && call.AnyNull()) return call.ReturnNull();
        try {
            F(call);
        } catch (const vb::Error& error) {
            call.Fail(error);
        }
    }

private:
    sqlite3_context* context_;
    int argc_;
    sqlite3_value** argv_;
};

}  // namespace dao
