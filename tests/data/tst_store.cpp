/*
 * Tests the object store from the typed collections down to the raw file: ids, transactions,
 * unique indexes, links between records, slot layout and the checks made on opening. Most tests
 * create a `TemporaryDatabase`, change it inside `db.write` or a `WriteTransaction`, and then read
 * the records anew to see what was really stored. Link changes are held in the record object until
 * `save`, and a failed transaction undoes both the store and the ids and link states of the
 * objects involved. The layout tests use `Store` directly with altered schemas, because they need
 * files that the current schemas would not produce.
 */
#include "appdatabase.h"
#include "rawstore.h"
#include "schemas.h"
#include "temporarydatabase.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <thread>

using namespace kavorlent;

namespace {

Product makeProduct(const QString &name)
{
    Product product;
    product.name = name;
    product.barCode = name.toUpper();
    product.supplierName = QStringLiteral("Ali");
    product.quantity = 5;
    return product;
}

// No two workers may share a `joinDate`, so tests that store several must pass different dates, or
// the same one to provoke a clash.
Worker makeWorker(const QString &name, DateTime joinDate)
{
    Worker worker;
    worker.name = name;
    worker.joinDate = joinDate;
    worker.isActive = true;
    return worker;
}

// Every record of a collection as stored bytes, to compare whole stores.
template<class R> QList<QByteArray> storedBytes(AppDatabase &db)
{
    QList<QByteArray> all;
    // Reads through the store's own cursor, below the typed layer, so a difference in any stored
    // byte counts. The id is put before the bytes, so the same content under another id also
    // compares as different.
    const StoreReader reader(db.store());
    StoreCursor cursor(reader, db.collection<R>().index());
    while (cursor.next())
        all.append(QByteArray::number(cursor.id()) + ':' + cursor.bytes().toByteArray());
    return all;
}

// Stores two categories and the product, linked to the first of them.
void storeInFirstCategory(
    AppDatabase &db, CategoryCollection &tea, CategoryCollection &coffee, Product &product)
{
    // The records are put first because a link can be saved only when the records at both its ends
    // are stored. All of it happens in one transaction, and the caller's objects come back with
    // their ids.
    db.write([&] {
        db.categories().put(tea);
        db.categories().put(coffee);
        db.products().put(product);
        product.category.setValue(tea);
        product.category.save();
    });
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT

private slots:
    void slotsAreAssignedOnceAndKept();
    void idsStartAtOneAndAreNeverGivenTwice();
    void writesNeedATransaction();
    void readsGiveSeparateRecords();
    void uniqueIndexRefusesAndStoresNothing();
    void abortPutsIdsAndLinksBack();
    void failedStepInJoinedTransactionLeavesStoreAsBefore();
    void readInsideWriteSeesItsOwnWrites();
    void linksLoadOnFirstAccess();
    void linkSetBeforeLoadIsKept();
    void unchangedLinkWritesNothing();
    void linkToUnsavedRecordFailsAndWritesNothing();
    void backlinksWriteTheForwardLinks();
    void toManyStoresTheLastChangeOfEachRecord_data();
    void toManyStoresTheLastChangeOfEachRecord();
    void recordReadInFailedWriteKeepsItsLinks();
    void deleteRemovesLinksBothWays();
    void newPropertyGetsSlotAtTheEnd();
    void storeOfTheEarlierLayoutReadsTheSame();
    void incompatibleOrDamagedFileIsRefused();
    void sameInstanceOpensOnce();
    void mapGrowsForLargePictures();
};

void TestStore::slotsAreAssignedOnceAndKept()
{
    TemporaryDatabase temp;
    // Where each property's slot starts in a record, with the end of the fixed part as the last
    // entry: 13 numbers for 12 properties. The first slot starts at 2 and each is 3 or 8 bytes
    // long, the last running from 60 to 68. Stored records depend on these numbers, so reopening
    // must give the same ones.
    const SlotOffsets packed { 2, 5, 13, 16, 19, 22, 30, 38, 46, 49, 57, 60, 68 };
    QCOMPARE(temp.database().store().slotOffsets(temp.database().products().index()), packed);
    QCOMPARE(temp.reopen().store().slotOffsets(temp.database().products().index()), packed);
    QVERIFY(QFile::exists(temp.directory() + QStringLiteral("/default")));
    // LMDB, when opened on a file instead of a directory, keeps its lock file beside it under the
    // same name with "-lock" added.
    QVERIFY(QFile::exists(temp.directory() + QStringLiteral("/default-lock")));
}

void TestStore::idsStartAtOneAndAreNeverGivenTwice()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    Product first = makeProduct("a"), second = makeProduct("b");
    // A record that was never stored carries the smallest qint64 as its id, which no assigned id
    // can equal as they count up from 1.
    QCOMPARE(first.id.value(), std::numeric_limits<qint64>::min());
    db.write([&] {
        db.products().put(first);
        db.products().put(second);
    });
    QCOMPARE(first.id.value(), 1);
    QCOMPARE(second.id.value(), 2);
    // Removes the highest id on purpose. A counter rebuilt on opening from the records left would
    // hand out 2 again; the next id must be 3.
    db.write([&] { db.products().remove(2); });

