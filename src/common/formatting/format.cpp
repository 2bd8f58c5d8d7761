#include "format.h"

#include "money.h"
#include "numbertext.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    if (!std::isfinite(value))
        return invalidFigureText();
    return plainNumberText(value);
}

double Format::lineAmount(double price, double quantity) const
{
    return roundToCent(price * quantity);
}

QString Format::initialOf(const QString &name) const
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

} // namespace kavorlent
