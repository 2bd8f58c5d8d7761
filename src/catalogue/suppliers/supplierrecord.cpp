/*
 * Gives the views a supplier's texts and products. The products come through supplierProducts,
 * which turns a failed read into an empty list, while productsError tells that case apart from a
 * supplier who has none.
 */
#include "supplierrecord.h"

#include "cataloguelog.h"
#include "product.h"
#include "storeerror.h"

#include <QDebug>

namespace kavorlent {

const ToMany<Product>::Members &supplierProducts(Supplier &supplier)
{
    // The function returns a reference, so the empty list must outlive the call.
    static const ToMany<Product>::Members none;
    try {
        return supplier.products.members();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the products of a supplier:" << QString::fromUtf8(error.what());
        return none;
    }
}

SupplierRecord::SupplierRecord(std::shared_ptr<Supplier> supplier, QObject *parent)
    : QObject(parent)
    , m_supplier(std::move(supplier))
{
    // The accessors use the pointer without a check, so a record needs a supplier from the start.
    Q_ASSERT(m_supplier);
}

QString SupplierRecord::updatedAtText() const
{
    return m_supplier->updatedAt ? m_supplier->updatedAt->toLocalText() : QString();
}

QString SupplierRecord::productsError() const
{
    // Once read, the products stay with the record: this reads again only after a failure.
    return m_supplier->products.loadError();
}

QVariantList SupplierRecord::products() const
{
    QVariantList list;
    for (const auto &product : supplierProducts(*m_supplier)) {
        // A product without a picture is listed with "".
        list.append(QVariantMap { { QStringLiteral("name"), product->name },
            { QStringLiteral("picture"), product->picture.value_or(QString()) } });
    }
    return list;
}

} // namespace kavorlent
