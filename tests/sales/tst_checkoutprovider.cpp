// The checkout's state holder: product pages, search, scanning, quantity edits and the
// checks made before a payment.
#include "checkoutprovider.h"
#include "clientprovider.h"
#include "creditprovider.h"
#include "purchaseprovider.h"
#include "rawstore.h"
#include "salesfixture.h"
#include "temporarydatabase.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kavorlent;
namespace shop = kavorlent::test::shop;

// Each test gets a new temporary store with two products: milk with 10 in stock and flour with
// none, so both sides of the stock checks can be reached. Apart from the singleton test, the tests
// use a provider of their own, not the one QML shows. m_checkout is declared after m_database, so
// it is also destroyed first if cleanup() has not run.
class CheckoutProviderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void qmlSingletonsAreTheProgramsOwn();
    void pagesRereadFromTheStart();
    void damagedProductDoesNotStopTheShop();
    void clearCartKeepsTheShownProducts();
    void search_data();
    void search();
    void scanningAddsThenRaises();
    void editQuantity_data();
    void editQuantity();
    void removeFromCart();
    void checkPayment_data();
    void checkPayment();

private:
    QStringList names(const QVariantList &products) const;

    std::unique_ptr<TemporaryDatabase> m_database;
    std::unique_ptr<CheckoutProvider> m_checkout;
    qint64 m_milk = 0;
    qint64 m_flour = 0;
};

void CheckoutProviderTest::init()
{
    // The database comes first because the seeding and the provider work on the open store. Milk
    // is added before flour and so has the lower id, which puts it at the head of lists in id
    // order.
    m_database = std::make_unique<TemporaryDatabase>();
    shop::seedTotals();
    m_milk
        = shop::addProduct(QStringLiteral("Fresh Milk 1L"), QStringLiteral("MILK-1"), 100, 150, 10);
    m_flour = shop::addProduct(QStringLiteral("Flour"), QStringLiteral("FL-2"), 12.5, 20, 0);
    m_checkout = std::make_unique<CheckoutProvider>(nullptr);
    // Pages come at the next turn of the event loop rather than after the program's wait.
    m_checkout->setLoadDelay(0);
}

void CheckoutProviderTest::cleanup()
{
    // The provider goes first so that it doesn't outlive the store it reads from.
    m_checkout.reset();
    m_database.reset();
}

QStringList CheckoutProviderTest::names(const QVariantList &products) const
{
    QStringList result;
    for (const QVariant &product : products)
        result.append(product.toMap().value(QStringLiteral("name")).toString());
    return result;
}

void CheckoutProviderTest::pagesRereadFromTheStart()
{
    // With milk and flour these make 25 products: two full pages of 10 and a third of 5. Item
    // numbers start at 3 so that they match the ids.
    for (int i = 3; i <= 25; ++i)
        shop::addProduct(QStringLiteral("Item %1").arg(i), QStringLiteral("I-%1").arg(i), 1, 2, 1);
    QSignalSpy loaded(m_checkout.get(), &CheckoutProvider::productsChanged);

    // The page is read later, from the event loop. That is why isLoading() still holds right after
    // the call and the test has to wait for the signal.
    m_checkout->loadPage();
    QVERIFY(m_checkout->isLoading());
    QVERIFY(loaded.wait(3000));
    QVERIFY(!m_checkout->isLoading());
    QCOMPARE(m_checkout->page(), 1);
    const QStringList first = names(m_checkout->productsList());
    QCOMPARE(first.size(), 10);
    // The store's own order: ascending id.
    QCOMPARE(first.first(), QStringLiteral("Fresh Milk 1L"));
    QCOMPARE(first.last(), QStringLiteral("Item 10"));

    m_checkout->loadPage(true);
    QVERIFY(loaded.wait(3000));
    QCOMPARE(m_checkout->page(), 2);
    QCOMPARE(m_checkout->productsList().size(), 20);
    // Both calls must count although the second comes before the first has loaded: page() goes
    // from 2 to 4. Page 3 brings the last five products and page 4 nothing, so the rows stop at
    // 25. The wait is on isLoading() because a single signal would not show that both loads are
    // done.
    m_checkout->loadPage(true);
    m_checkout->loadPage(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_checkout->isLoading(), false, 4000);
    QCOMPARE(m_checkout->page(), 4);
    QCOMPARE(m_checkout->productsList().size(), 25);
    QCOMPARE(m_checkout->allProductsList().size(), 25);

    // Without the argument the list starts over, so the 15 rows beyond the first page go.
    m_checkout->loadPage();
    QVERIFY(loaded.wait(3000));
    QCOMPARE(m_checkout->page(), 1);
    QCOMPARE(m_checkout->productsList().size(), 10);
}

// One product damaged on disk: the pages show the others and count it in its place, so they
// neither shift nor repeat; the search does the same; a scan of it says why; a sound product
// still sells, and the cart reread after the sale still counts the damaged one.
void CheckoutProviderTest::damagedProductDoesNotStopTheShop()
{
    // Names are padded to two digits but barcodes are not, so the fifth product is "Item 05" with
    // the code "I-5". Milk and flour bring the total to 14, which makes pages of 10 and 4.
    for (int i = 3; i <= 14; ++i)
        shop::addProduct(QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("I-%1").arg(i), 1, 2, 5);
    QVERIFY(!test::damageStoredText(appDatabase().filePath(), "Item 05").offsets.isEmpty());
    QSignalSpy loaded(m_checkout.get(), &CheckoutProvider::productsChanged);

    m_checkout->loadPage();
    QVERIFY(loaded.wait(3000));
    QCOMPARE(m_checkout->listError(), QString());
    QStringList shown = names(m_checkout->productsList());
    // Ten places less the damaged one. The page still ends at Item 10; pulling Item 11 forward to
    // fill the gap would shift the next page.
    QCOMPARE(shown.size(), 9);
    QCOMPARE(shown.last(), QStringLiteral("Item 10"));
    QVERIFY(!shown.contains(QStringLiteral("Item 05")));
    QCOMPARE(m_checkout->listUnreadable(), 1);
    m_checkout->loadPage(true);
    QVERIFY(loaded.wait(3000));
    shown = names(m_checkout->productsList());
    // Nine rows from the first page and Items 11 to 14 from the second. The set of names is just
    // as large, so no product is shown twice.
    QCOMPARE(shown.size(), 13);
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 13);
    QCOMPARE(m_checkout->listUnreadable(), 1);

    m_checkout->search(QStringLiteral("item"));
    QCOMPARE(m_checkout->searchError(), QString());
    // Twelve products are called Item, from 03 to 14. Eleven of them can still be read, and ten
    // are expected in the results.
    QCOMPARE(names(m_checkout->searchResultsList()).size(), 10);
    QCOMPARE(m_checkout->searchUnreadable(), 1);

    QSignalSpy unreadable(m_checkout.get(), &CheckoutProvider::productUnreadable);
    // The expected warning has to be announced before the scan that logs it; the test fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error reading a scanned product"));
    QVERIFY(!m_checkout->scanBarcode(QStringLiteral("I-5")));
    QCOMPARE(unreadable.count(), 1);
    QVERIFY(unreadable.first().first().toString().contains(QStringLiteral("damaged")));
    QVERIFY(m_checkout->cart().empty());

    QVERIFY(m_checkout->scanBarcode(QStringLiteral("MILK-1")));
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);
    QCOMPARE(shop::product(m_milk).quantity, 9);
    QCOMPARE(shop::purchases().size(), 1);
    // Both loaded pages are still shown after the sale: 13 readable rows, with the damaged product
    // counted once.
    QCOMPARE(names(m_checkout->productsList()).size(), 13);
    QCOMPARE(m_checkout->listUnreadable(), 1);
}

void CheckoutProviderTest::clearCartKeepsTheShownProducts()
{
    QSignalSpy loaded(m_checkout.get(), &CheckoutProvider::productsChanged);
    m_checkout->loadPage();
    QVERIFY(loaded.wait(3000));
    m_checkout->search(QStringLiteral("flour"));
    // Puts a line in the cart, so that clearCart() has something to empty while the page and the
    // search results are filled.
    m_checkout->addToCart(m_milk);

    m_checkout->clearCart();
    QVERIFY(m_checkout->cart().empty());
    // allProductsList() is emptied together with the cart, while productsList() keeps its two
    // rows. The two lists must not be taken for one another.
    QVERIFY(m_checkout->allProductsList().isEmpty());
    QCOMPARE(m_checkout->productsList().size(), 2);
    QCOMPARE(names(m_checkout->searchResultsList()), QStringList { QStringLiteral("Flour") });
}

void CheckoutProviderTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("name, other case") << "MILK" << QStringList { "Fresh Milk 1L" };
    // "fl-" is part of the code FL-2 but not of the name Flour, so only the barcode can match
    // here.
    QTest::newRow("barcode part, other case") << "fl-" << QStringList { "Flour" };
    // No name or barcode contains 12.5, so flour can be found only by the price it was bought at.
    QTest::newRow("buying price") << "12.5" << QStringList { "Flour" };
    QTest::newRow("nothing") << "sugar" << QStringList {};
    QTest::newRow("a word is no price") << "1L" << QStringList { "Fresh Milk 1L" };
}

void CheckoutProviderTest::search()
{
    QFETCH(QString, text);
    QSignalSpy searched(m_checkout.get(), &CheckoutProvider::searchResultsChanged);
    m_checkout->search(text);
    // The count is checked without waiting: unlike loadPage(), search() is done when it returns,
    // and it signals once even when nothing is found.
    QCOMPARE(searched.count(), 1);
    QTEST(names(m_checkout->searchResultsList()), "found");
    QCOMPARE(m_checkout->searchCount(), m_checkout->searchResultsList().size());
    QVERIFY(!m_checkout->hasMoreResults());
}

void CheckoutProviderTest::scanningAddsThenRaises()
{
    QSignalSpy changed(m_checkout.get(), &CheckoutProvider::cartChanged);
    QVERIFY(!m_checkout->scanBarcode(QStringLiteral("milk-1"))); // codes match exactly
    QVERIFY(!m_checkout->scanBarcode(QString()));
    QVERIFY(m_checkout->cart().empty());

    QVERIFY(m_checkout->scanBarcode(QStringLiteral("MILK-1")));
    QVERIFY(m_checkout->scanBarcode(QStringLiteral("MILK-1")));
    // Four scans but two signals: the two that found nothing send none, and the second good scan
    // raises the existing line instead of adding another.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_checkout->cart().size(), size_t(1));
    const auto &line = m_checkout->cart().front();
    QCOMPARE(line->quantity, 2);
    QCOMPARE(line->price, 150.0);
    QCOMPARE(line->productId, m_milk);
    // A cart line is not stored yet and so has no id of its own; productId ties it to its product.
    QVERIFY(!line->id.isAssigned());
    QCOMPARE(m_checkout->subtotal(), 300.0);

    // A scan takes a product that is out of stock; a tap would not.
    QVERIFY(m_checkout->scanBarcode(QStringLiteral("FL-2")));
    QVERIFY(m_checkout->isInCart(m_flour));
    QCOMPARE(m_checkout->cartList().size(), 2);
}

void CheckoutProviderTest::editQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CheckoutProvider::QuantityEdit>("result");
    QTest::addColumn<qint64>("quantity");

    // addToCart() starts the line at 1, so the refused rows expect 1: a refused edit leaves the
    // line as it was. Milk has 10 in stock, which makes "10" the highest quantity accepted and
    // "11" the first refused.
    QTest::newRow("within the stock") << "4" << CheckoutProvider::QuantityChanged << qint64(4);
    QTest::newRow("the whole stock") << "10" << CheckoutProvider::QuantityChanged << qint64(10);
    QTest::newRow("above the stock") << "11" << CheckoutProvider::QuantityNotAvailable << qint64(1);
    QTest::newRow("zero") << "0" << CheckoutProvider::QuantityNotWhole << qint64(1);
    QTest::newRow("negative") << "-3" << CheckoutProvider::QuantityNotWhole << qint64(1);
    QTest::newRow("fraction") << "2.5" << CheckoutProvider::QuantityNotWhole << qint64(1);
    QTest::newRow("letters") << "two" << CheckoutProvider::QuantityNotWhole << qint64(1);
}

