/*
 * Serves supplier invoices to item views, giving each row's values under the role names that QML
 * delegates use. setInvoices swaps the whole list inside resetRows, and data reads one value of a
 * row at a time. recordAt wraps a row's invoice in an object that points at the same data, so a
 * change made through it also shows in this list's later reads.
 */
#include "supplierinvoicelistmodel.h"

#include "money.h"

#include "recepiecollection.h"
#include "supplierinvoicerecord.h"

namespace kavorlent {

SupplierInvoiceListModel::SupplierInvoiceListModel(QObject *parent)
    : RecordListModel(parent)
{
}

SupplierInvoiceListModel::~SupplierInvoiceListModel() = default;

QVariant SupplierInvoiceListModel::data(const QModelIndex &index, int role) const
{
    // Turns away a row past the end or a child index before m_invoices is subscripted, which
    // checks no bounds itself.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    RecepieCollection &invoice = *m_invoices[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(invoice.id.value());
    case NameRole:
    case Qt::DisplayRole:
        return invoice.name.value_or(QString());
    case TotalPriceRole:
        return roundToCent(invoice.totalPrice);
    case LineCountRole:
        // The first request can read the lines from the store; a failed read counts as 0 lines.
        return int(invoiceLines(invoice).size());
    case UpdatedAtRole:
        return invoice.updatedAt.toLocalTime();
    }
    return {};
}

QHash<int, QByteArray> SupplierInvoiceListModel::roleNames() const
{
    return {
        { IdRole, "invoiceId" },
        { NameRole, "name" },
        { TotalPriceRole, "totalPrice" },
        { LineCountRole, "lineCount" },
        { UpdatedAtRole, "updatedAt" },
    };
}

void SupplierInvoiceListModel::setInvoices(Invoices invoices)
{
    resetRows([&] { m_invoices = std::move(invoices); });
}

SupplierInvoiceRecord *SupplierInvoiceListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    auto *record = new SupplierInvoiceRecord(m_invoices[size_t(row)]);
    // The JavaScript engine may collect the wrapper; the invoice itself lives on while this list
    // shares it.
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent
