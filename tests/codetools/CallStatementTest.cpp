// The call statement a dragged member becomes, under the settings database's default naming
// convention.
#include <gtest/gtest.h>

#include "codetools/CallStatement.h"
#include "datasource/DataSourceFixture.h"

namespace {

struct CallCase {
    const char* declaration;
    const char* statement;
};

const CallCase kCallCases[] = {
    // The five the tab was specified with.
    {"Private Sub ListFill(ByVal sFilter As String, lMax As Long)", "Call ListFill(sFilter, lMax)"},
    {"Public Sub Clear()", "Call Clear()"},
    {"Friend Function Total(a, ByRef b As Long) As Currency", "curTotal = Total(a, b)"},
    {"Public Function Describe()", "vDescribe = Describe()"},
    {"Public Property Get Count() As Long", "lCount = Count()"},
    // Scope, Static and passing words only as whole leading words.
    {"Sub Mark(ByVal bIsPublic As Boolean, ByRef vByValue)", "Call Mark(bIsPublic, vByValue)"},
    {"Private Static Function Staticky() As String", "sStaticky = Staticky()"},
    {"Sub Many(Optional ByVal n As Long = 3, ParamArray aRest() As Variant)", "Call Many(n, aRest)"},
    // Types: after the list's ")", from a suffix character, of an array result.
    {"Function Pad(s As String, Optional sFill As String = \"A\") As Integer", "iPad = Pad(s, sFill)"},
    {"Function Total$(ByVal a As Long)", "sTotal = Total$(a)"},
    {"Function Rows(ByVal n As Long) As Long()", "lRows = Rows(n)"},
    {"Function Untyped(a As Long)", "vUntyped = Untyped(a)"},
    // A comment, a literal holding an apostrophe or parentheses.
    {"Sub Note(s As String) ' call it \"(x)\"", "Call Note(s)"},
    // The writing side of properties.
    {"Public Property Let Caption(ByVal sText As String)", "Caption = sText"},
    {"Public Property Let Item(ByVal i As Long, ByVal vValue As Variant)", "Item(i) = vValue"},
    {"Public Property Set Owner(ByVal oValue As Object)", "Set Owner = oValue"},
    // Not a procedure.
    {"Public Event Changed(ByVal Index As Long)", ""},
    {"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", ""},
};

class CallStatementTest : public qvtest::NamingFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallStatementTest, FromTheDeclaration) {
    EXPECT_EQ(qv::CallStatement::Create(GetParam().declaration), GetParam().statement) << GetParam().declaration;
}

INSTANTIATE_TEST_SUITE_P(Procedures, CallStatementTest, ::testing::ValuesIn(kCallCases));

// Results of an object type are assigned with Set; value types, Enums and Types of the project
// are not. The project here holds the class clsOrder and the form frmMain.
const CallCase kObjectResultCases[] = {
    {"Public Function Shape() As Object", "Set oShape = Shape()"},
    {"Public Function Items() As Collection", "Set colItems = Items()"},
    {"Public Property Get Main() As frmMain", "Set vMain = Main()"},
    {"Public Function NewOrder(ByVal lID As Long) As clsOrder", "Set vNewOrder = NewOrder(lID)"},
    {"Public Function Logo(Optional ByVal sFile As String) As StdPicture", "Set vLogo = Logo(sFile)"},
    {"Public Function Orders() As ADODB.Recordset", "Set vOrders = Orders()"},
    {"Public Function Kind() As ADODB.CursorTypeEnum", "vKind = Kind()"},
    {"Public Function Point() As tPoint", "vPoint = Point()"},
    {"Public Function Answer() As VbMsgBoxResult", "vAnswer = Answer()"},
    {"Public Function Count() As Long", "lCount = Count()"},
    // Interfaces are objects; a library's alias of a value type is not.
    {"Public Function NewEnum() As IUnknown", "Set vNewEnum = NewEnum()"},
    {"Public Function Host() As stdole.IDispatch", "Set vHost = Host()"},
    {"Friend Function Walker() As IEnumVARIANT", "Set vWalker = Walker()"},
    {"Public Function Inner() As _Connection", "Set vInner = Inner()"},
    {"Public Property Get BackColor() As OLE_COLOR", "vBackColor = BackColor()"},
    {"Public Property Get ForeColor() As stdole.OLE_COLOR", "vForeColor = ForeColor()"},
    {"Public Function Address() As IPAddress", "vAddress = Address()"},
    // A procedure written on one line: its result type ends at the statement's ":".
    {"Public Function Clone() As Object: End Function", "Set oClone = Clone()"},
    {"Public Property Get Owner() As clsOrder: End Property", "Set vOwner = Owner()"},
    {"Public Function Items() As Collection:Set Items = mCol:End Function", "Set colItems = Items()"},
    {"Public Function Find(Optional ByVal s As String = \"a: b\") As Object: End Function", "Set oFind = Find(s)"},
    {"Public Property Get Count() As Long: Count = mCount: End Property", "lCount = Count()"},
    {"Public Function Caption$(): Caption = \"x\": End Function", "sCaption = Caption$()"},
    {"Public Sub Reset(): mCount = 0: End Sub", "Call Reset()"},
};

class ObjectResultTest : public qvtest::NamingFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(ObjectResultTest, IsAssignedWithSet) {
    auto isProjectClass = [](const std::string& type) { return type == "clsOrder" || type == "frmMain"; };
    EXPECT_EQ(qv::CallStatement::Create(GetParam().declaration, isProjectClass), GetParam().statement)
        << GetParam().declaration;
}

INSTANTIATE_TEST_SUITE_P(Procedures, ObjectResultTest, ::testing::ValuesIn(kObjectResultCases));

}  // namespace
