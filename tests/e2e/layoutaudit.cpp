/*
 * Measures a window by walking its tree of items and returns one line of text for each finding.
 * Edges of clips, popups and the window are compared in scene coordinates with a small tolerance.
 * Types are recognised by class name, since many of Qt Quick's item classes are private. Nothing
 * is kept between calls, so a result holds only for the moment it was taken, and transitions
 * should have ended before.
 */
#include "layoutaudit.h"

#include <QQmlContext>
#include <QQuickWindow>

#include <optional>

namespace kavorlent::test {

namespace {

// Half a pixel of rounding, and the antialiased edge of a glyph.
constexpr qreal tolerance = 1.5;

// An item without a QML context gets a fixed text in place of a URL. That text holds none of the
// path parts isProgramQml looks for, so such an item does not count as the program's own.
QString declaredIn(const QObject *item)
{
    const QQmlContext *context = qmlContext(item);
    return context ? context->baseUrl().toString() : QStringLiteral("(made in C++)");
}

bool isProgramQml(const QObject *item)
{
    const QString url = declaredIn(item);
    return url.contains(QLatin1String("/Kavorlent/")) && !url.contains(QLatin1String("/Tests/"))
        && !url.contains(QLatin1String("/EndToEnd/"));
}

// The window's own box, in scene coordinates, of the window that shows `root`.
std::optional<QRectF> windowBox(const QQuickItem *root)
{
    const QQuickWindow *window = root ? root->window() : nullptr;
    if (!window)
        return std::nullopt;
    return QRectF(0, 0, window->width(), window->height());
}

// Visits a parent before its children and goes on below hidden items too, so each visitor has to
// ask shown for itself.
template<typename Visit> void walkItems(QQuickItem *item, const Visit &visit)
{
    if (!item)
        return;
    visit(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        walkItems(child, visit);
}

// Everything the window shows, its popups' layer included: from the window's root item,
// whichever item of the window is given.
template<typename Visit> void walk(QQuickItem *item, const Visit &visit)
{
    if (item && item->window())
        item = item->window()->contentItem();
    walkItems(item, visit);
}

// Drawn: visible all the way up and not faded out.
bool shown(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    // isVisible already takes the parents into account, but opacity is each item's own value, so a
    // faded parent is found only by climbing.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->opacity() <= 0.01)
            return false;
    }
    return true;
}

QRectF sceneRect(const QQuickItem *item, const QRectF &local)
{
    return item->mapRectToScene(local);
}

QRectF sceneRect(const QQuickItem *item)
{
    return sceneRect(item, QRectF(0, 0, item->width(), item->height()));
}

QString where(const QRectF &rect)
{
    return QStringLiteral("at %1,%2 %3 x %4")
        .arg(qRound(rect.x()))
        .arg(qRound(rect.y()))
        .arg(qRound(rect.width()))
        .arg(qRound(rect.height()));
}

QString describe(const QQuickItem *item)
{
    QString url = declaredIn(item);
    // Keeps what follows the last slash. The text for items made in C++ has no slash: lastIndexOf
    // gives -1, and mid(0) keeps it whole.
    url = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(url, QString::fromLatin1(item->metaObject()->className()), item->objectName());
}

bool isFlickable(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}

// The directions in which a scrolling view moves its content.
bool scrollsSideways(const QQuickItem *flickable)
{
    return flickable->property("contentWidth").toReal() > flickable->width() + 0.5;
}

bool scrollsUpAndDown(const QQuickItem *flickable)
{
    return flickable->property("contentHeight").toReal() > flickable->height() + 0.5;
}

// Sides and ends are tested apart because a view may scroll one way and still cut the other. With
// the outer right edge at 800, letters that end at 801 pass and at 802 do not.
bool beyondSides(const QRectF &inner, const QRectF &outer)
{
    return inner.left() < outer.left() - tolerance || inner.right() > outer.right() + tolerance;
}

bool beyondEnds(const QRectF &inner, const QRectF &outer)
{
    return inner.top() < outer.top() - tolerance || inner.bottom() > outer.bottom() + tolerance;
}

} // namespace

// Less than 1 pixel in either direction counts as collapsed, so 300 x 0.5 is reported. A name that
// matches no shown item adds nothing, so an empty list does not prove that the item exists.
QStringList LayoutAudit::collapsed(QQuickItem *root, const QStringList &names) const
{
    QStringList found;
    walk(root, [&](QQuickItem *item) {
        const QString className = QString::fromLatin1(item->metaObject()->className());
        const bool chart = className.contains(QLatin1String("DeclarativeChart"));
        // A type declared in QML has a class name of its own type's name and a suffix.
        const QString typeName = className.section(QLatin1String("_QML"), 0, 0);
        if (!chart && !names.contains(item->objectName()) && !names.contains(typeName))
            return;
        if (!shown(item))
            return;
        if (item->width() < 1 || item->height() < 1)
            found << QStringLiteral("collapsed: %1 %2").arg(describe(item), where(sceneRect(item)));
    });
    return found;
}

// Holds each text against its own box, then every clipping parent, then the window. The first
// limit it breaks ends the test, so a text gives at most one finding.
QStringList LayoutAudit::cutTexts(QQuickItem *root) const
{
    QStringList found;
    const std::optional<QRectF> windowRect = windowBox(root);
    if (!windowRect)
        return found;
    walk(root, [&](QQuickItem *item) {
        if (!item->inherits("QQuickText") || !isProgramQml(item) || !shown(item))
            return;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty() || item->width() <= 0)
            return;
        // An elided text shows that more follows: that is what it should do when cut.
        if (item->property("truncated").toBool()
            && item->property("elide").toInt() != Qt::ElideNone)
            return;
        const QRectF local = item->boundingRect();
        const QRectF letters = sceneRect(item, local);
        auto report = [&](const QString &what) {
            found << QStringLiteral("cut text (%1): %2 \"%3\" %4")
                         .arg(what, describe(item), text.left(60), where(letters));
        };
        // Past its own box: drawn over what stands beside it, or cut by a clip.
        if (local.left() < -tolerance || local.right() > item->width() + tolerance) {
            report(QStringLiteral("wider than its box of %1").arg(qRound(item->width())));
            return;
        }
        // Once a scrolling view is passed on the way up, its direction stays excused for all outer
        // clips and the window. The view sets this before its own clip is tested: a list that
        // scrolls down may cut a line at its lower edge, but not at its side.
        bool sideways = false;
        bool upAndDown = false;
        for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
            if (isFlickable(at)) {
                sideways = sideways || scrollsSideways(at);
                upAndDown = upAndDown || scrollsUpAndDown(at);
            }
            if (!at->clip())
                continue;
            const QRectF box = sceneRect(at);
            // Scrolled wholly out of sight is not cut.
            if (!box.intersects(letters))
                return;
            if ((!sideways && beyondSides(letters, box))
                || (!upAndDown && beyondEnds(letters, box))) {
                report(QStringLiteral("cut by %1 %2").arg(describe(at), where(box)));
                return;
            }
        }
        // There is no test here for lying wholly outside, unlike at a clip, so a text entirely
        // past the edge is reported too.
        if ((!sideways && beyondSides(letters, *windowRect))
            || (!upAndDown && beyondEnds(letters, *windowRect)))
            report(QStringLiteral("past the window's edge"));
    });
    return found;
}

