/*
 * Offers the shared number and money functions to QML. Typed texts all go through readTypedAmount,
 * so the fault shown, the value and the change due agree on what counts as an amount.
 */
#include "format.h"

#include "numbertext.h"

#include <QTextBoundaryFinder>

#include <limits>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    return moneyText(value);
}

QString Format::initialOf(const QString &name) const
{
    // An empty name has no next boundary and yields -1, hence the test for end > 0.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

QString Format::amountFault(const QString &text) const
{
    return typedAmountFaultText(readTypedAmount(text).outcome);
}

QString Format::amountFaultInEnglish(const QString &text) const
{
    return typedAmountFaultText(readTypedAmount(text).outcome, FaultWording::English);
}

double Format::typedAmount(const QString &text) const
{
    const AmountReading reading = readTypedAmount(text);
    // 0 is a valid amount, so NaN marks the refusal; callers must test with isNaN, as NaN equals
    // nothing.
    return reading.outcome == TypedAmount::Amount ? reading.amount
                                                  : std::numeric_limits<double>::quiet_NaN();
}

double Format::changeDue(const QString &receivedText, double total) const
{
    const AmountReading received = readTypedAmount(receivedText);
    return subtractMoney(received.outcome == TypedAmount::Amount ? received.amount : 0.0, total);
}

} // namespace kavorlent
