/*
 * Holds one project component in memory as description text, attribute lines and code, and moves
 * it between its file, its designer and its project. Load and Create both end in Adopt, which
 * spreads a parsed source over header_, attributes_ and codeModule_. A form designer keeps its own
 * version of the description: its edits mark header_ stale and SyncDescription takes them in
 * later, while a rename made here goes the other way through ReloadDesigner. An ordinary save has
 * two steps, PrepareSave and, once the project has written the files, Saved, so a refused write
 * leaves the component dirty. SaveAs to another file and SaveCopyAs go through WriteTo instead.
 */
#include "platform/vbide/VBComponent.h"

#include <system_error>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/IdeError.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CompanionRecords.h"
#include "platform/vbide/MovedRecordLines.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/ComponentSource.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The two types without code load successfully yet get no code module, so loaded_ alone does not
// prove that codeModule_ is set.
bool HasCode(ComponentType type) {
    return type != ComponentType::ResFile && type != ComponentType::RelatedDocument;
}

// The starting text the IDE gives a new component of each type, "{name}" standing for its name.
std::string_view StartingText(ComponentType type) {
    // A type with no starting text falls to the default and yields an empty view, which Create
    // turns into an error.
    switch (type) {
        case ComponentType::StdModule:
            return "Attribute VB_Name = \"{name}\"\r\n";
        case ComponentType::ClassModule:
            return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n  Persistable = 0  'NotPersistable\r\n"
                   "  DataBindingBehavior = 0  'vbNone\r\n  DataSourceBehavior  = 0  'vbNone\r\n"
                   "  MTSTransactionMode  = 0  'NotAnMTSObject\r\nEND\r\n"
                   "Attribute VB_Name = \"{name}\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
                   "Attribute VB_Creatable = True\r\nAttribute VB_PredeclaredId = False\r\n"
                   "Attribute VB_Exposed = False\r\n";
        case ComponentType::VBForm:
            return "VERSION 5.00\r\nBegin VB.Form {name} \r\n   Caption         =   \"{name}\"\r\n"
                   "   ClientHeight    =   3195\r\n   ClientLeft      =   60\r\n   ClientTop       =   345\r\n"
                   "   ClientWidth     =   4680\r\n   LinkTopic       =   \"{name}\"\r\n"
                   "   ScaleHeight     =   3195\r\n   ScaleWidth      =   4680\r\n"
                   "   StartUpPosition =   3  'Windows Default\r\nEnd\r\n"
                   "Attribute VB_Name = \"{name}\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
                   "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\n"
                   "Attribute VB_Exposed = False\r\n";
        case ComponentType::VBMDIForm:
            return "VERSION 5.00\r\nBegin VB.MDIForm {name} \r\n   BackColor       =   &H8000000C&\r\n"
                   "   Caption         =   \"{name}\"\r\n   ClientHeight    =   3195\r\n   ClientLeft      =   60\r\n"
                   "   ClientTop       =   345\r\n   ClientWidth     =   4680\r\n   LinkTopic       =   \"{name}\"\r\n"
                   "   StartUpPosition =   3  'Windows Default\r\nEnd\r\n"
                   "Attribute VB_Name = \"{name}\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
                   "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\n"
                   "Attribute VB_Exposed = False\r\n";
        // These three share the text after the switch; Create fills {class} from DefaultBaseName,
        // so a PropPage begins with `Begin VB.PropertyPage`.
        case ComponentType::UserControl:
        case ComponentType::PropPage:
        case ComponentType::DocObject:
            break;
        default:
            return {};
    }
    return "VERSION 5.00\r\nBegin VB.{class} {name} \r\n   ClientHeight    =   3600\r\n   ClientLeft      =   0\r\n"
           "   ClientTop       =   0\r\n   ClientWidth     =   4800\r\n   ScaleHeight     =   3600\r\n"
           "   ScaleWidth      =   4800\r\nEnd\r\n"
           "Attribute VB_Name = \"{name}\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
           "Attribute VB_Creatable = True\r\nAttribute VB_PredeclaredId = False\r\n"
           "Attribute VB_Exposed = False\r\n";
}

