// The checkout's search over its folded copy of the product texts: the same products,
// in the same order, as the query it stands for, and still so after writes, aborted
// transactions and a restart.
#include "productrepository.h"
#include "productsearch.h"
#include "queries.h"
#include "rawstore.h"
#include "recordids.h"
#include "temporarydatabase.h"

#include <QTest>

using namespace kavorlent;

namespace {

QString shown(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

qint64 addProduct(AppDatabase &database, const QString &name, const QString &code,
    std::optional<QString> description, double priceBought)
{
    Product product;
    product.name = name;
    product.barCode = code;
    product.description = std::move(description);
    product.priceBought = priceBought;
    product.priceSelling = priceBought + 1;
    product.dateAdded = product.updatedAt = Clock::now();
    return database.write([&] { return database.products().put(product); });
}

} // namespace

class TestProductSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameProductsAsTheQuery();
    void followsWritesAbortsAndRestarts();
    void damagedProductIsCountedNotFound();

private:
    void compareWithQuery(const QStringList &texts);

    std::unique_ptr<TemporaryDatabase> m_temp;
};

void TestProductSearch::init()
{
    m_temp = std::make_unique<TemporaryDatabase>();
}

void TestProductSearch::cleanup()
{
    m_temp.reset();
}

void TestProductSearch::compareWithQuery(const QStringList &texts)
{
    AppDatabase &database = m_temp->database();
    for (const QString &text : texts) {
        const QList<qint64> expected
            = test::ids(ProductQuery(database).checkoutSearch(text).findAll());
        const QList<qint64> found = test::ids(database.productSearch().find(text));
        QVERIFY2(found == expected,
            qPrintable(QStringLiteral("\"%1\": %2 instead of %3")
                           .arg(text, shown(found), shown(expected))));
    }
}

void TestProductSearch::sameProductsAsTheQuery()
{
    AppDatabase &database = m_temp->database();
    const QString longText = QStringLiteral("Lorem ipsum ÉTÉ ").repeated(40)
        + QStringLiteral("STRASSE 𐐀 ΣΟΦΙΑ Kelvin");
    const QList<std::tuple<QString, QString, std::optional<QString>, double>> products {
        { "Fresh MILK 1L", "6130001112223", "Lait frais entier", 100 },
        { "Lait demi-écrémé", "613-LAIT-02", std::nullopt, 12.5 },
        { "حليب طازج", "6130003", QStringLiteral("حليب البقر الطازج كامل الدسم"), 80 },
        { "Café MOULU", "CAFE-1", QStringLiteral("Café arabica, torréfié"), 12.500001 },
        { "CRÈME fraîche", "CR-1", QString(), -1 },
        { "Große Straße", "DE-1", QStringLiteral("STRASSE ẞ groß"), 3 },
        { "Temperature 300\u212A", "K-1", QStringLiteral("\u017Ftrong \u017Fugar"), 4 },
        { "İstanbul ıslak", "TR-1", QStringLiteral("ISPARTA istanbul"), 5 },
        { "ΣΟΦΊΑ σοφία", "GR-1", QStringLiteral("λόγος ὀδυσσεύς"), 6 },
        { "ǅemal µ", "MISC-1", QStringLiteral("\uAB70\u13A0 ﬁne Ａｂｃ"), 7 },
        { "Deseret 𐐀𐐨", "SUP-1", longText, 8 },
        { "oeuf œuf ŒUF", "OE-1", QStringLiteral("Ḁḁ ǈ"), 9 },
    };
    for (const auto &[name, code, description, price] : products)
        addProduct(database, name, code, description, price);

    compareWithQuery({ "milk", "MILK", "Milk 1", "lait", "LAIT", "écrémé", "ÉCRÉMÉ", "Ecreme",
        "حليب", "الطازج", "café", "CAFÉ", "cafe", "613", "6130003", "-LAIT-", "lait-0", "1l",
        "crème", "CRÈME", "fraîche", "ss", "SS", "ß", "ẞ", "strasse", "groß", "k", "K", "\u212A",
        "300k", "s", "\u017F", "strong", "\u017Fugar", "İ", "i", "ı", "I", "istanbul", "ISTANBUL",
        "σ", "Σ", "ς", "σοφία", "ΣΟΦΊΑ", "ὀδυσσεύς", "ǆ", "Ǆ", "ǅemal", "µ", "μ", "Μ", "ꭰ", "Ꭰ",
        "fi", "ﬁ", "ａｂｃ", "abc", "𐐀", "𐐨", "ipsum été", "IPSUM ÉTÉ LOREM", "sofia", "œuf", "ŒUF",
        "oe", "ḁ", "Ḁ", "ǉ", "12.5", "12.50001", "100", "-1", "3", "nan", "inf", "1e2", " ", "",
        "x", "milkLait", "1Lait", "\u00A0" });
}

