#include "datasource/DataSourceParts.h"

#include "datasource/DataSourceTables.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/frmConnectionTest.h"
#include "datasource/frmLogin.h"
#include "host/UserControls.h"

namespace qv::DataSourceParts {

void Register() {
    DataSourceTables::Register();
    frmConnectionTest::Register();
    frmLogin::Register();
    UserControls::Register<ctlADOConnection>("ctlADOConnection");
    UserControls::Register<ctlDAOConnection>("ctlDAOConnection");
    UserControls::Register<ctlADORecordset>("ctlADORecordset");
    UserControls::Register<ctlDAORecordset>("ctlDAORecordset");
}

}  // namespace qv::DataSourceParts
