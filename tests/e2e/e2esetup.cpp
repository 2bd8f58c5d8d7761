#include "e2esetup.h"

#include "demoshop.h"
#include "productrepository.h"

#include "startup.h"
#include "testhome.h"
#include "translations.h"

#include <QCoreApplication>
#include <QQmlEngine>

void EndToEndSetup::applicationAvailable()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    kavorlent::prepareApplication();
    kavorlent::test::temporaryHome();
    const QString failure = kavorlent::openShopData();
    if (!failure.isEmpty())
        qFatal("the shop's data did not open: %s", qPrintable(failure));
    // The screenshots' shop: realistic data in place of an empty store.
    if (qEnvironmentVariableIsSet("KAVORLENT_DEMO_SHOP")
        && kavorlent::ProductRepository().getAll().isEmpty())
        kavorlent::test::fillDemoShop();
    kavorlent::Translations::instance()->initialise();
}

void EndToEndSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    kavorlent::prepareEngine(*engine);
    kavorlent::Translations::instance()->addEngine(engine);
}
