#pragma once
// What the ADO and DAO code wizards read of the code-function chooser on their "Select function"
// page: the chosen function (tab caption and code), the answers the page flags and the connection
// options depend on, the proposed procedure name and the loop type kept as a setting. The chooser
// control the wizard hosts answers through it; a test may put another answerer in its place.
#include <string>

namespace qv {

class CodeFunctionChoice {
public:
    virtual ~CodeFunctionChoice() = default;

    virtual bool FunctionSelectedValid() const = 0;
    // The selected tab's caption: "Add", "Find", "Loop", "Recordset", "Procedure", "UDT", "Class".
    virtual std::string FunctionMain() const = 0;
    // The function code (0 to 31).
    virtual int FunctionSub() const = 0;
    // The Find page's method caption and value joined by ":" ("Query:..." for a find by query).
    virtual std::string FindMethod() const = 0;
    // "Single", "Array" or "Collection" on the Loop tab, "" elsewhere.
    virtual std::string VariableType() const = 0;
    virtual int PropertyDeclaration() const = 0;
    virtual std::string ProcedureName(const std::string& sRecordset) const = 0;
    virtual int LoopType() const = 0;
    virtual void LoopTypeSet(long iLoopType) = 0;
    // Shows the selected tab's page; called each time the page is entered.
    virtual void Refresh() = 0;
};

}  // namespace qv
