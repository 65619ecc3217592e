#pragma once
// The statement that calls a procedure, built from its declaration: what a member dragged from
// the Procedures tab becomes in a code pane.
//
//   Private Sub ListFill(ByVal sFilter As String, lMax As Long)   Call ListFill(sFilter, lMax)
//   Friend Function Total(a, ByRef b As Long) As Currency         curTotal = Total(a, b)
//   Public Property Get Count() As Long                           lCount = Count()
//   Public Property Let Caption(ByVal sText As String)            Caption = sText
//   Public Property Set Item(i As Long, ByVal oItem As Object)    Set Item(i) = oItem
//
// The declaration is the logical line (continuations joined); a trailing comment is cut, and so
// are the statements after it of a procedure written on one line. The
// scope words and Static are taken off only as whole leading words, and so are ByVal, ByRef,
// Optional and ParamArray in each parameter; a default value and an array's "()" are dropped.
// The result type is read after the parameter list's ")" ("Variant" when none is given, the
// type of a suffix character such as $ when the name carries one); the result variable is the
// one the naming convention in force gives that type and the member's name. A Property Let or
// Set assigns its last parameter, so a write-only member is never read.
//
// A result of an object type is assigned with Set (`Set colItems = Items()`): without it VB
// would assign the object's default value. Object types are Object, IUnknown, IDispatch, the
// classes of VB's own libraries (Collection, StdPicture, Form ...), a class named with its
// library ("ADODB.Recordset", not an "...Enum" nor an "OLE_..." alias of a value type), a name
// formed as COM names interfaces (IEnumVARIANT, _Recordset), and what the caller tells: the
// project's own classes, forms and controls, and the classes its referenced libraries register.
#include <functional>
#include <string>

namespace qv {

class CallStatement {
public:
    using TypeTest = std::function<bool(const std::string& typeName)>;
    // "" for a line that declares no Sub, Function or Property. `isProjectClass` says whether a
    // type is a class, form or other designer of the project, or a class of a library it references.
    static std::string Create(const std::string& declaration, const TypeTest& isProjectClass = {});
    static bool IsObjectType(const std::string& typeName, const TypeTest& isProjectClass = {});
};

}  // namespace qv
