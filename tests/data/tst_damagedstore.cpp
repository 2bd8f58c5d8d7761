// Store files damaged on disk: flipped bytes in a page of records, in the page of
// table names, in an id sequence or an index entry. Every read gives the record or
// a "damaged" StoreError, never a read outside the file; a damaged layout is refused
// at opening with the file left as it was.
#include "appdatabase.h"
#include "fieldscan.h"
#include "lmdblayout.h"
#include "money.h"
#include "productsearch.h"
#include "rawstore.h"
#include "schemas.h"
#include "temporarydatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>

#include <cstring>
#include <future>
#include <limits>
#include <new>
#include <system_error>

using namespace kavorlent;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes one entry straight into a table of a closed store, as damage would leave it.
void rawPut(const QString &path, const char *table, QByteArray key, QByteArray value)
{
    test::rawEdit(path, table, [&](MDB_txn *txn, MDB_dbi dbi) {
        MDB_val k { size_t(key.size()), key.data() }, v { size_t(value.size()), value.data() };
        QCOMPARE(mdb_put(txn, dbi, &k, &v, 0), 0);
    });
}

QByteArray idKey(qint64 id)
{
    QByteArray key(8, '\0');
    encodeKey(id, key.data());
    return key;
}

Worker makeWorker(int day)
{
    Worker worker;
    worker.name = QStringLiteral("Worker %1").arg(day);
    worker.joinDate = DateTime::fromMicrosecondsSinceEpoch(qint64(day) * 86400000000);
    return worker;
}

void expectDamaged(const std::function<void()> &action)
{
    try {
        action();
        QFAIL("the damage was not noticed");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        QVERIFY2(error.message().contains(QStringLiteral("damaged")), error.what());
    }
}

// A closed store in `folder` holding workers 1 to 3.
void storeThreeWorkers(const QString &folder)
{
    AppDatabase &db = AppDatabase::open(folder);
    db.write([&] {
        for (int i = 1; i <= 3; ++i) {
            Worker worker = makeWorker(i);
            db.workers().put(worker);
        }
    });
    AppDatabase::close();
}

} // namespace

class TestDamagedStore : public QObject {
    Q_OBJECT

private slots:
    void flippedRecordPageIsReadAsDamaged();
    void missingTableIsRefusedAndNothingWritten();
    void storedLayout_data();
    void storedLayout();
    void layoutOverStoredRecords_data();
    void layoutOverStoredRecords();
    void storeWithoutTableListStillOpens();
    void damagedIdSequenceIsRefused_data();
    void damagedIdSequenceIsRefused();
    void shortIndexEntryIsRefused();
    void damagedRecordIsRefused_data();
    void damagedRecordIsRefused();
    void overwrittenFigure_data();
    void overwrittenFigure();
    void productPriceThatIsNoNumber_data();
    void productPriceThatIsNoNumber();
    void largeStoreIsCheckedWholeAfterOpening();
    void readsOfALargeStoreWaitForItsCheck();
    void checkTellsEverySoundTableOfADamagedFile();
    void upgradeIsNotWrittenIntoADamagedStore();
    void failedCheckRefusesWrites_data();
    void failedCheckRefusesWrites();
    void damageAfterOpeningIsToldInTheStoreWords();
    void unknownEngineVersionsAreRefused_data();
    void unknownEngineVersionsAreRefused();
    void markOfThisProcessIsTakenOver();
    void closingJoinsTheSearchCopyAndReleasesTheShop();
};

// The dashboard reads every sale field by field straight from the store's pages.
void TestDamagedStore::flippedRecordPageIsReadAsDamaged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    {
        AppDatabase &db = AppDatabase::open(dir.path());
        db.write([&] {
            for (int i = 0; i < 400; ++i) {
                PurchaseCollection sale;
                sale.identifier
                    = QStringLiteral("sale-%1-identifier").arg(i, 6, 10, QLatin1Char('0'));
                sale.totalAmount = sale.totalPriceWdiscount = 10.0 + i;
                sale.createdAt = DateTime::fromMicrosecondsSinceEpoch(qint64(i) * 1000000);
                db.purchases().put(sale);
            }
        });
        AppDatabase::close();
    }
    const QByteArray original = fileBytes(path);
    constexpr int pageSize = 4096;
    QList<int> salePages;
    for (int at = original.indexOf("sale-"); at >= 0; at = original.indexOf("sale-", at + 1)) {
        if (salePages.isEmpty() || salePages.last() != at / pageSize)
            salePages.append(at / pageSize);
    }
    QVERIFY(salePages.size() > 3);

    int noticed = 0;
    for (int page : salePages) {
        QByteArray damaged = original;
        for (int i = 0; i < 16; ++i)
            damaged[page * pageSize + i] = char(~damaged[page * pageSize + i]);
        writeFileBytes(path, damaged);
        try {
            AppDatabase &db = AppDatabase::open(dir.path());
            const int created = db.store().slotOffsets(db.purchases().index())[2];
            const int total = db.store().slotOffsets(db.purchases().index())[9];
            const StoreReader reader(db.store());
            StoreCursor cursor(reader, db.purchases().index());
            while (cursor.next()) {
                const RecordReader record(cursor.bytes());
                std::ignore = record.dateTime(created);
                std::ignore = record.real(total);
                std::ignore = schemaOf<PurchaseCollection>().readRecord(
                    cursor.id(), record, db.store().slotOffsets(db.purchases().index()));
            }
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("damaged")), error.what());
            ++noticed;
        }
        AppDatabase::close();
    }
    QVERIFY(noticed > 0);
}

// The page that holds the tables' names, with one name garbled.
void TestDamagedStore::missingTableIsRefusedAndNothingWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    {
        AppDatabase &db = AppDatabase::open(dir.path());
        db.write([&] {
            CategoryCollection category;
            category.name = QStringLiteral("Drinks");
            db.categories().put(category);
            Product product;
            product.name = QStringLiteral("Tea");
            product.category.setValue(category);
            db.products().put(product);
            product.category.save();
        });
        AppDatabase::close();
    }
    QByteArray bytes = fileBytes(path);
    const QList<QByteArray> names { "link:Product.category", "index:Worker.joinDate", "Supplier" };
    for (const QByteArray &name : names) {
        QByteArray damaged = bytes;
        const int flipped = test::garbleTableName(damaged, name);
        QVERIFY2(flipped > 0, name.constData());
        writeFileBytes(path, damaged);
        expectDamaged([&] { AppDatabase::open(dir.path()); });
        QCOMPARE(fileBytes(path), damaged);
        QVERIFY(!AppDatabase::instance());
    }
    writeFileBytes(path, bytes);
    AppDatabase &db = AppDatabase::open(dir.path());
    QCOMPARE(db.products().get(1)->category.value()->name, QStringLiteral("Drinks"));
    AppDatabase::close();
}

namespace {

enum class LayoutChange {
    RenamedWorkerFlag,
    RenamedProductName,
    SharedSlot,
    AnotherType,
    ListedTwice,
    SlotPastRecords,
    LargerStaticSize,
    Older,
};

// The layout's JSON with the entry of one property changed by `edit`, which is given the
// static size too.
QByteArray withProperty(const QByteArray &layout, const QString &name,
    const std::function<void(QJsonObject &property, int staticSize)> &edit)
{
    QJsonObject meta = QJsonDocument::fromJson(layout).object();
    QJsonArray properties = meta.value(QLatin1String("properties")).toArray();
    for (qsizetype i = 0; i < properties.size(); ++i) {
        QJsonObject property = properties[i].toObject();
        if (property.value(QLatin1String("name")).toString() == name) {
            edit(property, meta.value(QLatin1String("staticSize")).toInt());
            properties[i] = property;
        }
    }
    meta.insert(QLatin1String("properties"), properties);
    return QJsonDocument(meta).toJson(QJsonDocument::Compact);
}

int offsetOf(const QByteArray &layout, const QString &name)
{
    for (const QJsonValue &entry :
        QJsonDocument::fromJson(layout).object().value(QLatin1String("properties")).toArray()) {
        if (entry.toObject().value(QLatin1String("name")).toString() == name)
            return entry.toObject().value(QLatin1String("offset")).toInt();
    }
    return -1;
}

} // namespace

void TestDamagedStore::storedLayout_data()
{
    QTest::addColumn<QByteArray>("collection");
    QTest::addColumn<LayoutChange>("change");
    QTest::addColumn<QString>("reason"); // none: the layout is a proper one and opens
    const QString unknown = QStringLiteral("names a property that this program does not know");
    QTest::newRow("a worker's flag renamed")
        << QByteArray("Worker") << LayoutChange::RenamedWorkerFlag << unknown;
    QTest::newRow("a product's name renamed")
        << QByteArray("Product") << LayoutChange::RenamedProductName << unknown;
    QTest::newRow("selling price on the buying price's slot")
        << QByteArray("Product") << LayoutChange::SharedSlot
        << QStringLiteral("gives two properties the same bytes");
    QTest::newRow("a rate kept as an integer")
        << QByteArray("Worker") << LayoutChange::AnotherType
        << QStringLiteral("keeps hourlyRate as another type");
    QTest::newRow("a property listed twice")
        << QByteArray("Worker") << LayoutChange::ListedTwice << QStringLiteral("lists name twice");
    QTest::newRow("a slot past the records")
        << QByteArray("Worker") << LayoutChange::SlotPastRecords
        << QStringLiteral("puts phoneNumber outside its records");
    QTest::newRow("a larger static size")
        << QByteArray("Worker") << LayoutChange::LargerStaticSize
        << QStringLiteral("leaves bytes of its records to no property");
    // Written before sale lines kept their booked profit: upgraded with it at the end.
    QTest::newRow("an older layout")
        << QByteArray("BillingItemCollection") << LayoutChange::Older << QString();
}

