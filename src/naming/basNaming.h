#pragma once
// The naming module: the convention in use (CurrentNaming), its loading from the settings
// database, and the small services every generator shares: variable tokens, the SQL variable,
// DAO-to-ADO type codes and the probe that opens a parameter query.
#include <memory>
#include <string>

#include "naming/NamingConventionRows.h"
#include "naming/clsNaming.h"

namespace qv::basNaming {

// The convention in use. Raises error 91 (object variable not set) before the first load.
clsNaming& CurrentNaming();
bool HasCurrentNaming();
// Puts a completely built engine in use, replacing the previous one as a whole.
void NamingUse(std::unique_ptr<clsNaming> naming);
// Takes the engine out of use and returns it (the add-in's unload; tests).
std::unique_ptr<clsNaming> NamingRelease();

// Replaces CurrentNaming by a new engine filled from convention `id` of the settings database.
// The engine is built completely before it is put in use: a failure reaches the caller and leaves
// the engine in use as it was. A number that matches no convention gives an engine with empty
// rules and the system names.
void NamingLoad(long id);
// When no engine is in use yet, loads the convention marked as the default; when none is marked
// (the user removed it), the first convention.
void NamingLoadDefault();

// A complete engine built from one convention's rows. Rules of groups other than "Variables" and
// "Objects" are skipped. A row whose key is there already (a rule of the same group and type in
// another letter case, a second field-map row for a library and field type, a second exclusion of
// a type, a system name stored twice) is skipped, the first one winning, with a line in the
// message list. PrefixRemove takes every non-empty piece of the ";"-separated text.
std::unique_ptr<clsNaming> NamingBuild(const NamingConventionRows& rows);

// True when `name` is marked as a system object in CurrentNaming's SystemNames (exact
// comparison) or begins with "~sq_" (the engine's hidden form and report queries). Reports no
// errors and changes nothing.
bool NamingSystemExists(const std::string& name);

// Marks `name` as a system object: a row of tblNamingSystem and an entry of CurrentNaming's
// SystemNames; a name marked already adds nothing. Failures go to the error report with
// `control` and "NamingSystemAdd".
void NamingSystemAdd(const std::string& control, const std::string& name);
// Takes the mark off: deletes every row whose ObjectName is exactly `name` and removes the
// entry; a name that is not marked changes nothing. Failures go to the error report with
// `control` and "NamingSystemDelete".
void NamingSystemDelete(const std::string& control, const std::string& name);

// Every variable token of `text` (a type of VariableList followed at once by "[", a base name
// and "]", as in String[Msg]) replaced by CurrentNaming's NameVariable of that type and base.
// Inner tokens first (String[Long[x]] becomes String[lX], then sLX); a token never spans a line
// break, and a type name with "[" that no "]" on its line follows is left as it stands. Changes
// `text` in place and returns it; a failure of the engine leaves what was expanded so far.
std::string& NamingTokensExpand(std::string& text);

// True: the declaration of the generated SQL string variable; False: its name.
std::string SQLVariable(bool bDeclare);

// The ADO data type code of a DAO field type code; the code itself when it has no match.
long DAOTypeToADOType(long daoType);

}  // namespace qv::basNaming
