/*
 * Fills an unbound grid with one row per field and gives the selected fields back to the caller.
 * Refresh sets fields_ by dialect, sharing the ADO record's own collection or building a new one
 * from the Jet file, and ShowRows then sets the row count and selects the rows. The grid holds no
 * field data itself: it asks for values through grdFields_UnboundReadData and sends edits back
 * through grdFields_UnboundUpdate, both working on fields_ by row number. The source, password and
 * declaration kind must therefore be set before Refresh.
 */
#include "datasource/ctlField.h"

#include "host/ContinueQuestion.h"
#include "host/basMain.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The grid's columns, by position: name, variable type, variable name, property declaration.
constexpr size_t NameColumn = 0;
constexpr size_t TypeColumn = 1;
constexpr size_t VariableColumn = 2;
constexpr size_t PropertyColumn = 3;

// Adds `field` under its name, or without a key when the name is empty or taken.
void AddKeyedIfFree(ctlField::FieldList& fields, const std::shared_ptr<clsField>& field) {
    // Asking Exists first keeps a repeated name in the list: with "ID" present, a second "ID" is
    // added without a key and can be reached by position.
    const std::string& name = field->sName();
    if (name.empty() || fields.Exists(name))
        fields.Add(field);
    else
        fields.Add(field, name);
}

}  // namespace

// dialect_ has to be initialised before members_, because DeclareMembers chooses the member set by
// it. The header's declaration order ensures this, so keep the two in that order there.
ctlField::ctlField(CodeDialect dialect)
    : UserControl(dialect == CodeDialect::ADO ? "ctlADOField" : "ctlDAOField"),
      grdFields(Add<ui::Grid>("grdFields")),
      dialect_(dialect),
      fields_(std::make_shared<FieldList>()),
      members_(DeclareMembers()) {
    SetDefaultSize(4800, 3600);
    grdFields.SetUnbound(true);
    // The columns must be added in the order of NameColumn to PropertyColumn, because the read and
    // update handlers index a row's values by those constants. These three cannot be edited.
    for (const char* key : {"FieldName", "FieldType", "Variable"})
        grdFields.AddColumn(key, key == std::string("FieldName") ? "Name" : key == std::string("FieldType") ? "Type" : "Variable")
            .SetEditType(ui::gridedit::None);
    ui::GridColumn& property = grdFields.AddColumn("Property", "Property declaration:");
    property.SetEditType(ui::gridedit::DropDownList);
    // The list shows the texts but the cell holds the number, which goes unchanged into the
    // field's PropertyDeclaration: picking "Friend (Let, Get, Set)" stores 1.
    property.SetValueItems({{dao::Value(0), "Public (Let, Get, Set)"},
                            {dao::Value(1), "Friend (Let, Get, Set)"},
                            {dao::Value(2), "Public variable"}});
    // Hidden until SetupColumns(true) asks for the class layout.
    property.SetVisible(false);
    grdFields.OnUnboundReadData.Connect(
        [this](long row, std::vector<dao::Value>& values) { grdFields_UnboundReadData(row, values); });
    grdFields.OnUnboundUpdate.Connect(
        [this](long row, std::vector<dao::Value>& values) { grdFields_UnboundUpdate(row, values); });
    Resize();
}

const char* ctlField::ObjectName() const { return dialect_ == CodeDialect::ADO ? "ctlADOField" : "ctlDAOField"; }

// ---- Rows ----

void ctlField::Refresh() { FillFields(); }

void ctlField::FillFields() {
    if (dialect_ == CodeDialect::ADO)
        FillFieldsADO();
    else
        FillFieldsDAO();
}

void ctlField::FillFieldsADO() {
    // Without a record the rows and fields shown before stay.
    if (!recordset_) return;
    vb::ErrorTrap trap(ObjectName(), "FillFields");
    // This pointer refers to the record's Fields but shares ownership of the whole record, so the
    // collection stays valid even if recordset_ is replaced. Nothing is copied: a declaration
    // changed in the grid changes the record's own field.
    trap([&] { fields_ = std::shared_ptr<FieldList>(recordset_, &recordset_->Fields); });
    trap([&] { ShowRows(fields_->Count()); });
}

