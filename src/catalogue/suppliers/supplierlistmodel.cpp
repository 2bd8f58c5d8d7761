/*
 * Shows suppliers as rows for the views. The rows are shared pointers, so a record from recordAt
 * works on the very supplier its row shows. A change made through such a record does not redraw
 * the row by itself; refresh does that, and it also carries the fields over to a row holding a
 * separate copy.
 */
#include "supplierlistmodel.h"

#include "product.h"
#include "supplier.h"
#include "supplierrecord.h"

namespace kavorlent {

SupplierListModel::SupplierListModel(QObject *parent)
    : RecordListModel(parent)
{
}

SupplierListModel::~SupplierListModel() = default;

QVariant SupplierListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, or one with a parent, gets an empty value before its row is used as a
    // subscript.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The reference is not const because supplierProducts may have to load the products into the
    // supplier.
    Supplier &supplier = *m_suppliers[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(supplier.id.value());
    case FirstNameRole:
    case Qt::DisplayRole:
        return supplier.firstName;
    case PhoneRole:
        return supplier.phonenumber;
    case PictureRole:
        return supplier.picture.value_or(QString());
    case ProductCountRole:
        // This is 0 as well when the products cannot be read.
        return int(supplierProducts(supplier).size());
    case ProductPicturesRole: {
        QStringList pictures;
        for (const auto &product : supplierProducts(supplier)) {
            // With five products the list has three entries, with two it has two; a product
            // without a picture still takes a place, as "".
            if (pictures.size() == 3)
                break;
            pictures.append(product->picture.value_or(QString()));
        }
        return pictures;
    }
    case UpdatedAtRole:
        return supplier.updatedAt ? supplier.updatedAt->toLocalTime() : QDateTime();
    }
    return {};
}

QHash<int, QByteArray> SupplierListModel::roleNames() const
{
    return {
        { IdRole, "supplierId" },
        { FirstNameRole, "firstName" },
        { PhoneRole, "phonenumber" },
        { PictureRole, "picture" },
        { ProductCountRole, "productCount" },
        { ProductPicturesRole, "productPictures" },
        { UpdatedAtRole, "updatedAt" },
    };
}

void SupplierListModel::setSuppliers(Suppliers suppliers)
{
    resetRows([&] { m_suppliers = std::move(suppliers); });
}

void SupplierListModel::refresh(const Supplier &stored)
{
    for (size_t row = 0; row < m_suppliers.size(); ++row) {
        Supplier &held = *m_suppliers[row];
        // The loop goes on after a match, so a supplier listed twice is updated in both rows.
        if (held.id.value() != stored.id.value())
            continue;
        // The other list holds its own copy of a supplier it also shows.
        if (&held != &stored)
            held = stored;
        // The signal goes out even when the row already is the stored object, since a change made
        // in place is unknown to the views. Naming no roles makes them read all of them again.
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

SupplierRecord *SupplierListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    // The record shares ownership of the supplier, so it stays usable after the list is replaced.
    // It has no parent; the JavaScript engine frees it.
    auto *record = new SupplierRecord(m_suppliers[size_t(row)]);
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent
