#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

namespace kavorlent::test {

// Measures what the window shows, as a shopkeeper would see it: elements that collapsed to
// nothing, texts cut without an ellipsis, popups past the window's edge. Each finding is one
// line naming the element, where it was declared and its place in the window.
class LayoutAudit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Shown items under `root` (popups included when it is the window's content item) that
    // are chart views, or whose objectName or QML type is in `names`, and have no width or
    // no height.
    Q_INVOKABLE QStringList collapsed(QQuickItem *root, const QStringList &names) const;
    // Shown texts of the program's own views whose letters reach past their own box, a
    // clipping element around them or the window, without an ellipsis. Scrolling views cut
    // their content in the direction they scroll: that is not a fault.
    Q_INVOKABLE QStringList cutTexts(QQuickItem *root) const;
    // Open popups and menus that reach past the window, and menu entries wider than their
    // menu (cut by it).
    Q_INVOKABLE QStringList popupsOutside(QQuickItem *root) const;
    // Where the pictures of a failing run go ($KAVORLENT_SHOTS), or "" for nowhere.
    Q_INVOKABLE QString picturesFolder() const;
};

} // namespace kavorlent::test