// The layout of a collection in the metadata, damaged as a flipped byte would leave it: refused
// as damage before anything reads records through it or writes it again, the file left as it
// was. A layout of an earlier program, short of a property added since, gets it at the end.
void TestDamagedStore::storedLayout()
{
    QFETCH(QByteArray, collection);
    QFETCH(LayoutChange, change);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    storeThreeWorkers(dir.path());
    QByteArray original;
    test::editStoredLayout(path, collection, [&](QByteArray &layout) {
        original = layout;
        const auto replaceOnce = [&](const QByteArray &from, const QByteArray &to) {
            QCOMPARE(layout.count(from), 1);
            layout.replace(from, to);
        };
        switch (change) {
        case LayoutChange::RenamedWorkerFlag:
            replaceOnce("\"canBeCashier\"", "\"VanBeCashier\"");
            break;
        case LayoutChange::RenamedProductName:
            replaceOnce("\"name\":\"name\"", "\"name\":\"nbme\"");
            break;
        case LayoutChange::SharedSlot: {
            const int bought = offsetOf(layout, QStringLiteral("priceBought"));
            QVERIFY(bought > 0);
            layout = withProperty(
                layout, QStringLiteral("priceSelling"), [&](QJsonObject &property, int) {
                    property.insert(QLatin1String("offset"), bought);
                });
            break;
        }
        case LayoutChange::AnotherType:
            layout = withProperty(
                layout, QStringLiteral("hourlyRate"), [](QJsonObject &property, int) {
                    property.insert(QLatin1String("type"), QLatin1String("integer"));
                });
            break;
        case LayoutChange::ListedTwice: {
            QJsonObject meta = QJsonDocument::fromJson(layout).object();
            QJsonArray properties = meta.value(QLatin1String("properties")).toArray();
            for (const QJsonValue &entry : std::as_const(properties)) {
                if (entry.toObject().value(QLatin1String("name")).toString()
                    == QLatin1String("name")) {
                    properties.append(entry);
                    break;
                }
            }
            meta.insert(QLatin1String("properties"), properties);
            layout = QJsonDocument(meta).toJson(QJsonDocument::Compact);
            break;
        }
        case LayoutChange::SlotPastRecords:
            layout = withProperty(
                layout, QStringLiteral("phoneNumber"), [](QJsonObject &property, int staticSize) {
                    property.insert(QLatin1String("offset"), staticSize - 2);
                });
            break;
        case LayoutChange::LargerStaticSize:
        case LayoutChange::Older: {
            QJsonObject meta = QJsonDocument::fromJson(layout).object();
            QJsonArray properties = meta.value(QLatin1String("properties")).toArray();
            int staticSize = meta.value(QLatin1String("staticSize")).toInt();
            if (change == LayoutChange::LargerStaticSize) {
                ++staticSize;
            } else {
                const QJsonObject last = properties.last().toObject();
                QCOMPARE(last.value(QLatin1String("name")).toString(), QStringLiteral("profit"));
                QCOMPARE(last.value(QLatin1String("offset")).toInt(), staticSize - 8);
                properties.removeLast();
                staticSize -= 8;
            }
            meta.insert(QLatin1String("properties"), properties);
            meta.insert(QLatin1String("staticSize"), staticSize);
            layout = QJsonDocument(meta).toJson(QJsonDocument::Compact);
            break;
        }
        }
    });
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = fileBytes(path);

    if (reason.isEmpty()) {
        AppDatabase &db = AppDatabase::open(dir.path());
        QCOMPARE(db.workers().get(3)->name, QStringLiteral("Worker 3"));
        AppDatabase::close();
        QByteArray upgraded;
        test::editStoredLayout(path, collection, [&](QByteArray &layout) { upgraded = layout; });
        QCOMPARE(upgraded, original);
        return;
    }
    try {
        AppDatabase::open(dir.path());
        QFAIL("the damaged layout was opened");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        QVERIFY2(error.message().contains(QStringLiteral("is damaged (the layout of %1 %2)")
                                              .arg(QString::fromLatin1(collection), reason)),
            error.what());
    }
    QVERIFY(!AppDatabase::instance());
    QCOMPARE(fileBytes(path), before);
}

using test::LayoutLoss;

void TestDamagedStore::layoutOverStoredRecords_data()
{
    QTest::addColumn<LayoutLoss>("loss");
    QTest::addColumn<bool>("records"); // the workers' table holds three
    QTest::addColumn<QString>("reason"); // none: the layout is made afresh and the shop opens
    const QString missing
        = QStringLiteral("the table Worker holds records but its layout is missing");
    QTest::newRow("deleted over records") << LayoutLoss::Deleted << true << missing;
    QTest::newRow("renamed over records") << LayoutLoss::Renamed << true << missing;
    QTest::newRow("emptied over records")
        << LayoutLoss::Emptied << true
        << QStringLiteral("the table Worker holds records but its layout lists no property");
    QTest::newRow("renamed, no records")
        << LayoutLoss::Renamed << false
        << QStringLiteral("its metadata holds the layout of Workeq, a table that this program "
                          "does not know");
    QTest::newRow("deleted, no records") << LayoutLoss::Deleted << false << QString();
    QTest::newRow("emptied, no records") << LayoutLoss::Emptied << false << QString();
}

