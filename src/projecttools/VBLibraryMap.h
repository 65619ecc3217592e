#pragma once
// The IDE's library map: below a base key of HKEY_LOCAL_MACHINE (for the IDE 6.0
// "SOFTWARE\Microsoft\Visual Basic\6.0\") every sub-key whose name begins with "{" is named
// {GUID}#version#locale and holds as its default value the library file the IDE knows under that
// name. The map goes from the file path (exact text, case-sensitive) to the key name; a path met
// again takes the later name. A base key that does not open adds nothing.
#include <map>
#include <string>

namespace qv::VBLibraryMap {

// Adds the map below `baseKey` to `map`. Failures are reported under `objectName` and
// "ReadVBMapping"; on Cancel the map stays as far as it was read.
void Read(const std::string& baseKey, const std::string& objectName, std::map<std::string, std::string>& map);

}  // namespace qv::VBLibraryMap
