/*
 * Runs the product side of the catalogue against a temporary database: typed quantities, picture
 * reading, paging and search, the form's saves and the category list. Most tests seed rows through
 * the store helpers, drive a provider, form or model, then read the repositories back to see what
 * was really written. The page loads of ProductProvider end later, through the event loop, so they
 * are awaited with its changed signal, while a search is complete when the call returns. The clock
 * stands at testNow during every test, which lets stored dates be compared exactly.
 */
#include "catalogueseed.h"

#include "billingitemrepository.h"
#include "catalogueservice.h"
#include "categorylistmodel.h"
#include "picturefiles.h"
#include "productform.h"
#include "productprovider.h"
#include "productrecord.h"
#include "rawstore.h"
#include "temporarydatabase.h"
#include "typednumber.h"
#include "zakatrepository.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

namespace {

// Reads through data() and NameRole, as a view does, and keeps the row order, so the first and
// last entries show how the model sorts.
QStringList names(const ProductListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), ProductListModel::NameRole).toString();
    return result;
}

// Quantities are signed changes, not stock levels: a product created with 10, then edited to 15
// and to 12, gives 10, 5, -3.
QList<qint64> batchQuantities(qint64 productId)
{
    QList<qint64> quantities;
    for (const ZakatCollection &batch : ZakatQuery().productIdEqualTo(productId).findAll())
        quantities << batch.quantity;
    return quantities;
}

// Figures are passed as text and ids as doubles, with -1.0 standing for no category. The blanks
// around name, description and code are there to be trimmed: createWritesIntakeLineAndBatch()
// expects "Fresh Milk 1L" and "MILK-1". An empty picture means that none was picked.
QVariantMap formValues(const QString &quantity, qint64 supplierId,
    const QString &priceBought = "100", const QString &picture = QString())
{
    return { { "name", " Fresh Milk 1L " }, { "description", " Whole milk " },
        { "code", " MILK-1 " }, { "quantity", quantity }, { "priceBought", priceBought },
        { "priceSelling", "150" }, { "supplierId", double(supplierId) }, { "categoryId", -1.0 },
        { "picture", picture } };
}

// The spy must exist before the load starts, or an early signal would be missed. wait() runs the
// event loop and returns false on timeout, so callers wrap this in QVERIFY to stop before using a
// form without choices.
bool loadChoices(ProductForm &form)
{
    QSignalSpy choices(&form, &ProductForm::choicesChanged);
    form.loadChoices();
    return choices.wait();
}

} // namespace

// QTest calls the private slots in the order declared, with init() and cleanup() around each one.
// A slot ending in _data supplies rows to the slot of the same name, which then runs once for each
// row.
class TestProducts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedNumbers_data();
    void typedNumbers();

    void pictureFiles();

    void pagesOfTwelveNewestFirst();
    void searchIgnoresCase_data();
    void searchIgnoresCase();
    void failedReadsSayWhyAndEnd();
    void damagedProductIsCountedNotShown();
    void searchAgainShowsWhatIsStoredNow();

    void createWritesIntakeLineAndBatch();
    void editsWriteBatchesOfTheChange();
    void editKeepsStoredPictureUnlessOnePicked();
    void refusedSavesStoreNothing();
    void figuresBeyondAShopAndBlankNamesAreRefused_data();
    void figuresBeyondAShopAndBlankNamesAreRefused();
    void failedCreationLeavesNothingBehind();

    void categoriesAddListAndDelete();

private:
    // Owns the database of the running test. failedReadsSayWhyAndEnd() reopens it after altering
    // the file on disk.
    std::unique_ptr<TemporaryDatabase> m_store;
};

// Runs again for every data row too, so a row that saves a product cannot spoil the count of 0
// expected by a later one.
void TestProducts::init()
{
    m_store = std::make_unique<TemporaryDatabase>();
    Clock::setFixedNow(testNow);
}

// QTest calls this after a failed check as well, so the fixed time never leaks into the next test.
void TestProducts::cleanup()
{
    Clock::setFixedNow(std::nullopt);
    m_store.reset();
}

