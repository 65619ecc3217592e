#pragma once
// One connection of a Data Environment designer of the user's project, as the designer file
// stores it. Made only by the Data Environment list; the ADO code wizard reads it and hands it
// to the object list, which reads the connection's commands from the same file.
#include <string>

namespace qv {

class clsConnection {
public:
    std::string DataEnv;         // the designer's name in the project
    std::string ConnectionName;  // the connection's name inside the designer
    std::string ConnectString;   // as the file stores it, every double quote removed
    std::string Filename;        // the full path of the designer file
};

}  // namespace qv
