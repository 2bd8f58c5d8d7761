#pragma once

#include "appdatabase.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <exception>
#include <optional>

namespace kavorlent {

// What the forms and holders that save a record have in common: the outcome of a save, and the
// store's message when it refused one.
class RecordSaver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("RecordSaver is the base of the forms that save a record.")
    // Why the last save was not stored; empty after one that was, or that the form
    // refused itself (its fields say why).
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    enum SaveOutcome {
        Saved,
        NotSaved,
    };
    Q_ENUM(SaveOutcome)

    using QObject::QObject;

    QString lastError() const { return m_lastError; }

signals:
    void lastErrorChanged();

protected:
    SaveOutcome saved() { return finish(Saved, QString()); }
    SaveOutcome notSaved(const QString &message = QString()) { return finish(NotSaved, message); }

    // Overwrites `held` (a list row's record, which the form edits) with the record as
    // stored now, read by its id: an edit form shows and changes what the store holds, never
    // what the row read before a later save. False, with lastError saying why, when the
    // read fails or the record is no longer stored.
    template<class R> bool readStoredInto(R &held)
    {
        std::optional<R> stored;
        try {
            stored = appDatabase().collection<R>().get(held.id.value());
        } catch (const std::exception &error) {
            notSaved(QString::fromUtf8(error.what()));
            return false;
        }
        if (!stored) {
            notSaved(QStringLiteral("This record is no longer in the store."));
            return false;
        }
        held = std::move(*stored);
        return true;
    }

private:
    SaveOutcome finish(SaveOutcome outcome, const QString &message);

    QString m_lastError;
};

} // namespace kavorlent