// The layout of a table that holds records, lost (its entry deleted, its key changed by a flipped
// byte, its list of properties emptied): a layout made afresh would be a guess at where the
// records' bytes lie, so it is refused as damage with the file left as it was. A table without
// records is given its layout as a new one.
void TestDamagedStore::layoutOverStoredRecords()
{
    QFETCH(LayoutLoss, loss);
    QFETCH(bool, records);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    if (records) {
        storeThreeWorkers(dir.path());
    } else {
        AppDatabase::open(dir.path());
        AppDatabase::close();
    }
    const QByteArray original = test::loseStoredLayout(path, "Worker", loss);
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = fileBytes(path);

    if (reason.isEmpty()) {
        AppDatabase &db = AppDatabase::open(dir.path());
        QCOMPARE(db.workers().count(), 0);
        db.write([&] {
            Worker worker = makeWorker(4);
            db.workers().put(worker);
        });
        QCOMPARE(db.workers().get(1)->name, QStringLiteral("Worker 4"));
        AppDatabase::close();
        QByteArray made;
        test::editStoredLayout(path, "Worker", [&](QByteArray &layout) { made = layout; });
        QCOMPARE(made, original);
        return;
    }
    try {
        AppDatabase::open(dir.path());
        AppDatabase::close();
        QFAIL("the shop was opened without its layout");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        QCOMPARE(error.message(),
            QStringLiteral("The store file %1 is damaged (%2).").arg(path, reason));
    }
    QVERIFY(!AppDatabase::instance());
    QCOMPARE(fileBytes(path), before);
}

// Files of the first format kept no list of their tables: they are listed when opened.
void TestDamagedStore::storeWithoutTableListStillOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    {
        AppDatabase &db = AppDatabase::open(dir.path());
        Product product;
        product.name = QStringLiteral("Tea");
        db.write([&] { db.products().put(product); });
        AppDatabase::close();
    }
    test::rawEdit(path, "meta", [](MDB_txn *txn, MDB_dbi meta) {
        MDB_val tables { 6, const_cast<char *>("tables") };
        QCOMPARE(mdb_del(txn, meta, &tables, nullptr), 0);
        MDB_val format { 6, const_cast<char *>("format") }, one { 1, const_cast<char *>("1") };
        QCOMPARE(mdb_put(txn, meta, &format, &one, 0), 0);
    });
    if (QTest::currentTestFailed())
        return;

    for (int run = 0; run < 2; ++run) {
        AppDatabase &db = AppDatabase::open(dir.path());
        QCOMPARE(db.products().get(1)->name, QStringLiteral("Tea"));
        AppDatabase::close();
    }
}

void TestDamagedStore::damagedIdSequenceIsRefused_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("cut short") << QByteArray("\x03\x00\x00", 3);
    QTest::newRow("back to zero") << QByteArray(8, '\0');
    QTest::newRow("below the stored ids") << QByteArray("\x02\0\0\0\0\0\0\0", 8);
    QTest::newRow("negative") << QByteArray(8, '\xff');
}

void TestDamagedStore::damagedIdSequenceIsRefused()
{
    QFETCH(QByteArray, entry);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    storeThreeWorkers(dir.path());
    rawPut(path, "meta", "sequence:Worker", entry);

    AppDatabase &db = AppDatabase::open(dir.path());
    Worker newcomer = makeWorker(10);
    expectDamaged([&] { db.write([&] { db.workers().put(newcomer); }); });
    QCOMPARE(db.workers().count(), 3);
    QCOMPARE(db.workers().get(1)->name, QStringLiteral("Worker 1"));
    AppDatabase::close();
}

// A unique index holds one id per value; an entry cut short must not be read past.
void TestDamagedStore::shortIndexEntryIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    const Worker first = makeWorker(1);
    storeThreeWorkers(dir.path());
    rawPut(path, "index:Worker.joinDate", idKey(first.joinDate.microsecondsSinceEpoch()),
        QByteArray("\x01", 1));

    AppDatabase &db = AppDatabase::open(dir.path());
    const int workers = db.workers().index();
    expectDamaged([&] {
        const StoreReader reader(db.store());
        reader.indexDescending(workers, 0, [](qint64) { return true; });
    });
    expectDamaged([&] {
        const StoreReader reader(db.store());
        reader.indexRange(
            workers, 0, std::numeric_limits<qint64>::min() + 1, std::numeric_limits<qint64>::max());
    });
    Worker sameDay = makeWorker(1);
    expectDamaged([&] { db.write([&] { db.workers().put(sameDay); }); });
    QCOMPARE(db.workers().count(), 3);
    AppDatabase::close();
}

void TestDamagedStore::damagedRecordIsRefused_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("cut short") << QByteArray("\x01", 1);
    QTest::newRow("past its end") << QByteArray("\xff\x00\x00", 3);
}