// Resumes after the inserted text, so a replacement that itself contains `from` is not expanded
// again. `from` must not be empty, or the search would match forever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// Reads the quoted text that starts at text[at] (doubled quotes stand for one); `at` moves past it.
std::optional<std::string> ReadQuoted(std::string_view text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Anything but a quote after the blanks means there is no quoted text here.
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    std::string value;
    for (++at; at < text.size(); ++at) {
        if (text[at] == '"') {
            // A doubled quote is content and not the end: `"a""b"` reads as a"b, the extra step
            // skipping the second quote of the pair.
            if (at + 1 < text.size() && text[at + 1] == '"') {
                value += '"';
                ++at;
                continue;
            }
            // Leaves `at` just behind the closing quote, where ExtKey goes on to look for the
            // comma.
            ++at;
            return value;
        }
        value += text[at];
    }
    // The text ended before a closing quote, so what was gathered is dropped.
    return std::nullopt;
}

// The inverse of ReadQuoted: a"b becomes `"a""b"`, so a value written by WriteProperty reads back
// unchanged.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Gives the module attribute `name` the line `text`: the line that sets it, or a new one. A module
// read without its VB_Name line (named by its project-file entry) gets one first, where the IDE
// writes it. True when the attributes changed.
bool SetModuleAttribute(std::vector<SourceLine>& attributes, std::string_view name, std::string text, Eol eol) {
    for (SourceLine& line : attributes) {
        // Skips the ten characters of `Attribute `; each line held here must be at least that
        // long, as substr throws beyond the end.
        std::string_view rest = TrimBlanks(std::string_view(line.text).substr(10));
        // The character after the name must be a blank or `=`, so that asking for VB_Name does not
        // match an attribute whose longer name merely starts that way.
        if (StartsWithNoCase(rest, name) && rest.size() > name.size() &&
            (rest[name.size()] == ' ' || rest[name.size()] == '=')) {
            // An identical line reports no change, which keeps SetAttribute from marking the
            // component dirty for nothing.
            if (line.text == text) return false;
            line.text = std::move(text);
            return true;
        }
    }
    const auto place = EqualsNoCase(name, "VB_Name") ? attributes.begin() : attributes.end();
    attributes.insert(place, {std::move(text), eol});
    return true;
}

// Key and value of an `Attribute VB_Ext_KEY = "Key" ,"Value"` line.
std::optional<std::pair<std::string, std::string>> ExtKey(std::string_view line) {
    std::string_view rest = TrimBlanks(line.substr(std::string_view("Attribute ").size()));
    // Attribute names compare without case, while ReadProperty and WriteProperty compare the key
    // inside the quotes exactly.
    if (!StartsWithNoCase(rest, "VB_Ext_KEY")) return std::nullopt;
    size_t at = rest.find('=');
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
    auto key = ReadQuoted(rest, at);
    if (!key) return std::nullopt;
    // The search starts behind the closing quote of the key, so a comma inside the key, as in
    // `"a,b" ,"c"`, is not taken for the separator.
    at = rest.find(',', at);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
    auto value = ReadQuoted(rest, at);
    if (!value) return std::nullopt;
    return std::make_pair(*key, *value);
}

}  // namespace

// Another component, the project itself or one of its libraries already has the name.
bool VBComponent::NameTaken(VBProject& project, std::string_view name) const {
    // Names compare without case here. The component itself is skipped in the loop below, which
    // lets SetName change only the case of a name, form1 to Form1.
    if (EqualsNoCase(project.Name(), name)) return true;
    for (const auto& other : project.VBComponents())
        if (other.get() != this && EqualsNoCase(other->Name(), name)) return true;
    for (const auto& reference : project.References())
        if (EqualsNoCase(reference->Name(), name)) return true;
    return false;
}

// The constructor is public so that make_shared can call it, but the private tag type keeps
// creation inside the class. Components are thus owned by a shared_ptr, which shared_from_this in
// Activate needs.
VBComponent::VBComponent(Private, VBProject* project, ComponentType type) : project_(project), type_(type) {}

// The code module holds a plain pointer to this component and may outlive it, since CodeModule()
// hands out shared ownership; it has to be detached first.
VBComponent::~VBComponent() {
    if (codeModule_) codeModule_->Detach();
}

// MDI forms share `.frm` with forms, and UserForms share `.dsr` with other designers, so the
// extension alone does not settle the type; Adopt does that from the description.
std::string_view VBComponent::Extension(ComponentType type) {
    switch (type) {
        case ComponentType::StdModule: return ".bas";
        case ComponentType::ClassModule: return ".cls";
        case ComponentType::VBForm:
        case ComponentType::VBMDIForm: return ".frm";
        case ComponentType::UserControl: return ".ctl";
        case ComponentType::PropPage: return ".pag";
        case ComponentType::DocObject: return ".dob";
        case ComponentType::MSForm:
        case ComponentType::ActiveXDesigner: return ".dsr";
        case ComponentType::ResFile: return ".res";
        case ComponentType::RelatedDocument: break;
    }
    return {};
}

