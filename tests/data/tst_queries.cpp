/*
 * Runs the typed queries against a small real store and compares the ids they give, in order, with
 * lists worked out by hand. A fresh store with three clients and three products is built before
 * each test or table row and thrown away after it, so ids start again at 1 and the expected lists
 * can name them. Tests add records of their own in a write transaction and then query. The later
 * ones damage stored bytes on purpose and check which reads pass over a damaged record and count
 * it, and which refuse it.
 */
#include "queries.h"
#include "rawstore.h"
#include "recordids.h"
#include "temporarydatabase.h"

#include <QTest>

#include <limits>
#include <tuple>

using namespace kavorlent;
using kavorlent::test::ids;

namespace {

// A whole second, so that offsets of a few microseconds added to it fall on either side of a known
// millisecond boundary.
const DateTime t0 = DateTime::fromMicrosecondsSinceEpoch(1700000000000000);

// The ids from..to, counting down when from is larger; without `except`.
QList<qint64> idRange(qint64 from, qint64 to, qint64 except = 0)
{
    QList<qint64> result;
    // The end is tested after the id is handled and before the step, so both ends are included and
    // equal ends give one id. An excluded id at the end still stops the loop.
    for (qint64 id = from;; id += from <= to ? 1 : -1) {
        if (id != except)
            result.append(id);
        if (id == to)
            break;
    }
    return result;
}

} // namespace

class TestQueries : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textConditions_data();
    void textConditions();
    void productSteps();
    void checkoutSearchTextIsNoPrice();
    void sortsAreDescendingWithEmptyLast();
    void dateBoundsAreExactToTheMicrosecond();
    void indexConditionIncludesBothBounds();
    void linkConditionsFollowSubQueries();
    void limitsAndEndings();
    void indexedQueriesKeepTheScanOrder();
    void asciiWordsFoundInAnyScript();
    void damagedRecordsKeepTheirPlace_data();
    void damagedRecordsKeepTheirPlace();
    void damagedTargetsOfALinkAreCounted();
    void readableLinksPassOverDamagedTargets();

private:
    // Owns the store for one test or row. Queries made without a database argument read this store
    // while it is open.
    std::unique_ptr<TemporaryDatabase> m_temp;
};

void TestQueries::init()
{
    m_temp = std::make_unique<TemporaryDatabase>();
    AppDatabase &db = m_temp->database();
    // Ids follow the order of the puts, so the clients and the products are each numbered 1 to 3
    // as listed. The expected lists rest on this; a new record belongs in the test that needs it,
    // or after these, with the lists checked again.
    db.write([&] {
        // The last number is the minute of creation. It runs 30, 10, 20, against the order of the
        // ids, so a sort that did nothing would be noticed.
        const QList<std::tuple<QString, std::optional<QString>, std::optional<QString>, qint64>>
            clients {
                { QStringLiteral("Élodie Martin"), QStringLiteral("elodie@mail.fr"),
                    QStringLiteral("0550 12"), 30 },
                { QStringLiteral("محمد علي"), std::nullopt, std::nullopt, 10 },
                { QStringLiteral("karim ALI"), QStringLiteral("KARIM@MAIL.DZ"),
                    QStringLiteral("0661"), 20 },
            };
        for (const auto &[name, email, phone, minutes] : clients) {
            ClientCollection client;
            client.fullName = name;
            client.email = email;
            client.phoneNumber = phone;
            client.createdAt = t0.addSecs(60 * minutes);
            // The second client is left without an update time, to show where a sort puts an empty
            // value.
            if (minutes != 10)
                client.updatedAt = client.createdAt;
            db.clients().put(client);
        }
        // The first two prices lie just above 10 by different amounts, which tests how near a
        // price must be to count as equal. The last number sets the order in time.
        const QList<std::tuple<QString, QString, std::optional<QString>, double, qint64>> products {
            { QStringLiteral("Thé vert"), QStringLiteral("ABC-1"), QStringLiteral("Boîte"),
                10.000001, 3 },
            { QStringLiteral("Café"), QStringLiteral("abc-2"), std::nullopt, 10.0001, 1 },
            { QStringLiteral("Sucre"), QStringLiteral("X9"), QStringLiteral("vert clair"), 4.0, 2 },
        };
        for (const auto &[name, code, description, price, order] : products) {
            Product product;
            product.name = name;
            product.barCode = code;
            product.description = description;
            product.priceBought = price;
            product.updatedAt = t0.addSecs(order);
            // Counted backwards from t0, so sorting by the date added gives the reverse of sorting
            // by the update time.
            product.dateAdded = t0.addSecs(-order);
            db.products().put(product);
        }
    });
}

