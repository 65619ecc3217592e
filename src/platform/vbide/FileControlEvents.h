#pragma once
// Sink of the IDE's file events; override the events of interest. Request events can veto
// through their `cancel` flag.
#include <string>
#include <vector>

#include "platform/vbide/Enums.h"

namespace vbide {

class VBProject;

class FileControlEvents {
public:
    virtual ~FileControlEvents() = default;
    virtual void AfterAddFile(VBProject&, FileType, const std::string& /*fileName*/) {}
    virtual void AfterChangeFileName(VBProject&, FileType, const std::string& /*newName*/,
                                     const std::string& /*oldName*/) {}
    virtual void AfterCloseFile(VBProject&, FileType, const std::string& /*fileName*/, bool /*wasDirty*/) {}
    virtual void AfterRemoveFile(VBProject&, FileType, const std::string& /*fileName*/) {}
    // `result` is 0 when the file was written, else the number of the error that stopped it.
    virtual void AfterWriteFile(VBProject&, FileType, const std::string& /*fileName*/, long /*result*/) {}
    virtual void BeforeLoadFile(VBProject&, const std::vector<std::string>& /*fileNames*/) {}
    virtual void RequestWriteFile(VBProject&, const std::string& /*fileName*/, bool& /*cancel*/) {}
};

}  // namespace vbide