    AppDatabase &again = temp.reopen();
    Product third = makeProduct("c");
    Product chosen = makeProduct("d");
    // An id chosen by the caller pushes the counter on: after 10 the next free id is 11, and 4 to
    // 9 stay unused. Left at the end are a, c, d and e.
    chosen.id = 10;
    again.write([&] {
        again.products().put(third);
        again.products().put(chosen);
    });
    QCOMPARE(third.id.value(), 3);
    Product after = makeProduct("e");
    again.write([&] { again.products().put(after); });
    QCOMPARE(after.id.value(), 11);
    QCOMPARE(again.products().count(), 4);
}

void TestStore::writesNeedATransaction()
{
    TemporaryDatabase temp;
    Product product = makeProduct("a");
    // Neither call opens a transaction by itself. The refused `put` must also leave the id
    // unassigned, or the object would look stored.
    QVERIFY_THROWS_EXCEPTION(StoreError, temp.database().products().put(product));
    QVERIFY_THROWS_EXCEPTION(StoreError, temp.database().products().remove(1));
    QVERIFY(!product.id.isAssigned());
}

void TestStore::readsGiveSeparateRecords()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    Product product = makeProduct("Thé vert");
    product.description = QStringLiteral("");
    // Ends in 456 microseconds, so a store that kept only milliseconds would fail the comparison
    // below.
    product.dateAdded = DateTime::fromMicrosecondsSinceEpoch(1706709909123456);
    db.write([&] { db.products().put(product); });
    auto one = db.products().get(product.id);
    auto two = db.products().get(product.id);
    QVERIFY(one && two);
    // Each `get` builds its own object. Changing one must not show in the other, nor in the store
    // until it is put.
    one->name = QStringLiteral("changed");
    QCOMPARE(two->name, QStringLiteral("Thé vert"));
    QCOMPARE(two->description, std::optional(QString()));
    QCOMPARE(two->dateAdded, product.dateAdded);
    QVERIFY(!db.products().get(99));
}

void TestStore::uniqueIndexRefusesAndStoresNothing()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    const DateTime day = DateTime::fromMicrosecondsSinceEpoch(1700000000000000);
    Worker first = makeWorker("first", day);
    db.write([&] { db.workers().put(first); });

    Worker second = makeWorker("second", day);
    // The clash on `joinDate` is found while putting, after which the whole write is undone:
    // `second` has no id and the first worker is unchanged.
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { db.workers().put(second); }));
    QVERIFY(!second.id.isAssigned());
    QCOMPARE(db.workers().count(), 1);
    QCOMPARE(db.workers().get(first.id)->name, QStringLiteral("first"));

    // The same record saved again keeps its own value; a freed value can be taken.
    first.name = QStringLiteral("renamed");
    db.write([&] { db.workers().put(first); });
    // Moving the first worker on by a second must also drop its old index entry. Only then can
    // `second`, refused above, be stored with the original day.
    first.joinDate = day.addSecs(1);
    db.write([&] { db.workers().put(first); });
    db.write([&] { db.workers().put(second); });
    QCOMPARE(db.workers().count(), 2);

    WorkerAttendance in, again;
    // Attendances have a unique index of their own, on the sign-in time.
    in.signInTime = again.signInTime = day;
    db.write([&] { db.attendances().put(in); });
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { db.attendances().put(again); }));
    QCOMPARE(db.attendances().count(), 1);
    // Callers tell a clash from other failures by its kind, not by its text.
    try {
        db.write([&] { db.attendances().put(again); });
        QFAIL("a second attendance with the same sign-in time was stored");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Duplicate);
    }
}