void TestProductSearch::followsWritesAbortsAndRestarts()
{
    AppDatabase &database = m_temp->database();
    const qint64 milk = addProduct(database, "Milk", "M-1", std::nullopt, 10);
    const qint64 bread = addProduct(database, "Bread", "B-1", QStringLiteral("white"), 2);
    const auto find
        = [&](const QString &text) { return m_temp->database().productSearch().find(text); };
    QCOMPARE(find("milk"), std::vector<qint64> { milk }); // the copy is made here

    // A product written: its new texts and price are found, the old ones no more.
    Product changed = *ProductRepository(database).getById(milk);
    changed.name = QStringLiteral("Yaourt");
    changed.priceBought = 11;
    ProductRepository(database).update(changed);
    QCOMPARE(find("milk"), std::vector<qint64> {});
    QCOMPARE(find("YAOURT"), std::vector<qint64> { milk });
    QCOMPARE(find("10"), std::vector<qint64> {});
    QCOMPARE(find("11"), std::vector<qint64> { milk });

    // Added and removed products.
    const qint64 tea = addProduct(database, "Green tea", "T-1", QStringLiteral("white tea"), 3);
    QCOMPARE(find("white"), (std::vector<qint64> { bread, tea }));
    database.write([&] { database.products().remove(bread); });
    QCOMPARE(find("white"), std::vector<qint64> { tea });

    // Aborted transactions change nothing, also when a search ran inside them.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, database.write([&] {
        Product renamed = *ProductRepository(database).getById(tea);
        renamed.name = QStringLiteral("Coffee");
        database.products().put(renamed);
        database.products().remove(milk);
        QCOMPARE(find("coffee"), std::vector<qint64> { tea }); // its own write is seen
        throw std::runtime_error("given up");
    }));
    QCOMPARE(find("coffee"), std::vector<qint64> {});
    QCOMPARE(find("tea"), std::vector<qint64> { tea });
    QCOMPARE(find("yaourt"), std::vector<qint64> { milk });

    // One product after another written again, with the copy brought up to date
    // between each (removed entries stay in place until the copy is packed).
    std::vector<qint64> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(addProduct(database, QStringLiteral("Item %1").arg(i),
            QStringLiteral("IT-%1").arg(i), QStringLiteral("shelf %1").arg(i % 4), i));
    QCOMPARE(find("item").size(), size_t(40));
    for (int round = 0; round < 3; ++round) {
        for (size_t i : { size_t(20), size_t(5), size_t(33), size_t(20) }) {
            Product item = *ProductRepository(database).getById(items[i]);
            item.name = QStringLiteral("Renamed %1 %2").arg(round).arg(i);
            ProductRepository(database).update(item);
            compareWithQuery({ "item", "renamed", QStringLiteral("renamed %1 20").arg(round),
                "shelf 1", "it-2", "20" });
        }
    }

    // Many writes at once, then a restart.
    database.write([&] {
        for (int i = 0; i < 200; ++i) {
            Product product;
            product.name = QStringLiteral("Biscuit %1").arg(i);
            product.barCode = QStringLiteral("BS-%1").arg(i);
            database.products().put(product);
        }
    });
    QCOMPARE(find("biscuit").size(), size_t(200));
    const std::vector<qint64> before = find("1");
    m_temp->reopen();
    QCOMPARE(find("1"), before);
    compareWithQuery({ "biscuit 19", "bs-", "tea", "yaourt", "11", "e" });
}

// A product whose texts were damaged on disk: the copy is still made of the others. Asked to
// count, a search finds the sound ones and counts the damaged one, whether or not it would
// match (its texts cannot say), by the copy as by the query; asked for a list alone, it is
// refused as damaged. A later write of another product keeps the count.
void TestProductSearch::damagedProductIsCountedNotFound()
{
    AppDatabase &database = m_temp->database();
    const qint64 milk = addProduct(database, "Fresh Milk 1L", "MILK-1", std::nullopt, 100);
    addProduct(database, "Milk Powder", "POW-2", QStringLiteral("tin"), 50);
    const qint64 flour = addProduct(database, "Flour", "FL-3", std::nullopt, 12.5);
    QVERIFY(!test::damageStoredText(database.filePath(), "Milk Powder").offsets.isEmpty());

    for (const QString &text : { QStringLiteral("milk"), QString() }) {
        int unreadable = 0;
        const std::vector<qint64> found = database.productSearch().find(text, &unreadable);
        const QList<qint64> expected
            = text.isEmpty() ? QList<qint64> { milk, flour } : QList<qint64> { milk };
        QCOMPARE(test::ids(found), expected);
        QCOMPARE(unreadable, 1);
        try {
            database.productSearch().find(text);
            QFAIL("the damaged product was searched");
        } catch (const StoreError &error) {
            QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        }
    }

    addProduct(database, "Sugar", "SU-4", std::nullopt, 3);
    int unreadable = 0;
    QCOMPARE(test::ids(database.productSearch().find("u", &unreadable)).size(), 2);
    QCOMPARE(unreadable, 1);
}

QTEST_GUILESS_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