// The flag says whether the text must be read as a whole number; the value it is read as is not
// compared.
void TestProducts::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::newRow("point") << "12.5" << false;
    QTest::newRow("negative") << "-3" << true;
    // Blanks around the digits are dropped, but a sign, as in the row above, is kept as part of
    // the number.
    QTest::newRow("blanks around") << " 7 " << true;
    // Equal to 1000, yet refused as a quantity. Prices differ: "1e12" is an accepted selling price
    // further down.
    QTest::newRow("exponent") << "1e3" << false;
    QTest::newRow("comma") << "12,5" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("nan") << "nan" << false;
    QTest::newRow("inf") << "inf" << false;
    QTest::newRow("beyond a real") << "1e999" << false;
    // Twenty nines exceed 9223372036854775807, the largest signed 64-bit value. The reader must
    // give no value here, not a wrapped or clamped one.
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << false;
    // These are digits by Unicode's rules, so a reader built on QChar::isDigit() would let them
    // through; only 0 to 9 count.
    QTest::newRow("arabic digits") << "\u0661\u0662" << false;
}

// Quantities; typed prices go through the one reader of money (tst_fieldformats).
void TestProducts::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QCOMPARE(parseTypedWholeNumber(text).has_value(), whole);
}

void TestProducts::pictureFiles()
{
    QTemporaryDir folder;
    // Makes a file of exactly the given size. The QFile closes when the lambda returns, which
    // flushes its bytes before readPicture() opens the same path. The content is plain x
    // characters, so a file is read whether or not it holds a real image.
    const auto fileWith = [&](const QString &name, qint64 size) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, 'x'));
        return QUrl::fromLocalFile(file.fileName());
    };
    PictureFiles pictures;
    QVariantMap read = pictures.readPicture(fileWith("small.png", 3));
    QCOMPARE(read.value("outcome").toInt(), int(PictureFiles::Read));
    // The picture comes back as Base64 text: three bytes of 'x' (0x78) make 24 bits, split into
    // the four characters eHh4 with no padding.
    QCOMPARE(read.value("picture").toString(), QStringLiteral("eHh4"));

    // The limit is inclusive: a file of exactly maximumFileBytes is read, and one byte more is
    // TooLarge with an empty picture.
    read = pictures.readPicture(fileWith("limit.png", PictureFiles::maximumFileBytes));
    QCOMPARE(read.value("outcome").toInt(), int(PictureFiles::Read));
    read = pictures.readPicture(fileWith("large.png", PictureFiles::maximumFileBytes + 1));
    QCOMPARE(read.value("outcome").toInt(), int(PictureFiles::TooLarge));
    QCOMPARE(read.value("picture").toString(), QString());
    // A file that cannot be opened has its own outcome, so it can be told apart from one that is
    // too large.
    read = pictures.readPicture(QUrl::fromLocalFile(folder.filePath("missing.png")));
    QCOMPARE(read.value("outcome").toInt(), int(PictureFiles::Unreadable));
}

void TestProducts::pagesOfTwelveNewestFirst()
{
    // Dates one second apart make the newest-first order certain: product 29 is the newest, so the
    // first page runs from 29 down to 18.
    for (int i = 0; i < 30; ++i)
        storeProduct(QStringLiteral("product %1").arg(i), testNow.addSecs(i));

    ProductProvider provider(nullptr);
    // Even with no delay the load does not finish inside reload(): isLoading() is still true right
    // after the call.
    provider.setLoadDelay(0);
    // The tester watches the model for the rest of the test and reports row signals that do not
    // match the rows, which plain counts would not reveal.
    QAbstractItemModelTester tester(provider.products());
    QSignalSpy changed(&provider, &ProductProvider::changed);

    provider.reload();
    QVERIFY(provider.isLoading());
    QCOMPARE(changed.count(), 0); // set quietly: only the end of the load notifies
    QVERIFY(changed.wait());
    QVERIFY(!provider.isLoading());
    QCOMPARE(provider.products()->count(), 12);
    QCOMPARE(names(*provider.products()).first(), QStringLiteral("product 29"));
    QCOMPARE(names(*provider.products()).last(), QStringLiteral("product 18"));

    // Totals after pages 2, 3 and 4: 12 + 12 = 24, then the last 6 make 30, then nothing is left
    // to add. Asking past the end still emits changed and moves page() on to 4, so a waiting
    // caller is not left hanging.
    const QList<int> expected = { 24, 30, 30 };
    for (int i = 0; i < expected.size(); ++i) {
        provider.loadNextPage();
        QVERIFY(changed.wait());
        QCOMPARE(provider.page(), i + 2);
        QCOMPARE(provider.products()->count(), expected[i]);
    }

    // A reload starts over: the rows appended by later pages go and only the first twelve remain.
    provider.reload();
    QVERIFY(changed.wait());
    QCOMPARE(provider.page(), 1);
    QCOMPARE(provider.products()->count(), 12);
}

