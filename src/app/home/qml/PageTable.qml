import QtQuick
import Kavorlent.Common
import Kavorlent.Backoffice
import Kavorlent.Catalogue
import Kavorlent.Sales

// The page of each ScreenSelected value, in its order. A feature replaces its placeholder
// here: import its module and write, e.g., `property Component products: Component { ProductsPage {} }`.
QtObject {
    property Component dashboard: Component { DashboardPage {} } // ScreenSelected.component
    property Component products: Component { ProductsPage {} } // ScreenSelected.color
    property Component suppliers: Component { SuppliersPage {} } // ScreenSelected.elevation
    property Component supplierInvoices: Component { SupplierInvoicesPage {} } // ScreenSelected.invoice
    property Component purchases: Component { PurchasesPage {} } // ScreenSelected.purshase
    property Component credit: Component { CreditPage {} } // ScreenSelected.credit
    property Component clients: Component { ClientsPage {} } // ScreenSelected.client
    property Component workerAttendance: Component { WorkerAttendancePage {} } // ScreenSelected.workerSession
    property Component workerManagement: Component { WorkerManagementPage {} } // ScreenSelected.workerManagement
    property Component cashierDashboard: Component { CashierDashboardPage {} } // ScreenSelected.cashierSession

    // A page not built yet.
    readonly property Component placeholder: Component { Item {} }

    function pageForScreen(screen) {
        return [dashboard, products, suppliers, supplierInvoices, purchases, credit, clients,
                workerAttendance, workerManagement, cashierDashboard][screen] || placeholder
    }
}
