// Linked into the Quick test runner: makes the catalogue tests' QML module available.
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kavorlent_CatalogueTestingPlugin)
