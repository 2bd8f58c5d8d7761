#pragma once

#include "recordlistmodel.h"
#include "supplierinvoicerecord.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of supplier invoices as the invoices page shows them.
class SupplierInvoiceListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from SupplierInvoiceProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the invoice's id
        NameRole, // the invoice identifier
        TotalPriceRole, // total of the lines
        LineCountRole, // number of lines
        UpdatedAtRole, // last change, local QDateTime
    };
    Q_ENUM(Role)

    using Invoices = std::vector<std::shared_ptr<RecepieCollection>>;

    explicit SupplierInvoiceListModel(QObject *parent = nullptr);
    ~SupplierInvoiceListModel() override;

    int count() const override { return int(m_invoices.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setInvoices(Invoices invoices);
    // Rows of the same invoice take what was paid on it as stored.
    void refreshAmountPaid(const RecepieCollection &stored);

    // The invoice of a row, shared with this list; null when the row does not exist.
    Q_INVOKABLE kavorlent::SupplierInvoiceRecord *recordAt(int row) const;

private:
    Invoices m_invoices;
};

} // namespace kavorlent
