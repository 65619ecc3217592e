#pragma once
// The run-time errors that forms, controls and dialogs raise, with VB's own texts for them.
#include <string>

namespace ui {

namespace err {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long TypeMismatch = 13;
inline constexpr long ArrayElementMissing = 340;
inline constexpr long NotAnArray = 343;
inline constexpr long AlreadyLoaded = 360;
inline constexpr long CantUnloadDesigned = 362;
inline constexpr long ObjectUnloaded = 364;
inline constexpr long InvalidPropertyValue = 380;
inline constexpr long InvalidPropertyArrayIndex = 381;
inline constexpr long ReadOnlyProperty = 383;
inline constexpr long AlreadyDisplayedModal = 400;
inline constexpr long ModalFormDisplayed = 401;
inline constexpr long NotSupported = 438;
inline constexpr long ControlNotFound = 730;
inline constexpr long CommonDialogCancel = 32755;
inline constexpr long IndexOutOfBounds = 35600;
inline constexpr long ElementNotFound = 35601;
inline constexpr long KeyNotUnique = 35602;
inline constexpr long InvalidKey = 35603;
}  // namespace err

// VB's text for the error numbers above (and vb::ErrorText for every other number).
std::string ErrorText(long number);

// Raises `number` with VB's text for it, or with `description` when one is given.
[[noreturn]] void Raise(long number, std::string description = {});

// Raises 380 (invalid property value) unless first <= value <= last.
void CheckRange(long value, long first, long last);

}  // namespace ui