void TestQueries::cleanup()
{
    // Destroys the store before the next init() makes a new one, so no record or damage carries
    // over.
    m_temp.reset();
}

void TestQueries::textConditions_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("expected");
    // 0 email, 1 phone (default case), 2 phone ignoring case, 3 full name (default),
    // 4 full name ignoring case
    QTest::newRow("email ignores case") << 0 << "karim@" << QList<qint64> { 3 };
    QTest::newRow("email upper finds lower") << 0 << "ELODIE" << QList<qint64> { 1 };
    // An empty text is contained in any text, but a value that is absent contains nothing, so
    // client 2 is not found.
    QTest::newRow("no phone never contains") << 1 << "" << QList<qint64> { 1, 3 };
    QTest::newRow("phone digits") << 2 << "55" << QList<qint64> { 1 };
    // The one Latin name with these letters has them as "ALI", so with case respected nothing
    // matches.
    QTest::newRow("name case-sensitive") << 3 << "ali" << QList<qint64> {};
    QTest::newRow("name case-sensitive hit") << 3 << "ALI" << QList<qint64> { 3 };
    QTest::newRow("name ignoring case") << 4 << "ali" << QList<qint64> { 3 };
    // Ignoring case also works beyond ASCII, É with é, but it does not strip accents: the next row
    // looks for "elodie" and finds nothing.
    QTest::newRow("accents fold") << 4 << "ÉLODIE" << QList<qint64> { 1 };
    QTest::newRow("accent kept apart") << 4 << "elodie" << QList<qint64> {};
    QTest::newRow("arabic") << 4 << "علي" << QList<qint64> { 2 };
}

void TestQueries::textConditions()
{
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, expected);
    ClientQuery query;
    switch (which) {
    case 0:
        query.emailContains(text);
        break;
    case 1:
        query.phoneNumberContains(text);
        break;
    case 2:
        query.phoneNumberContains(text, Qt::CaseInsensitive);
        break;
    case 3:
        query.fullNameContains(text);
        break;
    case 4:
        query.fullNameContains(text, Qt::CaseInsensitive);
        break;
    }
    // The same query object is run twice, first for the records and then for their number. The two
    // must agree, and the first run must not use the query up.
    QCOMPARE(ids(query.findAll()), expected);
    QCOMPARE(query.count(), expected.size());
}

void TestQueries::productSteps()
{
    // Equality on a bar code respects case, while searching inside one ignores it: "abc" finds
    // both ABC-1 and abc-2.
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("ABC-1").findAll()), (QList<qint64> { 1 }));
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("abc-1").findAll()), (QList<qint64> {}));
    QCOMPARE(ids(ProductQuery().barCodeContains("abc").findAll()), (QList<qint64> { 1, 2 }));
    // Prices are equal within a small tolerance: 10.000001 counts as 10, while 10.0001 does not.
    QCOMPARE(ids(ProductQuery().priceBoughtEqualTo(10.0).findAll()), (QList<qint64> { 1 }));
    // One search over three properties, joined as alternatives.
    const auto search = [](const QString &text) {
        return ids(ProductQuery()
                       .nameContains(text)
                       .or_()
                       .barCodeContains(text)
                       .or_()
                       .descriptionContains(text)
                       .findAll());
    };
    // Product 1 matches by its name and product 3 by its description. The result is in id order,
    // not grouped by the condition that matched.
    QCOMPARE(search("VERT"), (QList<qint64> { 1, 3 }));
    QCOMPARE(search("x9"), (QList<qint64> { 3 }));
    QCOMPARE(search("boîte"), (QList<qint64> { 1 }));
    // Conditions joined by "and" bind tighter than the alternative.
    QCOMPARE(ids(ProductQuery()
                     .nameContains("é")
                     .barCodeContains("2")
                     .or_()
                     .nameContains("Sucre")
                     .findAll()),
        (QList<qint64> { 2, 3 }));
}