// Each search text differs in case from the stored text it has to match, apart from the empty one
// and the one that finds nothing.
void TestProducts::searchIgnoresCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name") << "milk" << QStringList { "Fresh Milk 1L" };
    QTest::newRow("code") << "SUG" << QStringList { "Sugar" };
    QTest::newRow("description") << "ROAST" << QStringList { "Coffee" };
    QTest::newRow("empty text finds all")
        << "" << QStringList { "Fresh Milk 1L", "Sugar", "Coffee" };
    QTest::newRow("nothing") << "tea" << QStringList {};
}

void TestProducts::searchIgnoresCase()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    storeProduct("Fresh Milk 1L");
    Product sugar = storeProduct("Sugar"); // no description
    Product coffee = storeProduct("Coffee");
    // The description is written by a second store step, so "ROAST" has only this lower-case text
    // to match.
    coffee.description = QStringLiteral("dark roast beans");
    ProductRepository().update(coffee);

    ProductProvider provider(nullptr);
    QAbstractItemModelTester tester(provider.searchResults());
    QSignalSpy changed(&provider, &ProductProvider::changed);
    provider.search(text);
    // One signal has already arrived when search() returns, so the results can be read without
    // waiting.
    QCOMPARE(changed.count(), 1);
    QStringList shown = names(*provider.searchResults());
    // Both lists are sorted because this test is about which products match, not about their
    // order.
    shown.sort();
    found.sort();
    QCOMPARE(shown, found);
}

