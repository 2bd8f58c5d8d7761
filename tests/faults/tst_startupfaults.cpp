// A shop whose data cannot be opened: a damaged store file, a Documents folder the
// program may not write to, or a shop already open in another copy of the program. The start stops
// with a clear reason in the start-up error window, never a crash or a silent empty shop, and the
// file is left as it was.
#include "appdatabase.h"
#include "filescannotgrow.h"
#include "lmdblayout.h"
#include "rawstore.h"
#include "startup.h"
#include "store.h"
#include "testhome.h"
#include "translations.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

#include <new>
#include <optional>

#include <unistd.h>

using namespace kavorlent;

// The first test makes one kind of damage per row and reads the message openShopData returns; the
// second goes through startProgram, because its failure comes only once the window is up.
class TestStartupFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unopenableShopIsExplained_data();
    void unopenableShopIsExplained();
    void failedCheckIsToldInTheWindow();
};

namespace {

// Each value is one row of unopenableShopIsExplained_data and one case of the switch in
// unopenableShopIsExplained; the Flipped values also need a case in flipFor, or their row fails at
// QVERIFY(flip).
enum class Damage {
    Garbage,
    Truncated,
    ZeroedStart,
    DamagedTableName,
    FlippedFirstMeta,
    FlippedSecondMeta,
    FlippedMainRoot,
    FlippedTableNamesPage,
    FlippedBranchPage,
    FlippedLeafPage,
    FlippedOverflowPage,
    ReadOnlyDocuments,
    ReadOnlyDocumentsUsedShop,
    FullDocuments,
    MarkIsAFolder,
    ReadOnlyStoreFile,
    OpenElsewhere,
    OpenElsewhereThroughLink,
    LinkToNothing,
    RenamedWorkerFlag,
    RenamedProductName,
    SharedPriceSlot,
    WorkerLayoutDeleted,
    WorkerLayoutRenamed,
    WorkerLayoutEmptied
};

// Where a byte range of the file is inverted, as a failing disk would leave it.
struct Flip {
    // Counted in bytes from the start of the file, not from the start of a page.
    qint64 at;
    int count;
};

// The pages of the shop's file that each damage hits: the products have branch pages,
// and some pictures large enough for overflow pages.
std::optional<Flip> flipFor(Damage damage, const QByteArray &file)
{
    // The page numbers are looked up in the very bytes about to be changed, since where a page
    // lands depends on how the store was written.
    const auto pages = lmdblayout::findPages(file, "Product");
    // Pages 0 and 1 of an LMDB file are its meta pages, so a branch or overflow number of 0 means
    // none was found. The row then fails instead of hitting a meta page by mistake.
    if (!pages || !pages->branch || !pages->overflow)
        return std::nullopt;
    const qint64 size = qint64(pages->pageSize);
    // An offset of 16 steps over the LMDB page header, so the flip lands in the content of the
    // page.
    switch (damage) {
    case Damage::FlippedFirstMeta:
        return Flip { 16, 24 };
    case Damage::FlippedSecondMeta:
        return Flip { size + 16, 24 };
    case Damage::FlippedMainRoot: // the main table's root in the meta page in use
        // With pages of 4096 bytes the inverted byte is at 4096 + 128 = 4224 when the second meta
        // page is picked, and at 128 when the first is.
        return Flip { (file.mid(size + 144, 8) > file.mid(144, 8) ? size : 0) + 128, 1 };
    case Damage::FlippedTableNamesPage:
        return Flip { qint64(pages->mainTable) * size + 16, 24 };
    case Damage::FlippedBranchPage:
        return Flip { qint64(pages->branch) * size + 16, 24 };
    case Damage::FlippedLeafPage:
        return Flip { qint64(pages->leaf) * size + 16, 24 };
    case Damage::FlippedOverflowPage:
        // No 16 is added here: the bytes inverted are the header of the overflow page itself, not
        // the picture stored after it.
        return Flip { qint64(pages->overflow) * size, 16 };
    default:
        return std::nullopt;
    }
}

QString storePath()
{
    // The names of the lock file and of the mark are built from this path by adding "-lock" and
    // "-open".
    return documentsFolder() + QStringLiteral("/default");
}

// A shop that has been used: the seeded store with a few hundred records in it.
void makeUsedShop()
{
    // An empty string means that the shop opened; anything else is the reason it did not.
    QCOMPARE(openShopData(), QString());
    appDatabase().write([] {
        // The number of records and their long names make the product table outgrow one leaf page,
        // which gives it the branch page that flipFor insists on.
        for (int i = 0; i < 300; ++i) {
            Product product;
            product.name
                = QStringLiteral("Product %1 with a name long enough to fill pages").arg(i);
            product.barCode = QString::number(6130000000 + i);
            // Products 0, 50, 100, 150, 200 and 250 get a picture. Its 6000 characters cannot fit
            // in a page of 4096 bytes, so LMDB has to put them in overflow pages.
            if (i % 50 == 0)
                product.picture = QString(6000, QLatin1Char('P'));
            appDatabase().products().put(product);
        }
    });
    // The callers change the file directly afterwards, so the store must not still have it open.
    AppDatabase::close();
}

// The used shop with workers, then the layout of their table lost: its entry deleted, its key
// changed by a flipped byte, or its list of properties emptied.
void loseWorkerLayout(Damage damage)
{
    makeUsedShop();
    QCOMPARE(openShopData(), QString());
    appDatabase().write([] {
        // The table must hold records, since the expected reasons speak of a table with records
        // and no usable layout. 86400000000 microseconds are one day, so the workers join one and
        // two days after the epoch.
        for (int day = 1; day <= 2; ++day) {
            Worker worker;
            worker.name = QStringLiteral("Worker %1").arg(day);
            worker.joinDate = DateTime::fromMicrosecondsSinceEpoch(qint64(day) * 86400000000);
            appDatabase().workers().put(worker);
        }
    });
    // Closed before the layout is edited in the file by its path.
    AppDatabase::close();
    const auto loss = damage == Damage::WorkerLayoutDeleted ? test::LayoutLoss::Deleted
        : damage == Damage::WorkerLayoutRenamed             ? test::LayoutLoss::Renamed
                                                            : test::LayoutLoss::Emptied;
    test::loseStoredLayout(storePath(), "Worker", loss);
}

// Where another home keeps the shop that Documents/default links to.
QString sharedShop()
{
    // Only the folder is made here. The caller moves the shop to the returned path, and the rename
    // would fail without a folder to receive it.
    const QString folder = test::temporaryHome() + QStringLiteral("/other/Documents");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/default");
}

// The product layout with the selling price given the buying price's slot.
QByteArray withSharedPriceSlot(const QByteArray &layout)
{
    QJsonObject meta = QJsonDocument::fromJson(layout).object();
    QJsonArray properties = meta.value(QLatin1String("properties")).toArray();
    // Gives the index in the array, or -1 when no property has that name.
    const auto find = [&](const QString &name) {
        for (qsizetype i = 0; i < properties.size(); ++i) {
            if (properties[i].toObject().value(QLatin1String("name")).toString() == name)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype bought = find(QStringLiteral("priceBought"));
    const qsizetype selling = find(QStringLiteral("priceSelling"));
    // Qt's JSON classes are values, so this is a copy. It has to be put back into the array, and
    // the array back into the object, or the new offset would be lost.
    QJsonObject moved = properties[selling].toObject();
    moved.insert(
        QLatin1String("offset"), properties[bought].toObject().value(QLatin1String("offset")));
    properties[selling] = moved;
    meta.insert(QLatin1String("properties"), properties);
    return QJsonDocument(meta).toJson(QJsonDocument::Compact);
}

// Root writes into read-only folders anyway: when the tests run as root, the home
// becomes the home of an ordinary user ("nobody") and the test goes on as that user.
void becomeShopkeeper(const QString &home)
{
    // An ordinary user is already bound by the folder permissions, and could not give files away.
    if (geteuid() != 0)
        return;
    constexpr uid_t nobody = 65534;
    QStringList paths { home };
    // The iterator yields what is inside the home but not the home itself, which is why the list
    // starts with it.
    QDirIterator all(
        home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (all.hasNext())
        paths.append(all.next());
    for (const QString &path : std::as_const(paths)) {
        // lchown changes a link itself and not what it points to, so a link leading out of the
        // home does not hand over a file elsewhere.
        if (lchown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
            qFatal("cannot hand %s to an ordinary user", qPrintable(path));
    }
    // The group goes first: once the effective user is no longer root, the process may not change
    // its group.
    if (setegid(nobody) != 0 || seteuid(nobody) != 0)
        qFatal("cannot act as an ordinary user");
}

} // namespace

void TestStartupFaults::initTestCase()
{
    // Done before a test makes a shop, so that the files made later belong to the same user who
    // has to open and remove them.
    becomeShopkeeper(test::temporaryHome());
    // The expected reasons are pieces of the English messages.
    Translations::instance()->setAppLocale(QStringLiteral("en"));
}

void TestStartupFaults::unopenableShopIsExplained_data()
{
    // The column names must match the QFETCH calls of the test. The reason is a fragment looked
    // for in the message, not the whole of it.
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage") << Damage::Garbage << "is damaged or is not a Kavorlent store";
    QTest::newRow("truncated") << Damage::Truncated << "is damaged (it is shorter than the data";
    QTest::newRow("zeroed start") << Damage::ZeroedStart
                                  << "is damaged or is not a Kavorlent store";
    QTest::newRow("damaged table name")
        << Damage::DamagedTableName << "is damaged (its table link:Product.category is missing)";
    // These rows ask only for the words "is damaged"; which page the message goes on to name, if
    // any, is not checked.
    for (const auto &[damage, name] : std::initializer_list<std::pair<Damage, const char *>> {
             { Damage::FlippedFirstMeta, "first meta page" },
             { Damage::FlippedSecondMeta, "second meta page" },
             { Damage::FlippedMainRoot, "main table's root in the meta page" },
             { Damage::FlippedTableNamesPage, "page of table names" },
             { Damage::FlippedBranchPage, "branch page" }, { Damage::FlippedLeafPage, "leaf page" },
             { Damage::FlippedOverflowPage, "overflow page" } })
        QTest::newRow(name) << damage << "is damaged";
    const QString noMark = QStringLiteral("is not opened: Kavorlent could not make the mark");
    // %1 stands for the store's path, which the test fills in, so with a shop at
    // /home/Documents/default the message must name /home/Documents/default-open.
    QTest::newRow("read-only Documents") << Damage::ReadOnlyDocuments
                                         << noMark
            + " %1-open that keeps a second window from "
              "writing the same shop (its folder may not be "
              "written to)";
    QTest::newRow("read-only Documents, the store writable")
        << Damage::ReadOnlyDocumentsUsedShop << noMark;
    QTest::newRow("Documents that cannot grow") << Damage::FullDocuments << noMark;
    QTest::newRow("a folder named as the mark") << Damage::MarkIsAFolder << "-open is not a file";
    QTest::newRow("read-only store file")
        << Damage::ReadOnlyStoreFile << "could not be opened: Permission denied";
    QTest::newRow("open in another window")
        << Damage::OpenElsewhere << "This shop is already open in another Kavorlent window";
    // Documents/default a link to the shop of another home, open in a copy started there.
    QTest::newRow("open in another window through a link")
        << Damage::OpenElsewhereThroughLink
        << "This shop is already open in another Kavorlent window";
    QTest::newRow("a link to nothing") << Damage::LinkToNothing << "is a link to";
    // The layout of a collection in the file, as a flipped byte leaves it.
    QTest::newRow("a worker's flag renamed")
        << Damage::RenamedWorkerFlag
        << "is damaged (the layout of Worker names a property that this program does not know)";
    QTest::newRow("a product's name renamed")
        << Damage::RenamedProductName
        << "is damaged (the layout of Product names a property that this program does not know)";
    QTest::newRow("selling price on the buying price's slot")
        << Damage::SharedPriceSlot
        << "is damaged (the layout of Product gives two properties the same bytes)";
    // The layout of a table that holds records, lost: never made afresh over them.
    const QString missing
        = QStringLiteral("is damaged (the table Worker holds records but its layout is missing)");
    // A layout under a changed key is as good as none for Worker, so deleting and renaming share
    // one reason; an emptied layout is still found and has its own.
    QTest::newRow("the workers' layout deleted") << Damage::WorkerLayoutDeleted << missing;
    QTest::newRow("the workers' layout renamed") << Damage::WorkerLayoutRenamed << missing;
    QTest::newRow("the workers' layout emptied")
        << Damage::WorkerLayoutEmptied
        << "is damaged (the table Worker holds records but its layout lists no property)";
}

// Each row clears what the row before left, makes its damage, remembers the bytes, starts the
// shop, then checks the message, the untouched file and the error window. FullDocuments is the
// exception and ends inside the switch.
void TestStartupFaults::unopenableShopIsExplained()
{
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    const QString folder = documentsFolder();
    // A read-only row leaves the folder without write permission, and the removals below would
    // then fail.
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (AppDatabase::instance())
        AppDatabase::close(); // a damage that was not noticed in the row before
    // If the row before left a link here, this removes the link and not the shop it points to.
    QFile::remove(storePath());
    QFile::remove(storePath() + QStringLiteral("-lock"));

    QFile file(storePath());
    // Another copy of the program holding the shop marks it as the store does.
    QLockFile otherCopy(storePath() + QStringLiteral("-open"));
    // Declared outside the switch because a QLockFile lets go when destroyed: the lock has to last
    // until openShopData has been refused. It is optional because its path is known only in its
    // own case.
    std::optional<QLockFile> sharedCopy;
    switch (damage) {
    case Damage::Garbage:
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
        file.close();
        break;
    case Damage::Truncated:
        makeUsedShop();
        // The beginning of the file survives and still describes the full length, so the data it
        // speaks of runs past the new end.
        QVERIFY(file.resize(file.size() / 2));
        break;
    case Damage::ZeroedStart:
        makeUsedShop();
        // ReadWrite keeps the rest of the file, where WriteOnly would empty it first. With pages
        // of 4096 bytes the 8192 zeros cover both meta pages.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(8192, '\0'));
        file.close();
        break;
    case Damage::DamagedTableName: {
        makeUsedShop();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int flipped = test::garbleTableName(bytes, "link:Product.category");
        // Zero would mean that the name was not found, and the row would go on with an undamaged
        // shop.
        QVERIFY(flipped > 0);
        // readAll left the position at the end, so without the seek the bytes would be appended as
        // a second copy.
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        break;
    }
    case Damage::FlippedFirstMeta:
    case Damage::FlippedSecondMeta:
    case Damage::FlippedMainRoot:
    case Damage::FlippedTableNamesPage:
    case Damage::FlippedBranchPage:
    case Damage::FlippedLeafPage:
    case Damage::FlippedOverflowPage: {
        makeUsedShop();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const std::optional<Flip> flip = flipFor(damage, bytes);
        QVERIFY(flip);
        // Inverting the bits changes every byte it touches, whatever its value was, so the damage
        // can never turn out to be none.
        for (int i = 0; i < flip->count; ++i)
            bytes[flip->at + i] = char(~bytes[flip->at + i]);
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        break;
    }
    case Damage::ReadOnlyDocumentsUsedShop:
        makeUsedShop();
        // The store file itself stays writable; what the folder now refuses is a new file beside
        // it, such as the mark.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Damage::FullDocuments: {
        makeUsedShop();
        // The start is made within this block, while the object is alive, since leaving the case
        // destroys it. The row therefore makes its own checks and returns.
        test::FilesCannotGrow full;
        if (!full.isActive())
            QSKIP("no way to fill the disk here");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("start-up failed")));
        const QString message = openShopData();
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(!AppDatabase::instance());
        return;
    }
    case Damage::MarkIsAFolder:
        makeUsedShop();
        // Taken away again right after the start, or the next rows could not make their mark.
        QVERIFY(QDir().mkpath(storePath() + QStringLiteral("-open")));
        break;
    case Damage::OpenElsewhere:
        makeUsedShop();
        // A wait of 0 tries once. The lock is held by this same process, yet a second QLockFile on
        // the path is still refused.
        QVERIFY(otherCopy.tryLock(0));
        break;
    case Damage::OpenElsewhereThroughLink:
    case Damage::LinkToNothing: {
        makeUsedShop();
        const QString shared = sharedShop();
        // QFile::rename does not overwrite, so a shop left by an earlier row has to go first.
        QFile::remove(shared);
        QVERIFY(QFile::rename(storePath(), shared));
        QVERIFY(QFile::link(shared, storePath()));
        if (damage == Damage::LinkToNothing) {
            QVERIFY(QFile::remove(shared));
            break;
        }
        QFile::remove(shared + QStringLiteral("-lock"));
        // The mark is beside the real file, not beside the link, so the start is refused only if
        // it follows the link before looking for the mark.
        sharedCopy.emplace(shared + QStringLiteral("-open"));
        QVERIFY(sharedCopy->tryLock(0));
        break;
    }
    case Damage::RenamedWorkerFlag:
    case Damage::RenamedProductName:
    case Damage::SharedPriceSlot:
        makeUsedShop();
        test::editStoredLayout(storePath(),
            damage == Damage::RenamedWorkerFlag ? "Worker" : "Product", [&](QByteArray &layout) {
                // Both replacements keep the length of the text. The second matches the key
                // together with its value, so that other properties' "name" keys are left alone.
                if (damage == Damage::RenamedWorkerFlag)
                    layout.replace("\"canBeCashier\"", "\"VanBeCashier\"");
                else if (damage == Damage::RenamedProductName)
                    layout.replace("\"name\":\"name\"", "\"name\":\"nbme\"");
                else
                    layout = withSharedPriceSlot(layout);
            });
        break;
    case Damage::WorkerLayoutDeleted:
    case Damage::WorkerLayoutRenamed:
    case Damage::WorkerLayoutEmptied:
        loseWorkerLayout(damage);
        // A failed QCOMPARE returns only from the helper it is in, so the row has to stop itself
        // here.
        if (QTest::currentTestFailed())
            return;
        break;
    case Damage::ReadOnlyDocuments:
        // No shop is made in this row: the folder is empty and the start would have to create the
        // store.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Damage::ReadOnlyStoreFile:
        makeUsedShop();
        QVERIFY(QFile::setPermissions(storePath(), QFileDevice::ReadOwner));
        break;
    }
    // Read after the damage, because the start must leave the damaged file as it found it. It
    // stays empty when there is no file to open, as with a link to nothing.
    QByteArray before;
    if (file.open(QIODevice::ReadOnly)) {
        before = file.readAll();
        file.close();
    }

    // Has to come before the start. It also makes the row fail if this message is never logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("start-up failed")));
    const QString message = openShopData();
    // rmdir removes only an empty folder, so a mark that is a file is not touched. It comes before
    // the checks, which may leave the function early.
    QDir().rmdir(storePath() + QStringLiteral("-open"));
    QVERIFY2(message.contains(storePath()), qPrintable(message));
    // replace works in place, hence the copy; a reason without %1 passes through unchanged.
    QVERIFY2(message.contains(QString(reason).replace(QStringLiteral("%1"), storePath())),
        qPrintable(message));
    QVERIFY(!AppDatabase::instance());
    // If there was no file before and the failed start left one with content, the comparison with
    // the empty bytes fails too.
    if (file.open(QIODevice::ReadOnly)) {
        QCOMPARE(file.readAll(), before); // nothing of the shop's data is overwritten
        file.close();
    }

    // As the program does without its data: the error window instead of the home frame.
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    Translations::instance()->addEngine(&engine);
    // Initial properties reach the window only if they are set before load.
    engine.setInitialProperties({ { QStringLiteral("errorText"), message } });
    engine.load(
        QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/startup/qml/StartupErrorWindow.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *label = window->findChild<QQuickItem *>(QStringLiteral("startupError"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Error: ") + message);
}

// The check of the pages after the first frame fails short of damage (no memory for its table
// of pages): the window stays, says that the shop could not be checked, and nothing more is saved.
void TestStartupFaults::failedCheckIsToldInTheWindow()
{
    // The last row of the other test may have left the folder read-only or a shop in it, so the
    // same clearing is done here.
    QFile::setPermissions(documentsFolder(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (AppDatabase::instance())
        AppDatabase::close();
    QFile::remove(storePath());
    QFile::remove(storePath() + QStringLiteral("-lock"));
    makeUsedShop();
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Both settings are static and are read during the start, so they must be in place before
    // startProgram. The hook throws in place of a real shortage of memory.
    Store::setWholeCheckLimit(0);
    Store::setBeforeBackgroundCheck([] { throw std::bad_alloc(); });
    // Puts the settings back even when a failed check returns early; otherwise they would hold for
    // whatever opens a store later in this process.
    const auto restore = qScopeGuard([] {
        Store::setWholeCheckLimit(64 * 1024 * 1024);
        Store::setBeforeBackgroundCheck({});
    });

    {
        QQmlApplicationEngine engine;
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("could not be checked")));
        startProgram(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        // The result comes some time after startProgram returns, so the event loop is run until
        // the property is filled, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!window->property("storeDamage").toString().isEmpty(), 20000);
        const QString told = window->property("storeDamage").toString();
        QVERIFY2(told.contains(storePath()
                     + QStringLiteral(" could not be checked (not enough "
                                      "memory)")),
            qPrintable(told));
        QVERIFY(window->property("storeUnchecked").toBool());
        auto *dialog = window->findChild<QObject *>(QStringLiteral("storeDamageDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QCOMPARE(dialog->property("title").toString(),
            QStringLiteral("The shop's data could not be checked"));
        Worker worker;
        worker.name = QStringLiteral("Alice");
        // The write must be refused with the very text shown in the window; if nothing is thrown,
        // QFAIL ends the test.
        try {
            appDatabase().write([&] { appDatabase().workers().put(worker); });
            QFAIL("written");
        } catch (const StoreError &refused) {
            QCOMPARE(refused.message(), told);
        }
    }
    // The block above has ended, so the engine and its window are gone before the program is
    // ended.
    endProgram();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Written out instead of using QTEST_MAIN, because prepareApplication has to run between making
// the QApplication and starting the tests.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication();
    TestStartupFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupfaults.moc"
