/*
 * Enters the data-source tables, the two shared dialogs and the picker controls in their
 * registries, so that a host can later create a control from its type name alone. Nothing is built
 * here: the dialect controls are entered as functions that run when a host asks for one.
 */
#include "datasource/DataSourceParts.h"

#include "datasource/DataSourceTables.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "datasource/frmConnectionTest.h"
#include "datasource/frmLogin.h"
#include "host/UserControls.h"

namespace qv::DataSourceParts {

namespace {

// A user control that serves both code wizards, known under the type name of each dialect.
template <class Control>
void RegisterDialects(const char* adoName, const char* daoName) {
    // The dialect is captured by value because the function runs long after this loop variable is
    // gone. A host asking for "ctlDAOField" thus gets a ctlField made with CodeDialect::DAO.
    for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO})
        UserControls::Register(dialect == CodeDialect::ADO ? adoName : daoName,
                               [dialect](ui::ControlHost& host, const std::string& name) -> ui::UserControl& {
                                   return host.Add<Control>(name, dialect);
                               });
}

}  // namespace

void Register() {
    DataSourceTables::Register();
    frmConnectionTest::Register();
    frmLogin::Register();
    UserControls::Register<ctlADOConnection>("ctlADOConnection");
    UserControls::Register<ctlDAOConnection>("ctlDAOConnection");
    UserControls::Register<ctlADORecordset>("ctlADORecordset");
    UserControls::Register<ctlDAORecordset>("ctlDAORecordset");
    RegisterDialects<ctlCodeFunction>("ctlADOCodeFunction", "ctlDAOCodeFunction");
    RegisterDialects<ctlField>("ctlADOField", "ctlDAOField");
}

}  // namespace qv::DataSourceParts
