#include "platform/ui/CommonDialog.h"

#include <algorithm>

#include "platform/ui/Errors.h"
#include "platform/ui/Prompts.h"

namespace ui {

void CommonDialog::SetFilter(std::string filter) {
    if (!filter.empty() && std::count(filter.begin(), filter.end(), '|') % 2 == 0)
        Raise(err::InvalidPropertyValue);
    filter_ = std::move(filter);
}

void CommonDialog::SetFilterIndex(int index) {
    if (index < 0) Raise(err::InvalidPropertyValue);
    filterIndex_ = index;
}

void CommonDialog::Ask(bool save) {
    FileDialogQuestion question{save,      title_, filter_,  std::max(1, filterIndex_),
                                flags_,    fileName_, initDir_, defaultExt_};
    std::optional<FileDialogAnswer> answer = CurrentPrompts().FileDialog(question);
    if (!answer) {
        if (cancelError_) Raise(err::CommonDialogCancel);
        return;
    }
    fileName_ = answer->fileName;
    size_t slash = fileName_.find_last_of("/\\");
    fileTitle_ = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
    filterIndex_ = answer->filterIndex;
}

}  // namespace ui
