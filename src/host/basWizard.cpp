/*
 * Reads VB source files and supports dialogs with list, focus and path helpers. The file readers
 * all go through ReadLines, which loads the whole file and splits it before anything is examined.
 * The name readers pick the first matching header line and turn errors into a text result, whereas
 * FileProcedureText lets errors reach its caller. The control helpers work directly on the lists
 * and forms they are given.
 */
#include "host/basWizard.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/basMain.h"
#include "host/basStringFunctions.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/ListView.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv::basWizard {

namespace {

namespace fs = std::filesystem;

// The error VB's Open gives for a file that cannot be opened for reading.
[[noreturn]] void RaiseOpenError(const std::string& local, int error) {
    std::error_code ignored;
    switch (error) {
        // ENOENT does not tell a missing file from a missing folder, so the parent is looked up to
        // choose the error. An empty parent means the current folder, which counts as existing.
        case ENOENT: {
            fs::path folder = fs::path(local).parent_path();
            bool folderExists = folder.empty() || fs::is_directory(folder, ignored);
            vb::Raise(folderExists ? vb::err::FileNotFound : vb::err::PathNotFound);
        }
        case ENOTDIR: vb::Raise(vb::err::PathNotFound);
        case EACCES:
        case EPERM: vb::Raise(vb::err::PermissionDenied);
        default: vb::Raise(vb::err::PathFileAccessError);
    }
}

constexpr long InputPastEndOfFile = 62;

// The last word of the first line that begins (upper-cased, first 13 characters) with one of
// `heads`; error 62 when no line does.
std::string DeclaredName(const std::string& path, std::initializer_list<const char*> heads) {
    for (const std::string& line : ReadLines(path)) {
        // Every head passed in is exactly 13 characters long, so the cut line can be compared
        // whole: "Begin VB.MDIForm Main" becomes "BEGIN VB.MDIF". The line is not trimmed, so an
        // indented one does not match.
        std::string start = vb::UCase(line.substr(0, 13));
        for (const char* head : heads) {
            if (start != head) continue;
            std::string before;
            return vb::Trim(basStringFunctions::LastWord(line, before));
        }
    }
    vb::Raise(InputPastEndOfFile);
}

// The declared name, or "Not Found" for a missing file and "" for any other failure.
std::string NameFromFile(const char* procedure, const std::string& path,
                         std::initializer_list<const char*> heads) {
    std::string name;
    vb::ErrorTrap trap("basWizard", procedure);
    trap.HandleAll([&](const vb::Error& error) {
        // The handler sets the result itself and then leaves the guarded body, so the return below
        // delivers this text.
        name = error.Number() == vb::err::FileNotFound ? "Not Found" : "";
        return vb::ErrorTrap::Handled::Exit;
    });
    trap([&] { name = DeclaredName(path, heads); });
    return name;
}

// An end line may carry a comment ("End Sub ' done"); it still ends the procedure.
bool EndsProcedure(const std::string& trimmedLine) {
    // Without an apostrophe find gives npos and the whole line is kept. The comparison is exact in
    // case and inner spacing.
    const std::string code = vb::Trim(trimmedLine.substr(0, trimmedLine.find('\'')));
    return code == "End Sub" || code == "End Function" || code == "End Property";
}

}  // namespace

std::vector<std::string> ReadLines(const std::string& path) {
    if (path.empty()) vb::Raise(vb::err::BadFileNameOrNumber);
    std::string local = basMain::LocalPath(path);
    std::error_code ignored;
    // Some platforms let a folder be opened as a stream and fail only on reading, so it is refused
    // beforehand.
    if (fs::is_directory(local, ignored)) vb::Raise(vb::err::PathFileAccessError);
    std::string content;
    {
        // Cleared so that an older error is not taken for this one; if the open fails without
        // setting errno, the default case applies.
        errno = 0;
        // Binary mode leaves the line ends untouched for the split below.
        std::ifstream file(local, std::ios::binary);
        if (!file) RaiseOpenError(local, errno);
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) vb::Raise(57);  // device I/O error
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end that closes the file adds no empty line after it, and an empty file gives no
    // lines at all.
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        // CR LF is taken as one end, anything else as a single character: "a\r\n\nb" gives "a", ""
        // and "b". A CR as the last character compares unequal and steps by 1.
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void ListSelectText(ui::ListControl& list, const std::string& text) {
    for (int index = 0; index < list.ListCount(); ++index) {
        if (list.List(index) != text) continue;
        list.SetListIndex(index);
        // Leaves at once, since the Click just raised may have changed the list.
        return;
    }
}

long ListViewSelectedKeyID(const ui::ListView& listView, int prefixLength) {
    const ui::ListItem* item = listView.SelectedItem();
    if (!item || item->Key().size() < static_cast<std::size_t>(std::max(prefixLength, 0))) return -1;
    // Mid counts from 1, hence the + 1: key "id42" with prefix length 2 gives 42. A key just as
    // long as the prefix leaves nothing and gives 0.
    return vb::CLng(vb::Val(vb::Mid(item->Key(), prefixLength + 1)));
}

std::string PathParent(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) vb::Raise(vb::err::InvalidProcedureCall);
    // The separator goes too, even after a drive: "C:\a.frm" gives "C:".
    return path.substr(0, separator);
}

std::string StringStripChars(const std::string& text, const std::string& characters) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (characters.find(c) == std::string::npos) kept += c;
    return kept;
}

std::string StringRemoveAll(const std::string& text, const std::string& search) {
    return basStringFunctions::StringReplace(text, search, "");
}

std::string FormFileFormName(const std::string& path) {
    return NameFromFile("FormFileFormName", path, {"BEGIN VB.FORM", "BEGIN VB.MDIF"});
}

std::string UserControlFileName(const std::string& path) {
    return NameFromFile("UserControlFileName", path, {"BEGIN VB.USER"});
}

std::string FileProcedureText(const std::string& path, const std::string& declaration) {
    std::vector<std::string> lines = ReadLines(path);
    if (lines.empty()) vb::Raise(InputPastEndOfFile);
    std::string text;
    bool collecting = false;
    for (std::size_t at = 1; at < lines.size(); ++at) {
        std::string trimmed = vb::Trim(lines[at]);
        // Only the file's line is trimmed, so `declaration` must come without outer blanks and in
        // the same case. Tested before the skip below so that the declaration line itself is
        // collected.
        if (trimmed == declaration) collecting = true;
        if (!collecting) continue;
        // The untrimmed line is added, which keeps the indentation.
        text += lines[at];
        text += "\r\n";
        // Comes after the append so that the end line is included. The loop runs on, so a later
        // procedure with the same declaration is added too; without an end line, collecting lasts
        // to the end of the file.
        if (EndsProcedure(trimmed)) collecting = false;
    }
    return text;
}

void FocusFirstControl(const ui::ControlHost& form, const ui::Control& container) {
    try {
        for (ui::Control* control : form.Controls()) {
            if (control->Container() != &container || !control->Visible() || !control->TabStop()) continue;
            if (ui::Control* target = control->FocusTarget()) target->SetFocus();
            // Leaves after the first match even when it offered no target; later controls are not
            // tried.
            return;
        }
    } catch (...) {  // a failure ends the walk without a focus
    }
}

}  // namespace qv::basWizard
