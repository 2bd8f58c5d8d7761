// Linked into the Quick test runner: makes the shell tests' QML module available.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kavorlent_AppTestingPlugin)
