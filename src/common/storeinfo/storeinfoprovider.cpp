/*
 * Holds a copy of the shop's record in memory and hands its fields to QML as plain texts. Loading
 * and saving both go through StoreInfoRepository and replace the held copy only after the
 * repository call has returned. A std::exception from there is logged and turned into a return
 * value, without a signal. After a success storeInfoChanged is emitted even when the values are
 * the same as before.
 */
#include "storeinfoprovider.h"

#include "commonlog.h"
#include "storeerror.h"
#include "storeinforepository.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace kavorlent {

StoreInfoProvider *StoreInfoProvider::instance()
{
    static QPointer<StoreInfoProvider> provider;
    if (!provider)
        provider = new StoreInfoProvider(QCoreApplication::instance());
    return provider;
}

StoreInfoProvider *StoreInfoProvider::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString StoreInfoProvider::storeName() const
{
    // Either the record or the field in it can be missing, and both read as an empty text;
    // isLoaded() tells whether a record is held.
    return m_storeInfo ? m_storeInfo->storeName.value_or(QString()) : QString();
}

QString StoreInfoProvider::storeAddress() const
{
    return m_storeInfo ? m_storeInfo->storeAddress.value_or(QString()) : QString();
}

QString StoreInfoProvider::phoneNumber() const
{
    return m_storeInfo ? m_storeInfo->phoneNumber.value_or(QString()) : QString();
}

bool StoreInfoProvider::loadStoreInfo()
{
    try {
        QList<StoreCollection> shops = StoreInfoRepository().getAll();
        // No record is still a successful read: the held copy is dropped, isLoaded() turns false
        // and the method returns true.
        if (shops.isEmpty())
            m_storeInfo.reset();
        else
            m_storeInfo = std::move(shops.first());
    } catch (const std::exception &error) {
        qCWarning(lcCommon) << "could not read the shop's details:" << error.what();
        return false;
    }
    emit storeInfoChanged();
    return true;
}

RecordSaver::SaveOutcome StoreInfoProvider::updateStoreInfo(
    const QString &storeName, const QString &storeAddress, const QString &phoneNumber)
{
    try {
        // The record held, or the stored one when it was never read, keeps its id, so the
        // save replaces it; only a store without any shop record gets a new one.
        std::optional<StoreCollection> shop = m_storeInfo;
        if (!shop) {
            QList<StoreCollection> shops = StoreInfoRepository().getAll();
            shop = shops.isEmpty() ? StoreCollection {} : std::move(shops.first());
        }
        // The edits go into the local copy, so the getters keep giving the old details if update()
        // throws.
        shop->storeName = storeName;
        shop->storeAddress = storeAddress;
        shop->phoneNumber = phoneNumber;
        StoreInfoRepository().update(*shop);
        m_storeInfo = std::move(shop);
    } catch (const std::exception &error) {
        qCWarning(lcCommon) << "could not save the shop's details:" << error.what();
        return notSaved(QString::fromUtf8(error.what()));
    }
    emit storeInfoChanged();
    return saved();
}

} // namespace kavorlent