// The record's own decoding notices the damage and says so by the error's kind.
void TestDamagedStore::damagedRecordIsRefused()
{
    QFETCH(QByteArray, record);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    storeThreeWorkers(dir.path());
    rawPut(path, "Worker", idKey(2), record);

    AppDatabase &db = AppDatabase::open(dir.path());
    expectDamaged([&] { std::ignore = db.workers().get(2); });
    QCOMPARE(db.workers().get(1)->name, QStringLiteral("Worker 1"));
    AppDatabase::close();
}

void TestDamagedStore::overwrittenFigure_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("damaged");
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("infinity") << infinity << true;
    QTest::newRow("minus infinity") << -infinity << true;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << true;
    // Within what a figure can be: read as stored (the views show its cents).
    QTest::newRow("small and negative") << -0.28124999999999994 << false;
    QTest::newRow("binary leftovers") << 105.89999999999999 << false;
    // Kept from before prices had bounds: read as stored, a sale refuses it.
    QTest::newRow("beyond any shop") << 3.5e300 << false;
}

// A sale's total overwritten in the file: an infinity or a NaN, which no figure is, makes the
// record a damaged one, for the whole record's reading and for the dashboard's field by field
// reading alike, never a figure to show or to add up.
void TestDamagedStore::overwrittenFigure()
{
    QFETCH(double, total);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    int slot = 0;
    {
        AppDatabase &db = AppDatabase::open(dir.path());
        slot = FieldScan<PurchaseCollection>().slot("totalPriceWdiscount");
        db.write([&] {
            for (int i = 1; i <= 2; ++i) {
                PurchaseCollection sale;
                sale.identifier = QStringLiteral("sale-%1").arg(i);
                sale.totalAmount = sale.totalPriceWdiscount = 12.5;
                db.purchases().put(sale);
            }
        });
        AppDatabase::close();
    }
    test::rawEdit(path, "PurchaseCollection", [&](MDB_txn *txn, MDB_dbi dbi) {
        QByteArray key = idKey(2);
        MDB_val k { size_t(key.size()), key.data() }, v;
        QCOMPARE(mdb_get(txn, dbi, &k, &v), 0);
        QByteArray record(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
        std::memcpy(record.data() + slot, &total, sizeof total);
        MDB_val changed { size_t(record.size()), record.data() };
        QCOMPARE(mdb_put(txn, dbi, &k, &changed, 0), 0);
    });
    if (QTest::currentTestFailed())
        return;

    AppDatabase &db = AppDatabase::open(dir.path());
    const auto sumOfTotals = [] {
        const FieldScan<PurchaseCollection> scan;
        const int at = scan.slot("totalPriceWdiscount");
        double sum = 0;
        scan.forEach([&](qint64, const RecordReader &record) {
            sum += FieldScan<PurchaseCollection>::read<double>(record, at);
        });
        return sum;
    };
    if (damaged) {
        expectDamaged([&] { std::ignore = db.purchases().get(2); });
        expectDamaged([&] { std::ignore = db.purchases().getAll(); });
        expectDamaged([&] { std::ignore = sumOfTotals(); });
        QCOMPARE(db.purchases().get(1)->totalPriceWdiscount, 12.5);
    } else {
        QCOMPARE(db.purchases().get(2)->totalPriceWdiscount, total);
        QCOMPARE(sumOfTotals(), 12.5 + total);
    }
    AppDatabase::close();
}

void TestDamagedStore::productPriceThatIsNoNumber_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::newRow("quiet NaN") << quint64(0x7FF8000000000000ull);
    // The content that stands for no value in a real that may be empty.
    QTest::newRow("the no-value NaN") << quint64(0xFFF8000000000000ull);
    QTest::newRow("signalling NaN with a payload") << quint64(0x7FF0000000000123ull);
}

