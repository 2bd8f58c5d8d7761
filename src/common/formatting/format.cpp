#include "format.h"

#include "numbertext.h"

#include <QTextBoundaryFinder>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    return moneyText(value);
}

QString Format::initialOf(const QString &name) const
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

double Format::changeDue(const QString &receivedText, double total) const
{
    const AmountReading received = readTypedAmount(receivedText);
    return subtractMoney(received.outcome == TypedAmount::Amount ? received.amount : 0.0, total);
}

} // namespace kavorlent