// The key before `=` in the project-file entry, with EntryValue giving the text after it. A
// related document takes the fallback at the end.
std::string_view VBComponent::EntryKey(ComponentType type) {
    switch (type) {
        case ComponentType::StdModule: return "Module";
        case ComponentType::ClassModule: return "Class";
        case ComponentType::VBForm:
        case ComponentType::VBMDIForm: return "Form";
        case ComponentType::UserControl: return "UserControl";
        case ComponentType::PropPage: return "PropertyPage";
        case ComponentType::DocObject: return "UserDocument";
        case ComponentType::MSForm:
        case ComponentType::ActiveXDesigner: return "Designer";
        case ComponentType::ResFile: return "ResFile32";
        case ComponentType::RelatedDocument: break;
    }
    return "RelatedDoc";
}

// The kind of file passed along with each write. Companions do not come through here; the save
// code gives them FileType::Frx itself.
FileType VBComponent::FileTypeOf(ComponentType type) {
    switch (type) {
        case ComponentType::StdModule: return FileType::Module;
        case ComponentType::ClassModule: return FileType::Class;
        case ComponentType::VBForm:
        case ComponentType::VBMDIForm: return FileType::Form;
        case ComponentType::UserControl: return FileType::UserControl;
        case ComponentType::PropPage: return FileType::PropertyPage;
        case ComponentType::DocObject: return FileType::DocObject;
        case ComponentType::MSForm:
        case ComponentType::ActiveXDesigner: return FileType::Designers;
        case ComponentType::ResFile: return FileType::Res;
        case ComponentType::RelatedDocument: break;
    }
    return FileType::Binary;
}

// Serves also as the class name that Create puts in place of {class}, so changing the UserControl,
// PropPage or DocObject entry changes the `Begin VB.` line of new components. Types that Create
// cannot make have no base name.
std::string_view VBComponent::DefaultBaseName(ComponentType type) {
    switch (type) {
        case ComponentType::StdModule: return "Module";
        case ComponentType::ClassModule: return "Class";
        case ComponentType::VBForm: return "Form";
        case ComponentType::VBMDIForm: return "MDIForm";
        case ComponentType::UserControl: return "UserControl";
        case ComponentType::PropPage: return "PropertyPage";
        case ComponentType::DocObject: return "UserDocument";
        default: break;
    }
    return {};
}

// Returns a component in every outcome it handles: when the file is missing or does not parse,
// loaded_ stays false and loadError_ holds the reason, so the project can keep the entry.
std::shared_ptr<VBComponent> VBComponent::Load(VBProject* project, ComponentType type,
                                               const std::string& entryName, const fs::path& file) {
    auto component = std::make_shared<VBComponent>(Private{}, project, type);
    component->file_ = file;
    // A provisional name, from the entry or else the file's stem; Adopt replaces it when the
    // source names itself.
    component->name_ = entryName.empty() ? file.stem().string() : entryName;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        component->loadError_ = "File not found: " + vb::Utf8ToAnsi(file.string());
        return component;
    }
    // A resource file or related document is not read at all: being present is enough to count as
    // loaded.
    if (!HasCode(type)) {
        component->loaded_ = true;
        return component;
    }
    std::string error;
    std::optional<ComponentSource> source;
    // A standard module without its VB_Name line takes the name its entry gives, as in the IDE.
    const bool mayBeUnnamed = type == ComponentType::StdModule && !entryName.empty();
    try {
        // A form and its companion are read as one: never one save's form with another's companion.
        const fs::path companion = CompanionOf(file).empty() ? fs::path() : component->CompanionPath();
        VBProject::FormFiles files = project->ReadFormFiles(file, companion);
        if (files.companion) {
            // Kept together with its path because CompanionAsRead answers only for that path, and
            // PrepareSave writes these bytes again only while the path is still the component's
            // companion.
            component->companionAsRead_ = std::move(files.companion);
            component->companionAsReadPath_ = companion;
        }
        source = ComponentSource::ParseLeavingCode(std::move(files.form), error, mayBeUnnamed);
    } catch (const vb::Error& e) {
        // A read failure joins the parse failure below: `source` stays empty and the error's text
        // becomes part of loadError_.
        error = e.Description();
    }
    if (!source) {
        component->loadError_ = "'" + vb::Utf8ToAnsi(file.string()) + "' could not be loaded: " + error;
        return component;
    }
    component->Adopt(std::move(*source));
    return component;
}