// A selling price overwritten in the file with a NaN is damage of that product, as an infinity
// is: every read of it refuses it or passes it over and counts it, never shows or sums it.
// A product written before the price existed still reads it as no number.
void TestDamagedStore::productPriceThatIsNoNumber()
{
    QFETCH(quint64, bits);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    int slot = 0;
    {
        AppDatabase &db = AppDatabase::open(dir.path());
        slot = FieldScan<Product>().slot("priceSelling");
        db.write([&] {
            for (int i = 1; i <= 3; ++i) {
                Product product;
                product.name = QStringLiteral("Tea %1").arg(i);
                product.barCode = QStringLiteral("T-%1").arg(i);
                product.priceSelling = 2.5;
                product.quantity = 4;
                db.products().put(product);
            }
        });
        AppDatabase::close();
    }
    test::rawEdit(path, "Product", [&](MDB_txn *txn, MDB_dbi dbi) {
        QByteArray key = idKey(2);
        MDB_val k { size_t(key.size()), key.data() }, v;
        QCOMPARE(mdb_get(txn, dbi, &k, &v), 0);
        QByteArray record(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
        std::memcpy(record.data() + slot, &bits, sizeof bits);
        MDB_val changed { size_t(record.size()), record.data() };
        QCOMPARE(mdb_put(txn, dbi, &k, &changed, 0), 0);
        // Product 3 as written before the price existed: its static part ends at the slot.
        QByteArray olderKey = idKey(3);
        k = MDB_val { size_t(olderKey.size()), olderKey.data() };
        QCOMPARE(mdb_get(txn, dbi, &k, &v), 0);
        QByteArray older(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
        older[0] = char(slot & 0xff);
        older[1] = char(slot >> 8);
        MDB_val shorter { size_t(older.size()), older.data() };
        QCOMPARE(mdb_put(txn, dbi, &k, &shorter, 0), 0);
    });
    if (QTest::currentTestFailed())
        return;

    AppDatabase &db = AppDatabase::open(dir.path());
    const auto closing = qScopeGuard([] { AppDatabase::close(); });
    expectDamaged([&] { std::ignore = db.products().get(2); });
    expectDamaged([&] { std::ignore = Query<Product>(db).findAll(); });
    const ReadableRecords<Product> found = Query<Product>(db).findReadable();
    QCOMPARE(found.unreadable, 1);
    QCOMPARE(found.records.size(), 2);
    QCOMPARE(found.records.at(0).priceSelling, 2.5);
    QCOMPARE(found.records.at(1).id.value(), 3);
    QVERIFY(std::isnan(found.records.at(1).priceSelling));
    // The checkout's reads of the products its search found, and the dashboard's field reads.
    int unreadable = 0;
    QCOMPARE(db.products().getReadable(2, unreadable), std::nullopt);
    QCOMPARE(unreadable, 1);
    QCOMPARE(db.products().getReadable(1, unreadable)->priceSelling, 2.5);
    const FieldScan<Product> scan;
    const int at = scan.slot("priceSelling");
    expectDamaged([&] {
        scan.forEach([&](qint64, const RecordReader &record) {
            std::ignore = FieldScan<Product>::read<double>(record, at);
        });
    });
}

namespace {

// A closed store whose products fill several pages (a branch page above them), with
// pictures in overflow pages; gives the file's bytes.
QByteArray storeProducts(const QString &folder)
{
    AppDatabase &db = AppDatabase::open(folder);
    db.write([&] {
        for (int i = 0; i < 300; ++i) {
            Product product;
            product.name
                = QStringLiteral("Product %1 with a name long enough to fill pages").arg(i);
            if (i % 50 == 0)
                product.picture = QString(6000, QLatin1Char('P'));
            db.products().put(product);
        }
    });
    AppDatabase::close();
    return fileBytes(QDir(folder).filePath(QStringLiteral("default")));
}

// The bytes with some bytes of the products' first leaf page inverted: by default the
// first entries of its list of nodes, past its header.
QByteArray withDamagedLeaf(QByteArray bytes, int from = 16, int count = 24)
{
    const auto pages = lmdblayout::findPages(bytes, "Product");
    if (!pages || !pages->branch)
        return {};
    const qsizetype at = qsizetype(pages->leaf * pages->pageSize) + from;
    for (qsizetype i = at; i < at + count; ++i)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

// A closed store of products in `folder` whose first leaf of products is damaged; gives
// the file's bytes (none when the products have no branch page to damage under).
QByteArray storeDamagedProducts(const QString &folder)
{
    const QByteArray damaged = withDamagedLeaf(storeProducts(folder));
    if (!damaged.isEmpty())
        writeFileBytes(QDir(folder).filePath(QStringLiteral("default")), damaged);
    return damaged;
}

struct WholeCheckLimit {
    explicit WholeCheckLimit(qint64 bytes) { Store::setWholeCheckLimit(bytes); }
    ~WholeCheckLimit() { Store::setWholeCheckLimit(64 * 1024 * 1024); }
};

} // namespace

// A file too large to be checked whole before opening: what the opening reads is
// checked, the rest after it; damage found then refuses every later write.
void TestDamagedStore::largeStoreIsCheckedWholeAfterOpening()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    const QByteArray damaged = storeDamagedProducts(dir.path());
    QVERIFY(!damaged.isEmpty());
    const WholeCheckLimit limit(0);

    AppDatabase &db = AppDatabase::open(dir.path());
    QVERIFY(!db.store().damage());
    const std::optional<QString> found = db.store().checkAllPages();
    QVERIFY(found);
    QVERIFY2(found->contains(QStringLiteral("is damaged (")), qPrintable(*found));
    QCOMPARE(db.store().damage(), found);
    Worker worker = makeWorker(1);
    expectDamaged([&] { db.write([&] { db.workers().put(worker); }); });
    AppDatabase::close();
    QCOMPARE(fileBytes(path), damaged);

    // The same on the store's own thread, as the program runs it after its first frame.
    AppDatabase &again = AppDatabase::open(dir.path());
    std::promise<QString> told;
    again.store().checkAllPagesInBackground(
        [&](const StoreError &failure) { told.set_value(failure.message()); });
    QVERIFY(told.get_future().get().contains(QStringLiteral("is damaged (")));
    AppDatabase::close();
    QCOMPARE(fileBytes(path), damaged);
}

// Reads that come before the check of a large file has reached their table, as the
// dashboard's do from its pool threads as soon as the window shows, wait for it: a damaged
// table is told as damaged instead of being walked, while tables found sound read on.
void TestDamagedStore::readsOfALargeStoreWaitForItsCheck()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    const QByteArray damaged = storeDamagedProducts(dir.path());
    QVERIFY(!damaged.isEmpty());
    const WholeCheckLimit limit(0);

    AppDatabase &db = AppDatabase::open(dir.path());
    QVERIFY(!db.store().damage());
    auto products = std::async(std::launch::async, [&] { return db.products().getAll(); });
    expectDamaged([&] { products.get(); });
    expectDamaged([&] { db.products().get(1); });
    QVERIFY(db.store().damage());
    QCOMPARE(db.workers().getAll().size(), 0);
    Worker worker = makeWorker(1);
    expectDamaged([&] { db.write([&] { db.workers().put(worker); }); });
    AppDatabase::close();
    QCOMPARE(fileBytes(path), damaged);

    // A sound large file: the reads wait for the check and then read everything.
    QTemporaryDir soundDir;
    storeProducts(soundDir.path());
    AppDatabase &sound = AppDatabase::open(soundDir.path());
    auto all = std::async(std::launch::async, [&] { return sound.products().getAll(); });
    QCOMPARE(all.get().size(), 300);
    sound.write([&] { sound.workers().put(worker); });
    QCOMPARE(sound.workers().getAll().size(), 1);
    QVERIFY(!sound.store().damage());
    AppDatabase::close();
}

// The check goes on past a damaged table, so that the rest of the shop can be read: here
// the products, checked before the larger table of the workers.
void TestDamagedStore::checkTellsEverySoundTableOfADamagedFile()
{
    QTemporaryDir dir;
    storeProducts(dir.path());
    AppDatabase &db = AppDatabase::open(dir.path());
    db.write([&] {
        for (int i = 0; i < 2000; ++i) {
            Worker worker = makeWorker(i);
            worker.name += QStringLiteral(" with a name long enough to fill more pages");
            db.workers().put(worker);
        }
    });
    AppDatabase::close();
    const QByteArray sound = fileBytes(dir.filePath(QStringLiteral("default")));
    const QByteArray damaged = withDamagedLeaf(sound);
    QVERIFY(!damaged.isEmpty());
    const auto soundTables = [](const QByteArray &file, std::optional<QString> *problem) {
        QStringList told;
        lmdblayout::Reach reach;
        reach.tableSound
            = [&](QByteArrayView table) { told.append(QString::fromUtf8(table.toByteArray())); };
        *problem = lmdblayout::checkFile(file, reach);
        return told;
    };
    std::optional<QString> problem;
    QStringList expected = soundTables(sound, &problem);
    QVERIFY(!problem);
    // Checked smallest first: the workers come after the products.
    QVERIFY(
        expected.indexOf(QStringLiteral("Worker")) > expected.indexOf(QStringLiteral("Product")));
    QVERIFY(expected.removeOne(QStringLiteral("Product")));
    QCOMPARE(soundTables(damaged, &problem), expected);
    QVERIFY(problem);
    QVERIFY2(problem->contains(QStringLiteral("Product")), qPrintable(*problem));
}

// A file of the first format is upgraded when opened: never while it is damaged, even
// where the opening checks only part of it.
void TestDamagedStore::upgradeIsNotWrittenIntoADamagedStore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    storeProducts(dir.path());
    test::rawEdit(path, "meta", [](MDB_txn *txn, MDB_dbi meta) {
        MDB_val format { 6, const_cast<char *>("format") }, one { 1, const_cast<char *>("1") };
        QCOMPARE(mdb_put(txn, meta, &format, &one, 0), 0);
    });
    const QByteArray damaged = withDamagedLeaf(fileBytes(path));
    QVERIFY(!damaged.isEmpty());
    writeFileBytes(path, damaged);
    const WholeCheckLimit limit(0);
    expectDamaged([&] { AppDatabase::open(dir.path()); });
    QVERIFY(!AppDatabase::instance());
    QCOMPARE(fileBytes(path), damaged);
}