void TestProducts::failedReadsSayWhyAndEnd()
{
    storeProduct("Fresh Milk 1L");
    ProductProvider provider(nullptr);
    provider.setLoadDelay(0);
    QSignalSpy changed(&provider, &ProductProvider::changed);
    // A good read comes first, so that there is a row which the failed read below must leave in
    // place.
    provider.reload();
    QVERIFY(changed.wait());
    QCOMPARE(provider.products()->count(), 1);

    // A table the store refuses to walk: the work ends, the reason is kept, the rows stay
    // as read.
    const QString path = appDatabase().filePath();
    // The stray entry goes into the file while the application's database is closed, and reopen()
    // then reads the file as altered. The path is fetched beforehand, while the database is still
    // open.
    AppDatabase::close();
    test::putStrayEntry(path, "Product");
    m_store->reopen();
    // Has to be set up before the call that logs. It also works as a check: QTest fails the test
    // if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ProductProvider could not load"));
    provider.reload();
    QVERIFY(changed.wait());
    QVERIFY(!provider.isLoading());
    QVERIFY2(
        provider.listError().contains(QStringLiteral("damaged")), qPrintable(provider.listError()));
    QCOMPARE(provider.products()->count(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ProductProvider could not search"));
    provider.search(QStringLiteral("milk"));
    // A failed search keeps its reason in searchError(), apart from listError(), and must not
    // leave the provider looking busy.
    QVERIFY(!provider.isLoading());
    QVERIFY(!provider.searchError().isEmpty());

    AppDatabase::close();
    test::removeStrayEntry(path, "Product");
    m_store->reopen();
    // With the file repaired, a successful read has to clear the earlier reason, for the list and
    // for the search alike.
    provider.reload();
    QVERIFY(changed.wait());
    QCOMPARE(provider.listError(), QString());
    provider.search(QStringLiteral("milk"));
    QCOMPARE(provider.searchError(), QString());
    QCOMPARE(provider.searchResults()->count(), 1);
}

// One product damaged on disk does not hide the others: the list and the search show them
// and count the damaged one, which keeps its place in the pages of twelve.
void TestProducts::damagedProductIsCountedNotShown()
{
    // Padding to two digits keeps each name from being part of another: "Milk 1" would also occur
    // inside "Milk 10", and the damage must hit one product only.
    for (int i = 1; i <= 13; ++i)
        storeProduct(QStringLiteral("Milk %1").arg(i, 2, 10, QLatin1Char('0')));
    ProductProvider provider(nullptr);
    provider.setLoadDelay(0);
    QSignalSpy changed(&provider, &ProductProvider::changed);
    // If the name were not found in the file nothing would be damaged and the rest would prove
    // little, so the offsets must not be empty.
    QVERIFY(!test::damageStoredText(appDatabase().filePath(), "Milk 05").offsets.isEmpty());

    provider.reload();
    QVERIFY(changed.wait());
    QCOMPARE(provider.listError(), QString());
    // Twelve places were read and one of them is damaged, which leaves 11 rows and a count of 1.
    QCOMPARE(provider.products()->count(), 11);
    QCOMPARE(provider.listUnreadable(), 1);
    QVERIFY(!names(*provider.products()).contains(QStringLiteral("Milk 05")));
    // The thirteenth product is the whole second page: 11 + 1 = 12 rows, and the damaged one is
    // not counted again.
    provider.loadNextPage();
    QVERIFY(changed.wait());
    QCOMPARE(provider.products()->count(), 12);
    QCOMPARE(provider.listUnreadable(), 1);
    const QStringList shown = names(*provider.products());
    // Twelve distinct names show that no row came twice. If the second page started after the 11
    // visible rows instead of after 12 places, the last product of the first page would be
    // repeated.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 12);

    provider.search(QStringLiteral("milk"));
    QCOMPARE(provider.searchError(), QString());
    QCOMPARE(provider.searchResults()->count(), 12);
    QCOMPARE(provider.searchUnreadable(), 1);
}

void TestProducts::searchAgainShowsWhatIsStoredNow()
{
    Product milk = storeProduct("Fresh Milk 1L");
    ProductProvider provider(nullptr);
    provider.searchAgain(); // no search yet: nothing to do
    QCOMPARE(provider.searchResults()->count(), 0);
    provider.search(QStringLiteral("milk"));
    milk.name = QStringLiteral("Fresh Milk 2L");
    ProductRepository().update(milk);
    // Results are a snapshot: the update in the store does not reach them until searchAgain()
    // repeats the last text, "milk".
    QCOMPARE(names(*provider.searchResults()), QStringList { "Fresh Milk 1L" });
    provider.searchAgain();
    QCOMPARE(names(*provider.searchResults()), QStringList { "Fresh Milk 2L" });
}

void TestProducts::createWritesIntakeLineAndBatch()
{
    const auto supplier = storeSupplier("Ali");
    ProductForm form;
    QVERIFY(loadChoices(form));
    QCOMPARE(form.suppliers().size(), 1);
    QCOMPARE(form.suppliers().first().toMap().value("label").toString(),
        QStringLiteral("Ali Haddad 0555123456"));

    // The lowest quantity is used on purpose of the checks below: a creation with 0 in stock must
    // be saved like any other.
    QCOMPARE(form.save(formValues("0", supplier->id)), ProductForm::NoRefusal);

    const Product stored = *ProductRepository().getLatest();
    QCOMPARE(stored.name, QStringLiteral("Fresh Milk 1L"));
    QCOMPARE(stored.description, std::optional<QString>(QStringLiteral("Whole milk")));
    QCOMPARE(stored.barCode, QStringLiteral("MILK-1"));
    QCOMPARE(stored.supplierName, QStringLiteral("Ali"));
    // Profit starts at 0 even though the product is bought at 100 and sold at 150.
    QCOMPARE(stored.profit, 0.0);
    QCOMPARE(stored.dateAdded, testNow);
    // The test takes ownership of the returned record, so the smart pointer deletes it. An unknown
    // id such as 999 gives a null pointer.
    std::unique_ptr<ProductRecord> record(ProductProvider::instance()->recordOf(stored.id));
    QCOMPARE(record->supplierFirstName(), QStringLiteral("Ali"));
    QVERIFY(!ProductProvider::instance()->recordOf(999));

    // A quantity of 0 still gets its intake line and its batch.
    const QList<BillingItemCollection> lines = BillingItemRepository().getRecent();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().productId, stored.id.value());
    QCOMPARE(lines.first().quantity, qint64(0));
    // The intake line carries the buying price, 100, not the selling price of 150.
    QCOMPARE(lines.first().price, 100.0);
    QCOMPARE(batchQuantities(stored.id), QList<qint64> { 0 });
}

void TestProducts::editsWriteBatchesOfTheChange()
{
    const auto supplier = storeSupplier("Ali");
    ProductForm creator;
    QVERIFY(loadChoices(creator));
    QCOMPARE(creator.save(formValues("10", supplier->id)), ProductForm::NoRefusal);
    const qint64 id = ProductRepository().getLatest()->id;

    // Reads the product afresh for every edit, so each change is counted from the previous save:
    // 15 - 10 = 5, then 12 - 15 = -3, then 12 - 12 = 0. The record is declared before the form
    // that points to it and so outlives it.
    const auto editTo = [&](const QString &quantity, const QString &priceBought) {
        ProductRecord record(std::make_shared<Product>(*ProductRepository().getById(id)));
        ProductForm form;
        form.setProduct(&record);
        return form.save(formValues(quantity, supplier->id, priceBought));
    };
    QCOMPARE(editTo("15", "110"), ProductForm::NoRefusal);
    QCOMPARE(editTo("12", "120"), ProductForm::NoRefusal);
    QCOMPARE(editTo("12", "130"), ProductForm::NoRefusal); // unchanged: no batch

    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into more macro arguments.
    QCOMPARE(batchQuantities(id), (QList<qint64> { 10, 5, -3 }));
    const QList<ZakatCollection> batches = ZakatQuery().productIdEqualTo(id).findAll();
    // Each batch keeps the buying price typed in its own edit. The price of 130 appears nowhere,
    // since that edit changed no quantity.
    QCOMPARE(batches[1].price, 110.0);
    QCOMPARE(batches[2].price, 120.0);
    QCOMPARE(BillingItemRepository().getRecent().size(), 1); // edits write no intake line

    // The change counts from the product the form was opened with, not from the store.
    ProductRecord opened(std::make_shared<Product>(*ProductRepository().getById(id)));
    Product sold = *ProductRepository().getById(id);
    sold.quantity = 9;
    ProductRepository().update(sold);
    ProductForm form;
    form.setProduct(&opened);
    QCOMPARE(form.save(formValues("20", supplier->id)), ProductForm::NoRefusal);
    // The form was opened at 12 and 20 was typed, so the batch holds 20 - 12 = 8. Counting from
    // the stored 9 would have given 11.
    QCOMPARE(batchQuantities(id).last(), qint64(8));
}

void TestProducts::editKeepsStoredPictureUnlessOnePicked()
{
    const auto supplier = storeSupplier("Ali");
    const auto other = storeSupplier("Omar", "Benali", "0666");
    ProductForm creator;
    QVERIFY(loadChoices(creator));
    QCOMPARE(creator.save(formValues("1", supplier->id, "100", "AAAA")), ProductForm::NoRefusal);
    const qint64 id = ProductRepository().getLatest()->id;

    // Opens a new form on the product as stored now, so the second edit starts from the result of
    // the first.
    const auto edit = [&](const QString &picture, qint64 supplierId) {
        ProductRecord record(std::make_shared<Product>(*ProductRepository().getById(id)));
        ProductForm form;
        form.setProduct(&record);
        QVERIFY(loadChoices(form));
        QCOMPARE(form.save(formValues("1", supplierId, "100", picture)), ProductForm::NoRefusal);
    };
    // No picture was picked, and that must not be taken as a wish to remove the stored one.
    edit(QString(), supplier->id);
    QCOMPARE(ProductRepository().getById(id)->picture, std::optional<QString>("AAAA"));
    edit("BBBB", other->id);
    Product stored = *ProductRepository().getById(id);
    QCOMPARE(stored.picture, std::optional<QString>("BBBB"));
    // The supplier's name is copied into the product beside the link, so a change of supplier has
    // to update both.
    QCOMPARE(stored.supplierName, QStringLiteral("Omar"));
    QCOMPARE(stored.supplier.value()->id.value(), other->id.value());
}

void TestProducts::refusedSavesStoreNothing()
{
    const auto supplier = storeSupplier("Ali");
    ProductForm form;
    QVERIFY(loadChoices(form));
    QCOMPARE(form.save(formValues("3", supplier->id, "12,5")), ProductForm::InvalidNumbers);
    QCOMPARE(form.refusedFields(), QStringList { "priceBought" });

    // Too large for 64 bits, so it is no readable number at all and is InvalidNumbers rather than
    // OutOfBounds. The refused fields are those of this save alone: "priceBought" is gone.
    QCOMPARE(
        form.save(formValues("99999999999999999999", supplier->id)), ProductForm::InvalidNumbers);
    QCOMPARE(form.refusedFields(), QStringList { "quantity" });

    QCOMPARE(form.save(formValues("3", -1)), ProductForm::NoSupplier);

    // A creation writes a product, an intake line and a batch, so all three places are checked for
    // leftovers.
    QCOMPARE(ProductRepository().count(), 0);
    QVERIFY(BillingItemRepository().getRecent().isEmpty());
    QCOMPARE(appDatabase().zakatBatches().count(), 0);
}

void TestProducts::figuresBeyondAShopAndBlankNamesAreRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ProductForm::Refusal>("refusal");

    const ProductForm::Refusal outOfBounds = ProductForm::OutOfBounds;
    QTest::newRow("price past the ceiling") << "priceSelling"
                                            << "1e308" << outOfBounds;
    // Half a unit above the ceiling of 1e12. A double holds this value exactly and it has one
    // decimal, so only the bound can refuse it.
    QTest::newRow("just past the ceiling") << "priceBought"
                                           << "1000000000000.5" << outOfBounds;
    QTest::newRow("negative buying price") << "priceBought"
                                           << "-3" << outOfBounds;
    QTest::newRow("negative selling price") << "priceSelling"
                                            << "-0.01" << outOfBounds;
    // This is 2 to the power 53, plus 1, the first whole number a double cannot hold. It fits in
    // 64 bits, so it is read and then refused by its size.
    QTest::newRow("quantity past exact reals") << "quantity"
                                               << "9007199254740993" << outOfBounds;
    QTest::newRow("name of blanks") << "name"
                                    << " \t " << ProductForm::NoName;
    // The ceiling is inclusive, and the exponent form is read as a price.
    QTest::newRow("ceiling itself") << "priceSelling"
                                    << "1e12" << ProductForm::NoRefusal;
    QTest::newRow("free product") << "priceBought"
                                  << "0" << ProductForm::NoRefusal;
    // Prices are money in whole cents: a third decimal is refused, not rounded.
    QTest::newRow("buying price of three decimals") << "priceBought"
                                                    << "3.005" << ProductForm::PriceBeyondCents;
    // Rounding would turn 0.004 into 0 and so into a free product, which is an allowed price.
    QTest::newRow("selling price below a cent") << "priceSelling"
                                                << "0.004" << ProductForm::PriceBeyondCents;
}

