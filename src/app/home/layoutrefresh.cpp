#include "layoutrefresh.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace kavorlent {

namespace {

void polishLayouts(QQuickItem *item)
{
    // A layout's pass reads the mirroring afresh.
    if (item->inherits("QQuickLayout"))
        item->polish();
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        polishLayouts(child);
}

} // namespace

void LayoutRefresh::relayout(QQuickWindow *window) const
{
    if (window)
        polishLayouts(window->contentItem());
}

} // namespace kavorlent
