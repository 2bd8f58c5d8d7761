// Start-up's part in the store: opening it in the Documents folder and seeding
// the shop record and the zeroed totals exactly when they are missing.
#include "appdatabase.h"
#include "profitrepository.h"
#include "startup.h"
#include "storeinforepository.h"
#include "temporarydatabase.h"
#include "testhome.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using namespace kavorlent;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the home is set up before any test opens a
    // store or asks for the Documents folder.
    void initTestCase() { test::temporaryHome(); }

    void firstStartSeedsOneOfEach();
    void laterStartsWriteNothing();
    void severalShopsGetNoMore();
    void emptiedTotalsSeededAgainAsIdOne();
    void damagedStoreFileIsReported();
    void opensDefaultStoreInDocuments();
};

void TestStartup::firstStartSeedsOneOfEach()
{
    TemporaryDatabase temporary;
    seedStore(temporary.database());

    const QList<StoreCollection> shops = StoreInfoRepository(temporary.database()).getAll();
    // QCOMPARE leaves the function when it fails, so this check also guards the shops[0] reads
    // below against an empty list.
    QCOMPARE(shops.size(), 1);
    QCOMPARE(shops[0].storeName, QString("Kavorlent"));
    QCOMPARE(shops[0].storeAddress, QString(defaultStoreAddress));
    QCOMPARE(shops[0].phoneNumber, QString(defaultPhoneNumber));

    const QList<ProfitCollection> totals = ProfitRepository(temporary.database()).getAll();
    QCOMPARE(totals.size(), 1);
    QCOMPARE(qint64(totals[0].id), 1);
    QCOMPARE(totals[0].sales, 0.0);
    QCOMPARE(totals[0].profit, 0.0);
    QCOMPARE(totals[0].credit, 0.0);
}

// The shopkeeper's own details and totals outlive every later start.
void TestStartup::laterStartsWriteNothing()
{
    TemporaryDatabase temporary;
    seedStore(temporary.database());
    StoreCollection shop = StoreInfoRepository(temporary.database()).getAll().first();
    shop.storeName = QString("Epicerie du coin");
    StoreInfoRepository(temporary.database()).update(shop);
    // seedStore has just stored the totals, so the optional holds a record and can be dereferenced
    // without a check.
    ProfitCollection totals = *ProfitRepository(temporary.database()).getTotals();
    totals.sales = 1250.5;
    ProfitRepository(temporary.database()).update(totals);

    // From here on the store is used through the reference that reopen returns. The shop name and
    // the 1250.5 were written before it, so finding them again shows that they were kept and that
    // the second seeding added and reset nothing.
    AppDatabase &restarted = temporary.reopen();
    seedStore(restarted);
    const QList<StoreCollection> shops = StoreInfoRepository(restarted).getAll();
    QCOMPARE(shops.size(), 1);
    QCOMPARE(shops[0].storeName, QString("Epicerie du coin"));
    const QList<ProfitCollection> all = ProfitRepository(restarted).getAll();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].sales, 1250.5);
}

void TestStartup::severalShopsGetNoMore()
{
    TemporaryDatabase temporary;
    // The two shops are stored while the totals are still missing. The expected counts, two shops
    // and one totals record, show that the two parts of the seeding are decided separately.
    for (const char *name : { "First", "Second" }) {
        StoreCollection shop;
        shop.storeName = QString(name);
        StoreInfoRepository(temporary.database()).add(shop);
    }
    seedStore(temporary.database());
    QCOMPARE(StoreInfoRepository(temporary.database()).getAll().size(), 2);
    QCOMPARE(ProfitRepository(temporary.database()).getAll().size(), 1);
}

// The totals are read by id 1: a collection emptied by hand must get id 1 back,
// not the next free id, and the shop record is left alone.
void TestStartup::emptiedTotalsSeededAgainAsIdOne()
{
    TemporaryDatabase temporary;
    seedStore(temporary.database());
    temporary.database().write([&] { temporary.database().profits().remove(1); });
    QVERIFY(ProfitRepository(temporary.database()).getAll().isEmpty());

    AppDatabase &restarted = temporary.reopen();
    seedStore(restarted);
    const std::optional<ProfitCollection> totals = ProfitRepository(restarted).getTotals();
    QVERIFY(totals);
    QCOMPARE(totals->sales, 0.0);
    QCOMPARE(ProfitRepository(restarted).getAll().size(), 1);
    QCOMPARE(StoreInfoRepository(restarted).getAll().size(), 1);
}

// A damaged file stops the start with a reason to show, and is not replaced.
void TestStartup::damagedStoreFileIsReported()
{
    // This must be the very path that openShopData opens, the same one
    // opensDefaultStoreInDocuments checks, or the damage would go unnoticed.
    const QString path = documentsFolder() + "/default";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray damage(8192, 'x');
    file.write(damage);
    file.close();

    // The expected message has to be announced before the call that logs it. Qt Test also fails
    // the test if the message never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("start-up failed"));
    QVERIFY(!openShopData().isEmpty());
    QVERIFY(!AppDatabase::instance());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damage);
    file.close();
    // Tests run in the order they are declared, and the next one opens this same path, so the
    // damaged file must be gone by then. The lock file's removal goes unchecked because there may
    // be none.
    QVERIFY(QFile::remove(path));
    QFile::remove(path + "-lock");
}

void TestStartup::opensDefaultStoreInDocuments()
{
    // An empty text means success here; the damaged file above gives a text that is not empty.
    QCOMPARE(openShopData(), QString());
    AppDatabase *database = AppDatabase::instance();
    QVERIFY(database);
    QCOMPARE(database->filePath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/default");
    // These repositories are given no database, so they have to find the opened store by
    // themselves.
    QCOMPARE(StoreInfoRepository().getAll().size(), 1);
    QCOMPARE(ProfitRepository().getAll().size(), 1);
    AppDatabase::close();
}

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
