#pragma once
// Text compared with a number or a date: the engine reads the text as a value of the other
// operand's type ('2022' as 2022, '1/23/2022' as that day, read as a #date# literal is) and
// compares the values. Text that does not read as one is refused with 3464 "Data type mismatch
// in criteria expression.", never taken as matching nothing.
#include <string>

#include "platform/dao/Value.h"

namespace dao {

class JetTextConversion {
public:
    // The names the translated SQL calls the conversions by (registered by JetFunctions): each
    // takes one value and gives Null for Null, a number or a stored date as it is, and text read
    // as a number or as a date in the stored form.
    static constexpr const char* kAsNumber = "JetAsNumber";
    static constexpr const char* kAsDate = "JetAsDate";

    // Whether values of a DAO type compare as numbers (Yes/No, Byte ... Decimal) or as dates.
    static bool IsNumberType(int type);
    static bool IsDateType(int type);
    // Whether a field of a DAO type keeps every digit a number is written with (Double, Decimal,
    // BigInt): a number goes to it as it is, text as ToNumber reads it.
    static bool KeepsDigits(int type);

    // `text` as a number; 3464 when it reads as none.
    static Value ToNumber(const std::string& text);
    // `text` as a date's day count; 3464 when it reads as none.
    static double ToDate(const std::string& text);
    // `text` as a value of DAO type `type` when that type compares as a number or a date;
    // as it is for any other type.
    static Value AsType(const std::string& text, int type);
    // `value` as a field of DAO type `type` stores it when a statement writes it, with the
    // conversion a recordset's assignment makes (FieldType::Coerce), and "Yes", "No", "On" and
    // "Off" read for a Yes/No field as the engine reads them; text that reads as no value
    // of the type is refused with 3464, a value too large for the field with 6 (Overflow). Text
    // written to a Double, Decimal or BigInt field keeps every digit of a whole number.
    static Value ToField(const Value& value, int type);
    // The value a parameter declared of DAO type `type` (PARAMETERS pv Currency) is bound with,
    // as the engine binds it: of a number, currency, date or Yes/No type, `value` in that type,
    // read as ToField reads it ('1,250.00' is 1250, '14/07/2004' the 14th of July); 3464 when
    // it reads as none, 6 beyond the type's range. Of a Text or Memo type, a date as its text
    // (CStr's: '7/14/2004'). Of any other type, `value` as it is.
    static Value ToParameter(const Value& value, int type);
};

}  // namespace dao
