#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace kavorlent {

// The PIN that unlocks the protected content, and the remembered "unlocked" flag.
// Only a salted PBKDF2 hash of the PIN is kept in the preferences; there is no PIN until the
// owner chooses one at the first unlock.
class PinLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool pinConfigured READ isPinConfigured NOTIFY pinConfiguredChanged)

public:
    enum ChoiceResult { PinChosen, NotFourDigits, PinsDiffer, NotSaved };
    Q_ENUM(ChoiceResult)
    // What became of an entered PIN. The right PIN whose unlocked flag could not be
    // stored is told apart from a wrong one, so the owner is not told to retype it.
    enum PinCheck { PinVerified, PinWrong, PinNotSaved };
    Q_ENUM(PinCheck)

    static constexpr int pinLength = 4;

    // Needs a parent so QML uses create() rather than making its own instance.
    explicit PinLock(QObject *parent)
        : QObject(parent)
    {
    }

    static PinLock *instance();
    static PinLock *create(QQmlEngine *, QJSEngine *);

    bool isPinConfigured() const;

    // The stored "app_pin_verified" flag; false when absent.
    Q_INVOKABLE bool readPinVerified() const;

    // True when `pin` is the configured PIN and the unlocked flag was stored. A wrong PIN
    // writes nothing; with no PIN configured nothing is accepted.
    Q_INVOKABLE bool verifyPin(const QString &pin);
    // The same check, telling a wrong PIN from an unlocked flag that could not be stored.
    Q_INVOKABLE kavorlent::PinLock::PinCheck checkPin(const QString &pin);

    // Sets the first PIN (four digits, typed twice) and unlocks. Refused once a PIN exists.
    Q_INVOKABLE kavorlent::PinLock::ChoiceResult choosePin(const QString &pin, const QString &repeat);

    // Clears the unlocked flag; false when the preferences could not be written.
    Q_INVOKABLE bool clearPinVerified();

    // Clears the unlocked flag and tells every gate on screen to lock again.
    Q_INVOKABLE void lockProtectedContent();

signals:
    void pinConfiguredChanged();
};

// The lock signal: true for 100 ms after each lock. Gates listen to `raised`, which fires at
// every lock, even a second one while the value is still true.
class ProtectedContentLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool value READ value NOTIFY valueChanged)

public:
    static constexpr int pulseMs = 100;

    // Needs a parent so QML uses create() rather than making its own instance.
    explicit ProtectedContentLock(QObject *parent);

    static ProtectedContentLock *instance();
    static ProtectedContentLock *create(QQmlEngine *, QJSEngine *);

    bool value() const { return m_value; }
    void raise();

signals:
    void valueChanged();
    void raised();

private:
    void setValue(bool value);

    bool m_value = false;
    QTimer m_pulse;
};

} // namespace kavorlent
