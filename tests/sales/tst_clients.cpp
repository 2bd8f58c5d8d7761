// Clients: creation with exactly one credit account (all or nothing), the paged list and
// its search, the account summary the rows show, edits, and a client's sales in order.
#include "clientfixture.h"
#include "clientform.h"
#include "clientprovider.h"
#include "clientrecord.h"
#include "clock.h"
#include "queries.h"
#include "salesfixture.h"
#include "salesservice.h"
#include "salesteps.h"
#include "storeerror.h"
#include "temporarydatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kavorlent;
namespace shop = kavorlent::test::shop;

namespace {

// The clock is fixed here for each test, so stored dates can be compared exactly instead of within
// a margin.
const DateTime startTime = DateTime::fromLocal(QDate(2025, 5, 1), QTime(9, 0), 0);

// Ten o'clock on a day of the same month. Even day(1) is an hour later than startTime, so a change
// dated with day() counts as newer than one made at the start.
DateTime day(int dayOfMay)
{
    return DateTime::fromLocal(QDate(2025, 5, dayOfMay), QTime(10, 0), 0);
}

QStringList names(const ClientListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), ClientListModel::FullNameRole).toString());
    return result;
}

QList<CreditCollection> accountsOf(qint64 clientId)
{
    // Goes through all the accounts instead of following the client's own link, which leads to one
    // account only. A second account made for the same client by mistake is therefore found.
    QList<CreditCollection> found;
    for (CreditCollection &account : CreditQuery().findAll()) {
        const ClientCollection *client = account.client.value();
        if (client && client->id.value() == clientId)
            found.append(std::move(account));
    }
    return found;
}

} // namespace

// Each test has its own store, but the provider is the program's single instance and lives on from
// test to test. init() and cleanup() therefore take care that neither held records nor the fixed
// clock nor a failing hook reaches the next test.
class ClientsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createClientStoresOneEmptyAccount();
    void createClientIsAllOrNothing();
    void accountForUnstoredClientIsRefused();
    void searchIgnoresCase_data();
    void searchIgnoresCase();
    void pagesAreNewestChangeFirst();
    void accountSummary_data();
    void accountSummary();
    void clientWithoutAccountReadsEmpty();
    void editStoresTextsAndMovesClientUp();
    void purchasesOldestFirst();

private:
    std::unique_ptr<TemporaryDatabase> m_database;
    ClientProvider *m_provider = nullptr;
};

void ClientsTest::init()
{
    // Fixed before anything is stored, so that the first records already carry the known time.
    Clock::setFixedNow(startTime);
    m_database = std::make_unique<TemporaryDatabase>();
    shop::seedTotals();
    m_provider = ClientProvider::instance();
    m_provider->setLoadDelay(0);
}

void ClientsTest::cleanup()
{
    // A failed check leaves its test early, so a hook that the test set may still be in place
    // here.
    setSaleStepHook({});
    // Loads started by saves finish on this store, not on the next test's.
    QTest::qWait(5);
    // Drop the held records before their store goes.
    m_provider->clients()->setClients({});
    m_provider->searchResults()->setClients({});
    m_database.reset();
    Clock::setFixedNow(std::nullopt);
}

void ClientsTest::createClientStoresOneEmptyAccount()
{
    const ClientCollection made = SalesService().createClient(
        QStringLiteral("Amina Benali"), QStringLiteral("0550123456"), QString());

    QVERIFY(made.id.isAssigned());
    ClientCollection stored = shop::client(made.id.value());
    QCOMPARE(stored.fullName, QStringLiteral("Amina Benali"));
    QCOMPARE(stored.phoneNumber, QStringLiteral("0550123456"));
    // An empty e-mail is stored as an empty text, not as none.
    QVERIFY(stored.email.has_value());
    QCOMPARE(*stored.email, QString());
    QCOMPARE(stored.createdAt, startTime);
    QCOMPARE(stored.updatedAt, startTime);
    // A UUID written with its hyphens but without braces has 36 characters, and the character at
    // index 14 is its version digit.
    QCOMPARE(stored.identityForClient.size(), 36);
    QCOMPARE(stored.identityForClient.at(14), QLatin1Char('1')); // time-based

    // Counted once for this client and once for the whole store, so neither a second account nor
    // one without a client can go unnoticed.
    const QList<CreditCollection> accounts = accountsOf(made.id.value());
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(CreditQuery().count(), 1);
    const CreditCollection &account = accounts.first();
    QCOMPARE(account.amount, 0.0);
    QCOMPARE(account.amountPaid, 0.0);
    QCOMPARE(account.amountLeft, 0.0);
    QCOMPARE(account.createdAt, startTime);
    // The link is also followed from the client's end and must lead to the same account.
    QVERIFY(stored.credit.value());
    QCOMPARE(stored.credit.value()->id.value(), account.id.value());
}

