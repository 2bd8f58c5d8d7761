#include "startup.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kavorlent_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kavorlent_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Kavorlent_SalesPlugin)
Q_IMPORT_QML_PLUGIN(Kavorlent_BackofficePlugin)
Q_IMPORT_QML_PLUGIN(Kavorlent_AppPlugin)

Q_LOGGING_CATEGORY(lcStartup, "kavorlent.startup")

namespace kavorlent {

void prepareApplication()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.woff2")}, QDir::Files);
    while (fonts.hasNext()) {
        const QString file = fonts.next();
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcStartup) << "could not load font" << file;
    }
}

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral(":/qt/qml"));
}

} // namespace kavorlent
