// Linked into the Quick test runner: makes the sales tests' QML module available.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kavorlent_SalesTestingPlugin)
