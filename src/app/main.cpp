#include "startup.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    // QApplication rather than QGuiApplication: charts and the print dialog need widgets.
    QApplication app(argc, argv);
    kavorlent::prepareApplication();

    QQmlApplicationEngine engine;
    kavorlent::startProgram(engine);
    return app.exec();
}