void TestStore::abortPutsIdsAndLinksBack()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CategoryCollection category;
    category.name = QStringLiteral("Tea");
    db.write([&] { db.categories().put(category); });

    Product product = makeProduct("a");
    // Set before the product is stored. The link is then marked changed but is not attached to any
    // stored record, which is the state the failure must bring back.
    product.category.setValue(category);
    try {
        db.write([&] {
            db.products().put(product);
            product.category.save();
            // A failed check here returns only from the lambda. The write would then commit
            // without the throw, and QFAIL below would report that as well.
            QCOMPARE(product.id.value(), 1);
            QVERIFY(!product.category.isChanged());
            // Not a StoreError, to show that any exception leaving the lambda undoes the write and
            // reaches the caller with its type unchanged.
            throw std::runtime_error("stop");
        });
        QFAIL("no failure");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!product.id.isAssigned());
    QVERIFY(!product.category.isAttached());
    // If the link stayed marked as saved, the second attempt below would skip it and the product
    // would be stored without its category.
    QVERIFY(product.category.isChanged());
    QCOMPARE(db.products().count(), 0);

    // Saved again, the record gets a fresh id and its link is written.
    db.write([&] {
        db.products().put(product);
        product.category.save();
    });
    QCOMPARE(db.products().get(product.id)->category.value()->name, QStringLiteral("Tea"));
}

void TestStore::failedStepInJoinedTransactionLeavesStoreAsBefore()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    const DateTime day = DateTime::fromMicrosecondsSinceEpoch(1700000000000000);
    Worker worker = makeWorker("w", day);
    Product product = makeProduct("a");
    db.write([&] {
        db.workers().put(worker);
        db.products().put(product);
    });
    // Taken after the first commit. Comparing all bytes later also catches changes that a check of
    // single fields would miss.
    const auto productsBefore = storedBytes<Product>(db);
    const auto workersBefore = storedBytes<Worker>(db);

    Product added = makeProduct("b");
    Worker clash = makeWorker("clash", day);
    WriteTransaction outer(db);
    product.quantity = 1;
    db.products().put(product);
    db.products().put(added);
    try {
        // Opened while `outer` is active on the same thread, so it joins that transaction. The
        // clash leaves this scope before the inner commit, which marks the whole transaction as
        // failed.
        WriteTransaction inner(db);
        db.workers().put(clash);
        inner.commit();
        QFAIL("no failure");
    } catch (const StoreError &) {
        // A caller that swallows the failure still cannot commit half the action.
    }
    // Committing reports the failure instead of storing the two product changes made before the
    // clash.
    QVERIFY_THROWS_EXCEPTION(StoreError, outer.commit());
    QCOMPARE(storedBytes<Product>(db), productsBefore);
    QCOMPARE(storedBytes<Worker>(db), workersBefore);
    QVERIFY(!added.id.isAssigned());
    // Only ids given in the failed transaction are taken back. `product` got its id in an earlier,
    // committed one and keeps it, while `added` loses its own.
    QCOMPARE(product.id.value(), 1);
}

void TestStore::readInsideWriteSeesItsOwnWrites()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    WriteTransaction transaction(db);
    Product product = makeProduct("a");
    db.products().put(product);
    QCOMPARE(db.products().count(), 1);
    QVERIFY(db.products().get(product.id));
    // Starts at -1 so that a count of 0 can come only from the thread itself.
    qint64 seenElsewhere = -1;
    // The open transaction belongs to the thread that started it. Another thread reads the last
    // committed state, so it counts 0 products until the commit and 1 after it. Joining before the
    // comparison makes the result visible here without a race.
    std::thread other([&] { seenElsewhere = db.products().count(); });
    other.join();
    QCOMPARE(seenElsewhere, 0);
    transaction.commit();
    std::thread after([&] { seenElsewhere = db.products().count(); });
    after.join();
    QCOMPARE(seenElsewhere, 1);
}