void CheckoutProviderTest::editQuantity()
{
    QFETCH(QString, text);
    QFETCH(qint64, quantity);
    m_checkout->addToCart(m_milk);
    QTEST(m_checkout->editQuantity(m_milk, text), "result");
    QCOMPARE(m_checkout->cart().front()->quantity, quantity);
    // The subtotal follows the line's quantity: 4 gives 600, and a refused edit leaves 150.
    QCOMPARE(m_checkout->subtotal(), 150.0 * double(quantity));
}

void CheckoutProviderTest::removeFromCart()
{
    m_checkout->addToCart(m_milk);
    // Flour has no stock, yet addToCart() takes it, as the two lines counted below show. The
    // method itself doesn't check the stock.
    m_checkout->addToCart(m_flour);
    QSignalSpy changed(m_checkout.get(), &CheckoutProvider::cartChanged);

    m_checkout->removeFromCart(999); // no such line: nothing goes, the views still hear of it
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_checkout->cart().size(), size_t(2));

    m_checkout->removeFromCart(m_milk);
    QCOMPARE(m_checkout->cart().size(), size_t(1));
    QCOMPARE(m_checkout->cart().front()->productId, m_flour);
    // Only the flour's price is left, so the milk's 150 went with its line.
    QCOMPARE(m_checkout->subtotal(), 20.0);

    // A line whose product left the store can no longer be checked against its stock.
    appDatabase().write([&] { appDatabase().products().remove(m_flour); });
    QCOMPARE(m_checkout->editQuantity(m_flour, QStringLiteral("1")),
        CheckoutProvider::QuantityProductMissing);
}

void CheckoutProviderTest::checkPayment_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("method");
    QTest::addColumn<CheckoutProvider::SaleOutcome>("outcome");

    QTest::newRow("empty cart") << false << "quick_add" << CheckoutProvider::EmptyCart;
    QTest::newRow("no method") << true << "" << CheckoutProvider::NoPaymentMethod;
    QTest::newRow("unknown method") << true << "cash" << CheckoutProvider::NoPaymentMethod;
    QTest::newRow("quick") << true << "quick_add" << CheckoutProvider::Ready;
    QTest::newRow("client") << true << "associate_client" << CheckoutProvider::Ready;
}

void CheckoutProviderTest::checkPayment()
{
    QFETCH(bool, filled);
    QFETCH(QString, method);
    if (filled)
        m_checkout->addToCart(m_milk);
    // The second argument is empty in each row, so the rows test only the cart and the method.
    // Both known methods are Ready with it.
    QTEST(m_checkout->checkPayment(method, QString()), "outcome");
    // quickSale() checks for an empty cart itself, so a caller that skips checkPayment() still
    // records nothing.
    if (!filled)
        QCOMPARE(m_checkout->quickSale(), CheckoutProvider::EmptyCart);
}

void CheckoutProviderTest::qmlSingletonsAreTheProgramsOwn()
{
    // The cart and lists C++ changes must be the ones the views show.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    // Reading the four singletons into one property makes the QML engine supply its objects, which
    // can then be compared by address with what instance() gives.
    component.setData("import QtQml\nimport Kavorlent.Sales\nQtObject {\n"
                      "property var objects: [CheckoutProvider, ClientProvider,\n"
                      "                       CreditProvider, PurchaseProvider]\n}",
        QUrl());
    // Declared after the engine and the component, so the object is destroyed before them.
    std::unique_ptr<QObject> root(component.create());
    // A failed import or an unknown type gives no object; errorString() then tells why.
    QVERIFY2(root, qPrintable(component.errorString()));
    const QVariantList objects = root->property("objects").toList();
    const QList<QObject *> expected { CheckoutProvider::instance(), ClientProvider::instance(),
        CreditProvider::instance(), PurchaseProvider::instance() };
    QCOMPARE(objects.size(), expected.size());
    // The objects are compared by position, so the expected list must keep the order of the QML
    // array.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(objects[i].value<QObject *>(), expected[i]);
}

QTEST_MAIN(CheckoutProviderTest)
#include "tst_checkoutprovider.moc"
