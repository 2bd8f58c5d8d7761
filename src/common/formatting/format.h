#pragma once

#include "money.h"
#include "shopbounds.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// Text forms of numbers, amounts and dates for the views.
class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The largest amount (price, rate, nissab) a shop takes; the views check against it.
    Q_PROPERTY(double maximumAmount READ maximumAmount CONSTANT)

public:
    using QObject::QObject;

    double maximumAmount() const { return kavorlent::maximumAmount; }

    // An amount's plain number text, to the cent; a NaN or an infinity read from a damaged
    // store shows as an error text.
    Q_INVOKABLE QString plainNumber(double value) const;
    // price x quantity rounded to the cent, as every shown line total is.
    Q_INVOKABLE double lineAmount(double price, qint64 quantity) const
    {
        return kavorlent::lineAmount(price, quantity);
    }
    // Whether a number is already a whole number of cents, as every money field requires.
    Q_INVOKABLE bool isWholeCents(double amount) const { return kavorlent::isWholeCents(amount); }
    // What a money field says under its typed text when the one reader of amounts refuses it
    // for a fault all fields share; empty for an amount, and for an empty or negative one.
    Q_INVOKABLE QString amountFault(const QString &text) const;
    // The same in English, for the pages shown in English in every language.
    Q_INVOKABLE QString amountFaultInEnglish(const QString &text) const;
    // The typed amount, or NaN when the text is not one (empty, negative, a fault).
    Q_INVOKABLE double typedAmount(const QString &text) const;
    // The change due on a typed amount received (0 received when it is not an amount):
    // received - total, in cents.
    Q_INVOKABLE double changeDue(const QString &receivedText, double total) const;
    // A name for a chart's labels, which Qt Charts reads as markup: escaped, it shows as it
    // stands.
    Q_INVOKABLE QString chartLabel(const QString &text) const { return text.toHtmlEscaped(); }
    // The first character of a name as the reader sees it (an emoji, or a letter with its
    // marks, stays whole); empty for an empty name.
    Q_INVOKABLE QString initialOf(const QString &name) const;
};

} // namespace kavorlent
