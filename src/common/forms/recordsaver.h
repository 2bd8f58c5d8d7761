#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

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

private:
    SaveOutcome finish(SaveOutcome outcome, const QString &message);

    QString m_lastError;
};

} // namespace kavorlent
