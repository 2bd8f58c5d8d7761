#pragma once

#include "supplier.h"

#include <QVariantList>

#include <memory>
#include <vector>

namespace kavorlent {

// The suppliers the product and invoice forms offer, in SupplierRepository::getAll order.
// Throws StoreError.
std::vector<std::shared_ptr<Supplier>> readSupplierChoices();

// Their drop-down entries { value: id, label, title, subtitle }, in the same order.
QVariantList supplierChoiceEntries(const std::vector<std::shared_ptr<Supplier>> &suppliers);

} // namespace kavorlent
