/*
 * Tests StoreInfoProvider, the holder of the shop's details, against a temporary database made
 * anew for each case. Records are seeded and inspected through StoreInfoRepository, so the checks
 * see what is stored as well as what the provider holds. The cases cover loading, saving with and
 * without an earlier load, failure once the store is gone, and reading back after a reopen. A rule
 * running through the saves is that the store ends up with exactly one record.
 */
#include "storeinfo/storeinfoprovider.h"
#include "storeinforepository.h"
#include "temporarydatabase.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;

class TestStoreInfoProvider : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsTheShopRecord();
    void savesKeepOneRecord();
    void saveBeforeTheFirstLoadReplacesTheStoredRecord();
    void saveIntoAnEmptyStoreAddsOne();
    void failedSaveKeepsTheHeldRecord();
    void survivesRestart();

private:
    // Held by pointer so that a case can close the store early; the reset in cleanup() then does
    // nothing.
    std::unique_ptr<TemporaryDatabase> store;
    StoreInfoProvider *provider = nullptr;
};

namespace {

// Leaves the id unset for the repository to fill in. An empty QString passed here still makes the
// field present, which is not the same as having no value.
StoreCollection shop(const QString &name, const QString &address, const QString &phone)
{
    StoreCollection record;
    record.storeName = name;
    record.storeAddress = address;
    record.phoneNumber = phone;
    return record;
}

} // namespace

void TestStoreInfoProvider::init()
{
    test::temporaryHome();
    store = std::make_unique<TemporaryDatabase>();
    // A fresh holder for each case; the shared one is for the program.
    provider = new StoreInfoProvider(this);
}

void TestStoreInfoProvider::cleanup()
{
    // The provider has the test object as parent and would otherwise live until the whole run
    // ends; it goes before the store it works on.
    delete provider;
    store.reset();
}

void TestStoreInfoProvider::loadsTheShopRecord()
{
    QVERIFY(!provider->isLoaded());
    // The result tells whether the read worked, not whether a record was found; isLoaded() answers
    // that.
    QVERIFY(provider->loadStoreInfo()); // an empty store: still none
    QVERIFY(!provider->isLoaded());

    StoreCollection seeded
        = shop(QStringLiteral("Kavorlent"), QStringLiteral("1 Main St"), QStringLiteral("0555"));
    StoreInfoRepository().add(seeded);
    // Set up after the load of the empty store, so it counts the second load alone: one signal for
    // all three fields together.
    QSignalSpy changed(provider, &StoreInfoProvider::storeInfoChanged);
    QVERIFY(provider->loadStoreInfo());
    QCOMPARE(changed.count(), 1);
    QVERIFY(provider->isLoaded());
    QCOMPARE(provider->storeName(), "Kavorlent");
    QCOMPARE(provider->storeAddress(), "1 Main St");
    QCOMPARE(provider->phoneNumber(), "0555");
}

void TestStoreInfoProvider::savesKeepOneRecord()
{
    StoreCollection seeded
        = shop(QStringLiteral("Old"), QStringLiteral("Old St"), QStringLiteral("1"));
    StoreInfoRepository().add(seeded);
    QVERIFY(provider->loadStoreInfo());

    for (int i = 0; i < 3; ++i)
        QCOMPARE(provider->updateStoreInfo(
                     QStringLiteral("Shop %1").arg(i), QString(), QStringLiteral("0%1").arg(i)),
            StoreInfoProvider::Saved);

    const QList<StoreCollection> stored = StoreInfoRepository().getAll();
    QCOMPARE(stored.size(), 1);
    // The same id shows that the saves changed the seeded record instead of deleting it and adding
    // another. This relies on add() writing the new id back into seeded.
    QCOMPARE(stored.first().id.value(), seeded.id.value());
    QCOMPARE(stored.first().storeName.value_or(QString()), "Shop 2");
    // A missing address would come out as "none", so this proves that an empty address is stored
    // as an empty text.
    QCOMPARE(stored.first().storeAddress.value_or(QStringLiteral("none")), QString());
    QCOMPARE(stored.first().phoneNumber.value_or(QString()), "02");
    QCOMPARE(provider->storeName(), "Shop 2");
    QVERIFY(provider->lastError().isEmpty());
}

void TestStoreInfoProvider::saveBeforeTheFirstLoadReplacesTheStoredRecord()
{
    StoreCollection seeded = shop(QStringLiteral("Seeded"), QString(), QString());
    StoreInfoRepository().add(seeded);

    // Nothing has been loaded, so the save itself has to find the stored record; otherwise a
    // second one would appear.
    QCOMPARE(provider->updateStoreInfo(QStringLiteral("Typed"), QStringLiteral("Here"), QString()),
        StoreInfoProvider::Saved);
    const QList<StoreCollection> stored = StoreInfoRepository().getAll();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().storeName.value_or(QString()), "Typed");
}

void TestStoreInfoProvider::saveIntoAnEmptyStoreAddsOne()
{
    QCOMPARE(provider->updateStoreInfo(QStringLiteral("First"), QString(), QString()),
        StoreInfoProvider::Saved);
    // No load comes between the two saves: the second must reuse the record that the first one
    // added.
    QCOMPARE(provider->updateStoreInfo(QStringLiteral("Second"), QString(), QString()),
        StoreInfoProvider::Saved);
    const QList<StoreCollection> stored = StoreInfoRepository().getAll();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().storeName.value_or(QString()), "Second");
}

void TestStoreInfoProvider::failedSaveKeepsTheHeldRecord()
{
    StoreCollection seeded = shop(QStringLiteral("Kept"), QString(), QString());
    StoreInfoRepository().add(seeded);
    QVERIFY(provider->loadStoreInfo());

    store.reset(); // no store open: every read and write fails
    QSignalSpy changed(provider, &StoreInfoProvider::storeInfoChanged);
    // Has to come before the call that logs the warning; Qt Test also fails the case if the
    // warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the shop's details"));
    QCOMPARE(provider->updateStoreInfo(QStringLiteral("Lost"), QString(), QString()),
        StoreInfoProvider::NotSaved);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(provider->storeName(), "Kept");
    QVERIFY(!provider->lastError().isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not read the shop's details"));
    // A failed read must not clear what is held, so the views keep the last known details.
    QVERIFY(!provider->loadStoreInfo());
    QCOMPARE(provider->storeName(), "Kept");
}

void TestStoreInfoProvider::survivesRestart()
{
    QCOMPARE(provider->updateStoreInfo(
                 QStringLiteral("Durable"), QStringLiteral("Street"), QStringLiteral("07")),
        StoreInfoProvider::Saved);
    store->reopen();
    // A new holder has nothing in memory from the save, so the values below can only come from the
    // reopened store.
    StoreInfoProvider fresh(nullptr);
    QVERIFY(fresh.loadStoreInfo());
    QCOMPARE(fresh.storeName(), "Durable");
    QCOMPARE(fresh.storeAddress(), "Street");
    QCOMPARE(fresh.phoneNumber(), "07");
}

QTEST_GUILESS_MAIN(TestStoreInfoProvider)
#include "tst_storeinfoprovider.moc"