void TestStore::linksLoadOnFirstAccess()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CategoryCollection tea, coffee;
    tea.name = QStringLiteral("Tea");
    coffee.name = QStringLiteral("Coffee");
    Product product = makeProduct("a");
    product.category.setValue(tea);
    db.write([&] {
        db.categories().put(tea);
        db.categories().put(coffee);
    });
    // Set again now that `tea` has its id, since a link to a record that is not stored cannot be
    // saved.
    product.category.setValue(tea);
    db.write([&] {
        db.products().put(product);
        product.category.save();
    });

    Product read = *db.products().get(product.id);
    QVERIFY(read.category.isAttached());
    // Must be checked before `value()` is called, because that call does the loading.
    QVERIFY(!read.category.isLoaded());
    // Changed in the store after the record was read: the first access reads it now.
    Product writer = *db.products().get(product.id);
    writer.category.setValue(coffee);
    db.write([&] { writer.category.save(); });
    QCOMPARE(read.category.value()->name, QStringLiteral("Coffee"));
    QVERIFY(read.category.isLoaded());

    // The categories' product lists follow from the link on the product: coffee now has one member
    // and tea none, though neither category was written.
    CategoryCollection readCoffee = *db.categories().get(coffee.id);
    QCOMPARE(readCoffee.products.size(), 1);
    QVERIFY(readCoffee.products.contains(product.id));
    QCOMPARE(db.categories().get(tea.id)->products.size(), 0);
}

void TestStore::linkSetBeforeLoadIsKept()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    Supplier stored, chosen;
    stored.firstName = QStringLiteral("stored");
    chosen.firstName = QStringLiteral("chosen");
    Product product = makeProduct("a");
    db.write([&] {
        db.suppliers().put(stored);
        db.suppliers().put(chosen);
        db.products().put(product);
        product.supplier.setValue(stored);
        product.supplier.save();
    });

    Product read = *db.products().get(product.id);
    read.supplier.setValue(chosen);
    QCOMPARE(read.supplier.value()->firstName, QStringLiteral("chosen"));
    // An explicit load must not put the stored supplier over a choice that is still waiting to be
    // saved.
    read.supplier.load();
    QCOMPARE(read.supplier.value()->firstName, QStringLiteral("chosen"));

    // Members added before the first access stay on top of the stored ones.
    Supplier supplier = *db.suppliers().get(stored.id);
    Product other = makeProduct("b");
    db.write([&] { db.products().put(other); });
    supplier.products.add(other);
    // One member comes from the store and one was added to this object without saving. `size`
    // loads the first and counts both.
    QCOMPARE(supplier.products.size(), 2);
}

void TestStore::unchangedLinkWritesNothing()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CategoryCollection tea, coffee;
    Product product = makeProduct("a");
    storeInFirstCategory(db, tea, coffee, product);
    // Reads the link while it still points to tea. Saving it later must not write that loaded
    // value back over coffee, so `save` goes by whether the link was changed, not by whether it
    // was loaded.
    Product stale = *db.products().get(product.id);
    QCOMPARE(stale.category.value()->id.value(), tea.id.value());
    product.category.setValue(coffee);
    db.write([&] { product.category.save(); });
    db.write([&] { stale.category.save(); }); // loaded, never changed
    QCOMPARE(db.products().get(product.id)->category.value()->id.value(), coffee.id.value());
}

void TestStore::linkToUnsavedRecordFailsAndWritesNothing()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    PurchaseCollection sale;
    BillingItemCollection saved, unsaved;
    db.write([&] {
        db.purchases().put(sale);
        db.billingItems().put(saved);
    });
    sale.items.add(saved);
    // The valid line comes first, so a save that wrote members one by one without undoing them
    // would leave it in the store. The stored size must be 0.
    sale.items.add(unsaved);
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { sale.items.save(); }));
    // The change stays pending after the failure, so it can be saved once the missing line is
    // stored.
    QVERIFY(sale.items.isChanged());
    QCOMPARE(db.purchases().get(sale.id)->items.size(), 0);

    // A link of a record never saved cannot be saved either.
    PurchaseCollection fresh;
    fresh.items.add(saved);
    // Pending members can be counted even though the owner has no id yet; only saving needs one.
    QCOMPARE(fresh.items.size(), 1);
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { fresh.items.save(); }));
}

