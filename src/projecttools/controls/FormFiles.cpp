/*
 * Reads and edits form source and stash files as raw bytes. The file operations hand their work to
 * Run, which raises or reports a failure by the policy, so results are declared outside the lambda
 * and keep what was set before a failure. ListImageExtract and StashSave work on what StashRead
 * last held, while StashFileRead and StashFileWrite share the separate stash_ buffer.
 * ImageListRead parses the text ControlBlock returns, and ImageListFill puts the result into a
 * control.
 */
#include "projecttools/controls/FormFiles.h"

#include <unistd.h>

#include <filesystem>

#include "platform/shell/Environment.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ImageList.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/FolderReadLock.h"
#include "platform/vbide/PropertyCodec.h"
#include "projecttools/SourceLines.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr long kInputPastEndOfFile = 62;

// Counts spaces, not tabs; a line of nothing but spaces comes back whole, as substr then gets
// npos.
std::string LeadingSpaces(std::string_view text) { return std::string(text.substr(0, text.find_first_not_of(' '))); }

// Leaves the front alone, because ControlBlock compares the indentation.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The offset of a picture reference: every hex digit after the line's last ":".
std::uint32_t HexOffset(std::string_view text) {
    // The last colon counts, since the file name before it may hold one too: "C:\a.frx":01AC gives
    // 01AC.
    const std::size_t colon = text.rfind(':');
    std::string_view digits = vbide::TrimBlanks(colon == std::string_view::npos ? text : text.substr(colon + 1));
    std::uint64_t offset = 0;
    if (digits.empty()) vb::Raise(vb::err::InvalidProcedureCall, "No offset in '" + std::string(text) + "'");
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c))
                              ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                              : -1;
        if (digit < 0) vb::Raise(vb::err::InvalidProcedureCall, "'" + std::string(digits) + "' is no hexadecimal offset");
        // 1AC builds up as 1, then 1 * 16 + 10 = 26, then 26 * 16 + 12 = 428.
        offset = offset * 16 + static_cast<std::uint64_t>(digit);
        // Tested after every digit, so the 64-bit sum cannot wrap however long the text is;
        // FFFFFFFF is the largest offset accepted.
        if (offset > 0xFFFFFFFFull) vb::Raise(vb::err::Overflow, "The offset " + std::string(digits) + " is too large");
    }
    return static_cast<std::uint32_t>(offset);
}

// The text after a property line's "=", trimmed.
std::string_view ValueOf(std::string_view trimmed) {
    const std::size_t equals = trimmed.find('=');
    return equals == std::string_view::npos ? std::string_view() : vbide::TrimBlanks(trimmed.substr(equals + 1));
}

// The name of a property line: its text up to the first "=", trimmed; "" for another line.
std::string_view PropertyName(std::string_view trimmed) {
    const std::size_t equals = trimmed.find('=');
    return equals == std::string_view::npos ? std::string_view() : vbide::TrimBlanks(trimmed.substr(0, equals));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Begin/End and BeginProperty/EndProperty change the depth of what follows.
int DepthChange(std::string_view trimmed) {
    if (StartsWith(trimmed, "BeginProperty")) return 1;
    if (StartsWith(trimmed, "EndProperty")) return -1;
    // The blank after Begin keeps this from matching BeginProperty, and End is compared as a whole
    // line for the same reason.
    if (vbide::StartsWithNoCase(trimmed, "Begin ")) return 1;
    if (vbide::EqualsNoCase(trimmed, "End")) return -1;
    return 0;
}

}  // namespace

// Runs one operation under the failure policy. With Raise an error goes straight to the caller;
// with Report the trap takes it, and the operation goes on to return what it has so far.
template <class Body>
void FormFiles::Run(const char* procedure, Body body) {
    if (policy_ == Failure::Raise) return body();
    vb::ErrorTrap trap(owner_, procedure);
    trap(body);
}

