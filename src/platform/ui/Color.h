#pragma once
// Colours as VB numbers: &HBBGGRR for a plain colour, &H800000nn for system colour nn.
namespace ui {

namespace color {
inline constexpr long ScrollBars = 0x80000000L;
inline constexpr long Desktop = 0x80000001L;
inline constexpr long ActiveTitleBar = 0x80000002L;
inline constexpr long InactiveTitleBar = 0x80000003L;
inline constexpr long MenuBar = 0x80000004L;
inline constexpr long WindowBackground = 0x80000005L;
inline constexpr long WindowFrame = 0x80000006L;
inline constexpr long MenuText = 0x80000007L;
inline constexpr long WindowText = 0x80000008L;
inline constexpr long TitleBarText = 0x80000009L;
inline constexpr long ActiveBorder = 0x8000000AL;
inline constexpr long InactiveBorder = 0x8000000BL;
inline constexpr long ApplicationWorkspace = 0x8000000CL;
inline constexpr long Highlight = 0x8000000DL;
inline constexpr long HighlightText = 0x8000000EL;
inline constexpr long ButtonFace = 0x8000000FL;
inline constexpr long ButtonShadow = 0x80000010L;
inline constexpr long GrayText = 0x80000011L;
inline constexpr long ButtonText = 0x80000012L;
inline constexpr long InactiveCaptionText = 0x80000013L;
inline constexpr long Highlight3D = 0x80000014L;
inline constexpr long DarkShadow3D = 0x80000015L;
inline constexpr long Light3D = 0x80000016L;
inline constexpr long InfoText = 0x80000017L;
inline constexpr long InfoBackground = 0x80000018L;
inline constexpr long White = 0xFFFFFFL;
inline constexpr long Black = 0x000000L;
}  // namespace color

// True for a plain RGB colour and for the system colours 0 to 24.
inline bool IsValidColor(long value) {
    if (value >= 0 && value <= 0xFFFFFFL) return true;
    return value >= color::ScrollBars && value <= color::InfoBackground;
}

// Raises 380 unless `value` is a valid colour.
void CheckColor(long value);

}  // namespace ui
