/*
 * Puts the app's store and preferences into the states that shell tests need. reset gives a
 * writable store without shop records and cleared preferences; the other methods set up or read
 * back single conditions. m_full holds the guard that stops files from growing while it exists, so
 * setPreferencesWritable and reset both have to release it.
 */
#include "shelltestshop.h"

#include "appdatabase.h"
#include "homestore.h"
#include "preferences.h"
#include "storeinforepository.h"
#include "testhome.h"

#include <QStandardPaths>

namespace kavorlent::test {

void ShellTestShop::reset()
{
    // Dropped first, as the guard could also stop the store and preference writes below.
    m_full.reset();
    temporaryHome(); // refuses to run on a real user's Documents folder
    // A store that refuses writes stays so until it is opened again.
    if (AppDatabase::instance() && homeStoreRefusesWrites())
        AppDatabase::close();
    if (!AppDatabase::instance())
        AppDatabase::open(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Only the shop records are removed; other records in the store stay.
    appDatabase().write([] {
        for (const StoreCollection &shop : StoreInfoRepository().getAll())
            appDatabase().storeInfos().remove(shop.id.value());
    });
    auto settings = preferences();
    settings->clear();
    settings->sync();
}

void ShellTestShop::addShop(const QString &name, const QString &address, const QString &phone)
{
    StoreCollection shop;
    shop.storeName = name;
    shop.storeAddress = address;
    shop.phoneNumber = phone;
    StoreInfoRepository().add(shop);
}

QVariantList ShellTestShop::shops() const
{
    QVariantList list;
    for (const StoreCollection &shop : StoreInfoRepository().getAll()) {
        list.append(QVariantMap {
            { QStringLiteral("storeName"), shop.storeName.value_or(QString()) },
            { QStringLiteral("storeAddress"), shop.storeAddress.value_or(QString()) },
            { QStringLiteral("phoneNumber"), shop.phoneNumber.value_or(QString()) },
        });
    }
    return list;
}

void ShellTestShop::closeStore()
{
    AppDatabase::close();
}

void ShellTestShop::refuseWrites()
{
    refuseHomeStoreWrites();
}

QVariant ShellTestShop::preference(const QString &key) const
{
    return preferences()->value(key);
}

void ShellTestShop::setPreference(const QString &key, const QVariant &value)
{
    auto settings = preferences();
    settings->setValue(key, value);
    // Written out at once, so that a settings object made later reads the new value.
    settings->sync();
}

// Gives false only when writes should fail but the guard did not take hold. The old guard goes
// first, so a repeated call starts afresh.
bool ShellTestShop::setPreferencesWritable(bool writable)
{
    m_full.reset();
    if (!writable)
        m_full = std::make_unique<FilesCannotGrow>();
    return !m_full || m_full->isActive();
}

} // namespace kavorlent::test
