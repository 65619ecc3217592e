#pragma once
// What Visual Basic accepts as a name, and how a generated name is made into one. A name begins
// with a letter of the code page and goes on with letters, digits and underscores; it is not one
// of the language's reserved words; it is at most 255 characters long. A type character
// ($ % & ! # @) may follow it in a use, never in its declaration.
#include <string>
#include <string_view>

namespace qv::VbIdentifier {

// A letter of the machine's ANSI code page: A-Z, a-z and the letters above 127 the page holds
// (accented Latin, Greek, Cyrillic ...; not signs such as the multiplication sign).
bool IsLetter(char c);
// A character that may stand in a name after its first: a letter, a digit or "_".
bool IsNameCharacter(char c);
// $ % & ! # @: the type characters a variable's name may carry in a use.
bool IsTypeCharacter(char c);
// A word the language reserves for itself (End, Date, Type, String ...), in any letter case.
bool IsReservedWord(std::string_view word);

// `name` itself when it is a valid name (with or without a trailing type character); otherwise
// the same fixed repair every time: an empty name becomes "Unnamed", a name that does not begin
// with a letter gets "N" in front, a reserved word gets "_" behind (before its type character).
// The result is cut to 255 characters. Characters a name cannot hold are the caller's to remove.
std::string Valid(std::string name);
// `name` without a trailing type character: the form a declaration uses.
std::string WithoutTypeCharacter(const std::string& name);

}  // namespace qv::VbIdentifier
