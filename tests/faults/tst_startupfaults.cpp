// A shop whose data cannot be opened: a damaged store file, a Documents folder the
// program may not write to, or a shop already open in another copy of the program. The start stops
// with a clear reason in the start-up error window, never a crash or a silent empty shop, and the
// file is left as it was.
#include "appdatabase.h"
#include "filescannotgrow.h"
#include "lmdblayout.h"
#include "rawstore.h"
#include "startup.h"
#include "testhome.h"
#include "translations.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <optional>

#include <unistd.h>

using namespace kavorlent;

class TestStartupFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unopenableShopIsExplained_data();
    void unopenableShopIsExplained();
};

namespace {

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
    OpenElsewhere
};

// Where a byte range of the file is inverted, as a failing disk would leave it.
struct Flip {
    qint64 at;
    int count;
};

// The pages of the shop's file that each damage hits: the products have branch pages,
// and some pictures large enough for overflow pages.
std::optional<Flip> flipFor(Damage damage, const QByteArray &file)
{
    const auto pages = lmdblayout::findPages(file, "Product");
    if (!pages || !pages->branch || !pages->overflow)
        return std::nullopt;
    const qint64 size = qint64(pages->pageSize);
    switch (damage) {
    case Damage::FlippedFirstMeta:
        return Flip { 16, 24 };
    case Damage::FlippedSecondMeta:
        return Flip { size + 16, 24 };
    case Damage::FlippedMainRoot: // the main table's root in the meta page in use
        return Flip { (file.mid(size + 144, 8) > file.mid(144, 8) ? size : 0) + 128, 1 };
    case Damage::FlippedTableNamesPage:
        return Flip { qint64(pages->mainTable) * size + 16, 24 };
    case Damage::FlippedBranchPage:
        return Flip { qint64(pages->branch) * size + 16, 24 };
    case Damage::FlippedLeafPage:
        return Flip { qint64(pages->leaf) * size + 16, 24 };
    case Damage::FlippedOverflowPage:
        return Flip { qint64(pages->overflow) * size, 16 };
    default:
        return std::nullopt;
    }
}

QString storePath()
{
    return documentsFolder() + QStringLiteral("/default");
}

// A shop that has been used: the seeded store with a few hundred records in it.
void makeUsedShop()
{
    QCOMPARE(openShopData(), QString());
    appDatabase().write([] {
        for (int i = 0; i < 300; ++i) {
            Product product;
            product.name
                = QStringLiteral("Product %1 with a name long enough to fill pages").arg(i);
            product.barCode = QString::number(6130000000 + i);
            if (i % 50 == 0)
                product.picture = QString(6000, QLatin1Char('P'));
            appDatabase().products().put(product);
        }
    });
    AppDatabase::close();
}

// Root writes into read-only folders anyway: when the tests run as root, the home
// becomes the home of an ordinary user ("nobody") and the test goes on as that user.
void becomeShopkeeper(const QString &home)
{
    if (geteuid() != 0)
        return;
    constexpr uid_t nobody = 65534;
    QStringList paths { home };
    QDirIterator all(
        home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (all.hasNext())
        paths.append(all.next());
    for (const QString &path : std::as_const(paths)) {
        if (lchown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
            qFatal("cannot hand %s to an ordinary user", qPrintable(path));
    }
    if (setegid(nobody) != 0 || seteuid(nobody) != 0)
        qFatal("cannot act as an ordinary user");
}

} // namespace

void TestStartupFaults::initTestCase()
{
    becomeShopkeeper(test::temporaryHome());
    Translations::instance()->setAppLocale(QStringLiteral("en"));
}

void TestStartupFaults::unopenableShopIsExplained_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage") << Damage::Garbage << "is damaged or is not a Kavorlent store";
    QTest::newRow("truncated") << Damage::Truncated << "is damaged (it is shorter than the data";
    QTest::newRow("zeroed start") << Damage::ZeroedStart
                                  << "is damaged or is not a Kavorlent store";
    QTest::newRow("damaged table name")
        << Damage::DamagedTableName << "is damaged (its table link:Product.category is missing)";
    for (const auto &[damage, name] : std::initializer_list<std::pair<Damage, const char *>> {
             { Damage::FlippedFirstMeta, "first meta page" },
             { Damage::FlippedSecondMeta, "second meta page" },
             { Damage::FlippedMainRoot, "main table's root in the meta page" },
             { Damage::FlippedTableNamesPage, "page of table names" },
             { Damage::FlippedBranchPage, "branch page" }, { Damage::FlippedLeafPage, "leaf page" },
             { Damage::FlippedOverflowPage, "overflow page" } })
        QTest::newRow(name) << damage << "is damaged";
    const QString noMark = QStringLiteral("is not opened: Kavorlent could not make the mark");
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
}

void TestStartupFaults::unopenableShopIsExplained()
{
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    const QString folder = documentsFolder();
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (AppDatabase::instance())
        AppDatabase::close(); // a damage that was not noticed in the row before
    QFile::remove(storePath());
    QFile::remove(storePath() + QStringLiteral("-lock"));

    QFile file(storePath());
    // Another copy of the program holding the shop marks it as the store does.
    QLockFile otherCopy(storePath() + QStringLiteral("-open"));
    switch (damage) {
    case Damage::Garbage:
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
        file.close();
        break;
    case Damage::Truncated:
        makeUsedShop();
        QVERIFY(file.resize(file.size() / 2));
        break;
    case Damage::ZeroedStart:
        makeUsedShop();
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(8192, '\0'));
        file.close();
        break;
    case Damage::DamagedTableName: {
        makeUsedShop();
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int flipped = test::garbleTableName(bytes, "link:Product.category");
        QVERIFY(flipped > 0);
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
        for (int i = 0; i < flip->count; ++i)
            bytes[flip->at + i] = char(~bytes[flip->at + i]);
        QVERIFY(file.seek(0));
        file.write(bytes);
        file.close();
        break;
    }
    case Damage::ReadOnlyDocumentsUsedShop:
        makeUsedShop();
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Damage::FullDocuments: {
        makeUsedShop();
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
        QVERIFY(QDir().mkpath(storePath() + QStringLiteral("-open")));
        break;
    case Damage::OpenElsewhere:
        makeUsedShop();
        QVERIFY(otherCopy.tryLock(0));
        break;
    case Damage::ReadOnlyDocuments:
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Damage::ReadOnlyStoreFile:
        makeUsedShop();
        QVERIFY(QFile::setPermissions(storePath(), QFileDevice::ReadOwner));
        break;
    }
    QByteArray before;
    if (file.open(QIODevice::ReadOnly)) {
        before = file.readAll();
        file.close();
    }

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("start-up failed")));
    const QString message = openShopData();
    QDir().rmdir(storePath() + QStringLiteral("-open"));
    QVERIFY2(message.contains(storePath()), qPrintable(message));
    QVERIFY2(message.contains(QString(reason).replace(QStringLiteral("%1"), storePath())),
        qPrintable(message));
    QVERIFY(!AppDatabase::instance());
    if (file.open(QIODevice::ReadOnly)) {
        QCOMPARE(file.readAll(), before); // nothing of the shop's data is overwritten
        file.close();
    }

    // As the program does without its data: the error window instead of the home frame.
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    Translations::instance()->addEngine(&engine);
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication();
    TestStartupFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupfaults.moc"
