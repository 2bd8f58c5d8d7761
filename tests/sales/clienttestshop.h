#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace kavorlent::test {

// The client page tests' writes and reads, on the store that SalesTestShop opens.
class ClientTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A sale of the client: status 1 pending, 2 inProgress, 3 paid; on its credit account
    // or in its own purchases. Gives its id.
    Q_INVOKABLE qint64 addSale(
        qint64 clientId, int status, const QDateTime &createdAt, bool onCredit, int lineCount = 1);
    // The stored client: fullName, phoneNumber, email (undefined when none), updatedAt.
    Q_INVOKABLE QVariantMap client(qint64 clientId) const;
    // Ids of every stored client and of every stored account's client.
    Q_INVOKABLE QVariantList clientIds() const;
    Q_INVOKABLE QVariantList accountClientIds() const;
};

} // namespace kavorlent::test