void TestStore::backlinksWriteTheForwardLinks()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CreditCollection first, second;
    PurchaseCollection sale;
    ClientCollection client;
    db.write([&] {
        db.credits().put(first);
        db.credits().put(second);
        db.purchases().put(sale);
        db.clients().put(client);
        // `purchases` and `client.credit` are the reverse sides of links kept on the sale and on
        // the account. Saving them writes those forward links, which is why the checks read from
        // the opposite record.
        first.purchases.add(sale);
        first.purchases.save();
        client.credit.setValue(first);
        client.credit.save();
    });
    QCOMPARE(db.purchases().get(sale.id)->credit.value()->id.value(), first.id.value());
    QCOMPARE(db.credits().get(first.id)->client.value()->id.value(), client.id.value());

    // The sale holds one account: adding it to another moves it there.
    db.write([&] {
        // A sale has a single account, so adding it here replaces the link to `first`. Nothing is
        // removed from `first` by hand, yet its list is empty afterwards.
        second.purchases.add(sale);
        second.purchases.save();
    });
    QCOMPARE(db.purchases().get(sale.id)->credit.value()->id.value(), second.id.value());
    QCOMPARE(db.credits().get(first.id)->purchases.size(), 0);
}

void TestStore::toManyStoresTheLastChangeOfEachRecord_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("storedMember");
    QTest::addColumn<QString>("changes"); // + adds the record, - removes it
    QTest::addColumn<bool>("member");

    // Each sequence runs with the link loaded and not loaded, as pending changes are merged with
    // the stored members in both states. In every row the last sign decides: ending in + means
    // member, ending in - means not, whatever was stored before.
    for (const bool loaded : { false, true }) {
        const char *how = loaded ? "loaded" : "unloaded";
        // The text given for the `changes` column is a plain literal; Qt Test stores such values
        // as QString, which is what QFETCH asks for.
        QTest::addRow("%s: remove a non-member, then add it", how)
            << loaded << false << "-+" << true;
        QTest::addRow("%s: add a stored member, then remove it", how)
            << loaded << true << "+-" << false;
        QTest::addRow("%s: add a new record, then remove it", how)
            << loaded << false << "+-" << false;
        QTest::addRow("%s: remove a member, then add it back", how)
            << loaded << true << "-+" << true;
        QTest::addRow("%s: add a stored member again", how) << loaded << true << "+" << true;
        QTest::addRow("%s: remove a non-member", how) << loaded << false << "-" << false;
        QTest::addRow("%s: add, remove, add", how) << loaded << false << "+-+" << true;
        QTest::addRow("%s: remove, add, remove", how) << loaded << true << "-+-" << false;
    }
}

void TestStore::toManyStoresTheLastChangeOfEachRecord()
{
    QFETCH(bool, loaded);
    QFETCH(bool, storedMember);
    QFETCH(QString, changes);
    QFETCH(bool, member);

    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    PurchaseCollection sale;
    BillingItemCollection other, line;
    db.write([&] {
        db.purchases().put(sale);
        db.billingItems().put(other);
        db.billingItems().put(line);
        // `other` is a member in every row and is never touched by the changes, so it shows
        // whether saving disturbs its neighbours.
        sale.items.add(other);
        if (storedMember)
            sale.items.add(line);
        sale.items.save();
    });

    PurchaseCollection read = *db.purchases().get(sale.id);
    if (loaded)
        read.items.load();
    const BillingItemCollection lineRead = *db.billingItems().get(line.id);
    // For "+-+" on a line not yet stored, the line goes in, out and in again, which leaves it
    // pending as an addition.
    for (const QChar change : changes)
        change == u'+' ? read.items.add(lineRead) : read.items.remove(lineRead);
    // Membership must already be right before saving, from stored members and pending changes
    // together.
    QCOMPARE(read.items.contains(line.id), member);
    db.write([&] { read.items.save(); });

    PurchaseCollection stored = *db.purchases().get(sale.id);
    QCOMPARE(stored.items.contains(line.id), member);
    QVERIFY(stored.items.contains(other.id));
    // Also catches duplicates: adding a line that is already stored gives 2 members, not 3.
    QCOMPARE(stored.items.size(), member ? 2 : 1);
    // Saving the sale's items must not write to the line's own product link.
    QCOMPARE(db.billingItems().get(line.id)->product.hasValue(), false);
}

