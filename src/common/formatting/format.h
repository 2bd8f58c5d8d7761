#pragma once

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// Text forms of numbers, amounts and dates for the views.
class Format : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString plainNumber(double value) const;
    // price x quantity rounded to the cent, as every shown line total is.
    Q_INVOKABLE double lineAmount(double price, double quantity) const;
};

} // namespace kavorlent
