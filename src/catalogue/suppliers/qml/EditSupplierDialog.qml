import Kavorlent.Catalogue

// Changes the SupplierRecord given in `supplier`; closes without a result after a save.
SupplierDialog {
}