void TestStore::recordReadInFailedWriteKeepsItsLinks()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CategoryCollection tea, coffee;
    Product product = makeProduct("a");
    storeInFirstCategory(db, tea, coffee, product);

    // Declared outside so that the record outlives the failed transaction in which it is read.
    std::optional<Product> read;
    try {
        db.write([&] {
            read = db.products().get(product.id);
            QCOMPARE(read->category.value()->id.value(), tea.id.value());
            throw std::runtime_error("stop");
        });
        QFAIL("no failure");
    } catch (const std::runtime_error &) {
    }
    // The product was stored before the failed write, so undoing that write must leave its link
    // attached. This differs from a record first put in the failed write, whose link goes back to
    // unattached.
    QVERIFY(read->category.isAttached());
    // Its link loads again from the store and a later update of it is stored.
    QCOMPARE(read->category.value()->id.value(), tea.id.value());
    read->category.setValue(coffee);
    read->quantity = 9;
    db.write([&] {
        // The link can be saved before the record is put, because the record already has an id and
        // exists in the store.
        read->category.save();
        db.products().put(*read);
    });
    const Product stored = *db.products().get(product.id);
    QCOMPARE(stored.category.value()->id.value(), coffee.id.value());
    QCOMPARE(stored.quantity, 9);
}

void TestStore::deleteRemovesLinksBothWays()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    CategoryCollection category;
    Product product = makeProduct("a");
    PurchaseCollection sale;
    BillingItemCollection line;
    db.write([&] {
        db.categories().put(category);
        db.products().put(product);
        product.category.setValue(category);
        product.category.save();
        db.billingItems().put(line);
        db.purchases().put(sale);
        sale.items.add(line);
        sale.items.save();
    });
    db.write([&] {
        // Removing a record clears the links on both sides: the product loses its category, and
        // the sale loses the line from its items. No other record has to be saved for this.
        db.categories().remove(category.id);
        db.billingItems().remove(line.id);
        db.billingItems().remove(line.id); // absent: nothing
    });
    QVERIFY(!db.products().get(product.id)->category.hasValue());
    QCOMPARE(db.purchases().get(sale.id)->items.size(), 0);

    // A link may not name a record that is gone.
    product.category.setValue(category);
    QVERIFY_THROWS_EXCEPTION(StoreError, db.write([&] { product.category.save(); }));
}

void TestStore::newPropertyGetsSlotAtTheEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("evolving"));
    CollectionInfo older = schemaOf<StoreCollection>().collectionInfo();
    // Drops the first property rather than the last. When it comes back its number is 0, ahead of
    // the two known ones, although its slot must go behind theirs.
    older.properties.erase(older.properties.begin()); // without phoneNumber
    {
        // The block closes this store before the same file is opened again below; a file that is
        // already open is refused.
        Store store(path, { older });
        StoreCollection shop;
        shop.storeAddress = QStringLiteral("Rue 1");
        shop.storeName = QStringLiteral("Old");
        QByteArray buffer(64, '\0');
        // The last offset, 8, is where the fixed part ends; the texts themselves go behind it. 64
        // bytes are ample for two short texts.
        RecordWriter writer(buffer.data(), buffer.size(), store.slotOffsets(0).back());
        writer.writeText(store.slotOffsets(0)[0], *shop.storeAddress);
        writer.writeText(store.slotOffsets(0)[1], *shop.storeName);
        store.beginWrite();
        store.put(0, unassignedId, writer.bytes());
        store.commitWrite();
        QCOMPARE(store.slotOffsets(0), (SlotOffsets { 2, 5, 8 }));
    }
    Store store(path, { schemaOf<StoreCollection>().collectionInfo() });
    // Known properties keep slots 2 and 5, now as numbers 1 and 2. The new property 0 gets the
    // slot at 8, where the fixed part used to end, and the end moves to 11.
    QCOMPARE(store.slotOffsets(0), (SlotOffsets { 8, 2, 5, 11 }));
    const StoreReader reader(store);
    const StoreCollection shop = schemaOf<StoreCollection>().readRecord(
        1, RecordReader(*reader.get(0, 1)), store.slotOffsets(0));
    QCOMPARE(shop.storeName, std::optional(QStringLiteral("Old")));
    // The old record's fixed part is 8 bytes long, so a slot starting at 8 lies outside it. The
    // reader must take that as null and not read text bytes as a slot.
    QCOMPARE(shop.phoneNumber, std::nullopt);
}

