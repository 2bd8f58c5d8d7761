#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

class QTcpServer;

namespace kavorlent::test {

// Finds the text items that would read their text as markup. A text element declared in
// the program's own QML must be plain whatever it shows today; a text inside Qt's own
// controls (a button's label, a tooltip of the style) must at least not hold markup now.
class TextAudit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // One line per offending text under `root` (its popups too when it is the window's
    // content item): where it was declared, its kind and its text.
    Q_INVOKABLE QStringList markupTexts(QQuickItem *root) const;
    // The texts under `root` that hold `part`, visible or not.
    Q_INVOKABLE QStringList textsHolding(QQuickItem *root, const QString &part) const;
};

// Finds the objects that are not items (menus, file dialogs) under an item, through both
// the items and their own objects, delegates included.
class ObjectFinder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Every object under `root` whose class is or derives from `className` (QQuickMenu ...).
    Q_INVOKABLE QVariantList all(QObject *root, const QString &className) const;
};

// A local address that names in the store point their pictures at: any fetch of it is a
// text read as markup.
class LeakProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LeakProbe *create(QQmlEngine *, QJSEngine *);
    static LeakProbe *instance();

    int port() const;
    // Connections made to the probe so far.
    Q_INVOKABLE int connections() const { return m_connections; }

private:
    explicit LeakProbe(QObject *parent = nullptr);
    QTcpServer *m_server;
    int m_connections = 0;
};

} // namespace kavorlent::test
