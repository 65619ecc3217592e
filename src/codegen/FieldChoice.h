#pragma once
// What the ADO and DAO code wizards use of the field grid on their "Select fields" page: filling it
// from the chosen object (every field selected), showing it, the columns a class needs, the
// declaration given to new class properties, and how many fields the user left selected. The grid
// control the wizard hosts answers through it; a test may put another answerer in its place.
namespace qv {

class FieldChoice {
public:
    virtual ~FieldChoice() = default;

    virtual void Refresh() = 0;
    virtual void Repaint() = 0;
    virtual void SetupColumns(bool bClass) = 0;
    virtual void SetPropertyDeclaration(int declaration) = 0;
    virtual long SelectedCount() = 0;
};

}  // namespace qv
