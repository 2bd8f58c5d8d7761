#pragma once

#include "recordsaver.h"
#include "storecollection.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace kavorlent {

// The shop's record for the views and the supplier-invoice document: none until the first
// load, then the one StoreCollection record, replaced only once a save was stored.
class StoreInfoProvider : public RecordSaver {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY storeInfoChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY storeInfoChanged)
    Q_PROPERTY(QString storeAddress READ storeAddress NOTIFY storeInfoChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY storeInfoChanged)

public:
    // Needs a parent so QML uses create() rather than making its own instance.
    explicit StoreInfoProvider(QObject *parent)
        : RecordSaver(parent)
    {
    }

    static StoreInfoProvider *instance();
    static StoreInfoProvider *create(QQmlEngine *, QJSEngine *);

    const std::optional<StoreCollection> &storeInfo() const { return m_storeInfo; }
    bool isLoaded() const { return m_storeInfo.has_value(); }
    QString storeName() const;
    QString storeAddress() const;
    QString phoneNumber() const;

    // Reads the shop record; a failed read keeps what was held and is logged.
    Q_INVOKABLE bool loadStoreInfo();

    // Stores the three texts as the shop's details, in the one shop record (made when there
    // is none); the held record changes only when the write succeeded (else see lastError).
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome updateStoreInfo(
        const QString &storeName, const QString &storeAddress, const QString &phoneNumber);

signals:
    void storeInfoChanged();

private:
    std::optional<StoreCollection> m_storeInfo;
};

} // namespace kavorlent
