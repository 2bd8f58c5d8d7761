/*
 * Follows a supplier invoice from the intake lines offered by the form, through the total and the
 * check of the amount paid, to storage, listing, search and later payments. SupplierInvoiceForm
 * loads its lines asynchronously, and the indexes given to computeInvoiceTotal() and save() are
 * positions in that loaded list, so tests load the form first. Lines and invoices are also written
 * straight through the repositories, which lets a test start from figures the form would refuse. A
 * recurring rule is that money is kept to whole cents.
 */
#include "catalogueseed.h"

#include "billingitemrepository.h"
#include "supplierinvoiceform.h"
#include "supplierinvoiceprovider.h"
#include "supplierinvoicerecord.h"
#include "supplierinvoicerepository.h"
#include "temporarydatabase.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

namespace {

// Ages are in microseconds, the unit that addMicroseconds() takes.
constexpr qint64 minute = 60 * microsecondsPerSecond;

// The age is subtracted from the fixed clock, so limits can be approached exactly. add() leaves
// the new id in the line, and callers rely on that when they compare ids or link the line to an
// invoice.
std::shared_ptr<BillingItemCollection> storeLine(
    const QString &name, double price, qint64 quantity, qint64 age)
{
    auto line = std::make_shared<BillingItemCollection>();
    line->name = name;
    line->price = price;
    line->quantity = quantity;
    line->dateAdded = line->updatedAt = testNow.addMicroseconds(-age);
    BillingItemRepository().add(*line);
    return line;
}

// Skips the form and its checks, so amounts such as 28.400000000000002 reach the store unchanged.
// The supplier is linked before add(), so the link is written with the invoice.
std::shared_ptr<RecepieCollection> storeInvoice(const QString &name, double total, double paid,
    const std::shared_ptr<Supplier> &supplier, DateTime updatedAt = testNow)
{
    auto invoice = std::make_shared<RecepieCollection>();
    invoice->name = name;
    invoice->totalPrice = total;
    invoice->amountPaid = paid;
    invoice->createdAt = invoice->updatedAt = updatedAt;
    invoice->supplier.setValue(supplier);
    SupplierInvoiceRepository().add(*invoice);
    return invoice;
}

// Returns false if loadedChanged does not come in time. Until it has come there are no lines for
// an index to refer to.
bool loadForm(SupplierInvoiceForm &form)
{
    QSignalSpy loaded(&form, &SupplierInvoiceForm::loadedChanged);
    form.loadFormData();
    return loaded.wait();
}

// Keeps the order of the form's list, where a name's position is also the index by which that line
// is ticked.
QStringList lineNames(const SupplierInvoiceForm &form)
{
    QStringList names;
    for (const QVariant &line : form.lines())
        names << line.toMap().value("name").toString();
    return names;
}

} // namespace

class TestSupplierInvoices : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void billingItemAge_data();
    void billingItemAge();
    void recentLinesAreOffered();
    void totalAndAmountCheck_data();
    void totalAndAmountCheck();
    void totalIsInCents();
    void saveStoresTheInvoice();
    void infiniteTotalIsRefused();

    void pagesAndSearch();
    void amountLeftAndRaisingIt();
    void storedLeftoversRaiseToTheCent();

private:
    // Owns the database of the running test. amountLeftAndRaisingIt() drops it halfway to make a
    // write fail.
    std::unique_ptr<TemporaryDatabase> m_store;
};

void TestSupplierInvoices::init()
{
    m_store = std::make_unique<TemporaryDatabase>();
    Clock::setFixedNow(testNow);
}

// Resetting the store is harmless when a test has already dropped it, as reset() on an empty
// pointer does nothing.
void TestSupplierInvoices::cleanup()
{
    Clock::setFixedNow(std::nullopt);
    m_store.reset();
}

