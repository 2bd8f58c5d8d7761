/*
 * Exercises paging, searching, row data, creating and editing of suppliers against a temporary
 * database made anew for each test. Suppliers are written by the seeding helpers or through the
 * form, then read back from a provider's list models or straight from the repository. Tests of
 * listing and searching build a provider of their own, while the create and edit tests use the
 * shared instance, because that is the one the form's saves are expected to reach. A page load
 * finishes later, so loadPage() is followed by waitForChange() before the model is read, whereas
 * search() results are read at once.
 */
#include "catalogueseed.h"

#include "rawstore.h"
#include "supplierform.h"
#include "supplierprovider.h"
#include "supplierrecord.h"
#include "temporarydatabase.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

namespace {

// Goes through the model's role in row order, so a comparison checks the order of the rows as
// well, unless the caller sorts the result first.
QStringList firstNames(const SupplierListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), SupplierListModel::FirstNameRole).toString();
    return result;
}

} // namespace

class TestSuppliers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesOfTwelveNewestFirst();
    void searchFirstLastNameAndPhone_data();
    void searchFirstLastNameAndPhone();
    void damagedSupplierIsCountedNotShown();
    void rowsShowProductsAndPictures();

    void createStoresSupplierAndReloads();
    void editChangesTheSharedRecordOnlyOnceStored();

private:
    // Held by pointer so that a test can drop the database midway, as the edit test does to make a
    // write fail. The reset() in cleanup() then does nothing.
    std::unique_ptr<TemporaryDatabase> m_store;
};

// Qt Test calls this before each test function and before each data row, so the four suppliers
// stored for one search row are gone at the next.
void TestSuppliers::init()
{
    m_store = std::make_unique<TemporaryDatabase>();
    Clock::setFixedNow(testNow);
    // Sets the delay of the shared instance only: a test that loads pages with its own provider
    // has to set it there.
    SupplierProvider::instance()->setLoadDelay(0);
}

// Runs after a failed test too, so a time fixed by one test does not leak into the next.
void TestSuppliers::cleanup()
{
    Clock::setFixedNow(std::nullopt);
    m_store.reset();
}

void TestSuppliers::pagesOfTwelveNewestFirst()
{
    // Each supplier is dated one second after the one before, so newest first has a single right
    // order, with supplier 29 on top.
    for (int i = 0; i < 30; ++i)
        storeSupplier(QStringLiteral("supplier %1").arg(i), "Haddad", "0555", testNow.addSecs(i));

    SupplierProvider provider(nullptr);
    provider.setLoadDelay(0);
    // Attached before the first load so that it watches the rows arrive and checks the model's
    // signals against its contents on each page.
    QAbstractItemModelTester tester(provider.suppliers());
    provider.loadPage();
    QVERIFY(provider.isLoading());
    QVERIFY(waitForChange(provider));
    QCOMPARE(firstNames(*provider.suppliers()).first(), QStringLiteral("supplier 29"));

    QList<int> counts = { provider.suppliers()->count() };
    // With 30 suppliers the first load shows 12, the first press 24, the second the last 6. The
    // third press finds nothing more, yet it still has to signal a change and count as a page,
    // hence page() is 4.
    for (int press = 0; press < 3; ++press) {
        provider.loadPage(true);
        QVERIFY(waitForChange(provider));
        counts << provider.suppliers()->count();
    }
    QCOMPARE(counts, (QList<int> { 12, 24, 30, 30 }));
    QCOMPARE(provider.page(), 4);
}

void TestSuppliers::searchFirstLastNameAndPhone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // Karim is found through the last name Benali. The expected names stand in the order that
    // QStringList::sort() gives, where capitals come first: ALI before Ali.
    QTest::newRow("first or last name, any case") << "ali" << QStringList { "ALI", "Ali", "Karim" };
    QTest::newRow("last name") << "MANSOUR" << QStringList { "ALI" };
    QTest::newRow("phone") << "0555" << QStringList { "Ali", "Karim" };
    QTest::newRow("empty finds all") << "" << QStringList { "ALI", "Ali", "Karim", "Omar" };
}

void TestSuppliers::searchFirstLastNameAndPhone()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    storeSupplier("Ali", "Haddad", "0555111111");
    storeSupplier("ALI", "Mansour", "0666111111");
    storeSupplier("Karim", "Benali", "0555222222");
    storeSupplier("Omar", "Saidi", "0777333333");

    SupplierProvider provider(nullptr);
    provider.search(text);
    QStringList shown = firstNames(*provider.searchResults());
    shown.sort();
    QCOMPARE(shown, found);
}

// A supplier damaged on disk: the list and the search show the others and count it.
void TestSuppliers::damagedSupplierIsCountedNotShown()
{
    storeSupplier("Ali", "Haddad", "0555111111");
    storeSupplier("Karim", "Benali", "0555222222");
    storeSupplier("Omar", "Saidi", "0777333333");
    // The later checks mean nothing unless the name was found in the file and damaged, so the test
    // stops here if it was not.
    QVERIFY(!test::damageStoredText(appDatabase().filePath(), "Benali").offsets.isEmpty());

    SupplierProvider provider(nullptr);
    provider.setLoadDelay(0);
    provider.loadPage();
    QVERIFY(waitForChange(provider));
    // One damaged row does not fail the whole load: the error text stays empty and only the count
    // tells of it.
    QCOMPARE(provider.listError(), QString());
    QStringList shown = firstNames(*provider.suppliers());
    shown.sort();
    QCOMPARE(shown, (QStringList { "Ali", "Omar" }));
    QCOMPARE(provider.listUnreadable(), 1);

    provider.search(QStringLiteral("0555"));
    QCOMPARE(provider.searchError(), QString());
    // Ali and the damaged Karim both have a number with 0555, so one is shown and the other is
    // counted.
    QCOMPARE(firstNames(*provider.searchResults()), QStringList { "Ali" });
    QCOMPARE(provider.searchUnreadable(), 1);
}

