#pragma once

#include <QString>

#include <stdexcept>

namespace kavorlent {

// Every failure of the store: opening, a refused or failed write, a damaged record.
// what() holds a message fit to show to the shopkeeper (UTF-8).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// A text held inside a field (profit history, picture) that is not of its format.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace kavorlent