void TestQueries::checkoutSearchTextIsNoPrice()
{
    AppDatabase &db = m_temp->database();
    db.write([&] {
        Product product;
        product.name = QStringLiteral("Returned goods");
        product.barCode = QStringLiteral("R-1");
        // A price of -1 is what a careless conversion of a word into a number could be compared
        // with, so this product would then turn up for plain words.
        product.priceBought = -1.0;
        db.products().put(product);
    });
    // A word that is no number must not be compared as the price -1.
    QCOMPARE(ids(ProductQuery().checkoutSearch("sucre").findAll()), (QList<qint64> { 3 }));
    // Both products have "-1" inside their bar codes, ABC-1 and R-1, so they are found as text
    // whatever becomes of the price.
    QCOMPARE(ids(ProductQuery().checkoutSearch("-1").findAll()), (QList<qint64> { 1, 4 }));
    // No text of the three first products holds a 4, nor does that of the fourth; Sucre is found
    // by its price of 4.0.
    QCOMPARE(ids(ProductQuery().checkoutSearch("4").findAll()), (QList<qint64> { 3 }));
}

void TestQueries::sortsAreDescendingWithEmptyLast()
{
    QCOMPARE(ids(ProductQuery().sortByUpdatedAtDesc().findAll()), (QList<qint64> { 1, 3, 2 }));
    QCOMPARE(ids(ProductQuery().sortByDateAddedDesc().findAll()), (QList<qint64> { 2, 3, 1 }));
    QCOMPARE(ids(ClientQuery().sortByCreatedAtDesc().findAll()), (QList<qint64> { 1, 3, 2 }));
    // Client 2 has no update time and comes last.
    QCOMPARE(ids(ClientQuery().sortByUpdatedAtDesc().findAll()), (QList<qint64> { 1, 3, 2 }));

    AppDatabase &db = m_temp->database();
    db.write([&] {
        // Descending order gives 70.5, 5, -2 and then the empty profit. Were the empty one treated
        // as 0, it would stand before -2.
        for (std::optional<double> profit : { std::optional(5.0), std::optional<double>(),
                 std::optional(-2.0), std::optional(70.5) }) {
            CategoryCollection category;
            category.categoryProfit = profit;
            db.categories().put(category);
        }
    });
    QCOMPARE(
        ids(CategoryQuery().sortByCategoryProfitDesc().findAll()), (QList<qint64> { 4, 1, 3, 2 }));
    // The limit applies after the sort: the two highest profits, not the two records stored first.
    QCOMPARE(ids(CategoryQuery().sortByCategoryProfitDesc().limit(2).findAll()),
        (QList<qint64> { 4, 1 }));

    db.write([&] {
        for (int i = 0; i < 4; ++i) {
            CashierSession session;
            session.isActive = i % 2 == 0;
            // The fourth session starts before the other three, so it is the last in descending
            // order although it was stored last.
            session.startTime = t0.addSecs(i == 3 ? -10 : i);
            db.cashierSessions().put(session);
        }
    });
    QCOMPARE(ids(CashierSessionQuery().isActiveEqualTo(true).findAll()), (QList<qint64> { 1, 3 }));
    QCOMPARE(
        ids(CashierSessionQuery().sortByStartTimeDesc().findAll()), (QList<qint64> { 3, 2, 1, 4 }));
}

void TestQueries::dateBoundsAreExactToTheMicrosecond()
{
    AppDatabase &db = m_temp->database();
    // Six moments, ids 1 to 6 in this order. If times were cut to milliseconds, 0, 1 and 999 would
    // become equal and the bounds below would give other ids.
    const QList<qint64> offsets { -1, 0, 1, 999, 1000, 1001 };
    db.write([&] {
        for (qint64 offset : offsets) {
            PurchaseCollection sale;
            sale.identifier = QStringLiteral("id-%1").arg(offset);
            sale.createdAt = t0.addMicroseconds(offset);
            db.purchases().put(sale);
            ZakatCollection batch;
            // The first three offsets belong to product 7 and the last three to product 8.
            batch.productId = offset < 500 ? 7 : 8;
            batch.dateAdded = sale.createdAt;
            db.zakatBatches().put(batch);
            BillingItemCollection line;
            line.dateAdded = sale.createdAt;
            db.billingItems().put(line);
        }
    });
    // Both bounds belong to the range: offsets 0 to 1000 are ids 2 to 5, with -1 and 1001 left
    // out.
    QCOMPARE(ids(PurchaseQuery().createdAtBetween(t0, t0.addMicroseconds(1000)).findAll()),
        (QList<qint64> { 2, 3, 4, 5 }));
    // This bound is strict: the sale at exactly 999 microseconds, id 4, is left out.
    QCOMPARE(ids(PurchaseQuery().createdAtGreaterThan(t0.addMicroseconds(999)).findAll()),
        (QList<qint64> { 5, 6 }));
    // Strict in the other direction too: the batch at offset 1, id 3, is left out.
    QCOMPARE(ids(ZakatQuery().dateAddedLessThan(t0.addMicroseconds(1)).findAll()),
        (QList<qint64> { 1, 2 }));
    QCOMPARE(ids(ZakatQuery().productIdEqualTo(8).findAll()), (QList<qint64> { 4, 5, 6 }));
    // The line at t0 itself, id 2, falls out, and the rest come newest first.
    QCOMPARE(ids(BillingItemQuery().dateAddedGreaterThan(t0).sortByDateAddedDesc().findAll()),
        (QList<qint64> { 6, 5, 4, 3 }));
    // An identifier must match in case as well.
    QCOMPARE(ids(PurchaseQuery().identifierEqualTo("id-999").findAll()), (QList<qint64> { 4 }));
    QCOMPARE(ids(PurchaseQuery().identifierEqualTo("ID-999").findAll()), (QList<qint64> {}));
    // No sale carries a client id: an empty value equals nothing, 0 included.
    QCOMPARE(PurchaseQuery().clientIdEqualTo(0).count(), 0);
}

