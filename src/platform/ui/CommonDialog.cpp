/*
 * Builds a question from the dialog's properties, puts it to the current prompts and stores the
 * answer. Nothing is stored until an answer is accepted, so a cancelled dialog leaves the
 * properties alone.
 */
#include "platform/ui/CommonDialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ui/Errors.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Prompts.h"

namespace ui {

namespace {

std::string TitleOf(const std::string& fileName) {
    // Either slash ends the folder part: "C:\a\b.txt" gives "b.txt", and a name without one is
    // returned whole.
    const size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

bool Exists(const std::string& fileName) {
    // With an error code the test does not throw on a file system error; it gives false, and the
    // name counts as free.
    std::error_code error;
    return std::filesystem::exists(fileName, error);
}

}  // namespace

void CommonDialog::SetFilter(std::string filter) {
    // One bar makes two parts and passes; two bars make three and fail. An empty filter is
    // allowed.
    if (!filter.empty() && std::count(filter.begin(), filter.end(), '|') % 2 == 0)
        Raise(err::InvalidPropertyValue);
    filter_ = std::move(filter);
}

void CommonDialog::SetFilterIndex(int index) {
    if (index < 0) Raise(err::InvalidPropertyValue);
    filterIndex_ = index;
}

void CommonDialog::Ask(bool save) {
    // An unset filter index of 0 is asked as 1, while the property keeps its 0 until an answer
    // arrives.
    FileDialogQuestion question{save,      title_, filter_,  std::max(1, filterIndex_),
                                flags_,    fileName_, initDir_, defaultExt_};
    std::optional<FileDialogAnswer> answer;
    for (;;) {
        answer = CurrentPrompts().FileDialog(question);
        // With the OverwritePrompt flag a save dialog asks before it names a file that exists
        // ("NAME already exists. Do you want to replace it?"); No asks for the file again.
        if (!answer || !save || !(flags_ & fileflags::OverwritePrompt) || !Exists(answer->fileName)) break;
        if (MsgBox(TitleOf(answer->fileName) + " already exists.\nDo you want to replace it?",
                   msgbox::YesNo | msgbox::Exclamation, title_) == msgbox::Yes)
            break;
    }
    if (!answer) {
        if (cancelError_) Raise(err::CommonDialogCancel);
        return;
    }
    fileName_ = answer->fileName;
    fileTitle_ = TitleOf(fileName_);
    filterIndex_ = answer->filterIndex;
}

}  // namespace ui
