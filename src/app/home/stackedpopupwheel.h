#pragma once

#include <QObject>

namespace kavorlent {

// Qt Quick Controls 6.4 hands a wheel turn over an open popup to every modal popup under
// it, which swallows it: a list in a popup opened over a modal dialog never scrolls. Set
// on the application (ahead of every window's own filters), this gives such a turn to the
// lists under the pointer in the popup it lands in, innermost first, and to nothing under
// that popup. Other wheel turns pass untouched.
class StackedPopupWheel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kavorlent