// Ages are cut down to the largest whole unit, never rounded up: 179 minutes is 2 hours, and 3
// days 5 hours is 3 days. The unit is singular only for 1, so less than a minute reads "0
// minutes".
void TestSupplierInvoices::billingItemAge_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 seconds") << 59 * microsecondsPerSecond << "0 minutes";
    QTest::newRow("1 minute") << minute << "1 minute";
    QTest::newRow("61 minutes") << 61 * minute << "1 hour";
    QTest::newRow("2 h 59 min") << 179 * minute << "2 hours";
    QTest::newRow("a day") << microsecondsPerDay << "1 day";
    QTest::newRow("3 days 5 hours") << 3 * microsecondsPerDay + 5 * microsecondsPerHour << "3 days";
}

void TestSupplierInvoices::billingItemAge()
{
    QFETCH(qint64, age);
    QFETCH(QString, text);
    QCOMPARE(SupplierInvoiceForm::billingItemAge(testNow.addMicroseconds(-age), testNow), text);
}

void TestSupplierInvoices::recentLinesAreOffered()
{
    // The ages of 181 and 179 minutes lie on either side of three hours: the first line is left
    // out and the second is offered, newest first.
    storeLine("old", 1, 1, 181 * minute);
    storeLine("recent", 1, 1, 179 * minute);
    storeLine("new", 1, 1, 0);
    storeSupplier("Ali");
    SupplierInvoiceForm form;
    QCOMPARE(form.identifier(), QString());
    QVERIFY(loadForm(form));
    QCOMPARE(lineNames(form), (QStringList { "new", "recent" }));
    QCOMPARE(form.lines().last().toMap().value("age").toString(), QStringLiteral("2 hours"));
    // Empty before the load, the identifier then has 36 characters, the length of a UUID written
    // without braces.
    QCOMPARE(form.identifier().size(), 36);
    QCOMPARE(form.suppliers().size(), 1);
}

void TestSupplierInvoices::totalAndAmountCheck_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("check");
    // Positions of sugar and salt in the loaded list. Together they total 150 x 3 + 50 x 1 = 500.
    const QList<int> both = { 0, 1 };
    QTest::newRow("whole total") << both << "500" << int(SupplierInvoiceForm::AmountValid);
    QTest::newRow("above total") << both << "500.5" << int(SupplierInvoiceForm::AmountAboveTotal);
    QTest::newRow("empty") << both << "" << int(SupplierInvoiceForm::AmountRequired);
    const int unreadable = int(SupplierInvoiceForm::AmountUnreadable);
    QTest::newRow("comma") << both << "12,5" << unreadable;
    QTest::newRow("letters") << both << "abc" << unreadable;
    // A double can hold 1e308, but the check reports an amount past the shop's bound as
    // unreadable, not as above the total.
    QTest::newRow("beyond the shop's bound") << both << "1e308" << unreadable;
    QTest::newRow("blanks") << both << "  " << int(SupplierInvoiceForm::AmountRequired);
    // With no line ticked the total is 0, so 10 is already too much while 0 is accepted.
    QTest::newRow("nothing ticked, 10")
        << QList<int> {} << "10" << int(SupplierInvoiceForm::AmountAboveTotal);
    QTest::newRow("nothing ticked, 0")
        << QList<int> {} << "0" << int(SupplierInvoiceForm::AmountValid);
    QTest::newRow("negative") << both << "-5" << int(SupplierInvoiceForm::AmountNegative);
    // Well below the total of 500, so the third decimal is the only reason for refusal.
    QTest::newRow("three decimals")
        << both << "15.004" << int(SupplierInvoiceForm::AmountBeyondCents);
    QTest::newRow("less than a cent")
        << both << "0.004" << int(SupplierInvoiceForm::AmountBeyondCents);
}

void TestSupplierInvoices::totalAndAmountCheck()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QString, amount);
    QFETCH(int, check);
    // Sugar is a minute newer than salt, which puts it at index 0 and salt at index 1.
    storeLine("sugar", 150.0, 3, 2 * minute);
    storeLine("salt", 50.0, 1, 3 * minute);
    SupplierInvoiceForm form;
    QVERIFY(loadForm(form));
    QVariantList indexes;
    for (int index : ticked)
        indexes << index;
    form.computeInvoiceTotal(indexes);
    QCOMPARE(form.total(), ticked.isEmpty() ? 0.0 : 500.0);
    QCOMPARE(int(form.checkAmount(amount)), check);
}