void TestStore::storeOfTheEarlierLayoutReadsTheSame()
{
    // Written by the program before: the sale's amount paid at the checkout numbered
    // among the shared fields, sale lines without their booked profit.
    RecordSchema<PurchaseCollection> earlierSale = schemaOf<PurchaseCollection>();
    // Moves the last property to index 6 and shifts those from 6 on back by one: 6, 7, 8, last
    // becomes last, 6, 7, 8. Slots are laid out in this order, so the file differs from one made
    // with the current schema.
    std::rotate(earlierSale.properties.begin() + 6, earlierSale.properties.end() - 1,
        earlierSale.properties.end());
    QCOMPARE(earlierSale.properties[6].info.name, std::string_view("paidAtCheckout"));
    RecordSchema<BillingItemCollection> earlierLine = schemaOf<BillingItemCollection>();
    earlierLine.properties.pop_back();
    std::vector<CollectionInfo> infos = allCollectionInfos();
    // Positions in this list are the collection numbers used by `put` below: 1 for sale lines, 2
    // for sales. Replacing the wrong entry would write records with the offsets of another
    // collection.
    infos[1] = earlierLine.collectionInfo();
    infos[2] = earlierSale.collectionInfo();

    PurchaseCollection sale;
    sale.identifier = QStringLiteral("5d2c0f4e-1b7a-4c1e-9d7e-0a1b2c3d4e5f");
    sale.totalAmount = sale.totalPriceWdiscount = 105.9;
    sale.discount = 0.0;
    sale.createdAt = sale.updatedAt = DateTime::fromMicrosecondsSinceEpoch(1700000000123456);
    sale.purchaseStatus = 2;
    sale.creditProfit = 12.5;
    sale.amountleftTobePaid = 55.9;
    sale.profit = 0.0;
    sale.paidAtCheckout = 50.0;
    BillingItemCollection line;
    line.name = QStringLiteral("Sugar");
    line.barCode = QStringLiteral("S1");
    line.price = 3.53;
    line.quantity = 30;
    line.productId = 4;
    line.dateAdded = line.updatedAt = sale.createdAt;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default"));
    {
        Store store(path, infos);
        // Writes one record through the bare store, using the offsets that the earlier schema got
        // in this file. The buffer size comes from `estimateSize`, as the texts add to the fixed
        // part.
        const auto put = [&store](const auto &schema, int collection, const auto &record) {
            const SlotOffsets &offsets = store.slotOffsets(collection);
            QByteArray buffer(schema.estimateSize(record, offsets), '\0');
            RecordWriter writer(buffer.data(), buffer.size(), offsets.back());
            schema.writeRecord(record, writer, offsets);
            store.beginWrite();
            store.put(collection, unassignedId, writer.bytes());
            store.commitWrite();
        };
        put(earlierLine, 1, line);
        put(earlierSale, 2, sale);
    }

    // Opens the file named "default" in the folder with the current schemas. It has to match the
    // slots by property name, since the numbers no longer agree.
    AppDatabase &db = AppDatabase::open(dir.path());
    const PurchaseCollection readSale = *db.purchases().get(1);
    const BillingItemCollection readLine = *db.billingItems().get(1);
    // Saved again by this program, the records keep reading the same.
    db.write([&] {
        PurchaseCollection again = readSale;
        db.purchases().put(again);
    });
    const PurchaseCollection savedAgain = *db.purchases().get(1);
    // Closed before the first comparison. A failing QCOMPARE returns from the function at once and
    // would otherwise leave the database open while its folder is being deleted.
    AppDatabase::close();

    for (const PurchaseCollection &read : { readSale, savedAgain }) {
        QCOMPARE(read.identifier, sale.identifier);
        QCOMPARE(read.totalAmount, sale.totalAmount);
        QCOMPARE(read.totalPriceWdiscount, sale.totalPriceWdiscount);
        QCOMPARE(read.discount, sale.discount);
        QCOMPARE(read.createdAt, sale.createdAt);
        QCOMPARE(read.updatedAt, sale.updatedAt);
        QCOMPARE(read.purchaseStatus, sale.purchaseStatus);
        QCOMPARE(read.creditProfit, sale.creditProfit);
        QCOMPARE(read.amountleftTobePaid, sale.amountleftTobePaid);
        QCOMPARE(read.profit, sale.profit);
        QCOMPARE(read.paidAtCheckout, sale.paidAtCheckout);
        QCOMPARE(read.clientId, std::nullopt);
    }
    QCOMPARE(readLine.name, line.name);
    QCOMPARE(readLine.barCode, line.barCode);
    QCOMPARE(readLine.price, line.price);
    QCOMPARE(readLine.quantity, line.quantity);
    QCOMPARE(readLine.productId, line.productId);
    QCOMPARE(readLine.dateAdded, line.dateAdded);
    // The earlier file had no slot for this property, so it reads as null and not as zero.
    QCOMPARE(readLine.profit, std::nullopt);
}

