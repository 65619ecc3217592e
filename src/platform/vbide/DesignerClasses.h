#pragma once
// Class identities of the ActiveX designers the IDE ships, as it writes them on the "Begin {...}"
// line of a designer file and registers them under HKEY_CLASSES_ROOT\CLSID.
namespace vbide {

// The Data Environment designer; its class key's default value is "Data Environment".
inline constexpr const char* DataEnvironmentClassId = "{C0E45035-5775-11D0-B388-00A0C9055D8E}";
inline constexpr const char* DataEnvironmentClassName = "Data Environment";

}  // namespace vbide
