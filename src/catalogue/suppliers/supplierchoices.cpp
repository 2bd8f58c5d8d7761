/*
 * Reads the suppliers into shared records and builds the drop-down entries from those same
 * records, so an entry and its supplier hold the same position in both lists.
 */
#include "supplierchoices.h"

#include "supplierrepository.h"

#include <QVariantMap>

namespace kavorlent {

std::vector<std::shared_ptr<Supplier>> readSupplierChoices()
{
    std::vector<std::shared_ptr<Supplier>> suppliers;
    // Each supplier is moved out of the list just read, so its texts are not copied.
    for (Supplier &supplier : SupplierRepository().getAll())
        suppliers.push_back(std::make_shared<Supplier>(std::move(supplier)));
    return suppliers;
}

QVariantList supplierChoiceEntries(const std::vector<std::shared_ptr<Supplier>> &suppliers)
{
    QVariantList entries;
    for (const auto &supplier : suppliers) {
        // The id goes out as a double, the number type of QML's JavaScript, which is exact for
        // whole numbers up to 2^53.
        entries.append(QVariantMap {
            { QStringLiteral("value"), double(supplier->id.value()) },
            { QStringLiteral("label"),
                supplier->firstName + u' ' + supplier->lastName + u' ' + supplier->phonenumber },
            { QStringLiteral("title"), supplier->firstName + u' ' + supplier->lastName },
            { QStringLiteral("subtitle"), supplier->phonenumber },
        });
    }
    return entries;
}

} // namespace kavorlent
