/*
 * Inspects a live Qt Quick scene for QML tests. The text searches share walk(), which follows
 * visual children only, while ObjectFinder also follows QObject ownership to reach objects that
 * are not items. LeakProbe comes at the same question from the network side: it listens on the
 * loopback interface and counts each connection, so a picture fetched by rendered markup leaves a
 * trace.
 */
#include "textaudit.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>

#include <functional>

namespace kavorlent::test {

namespace {

// The base URL of an item's QML context is the file that declared it; an item without a context
// gets a marker that isProgramQml() does not match.
QString declaredIn(const QObject *item)
{
    const QQmlContext *context = qmlContext(item);
    return context ? context->baseUrl().toString() : QStringLiteral("(made in C++)");
}

bool isProgramQml(const QString &url)
{
    return url.contains(QLatin1String("/Kavorlent/"));
}

// What a text of that format would do with this text.
bool readsAsMarkup(int format, const QString &text)
{
    // Plain never reads markup and automatic depends on the content; the remaining formats
    // interpret whatever they are given, hence the final true.
    if (format == Qt::PlainText)
        return false;
    if (format == Qt::AutoText)
        return Qt::mightBeRichText(text);
    return true;
}

// Visits the parent before its children. Popups are found only if their items hang visually below
// the start item.
template<typename Visit> void walk(QQuickItem *item, const Visit &visit)
{
    if (!item)
        return;
    visit(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        walk(child, visit);
}

} // namespace

QStringList TextAudit::markupTexts(QQuickItem *root) const
{
    QStringList found;
    walk(root, [&](QQuickItem *item) {
        // Text and TextEdit (Label and TextArea included) are the items that read markup.
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextEdit"))
            return;
        const int format = item->property("textFormat").toInt();
        const QString text = item->property("text").toString();
        const QString url = declaredIn(item);
        // With automatic format, "Hello" is reported if declared in the program's QML but passes
        // inside a Qt control, where only something like "<b>Hello</b>" offends.
        const bool offends
            = isProgramQml(url) ? format != Qt::PlainText : readsAsMarkup(format, text);
        if (offends) {
            found << QStringLiteral("%1 %2 (%3): \"%4\"")
                         .arg(url, QString::fromLatin1(item->metaObject()->className()),
                             item->objectName(), text.left(80));
        }
    });
    return found;
}

QStringList TextAudit::textsHolding(QQuickItem *root, const QString &part) const
{
    QStringList found;
    walk(root, [&](QQuickItem *item) {
        // An item without a text property yields an empty string, so it matches only when `part`
        // is empty.
        const QString text = item->property("text").toString();
        if (text.contains(part))
            found << text;
    });
    return found;
}

QVariantList ObjectFinder::all(QObject *root, const QString &className) const
{
    QVariantList found;
    // An item is often both a QObject child and a visual child of the same parent; without this
    // set it would be listed twice.
    QSet<QObject *> seen;
    const QByteArray wanted = className.toLatin1();
    std::function<void(QObject *)> visit = [&](QObject *object) {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        if (object->inherits(wanted.constData()))
            found << QVariant::fromValue(object);
        const auto children = object->children();
        for (QObject *child : children)
            visit(child);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            const auto items = item->childItems();
            for (QQuickItem *child : items)
                visit(child);
        }
    };
    visit(root);
    return found;
}

LeakProbe::LeakProbe(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() then reports.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained until it
        // returns null.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            ++m_connections;
            socket->close();
            socket->deleteLater();
        }
    });
}

LeakProbe *LeakProbe::instance()
{
    // Owned by the application object, which must therefore exist before the first call.
    static LeakProbe *probe = new LeakProbe(qApp);
    return probe;
}

LeakProbe *LeakProbe::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take ownership of the singleton and delete it along with
    // itself, leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

int LeakProbe::port() const
{
    return m_server->serverPort();
}

} // namespace kavorlent::test
