#pragma once

#include <QObject>

class QQmlEngine;

// Gives every Quick test the program's modules, style, fonts and an open store, on the temporary
// home that run-isolated prepared.
class QuickSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
};