// Detaches the module before letting go of it, since someone else may still hold it. With loaded_
// false, Designer makes no new designer and NeedsSave stays false, so the emptied description
// cannot reach the file.
void VBComponent::LeaveUnloaded(const std::string& reason) {
    if (codeModule_) codeModule_->Detach();
    codeModule_.reset();
    designer_.reset();
    header_.clear();
    attributes_.clear();
    loaded_ = false;
    loadError_ = "'" + vb::Utf8ToAnsi(file_.string()) + "' could not be loaded: " + reason;
}

std::shared_ptr<VBComponent> VBComponent::Create(VBProject* project, ComponentType type, const std::string& name) {
    std::string text(StartingText(type));
    // Types with an empty starting text cannot be created here: UserForms, ActiveX designers,
    // resource files and related documents.
    if (text.empty()) vb::Raise(vb::err::InvalidProcedureCall);
    // {class} is filled before {name}, so the text of the given name is never searched for
    // {class}.
    ReplaceAll(text, "{class}", DefaultBaseName(type));
    ReplaceAll(text, "{name}", name);
    std::string error;
    auto component = std::make_shared<VBComponent>(Private{}, project, type);
    // A starting text has to parse, as the result is used without a check. Adopt then takes the
    // name from the VB_Name line just filled in.
    component->Adopt(*ComponentSource::Parse(std::move(text), error));
    // Dirty from the start, yet NeedsSave stays false until AssignFile or SetFilePath gives the
    // component a file.
    component->dirty_ = true;
    component->isNew_ = true;
    return component;
}

void VBComponent::Adopt(ComponentSource source) {
    // A module read without a VB_Name line keeps the name it was loaded under.
    if (std::string named = source.Name(); !named.empty()) name_ = std::move(named);
    header_ = std::move(source.header);
    attributes_ = std::move(source.attributes);
    eol_ = source.eol;
    // An unsplit source passes its whole bytes and the offset where the code begins, leaving the
    // division into lines to the code module; otherwise the lines already split go along with the
    // bytes.
    codeModule_ = source.codeUnsplit
                      ? std::make_shared<vbide::CodeModule>(std::move(source.bytes), source.codeStart, eol_, this)
                      : std::make_shared<vbide::CodeModule>(std::move(source.bytes), std::move(source.code), eol_, this);
    loaded_ = true;
    // The description tells an MDI form from a form and a UserForm from other designers.
    if (type_ == ComponentType::VBForm && header_.find("Begin VB.MDIForm ") != std::string::npos)
        type_ = ComponentType::VBMDIForm;
    // Neither retyping affects the file or its entry: both types of each pair have the same
    // extension, entry key and file type.
    if (type_ == ComponentType::ActiveXDesigner &&
        header_.find("{C62A69F0-16DC-11CE-9E98-00AA00574A4F}") != std::string::npos)
        type_ = ComponentType::MSForm;
}

VBE* VBComponent::VBE() const { return project_ ? project_->VBE() : nullptr; }

void VBComponent::SetName(const std::string& name) {
    // The comparison is exact, so a change of case alone still goes through and rewrites the name.
    if (name == name_) return;
    if (!IsValidVBName(name)) vb::Raise(vb::err::InvalidPropertyValue);
    // All checks come before the first change, so a refused name leaves the component as it was.
    if (project_ && NameTaken(*project_, name))
        err::RaiseNameConflict();
    std::string oldName = name_;
    name_ = name;
    if (loaded_ && HasCode(type_)) {
        // Adds the VB_Name line when the module was read without one; from then on the file
        // carries its own name.
        SetAttribute("VB_Name", "Attribute VB_Name = " + Quoted(name));
        RenameInDescription(oldName, name);
    }
    // Told last, when name_, the attribute and the description already agree, with the old name
    // passed along because the component no longer has it.
    if (project_) project_->ComponentRenamed(*this, oldName);
}

