VERSION 5.00
Begin VB.Form frmCustomer 
   Caption         =   "Customer"
   ClientHeight    =   2385
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   2385
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.Image imgLogo 
      Height          =   480
      Left            =   240
      Picture         =   "frmCustomer.frx":0000
      Top             =   720
      Width           =   480
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3360
      TabIndex        =   2
      Top             =   1800
      Width           =   1095
   End
   Begin VB.TextBox txtName 
      Height          =   285
      Left            =   1320
      TabIndex        =   1
      Top             =   240
      Width           =   3135
   End
   Begin VB.Label lblName 
      Caption         =   "Name:"
      Height          =   255
      Left            =   240
      TabIndex        =   0
      Top             =   270
      Width           =   975
   End
   Begin VB.Frame fraAddress 
      Caption         =   "Address"
      Height          =   1095
      Left            =   1320
      TabIndex        =   3
      Top             =   600
      Width           =   1935
      Begin VB.TextBox txtLine 
         Height          =   285
         Index           =   1
         Left            =   120
         TabIndex        =   5
         Top             =   660
         Width           =   1695
      End
      Begin VB.TextBox txtLine 
         Height          =   285
         Index           =   0
         Left            =   120
         TabIndex        =   4
         Top             =   300
         Width           =   1695
      End
   End
   Begin VB.Frame fraKind 
      Caption         =   "Kind"
      Height          =   975
      Left            =   3360
      TabIndex        =   6
      Top             =   600
      Width           =   1215
      Begin VB.OptionButton optTrade 
         Caption         =   "Trade"
         Height          =   255
         Left            =   120
         TabIndex        =   8
         Top             =   600
         Width           =   975
      End
      Begin VB.OptionButton optRetail 
         Caption         =   "Retail"
         Height          =   255
         Left            =   120
         TabIndex        =   7
         Top             =   300
         Value           =   -1  'True
         Width           =   975
      End
   End
   Begin Sample.ctlBadge ctlBadge1 
      Height          =   375
      Left            =   240
      TabIndex        =   9
      Top             =   1800
      Width           =   1815
   End
End
Attribute VB_Name = "frmCustomer"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdOK_Click()
    Unload Me
End Sub