void TestSupplierInvoices::totalIsInCents()
{
    // 3.53 x 30 + 0.1 x 3 is 106.19999999999999 in doubles.
    storeLine("sugar", 3.53, 30, 2 * minute);
    storeLine("salt", 0.1, 3, 3 * minute);
    const auto supplier = storeSupplier("Ali");
    SupplierInvoiceForm form;
    QVERIFY(loadForm(form));
    form.computeInvoiceTotal({ 0, 1 });
    // Compared with == because QCOMPARE treats nearly equal doubles as equal and would let
    // 106.19999999999999 pass. Seventeen digits are enough to show the difference if it fails.
    QVERIFY2(form.total() == 106.2, qPrintable(QString::number(form.total(), 'g', 17)));
    // Typing the total as displayed must be valid. Against an unrounded total, 106.2 would count
    // as above it.
    QCOMPARE(int(form.checkAmount("106.2")), int(SupplierInvoiceForm::AmountValid));
    QCOMPARE(form.save({ 0, 1 }, double(supplier->id.value()), "100"), SupplierInvoiceForm::Saved);
    // The total is also read back from the store, since save() has to round it as well and not
    // only the form's display.
    const RecepieCollection stored = SupplierInvoiceRepository().getAll().first();
    QVERIFY2(stored.totalPrice == 106.2, qPrintable(QString::number(stored.totalPrice, 'g', 17)));
}

void TestSupplierInvoices::saveStoresTheInvoice()
{
    const auto sugar = storeLine("sugar", 150.0, 3, 2 * minute);
    storeLine("salt", 50.0, 1, 3 * minute);
    const auto supplier = storeSupplier("Ali");
    SupplierInvoiceForm form;
    QVERIFY(loadForm(form));
    form.computeInvoiceTotal({ 0, 1 });

    // Refused without a supplier, without lines, or with an amount above the total.
    QCOMPARE(form.save({ 0, 1 }, -1, "100"), SupplierInvoiceForm::NotSaved);
    // An amount of 0 fits the total of no lines, so here it is the empty choice of lines that is
    // refused.
    QCOMPARE(form.save({}, double(supplier->id.value()), "0"), SupplierInvoiceForm::NotSaved);
    QCOMPARE(
        form.save({ 0, 1 }, double(supplier->id.value()), "600"), SupplierInvoiceForm::NotSaved);
    QVERIFY(SupplierInvoiceRepository().getAll().isEmpty());

    // The total is that of the chosen lines, whatever was ticked last.
    form.computeInvoiceTotal({ 0, 1 });
    // Both lines are ticked, for a total of 500, but only sugar is saved: 150 x 3 = 450.
    QCOMPARE(form.save({ 0 }, double(supplier->id.value()), "300"), SupplierInvoiceForm::Saved);
    RecepieCollection stored = SupplierInvoiceRepository().getAll().first();
    // The invoice is stored under the identifier that the form made when it was loaded.
    QCOMPARE(stored.name, std::optional<QString>(form.identifier()));
    QCOMPARE(stored.totalPrice, 450.0);
    QCOMPARE(stored.amountPaid, 300.0);
    QCOMPARE(stored.createdAt, testNow);
    QCOMPARE(stored.supplier.value()->firstName, QStringLiteral("Ali"));
    QCOMPARE(stored.products.size(), 1);
    QCOMPARE(stored.products.members().front()->id.value(), sugar->id.value());
}