void VBComponent::RenameInDescription(const std::string& oldName, const std::string& newName) {
    // Takes pending designer edits first. Otherwise the ReloadDesigner below would feed the
    // designer older text and those edits would be lost.
    SyncDescription();
    // The top `Begin <class> <name>` line names the form; the rest of the line stays as it is.
    size_t begin = header_.find("\nBegin ");
    if (begin == std::string::npos) return;
    // Skips the seven characters of `\nBegin `. In `VERSION 5.00\r\nBegin VB.Form Form1 \r\n` the
    // match is at 13, the class starts at 20, the name at 28, and nameEnd is 33. A class module's
    // `BEGIN` does not match, as the search respects case.
    size_t classStart = begin + 7;
    size_t nameStart = header_.find(' ', classStart);
    if (nameStart == std::string::npos) return;
    ++nameStart;
    size_t nameEnd = header_.find_first_of(" \r\n", nameStart);
    // A top line that carries some other name is left alone rather than overwritten.
    if (nameEnd == std::string::npos || !EqualsNoCase(header_.substr(nameStart, nameEnd - nameStart), oldName)) return;
    header_.replace(nameStart, nameEnd - nameStart, newName);
    dirty_ = true;
    ReloadDesigner();
}

// A new component without a file is not counted here even though it is dirty, and Save then
// reports success without writing.
bool VBComponent::NeedsSave() const { return loaded_ && codeModule_ && !file_.empty() && IsDirty(); }

// A form's companion goes with it: written first when records were stored in it, else kept as
// read, so that a form another program saved meanwhile is overwritten whole, never its .frm alone.
ComponentSave VBComponent::PrepareSave() {
    ComponentSave save;
    auto form = std::dynamic_pointer_cast<VBForm>(designer_);
    // A designer that was never opened leaves `form` null, so such a component takes the branch
    // that repeats the companion as read.
    if (form && form->CompanionChanged()) {
        fs::path target = CompanionPath();
        if (target.empty()) target = file_.parent_path() / form->CompanionFileSystemName();
        // Written compactly, as the IDE writes it: what no line points at any more is left out.
        // The lines follow their records when both files are written, and only then.
        std::vector<std::shared_ptr<FormObject>> nodes = form->AllNodes();
        // The form's own node is put in front of the others because its properties can point at
        // companion records too.
        nodes.insert(nodes.begin(), form->FormControl()->Node());
        auto compacted = CompanionRecords::Compact(nodes, form->CompanionFileName(), FrxFile(form->CompanionBytes()));
        // Must exist before Serialize runs below, so that the form's text is written with the
        // places its records have in the compacted bytes. When Compact gives nothing, no lines
        // move and the companion's bytes go out as they are.
        save.moved = std::make_unique<MovedRecordLines>(*form, compacted ? compacted->values : decltype(compacted->values){});
        // The companion has to stay the first file in the list: Saved reads its bytes from the
        // front.
        save.files.push_back({target, compacted ? std::move(compacted->bytes) : form->CompanionBytes(), FileType::Frx, isNew_});
        save.companion = target;
    } else if (companionAsRead_ && companionAsReadPath_ == CompanionPath()) {
        save.files.push_back({companionAsReadPath_, *companionAsRead_, FileType::Frx, false, true});
    }
    save.files.push_back({file_, Serialize(), FileTypeOf(type_), isNew_});
    return save;
}

void VBComponent::Saved(ComponentSave& save) {
    // Called only after the files were written; a save that is dropped without it does not keep
    // the moved lines.
    if (save.moved) save.moved->Keep();
    if (!save.companion.empty()) {
        // What the form reads from now on is what this save wrote, not what the file may hold later.
        companionAsRead_ = save.files.front().bytes;
        companionAsReadPath_ = save.companion;
        std::dynamic_pointer_cast<VBForm>(designer_)->CompanionSaved(save.companion);
    }
    // Comes after the designer has been told of the save. Should that mark the description stale,
    // SyncDescription still compares the text before it sets dirty_ again.
    MarkClean();
    isNew_ = false;
}

bool VBComponent::Save() {
    // Nothing to write counts as success, so false means only that the write was refused.
    if (!NeedsSave()) return true;
    return SaveWhole();
}

bool VBComponent::SaveWhole() {
    ComponentSave save = PrepareSave();
    // On a refusal the function leaves before Saved, so dirty_, isNew_ and the remembered
    // companion stay and a later save can try again.
    if (!project_->WriteFiles(save.files)) return false;
    Saved(save);
    return true;
}

fs::path VBComponent::CompanionFor(const fs::path& file) {
    // Goes through Designer(), which makes the designer if needed, because only the form knows
    // whether it has a companion.
    return CompanionBeside(std::dynamic_pointer_cast<VBForm>(Designer()).get(), file);
}

