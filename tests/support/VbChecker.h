#pragma once
// Test helper: holds generated code to what the Visual Basic 6 IDE accepts. It tokenises the code
// (string literals with "", ' and Rem comments, " _" continuations, keywords in any letter case)
// and reports, one text a problem:
//   - unbalanced blocks: Sub/Function/Property, block If (End If or EndIf), With, While/Wend,
//     Do/Loop (a condition at one end only), For/Next, Select Case, Type, Enum;
//   - a GoTo, On Error GoTo or Resume to a label the procedure does not have;
//   - a leftover placeholder ("$CONSTANTS$"); a statement ending in "=";
//   - a physical line over 1023 characters, a statement over 24 continuations;
//   - String * n with n outside 1 to 65,400;
//   - a name declared twice in one procedure (or twice at module level);
//   - under Option Explicit, a name that is neither declared, nor a VB, ADO, ADOX or DAO name,
//     nor one the case says the fragment takes from its surroundings;
//   - in a concatenation, a non-literal operand between single quotes that is not
//     Replace(..., "'", "''") (a value that could break or change the SQL or criterion).
// Code outside any procedure is taken as a procedure body (a fragment), unless it is a module's
// declarations section (only declarations and Type blocks).
#include <set>
#include <string>
#include <vector>

namespace qvtest {

struct VbCheckOptions {
    bool optionExplicit = true;
    // Names the fragment takes from its surroundings (value variables of a bare block, a
    // connection object, a Data Environment, controls); any letter case.
    std::set<std::string> surroundings;
};

std::vector<std::string> CheckVb(const std::string& code, const VbCheckOptions& options = {});

// Every name the code declares (Dim, Static, Const, Public, Private, ReDim of a new name,
// procedure parameters, procedures, Types), in order of appearance, without type characters.
std::vector<std::string> DeclaredNames(const std::string& code);

// The declared names of `first` that `second`, the same case generated under another convention,
// declares alike (any letter case), less the fixed names a convention does not choose (exact
// names, or prefixes ending in "_" such as "FLD_").
std::vector<std::string> NamesNotFollowingTheConvention(const std::string& first,
                                                        const std::string& second,
                                                        const std::set<std::string>& fixedNames);

}  // namespace qvtest
