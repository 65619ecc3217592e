#pragma once
// The field grid of a code wizard's "Select fields" page: one row per field of the chosen
// object (its name, variable type and variable name under the convention in use, or, for a
// class, how its property is declared), all rows selected after each Refresh; the user narrows
// the selection and the generators take the selected fields. One control serves both wizards
// and differs only in where the fields come from: the ADO dialect shows the Fields of the record
// its wizard read, the DAO dialect reads the table's or query's fields from the Jet file itself.
//
// Selected fields keep their names as keys where they can: a field whose name is empty or is
// already a key (names compare without regard to case) is added without one, in its row order,
// so no field is ever left out.
#include <functional>
#include <memory>
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/FieldChoice.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/Collection.h"
#include "platform/vb/LateBound.h"
#include "platform/vb/Value.h"

namespace dao {
class Database;
}  // namespace dao

namespace qv {

class ctlField : public ui::UserControl, public vb::LateBound, public FieldChoice {
public:
    using FieldList = vb::Collection<std::shared_ptr<clsField>>;

    explicit ctlField(CodeDialect dialect);


    CodeDialect Dialect() const { return dialect_; }

    // DAO: the declaration kind every field read gets; ADO: stored only.
    int PropertyDeclaration = 0;
    // DAO: the database password.
    std::string DBPassword;

    // Reads the fields anew and selects every row. ADO: does nothing until Recordset is set.
    void Refresh() override;
    // Reads every row again from the field records (after they changed).
    void Repaint() override;
    // True: the property-declaration column instead of the variable column.
    void SetupColumns(bool bForClass) override;
    // The declaration kind (as PropertyDeclaration above).
    void SetPropertyDeclaration(int declaration) override { PropertyDeclaration = declaration; }
    // How many rows the user left selected.
    long SelectedCount() override;
    // True: a new collection of the selected rows' fields, in row order; False: the fields
    // themselves (ADO: the record's own Fields collection).
    std::shared_ptr<FieldList> Fields(bool bSelected);

    // ADO.
    void SetRecordset(std::shared_ptr<clsRecordset> recordset) { recordset_ = std::move(recordset); }
    void SetConnection(vb::Value connection) { connection_ = std::move(connection); }
    // DAO.
    const std::string& Database() const { return database_; }
    void SetDatabase(std::string path) { database_ = std::move(path); }
    const std::string& RecordsetName() const { return recordsetName_; }
    void SetRecordsetName(std::string name) { recordsetName_ = std::move(name); }
    int RecordsetType() const { return recordsetType_; }
    void SetRecordsetType(int type) { recordsetType_ = type; }
    // How the grid opens the database (path, password) it reads the fields from: by default a
    // database of its own for each reading, closed after it; a wizard that keeps the user's
    // database open for its run gives its own, which the grid leaves open.
    using DatabaseOpener =
        std::function<std::shared_ptr<dao::Database>(const std::string& path, const std::string& password)>;
    void SetDatabaseOpener(DatabaseOpener opener) { opener_ = std::move(opener); }

    const vb::MemberTable& Members() const override { return members_; }

    ui::Grid& grdFields;

protected:
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    const char* ObjectName() const;
    void FillFields();
    void FillFieldsADO();
    void FillFieldsDAO();
    void ShowRows(long count);
    void grdFields_UnboundReadData(long row, std::vector<dao::Value>& values) const;
    void grdFields_UnboundUpdate(long row, std::vector<dao::Value>& values);
    vb::MemberTable DeclareMembers();

    CodeDialect dialect_;
    std::shared_ptr<FieldList> fields_;
    std::shared_ptr<clsRecordset> recordset_;
    vb::Value connection_;
    std::string database_ = "0";
    std::string recordsetName_ = "0";
    int recordsetType_ = 0;
    DatabaseOpener opener_;
    vb::MemberTable members_;
};

}  // namespace qv
