/*
 * Turns the number of a database engine error into its message and raises it. RaiseJet hands the
 * number and names to JetErrorText, which looks the number up in the table that Texts holds and
 * puts the names where the text has its "|" marks; the finished message then goes to vb::Raise.
 * Numbers the table lacks get their text from vb::ErrorText instead. The table is the one piece of
 * shared state, and no code here changes it once it is built.
 */
#include "platform/dao/JetError.h"

#include <map>

#include "platform/vb/Error.h"

namespace dao {

namespace {

// The map is built on the first call and kept until the program ends, so callers can hold the
// reference. Its values point at string literals, which outlive it. Entries need not stand in
// numeric order, since the map sorts by key (3044 is listed before 3043), but a number should
// appear once: a repeated key leaves just one of its texts in the map, with no error.
const std::map<long, const char*>& Texts() {
    static const std::map<long, const char*> texts = {
        {3000, "Reserved error (|); there is no message for this error."},
        {3001, "Invalid argument."},
        {3010, "Table '|' already exists."},
        {3012, "Object '|' already exists."},
        {3019, "Operation invalid without a current index."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022, "The changes you requested to the table were not successful because they would "
               "create duplicate values in the index, primary key, or relationship. Change the "
               "data in the field or fields that contain duplicate data, remove the index, or "
               "redefine the index to permit duplicate entries and try again."},
        {3024, "Could not find file '|'."},
        {3026, "Not enough space on disk."},
        {3027, "Cannot update. Database or object is read-only."},
        {3031, "Not a valid password."},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
        {3035, "System resource exceeded."},
        {3044, "'|' is not a valid path. Make sure that the path name is spelled correctly and "
               "that you are connected to the server on which the file resides."},
        {3043, "Disk or network error."},
        {3045, "Could not use '|'; file already in use."},
        {3049, "Cannot open database '|'. It may not be a database that your application "
               "recognizes, or the file may be corrupt."},
        {3051, "The database engine cannot open or write to the file '|'. It is already opened "
               "exclusively by another user, or you need permission to view and write its data."},
        {3058, "Index or primary key cannot contain a Null value."},
        {3061, "Too few parameters. Expected |."},
        {3065, "Cannot execute a select query."},
        {3070, "The database engine does not recognize '|' as a valid field name or expression."},
        {3073, "Operation must use an updatable query."},
        {3075, "Syntax error (missing operator) in query expression '|'."},
        {3077, "Syntax error (missing operator) in expression."},
        {3078, "The database engine cannot find the input table or query '|'. Make sure it "
               "exists and that its name is spelled correctly."},
        {3079, "The specified field '|' could refer to more than one table listed in the FROM "
               "clause of your SQL statement."},
        {3085, "Undefined function '|' in expression."},
        {3086, "Could not delete from specified tables."},
        {3113, "Cannot update '|'; field not updateable."},
        {3122, "You tried to execute a query that does not include the specified expression '|' "
               "as part of an aggregate function."},
        {3127, "The INSERT INTO statement contains the following unknown field name: '|'. Make "
               "sure you have typed the name correctly, and try the operation again."},
        {3128, "Specify the table containing the records you want to delete."},
        {3129, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or "
               "'UPDATE'."},
        {3131, "Syntax error in FROM clause."},
        {3151, "ODBC--connection to '|' failed."},
        {3159, "Not a valid bookmark."},
        {3163, "The field is too small to accept the amount of data you attempted to add. Try "
               "inserting or pasting less data."},
        {3164, "Field cannot be updated."},
        {3167, "Record is deleted."},
        {3173, "No unique index found for the referenced field of the primary table."},
        {3190, "Too many fields defined."},
        {3200, "The record cannot be deleted or changed because table '|' includes related records."},
        {3201, "You cannot add or change a record because a related record is required in table '|'."},
        {3204, "Database already exists."},
        {3218, "Could not update; currently locked."},
        {3219, "Invalid operation."},
        {3251, "Operation is not supported for this type of object."},
        {3264, "No field defined--cannot append TableDef or Index."},
        {3265, "Item not found in this collection."},
        {3270, "Property not found."},
        {3280, "Cannot delete a field that is part of an index or is needed by the system."},
        {3281, "Cannot delete this index or table. It is either the current index or is used in a relationship."},
        {3283, "Primary key already exists."},
        {3289, "Syntax error in CONSTRAINT clause."},
        {3303, "Cannot delete this field. It is part of one or more relationships."},
        {3371, "Cannot find table or constraint."},
        {3375, "Table already has an index named '|'."},
        {3380, "Field '|' already exists in table '|'."},
        {3306, "You have written a subquery that can return more than one field without using "
               "the EXISTS reserved word in the main query's FROM clause. Revise the SELECT "
               "statement of the subquery to request only one field."},
        {3307, "The number of columns in the two selected tables or queries of a union query do "
               "not match."},
        {3314, "The field '|' cannot contain a Null value because the Required property for this "
               "field is set to True. Enter a value in this field."},
        {3343, "Unrecognized database format '|'."},
        {3346, "Number of query values and destination fields are not the same."},
        {3360, "Query is too complex."},
        {3420, "Object invalid or no longer set."},
        {3421, "Data type conversion error."},
        {3464, "Data type mismatch in criteria expression."},
    };
    return texts;
}

}  // namespace

// Fills at most two marks, from left to right, so a text with three would keep its last "|" in the
// message. Names the text has no mark for are dropped silently: 3021 ignores both, 3024 ignores
// `second`.
std::string JetErrorText(long number, const std::string& name, const std::string& second) {
    const auto& texts = Texts();
    auto it = texts.find(number);
    // The fallback gets the number alone, so neither name reaches the message for a number outside
    // the table.
    if (it == texts.end()) return vb::ErrorText(number);
    // A copy, because the marks are replaced in place while the table's literals serve later calls
    // too.
    std::string text = it->second;
    size_t bar = text.find('|');
    if (bar == std::string::npos) return text;
    // An empty `name` still replaces the mark: 3024 without a name reads "Could not find file ''."
    text.replace(bar, 1, name);
    // The search resumes after the inserted name, so a "|" inside the name is not taken for the
    // second mark. For 3380 with "A|B" and "T", the first mark is at 7 and the name fills 7 to 9;
    // the search from 10 finds the table's mark, giving "Field 'A|B' already exists in table 'T'."
    if (bar = text.find('|', bar + name.size()); bar != std::string::npos) text.replace(bar, 1, second);
    return text;
}

// The header declares this [[noreturn]], which holds only while vb::Raise does not return; coming
// back from it would be undefined behaviour. The number is passed on unchanged even when its text
// came from the fallback, so it can still be compared with the constants in dao::err.
void RaiseJet(long number, const std::string& name, const std::string& second) {
    vb::Raise(number, JetErrorText(number, name, second), "DAO.Database");
}

}  // namespace dao