void ClientsTest::createClientIsAllOrNothing()
{
    const QList<QByteArray> before = shop::dump();
    // Throwing at this step breaks off createClient() partway. Equal dumps before and after then
    // show that neither a client, an account nor a link between them was kept.
    setSaleStepHook([](SaleStep step) {
        if (step == SaleStep::ClientStored)
            throw StoreError(QStringLiteral("disk full"));
    });
    QVERIFY_THROWS_EXCEPTION(
        StoreError, SalesService().createClient(QStringLiteral("Karim"), QString(), QString()));
    QCOMPARE(shop::dump(), before);

    // The form reports it, and the list is not reloaded.
    ClientForm form;
    // The service throws, whereas the form catches the error, answers NotSaved and keeps the
    // error's text for lastError().
    const auto outcome = form.createClient(QStringLiteral("Karim"), QString(), QString());
    QCOMPARE(outcome, ClientForm::NotSaved);
    QCOMPARE(form.lastError(), QStringLiteral("disk full"));
    QCOMPARE(shop::dump(), before);
    // A load waits for the event loop even with no delay, so one started by the form would still
    // show as loading here.
    QVERIFY(!m_provider->isLoading());

    setSaleStepHook({});
    // A name of blanks is no name.
    QCOMPARE(form.createClient(QStringLiteral("  "), QString(), QString()), ClientForm::NotSaved);
    QCOMPARE(shop::dump(), before);
    // The same form can save after being refused. The counts of one client and one account also
    // confirm that the earlier attempts left nothing behind.
    QCOMPARE(form.createClient(QStringLiteral("Karim"), QString(), QString()), ClientForm::Saved);
    QCOMPARE(ClientQuery().count(), 1);
    QCOMPARE(CreditQuery().count(), 1);
}

void ClientsTest::accountForUnstoredClientIsRefused()
{
    ClientCollection unsaved;
    unsaved.fullName = QStringLiteral("Nobody");
    // The client was never put and has no id, so an account made for it would belong to no stored
    // client.
    QVERIFY_THROWS_EXCEPTION(StoreError, SalesService().createCreditAccount(unsaved));
    QCOMPARE(CreditQuery().count(), 0);
}

void ClientsTest::searchIgnoresCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // Ali and Alia match by name, Mourad by the phone text "ALI-0550" and Sara by "kALIl" in her
    // e-mail. The expected names are in alphabetical order because the test sorts what it gets.
    QTest::newRow("upper case finds names, phones and e-mails")
        << QStringLiteral("ALI") << QStringList { "Ali", "Alia", "Mourad", "Sara" };
    QTest::newRow("lower case alike")
        << QStringLiteral("ali") << QStringList { "Ali", "Alia", "Mourad", "Sara" };
    QTest::newRow("digits") << QStringLiteral("0661") << QStringList { "Nadia" };
    QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList {};
}

void ClientsTest::searchIgnoresCase()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    SalesService service;
    service.createClient(QStringLiteral("Ali"), QString(), QString());
    service.createClient(QStringLiteral("Alia"), QString(), QString());
    service.createClient(QStringLiteral("Mourad"), QStringLiteral("ALI-0550"), QString());
    service.createClient(QStringLiteral("Sara"), QString(), QStringLiteral("sara.kALIl@mail.dz"));
    service.createClient(QStringLiteral("Nadia"), QStringLiteral("0661000000"), QString());
    // Matches none of the searched texts, so a search that let every client through would fail.
    service.createClient(QStringLiteral("Bob"), QString(), QString());

    QSignalSpy changed(m_provider, &ClientProvider::changed);
    m_provider->search(text);
    QCOMPARE(changed.count(), 1);
    QStringList shown = names(*m_provider->searchResults());
    // The clock stands still while the six clients are made, so their dates are equal and say
    // nothing about their order.
    shown.sort();
    QCOMPARE(shown, found);
}

