#pragma once
// A VB run-time error: the number VB code tests (Err.Number), its description and its source.
#include <stdexcept>
#include <string>

namespace vb {

class Error : public std::runtime_error {
public:
    Error(long number, std::string description = {}, std::string source = {});

    long Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

private:
    long number_;
    std::string description_;
    std::string source_;
};

// VB's own text for an error number ("Invalid procedure call or argument" for 5, ...);
// "Application-defined or object-defined error" for a number it does not know.
std::string ErrorText(long number);

// Raises error `number`; an empty description takes VB's own text for the number.
[[noreturn]] void Raise(long number, std::string description = {}, std::string source = {});

// Error numbers the add-in and its platform raise or test.
namespace err {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long DivisionByZero = 11;
inline constexpr long TypeMismatch = 13;
inline constexpr long SubOrFunctionNotDefined = 35;
inline constexpr long BadFileNameOrNumber = 52;
inline constexpr long FileNotFound = 53;
inline constexpr long FileAlreadyOpen = 55;
inline constexpr long FileAlreadyExists = 58;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccessError = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long ObjectVariableNotSet = 91;
inline constexpr long InvalidUseOfNull = 94;
inline constexpr long InvalidFileFormat = 321;
inline constexpr long InvalidPropertyValue = 380;
inline constexpr long SetNotPermitted = 387;  // a run-time-only property set at design time
inline constexpr long ObjectRequired = 424;
inline constexpr long KeyAlreadyAssociated = 457;
inline constexpr long DeviceUnavailable = 68;
inline constexpr long ElementNotFound = 32811;  // Dictionary.Remove of a missing key
}  // namespace err

}  // namespace vb
