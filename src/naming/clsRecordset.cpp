/*
 * Keeps a data source object's name in its several forms. Writing sName stores the source name and
 * the names derived from it; the collection, class and object names are built from the simple name
 * at each call, so sName must be written first.
 */
#include "naming/clsRecordset.h"

#include <limits>

#include "naming/VbIdentifier.h"
#include "naming/basNaming.h"
#include "platform/ado/ObjectName.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv {

std::string clsRecordset::CollectionName() const {
    return basNaming::CurrentNaming().NameVariable("Collection", simpleName_);
}

std::string clsRecordset::ObjectDefine(bool bUDT) const {
    return basNaming::CurrentNaming().NameVariable(bUDT ? "UDT" : "Class", simpleName_);
}

std::string clsRecordset::ObjectName() const {
    return basNaming::CurrentNaming().NameVariable("Object", simpleName_);
}

void clsRecordset::sName(const std::string& value) {
    const clsNaming& naming = basNaming::CurrentNaming();
    // Locals take both results before a member changes, since either call can raise an error.
    std::string vbName = naming.NameRecordset(Library, value);
    std::string simpleName = VbIdentifier::Valid(naming.NameClean(value, true, true));
    vbName_ = std::move(vbName);
    simpleName_ = std::move(simpleName);
    constantName_ = vb::UCase(simpleName_);
    sName_ = value;
}

std::string clsRecordset::ObjectText() const {
    const std::string name = !Signature.empty() && sName_.ends_with(Signature)
                                 ? sName_.substr(0, sName_.size() - Signature.size())
                                 : sName_;
    // With a Schema the name is already qualified, and wrapping it whole would make its dot part
    // of the name.
    if (!Schema.empty()) return name;
    return ado::ObjectName({}, name).Text();
}

std::string clsRecordset::CatalogName() const {
    const std::string name = ado::ObjectName::Parse(ObjectText()).Name();
    return name + Signature;
}

void clsRecordset::iType(long value) {
    // Checked before the cast, which would otherwise change the value: 32767 passes, 32768 raises
    // and iType_ keeps its old value.
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        vb::Raise(vb::err::Overflow);
    iType_ = static_cast<short>(value);
}

}  // namespace qv
