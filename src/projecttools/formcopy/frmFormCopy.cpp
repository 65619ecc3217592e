/*
 * Copies a component of the active project under a new name and adds the copy to that project,
 * driven by the dialog's events. ShowMe fills the list with component indexes, lst_Click turns the
 * chosen row into m_sFile, m_sExt, m_sFolder and m_colStash, and cmdCopy_Click uses those fields
 * to name, check, read, rewrite and write the files. A copy therefore needs a selection that
 * lst_Click has accepted. Handlers wrap their steps in a vb::ErrorTrap, and cmdCopy_Click goes by
 * its result to decide whether to carry on.
 */
#include "projecttools/formcopy/frmFormCopy.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "host/Connect.h"
#include "host/ToolDialogs.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/FolderReadLock.h"
#include "platform/vbide/SaveTransaction.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/SourceLines.h"
#include "projecttools/formcopy/FormCopyText.h"

namespace qv {

namespace fs = std::filesystem;

namespace {


// The last three characters of a file name, upper-cased: which kind of component file it is.
bool HasKind(const std::string& file, std::initializer_list<const char*> kinds) {
    // A shorter name has to leave here: the subtraction below would wrap around and substr would
    // throw.
    if (file.size() < 3) return false;
    const std::string tail = file.substr(file.size() - 3);
    for (const char* kind : kinds)
        if (vbide::EqualsNoCase(tail, kind)) return true;
    return false;
}

// The text after the last dot, without the dot: "my.form.frx" gives "frx", and a path with no dot
// gives an empty string.
std::string Extension(const std::string& file) {
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? "" : file.substr(dot + 1);
}

// The file name's text after the last separator, up to its last dot ("my.form" of "my.form.frx").
std::string BaseName(const std::string& path) {
    // The folder part is used only for its length, which is where the file name starts.
    std::string name = path.substr(basMain::UpDir(path).size());
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// The members are references bound to the controls that Add and AddElement return. The handlers
// are connected after Layout, so nothing Layout sets can call them.
frmFormCopy::frmFormCopy()
    : ToolDialog("frmFormCopy", "Copy Form"),
      TabStrip1(Add<ui::TabStrip>("TabStrip1")),
      picTab0(AddElement<ui::PictureBox>("picTab", 0)),
      lst(Add<ui::ListBox>("lst")),
      lbl0(AddElement<ui::Label>("lbl", 0)),
      txtNewName(Add<ui::TextBox>("txtNewName")),
      lbl2(AddElement<ui::Label>("lbl", 2)),
      txtFolder(Add<ui::TextBox>("txtFolder")),
      ctlButton1(Add<ctlBrowse>("ctlButton1")),
      picTab1(AddElement<ui::PictureBox>("picTab", 1)),
      chkCopyCode(Add<ui::CheckBox>("chkCopyCode")),
      cmdCopy(Add<ui::CommandButton>("cmdCopy")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    lst.OnClick.Connect([this] { lst_Click(); });
    TabStrip1.OnClick.Connect([this] { TabStrip1_Click(); });
    txtNewName.OnGotFocus.Connect([this] { txtNewName_GotFocus(); });
    ctlButton1.OnFileSelected.Connect([this](std::string& sFileName) { ctlButton1_FileSelected(sFileName); });
    cmdCopy.OnClick.Connect([this] { cmdCopy_Click(); });
    cmdCancel.OnClick.Connect([this] { Unload(); });
}

// The factory builds a fresh dialog on each call, so no selection or typed name carries over from
// an earlier copy.
void frmFormCopy::Register() {
    ToolDialogs::Register("frmFormCopy", [] { return std::make_shared<frmFormCopy>(); });
}

void frmFormCopy::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 5295, 4695);
    TabStrip1.Tabs().Add(0, "", "&Select component");
    TabStrip1.Tabs().Add(0, "", "&Options");
    TabStrip1.Move(120, 120, 5055, 3975);
    for (ui::PictureBox* page : {&picTab0, &picTab1}) {
        page->SetBorderStyle(0);
        page->SetTabStop(false);
    }
    picTab0.Move(180, 450, 4935, 3585);
    // Beyond the right edge of the 5295 wide form, so the Options page stays out of sight until
    // TabStrip1_Click moves it in.
    picTab1.Move(15385, 450, 4935, 3585);
    // The container is set before the controls are moved, because their positions count from the
    // page's corner and not from the form's.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lst, &lbl0, &txtNewName, &lbl2, &txtFolder, &ctlButton1})
        inside->SetContainer(&picTab0);
    lst.SetSorted(true);
    lst.Move(120, 120, 4695, 2100);
    lbl0.SetCaption("New Name");
    lbl0.Move(120, 2280, 4695, 255);
    txtNewName.Move(120, 2520, 4695, 285);
    lbl2.SetCaption("Folder");
    lbl2.Move(120, 2880, 4695, 255);
    txtFolder.Move(120, 3120, 4455, 285);
    ctlButton1.SetBrowseAction(ctlBrowse::ActionFolder);
    ctlButton1.Move(4560, 3120, 300, 285);
    chkCopyCode.SetContainer(&picTab1);
    chkCopyCode.SetCaption("Copy code");
    chkCopyCode.SetValue(ui::checkvalue::Checked);
    chkCopyCode.Move(240, 240, 2415, 255);
    cmdCopy.SetCaption("&Copy");
    cmdCopy.SetEnabled(false);
    cmdCopy.Move(2640, 4200, 1215, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(3960, 4200, 1215, 375);
    // The order of the list is the tab order, from lst with 0 to TabStrip1 with 9; each label
    // stands directly before its box.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lst, &lbl0, &txtNewName, &lbl2, &txtFolder, &ctlButton1, &chkCopyCode, &cmdCopy, &cmdCancel, &TabStrip1})
        control->SetTabIndex(tabIndex++);
}

void frmFormCopy::ShowMe() {
    vb::ErrorTrap trap("frmFormCopy", "ShowMe");
    trap([&] { Show(); });
    // Without a project the dialog stays open with an empty list and a disabled Copy button.
    std::shared_ptr<vbide::VBProject> project;
    trap([&] { project = VBInstance ? VBInstance->ActiveVBProject() : nullptr; });
    if (!project) return;
    trap([&] {
        const long count = project->VBComponents().Count();
        // Components count from 1. The list is sorted, so a row says nothing about the place in
        // the project; the index kept as item data does. With "Zed" as 1 and "Abc" as 2, row 0
        // shows "Abc" and holds 2.
        for (long i = 1; i <= count; ++i) {
            const std::string name = project->VBComponents().Item(i)->Name();
            if (name.empty()) continue;
            lst.AddItem(name);
            // NewIndex names the row of the latest AddItem, so it has to be read before the next
            // one is added.
            lst.SetItemData(lst.NewIndex(), i);
        }
    });
    trap([&] {
        if (auto selected = VBInstance->SelectedVBComponent()) basWizard::ListSelectText(lst, selected->Name());
    });
}

// Drops the previous choice first and enables the Copy button last, so each early return leaves
// the button disabled. The checks run from unsaved changes, through a source file of a known kind,
// to a component that is loaded.
void frmFormCopy::lst_Click() {
    vb::ErrorTrap trap("frmFormCopy", "lst_Click");
    m_sFile.clear();
    m_sExt.clear();
    m_colStash.clear();
    cmdCopy.SetEnabled(false);
    std::shared_ptr<vbide::VBComponent> component;
    trap([&] {
        if (lst.ListIndex() < 0 || !VBInstance || !VBInstance->ActiveVBProject()) return;
        component = VBInstance->ActiveVBProject()->VBComponents().Item(lst.ItemData(lst.ListIndex()));
    });
    if (!component) return;
    auto refuse = [&](const std::string& text) {
        trap([&] { if (Connect && Connect->Messages) Connect->Messages->ShowError(text); });
    };
    // Starts as true, so a component whose state cannot be read counts as unsaved.
    bool dirty = true;
    trap([&] { dirty = component->IsDirty(); });
    if (dirty) return refuse("Not been saved");
    trap([&] {
        // The source file is the first of the component's files; every further file the IDE
        // lists for it is a companion that the copy must have too.
        const std::string file = component->FileNames(1);
        // Another kind of file, or an empty name, leaves m_sFile empty, which leads to the refusal
        // further down.
        if (HasKind(file, {"FRM", "CTL", "BAS", "CLS", "DSR", "DOB", "PAG"})) {
            m_sFile = file;
            m_sExt = Extension(file);
        }
        // File names count from 1 and the first is the source, so the companions start at 2.
        for (int i = 2; i <= component->FileCount(); ++i) m_colStash.push_back(component->FileNames(i));
    });
    trap([&] { txtNewName.SetText(component->Name() + "Copy"); });
    trap([&] {
        m_sFolder = basMain::UpDir(m_sFile);
        txtFolder.SetText(vb::Utf8ToAnsi(m_sFolder));
    });
    if (m_sFile.empty()) return refuse("Not been saved");
    // A damaged file is not loaded: there is no component to copy.
    if (!component->IsLoaded()) return refuse(component->LoadError());
    cmdCopy.SetEnabled(true);
}

// Shows the page of the selected tab over the tab strip's client area and hides the other one.
// This replaces the starting positions that Layout gave the pages.
void frmFormCopy::TabStrip1_Click() {
    vb::ErrorTrap trap("frmFormCopy", "TabStrip1_Click");
    trap([&] {
        const bool first = TabStrip1.SelectedItem() == &TabStrip1.Tabs().Item(1);
        ui::PictureBox& shown = first ? picTab0 : picTab1;
        ui::PictureBox& hidden = first ? picTab1 : picTab0;
        shown.Move(TabStrip1.ClientLeft(), TabStrip1.ClientTop(), TabStrip1.ClientWidth(), TabStrip1.ClientHeight());
        shown.SetVisible(true);
        shown.ZOrder(0);
        hidden.SetVisible(false);
    });
}

// Selects the part of the name the user is likely to retype. A known prefix is tested first:
// "frmMainCopy" keeps "frm" and selects the 8 characters of "MainCopy", while "Form1Copy" selects
// only "Copy", from position 5. Another name leaves the selection alone.
void frmFormCopy::txtNewName_GotFocus() {
    vb::ErrorTrap trap("frmFormCopy", "txtNewName_GotFocus");
    trap([&] {
        const std::string name = txtNewName.Text();
        const std::string lower = vbide::ToLowerAnsi(name);
        if (lower.rfind("frm", 0) == 0 || lower.rfind("ctl", 0) == 0) {
            txtNewName.SetSelStart(3);
            txtNewName.SetSelLength(static_cast<long>(name.size()) - 3);
        } else if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, "copy") == 0) {
            txtNewName.SetSelStart(static_cast<long>(name.size()) - 4);
            txtNewName.SetSelLength(4);
        }
    });
}