void TestProducts::figuresBeyondAShopAndBlankNamesAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(ProductForm::Refusal, refusal);
    const auto supplier = storeSupplier("Ali");
    ProductForm form;
    QVERIFY(loadChoices(form));
    // The other values are valid, so the refusal can only come from the one field that is
    // replaced, and refusedFields() must name just that one.
    QVariantMap values = formValues("3", supplier->id);
    values[field] = text;
    QCOMPARE(form.save(values), refusal);
    if (refusal != ProductForm::NoRefusal) {
        QCOMPARE(form.refusedFields(), QStringList { field });
        QCOMPARE(ProductRepository().count(), 0);
        QVERIFY(BillingItemRepository().getRecent().isEmpty());
    }
}

void TestProducts::failedCreationLeavesNothingBehind()
{
    const auto supplier = storeSupplier("Ali");
    // A category never stored cannot be linked: the creation fails at its link.
    auto unsaved = std::make_shared<CategoryCollection>();
    ProductFields fields;
    fields.name = QStringLiteral("Tea");
    fields.quantity = 4;
    QVERIFY_THROWS_EXCEPTION(
        StoreError, CatalogueService().createProduct(fields, unsaved, supplier));

    // The service refuses the form's figures whoever calls it.
    fields.quantity = 1;
    fields.priceSelling = 1e308;
    QVERIFY_THROWS_EXCEPTION(
        StoreError, CatalogueService().createProduct(fields, nullptr, supplier));
    // The price is made valid again, so the blank name is the only reason left to refuse.
    fields.priceSelling = 5;
    fields.name = QStringLiteral("  ");
    QVERIFY_THROWS_EXCEPTION(
        StoreError, CatalogueService().createProduct(fields, nullptr, supplier));

    QCOMPARE(ProductRepository().count(), 0);
    QVERIFY(BillingItemRepository().getRecent().isEmpty());
    // The supplier holds links to its products, so its side must be free of the failed ones too.
    QCOMPARE(SupplierRepository().getAll().first().products.size(), 0);
}

