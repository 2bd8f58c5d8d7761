#include "pinlock.h"

#include "clock.h"
#include "commonlog.h"
#include "preferences.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPasswordDigestor>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>

namespace kavorlent {

namespace {

const QString verifiedKey = QStringLiteral("app_pin_verified");
const QString hashKey = QStringLiteral("app_pin_hash");
const QString failuresKey = QStringLiteral("app_pin_failures");
const QString failedAtKey = QStringLiteral("app_pin_failed_at");
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
// A stored count beyond this would freeze the window for minutes at each check.
constexpr int mostIterations = 1000000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

QByteArray derive(const QString &pin, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, pin.toUtf8(), salt, rounds, keyBytes);
}

// Compares every byte whatever the first difference, so timing tells nothing of the PIN.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

struct StoredHash {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<QByteArray> strictBase64(const QString &text)
{
    auto decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The stored hash, stored as scheme:iterations:salt:hash (salt and hash in Base64); none
// when it is absent or not of that form, which counts as no PIN at all.
std::optional<StoredHash> readStoredHash(const QSettings &settings)
{
    const QStringList parts = settings.value(hashKey).toString().split(u':');
    if (parts.size() != 4 || parts[0] != scheme)
        return std::nullopt;
    bool roundsOk = false;
    StoredHash stored;
    stored.rounds = parts[1].toInt(&roundsOk);
    const std::optional<QByteArray> salt = strictBase64(parts[2]);
    const std::optional<QByteArray> key = strictBase64(parts[3]);
    if (!roundsOk || stored.rounds <= 0 || stored.rounds > mostIterations || !salt
        || salt->size() < 8 || !key || key->size() != keyBytes)
        return std::nullopt;
    stored.salt = *salt;
    stored.key = *key;
    return stored;
}

bool writeVerified(bool verified)
{
    if (savePreference(verifiedKey, verified))
        return true;
    qCWarning(lcCommon) << "could not write" << verifiedKey << "to" << preferences()->fileName();
    return false;
}

} // namespace

PinLock *PinLock::instance()
{
    static QPointer<PinLock> lock;
    if (!lock)
        lock = new PinLock(QCoreApplication::instance());
    return lock;
}

PinLock *PinLock::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

int PinLock::waitAfterFailures(int failures)
{
    if (failures < freeAttempts)
        return 0;
    const int beyond = failures - freeAttempts;
    if (beyond >= 7) // 30 s doubled seven times is past the longest wait
        return longestWaitSeconds;
    return std::min(firstWaitSeconds << beyond, longestWaitSeconds);
}

bool PinLock::isPinConfigured() const
{
    return readStoredHash(*preferences()).has_value();
}

bool PinLock::readPinVerified() const
{
    if (m_lockedForRun)
        return false;
    auto settings = preferences();
    // The flag alone, written by hand, does not unlock: a PIN must stand behind it.
    return readStoredHash(*settings) && settings->value(verifiedKey, false).toBool();
}

QString PinLock::waitText(int seconds)
{
    if (seconds < 60)
        return tr("Too many wrong PINs. Try again in %1 s.").arg(seconds);
    return tr("Too many wrong PINs. Try again in %1 min.").arg((qint64(seconds) + 59) / 60);
}

int PinLock::secondsToWait() const
{
    auto settings = preferences();
    bool countOk = false;
    const int wait = waitAfterFailures(settings->value(failuresKey).toInt(&countOk));
    if (!countOk || wait == 0)
        return 0;
    bool timeOk = false;
    const qint64 failedAt = settings->value(failedAtKey).toLongLong(&timeOk);
    if (!timeOk)
        return 0;
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    if (failedAt > now) {
        // A miss dated ahead (a clock set back since, or a time written by hand): the wait
        // counts from now, so it never lasts more than its own length. Kept in the shared
        // handles even when the file cannot take it, so it holds for this run at least.
        settings->setValue(failedAtKey, now);
        settings->sync();
        return wait;
    }
    const qint64 leftMs = qint64(wait) * 1000 - (now - failedAt);
    return leftMs > 0 ? int((leftMs + 999) / 1000) : 0;
}

void PinLock::recordWrongPin()
{
    auto settings = preferences();
    const int failures = std::max(0, settings->value(failuresKey).toInt());
    settings->setValue(failuresKey, failures < INT_MAX ? failures + 1 : INT_MAX);
    settings->setValue(failedAtKey, Clock::now().toMSecsSinceEpoch());
    settings->sync();
    // Left in the shared handles when unsaved, so the wait still holds for this run; the
    // right PIN cannot be saved then either.
    if (settings->status() != QSettings::NoError)
        qCWarning(lcCommon) << "could not record a wrong PIN in" << settings->fileName();
}

void PinLock::forgetWrongPins()
{
    auto settings = preferences();
    if (!settings->contains(failuresKey) && !settings->contains(failedAtKey))
        return;
    settings->remove(failuresKey);
    settings->remove(failedAtKey);
    settings->sync();
}

bool PinLock::verifyPin(const QString &pin)
{
    return checkPin(pin) == PinVerified;
}

PinLock::PinCheck PinLock::checkPin(const QString &pin)
{
    const std::optional<StoredHash> stored = readStoredHash(*preferences());
    if (!stored)
        return PinWrong;
    // Not even looked at: guessing goes no faster by typing during the wait.
    if (secondsToWait() > 0)
        return PinWaiting;
    if (!sameBytes(derive(pin, stored->salt, stored->rounds), stored->key)) {
        recordWrongPin();
        return PinWrong;
    }
    if (!writeVerified(true))
        return PinNotSaved;
    forgetWrongPins();
    m_lockedForRun = false;
    return PinVerified;
}

PinLock::ChoiceResult PinLock::choosePin(const QString &pin, const QString &repeat)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (isPinConfigured())
        return NotSaved;
    if (!fourDigits.match(pin).hasMatch())
        return NotFourDigits;
    if (pin != repeat)
        return PinsDiffer;

    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(
        reinterpret_cast<quint32 *>(salt.data()), saltBytes / sizeof(quint32));
    const QString stored = scheme + u':' + QString::number(iterations) + u':'
        + QString::fromLatin1(salt.toBase64()) + u':'
        + QString::fromLatin1(derive(pin, salt, iterations).toBase64());
    auto settings = preferences();
    const QVariant hashBefore = settings->value(hashKey);
    const QVariant verifiedBefore = settings->value(verifiedKey);
    settings->setValue(hashKey, stored);
    settings->setValue(verifiedKey, true);
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        qCWarning(lcCommon) << "could not store the new PIN in" << settings->fileName();
        // Handles share unsaved values: a PIN the file does not hold must not count.
        if (hashBefore.isValid())
            settings->setValue(hashKey, hashBefore);
        else
            settings->remove(hashKey);
        if (verifiedBefore.isValid())
            settings->setValue(verifiedKey, verifiedBefore);
        else
            settings->remove(verifiedKey);
        return NotSaved;
    }
    // A new PIN starts without misses, whatever the one it replaces had.
    forgetWrongPins();
    m_lockedForRun = false;
    emit pinConfiguredChanged();
    return PinChosen;
}

bool PinLock::clearPinVerified()
{
    if (writeVerified(false))
        return true;
    // The file may still say unlocked: no gate made later in this run may believe it.
    m_lockedForRun = true;
    return false;
}

bool PinLock::lockProtectedContent()
{
    // A failed write still hides what is on screen now and everything shown later.
    const bool saved = clearPinVerified();
    ProtectedContentLock::instance()->raise();
    return saved;
}

ProtectedContentLock::ProtectedContentLock(QObject *parent)
    : QObject(parent)
{
    m_pulse.setSingleShot(true);
    m_pulse.setInterval(pulseMs);
    connect(&m_pulse, &QTimer::timeout, this, [this] { setValue(false); });
}

ProtectedContentLock *ProtectedContentLock::instance()
{
    static QPointer<ProtectedContentLock> lock;
    if (!lock)
        lock = new ProtectedContentLock(QCoreApplication::instance());
    return lock;
}

ProtectedContentLock *ProtectedContentLock::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ProtectedContentLock::raise()
{
    setValue(true);
    emit raised();
    m_pulse.start();
}

void ProtectedContentLock::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace kavorlent
