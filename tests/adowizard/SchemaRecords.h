#pragma once
// Shared by the schema-reader tests: a record of the chosen object as the object list hands it
// over, and its columns or parameters written one a line.
#include <memory>
#include <string>
#include <vector>

#include "naming/clsRecordset.h"

namespace qvtest {

inline std::shared_ptr<qv::clsRecordset> SchemaRecord(const std::string& name, int kind) {
    auto rs = std::make_shared<qv::clsRecordset>();
    rs->Library = "ADODB";
    rs->sName(name);
    rs->iType(kind);
    return rs;
}

// "name type size ordinal", and " [description]" when there is one.
inline std::vector<std::string> Described(const vb::Collection<std::shared_ptr<qv::clsField>>& fields) {
    std::vector<std::string> result;
    for (const auto& f : fields) {
        std::string text = f->sName() + " " + std::to_string(f->iType()) + " " + std::to_string(f->Size()) + " " +
                           std::to_string(f->Ordinal());
        if (!f->Description().empty()) text += " [" + f->Description() + "]";
        result.push_back(text);
    }
    return result;
}

}  // namespace qvtest
