#include "stackedpopupwheel.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

namespace kavorlent {

namespace {

// The children in the order they are drawn, the top-most last.
QList<QQuickItem *> drawingOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
        [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

QQuickItem *overlayOf(const QQuickWindow *window)
{
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

bool contains(const QQuickItem *item, QPointF scenePoint)
{
    return item->contains(item->mapFromScene(scenePoint));
}

// The flickables under the point in `item`'s tree, the top-most and innermost first.
void flickablesAt(QQuickItem *item, QPointF scenePoint, QList<QQuickItem *> &found)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    const bool inside = contains(item, scenePoint);
    if (item->clip() && !inside)
        return;
    const QList<QQuickItem *> children = drawingOrder(item);
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        flickablesAt(*child, scenePoint, found);
    if (inside && item->inherits("QQuickFlickable"))
        found.append(item);
}

// The open popup the wheel turn lands in, when the overlay would wrongly swallow it: a
// modal popup lies under it. Null when the turn is the overlay's to handle.
QQuickItem *strandedPopupAt(const QQuickWindow *window, QPointF scenePoint)
{
    const QQuickItem *overlay = overlayOf(window);
    if (!overlay || !overlay->isVisible())
        return nullptr;
    QQuickItem *target = nullptr;
    const QList<QQuickItem *> items = drawingOrder(overlay);
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        const QObject *popup = (*item)->parent();
        if (!(*item)->isVisible() || !popup || !popup->inherits("QQuickPopup"))
            continue;
        const bool modal = popup->property("modal").toBool();
        if (!target) {
            if (contains(*item, scenePoint))
                target = *item;
            else if (modal)
                return nullptr; // outside a modal popup: the overlay blocks the turn
        } else if (modal) {
            return target;
        }
    }
    return nullptr;
}

} // namespace

bool StackedPopupWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPointF scenePoint = wheel->scenePosition();
    QQuickItem *popup = strandedPopupAt(window, scenePoint);
    if (!popup)
        return false;

    QList<QQuickItem *> targets;
    flickablesAt(popup, scenePoint, targets);
    for (QQuickItem *target : std::as_const(targets)) {
        QWheelEvent turn(target->mapFromScene(scenePoint), wheel->globalPosition(),
            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
            wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        turn.setTimestamp(wheel->timestamp());
        turn.setAccepted(false);
        QCoreApplication::sendEvent(target, &turn);
        // A list already at its end leaves the turn to the list around it.
        if (turn.isAccepted())
            break;
    }
    // Whatever lies under the popup is not the turn's to move.
    wheel->accept();
    return true;
}

} // namespace kavorlent