void TestSupplierInvoices::infiniteTotalIsRefused()
{
    // Lines stored before prices had bounds: the first one's total is no number, the
    // second one's is beyond what an invoice can hold.
    storeLine("gold", 1e300, 10000000000, minute);
    // Gold comes to 1e300 x 1e10 = 1e310, past the largest double (about 1.8e308), and so to
    // infinity. Silver comes to 2e12, an ordinary finite number.
    storeLine("silver", 1e12, 2, 2 * minute);
    const auto supplier = storeSupplier("Ali");
    SupplierInvoiceForm form;
    QVERIFY(loadForm(form));
    form.computeInvoiceTotal({ 0, 1 });
    // An amount of 0 is fine in itself, so the answer concerns the total.
    QCOMPARE(int(form.checkAmount("0")), int(SupplierInvoiceForm::TotalBeyondBounds));
    QCOMPARE(form.save({ 0, 1 }, double(supplier->id.value()), "0"), SupplierInvoiceForm::NotSaved);

    // Unticking everything brings the form's total back to 0. The save of silver must still fail,
    // because it goes by the lines it is given.
    form.computeInvoiceTotal({});
    const auto outcome = form.save({ 1 }, double(supplier->id.value()), "0");
    QCOMPARE(outcome, SupplierInvoiceForm::NotSaved);
    QVERIFY(!form.lastError().isEmpty());
    QVERIFY(SupplierInvoiceRepository().getAll().isEmpty());
}

void TestSupplierInvoices::pagesAndSearch()
{
    const auto ali = storeSupplier("Ali", "Haddad", "0555");
    const auto omar = storeSupplier("Omar", "Saidi", "0666");
    // Even numbers go to Ali and odd ones to Omar, which gives 7 and 6 invoices. Each is a second
    // newer than the last, so "12-invoice" heads the list.
    for (int i = 0; i < 13; ++i) {
        storeInvoice(QStringLiteral("%1-invoice").arg(i, 2, 10, QLatin1Char('0')), 100, 0,
            i % 2 ? omar : ali, testNow.addSecs(i));
    }
    SupplierInvoiceProvider provider(nullptr);
    provider.setLoadDelay(0);
    QAbstractItemModelTester tester(provider.invoices());
    provider.loadPage();
    QVERIFY(waitForChange(provider));
    QCOMPARE(provider.invoices()->count(), 12);
    QCOMPARE(provider.invoices()->data(
                 provider.invoices()->index(0), SupplierInvoiceListModel::NameRole),
        QVariant("12-invoice"));
    // Passing true adds the next page to the rows already shown: 12 + 1 = 13.
    provider.loadPage(true);
    QVERIFY(waitForChange(provider));
    QCOMPARE(provider.invoices()->count(), 13);

    // One search covers the supplier's first name, the supplier's phone and the invoice's own
    // name, ignoring case. Results are ready when the call returns.
    provider.search("oMaR");
    QCOMPARE(provider.searchResults()->count(), 6);
    provider.search("0555");
    QCOMPARE(provider.searchResults()->count(), 7);
    provider.search("11-INV");
    QCOMPARE(provider.searchResults()->count(), 1);
}