QStringList LayoutAudit::popupsOutside(QQuickItem *root) const
{
    QStringList found;
    const std::optional<QRectF> windowRect = windowBox(root);
    if (!windowRect)
        return found;
    walk(root, [&](QQuickItem *item) {
        if (!shown(item))
            return;
        // This is the item that draws a popup. Its QObject parent is the popup itself, whose
        // objectName goes into the finding.
        if (item->inherits("QQuickPopupItem")) {
            const QRectF box = sceneRect(item);
            if (box.width() > 0
                && (beyondSides(box, *windowRect) || beyondEnds(box, *windowRect))) {
                found << QStringLiteral("popup past the window: %1 (popup %2) %3")
                             .arg(describe(item),
                                 item->parent() ? item->parent()->objectName() : QString(),
                                 where(box));
            }
        }
        // implicitWidth is what the entry asks for: needing 182 with 160 given is reported,
        // needing 161 is within the tolerance.
        if (item->inherits("QQuickMenuItem") && item->implicitWidth() > item->width() + tolerance) {
            found << QStringLiteral("menu entry cut: \"%1\" needs %2, has %3")
                         .arg(item->property("text").toString())
                         .arg(qRound(item->implicitWidth()))
                         .arg(qRound(item->width()));
        }
    });
    return found;
}

QString LayoutAudit::picturesFolder() const
{
    return qEnvironmentVariable("KAVORLENT_SHOTS");
}

} // namespace kavorlent::test