std::string FormFiles::ControlBlock(const std::string& sFRMFile, const std::string& sProgID,
                                    const std::string& sCTLName, int iIndex) {
    std::string block;
    if (iIndex >= 0) return block;
    Run("FormControlProperties", [&] {
        const std::string target = "Begin " + sProgID + " " + sCTLName;
        const auto lines = SplitSourceLines(vbide::AtomicFile::Read(sFRMFile));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!vbide::EqualsNoCase(vbide::TrimBlanks(lines[i].text), target)) continue;
            // The End must stand at the Begin line's own indentation, so that the End of a nested
            // control, indented deeper, does not close the block.
            const std::string endLine = LeadingSpaces(lines[i].text) + "End";
            block = lines[i].text + "\r\n";
            std::size_t j = i + 1;
            for (; j < lines.size(); ++j) {
                block += lines[j].text + "\r\n";
                if (vbide::EqualsNoCase(TrimEnd(lines[j].text), endLine)) break;
            }
            // The loop ran off the file without an End. Under Report the lines gathered so far are
            // still returned.
            if (j == lines.size()) vb::Raise(kInputPastEndOfFile, "The block of " + sCTLName + " has no End line");
            // The search goes on after the End line, so lines inside the block are not taken as
            // starts.
            i = j;
        }
    });
    return block;
}

void FormFiles::StashRead(const std::string& sFRXFile) {
    // held_ is assigned after the file was read, so a failed read keeps the earlier data.
    Run("FRXFileRead", [&] { held_ = vbide::FrxFile(vbide::AtomicFile::Read(sFRXFile)); });
}

// The picture goes where the add-in keeps its files: the add-in's folder when one is named and
// can be written, else the user's data folder (never beside the program).
std::string FormFiles::TempPicturePath() {
    const std::string addin = shell::AddinFolder();
    if (shell::AddinFolderNamed() && ::access(addin.c_str(), W_OK) == 0) return addin + "/frximage";
    return shell::UserDataFolder() + "/frximage";
}

std::string FormFiles::ListImageExtract(const std::string& sOffset) {
    std::string path;
    Run("FRXFileListImageSave", [&] {
        const std::string picture = held_.ReadListImage(HexOffset(":" + sOffset));
        const std::string target = TempPicturePath();
        vbide::AtomicFile::Write(target, picture);
        // Set after the write, so that a reported failure does not return the path of a picture
        // that was not written.
        path = target;
    });
    return path;
}

std::string FormFiles::PictureHeader(const std::string& sPath) {
    std::string header;
    Run("FRXPictureBoxHeader", [&] {
        // Just the file's size goes into the header; the picture itself is not read.
        header = vbide::FrxFile::PictureHeader(static_cast<std::uint32_t>(fs::file_size(sPath)));
    });
    return header;
}

FormFiles::ImageList FormFiles::ImageListRead(const std::string& sFRMFile, const std::string& sFRXFile,
                                              const std::string& sCTLName) {
    ImageList list;
    Run("ImageListRead", [&] {
        // The form and its companion read as one: never one save's form with another's pictures.
        const vbide::FolderReadLock lock({sFRMFile, sFRXFile});
        // Without a stash file the mask colour is still read, and the pictures are passed over
        // below.
        const vbide::FrxFile stash = sFRXFile.empty() ? vbide::FrxFile() : vbide::FrxFile(vbide::AtomicFile::Read(sFRXFile));
        // A second object that raises, so that a failure in ControlBlock reaches this operation's
        // Run and is handled once, as ImageListRead, instead of being reported there and a partial
        // block parsed here.
        FormFiles raising(Failure::Raise, owner_);
        const auto lines = SplitSourceLines(raising.ControlBlock(sFRMFile, "MSComctlLib.ImageList", sCTLName, -1));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = vbide::TrimBlanks(lines[i].text);
            if (StartsWith(line, "MaskColor")) list.maskColor = vb::CLng(vb::Val(ValueOf(line)));
            // The prefix is enough, as the entries differ in what follows it (ListImage1,
            // ListImage2).
            if (!StartsWith(line, "BeginProperty ListImage") || sFRXFile.empty()) continue;
            std::optional<std::uint32_t> offset;
            std::string key;
            // Moves the outer loop's own index, so an entry's lines are used up here; it stops on
            // EndProperty, which the outer loop then steps past.
            for (++i; i < lines.size() && !StartsWith(vbide::TrimBlanks(lines[i].text), "EndProperty"); ++i) {
                const std::string_view member = vbide::TrimBlanks(lines[i].text);
                if (PropertyName(member) == "Picture") offset = HexOffset(member);
                if (PropertyName(member) == "Key") key = vbide::Unquote(ValueOf(member));
            }
            // An entry without a Picture line is left out, key and all.
            if (offset) list.pictures.emplace_back(key, stash.ReadListImage(*offset));
        }
    });
    return list;
}

