#pragma once

#include "supplier.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace kavorlent {

// The supplier's products, read from the store on first use; empty when they cannot be
// read (the fault goes to the debug console).
const ToMany<Product>::Members &supplierProducts(Supplier &supplier);

// One supplier handed to the views and dialogs. The suppliers list and an edit dialog
// share the record, so a saved change shows in the list at once.
class SupplierRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("suppliers come from the supplier lists")

    Q_PROPERTY(double id READ id CONSTANT)
    Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
    Q_PROPERTY(QString lastName READ lastName NOTIFY changed)
    Q_PROPERTY(QString phonenumber READ phonenumber NOTIFY changed)
    // "" when the supplier has none.
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    // Full local date-time texts ("2024-01-31 14:05:09.123"); "" when none.
    Q_PROPERTY(QString createdAtText READ createdAtText NOTIFY changed)
    Q_PROPERTY(QString updatedAtText READ updatedAtText NOTIFY changed)
    // The supplier's products: { name, picture }.
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
    // Why the products could not be read, as the store said it; "" when they were.
    Q_PROPERTY(QString productsError READ productsError NOTIFY changed)

public:
    explicit SupplierRecord(std::shared_ptr<Supplier> supplier, QObject *parent = nullptr);

    const std::shared_ptr<Supplier> &supplier() const { return m_supplier; }
    // Tells the views that the shared record changed.
    void notifyChanged() { emit changed(); }

    double id() const { return double(m_supplier->id.value()); }
    QString firstName() const { return m_supplier->firstName; }
    QString lastName() const { return m_supplier->lastName; }
    QString phonenumber() const { return m_supplier->phonenumber; }
    QString email() const { return m_supplier->email.value_or(QString()); }
    QString picture() const { return m_supplier->picture.value_or(QString()); }
    QString createdAtText() const { return m_supplier->createdAt.toLocalText(); }
    QString updatedAtText() const;
    QVariantList products() const;
    QString productsError() const;

signals:
    void changed();

private:
    std::shared_ptr<Supplier> m_supplier;
};

} // namespace kavorlent
