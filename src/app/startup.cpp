#include "startup.h"

#include "appdatabase.h"
#include "applog.h"
#include "profitrepository.h"
#include "stackedpopupwheel.h"
#include "storeerror.h"
#include "storeinforepository.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>

namespace kavorlent {

void prepareProcess()
{
    // Mesa keeps its shader cache in files under ~/.cache that it maps into memory: a
    // write to them on a full disk ends the program with a bus error in the render
    // thread. Its shaders are compiled again at each start instead (a tenth of a second
    // on the software renderer). A choice the user made in the environment stands; the
    // second name is the older Mesa's.
    if (!qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE")
        && !qEnvironmentVariableIsSet("MESA_GLSL_CACHE_DISABLE")) {
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
        qputenv("MESA_GLSL_CACHE_DISABLE", "true");
    }
}

void prepareApplication()
{
    // The names place the preferences file (Kavorlent/Kavorlent.ini).
    QCoreApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // On the application, so that it runs before the filters each window's overlay sets.
    QCoreApplication::instance()->installEventFilter(
        new StackedPopupWheel(QCoreApplication::instance()));
    QDirIterator fonts(QStringLiteral(":/fonts"), { QStringLiteral("*.woff2") }, QDir::Files);
    while (fonts.hasNext()) {
        const QString file = fonts.next();
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcApp) << "could not load font" << file;
    }
}

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral(":/qt/qml"));
}

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Unable to get application documents directory"));
    return folder;
}

void seedStore(AppDatabase &database)
{
    const StoreInfoRepository shops(database);
    if (shops.getAll().isEmpty()) {
        StoreCollection shop;
        shop.storeName = QString::fromUtf8(seededStoreName);
        shop.storeAddress = QString::fromUtf8(defaultStoreAddress);
        shop.phoneNumber = QString::fromUtf8(defaultPhoneNumber);
        shops.add(shop);
    }
    const ProfitRepository totals(database);
    if (totals.getAll().isEmpty()) {
        // The totals are read by id 1, so an emptied collection gets id 1 again
        // rather than the next free id.
        ProfitCollection zeroed;
        zeroed.id = 1;
        totals.add(zeroed);
    }
}

QString openShopData()
{
    try {
        const QString folder = documentsFolder();
        qCInfo(lcApp) << "documents folder" << folder;
        AppDatabase &database = AppDatabase::open(folder, QStringLiteral("default"));
        seedStore(database);
        // An empty write settles the store before the first view reads it.
        database.write([] {});
        return {};
    } catch (const StoreError &error) {
        qCCritical(lcApp) << "start-up failed:" << error.message();
        return error.message();
    } catch (const std::exception &error) {
        qCCritical(lcApp) << "start-up failed:" << error.what();
        return QString::fromUtf8(error.what());
    }
}

void checkShopAfterFirstFrame(QQmlApplicationEngine &engine)
{
    if (engine.rootObjects().isEmpty())
        return;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    AppDatabase *database = AppDatabase::instance();
    if (!window || !database)
        return;
    // The opening checked what start-up reads; the rest of the file, which the first
    // frame need not wait for, is checked on a thread of the store's own.
    auto started = std::make_shared<QMetaObject::Connection>();
    *started = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window, database, started] {
            // Frames swapped on the render thread may have queued more calls before this one
            // disconnected: the check starts, and its failure is told, once.
            if (!*started)
                return;
            QObject::disconnect(*started);
            *started = {};
            const QPointer<QQuickWindow> shown(window);
            database->store().checkAllPagesInBackground([shown](const StoreError &failure) {
                const bool damage = failure.kind() == StoreError::Kind::Damaged;
                const QString message = failure.message();
                if (damage)
                    qCCritical(lcApp) << "the shop's data is damaged:" << message;
                else
                    qCCritical(lcApp) << "the shop's data could not be checked:" << message;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [shown, message, damage] {
                        if (!shown)
                            return;
                        shown->setProperty("storeUnchecked", !damage);
                        shown->setProperty("storeDamage", message);
                    },
                    Qt::QueuedConnection);
            });
        });
}

void endProgram()
{
    // Reads started by the views on pool threads have been waited for as the program
    // quit; nothing else reads the store any more.
    QThreadPool::globalInstance()->clear();
    QThreadPool::globalInstance()->waitForDone();
    AppDatabase::close();
}

void startProgram(QQmlApplicationEngine &engine, const std::function<void()> &opened)
{
    const QString failure = openShopData();
    if (failure.isEmpty() && opened)
        opened();
    Translations::instance()->initialise();

    prepareEngine(engine);
    Translations::instance()->addEngine(&engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    if (failure.isEmpty()) {
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/startup/qml/Main.qml")));
        checkShopAfterFirstFrame(engine);
    } else {
        // Without its data the shop cannot work: say why instead of an empty window.
        engine.setInitialProperties({ { QStringLiteral("errorText"), failure } });
        engine.load(
            QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/startup/qml/StartupErrorWindow.qml")));
    }
}

} // namespace kavorlent
