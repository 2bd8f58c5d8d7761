#pragma once

#include "recordlistmodel.h"
#include "supplierrecord.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of suppliers as the suppliers page shows them.
class SupplierListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from SupplierProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the supplier's id
        FirstNameRole, // first name
        PhoneRole, // phone number
        PictureRole, // Base64 picture, "" when none
        ProductCountRole, // number of the supplier's products
        ProductPicturesRole, // pictures of the first three products ("" for none)
        UpdatedAtRole, // last change, local QDateTime (invalid when none)
    };
    Q_ENUM(Role)

    using Suppliers = std::vector<std::shared_ptr<Supplier>>;

    explicit SupplierListModel(QObject *parent = nullptr);
    ~SupplierListModel() override;

    int count() const override { return int(m_suppliers.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSuppliers(Suppliers suppliers);
    // Rows of the same supplier take its stored fields, and are redrawn.
    void refresh(const Supplier &stored);

    // The supplier of a row, shared with this list; null when the row does not exist.
    Q_INVOKABLE kavorlent::SupplierRecord *recordAt(int row) const;

private:
    Suppliers m_suppliers;
};

} // namespace kavorlent
