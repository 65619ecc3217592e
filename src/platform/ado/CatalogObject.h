#pragma once
// ADOX.View and ADOX.Procedure: a named query of the catalog whose Command holds its text.
#include <memory>
#include <string>

#include "platform/ado/Command.h"

namespace ado {

class CatalogObject {
public:
    CatalogObject(std::shared_ptr<Connection> connection, std::string name, std::string text);

    const std::string& Name() const { return name_; }
    // A command on the catalog's connection whose CommandText is the view's or procedure's
    // text (empty where the provider cannot give it).
    std::shared_ptr<ado::Command> Command() const { return command_; }

private:
    std::string name_;
    std::shared_ptr<ado::Command> command_;
};

using View = CatalogObject;
using Procedure = CatalogObject;

}  // namespace ado