std::optional<std::string> VBComponent::CompanionAsRead(const fs::path& path) const {
    // Compares normalized paths without touching the disk, so `a/./b.frx` and `a/b.frx` are the
    // same companion.
    if (!companionAsRead_ || path.lexically_normal() != companionAsReadPath_.lexically_normal()) return std::nullopt;
    return companionAsRead_;
}

void VBComponent::ReloadDesigner() {
    auto form = std::dynamic_pointer_cast<VBForm>(designer_);
    // Without a designer there is nothing to refresh; one made later starts from the current
    // header_.
    if (!form) return;
    form->Reload(header_);
    // A copy made from a template still reads its records from the template's companion, so the
    // path is given again after each reload until the copy has a file.
    if (!templateCompanion_.empty()) form->SetCompanionPath(templateCompanion_);
}

void VBComponent::MoveCompanion(const fs::path& file) {
    // The designer has to be obtained before templateCompanion_ is cleared, because Designer()
    // uses that path to give a new form its companion.
    auto form = std::dynamic_pointer_cast<VBForm>(Designer());
    templateCompanion_.clear();
    const fs::path target = CompanionBeside(form.get(), file);
    if (target.empty()) return;
    // Written with the component's save, in the same transaction as its form and the project.
    form->RetargetCompanion(target, false);
}

void VBComponent::SyncDescription() const {
    if (!descriptionStale_) return;
    // const with mutable members, so that questions such as IsDirty and Serialize can take in the
    // designer's text at the moment they need it.
    descriptionStale_ = false;
    auto form = std::dynamic_pointer_cast<VBForm>(designer_);
    if (!form) return;
    std::string text = form->Text();
    // Only a real difference makes the component dirty: a caption changed and then changed back
    // produces the same text and no save.
    if (text == header_) return;
    header_ = std::move(text);
    dirty_ = true;
}

const std::string& VBComponent::DescriptionText() const {
    SyncDescription();
    // Refers to header_ itself, whose text a later sync or rename replaces; copy it to keep it.
    return header_;
}

std::shared_ptr<vbide::Designer> VBComponent::Designer() {
    // Made on first use and then kept. A component that is not loaded gets no new designer.
    if (!loaded_ || designer_) return designer_;
    switch (type_) {
        case ComponentType::VBForm:
        case ComponentType::VBMDIForm:
        case ComponentType::PropPage:
        case ComponentType::UserControl:
        case ComponentType::DocObject: {
            auto form = std::make_shared<VBForm>(header_, this);
            // The template's companion is used only while the component has none of its own on
            // disk.
            if (FileCount() < 2 && !templateCompanion_.empty()) form->SetCompanionPath(templateCompanion_);
            designer_ = form;
            break;
        }
        case ComponentType::MSForm:
        case ComponentType::ActiveXDesigner: designer_ = std::make_shared<vbide::Designer>(); break;
        default: break;
    }
    return designer_;
}

vbide::Window& VBComponent::DesignerWindow() {
    // Created on the first call with the name the component has then, such as `Form1 (Form)`.
    if (!designerWindow_)
        designerWindow_ = std::make_unique<vbide::Window>(VBE(), WindowType::Designer, name_ + " (Form)", "DesignerWindow");
    return *designerWindow_;
}

void VBComponent::SetAttribute(std::string_view name, std::string text) {
    if (SetModuleAttribute(attributes_, name, std::move(text), eol_)) dirty_ = true;
}

std::string VBComponent::ReadProperty(std::string_view key) const {
    // The first line with the key wins, which is also the line WriteProperty replaces, so a value
    // just written is the one read.
    for (const SourceLine& line : attributes_)
        if (auto property = ExtKey(line.text); property && property->first == key) return property->second;
    return {};
}

void VBComponent::WriteProperty(std::string_view key, std::string_view value) {
    if (!loaded_ || !codeModule_) vb::Raise(vb::err::InvalidProcedureCall, "The component is not loaded");
    // For key Tag and value a"b this gives `Attribute VB_Ext_KEY = "Tag" ,"a""b"`. SetAttribute
    // would not do here: it finds lines by attribute name, and all properties share VB_Ext_KEY.
    std::string text = "Attribute VB_Ext_KEY = " + Quoted(key) + " ," + Quoted(value);
    for (SourceLine& line : attributes_) {
        if (auto property = ExtKey(line.text); property && property->first == key) {
            // Compared before the move below, which empties `text`.
            if (line.text != text) dirty_ = true;
            line.text = std::move(text);
            return;
        }
    }
    attributes_.push_back({std::move(text), eol_});
    dirty_ = true;
}

