/*
 * Turns figures into short texts in a given language, such as 1234 into "1.2K". The sign is set
 * aside, the magnitude is divided by 1000 until its rounded form is below 1000, and that form is
 * joined to the name of the unit reached. The unit names, decimal point and separator of a
 * language sit together in one static table.
 */
#include "dashboardtexts.h"

#include "dashboardfigures.h"
#include "numbertext.h"

#include <array>
#include <cmath>

namespace kavorlent {

namespace {

struct CompactUnits {
    std::array<QString, 4> names; // thousand, million, billion, trillion
    QChar decimalPoint;
    QString separator;
};

const CompactUnits &unitsOf(const QString &language)
{
    static const CompactUnits english { { QStringLiteral("K"), QStringLiteral("M"),
                                            QStringLiteral("B"), QStringLiteral("T") },
        QLatin1Char('.'), QString() };
    static const CompactUnits french { { QStringLiteral("k"), QStringLiteral("M"),
                                           QStringLiteral("Md"), QStringLiteral("Bn") },
        QLatin1Char(','), QStringLiteral("\u00a0") };
    static const CompactUnits arabic { { QStringLiteral("ألف"), QStringLiteral("مليون"),
                                           QStringLiteral("مليار"), QStringLiteral("ترليون") },
        QLatin1Char('.'), QStringLiteral("\u00a0") };
    if (language == QLatin1String("fr"))
        return french;
    if (language == QLatin1String("ar"))
        return arabic;
    return english;
}

// Two significant digits below 10, whole numbers from 10 on; no trailing zeros.
QString roundedText(double value, QChar decimalPoint)
{
    const int decimals = value >= 10.0 ? 0 : (value >= 1.0 ? 1 : 2);
    QString text = QString::number(value, 'f', decimals);
    // The check keeps the zeros of whole numbers: without it "100" would be cut to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

} // namespace

QString compactNumberText(double value, const QString &language)
{
    if (!std::isfinite(value))
        return invalidFigureText();
    const CompactUnits &units = unitsOf(language);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    double magnitude = std::fabs(value);
    int unit = -1;
    // Rounding may carry into the next unit (999,999 reads 1M, not 1000K).
    while (unit < 3) {
        const double rounded = roundedText(magnitude, QLatin1Char('.')).toDouble();
        if (rounded < 1000.0)
            break;
        magnitude /= 1000.0;
        // Ends at 3, the last index of the names, so 5e15 reads "5000T".
        ++unit;
    }
    QString text = sign + roundedText(magnitude, units.decimalPoint);
    // A tiny negative such as -0.001 rounds to "0" with the sign still in front.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    if (unit >= 0)
        text += units.separator + units.names[size_t(unit)];
    return text;
}

QString DashboardTexts::percentText(double percent) const
{
    return kavorlent::percentText(percent);
}

} // namespace kavorlent
