#pragma once
// The IDE's enumerations, with the numbers its object model uses.

namespace vbide {

// Kind of a procedure as ProcOfLine, ProcStartLine, ProcBodyLine and ProcCountLines take it.
enum class ProcKind { Proc = 0, Let = 1, Set = 2, Get = 3 };

// Type of a code module member.
enum class MemberType { Method = 1, Property = 2, Variable = 3, Event = 4, Const = 5 };

enum class Scope { Private = 1, Public = 2, Friend = 3 };

enum class ComponentType {
    StdModule = 1,
    ClassModule = 2,
    MSForm = 3,
    ResFile = 4,
    VBForm = 5,
    VBMDIForm = 6,
    PropPage = 7,
    UserControl = 8,
    DocObject = 9,
    RelatedDocument = 10,
    ActiveXDesigner = 11,
};

// Kind of file in the file-control events.
enum class FileType {
    Form = 0,
    Module = 1,
    Class = 2,
    Project = 3,
    Exe = 4,
    Frx = 5,
    Res = 6,
    UserControl = 7,
    PropertyPage = 8,
    DocObject = 9,
    Binary = 10,
    GroupProject = 11,
    Designers = 12,
};

enum class ProjectType { StandardExe = 0, ActiveXExe = 1, ActiveXDll = 2, ActiveXControl = 3 };

enum class ReferenceKind { TypeLib = 0, Project = 1 };

// Other: a window of the IDE that is no window of its object model (the hidden window that owns
// the main window, the command-bar popup window).
enum class WindowType { CodeWindow = 0, Designer = 1, MainWindow = 12, ToolWindow = 15, Other = 99 };

}  // namespace vbide
