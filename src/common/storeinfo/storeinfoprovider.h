#pragma once

#include "storecollection.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace kavorlent {

// The shop's record for the views and the supplier-invoice document: none until the first
// load, then the one StoreCollection record, replaced only once a save was stored.
class StoreInfoProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY storeInfoChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY storeInfoChanged)
    Q_PROPERTY(QString storeAddress READ storeAddress NOTIFY storeInfoChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY storeInfoChanged)
    // The reason the last save failed, for the user; empty after a successful one.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    // Needs a parent so QML uses create() rather than making its own instance.
    explicit StoreInfoProvider(QObject *parent)
        : QObject(parent)
    {
    }

    static StoreInfoProvider *instance();
    static StoreInfoProvider *create(QQmlEngine *, QJSEngine *);

    const std::optional<StoreCollection> &storeInfo() const { return m_storeInfo; }
    bool isLoaded() const { return m_storeInfo.has_value(); }
    QString storeName() const;
    QString storeAddress() const;
    QString phoneNumber() const;
    QString lastError() const { return m_lastError; }

    // Reads the shop record; a failed read keeps what was held and is logged.
    Q_INVOKABLE bool loadStoreInfo();

    // Stores the three texts as the shop's details, in the one shop record (made when there
    // is none); the held record changes only when the write succeeded.
    Q_INVOKABLE bool updateStoreInfo(const QString &storeName, const QString &storeAddress,
                                     const QString &phoneNumber);

signals:
    void storeInfoChanged();
    void lastErrorChanged();

private:
    void setLastError(const QString &error);

    std::optional<StoreCollection> m_storeInfo;
    QString m_lastError;
};

} // namespace kavorlent