std::string frmFormCopy::FolderWithSeparator() const {
    // A typed folder gets the separator it uses (a Windows-style path keeps its backslashes).
    const std::string shown = txtFolder.Text();
    // While the box still shows the folder lst_Click put there, the UTF-8 original is used, since
    // the code page text may have lost characters of it.
    return basMain::WithFinalSeparator(!m_sFolder.empty() && shown == vb::Utf8ToAnsi(m_sFolder) ? m_sFolder : shown);
}

void frmFormCopy::ctlButton1_FileSelected(std::string& sFileName) {
    if (sFileName.empty()) return;
    txtFolder.SetText(sFileName);
    // FolderWithSeparator reads the box, so the chosen folder has to be in it before this second
    // call writes it back with its separator.
    txtFolder.SetText(FolderWithSeparator());
}

// The name box's page comes to the front first: a refusal may come while the Options page is.
bool frmFormCopy::Refused(const std::string& caption) {
    // The trap carries the name of cmdCopy_Click, on whose behalf this runs. Each step has its own
    // trap call, so one that fails does not keep the next from being tried.
    vb::ErrorTrap trap("frmFormCopy", "cmdCopy_Click");
    trap([&] { SetCaption(caption); });
    trap([&] { TabStrip1.SetSelectedItem(&TabStrip1.Tabs().Item(1)); });
    trap([&] { txtNewName.SetFocus(); });
    trap([&] { basMain::TextSelectAll(); });
    return true;
}

