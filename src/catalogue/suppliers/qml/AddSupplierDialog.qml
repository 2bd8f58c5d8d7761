import Kavorlent.Catalogue

// Creates a supplier; closes with the result true after a save.
SupplierDialog {
    supplier: null
}