void VBComponent::SetDescriptionText(std::string text) {
    // Also clears the stale flag; left set, it would let the next sync put the designer's text
    // over the one given here.
    SyncDescription();
    if (text == header_) return;
    header_ = std::move(text);
    dirty_ = true;
}

fs::path VBComponent::CompanionOf(const fs::path& file) {
    // Lowercased for the comparison only: `Main.FRM` gives `Main.frx` in the same folder. Nothing
    // looks at the disk, so the result may name a file that does not exist.
    const std::string ext = ToLowerAnsi(file.extension().string());
    const std::string companion = ext == ".frm"   ? ".frx"
                                  : ext == ".ctl" ? ".ctx"
                                  : ext == ".pag" ? ".pgx"
                                  : ext == ".dob" ? ".dox"
                                  : ext == ".dsr" ? ".dsx"
                                                  : "";
    if (companion.empty()) return {};
    return file.parent_path() / (file.stem().string() + companion);
}

fs::path VBComponent::CompanionPath() const {
    const fs::path companion = CompanionOf(file_);
    if (companion.empty()) return {};
    fs::path found = ProjectPath::Resolve(file_.parent_path(), companion.filename().string());
    std::error_code ec;
    // Empty unless the companion exists, so FileCount and FileNames(2) follow the state of the
    // disk at each call.
    return fs::exists(found, ec) ? found : fs::path();
}

std::string VBComponent::FileNames(int index) const {
    if (index == 1) return file_.string();
    if (index == 2 && FileCount() == 2) return CompanionPath().string();
    vb::Raise(vb::err::SubscriptOutOfRange);
}

int VBComponent::FileCount() const { return CompanionPath().empty() ? 1 : 2; }

bool VBComponent::IsDirty() const {
    // Must run before dirty_ is read, since it may set it. Code edits are tracked apart, by the
    // code module.
    SyncDescription();
    return dirty_ || (codeModule_ && codeModule_->Changed());
}

void VBComponent::Activate() {
    // Does nothing once Detach has cut the component from its project, as VBE() is then null.
    if (vbide::VBE* vbe = VBE()) vbe->ActivateComponent(shared_from_this());
}

std::string VBComponent::Serialize() const {
    SyncDescription();
    return SerializeWith(header_, attributes_);
}

// Puts the parts back in file order: description, attributes, code. Header and attributes are
// parameters so that SaveAs and SaveCopyAs can write altered ones without touching the component's
// own.
std::string VBComponent::SerializeWith(const std::string& header, const std::vector<SourceLine>& attributes) const {
    std::string out;
    LineWriter writer(out, eol_);
    writer.Raw(header);
    for (const SourceLine& line : attributes) writer.Line(line);
    if (codeModule_) codeModule_->Write(writer);
    return out;
}

void VBComponent::MarkClean() {
    dirty_ = false;
    if (codeModule_) codeModule_->ClearChanged();
}


void VBComponent::SaveAs(const std::string& fileName) {
    if (!project_) vb::Raise(vb::err::ObjectVariableNotSet);
    if (!loaded_ || !codeModule_)
        vb::Raise(vb::err::PathFileAccessError, "'" + name_ + "' is not loaded and cannot be saved");
    fs::path target = ProjectPath::Resolve(project_->Folder(), fileName);
    // Saving to the same file writes even when nothing changed, unlike Save.
    if (target == file_) {
        SaveWhole();
        return;
    }
    // Elsewhere: the companion goes beside the new file under its name, the description points
    // there, and both are written in one save.
    auto form = std::dynamic_pointer_cast<VBForm>(Designer());
    const fs::path companion = CompanionBeside(form.get(), target);
    SyncDescription();
    const std::string header =
        companion.empty() ? header_ : form->CopyText(form->FormControl()->Name(), companion.filename().string());
    // Nothing of the component has changed up to here apart from taking in the designer's text, so
    // a refused write leaves it with its old file.
    if (!WriteTo(target, companion, header, attributes_)) return;
    templateCompanion_.clear();
    if (!companion.empty()) form->RetargetCompanion(companion);
    // Retargeting the companion changes the description; it is taken in now so that MarkClean
    // covers it, otherwise the component would look dirty right after being saved.
    SyncDescription();
    MarkClean();
    // file_ is not assigned here; the project receives the new path along with the component.
    project_->ComponentFileChanged(*this, target);
}