void ClientsTest::pagesAreNewestChangeFirst()
{
    // Follows the model through the loads below and reports broken signals or indexes as failures
    // of this test.
    QAbstractItemModelTester tester(
        m_provider->clients(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    SalesService service;
    for (int i = 1; i <= 14; ++i) {
        // Each client is made a day after the one before, so Client 14 is the newest until Client
        // 1, which has id 1 in the new store, is touched on day 20.
        Clock::setFixedNow(day(i));
        service.createClient(QStringLiteral("Client %1").arg(i), QString(), QString());
    }
    // A change moves the oldest client to the top.
    shop::touchClient(1, day(20));

    QSignalSpy changed(m_provider, &ClientProvider::changed);
    m_provider->loadPage();
    QVERIFY(m_provider->isLoading());
    QVERIFY(m_provider->clients()->isLoading());
    // The load is finished from the event loop, so the signal has to be waited for.
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(!m_provider->isLoading());
    QCOMPARE(m_provider->page(), 1);
    QStringList shown = names(*m_provider->clients());
    // A page holds 12 clients: Client 1 with its change of 20 May, then 14 down to 4. Clients 3
    // and 2 are left for the next page.
    QCOMPARE(shown.size(), 12);
    QCOMPARE(shown.first(), QStringLiteral("Client 1"));
    QCOMPARE(shown.at(1), QStringLiteral("Client 14"));
    QCOMPARE(shown.last(), QStringLiteral("Client 4"));

    m_provider->loadPage(true);
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(m_provider->page(), 2);
    // The second page is added to the first rather than replacing it: 12 and 2 make 14.
    QCOMPARE(m_provider->clients()->count(), 14);
}

void ClientsTest::accountSummary_data()
{
    using S = PurchaseStatus;
    QTest::addColumn<QList<PurchaseStatus>>("creditSales");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<int>("unpaid");
    QTest::newRow("no sales") << QList<S> {} << QStringLiteral("none") << 0;
    // The tone depends on the first sale alone, while the count takes in each sale that is not
    // paid. Paid, pending and inProgress therefore give the tone "paid" with 2 unpaid.
    QTest::newRow("first paid, later unpaid")
        << QList<S> { S::paid, S::pending, S::inProgress } << QStringLiteral("paid") << 2;
    QTest::newRow("first pending")
        << QList<S> { S::pending, S::paid } << QStringLiteral("unpaid") << 1;
    QTest::newRow("first in progress")
        << QList<S> { S::inProgress } << QStringLiteral("unpaid") << 1;
}

void ClientsTest::accountSummary()
{
    QFETCH(QList<PurchaseStatus>, creditSales);
    QFETCH(QString, tone);
    QFETCH(int, unpaid);
    const qint64 id = shop::addClient(QStringLiteral("Amina"));
    int dayOfMay = 1;
    // Each sale is dated a day after the one before, so the row's first status belongs to the
    // oldest sale as well as to the first one stored.
    for (PurchaseStatus status : creditSales)
        shop::addClientSale(id, status, day(dayOfMay++), true);
    // A sale of the client's own purchases is not on the account.
    shop::addClientSale(id, PurchaseStatus::pending, day(28), false);

    m_provider->loadPage();
    QTRY_COMPARE(m_provider->clients()->count(), 1);
    const ClientListModel &list = *m_provider->clients();
    const QModelIndex row = list.index(0);
    QCOMPARE(list.data(row, ClientListModel::BadgeToneRole).toString(), tone);
    QCOMPARE(list.data(row, ClientListModel::UnpaidCountRole).toInt(), unpaid);
    // The sales are added with the default amountLeft of 0.0, so nothing is owed here even when
    // some are unpaid.
    QCOMPARE(list.data(row, ClientListModel::AmountLeftRole).toDouble(), 0.0);

    // The record is the caller's to delete, hence the unique_ptr. It must agree with the list's
    // roles, and its purchase count leaves out the sale that is not on the account.
    std::unique_ptr<ClientRecord> record(list.recordAt(0));
    QCOMPARE(record->accountPurchaseCount(), int(creditSales.size()));
    QCOMPARE(record->badgeTone(), tone);
    QVERIFY(record->hasAccount());
}

void ClientsTest::clientWithoutAccountReadsEmpty()
{
    shop::addClient(QStringLiteral("Half made"), false);
    m_provider->loadPage();
    QTRY_COMPARE(m_provider->clients()->count(), 1);
    std::unique_ptr<ClientRecord> record(m_provider->clients()->recordAt(0));
    QVERIFY(!record->hasAccount());
    QCOMPARE(record->amountLeft(), 0.0);
    QCOMPARE(record->badgeTone(), QStringLiteral("none"));
    QCOMPARE(record->purchases(), QVariantList());
    QVERIFY(!record->hasEmail());
    // There is a single row, so row 1 is past the end and gives null rather than an empty record.
    QVERIFY(!m_provider->clients()->recordAt(1));
}

void ClientsTest::editStoresTextsAndMovesClientUp()
{
    SalesService service;
    Clock::setFixedNow(day(1));
    const qint64 first
        = service.createClient(QStringLiteral("Amina"), QStringLiteral("0550"), QString())
              .id.value();
    Clock::setFixedNow(day(2));
    service.createClient(QStringLiteral("Bilal"), QString(), QString());
    m_provider->loadPage();
    // The inner parentheses keep the comma between the names from splitting the macro's arguments.
    QTRY_COMPARE(names(*m_provider->clients()), (QStringList { "Bilal", "Amina" }));

    // Amina is in row 1 because Bilal was stored a day later. The clock then moves to day 3, so
    // that saving her record makes her the newest.
    std::unique_ptr<ClientRecord> record(m_provider->clients()->recordAt(1));
    QSignalSpy recordChanged(record.get(), &ClientRecord::changed);
    Clock::setFixedNow(day(3));
    ClientForm form;
    const auto outcome = form.saveChanges(record.get(), QStringLiteral("Amina B."),
        QStringLiteral("0661"), QStringLiteral("amina@mail.dz"));
    QCOMPARE(outcome, ClientForm::Saved);
    // The three texts are changed in one save, and the record signals once for them together.
    QCOMPARE(recordChanged.count(), 1);
    QCOMPARE(record->phoneNumber(), QStringLiteral("0661"));

    const ClientCollection stored = shop::client(first);
    QCOMPARE(stored.fullName, QStringLiteral("Amina B."));
    QCOMPARE(stored.phoneNumber, QStringLiteral("0661"));
    QCOMPARE(stored.email, QStringLiteral("amina@mail.dz"));
    QCOMPARE(stored.updatedAt, day(3));
    // Saving an edit must leave the client with the one account made at its creation.
    QCOMPARE(accountsOf(first).size(), 1);
    // The save reloads page 1.
    QTRY_COMPARE(names(*m_provider->clients()), (QStringList { "Amina B.", "Bilal" }));
}

void ClientsTest::purchasesOldestFirst()
{
    const qint64 id = shop::addClient(QStringLiteral("Amina"));
    // The later sale is stored first, so a list in id order would fail. One sale is in the
    // client's own purchases and the other on the account, and purchases() must bring both
    // together; 2 and 3 lines tell them apart.
    const qint64 associated = shop::addClientSale(id, PurchaseStatus::paid, day(3), false, 2);
    const qint64 credit = shop::addClientSale(id, PurchaseStatus::pending, day(1), true, 3);
    m_provider->loadPage();
    QTRY_COMPARE(m_provider->clients()->count(), 1);
    std::unique_ptr<ClientRecord> record(m_provider->clients()->recordAt(0));
    const QVariantList sales = record->purchases();
    QCOMPARE(sales.size(), 2);
    QCOMPARE(sales.at(0).toMap().value("purchaseId").toLongLong(), credit);
    QCOMPARE(sales.at(0).toMap().value("itemCount").toInt(), 3);
    QCOMPARE(sales.at(1).toMap().value("purchaseId").toLongLong(), associated);
    QCOMPARE(sales.at(1).toMap().value("itemCount").toInt(), 2);
}

// The tests need no windows, only the event loop in which the delayed loads and the waits run.
QTEST_GUILESS_MAIN(ClientsTest)
#include "tst_clients.moc"