// Keeps the order of m_colStash, on which cmdCopy_Click relies to match each copy with the bytes
// read for it. A companion "Old.frx" and the new name "New" give "New.frx" in the folder.
std::vector<std::pair<std::string, std::string>> frmFormCopy::StashCopies(const std::string& folder,
                                                                         const std::string& newName) const {
    std::vector<std::pair<std::string, std::string>> copies;
    for (const std::string& stash : m_colStash) copies.emplace_back(stash, folder + newName + "." + Extension(stash));
    return copies;
}

// Makes all its refusals before a file is read or written, then reads everything into memory,
// writes the copies and adds the new source file to the project. A failure on the way leaves the
// dialog open with its entries.
void frmFormCopy::cmdCopy_Click() {
    vb::ErrorTrap trap("frmFormCopy", "cmdCopy_Click");
    if (m_sFile.empty()) return;
    const std::string folder = FolderWithSeparator();
    const std::string newName = txtNewName.Text();
    const std::string target = folder + newName + "." + m_sExt;
    const auto stashCopies = StashCopies(folder, newName);
    // The component's source file is first in both lists, and its companions follow in the order
    // of stashCopies.
    std::vector<std::string> targets{target}, sources{m_sFile};
    for (const auto& [stash, copy] : stashCopies) {
        targets.push_back(copy);
        sources.push_back(stash);
    }
    std::error_code ec;
    for (const std::string& file : targets) {
        const fs::path local = basMain::LocalPath(file);
        bool isSource = false;
        // fs::equivalent recognises one file behind two spellings of its path. With the error code
        // it returns false instead of throwing when the target does not exist.
        for (const std::string& source : sources) isSource = isSource || fs::equivalent(local, basMain::LocalPath(source), ec);
        if (fs::exists(local, ec) || isSource) return static_cast<void>(Refused("This file already exists"));
    }
    // Compares with the names listed when the dialog opened, in any letter case: "FRMMAIN" is
    // refused beside "frmMain".
    for (int i = 0; i < lst.ListCount(); ++i)
        if (vbide::EqualsNoCase(lst.List(i), newName)) return static_cast<void>(Refused("This name already exists"));
    if (!vbide::IsValidVBName(newName)) return static_cast<void>(Refused("This name is not valid"));
    const std::string oldName = lst.Text();
    // The companions first, then the form: a save replaces them in that order.
    std::vector<std::pair<std::string, std::string>> copies;
    bool copied = trap([&] {
        const std::vector<std::string> read = ReadSources(sources);
        // read[0] is the source file, so companion i has its bytes in read[i + 1].
        for (std::size_t i = 0; i < stashCopies.size(); ++i) copies.emplace_back(stashCopies[i].second, read[i + 1]);
        copies.emplace_back(target, FormCopy(read.front(), oldName, newName));
    });
    if (copied) copied = trap([&] { WriteCopies(copies); });
    if (!copied) return;
    // The files must be on disk by now, as the project takes the new component from its path.
    if (!trap([&] { VBInstance->ActiveVBProject()->VBComponents().AddFile(basMain::LocalPath(target)); })) {
        // Nothing of a copy that is not in the project is left behind.
        for (const auto& [file, bytes] : copies) fs::remove(basMain::LocalPath(file), ec);
        return;
    }
    trap([&] { Unload(); });
}