void VBComponent::SaveCopyAs(const std::string& fileName, const std::string& name) {
    if (!project_) vb::Raise(vb::err::ObjectVariableNotSet);
    if (!loaded_ || !codeModule_)
        vb::Raise(vb::err::PathFileAccessError, "'" + name_ + "' is not loaded and cannot be copied");
    if (!IsValidVBName(name)) vb::Raise(vb::err::InvalidPropertyValue, "'" + name + "' is not a valid name");
    const fs::path target = ProjectPath::Resolve(project_->Folder(), fileName);
    auto form = std::dynamic_pointer_cast<VBForm>(Designer());
    const fs::path companion = CompanionBeside(form.get(), target);
    std::error_code ec;
    // Checks both own files against both targets. `equivalent` asks whether two paths reach the
    // same file, so another spelling or a link is caught too, and with `ec` a target that does not
    // exist yet simply compares as false.
    for (const fs::path& own : {file_, CompanionPath()})
        if (!own.empty() && (fs::equivalent(own, target, ec) || (!companion.empty() && fs::equivalent(own, companion, ec))))
            vb::Raise(vb::err::PathFileAccessError, "A copy cannot overwrite the files of '" + name_ + "'");
    SyncDescription();
    std::string header = header_;
    if (form) header = form->CopyText(name, companion.filename().string());
    std::vector<SourceLine> attributes = attributes_;
    // Works on the local copy of the lines; a module read without VB_Name gets the line in the
    // copy but not in itself.
    SetModuleAttribute(attributes, "VB_Name", "Attribute VB_Name = " + Quoted(name), eol_);
    WriteTo(target, companion, header, attributes);
}

fs::path VBComponent::CompanionBeside(VBForm* form, const fs::path& file) {
    if (!form || !form->HasCompanion()) return {};
    // Stem from `file`, extension from the form's present companion: for `New.frm` and a companion
    // `Old.frx` the result is `New.frx`.
    return file.parent_path() / (file.stem().string() + fs::path(form->CompanionFileSystemName()).extension().string());
}

bool VBComponent::WriteTo(const fs::path& target, const fs::path& companion, const std::string& header,
                          const std::vector<SourceLine>& attributes) {
    std::vector<VBProject::FileWrite> files;
    if (!companion.empty())
        files.push_back({companion, std::dynamic_pointer_cast<VBForm>(designer_)->CompanionBytes(), FileType::Frx});
    files.push_back({target, SerializeWith(header, attributes), FileTypeOf(type_)});
    return project_->WriteFiles(files);
}

void VBComponent::SetFilePath(fs::path file) { file_ = std::move(file); }

void VBComponent::SetEntry(std::optional<ProjectFile::Line> line, std::string entryPath) {
    entry_ = line;
    entryPath_ = std::move(entryPath);
}

std::string VBComponent::EntryValue() const {
    // Modules and classes carry their name in the entry, as in `Module1; Module1.bas`, so a rename
    // changes this text; other types write the path alone, quoted for a resource file.
    if (type_ == ComponentType::StdModule || type_ == ComponentType::ClassModule) return name_ + "; " + entryPath_;
    if (type_ == ComponentType::ResFile) return "\"" + entryPath_ + "\"";
    return entryPath_;
}

void VBComponent::BecomeCopy(const std::string& name) {
    // Has to come before file_ is cleared, as CompanionPath is derived from it, and before the
    // rename, whose designer reload uses the template's path.
    templateCompanion_ = CompanionPath();
    std::string oldName = name_;
    name_ = name;
    if (!EqualsNoCase(oldName, name)) {
        SetAttribute("VB_Name", "Attribute VB_Name = " + Quoted(name));
        RenameInDescription(oldName, name);
    }
    // With no file, NeedsSave is false, so the copy cannot be written over its template;
    // AssignFile gives it a file of its own.
    file_.clear();
    entry_.reset();
    dirty_ = true;
    isNew_ = true;
}

void VBComponent::AssignFile(fs::path file) {
    // Runs while file_ is still empty. Were it set first, a companion already lying beside the new
    // file would make FileCount 2, and Designer() would pass over the template's companion.
    if (!templateCompanion_.empty()) MoveCompanion(file);
    file_ = std::move(file);
    dirty_ = true;
}

void VBComponent::Detach() {
    // From here on VBE() gives null and SaveAs raises an error. The entry goes too, since it
    // refers to a line in that project's file.
    project_ = nullptr;
    entry_.reset();
}

}  // namespace vbide