void TestStore::incompatibleOrDamagedFileIsRefused()
{
    QTemporaryDir dir;
    // A property kept under another type.
    const QString path = dir.filePath(QStringLiteral("typed"));
    {
        Store store(path, { schemaOf<StoreCollection>().collectionInfo() });
    }
    CollectionInfo changed = schemaOf<StoreCollection>().collectionInfo();
    // The file remembers the type each property was created with. Opening it with the same name
    // under another type must fail, because the stored slots would be read wrongly.
    changed.properties[2].type = PropertyType::Integer;
    QVERIFY_THROWS_EXCEPTION(StoreError, Store(path, { changed }));

    // A file that is not a store at all.
    const QString garbage = dir.filePath(QStringLiteral("garbage"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64 * 1024, 'x'));
    file.close();
    try {
        Store store(garbage, { schemaOf<StoreCollection>().collectionInfo() });
        QFAIL("opened");
    } catch (const StoreError &error) {
        // Checks the message too, since the user should learn that the file is damaged and not
        // just that opening failed.
        QVERIFY2(error.message().contains(QStringLiteral("damaged")), error.what());
    }

    // A store written by a newer program.
    const QString newer = dir.filePath(QStringLiteral("newer"));
    {
        Store store(newer, { schemaOf<StoreCollection>().collectionInfo() });
    }
    test::rawEdit(newer, "meta", [](MDB_txn *txn, MDB_dbi meta) {
        // LMDB takes keys and values as length and pointer without a closing zero, so 6 and 2 have
        // to match the texts exactly. The casts are needed because the pointer field is not const.
        MDB_val key { 6, const_cast<char *>("format") }, value { 2, const_cast<char *>("99") };
        // With flags 0 an existing value is replaced, so the format noted when the store was
        // created becomes 99.
        mdb_put(txn, meta, &key, &value, 0);
    });
    // A failed check inside a helper returns only from the helper. Without this test the code
    // would go on with an unedited file and report a misleading second failure.
    if (QTest::currentTestFailed())
        return;
    try {
        Store store(newer, { schemaOf<StoreCollection>().collectionInfo() });
        QFAIL("opened");
    } catch (const StoreError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("newer")), error.what());
    }
}

void TestStore::sameInstanceOpensOnce()
{
    TemporaryDatabase temp;
    // The default database is a single object: `appDatabase()`, the lookup by name and the helper
    // all lead to it.
    QCOMPARE(&appDatabase(), &temp.database());
    QCOMPARE(AppDatabase::instance(QStringLiteral("default")), &temp.database());
    // Opening it again is refused at both levels, through `AppDatabase` and through a bare `Store`
    // on the same file path.
    QVERIFY_THROWS_EXCEPTION(StoreError, AppDatabase::open(temp.directory()));
    QVERIFY_THROWS_EXCEPTION(StoreError, Store(temp.database().filePath(), {}));
}

void TestStore::mapGrowsForLargePictures()
{
    TemporaryDatabase temp;
    AppDatabase &db = temp.database();
    // LMDB writes into a map of a set size and fails when it is full. Twelve pictures of
    // 15,728,640 letters come to 188,743,680, so the map has to grow while the database stays
    // open.
    const QString picture(15 * 1024 * 1024, QLatin1Char('A'));
    for (int i = 0; i < 12; ++i) {
        Product product = makeProduct(QString::number(i));
        product.picture = picture;
        db.write([&] { db.products().put(product); });
    }
    QCOMPARE(db.products().count(), 12);
    // Ids follow the loop, so 12 is the last product stored, the one written when the file was
    // largest.
    QCOMPARE(db.products().get(12)->picture->size(), picture.size());
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
