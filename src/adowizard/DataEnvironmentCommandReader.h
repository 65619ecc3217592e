#pragma once
// Reading a Data Environment command's fields and input parameters from the designer's own file,
// for the ADO code wizard.
//
// Every line is looked at trimmed of blanks. A property line's key is its first word; its value
// is the text after the line's first "=", trimmed, so a caption holding "=" is kept whole. Text values lose every double quote; numbers are read as VB's Val reads them (0 when the
// text begins with none). Blocks open with "BeginProperty ..." and close with "EndProperty".
//
// The command's block holds "CommandName = <name>" (the record's sName, compared exactly, quotes
// removed), then its field blocks ("BeginProperty Field..."), then "ParamCount" and one block a
// parameter. Fields: "Name", "Size", "Type", "Caption" (the description). Parameters: "RealName",
// "Size", "Direction", "DataType", "UserName" (the description); only input parameters
// (direction 1, each block's own, 0 when it has none) with a name are taken, and the reading
// stops at the next command ("BeginProperty Recordset..."). A block the file ends in before its
// "EndProperty" is not taken. Ordinal stays 0.
//
// The field reader reports its errors (a missing file) as "frmCodeWizardADO",
// "CommandReadFields"; the parameter reader reports nothing. Both keep what they had added.
#include <memory>
#include <string>

namespace qv {

class clsConnection;
class clsRecordset;

namespace DataEnvironmentCommandReader {

void ReadFields(const clsConnection& connection, clsRecordset& rs);
void ReadParameters(const clsConnection& connection, clsRecordset& rs);

}  // namespace DataEnvironmentCommandReader
}  // namespace qv