// Reads the fields of the table or query. Any error but a missing description asks whether to
// go on; the reading ends at a No, and when the database or the object cannot be opened. The
// grid then shows exactly the fields read so far.
void ctlField::FillFieldsDAO() {
    // The new empty list replaces the old one before anything is opened, so a failed open leaves
    // an empty grid and not the fields of the previous object.
    auto fields = std::make_shared<FieldList>();
    fields_ = fields;
    vb::ErrorTrap trap(ObjectName(), "FillFields");
    // DAO creates a field's Description property when a description is first entered, so a field
    // without one raises this error. It is passed over without a question.
    trap.Handle(dao::err::PropertyNotFound, [](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    trap.HandleAll(ContinueQuestion::Handler("FillFields"));
    std::shared_ptr<dao::Database> db;
    const dao::Collection<dao::Field>* definitions = nullptr;
    // The second step runs if the first succeeded, and the loop tests opened before it touches
    // definitions, which is still null after a failed open.
    bool opened = trap([&] {
        db = opener_ ? opener_(database_, DBPassword)
                     : dao::DBEngine().Workspaces(0).OpenDatabase(database_, false, false, ";pwd=" + DBPassword);
    }) && trap([&] {
        // Any type other than 0 means a saved query; 0 means a table. The pointer leads into
        // objects of db, so db has to stay open until the loop is done.
        definitions = recordsetType_ != 0 ? &db->QueryDefs().Item(recordsetName_).Fields()
                                          : &db->TableDefs().Item(recordsetName_).Fields();
    });
    // DAO positions start at 0 while the grid's rows start at 1, so the field with ordinal 0
    // appears in row 1.
    for (long ordinal = 0; opened && ordinal < definitions->Count() && !trap.Cancelled(); ++ordinal) {
        const dao::Field& definition = definitions->Item(ordinal);
        auto field = std::make_shared<clsField>();
        // Every property has a trap call of its own, so an error in one, when the user goes on,
        // still lets the others be read and the field be added.
        trap([&] { field->iType(definition.Type()); });
        trap([&] { field->sName(definition.Name()); });
        trap([&] { field->Description(definition.Properties("Description").Text()); });
        trap([&] { field->Ordinal(static_cast<int>(ordinal)); });
        trap([&] { field->Size(definition.Size()); });
        // A field that names no source field, such as an expression in a query, counts as
        // calculated.
        trap([&] { field->Calculated(definition.SourceField().empty()); });
        // This is a starting value; the user can change it row by row in the grid.
        trap([&] { field->PropertyDeclaration(PropertyDeclaration); });
        trap([&] { AddKeyedIfFree(*fields, field); });
    }
    ShowRows(fields->Count());
    // An error while closing is ignored, as the fields have already been copied into the list.
    if (db && !opener_) vb::ErrorTrap(ObjectName(), "FillFields").Ignore([&] { db->Close(); });
}

// The grid shows `count` rows, all selected.
void ctlField::ShowRows(long count) {
    // The count comes first, since the rows must exist before they can be selected.
    grdFields.SetItemCount(count);
    ui::DoEvents();
    for (long row = 1; row <= count; ++row) grdFields.SelectRow(row);
}

void ctlField::Repaint() {
    vb::ErrorTrap trap(ObjectName(), "Repaint");
    // Asks the grid to fetch its values again from fields_; the database or record is not read
    // again.
    trap([&] { grdFields.Refetch(); });
}

void ctlField::grdFields_UnboundReadData(long row, std::vector<dao::Value>& values) const {
    // Rows count from 1. With three fields, rows 0 and 4 return here and leave the values
    // untouched.
    if (row < 1 || row > fields_->Count()) return;
    const clsField& field = *fields_->Item(row);
    values[NameColumn] = dao::Value(field.sName());
    values[TypeColumn] = dao::Value(field.VariableType());
    values[VariableColumn] = dao::Value(field.VariableName());
    values[PropertyColumn] = dao::Value(field.PropertyDeclaration());
}

void ctlField::grdFields_UnboundUpdate(long row, std::vector<dao::Value>& values) {
    vb::ErrorTrap trap(ObjectName(), "grdFields_UnboundUpdate");
    // The declaration is the one editable column, so nothing else is written back.
    trap([&] { fields_->Item(row)->PropertyDeclaration(static_cast<int>(values[PropertyColumn].AsLong())); });
}

void ctlField::SetupColumns(bool bForClass) {
    vb::ErrorTrap trap(ObjectName(), "SetupColumns");
    // The two columns take turns: True hides the variable name and shows the declaration, False
    // does the reverse.
    trap([&] { grdFields.Column("Variable").SetVisible(!bForClass); });
    trap([&] { grdFields.Column("Property").SetVisible(bForClass); });
}

std::shared_ptr<ctlField::FieldList> ctlField::Fields(bool bSelected) {
    // This hands out the live list, so what the caller adds or removes shows up in the grid's data
    // too.
    if (!bSelected) return fields_;
    auto selected = std::make_shared<FieldList>();
    vb::ErrorTrap trap(ObjectName(), "Fields");
    // A pending choice in the grid reaches the field records first.
    trap([&] { grdFields.Update(); });
    // The new list holds the same field objects as the grid, so changing a field through it
    // changes the grid's field as well. A row that fails is trapped by itself and the next one is
    // still tried.
    for (long row : grdFields.SelectedRows())
        trap([&] { AddKeyedIfFree(*selected, fields_->Item(row)); });
    return selected;
}

long ctlField::SelectedCount() { return static_cast<long>(grdFields.SelectedRows().size()); }

// ---- Design-time properties and layout ----

void ctlField::ReadProperties(const ui::PropertyBag& bag) {
    // The ADO dialect stores no design-time properties; its record is handed over at run time.
    if (dialect_ == CodeDialect::ADO) return;
    database_ = bag.ReadText("Database", "0");
    recordsetName_ = bag.ReadText("Recordset", "0");
    recordsetType_ = static_cast<int>(bag.ReadLong("RecordsetType", 0));
}

void ctlField::WriteProperties(ui::PropertyBag& bag) const {
    if (dialect_ == CodeDialect::ADO) return;
    bag.WriteProperty("Database", database_, std::string("0"));
    bag.WriteProperty("Recordset", recordsetName_, std::string("0"));
    bag.WriteProperty("RecordsetType", static_cast<long>(recordsetType_), 0L);
}

void ctlField::Resize() {
    vb::ErrorTrap trap(ObjectName(), "Resize");
    trap.Ignore([&] { grdFields.Move(0, 0, ScaleWidth(), ScaleHeight()); });
}

// ---- Members reached by name ----

vb::MemberTable ctlField::DeclareMembers() {
    vb::MemberTable table;
    // Registers a member without arguments or result. The table is captured by reference, as this
    // helper is used only inside this function, while run is copied into the stored handler.
    auto call = [&table](const char* name, auto run) {
        table.Method(name, 0, 0, [run](std::vector<vb::Value>&) {
            run();
            return vb::Value();
        });
    };
    call("Refresh", [this] { Refresh(); });
    call("Repaint", [this] { Repaint(); });
    table.Property("PropertyDeclaration", [this] { return vb::Value(PropertyDeclaration); },
                   [this](const vb::Value& v) { PropertyDeclaration = v.Integer(); })
        .Method("SetupColumns", 1, 1,
                [this](std::vector<vb::Value>& arguments) {
                    SetupColumns(arguments[0].Boolean());
                    return vb::Value();
                })
        .Method("Fields", 1, 1, [this](std::vector<vb::Value>& arguments) {
            // A caller by name gets the number of fields and not the collection. With True this
            // also commits a pending grid edit first.
            auto fields = Fields(arguments[0].Boolean());
            return vb::Value(static_cast<long>(fields->Count()));
        });
    // "Recordset" depends on the dialect: a clsRecordset object for ADO, the name of a table or
    // query for DAO.
    if (dialect_ == CodeDialect::ADO) {
        table.Property("Recordset", [this] { return vb::Value::Object(recordset_, "clsRecordset"); },
                       [this](const vb::Value& v) { SetRecordset(v.ObjectAs<clsRecordset>()); })
            .Property("Connection", [this] { return connection_; }, [this](const vb::Value& v) { SetConnection(v); });
    } else {
        table.Property("DBPassword", [this] { return vb::Value(DBPassword); },
                       [this](const vb::Value& v) { DBPassword = v.Text(); })
            .Property("Database", [this] { return vb::Value(database_); },
                      [this](const vb::Value& v) { SetDatabase(v.Text()); })
            .Property("Recordset", [this] { return vb::Value(recordsetName_); },
                      [this](const vb::Value& v) { SetRecordsetName(v.Text()); })
            .Property("RecordsetType", [this] { return vb::Value(recordsetType_); },
                      [this](const vb::Value& v) { SetRecordsetType(v.Integer()); });
    }
    return table;
}

}  // namespace qv
