#pragma once
// The standard error handler of a generated procedure, in three pieces that the code wizards
// place: the On Error line at the head of the body, the exit label where the normal path ends and
// the handler block at the end. The message variable follows the convention in use.
#include <string>

namespace qv::basStringFunctions {

// `sName`: the procedure's name; `sType`: "Sub" or "Function". Lines end in CR LF; the On Error
// line and the handler block's last line have no line end.
void ErrorHandlerCode(const std::string& sName, const std::string& sType, std::string& sOnError,
                      std::string& sExit, std::string& sBlock);

}  // namespace qv::basStringFunctions
