VERSION 5.00
Begin VB.Form frmWizardBlue 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Sample Wizard"
   ClientHeight    =   5400
   ClientLeft      =   45
   ClientTop       =   435
   ClientWidth     =   7455
   BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   360
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   497
   ShowInTaskbar   =   0   'False
   StartUpPosition =   2  'CenterScreen
   Begin VB.PictureBox picFooter 
      BorderStyle     =   0  'None
      Height          =   45
      Left            =   0
      ScaleHeight     =   45
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   497
      TabIndex        =   14
      TabStop         =   0   'False
      Top             =   315
      Width           =   497
      Begin VB.CommandButton cmdCancel 
         Cancel          =   -1  'True
         Caption         =   "Cancel"
         Height          =   23
         Left            =   412
         TabIndex        =   17
         Top             =   12
         Width           =   75
      End
      Begin VB.CommandButton cmdNavNext 
         Caption         =   "&Next >"
         Default         =   -1  'True
         Height          =   23
         Left            =   327
         TabIndex        =   16
         Top             =   12
         Width           =   75
      End
      Begin VB.CommandButton cmdNavBack 
         Caption         =   "< &Back"
         Height          =   23
         Left            =   252
         TabIndex        =   15
         Top             =   12
         Width           =   75
      End
   End
   Begin VB.PictureBox picWizard 
      BorderStyle     =   0  'None
      Height          =   253
      Index           =   1
      Left            =   10000
      ScaleHeight     =   253
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   497
      TabIndex        =   13
      TabStop         =   0   'False
      Top             =   60
      Width           =   497
   End
   Begin VB.PictureBox picHeader 
      BackColor       =   &H80000005&
      BorderStyle     =   0  'None
      Height          =   60
      Left            =   10000
      ScaleHeight     =   60
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   497
      TabIndex        =   9
      TabStop         =   0   'False
      Top             =   0
      Width           =   497
      Begin VB.PictureBox picTitleLogo 
         BackColor       =   &H80000005&
         BorderStyle     =   0  'None
         Height          =   49
         Left            =   443
         ScaleHeight     =   49
         ScaleMode       =   3  'Pixel
         ScaleWidth      =   49
         TabIndex        =   12
         TabStop         =   0   'False
         Top             =   5
         Width           =   49
      End
      Begin VB.Label lblSubTitle 
         BackStyle       =   0  'Transparent
         Caption         =   "Sample header subtitle will help a user complete a certain task in the Sample wizard by clarifying the task in some way"
         Height          =   29
         Index           =   1
         Left            =   41
         TabIndex        =   11
         Top             =   25
         Width           =   392
      End
      Begin VB.Label lblTitle 
         BackStyle       =   0  'Transparent
         Caption         =   "Sample Header Title"
         BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
            Name            =   "Tahoma"
            Size            =   8.25
            Charset         =   0
            Weight          =   700
            Underline       =   0   'False
            Italic          =   0   'False
            Strikethrough   =   0   'False
         EndProperty
         Height          =   13
         Index           =   1
         Left            =   22
         TabIndex        =   10
         Top             =   10
         Width           =   353
      End
      Begin VB.Line lneHeader 
         BorderColor     =   &H80000014&
         Index           =   1
         X1              =   0
         X2              =   497
         Y1              =   59
         Y2              =   59
      End
      Begin VB.Line lneHeader 
         BorderColor     =   &H80000010&
         Index           =   0
         X1              =   0
         X2              =   497
         Y1              =   58
         Y2              =   58
      End
   End
   Begin VB.PictureBox picFinish 
      BorderStyle     =   0  'None
      Height          =   313
      Left            =   10000
      ScaleHeight     =   313
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   497
      TabIndex        =   5
      TabStop         =   0   'False
      Top             =   0
      Width           =   497
      Begin VB.PictureBox picWatermark 
         BackColor       =   &H00800000&
         BorderStyle     =   0  'None
         Height          =   313
         Index           =   1
         Left            =   0
         ScaleHeight     =   313
         ScaleMode       =   3  'Pixel
         ScaleWidth      =   164
         TabIndex        =   6
         TabStop         =   0   'False
         Top             =   0
         Width           =   164
         Begin VB.PictureBox picLogoContainer 
            BackColor       =   &H00FFFFFF&
            BorderStyle     =   0  'None
            Height          =   61
            Index           =   1
            Left            =   86
            ScaleHeight     =   61
            ScaleMode       =   3  'Pixel
            ScaleWidth      =   61
            TabIndex        =   7
            TabStop         =   0   'False
            Top             =   17
            Width           =   61
            Begin VB.Image imgLogo 
               Height          =   53
               Index           =   1
               Left            =   4
               Top             =   4
               Width           =   53
            End
         End
      End
      Begin VB.Label lblFinishDescription 
         BackStyle       =   0  'Transparent
         Caption         =   "You have successfully completed the Sample Wizard"
         Height          =   233
         Left            =   174
         TabIndex        =   8
         Top             =   66
         Width           =   281
      End
      Begin VB.Label lblFinishTitle 
         BackStyle       =   0  'Transparent
         Caption         =   "Finishing the Sample Wizard"
         BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
            Name            =   "Tahoma"
            Size            =   12
            Charset         =   0
            Weight          =   700
            Underline       =   0   'False
            Italic          =   0   'False
            Strikethrough   =   0   'False
         EndProperty
         Height          =   41
         Left            =   174
         TabIndex        =   4
         Top             =   14
         Width           =   209
      End
   End
   Begin VB.PictureBox picIntroduction 
      BorderStyle     =   0  'None
      Height          =   313
      Left            =   0
      ScaleHeight     =   313
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   497
      TabIndex        =   0
      TabStop         =   0   'False
      Top             =   0
      Width           =   497
      Begin VB.PictureBox picWatermark 
         BackColor       =   &H00800000&
         BorderStyle     =   0  'None
         Height          =   313
         Index           =   0
         Left            =   0
         ScaleHeight     =   313
         ScaleMode       =   3  'Pixel
         ScaleWidth      =   164
         TabIndex        =   1
         TabStop         =   0   'False
         Top             =   0
         Width           =   164
         Begin VB.PictureBox picLogoContainer 
            BackColor       =   &H00FFFFFF&
            BorderStyle     =   0  'None
            Height          =   61
            Index           =   0
            Left            =   86
            ScaleHeight     =   61
            ScaleMode       =   3  'Pixel
            ScaleWidth      =   61
            TabIndex        =   2
            TabStop         =   0   'False
            Top             =   17
            Width           =   61
            Begin VB.Image imgLogo 
               Height          =   53
               Index           =   0
               Left            =   4
               Top             =   4
               Width           =   53
            End
         End
      End
      Begin VB.Label lblIntroductionDescription 
         BackStyle       =   0  'Transparent
         Caption         =   "This wizard will guide you through the installation of the Sample product."
         Height          =   233
         Left            =   174
         TabIndex        =   3
         Top             =   66
         Width           =   281
      End
      Begin VB.Label lblIntroductionTitle 
         BackStyle       =   0  'Transparent
         Caption         =   "Welcome to the Sample Wizard"
         BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
            Name            =   "Tahoma"
            Size            =   12
            Charset         =   0
            Weight          =   700
            Underline       =   0   'False
            Italic          =   0   'False
            Strikethrough   =   0   'False
         EndProperty
         Height          =   41
         Left            =   174
         TabIndex        =   18
         Top             =   14
         Width           =   209
      End
   End
   Begin VB.Line lneFooter 
      BorderColor     =   &H80000014&
      Index           =   1
      X1              =   0
      X2              =   497
      Y1              =   314
      Y2              =   314
   End
   Begin VB.Line lneFooter 
      BorderColor     =   &H80000010&
      Index           =   0
      X1              =   0
      X2              =   497
      Y1              =   313
      Y2              =   313
   End
