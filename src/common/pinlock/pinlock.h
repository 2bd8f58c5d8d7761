#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace kavorlent {

// The PIN that unlocks the protected content, and the remembered "unlocked" flag.
// Only a salted PBKDF2 hash of the PIN is kept in the preferences; there is no PIN until the
// owner chooses one at the first unlock, and a stored hash that is not readable counts as none.
// After a few wrong PINs in a row each further try waits, longer at each miss; the count and
// the time of the last miss are kept in the preferences, so a restart does not clear them.
class PinLock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool pinConfigured READ isPinConfigured NOTIFY pinConfiguredChanged)

public:
    enum ChoiceResult { PinChosen, NotFourDigits, PinsDiffer, NotSaved };
    Q_ENUM(ChoiceResult)
    // What became of an entered PIN. The right PIN whose unlocked flag could not be
    // stored is told apart from a wrong one, so the owner is not told to retype it.
    // A PIN typed while a wait runs is not looked at (PinWaiting).
    enum PinCheck { PinVerified, PinWrong, PinNotSaved, PinWaiting };
    Q_ENUM(PinCheck)

    static constexpr int pinLength = 4;
    // Wrong PINs in a row that cost nothing; each one beyond waits firstWaitSeconds, doubled
    // at every further miss up to longestWaitSeconds.
    static constexpr int freeAttempts = 3;
    static constexpr int firstWaitSeconds = 30;
    static constexpr int longestWaitSeconds = 3600;

    // The wait after this many wrong PINs in a row.
    static int waitAfterFailures(int failures);

    // What the PIN dialog says while a wait of `seconds` runs, in the current language: the
    // seconds under a minute ("28 s"), else the minutes rounded up ("32 min" for 1919 s), so
    // it never tells less than the wait.
    Q_INVOKABLE static QString waitText(int seconds);

    // Needs a parent so QML uses create() rather than making its own instance.
    explicit PinLock(QObject *parent)
        : QObject(parent)
    {
    }

    static PinLock *instance();
    static PinLock *create(QQmlEngine *, QJSEngine *);

    bool isPinConfigured() const;

    // The stored "app_pin_verified" flag; false when absent, when no readable PIN hash is
    // stored beside it, and for the rest of the run after a lock that could not be saved.
    Q_INVOKABLE bool readPinVerified() const;

    // Whole seconds (rounded up) before the next PIN is looked at; 0 when one may be tried.
    // Never more than the wait itself counted from now, whatever the clock did since the miss.
    Q_INVOKABLE int secondsToWait() const;

    // True when `pin` is the configured PIN and the unlocked flag was stored. A wrong PIN
    // writes nothing; with no PIN configured nothing is accepted.
    Q_INVOKABLE bool verifyPin(const QString &pin);
    // The same check, telling a wrong PIN from an unlocked flag that could not be stored.
    Q_INVOKABLE kavorlent::PinLock::PinCheck checkPin(const QString &pin);

    // Sets the first PIN (four digits, typed twice) and unlocks. Refused once a PIN exists.
    Q_INVOKABLE kavorlent::PinLock::ChoiceResult choosePin(
        const QString &pin, const QString &repeat);

    // Clears the unlocked flag; false when the preferences could not be written, and then
    // the content stays locked for the rest of the run whatever the file holds.
    Q_INVOKABLE bool clearPinVerified();

    // Clears the unlocked flag and tells every gate on screen to lock again. False when the
    // lock could not be saved: it then holds only until the program closes.
    Q_INVOKABLE bool lockProtectedContent();

signals:
    void pinConfiguredChanged();

private:
    void recordWrongPin();
    void forgetWrongPins();

    // Set when a lock could not be saved; only the right PIN, saved, lifts it.
    bool m_lockedForRun = false;
};

// The lock signal: true for 100 ms after each lock. Gates listen to `raised`, which fires at
// every lock, even a second one while the value is still true.
class ProtectedContentLock : public QObject {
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
