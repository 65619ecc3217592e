#pragma once
// An add-in as the IDE knows it: its ProgID, its description and whether it is connected. The
// IDE hands it to the add-in on connection; tool windows are created for it.
#include <string>

namespace vbide {

class AddIn {
public:
    AddIn(std::string progId, std::string description)
        : progId_(std::move(progId)), description_(std::move(description)) {}

    const std::string& ProgId() const { return progId_; }
    const std::string& Description() const { return description_; }
    bool Connect() const { return connected_; }
    void SetConnect(bool connected) { connected_ = connected; }

private:
    std::string progId_;
    std::string description_;
    bool connected_ = false;
};

}  // namespace vbide
