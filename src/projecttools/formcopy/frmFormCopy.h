#pragma once
// The dialog "Copy Form": the user picks a component of the active project, a new name and a
// folder; "&Copy" writes a copy of the component's source file (and of its stash file, byte for
// byte) under the new name into the folder, renames the component inside the copy, and adds the
// copy to the project. The companions are the files the IDE lists for the component after its
// source file (a form's .frx, a Data Report's .dsx ...); each reference to one in the source
// points at its copy.
//
// Nothing is ever overwritten: when a target file exists, or a target is one of the source files,
// the caption says "This file already exists" and nothing is written. The source copy goes
// through a temporary file; if writing it or adding the copy to the project fails, the files
// written for the copy are removed again. "&Copy" stays disabled until a saved, unchanged and
// loaded component is chosen (a damaged file is not loaded: its load error is shown instead).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/ToolDialog.h"
#include "host/ctlBrowse.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace qv {

class frmFormCopy : public ToolDialog {
public:
    frmFormCopy();

    // Makes the dialog known to the add-in object under its form name (a new one per opening).
    static void Register();

    // Lists the active project's components, selects the IDE's selected one and shows the dialog.
    void ShowMe() override;

    // The text of the copy of the source file's text `sSource`: the component name `msFormName`
    // renamed to `sNewName` and the stash file's name to the new one; every other byte as it
    // stands (no line end added).
    std::string FormCopy(const std::string& sSource, const std::string& msFormName, const std::string& sNewName);

    ui::TabStrip& TabStrip1;
    ui::PictureBox& picTab0;
    ui::ListBox& lst;
    ui::Label& lbl0;
    ui::TextBox& txtNewName;
    ui::Label& lbl2;
    ui::TextBox& txtFolder;
    ctlBrowse& ctlButton1;
    ui::PictureBox& picTab1;
    ui::CheckBox& chkCopyCode;
    ui::CommandButton& cmdCopy;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void lst_Click();
    void TabStrip1_Click();
    void txtNewName_GotFocus();
    void ctlButton1_FileSelected(std::string& sFileName);
    void cmdCopy_Click();
    // Refuses (caption, focus on the name) and returns true when the copy may not be made.
    bool Refused(const std::string& caption);
    std::string FolderWithSeparator() const;
    // The bytes of the files `sources` (the source file, then its companions), read as one under
    // the locks of their folders, as a project reads its forms: never one save's form with
    // another save's companion. Raises when one cannot be read.
    static std::vector<std::string> ReadSources(const std::vector<std::string>& sources);
    // Writes the copy's files as one save, under the lock of their folder, refusing any that
    // exists by then (another program's new file is never replaced).
    static void WriteCopies(const std::vector<std::pair<std::string, std::string>>& files);
    // Each companion file with the path of its copy in `folder` under `newName`.
    std::vector<std::pair<std::string, std::string>> StashCopies(const std::string& folder,
                                                                 const std::string& newName) const;

    std::string m_sFile;
    std::string m_sExt;
    // The source file's folder as the system names it (UTF-8); the folder box shows it in the
    // code page, and a copy into the folder shown goes here.
    std::string m_sFolder;
    // The companion files (.frx, .ctx, .dsx ...) the IDE lists after the source file.
    std::vector<std::string> m_colStash;
};

}  // namespace qv