void TestDamagedStore::failedCheckRefusesWrites_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("short of memory") << 0 << "not enough memory";
    QTest::newRow("a lock refused") << 1 << "Resource deadlock avoided";
    QTest::newRow("anything else") << 2 << "an unknown failure";
}

// The check of the pages after opening fails short of damage (its table of pages finds no
// memory, a lock is refused): the program goes on, is told the shop could not be checked,
// and nothing more is written into a file whose soundness is not known.
void TestDamagedStore::failedCheckRefusesWrites()
{
    QFETCH(int, failure);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    const QByteArray before = storeProducts(dir.path());
    const WholeCheckLimit limit(0);
    Store::setBeforeBackgroundCheck([failure] {
        if (failure == 0)
            throw std::bad_alloc();
        if (failure == 1)
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        throw 42;
    });
    const auto noStep = qScopeGuard([] { Store::setBeforeBackgroundCheck({}); });

    AppDatabase &db = AppDatabase::open(dir.path());
    std::promise<StoreError> told;
    db.store().checkAllPagesInBackground([&](const StoreError &error) { told.set_value(error); });
    const StoreError error = told.get_future().get();
    QCOMPARE(error.kind(), StoreError::Kind::Other);
    QVERIFY2(error.message().contains(QStringLiteral("could not be checked (%1)").arg(reason)),
        error.what());
    Worker worker = makeWorker(1);
    try {
        db.write([&] { db.workers().put(worker); });
        QFAIL("written");
    } catch (const StoreError &refused) {
        QCOMPARE(refused.message(), error.message());
    }
    // Not tried again by a later write, and told at once to a later asking.
    Store::setBeforeBackgroundCheck({});
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { db.workers().put(worker); }));
    std::optional<QString> again;
    db.store().checkAllPagesInBackground([&](const StoreError &later) { again = later.message(); });
    QCOMPARE(again, error.message());
    AppDatabase::close();
    QCOMPARE(fileBytes(path), before);
}