void TestQueries::indexConditionIncludesBothBounds()
{
    AppDatabase &db = m_temp->database();
    const DateTime midnight = DateTime::fromLocal(QDate(2024, 3, 10), QTime(0, 0));
    const DateTime next = midnight.addMicroseconds(microsecondsPerDay);
    db.write([&] {
        // Stored out of order on purpose: id 1 is the next midnight, 2 lies one microsecond before
        // the day, 3 is its start, 4 an hour later and 5 one microsecond past the end. The result
        // 3, 4, 1 can come from the times alone, not from the ids.
        for (DateTime when : { next, midnight.addMicroseconds(-1), midnight, midnight.addSecs(3600),
                 next.addMicroseconds(1) }) {
            WorkerAttendance attendance;
            attendance.signInTime = when;
            db.attendances().put(attendance);
        }
    });
    // In sign-in order, both ends included.
    QCOMPARE(ids(WorkerAttendanceQuery().signInTimeBetween(midnight, next).findAll()),
        (QList<qint64> { 3, 4, 1 }));
    QCOMPARE(WorkerAttendanceQuery().signInTimeBetween(midnight, next).count(), 3);
}

void TestQueries::linkConditionsFollowSubQueries()
{
    AppDatabase &db = m_temp->database();
    db.write([&] {
        auto clients = Query<ClientCollection>().findAll();
        // Account n belongs to client n and sale n to account n, so one number names the whole
        // chain below. Both ends are put into the store before the link between them is saved.
        for (int i = 0; i < 3; ++i) {
            CreditCollection account;
            db.credits().put(account);
            account.client.setValue(clients[i]);
            account.client.save();
            PurchaseCollection sale;
            db.purchases().put(sale);
            sale.credit.setValue(account);
            sale.credit.save();
        }
        // Sale 4 has no account, so a condition on the account must pass it by without failing.
        PurchaseCollection cash; // no credit account
        db.purchases().put(cash);

        Supplier ali, omar;
        ali.firstName = QStringLiteral("Ali");
        omar.firstName = QStringLiteral("Omar");
        db.suppliers().put(ali);
        db.suppliers().put(omar);
        for (const auto &[name, supplier] :
            { std::pair { QStringLiteral("f-1"), &ali }, { QStringLiteral("f-2"), &omar } }) {
            // The invoice names do not hold the searched word, so a hit must come through the
            // supplier.
            RecepieCollection invoice;
            invoice.name = name;
            db.supplierInvoices().put(invoice);
            invoice.supplier.setValue(*supplier);
            invoice.supplier.save();
        }
    });
    // The purchase search: by the client's name (case-sensitive) or the account id.
    const auto search = [](const QString &text, qint64 n) {
        return ids(
            PurchaseQuery()
                .clientIdEqualTo(n)
                .or_()
                .credit(
                    CreditQuery().client(ClientQuery().fullNameContains(text)).or_().idEqualTo(n))
                .findAll());
    };
    // Client 3 is "karim ALI"; the link is followed from the client to account 3 and on to sale 3.
    // The id 0 belongs to no record.
    QCOMPARE(search("karim", 0), (QList<qint64> { 3 }));
    // With a capital K no name matches, so sale 2 is found by the account id alone.
    QCOMPARE(search("Karim", 2), (QList<qint64> { 2 }));
    QCOMPARE(search("zzz", 0), (QList<qint64> {}));
    // The alternative inside the sub-query holds for the client: the phone number gives client 3
    // and the id gives client 1, so both their accounts are found.
    QCOMPARE(ids(CreditQuery()
                     .client(ClientQuery().phoneNumberContains("0661").or_().idEqualTo(1))
                     .findAll()),
        (QList<qint64> { 1, 3 }));
    // Unlike the client's full name above, the supplier's first name is compared ignoring case:
    // "ALI" finds Ali.
    QCOMPARE(ids(SupplierInvoiceQuery()
                     .nameContains("ALI")
                     .or_()
                     .supplier(SupplierQuery().firstNameContains("ALI"))
                     .findAll()),
        (QList<qint64> { 1 }));
}

