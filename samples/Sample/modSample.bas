Attribute VB_Name = "modSample"
Option Explicit

' Shared helpers of the sample project.
Public Const APP_TITLE As String = "Customers"

Public Function CustomerCount(ByVal x As Long) As Long
    CustomerCount = x
End Function

Public Sub ShowTitle()
    MsgBox APP_TITLE
End Sub
