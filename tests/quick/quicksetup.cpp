#include "quicksetup.h"

#include "startup.h"

#include "testhome.h"

#include <QCoreApplication>
#include <QQmlEngine>

void QuickSetup::applicationAvailable()
{
    kavorlent::prepareApplication();
    // The pages read and write the store as in the program: opened and seeded in the
    // temporary Documents folder that run-isolated prepared.
    kavorlent::test::temporaryHome();
    const QString error = kavorlent::openShopData();
    if (!error.isEmpty())
        qFatal("cannot open the test store: %s", qPrintable(error));
}

void QuickSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    kavorlent::prepareEngine(*engine);
}