std::vector<std::string> frmFormCopy::ReadSources(const std::vector<std::string>& sources) {
    std::vector<fs::path> files;
    for (const std::string& source : sources) files.push_back(basMain::LocalPath(source));
    // One lock covers the folders of all the files and has to stay a named local: it is held until
    // the function returns, after the last read.
    const vbide::FolderReadLock lock(files);
    std::vector<std::string> read;
    for (const fs::path& file : files) read.push_back(vbide::AtomicFile::Read(file));
    return read;
}

// Works line by line. A line that names a companion file gets only that name replaced; any other
// line goes through RenameIdentifier.
std::string frmFormCopy::FormCopy(const std::string& sSource, const std::string& msFormName,
                                  const std::string& sNewName) {
    const bool copyCode = chkCopyCode.Value() != ui::checkvalue::Unchecked;
    // Each companion's name as the source file points at it, and the copy's.
    std::vector<std::pair<std::string, std::string>> stashNames;
    for (const std::string& stash : m_colStash) {
        const std::string extension = Extension(stash);
        stashNames.emplace_back(BaseName(stash) + "." + extension, sNewName + "." + extension);
    }
    // Each line keeps its own ending, and the last line its lack of one: the copy is the source
    // as it stands but for the names.
    std::string result;
    for (const SourceLine& line : SplitSourceLines(sSource)) {
        std::optional<std::string> renamed;
        for (const auto& [oldStash, newStash] : stashNames) {
            // Each round starts from the result of the one before, so a line naming two companions
            // gets both new names.
            if (auto again = FormCopyText::RenameStash(renamed ? *renamed : line.text, oldStash, newStash)) renamed = again;
        }
        result += renamed ? *renamed : FormCopyText::RenameIdentifier(line.text, msFormName, sNewName);
        result += line.ending;
        // Without the code, the copy ends with this line, which is already in the result; 20 is
        // the length of the text compared. A source that has no such line is copied whole.
        if (!copyCode && line.text.compare(0, 20, "Attribute VB_Exposed") == 0) break;
    }
    return result;
}

void frmFormCopy::WriteCopies(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<vbide::SaveTransaction::File> writes;
    for (const auto& [file, bytes] : files) writes.push_back({basMain::LocalPath(file), bytes});
    // cmdCopy_Click looked for existing files earlier, without a lock, so one may have appeared
    // since; the check is repeated for the save.
    vbide::SaveTransaction::Write(writes, [](const fs::path& path) {
        std::error_code ec;
        // symlink_status does not follow links, so even a link to nothing counts as an existing
        // file. A status that cannot be read raises too, as only not_found passes.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found)
            vb::Raise(58, "File already exists: " + path.string());
    });
}

}  // namespace qv