// Pages damaged while the shop is open: reads and the next sale fail with the store's
// own "damaged" message, never the engine's words; later writes are refused.
void TestDamagedStore::damageAfterOpeningIsToldInTheStoreWords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    const QByteArray sound = storeProducts(dir.path());
    AppDatabase &db = AppDatabase::open(dir.path());
    QCOMPARE(db.products().count(), 300);
    // The page's kind: LMDB tells this damage by its errors. (A damaged node inside a
    // page that LMDB trusts can still bring it down: that is what the check at opening
    // is for.)
    const QByteArray damaged = withDamagedLeaf(sound, 10, 2);
    QVERIFY(!damaged.isEmpty());
    {
        // In place, as the disk would change it under the running program.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(damaged), damaged.size());
    }
    const auto expectStoreWords = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const StoreError &error) {
            QVERIFY2(!error.message().contains(QStringLiteral("MDB_")), error.what());
            QCOMPARE(error.kind(), StoreError::Kind::Damaged);
        }
    };
    expectStoreWords([&] { std::ignore = db.products().getAll(); });
    Product product;
    product.name = QStringLiteral("Bread");
    expectStoreWords([&] { db.write([&] { db.products().put(product); }); });
    Worker worker = makeWorker(1);
    expectDamaged([&] { db.write([&] { db.workers().put(worker); }); });
    AppDatabase::close();
}

void TestDamagedStore::unknownEngineVersionsAreRefused_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("known");
    QTest::newRow("0.9.14") << 0 << 9 << 14 << true;
    QTest::newRow("0.9.24") << 0 << 9 << 24 << true;
    QTest::newRow("0.9.33") << 0 << 9 << 33 << true;
    QTest::newRow("0.8.0") << 0 << 8 << 0 << false;
    QTest::newRow("0.10.0") << 0 << 10 << 0 << false;
    QTest::newRow("1.0.0") << 1 << 0 << 0 << false;
}

// The structure check and the finding of the map read LMDB's pages themselves: only the
// layout of the versions they were written for.
void TestDamagedStore::unknownEngineVersionsAreRefused()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, known);
    QCOMPARE(lmdblayout::isKnownVersion(major, minor, patch), known);
    // The one this program runs with is one of them, asked at run time.
    QVERIFY2(lmdblayout::engineIsKnown(), qPrintable(lmdblayout::engineVersion()));
}

// A mark naming this very process, left by an earlier run with the same process id (a
// container started again after a crash), holds nothing.
void TestDamagedStore::markOfThisProcessIsTakenOver()
{
    QTemporaryDir dir;
    storeThreeWorkers(dir.path());
    QFile mark(dir.filePath(QStringLiteral("default-open")));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
        + '\n');
    mark.close();
    AppDatabase &db = AppDatabase::open(dir.path());
    QCOMPARE(db.workers().count(), 3);
    AppDatabase::close();
}

// The checkout's search copy is made on a thread of its own: closing the store while it is
// being made waits for that thread, and then the shop is free to be opened again at once.
void TestDamagedStore::closingJoinsTheSearchCopyAndReleasesTheShop()
{
    QTemporaryDir dir;
    storeProducts(dir.path());
    for (int run = 0; run < 3; ++run) {
        AppDatabase &db = AppDatabase::open(dir.path());
        db.productSearch().prepareInBackground();
        AppDatabase::close();
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("default-open"))));
    }
    AppDatabase &db = AppDatabase::open(dir.path());
    QCOMPARE(db.productSearch().find(QStringLiteral("Product 299 ")).size(), size_t(1));
    AppDatabase::close();
}

QTEST_GUILESS_MAIN(TestDamagedStore)
#include "tst_damagedstore.moc"
