Attribute VB_Name = "modFiles"
Option Explicit

Private Declare Function GetTickCount Lib "kernel32" () As Long

Public Function FileExists(ByVal sPath As String) As Boolean
    On Error Resume Next
    FileExists = (GetAttr(sPath) And vbDirectory) = 0
End Function

Public Sub TextToFile(ByVal sPath As String, ByVal sText As String)
    Dim iFile As Integer
    iFile = FreeFile
    Open sPath For Output As #iFile
    Print #iFile, sText
    Close #iFile
End Sub
