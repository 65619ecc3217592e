#pragma once
// Reading and writing a component's saved files: a control's block in a source file (.frm,
// .ctl), the stash file beside it (.frx, .ctx) held in memory, an image-list picture cut out of
// it into the temporary picture file "frximage", the 12-byte header of a picture record, the
// pictures and mask colour of a saved image list, and the stash and source file tools of the
// Controls tab.
//
// The tab manager and the Controls tab both carry these operations; each has one FormFiles
// with its own failure policy: raised to the caller (the tab manager), or reported through the
// add-in's error report under the owner's name and the operation's name there (the Controls
// tab), the operation then ending with what it has.
//
// Files are bytes (never transcoded); lines end in CR LF, LF or CR. Stash records are read
// through the IDE model's FrxFile, which checks every record lies inside the file. Offsets are
// every hex digit after a reference's last ":", unsigned 32-bit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vbide/FrxFile.h"

namespace ui {
class ImageList;
}

namespace qv {

class FormFiles {
public:
    enum class Failure { Raise, Report };

    // `owner` names the object in error reports ("ctlProperties").
    FormFiles(Failure policy, std::string owner) : policy_(policy), owner_(std::move(owner)) {}

    // The block of the single control `sProgID` `sCTLName` in the source file, its lines as
    // read with CR LF after each; "" for a control-array member (`iIndex` >= 0, no file read) or
    // when the file has no such block. The first line matches trimmed and in any letter case;
    // the block ends at the line of its own indentation and "End" (trailing blanks allowed). A
    // later block with the same first line replaces an earlier one.
    std::string ControlBlock(const std::string& sFRMFile, const std::string& sProgID, const std::string& sCTLName,
                             int iIndex);
    // Reads the whole stash file into the held data.
    void StashRead(const std::string& sFRXFile);
    // Cuts the image-list picture whose record starts at hex offset `sOffset` of the held data
    // into the temporary picture file (written whole) and returns its path ("" after a report).
    std::string ListImageExtract(const std::string& sOffset);
    // The 12-byte header of a picture record for the picture file `sPath`.
    std::string PictureHeader(const std::string& sPath);

    // A saved image list: its mask colour (when the block gives one) and its pictures with their
    // keys, in order. A key is read as a VB string literal; `Key = ""` or no key line is no key.
    struct ImageList {
        std::optional<long> maskColor;
        std::vector<std::pair<std::string, std::string>> pictures;  // key, picture file bytes
    };
    // Reads the image list `sCTLName` of the source file with the stash file (if any).
    ImageList ImageListRead(const std::string& sFRMFile, const std::string& sFRXFile, const std::string& sCTLName);
    // The same put into `target` (its pictures cleared first); two pictures of one key raise
    // 35602 ("Key is not unique in collection").
    void ImageListFill(ui::ImageList& target, const std::string& sFRMFile, const std::string& sFRXFile,
                       const std::string& sCTLName);

    // The stash tools of the Controls tab: write the held data to a file (replacing it whole),
    // read a file into the stash buffer, write the buffer with a picture record for `picture`
    // appended, and read a picture file. An empty file reads as an empty buffer.
    void StashSave(const std::string& sFRXFile);
    void StashFileRead(const std::string& sPath);
    void StashFileWrite(const std::string& sPath, const std::string& picture);
    std::string PictureLoadFromFile(const std::string& sPath);
    const std::string& Held() const { return held_.Bytes(); }
    const std::string& StashBuffer() const { return stash_; }

    // Rewrites the property `sProperty` of every block `sProgID` `sCTLName` of the source file:
    // the control's own line at its own depth (never a line of a nested control or a property
    // group) is replaced, or a new one inserted before its first nested block or its End. The
    // file is copied to `sFRMFile` & ".BAK" first and written through a temporary file.
    void ComponentPropertyEdit(const std::string& sFRMFile, const std::string& sProgID, const std::string& sCTLName,
                               const std::string& sProperty, const std::string& sValue);

    // Where the temporary picture file goes: the add-in's folder when $QUORVANTA_HOME names one
    // that can be written, else the per-user data folder.
    static std::string TempPicturePath();

private:
    template <class Body>
    void Run(const char* procedure, Body body);

    Failure policy_;
    std::string owner_;
    vbide::FrxFile held_;
    std::string stash_;
};

}  // namespace qv
