#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kavorlent {

// The compact number form of a language ("1.2K", "1,2 k", "1.2 ألف"): two
// significant digits below 10 of a unit, whole units above; "ar", "fr", else English.
QString compactNumberText(double value, const QString &language);

// Texts of the dashboard for its views.
class DashboardTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString compactNumber(double value, const QString &language) const
    {
        return compactNumberText(value, language);
    }
    // The percentage of a stat card's chip, without its sign.
    Q_INVOKABLE QString percentText(double percent) const;
};

} // namespace kavorlent