void TestQueries::limitsAndEndings()
{
    QCOMPARE(ids(ProductQuery().findAll()), (QList<qint64> { 1, 2, 3 }));
    QCOMPARE(ids(ProductQuery().limit(2).findAll()), (QList<qint64> { 1, 2 }));
    // A limit of 0 means no records, not an absent limit. Code that builds a query must leave the
    // call out when it wants them all.
    QCOMPARE(ids(ProductQuery().limit(0).findAll()), (QList<qint64> {}));
    QCOMPARE(
        ids(ProductQuery().sortByUpdatedAtDesc().limit(10).findAll()), (QList<qint64> { 1, 3, 2 }));
    QCOMPARE(ProductQuery().sortByUpdatedAtDesc().findFirst()->name, QStringLiteral("Thé vert"));
    QVERIFY(!ProductQuery().barCodeEqualTo("none").findFirst());
    QCOMPARE(ProductQuery().count(), 3);
    QCOMPARE(ProductQuery().nameContains("é").count(), 2);
    // Counting a collection to which nothing was written gives 0 instead of failing.
    QCOMPARE(Query<Worker>().count(), 0);
}

// Codes, newest-first pages and date ranges are read through indexes: the same
// records in the same order as a walk through the whole collection gives.
void TestQueries::indexedQueriesKeepTheScanOrder()
{
    AppDatabase &db = m_temp->database();
    // Ids 4-9: updated at 5, 9, 5, 1, 9, 5 seconds; codes repeat.
    const QList<std::pair<qint64, QString>> products { { 5, "A" }, { 9, "B" }, { 5, "A" },
        { 1, "C" }, { 9, "A" }, { 5, "B" } };
    // Sales 2 and 4 share the time 10, so a range that starts there shows both how the bound is
    // treated and how equal times are ordered.
    const QList<qint64> created { 40, 10, 30, 10, 20 }; // sales 1-5, seconds
    db.write([&] {
        for (const auto &[seconds, code] : products) {
            Product product;
            product.name = code;
            product.barCode = code;
            product.updatedAt = t0.addSecs(seconds);
            db.products().put(product);
        }
        for (qint64 seconds : created) {
            PurchaseCollection sale;
            sale.createdAt = t0.addSecs(seconds);
            db.purchases().put(sale);
        }
    });
    // Equal times keep ascending ids; the limit cuts inside a run of equal times.
    QCOMPARE(ids(ProductQuery().sortByUpdatedAtDesc().limit(4).findAll()),
        (QList<qint64> { 5, 8, 4, 6 }));
    // There are nine products, so this limit cuts nothing off, and the limited read must give the
    // same list as the unlimited one.
    QCOMPARE(ids(ProductQuery().sortByUpdatedAtDesc().limit(9).findAll()),
        ids(ProductQuery().sortByUpdatedAtDesc().findAll()));
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("A").findAll()), (QList<qint64> { 4, 6, 8 }));
    // Several records share this code; the one with the lowest id comes first.
    QCOMPARE(ProductQuery().barCodeEqualTo("A").findFirst()->id.value(), 4);
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("a").findAll()), (QList<qint64> {}));
    // Sales 2 and 4 lie exactly on the strict bound and are left out. The others come in id order,
    // although their times are 40, 30 and 20.
    QCOMPARE(ids(PurchaseQuery().createdAtGreaterThan(t0.addSecs(10)).findAll()),
        (QList<qint64> { 1, 3, 5 }));
    // The limit counts in id order as well: of the matching sales 2, 3, 4 and 5 it keeps the first
    // three. In order of time it would have kept 2, 4 and 5.
    QCOMPARE(
        ids(PurchaseQuery().createdAtBetween(t0.addSecs(10), t0.addSecs(30)).limit(3).findAll()),
        (QList<qint64> { 2, 3, 4 }));
    QCOMPARE(PurchaseQuery().createdAtBetween(t0.addSecs(10), t0.addSecs(30)).count(), 4);

    // Changed and deleted records leave their old index entries behind.
    db.write([&] {
        // Product 4 gets a new code and becomes the newest, product 5, which led the list, is
        // removed, and sale 1 moves from 40 seconds to 0.
        Product product = *db.products().get(4);
        product.barCode = QStringLiteral("Z");
        product.updatedAt = t0.addSecs(100);
        db.products().put(product);
        db.products().remove(5);
        PurchaseCollection sale = *db.purchases().get(1);
        sale.createdAt = t0;
        db.purchases().put(sale);
    });
    // The times are now 100 for product 4, 9 for product 8 and 5 for products 6 and 9; the limit
    // keeps the lower id of the last two.
    QCOMPARE(
        ids(ProductQuery().sortByUpdatedAtDesc().limit(3).findAll()), (QList<qint64> { 4, 8, 6 }));
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("A").findAll()), (QList<qint64> { 6, 8 }));
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("Z").findAll()), (QList<qint64> { 4 }));
    // Sale 1 no longer matches, although its former time of 40 seconds did.
    QCOMPARE(ids(PurchaseQuery().createdAtGreaterThan(t0.addSecs(10)).findAll()),
        (QList<qint64> { 3, 5 }));
    // Alternatives still see every record.
    QCOMPARE(ids(ProductQuery().barCodeEqualTo("C").or_().nameContains("B").findAll()),
        (QList<qint64> { 7, 9 }));

    // A time the store keeps as "no value" has no index entry; it still comes last.
    db.write([&] {
        Product product = *db.products().get(7);
        product.updatedAt
            = DateTime::fromMicrosecondsSinceEpoch(std::numeric_limits<qint64>::min());
        db.products().put(product);
    });
    QCOMPARE(ids(ProductQuery().sortByUpdatedAtDesc().limit(20).findAll()),
        ids(ProductQuery().sortByUpdatedAtDesc().findAll()));
    // The limit exceeds the number of products, so the one without an index entry must still be
    // listed and not dropped.
    QCOMPARE(ids(ProductQuery().sortByUpdatedAtDesc().limit(20).findAll()).last(), 7);
}

