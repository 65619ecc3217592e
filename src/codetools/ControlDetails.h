#pragma once
// What a control-code or quick-code snippet is told of one designer control: the variable that
// stands for it ("$VARIABLE$") and its declaration, named by the naming convention in force from
// the variable type of its class and its base name; its default property ("$PROPERTY$"); and its
// name as code writes it ("$CONTROL$": "lstItem(1)" for a member of a control array).
//
// The base name is the control's name without its lower-case type prefix: when the name begins
// with a lower-case letter, everything before the first character without a lower-case form (a
// capital, a digit, "_") is cut off (lstItem -> Item, text1 -> 1); a name that begins otherwise,
// or has no such character, stays whole (Text1, text). The class's row of
// tblControlDefaultProperty gives the variable type ("Variant" when empty or missing) and the
// property ("Value" when empty or missing); `found` says whether the row is there.
#include <string>

namespace qv {

struct ControlDetails {
    std::string progId;
    std::string controlText;
    std::string variableType;
    std::string variableName;
    std::string declaration;  // ends with CR LF
    std::string property = "Value";
    bool found = false;

    static std::string BaseName(const std::string& name);
    // The name, with "(index)" for a member of a control array (an index other than -1).
    static std::string ControlText(const std::string& name, long index);
    // The details of a control of class `progId` named `name`, the class's row read from the
    // settings database at `databasePath`.
    static ControlDetails Of(const std::string& databasePath, const std::string& progId, const std::string& name,
                             long index);
    // Names the variable and its declaration after another base name (one kept apart from the
    // variable of another control).
    void BaseNameSet(const std::string& base);

    // A control-code snippet written for this control: "$VARIABLE$", "$CONTROL$" and "$PROPERTY$",
    // then the variable tokens.
    std::string ControlCodeExpand(const std::string& code) const;
    // A quick-code snippet's per-control code written for this control: "$VARIABLE$",
    // "$CONTROL$", "$PROPERTY$" and "$PROGID$"; the variable tokens are left for the whole text.
    std::string QuickCodeReplace(const std::string& code) const;
};

}  // namespace qv
