#pragma once

#include <QString>

#include <stdexcept>

namespace kavorlent {

// Every failure of the store: opening, a refused or failed write, a damaged record.
// what() holds a message fit to show to the shopkeeper (UTF-8); kind() classifies
// the failure, so that it can be told apart without reading the text.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Full, // no room left on the disk (or in the file) for the change
        Duplicate, // another record holds the same value of a unique index
        Damaged, // the file's bytes are not what the store wrote
        AlreadyOpen, // the shop is open in this or another copy of the program
    };

    explicit StoreError(const QString &message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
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