// A word of plain letters is searched byte by byte in texts of any script, except
// where a character folds into a plain letter (KELVIN SIGN, LONG S).
void TestQueries::asciiWordsFoundInAnyScript()
{
    AppDatabase &db = m_temp->database();
    db.write([&] {
        // These become products 4, 5 and 6. The first starts with the KELVIN SIGN, the second
        // holds a LONG S, and the third mixes Arabic, plain and accented letters.
        for (const char16_t *name : { u"\u212Arim thé", u"Cla\u017Fs", u"حليب MARTIN été" }) {
            Product product;
            product.name = QString::fromUtf16(name);
            db.products().put(product);
        }
    });
    const auto named = [](const char *text) {
        return ids(ProductQuery().nameContains(QString::fromLatin1(text)).findAll());
    };
    // The KELVIN SIGN folds into "k", so the name reads as "krim thé" to a search that ignores
    // case.
    QCOMPARE(named("KRIM"), (QList<qint64> { 4 }));
    QCOMPARE(named("class"), (QList<qint64> { 5 }));
    // The space after the word must match too; in the name it stands between MARTIN and an
    // accented letter.
    QCOMPARE(named("tin "), (QList<qint64> { 6 }));
    QCOMPARE(named("th"), (QList<qint64> { 1, 4 }));
    QCOMPARE(named("mart"), (QList<qint64> { 6 }));
    // Accents are kept apart, so "ete" does not find "été".
    QCOMPARE(named("ete"), (QList<qint64> {}));
}

