#pragma once

#include "datetime.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kavorlent {

// Text forms of the worker, attendance and cashier pages. Dates use the default
// locale and local time.
namespace workertexts {

// "$" and two decimals: 12.5 gives "$12.50".
QString dollarText(double amount);
// Whole hours, ":", the minutes within the hour on two digits; hours are not
// wrapped into days (26 hours give "26:00").
QString durationText(qint64 microseconds);
// Hours with one decimal, no unit: 7.5 gives "7.5".
QString hoursText(double hours);
QString dateText(DateTime instant); // "Jan 31, 2024"
QString dateTimeText(DateTime instant); // "Jan 31, 2024 14:05"
QString timeText(DateTime instant); // "14:05"
QString longDateText(DateTime instant); // "Wednesday, January 31, 2024"

} // namespace workertexts

// The texts that the worker pages take from the current time.
class WorkerTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString todayLongDate() const;
    Q_INVOKABLE QString nowTime() const;
};

} // namespace kavorlent
