#include "startup.h"
#include "translations.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    // QApplication rather than QGuiApplication: charts and the print dialog need widgets.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    kavorlent::prepareApplication();

    const QString failure = kavorlent::openShopData();
    kavorlent::Translations::instance()->initialise();

    QQmlApplicationEngine engine;
    kavorlent::prepareEngine(engine);
    kavorlent::Translations::instance()->addEngine(&engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    if (failure.isEmpty()) {
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/qml/Main.qml")));
    } else {
        // Without its data the shop cannot work: say why instead of an empty window.
        engine.setInitialProperties({{QStringLiteral("errorText"), failure}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kavorlent/App/qml/StartupErrorWindow.qml")));
    }
    return app.exec();
}