// Twelve more products, "Item 04" to "Item 15" (ids 4 to 15), each updated and added later
// than the one before and than the three of init(). One of them is then damaged: its name's
// length (a text past the end of the record), or the whole record cut to one byte. A list
// read passes it over and counts it, in the place it holds: the pages that grow by the limit
// neither shift nor repeat, and a record too short to be sorted comes last.
void TestQueries::damagedRecordsKeepTheirPlace_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("query"); // 0 store order, 1 updatedAt (indexed), 2 dateAdded, 3 name
    QTest::addColumn<int>("limit"); // 0: none
    QTest::addColumn<QList<qint64>>("expected");
    QTest::addColumn<int>("unreadable");

    // The damaged product has id 6. A read that has its five records before reaching it counts
    // nothing.
    QTest::newRow("store order, before it") << "name" << 0 << 5 << idRange(1, 5) << 0;
    // The damaged record uses up one of the ten places: nine records come back and one is counted.
    // Were it replaced by id 11, the next, longer page would not line up with this one.
    QTest::newRow("store order, its page") << "name" << 0 << 10 << idRange(1, 10, 6) << 1;
    QTest::newRow("store order, next page") << "name" << 0 << 20 << idRange(1, 15, 6) << 1;
    // Newest first, ids 15 down to 7 fill the nine places and id 6 would be the tenth. The next
    // row raises the limit by one and so meets it.
    QTest::newRow("indexed sort, before it") << "name" << 1 << 9 << idRange(15, 7) << 0;
    QTest::newRow("indexed sort, its page") << "name" << 1 << 10 << idRange(15, 7) << 1;
    QTest::newRow("sort, its page") << "name" << 2 << 10 << idRange(15, 7) << 1;
    // The damaged text cannot be compared, so the record is not returned but is counted, as it
    // might have matched.
    QTest::newRow("search meets it") << "name" << 3 << 0 << idRange(4, 15, 6) << 1;
    const QList<qint64> items = idRange(15, 4, 6);
    QTest::newRow("short, store order") << "short" << 0 << 0 << idRange(1, 15, 6) << 1;
    // The index still holds its date, and so its place.
    QTest::newRow("short, indexed sort")
        << "short" << 1 << 14 << items + QList<qint64> { 1, 3 } << 1;
    // The date added is read from the record itself, and one byte holds none, so the record goes
    // behind the 14 sound ones. A limit of 14 ends before it and the count stays 0; the next row's
    // 15 reaches it.
    QTest::newRow("short, sort, before it")
        << "short" << 2 << 14 << items + QList<qint64> { 2, 3, 1 } << 0;
    QTest::newRow("short, sort, last")
        << "short" << 2 << 15 << items + QList<qint64> { 2, 3, 1 } << 1;
    QTest::newRow("short, search") << "short" << 3 << 0 << idRange(4, 15, 6) << 1;
}

void TestQueries::damagedRecordsKeepTheirPlace()
{
    QFETCH(QString, damage);
    QFETCH(int, query);
    QFETCH(int, limit);
    QFETCH(QList<qint64>, expected);
    QFETCH(int, unreadable);

    m_temp->database().write([&] {
        for (int i = 4; i <= 15; ++i) {
            Product product;
            // Padded to two digits, so that "Item 06" is found in one record alone when its stored
            // text is damaged.
            product.name = QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
            product.barCode = QStringLiteral("I-%1").arg(i);
            product.updatedAt = t0.addSecs(100 + i);
            product.dateAdded = t0.addSecs(100 + i);
            m_temp->database().products().put(product);
        }
    });
    const QString path = m_temp->database().filePath();
    // Damage to the name leaves the record's dates readable, so the sorts can still put it in its
    // place.
    if (damage == QLatin1String("name")) {
        QVERIFY(!test::damageStoredText(path, "Item 06").offsets.isEmpty());
    } else {
        // Cut to one byte with the store closed, as a damaged page would leave it.
        AppDatabase::close();
        // The edit replaces the record in the collection's own table and leaves the index entries
        // as they were, which is why the indexed sort still knows its date.
        test::rawEdit(path, "Product", [](MDB_txn *txn, MDB_dbi dbi) {
            char key[8];
            encodeKey(6, key);
            char one = '\x01';
            // An MDB_val is a size and a pointer. The value is one byte long, and mdb_put with no
            // flags overwrites what the key held.
            MDB_val k { sizeof key, key }, v { 1, &one };
            QCOMPARE(mdb_put(txn, dbi, &k, &v, 0), 0);
        });
        m_temp->reopen();
    }

    ProductQuery products;
    if (query == 1)
        products.sortByUpdatedAtDesc();
    else if (query == 2)
        products.sortByDateAddedDesc();
    else if (query == 3)
        products.nameContains(QStringLiteral("item"));
    // In the table 0 means no limit, so the call is skipped: limit(0) would return nothing.
    if (limit > 0)
        products.limit(limit);
    const ReadableRecords<Product> found = products.findReadable();
    QCOMPARE(ids(found.records), expected);
    QCOMPARE(found.unreadable, unreadable);

    // The reads that give one list or nothing still refuse the damaged record.
    if (unreadable > 0) {
        // Asked just where the damage lies within the limit, since a read that ends before it has
        // no reason to fail.
        try {
            products.findAll();
            QFAIL("the damaged record was read");
        } catch (const StoreError &error) {
            QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        }
    }
}

