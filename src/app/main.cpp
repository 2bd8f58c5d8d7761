#include "startup.h"

#include <QApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    kavorlent::prepareProcess();
    // QApplication rather than QGuiApplication: charts and the print dialog need widgets.
    QApplication app(argc, argv);
    kavorlent::prepareApplication();

    int status = 0;
    {
        QQmlApplicationEngine engine;
        kavorlent::startProgram(engine);
        status = app.exec();
    }
    // The window is closed and its views are gone: the shop is released at once, so that
    // it can be opened again right away.
    kavorlent::endProgram();
    return status;
}
