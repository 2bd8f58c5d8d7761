#include "quicksetup.h"

#include "startup.h"

#include <QCoreApplication>
#include <QQmlEngine>

void QuickSetup::applicationAvailable()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    kavorlent::prepareApplication();
}

void QuickSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    kavorlent::prepareEngine(*engine);
}
