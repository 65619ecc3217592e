#pragma once
// A value a program assigns to a field of an updatable recordset, converted as VB converts a value
// assigned to a typed field, with the conversion DAO's recordsets use (dao::FieldType::Coerce):
// text given to a number, currency, date or Yes/No field becomes a value of the field's type, and
// raises 13 (Type mismatch) when it is none; a value outside the type's range raises 6 (Overflow).
// A NUMERIC or DECIMAL field takes a Decimal: exactly the digits of a Decimal, a whole number or a
// text of plain digits, the 15 digits a Double shows of any other number.
// Text, binary, GUID and untyped fields take the value as it is.
//
// Dates travel as text (Variant.h). A date assigned is kept as the provider gives its fields'
// dates (Session::DateText), and a date in that form is written to the engine in the form every
// engine here reads as that date: "yyyy-mm-dd hh:nn:ss", the date alone for a date-only field,
// the time alone for a time-only one. (Jet gives "9/30/2005 10:15:00 AM"; SQLite and ODBC
// sources give the engine's form already.)
#include <string>

#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

class Session;

class FieldAssignment {
public:
    // What a field described by `column` holds once `value` is assigned to it.
    static Variant Assigned(const ColumnInfo& column, const Variant& value, const Session& session);
    // The value to write to the engine for a field value `value` of `column`, one assigned or
    // one read from the source (to find the row).
    static Variant Written(const ColumnInfo& column, const Variant& value, const Session& session);
    // `date` as an engine takes it for a field of ADO type `type`.
    static std::string EngineDate(double date, long type);
};

}  // namespace ado
