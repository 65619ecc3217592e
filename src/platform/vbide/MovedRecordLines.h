#pragma once
// The new values of a form's lines whose companion records move when the companion is written
// compactly, in force while the guard lives (the form's text is written with them); put back as
// they were unless the save that wrote them keeps them.
#include <string>
#include <utility>
#include <vector>

#include "platform/vbide/FormEntry.h"

namespace vbide {

class VBForm;

class MovedRecordLines {
public:
    MovedRecordLines(VBForm& form, const std::vector<std::pair<FormEntry*, std::string>>& values);
    ~MovedRecordLines();
    MovedRecordLines(const MovedRecordLines&) = delete;
    MovedRecordLines& operator=(const MovedRecordLines&) = delete;
    void Keep() { kept_ = true; }

private:
    struct Line {
        FormEntry* entry;
        std::string value;
        std::string raw;
    };
    VBForm& form_;
    std::vector<Line> before_;
    bool kept_ = false;
};

}  // namespace vbide