void TestSupplierInvoices::amountLeftAndRaisingIt()
{
    const auto supplier = storeSupplier("Ali");
    const auto line = storeLine("sugar", 800, 1, minute);
    auto invoice = storeInvoice("a1", 800.0, 300.0, supplier);
    // The line is linked after the first add(), so the invoice is added again to write the link,
    // and the record below then finds one line.
    invoice->products.add(line);
    SupplierInvoiceRepository().add(*invoice);

    SupplierInvoiceRecord record(
        std::make_shared<RecepieCollection>(SupplierInvoiceRepository().getAll().first()));
    QCOMPARE(record.amountLeft(), 500.0);
    QCOMPARE(record.lines().size(), 1);
    QCOMPARE(record.supplierFirstName(), QStringLiteral("Ali"));

    SupplierInvoiceProvider provider(nullptr);
    // The text is an amount to add to what is already paid, not the new sum.
    const auto outcomeOf
        = [&](const QString &text) { return int(provider.raiseAmountPaid(&record, text)); };
    QCOMPARE(outcomeOf(""), int(SupplierInvoiceProvider::AmountEmpty));
    QCOMPARE(outcomeOf("  "), int(SupplierInvoiceProvider::AmountEmpty));
    QCOMPARE(outcomeOf("12,5"), int(SupplierInvoiceProvider::AmountUnreadable));
    QCOMPARE(outcomeOf("inf"), int(SupplierInvoiceProvider::AmountUnreadable));
    QCOMPARE(outcomeOf("1e308"), int(SupplierInvoiceProvider::AmountUnreadable));
    QCOMPARE(outcomeOf("-5"), int(SupplierInvoiceProvider::AmountInvalid));
    // A payment must be above 0, whereas the form accepts 0 as the amount paid on a new invoice.
    QCOMPARE(outcomeOf("0"), int(SupplierInvoiceProvider::AmountInvalid));
    QCOMPARE(record.amountPaid(), 300.0);

    // Never beyond the total: nothing is left to pay below 0.
    QCOMPARE(outcomeOf("500.5"), int(SupplierInvoiceProvider::AmountAboveLeft));
    // Too large for a double, so it is no readable number and never gets compared with what is
    // left.
    QCOMPARE(outcomeOf("1e400"), int(SupplierInvoiceProvider::AmountUnreadable));
    QCOMPARE(record.amountPaid(), 300.0);

    QSignalSpy changed(&record, &SupplierInvoiceRecord::amountPaidChanged);
    // 300 + 400 = 700 paid of 800, which leaves 100. The record signals once and the store holds
    // the same sum.
    QCOMPARE(outcomeOf("400"), int(SupplierInvoiceProvider::AmountRaised));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(record.amountLeft(), 100.0);
    const RecepieCollection stored = SupplierInvoiceRepository().getAll().first();
    QCOMPARE(stored.amountPaid, 700.0);
    QCOMPARE(stored.updatedAt, testNow); // raising the amount is not a change of the invoice

    // More than two decimals is refused, not rounded; a cent over what is left is too much.
    QCOMPARE(outcomeOf("100.006"), int(SupplierInvoiceProvider::AmountBeyondCents));
    QCOMPARE(outcomeOf("0.004"), int(SupplierInvoiceProvider::AmountBeyondCents));
    // Exactly 100 is left, so a single cent more is refused.
    QCOMPARE(outcomeOf("100.01"), int(SupplierInvoiceProvider::AmountAboveLeft));
    QCOMPARE(record.amountPaid(), 700.0);

    // A refused write changes nothing, so a retry cannot add the amount twice.
    m_store.reset();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not raise the amount paid"));
    QCOMPARE(outcomeOf("100"), int(SupplierInvoiceProvider::AmountNotStored));
    QCOMPARE(record.amountPaid(), 700.0);
}

void TestSupplierInvoices::storedLeftoversRaiseToTheCent()
{
    // Figures stored before every one was whole cents: shown and raised to the cent.
    storeInvoice("a1", 31.5, 28.400000000000002, storeSupplier("Ali"));
    SupplierInvoiceRecord record(
        std::make_shared<RecepieCollection>(SupplierInvoiceRepository().getAll().first()));
    // The stored 28.400000000000002 is shown as 28.4, and what is left is 31.5 - 28.4 = 3.1.
    QCOMPARE(record.amountPaid(), 28.4);
    QCOMPARE(record.amountLeft(), 3.1);

    SupplierInvoiceProvider provider(nullptr);
    QCOMPARE(
        provider.raiseAmountPaid(&record, "3.004"), SupplierInvoiceProvider::AmountBeyondCents);
    // The trailing zero still makes two decimals, so the text is accepted and pays exactly what is
    // left.
    QCOMPARE(provider.raiseAmountPaid(&record, "3.10"), SupplierInvoiceProvider::AmountRaised);
    QCOMPARE(record.amountLeft(), 0.0);
    const double stored = SupplierInvoiceRepository().getAll().first().amountPaid;
    // An exact comparison: the sum written back must be 31.5 itself, without the tiny excess of
    // the old figure.
    QVERIFY2(stored == 31.5, qPrintable(QString::number(stored, 'g', 17)));
}

QTEST_GUILESS_MAIN(TestSupplierInvoices)
#include "tst_supplierinvoices.moc"
