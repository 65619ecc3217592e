#pragma once
// Where the ADO and the DAO code wizard write different text with the same shape, the builder
// takes the dialect instead of keeping a second copy.
namespace qv {

enum class CodeDialect { ADO, DAO };

// The wizard form whose procedures report errors.
constexpr const char* DialectForm(CodeDialect dialect) {
    return dialect == CodeDialect::ADO ? "frmCodeWizardADO" : "frmCodeWizardDAO";
}

// The data-access library the generated code declares its objects from.
constexpr const char* DialectLibrary(CodeDialect dialect) {
    return dialect == CodeDialect::ADO ? "ADODB" : "DAO";
}

}  // namespace qv