void TestProducts::categoriesAddListAndDelete()
{
    const auto dairy = storeCategory("Dairy", 40.0);
    Product milk = storeProduct("Milk");
    milk.category.setValue(dairy);
    ProductRepository().update(milk);

    CategoryListModel categories;
    QAbstractItemModelTester tester(&categories);
    QSignalSpy state(&categories, &CategoryListModel::readStateChanged);
    const auto nameAt = [&](int row) {
        return categories.data(categories.index(row), CategoryListModel::NameRole).toString();
    };

    // The category is saved when the call returns, but the list is read again afterwards: the
    // state is Pending until readStateChanged arrives. Each addition is awaited before the next.
    QCOMPARE(categories.addCategory("  Snacks  "), RecordSaver::Saved);
    QCOMPARE(categories.readState(), CategoryListModel::Pending);
    QVERIFY(state.wait());
    // Unlike product names, category names are stored exactly as typed: empty, with outer blanks,
    // or repeated.
    QCOMPARE(categories.addCategory(""), RecordSaver::Saved);
    QVERIFY(state.wait());
    QCOMPARE(categories.addCategory("  Snacks  "), RecordSaver::Saved);
    QVERIFY(state.wait());
    QCOMPARE(categories.readState(), CategoryListModel::Done);
    QCOMPARE(categories.count(), 4);
    QCOMPARE(nameAt(0), QStringLiteral("Dairy")); // the most profitable first
    // The three new names are sorted because only Dairy's place at the top is fixed by this test;
    // with it they make 4 rows.
    QStringList newer = { nameAt(1), nameAt(2), nameAt(3) };
    newer.sort();
    QCOMPARE(newer, (QStringList { "", "  Snacks  ", "  Snacks  " }));

    categories.deleteCategory(double(dairy->id.value()));
    QVERIFY(state.wait());
    QCOMPARE(categories.count(), 3);
    // The product outlives its category. Its record then reports an empty name and -1.0, the same
    // id that formValues() uses for no category.
    ProductRecord record(std::make_shared<Product>(*ProductRepository().getById(milk.id)));
    QCOMPARE(record.categoryName(), QString());
    QCOMPARE(record.categoryId(), -1.0);
}

// Starts a QCoreApplication, which supplies the event loop that the spies wait on without needing
// a display.
QTEST_GUILESS_MAIN(TestProducts)
#include "tst_products.moc"