End
Attribute VB_Name = "frmWizardBlue"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Attribute VB_Ext_KEY = "WizardManager" ,"Sample"
Option Explicit

Private Const WIZARD_STEPS = 1	'Number of steps in the wizard

'The page shown: -1 the introduction, -2 the finish page, n step n
Private miCurrentStep As Integer

Private Sub Form_Load()
    Dim sShowIntro As String

    sShowIntro = GetSetting(App.Title, "Settings", "ShowIntroduction", "Yes")
    If sShowIntro = "No" Then
        WizardShowStep 1
    Else
        WizardShowStep -1
    End If
End Sub

Private Sub cmdNavBack_Click()
    Select Case miCurrentStep
        Case -2
            WizardShowStep WIZARD_STEPS
        Case 1
            WizardShowStep -1
        Case Is > 1
            WizardShowStep miCurrentStep - 1
    End Select
End Sub

Private Sub cmdNavNext_Click()
    Select Case miCurrentStep
        Case -1
            WizardShowStep 1
        Case -2
            Unload Me
        Case Is >= WIZARD_STEPS
            WizardShowStep -2
        Case Else
            WizardShowStep miCurrentStep + 1
    End Select
End Sub

Private Sub cmdCancel_Click()
    Unload Me
End Sub

'Shows one page: -1 the introduction, -2 the finish page, n step n with its header labels.
'Every other page and header label is moved off the form, to Left 10000.
Private Sub WizardShowStep(iStep%)
    Dim iIndex As Integer
    Dim ctlTemp As Control
    Dim ctlContainer As Object
    Dim tabWizard As Control

    For Each ctlTemp In Controls
        Set ctlContainer = ctlTemp.Container
        If ctlContainer Is picHeader Then
            If TypeOf ctlTemp Is Label Then ctlTemp.Left = 10000
        ElseIf ctlContainer Is Me Then
            If TypeOf ctlTemp Is PictureBox Then
                If Not ctlTemp Is picFooter Then ctlTemp.Left = 10000
            End If
        End If
    Next

    Select Case iStep
        Case -1
            Set tabWizard = picIntroduction
        Case -2
            Set tabWizard = picFinish
        Case Else
            iIndex = iStep
            Set tabWizard = picWizard(iIndex)
            picHeader.Left = 0
            lblTitle(iIndex).Left = 22
            lblSubTitle(iIndex).Left = 41
    End Select
    tabWizard.Left = 0
    miCurrentStep = iStep

    cmdNavBack.Enabled = (iStep <> -1)
    If iStep = -2 Then
        cmdNavNext.Caption = "&Finish"
        cmdCancel.Enabled = False
    Else
        cmdNavNext.Caption = "&Next >"
        cmdCancel.Enabled = True
    End If
End Sub