// The clients of a link condition are read too: a damaged one cannot be told to match, so
// its account is not found, and it is counted.
void TestQueries::damagedTargetsOfALinkAreCounted()
{
    AppDatabase &db = m_temp->database();
    db.write([&] {
        // One account for each client in id order, so account 3 is the one whose client is damaged
        // below.
        for (ClientCollection &client : Query<ClientCollection>().findAll()) {
            CreditCollection account;
            db.credits().put(account);
            account.client.setValue(client);
            account.client.save();
        }
    });
    QVERIFY(!test::damageStoredText(db.filePath(), "karim ALI").offsets.isEmpty());
    const auto found = CreditQuery()
                           .client(ClientQuery().fullNameContains("i", Qt::CaseInsensitive))
                           .findReadable();
    // Only Élodie Martin's name holds an "i" among those that can be read.
    QCOMPARE(ids(found.records), (QList<qint64> { 1 }));
    // Counted once, although the damaged record is a client and the query lists accounts.
    QCOMPARE(found.unreadable, 1);
}

// A link read in its readable form passes over a target whose own bytes are damaged and
// counts it, while the link's whole read still refuses it; sound links load as before.
void TestQueries::readableLinksPassOverDamagedTargets()
{
    AppDatabase &db = m_temp->database();
    db.write([&] {
        const QList<ClientCollection> clients = Query<ClientCollection>().findAll();
        for (const ClientCollection &client : clients) {
            CreditCollection account;
            db.credits().put(account);
            account.client.setValue(client);
            account.client.save();
            for (int i = 1; i <= 2; ++i) {
                PurchaseCollection sale;
                // The client's id is part of the text, so "1 sale 2" stands for a single sale that
                // can be damaged alone.
                sale.identifier = QStringLiteral("%1 sale %2").arg(client.id.value()).arg(i);
                db.purchases().put(sale);
                account.purchases.add(sale);
            }
            // Saved once, after both sales were put into the store and added to the link.
            account.purchases.save();
        }
    });
    QVERIFY(!test::damageStoredText(db.filePath(), "karim ALI").offsets.isEmpty());
    QVERIFY(!test::damageStoredText(db.filePath(), "1 sale 2").offsets.isEmpty());

    const auto read = [&](qint64 id) { return *db.credits().get(id); };
    CreditCollection first = read(1);
    int unreadable = 0;
    // The count is added to the variable passed in, so one variable can gather the damage met over
    // several links.
    const auto sales = first.purchases.readableMembers(unreadable);
    QCOMPARE(sales.size(), size_t(1));
    QCOMPARE(sales.front()->identifier, QStringLiteral("1 sale 1"));
    QCOMPARE(unreadable, 1);
    QCOMPARE(first.client.readableTarget(unreadable)->fullName, QStringLiteral("Élodie Martin"));
    // Still 1 from the sales: a sound target adds nothing, and the count is not set back to 0.
    QCOMPARE(unreadable, 1);
    try {
        // The result is dropped because the call is expected to throw.
        std::ignore = first.purchases.members();
        QFAIL("the damaged sale was read");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Damaged);
    }

    CreditCollection third = read(3);
    unreadable = 0;
    // A damaged target gives a null pointer, so a caller must test it before use; the count tells
    // that something was there.
    QCOMPARE(third.client.readableTarget(unreadable), nullptr);
    QCOMPARE(unreadable, 1);
    QCOMPARE(third.purchases.readableMembers(unreadable).size(), size_t(2));
    QCOMPARE(unreadable, 1);
    // The link whose sales were all read counts as loaded. The one whose target was passed over
    // does not, so it is not taken for a link read in full.
    QVERIFY(third.purchases.isLoaded());
    QVERIFY(!third.client.isLoaded());
}

QTEST_GUILESS_MAIN(TestQueries)
#include "tst_queries.moc"
