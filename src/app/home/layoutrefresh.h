#pragma once

#include <QObject>
#include <QQmlEngine>

#include <QQuickWindow>

namespace kavorlent {

// Qt Quick's layouts place their items by the mirroring in force at their last pass and
// do not run one when only the mirroring changes: a switch to or from Arabic would leave
// rows laid out the old way until something resized them. This asks every layout of a
// window, popups included, for a new pass.
class LayoutRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void relayout(QQuickWindow *window) const;
};

} // namespace kavorlent
