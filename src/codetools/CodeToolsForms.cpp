#include "codetools/CodeToolsForms.h"

#include <memory>

#include "codetools/frmSubclass.h"
#include "host/ToolDialogs.h"

namespace qv::CodeToolsForms {

void Register() {
    ToolDialogs::Register("frmSubclass", [] { return std::make_shared<frmSubclass>(); });
}

void Unregister() { ToolDialogs::Unregister("frmSubclass"); }

}  // namespace qv::CodeToolsForms