void FormFiles::ImageListFill(ui::ImageList& target, const std::string& sFRMFile, const std::string& sFRXFile,
                              const std::string& sCTLName) {
    // Under Report a failed read still returns a list, so the target is then cleared and filled
    // with whatever was read.
    const ImageList saved = ImageListRead(sFRMFile, sFRXFile, sCTLName);
    Run("ImageListFill", [&] {
        target.ListImages().Clear();
        if (saved.maskColor) target.SetMaskColor(*saved.maskColor);
        for (const auto& [key, picture] : saved.pictures) target.ListImages().Add(0, key, ui::Picture(picture));
    });
}

void FormFiles::StashSave(const std::string& sFRXFile) {
    Run("FRXFileSave", [&] { vbide::AtomicFile::Write(sFRXFile, held_.Bytes()); });
}

void FormFiles::StashFileRead(const std::string& sPath) {
    Run("StashFileRead", [&] { stash_ = vbide::AtomicFile::Read(sPath); });
}

void FormFiles::StashFileWrite(const std::string& sPath, const std::string& picture) {
    Run("StashFileWrite", [&] {
        // Writes the buffer, the header made from the picture's size, and the picture. stash_
        // itself does not change, so a second call starts from the same buffer.
        vbide::AtomicFile::Write(sPath, stash_ + vbide::FrxFile::PictureHeader(static_cast<std::uint32_t>(picture.size())) +
                                            picture);
    });
}

std::string FormFiles::PictureLoadFromFile(const std::string& sPath) {
    std::string bytes;
    Run("PictureLoadFromFile", [&] { bytes = vbide::AtomicFile::Read(sPath); });
    return bytes;
}

void FormFiles::ComponentPropertyEdit(const std::string& sFRMFile, const std::string& sProgID,
                                      const std::string& sCTLName, const std::string& sProperty,
                                      const std::string& sValue) {
    Run("ComponentPropertyEdit", [&] {
        // A property line holds one line of text: a value with CR or LF would add lines to the
        // file, so it is refused (380) before anything, the backup included, is written.
        if (sValue.find_first_of("\r\n") != std::string::npos)
            vb::Raise(vb::err::InvalidPropertyValue, "The value of " + sProperty + " holds a line break");
        const std::string source = vbide::AtomicFile::Read(sFRMFile);
        // Made from the bytes just read and before the form is written, so the backup is exactly
        // what the edit starts from.
        vbide::AtomicFile::Write(sFRMFile + ".BAK", source);
        const auto lines = SplitSourceLines(source);
        const std::string target = "Begin " + sProgID + " " + sCTLName;
        std::string text;
        int depth = 0;           // inside the control's block: 1 for its own lines
        bool written = false;    // its property line is written
        std::string indent;
        for (const SourceLine& line : lines) {
            const std::string_view trimmed = vbide::TrimBlanks(line.text);
            // Outside the block nothing is counted, so the Begin and End lines of other controls
            // do not matter.
            const int change = depth > 0 ? DepthChange(trimmed) : 0;
            const bool ownEnd = depth == 1 && change < 0;
            const bool firstNested = depth == 1 && change > 0;
            if ((ownEnd || firstNested) && !written) {
                // The new line borrows the ending of the line it goes in front of, which keeps the
                // file's own line style.
                text += indent + sProperty + "  =    " + sValue + line.ending;
                written = true;
            }
            // The first line of the property is replaced where it stands; a repeat of it at the
            // same depth is dropped.
            if (depth == 1 && PropertyName(trimmed) == sProperty) {
                if (!written) text += indent + sProperty + "  =    " + sValue + line.ending;
                written = true;
                continue;
            }
            text += line.text + line.ending;
            // The Begin line must match in exact letter case here, unlike in ControlBlock. It is
            // tested after the line is copied, so the Begin itself is not counted as a change of
            // depth.
            if (depth == 0 && trimmed == target) {
                depth = 1;
                written = false;
                // Properties stand three spaces deeper than their Begin: a Begin at column 3 gives
                // an indent of 6.
                indent = LeadingSpaces(line.text) + "   ";
            } else if (depth > 0) {
                // A nested Begin takes 1 to 2 and its End back to 1; the control's own End gives
                // 0, and the search for a further block resumes.
                depth += change;
            }
        }
        ui::Clipboard::Clear();
        // The clipboard gets the whole new text before the file is written, so it is there even
        // when the write fails.
        ui::Clipboard::SetText(text);
        vbide::AtomicFile::Write(sFRMFile, text);
    });
}

}  // namespace qv
