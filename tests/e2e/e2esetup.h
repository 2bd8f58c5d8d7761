#pragma once

#include <QObject>

class QQmlEngine;

// Starts the program as main() does, on the temporary home that run-isolated made:
// the store "default" in its Documents folder, the saved or device language, the
// modules and fonts. A second run on the same home is a restart of the program.
class EndToEndSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
};
