VERSION 5.00
Begin VB.UserControl ctlBadge 
   ClientHeight    =   375
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   1815
   ScaleHeight     =   375
   ScaleWidth      =   1815
   Begin VB.Label lblBadge 
      Alignment       =   2  'Center
      Caption         =   "Customer"
      Height          =   255
      Left            =   60
      TabIndex        =   0
      Top             =   60
      Width           =   1695
   End
End
Attribute VB_Name = "ctlBadge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit

'The caption the badge shows.
Public Property Get Caption() As String
    Caption = lblBadge.Caption
End Property

Public Property Let Caption(ByVal sCaption As String)
    lblBadge.Caption = sCaption
    PropertyChanged "Caption"
End Property
