#pragma once

#include <QObject>
#include <QQmlEngine>

namespace kavorlent::test {

// What the purchases and credit page tests change in the store besides sales: the age
// of an account and a client's phone number.
class LedgerTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The id of the client's credit account.
    Q_INVOKABLE qint64 accountId(qint64 clientId) const;
    // Makes the client's account last changed this many days ago.
    Q_INVOKABLE void ageAccount(qint64 clientId, int days);
    Q_INVOKABLE void setClientPhone(qint64 clientId, const QString &phoneNumber);
};

} // namespace kavorlent::test
