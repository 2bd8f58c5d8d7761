#include "e2esetup.h"

#include "demoshop.h"
#include "productrepository.h"
#include "salerecording.h"
#include "textaudit.h"

#include "startup.h"
#include "testhome.h"
#include "translations.h"

#include <QCoreApplication>
#include <QQmlEngine>

void EndToEndSetup::applicationAvailable()
{
    kavorlent::prepareApplication();
    kavorlent::test::temporaryHome();
    const QString failure = kavorlent::openShopData();
    if (!failure.isEmpty())
        qFatal("the shop's data did not open: %s", qPrintable(failure));
    // The screenshots' shop: realistic data in place of an empty store.
    if (qEnvironmentVariableIsSet("KAVORLENT_DEMO_SHOP")
        && kavorlent::ProductRepository().getAll().isEmpty())
        kavorlent::test::fillDemoShop();
    // A shop whose every name holds markup and pictures pointing at the leak probe.
    if (qEnvironmentVariableIsSet("KAVORLENT_HOSTILE_SHOP")
        && kavorlent::ProductRepository().getAll().isEmpty()) {
        const int port = kavorlent::test::LeakProbe::instance()->port();
        kavorlent::test::fillDemoShop(
            QStringLiteral("<b>B</b><img src=\"http://127.0.0.1:%1/leak.png\"><img src=\"y.png\">")
                .arg(port));
        // One sale of this hour, so the invoice form offers its lines.
        const auto product
            = std::make_shared<kavorlent::Product>(kavorlent::ProductRepository().getAll().front());
        const auto line = kavorlent::saleLineFor(product, 1);
        kavorlent::SaleRecording::quickSale({ line }, line->price);
    }
    kavorlent::Translations::instance()->initialise();
}

void EndToEndSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    kavorlent::prepareEngine(*engine);
    kavorlent::Translations::instance()->addEngine(engine);
}
