#include "startup.h"

#include "appdatabase.h"
#include "applog.h"
#include "profitrepository.h"
#include "storeerror.h"
#include "storeinforepository.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>

namespace kavorlent {

void prepareApplication()
{
    // The names place the preferences file (Kavorlent/Kavorlent.ini).
    QCoreApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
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
    } else {
        // Without its data the shop cannot work: say why instead of an empty window.
        engine.setInitialProperties({ { QStringLiteral("errorText"), failure } });
        engine.load(
            QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/startup/qml/StartupErrorWindow.qml")));
    }
}

} // namespace kavorlent
