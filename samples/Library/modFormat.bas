Attribute VB_Name = "modFormat"
Option Explicit

' Money with two decimals and the thousands separator.
Public Function FormatMoney(ByVal curAmount As Currency) As String
    FormatMoney = Format$(curAmount, "#,##0.00")
End Function

' A date the way people write it in reports.
Public Function FormatReportDate(ByVal dtValue As Date) As String
    FormatReportDate = Format$(dtValue, "d mmm yyyy")
End Function

Public Function PadLeft(ByVal sText As String, ByVal lWidth As Long) As String
    If Len(sText) >= lWidth Then
        PadLeft = sText
    Else
        PadLeft = Space$(lWidth - Len(sText)) & sText
    End If
End Function