void TestSuppliers::rowsShowProductsAndPictures()
{
    const auto supplier = storeSupplier("Ali");
    const auto none = storeSupplier("Omar");
    for (int i = 0; i < 5; ++i) {
        Product product = storeProduct(QStringLiteral("product %1").arg(i), testNow, supplier);
        if (i == 1) {
            product.picture = QStringLiteral("AAAA");
            ProductRepository().update(product);
        }
    }
    SupplierProvider provider(nullptr);
    provider.search("");
    const SupplierListModel &rows = *provider.searchResults();
    // Rows are looked up by name, which keeps this test free of the order the search returns.
    QMap<QString, int> rowOf;
    for (int row = 0; row < rows.rowCount(); ++row)
        rowOf[rows.data(rows.index(row), SupplierListModel::FirstNameRole).toString()] = row;

    const QModelIndex ali = rows.index(rowOf["Ali"]);
    QCOMPARE(rows.data(ali, SupplierListModel::ProductCountRole).toInt(), 5);
    // Five products give only three entries, and a product without a picture holds its place with
    // an empty string.
    QCOMPARE(rows.data(ali, SupplierListModel::ProductPicturesRole).toStringList(),
        (QStringList { "", "AAAA", "" }));
    QCOMPARE(rows.data(rows.index(rowOf["Omar"]), SupplierListModel::ProductCountRole).toInt(), 0);

    // The test owns the record that recordAt() returns and has to delete it.
    std::unique_ptr<SupplierRecord> record(rows.recordAt(rowOf["Ali"]));
    QCOMPARE(record->products().size(), 5);
    QCOMPARE(record->email(), QString());
    QCOMPARE(record->createdAtText(), testNow.toLocalText());
}

void TestSuppliers::createStoresSupplierAndReloads()
{
    SupplierProvider *provider = SupplierProvider::instance();
    SupplierForm form;
    const auto outcome = form.createSupplier("Ali", "Haddad", "0555", "", "AAAA");
    QCOMPARE(outcome, SupplierForm::Saved);
    QVERIFY(provider->isLoading()); // the list reloads its first page
    QVERIFY(waitForChange(*provider));
    QCOMPARE(firstNames(*provider->suppliers()), QStringList { "Ali" });

    const Supplier stored = SupplierRepository().getAll().first();
    QCOMPARE(stored.email, std::optional<QString>(QString())); // empty, not none
    QCOMPARE(stored.picture, std::optional<QString>("AAAA"));
    QCOMPARE(stored.createdAt, testNow);
    QCOMPARE(stored.updatedAt, std::optional<DateTime>(testNow));
}

void TestSuppliers::editChangesTheSharedRecordOnlyOnceStored()
{
    const auto supplier = storeSupplier("Ali");
    supplier->picture = QStringLiteral("AAAA");
    // Stores the picture before the provider loads, so that the edit below has one to keep.
    SupplierRepository().saveWithLinks(*supplier);
    SupplierProvider *provider = SupplierProvider::instance();
    provider->loadPage();
    QVERIFY(waitForChange(*provider));
    std::unique_ptr<SupplierRecord> record(provider->suppliers()->recordAt(0));
    // Both spies start after the load, so they count only what the save causes: one signal for the
    // row and one for the record.
    QSignalSpy rowChanged(provider->suppliers(), &QAbstractItemModel::dataChanged);
    QSignalSpy recordChanged(record.get(), &SupplierRecord::changed);

    // A minute on, so that the new updatedAt can be told from createdAt, which has to stay at
    // testNow.
    Clock::setFixedNow(testNow.addSecs(60));
    SupplierForm form;
    // Empty fields are saved as they are; the stored picture stays without a new one.
    QCOMPARE(
        form.saveChanges(record.get(), "", "Haddad", "05x", "a@b.com", ""), SupplierForm::Saved);
    QCOMPARE(record->firstName(), QString());
    QCOMPARE(firstNames(*provider->suppliers()), QStringList { "" }); // the list's own record
    QCOMPARE(rowChanged.count(), 1);
    QCOMPARE(recordChanged.count(), 1);
    Supplier stored = SupplierRepository().getAll().first();
    QCOMPARE(stored.phonenumber, QStringLiteral("05x"));
    QCOMPARE(stored.picture, std::optional<QString>("AAAA"));
    QCOMPARE(stored.createdAt, testNow);
    QCOMPARE(stored.updatedAt, std::optional<DateTime>(testNow.addSecs(60)));

    // A refused write leaves the held record as the store has it.
    m_store.reset();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the supplier"));
    QCOMPARE(form.saveChanges(record.get(), "Karim", "", "", "", "BBBB"), SupplierForm::NotSaved);
    // Neither Karim nor BBBB shows: the record takes the new values only after the store has
    // accepted them.
    QCOMPARE(record->firstName(), QString());
    QCOMPARE(record->picture(), QStringLiteral("AAAA"));
}

QTEST_GUILESS_MAIN(TestSuppliers)
#include "tst_suppliers.moc"
