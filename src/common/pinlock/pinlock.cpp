#include "pinlock.h"

#include "preferences.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPasswordDigestor>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcPinLock, "kavorlent.pinlock")

namespace kavorlent {

namespace {

const QString verifiedKey = QStringLiteral("app_pin_verified");
const QString hashKey = QStringLiteral("app_pin_hash");
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

QByteArray derive(const QString &pin, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt,
                                              rounds, keyBytes);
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

bool writeVerified(bool verified)
{
    auto settings = preferences();
    const QVariant before = settings->value(verifiedKey);
    settings->setValue(verifiedKey, verified);
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        qCWarning(lcPinLock) << "could not write" << verifiedKey << "to" << settings->fileName();
        // Handles share unsaved values: put back the one the file still holds.
        if (before.isValid())
            settings->setValue(verifiedKey, before);
        else
            settings->remove(verifiedKey);
        return false;
    }
    return true;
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

bool PinLock::isPinConfigured() const
{
    return preferences()->contains(hashKey);
}

bool PinLock::readPinVerified() const
{
    return preferences()->value(verifiedKey, false).toBool();
}

bool PinLock::verifyPin(const QString &pin)
{
    return checkPin(pin) == PinVerified;
}

PinLock::PinCheck PinLock::checkPin(const QString &pin)
{
    // Stored as scheme:iterations:salt:hash, salt and hash in Base64.
    const QStringList parts = preferences()->value(hashKey).toString().split(u':');
    if (parts.size() != 4 || parts[0] != scheme) {
        if (!parts.isEmpty() && !parts[0].isEmpty())
            qCWarning(lcPinLock) << "the stored PIN hash is not readable; remove" << hashKey
                                 << "from the preferences to choose a new PIN";
        return PinWrong;
    }
    bool roundsOk = false;
    const int rounds = parts[1].toInt(&roundsOk);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (!roundsOk || rounds <= 0 || salt.isEmpty() || expected.isEmpty())
        return PinWrong;
    if (!sameBytes(derive(pin, salt, rounds), expected))
        return PinWrong;
    return writeVerified(true) ? PinVerified : PinNotSaved;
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
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / sizeof(quint32));
    const QString stored = scheme + u':' + QString::number(iterations) + u':'
                           + QString::fromLatin1(salt.toBase64()) + u':'
                           + QString::fromLatin1(derive(pin, salt, iterations).toBase64());
    auto settings = preferences();
    const QVariant verifiedBefore = settings->value(verifiedKey);
    settings->setValue(hashKey, stored);
    settings->setValue(verifiedKey, true);
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        qCWarning(lcPinLock) << "could not store the new PIN in" << settings->fileName();
        // Handles share unsaved values: a PIN the file does not hold must not count.
        settings->remove(hashKey);
        if (verifiedBefore.isValid())
            settings->setValue(verifiedKey, verifiedBefore);
        else
            settings->remove(verifiedKey);
        return NotSaved;
    }
    emit pinConfiguredChanged();
    return PinChosen;
}

bool PinLock::clearPinVerified()
{
    return writeVerified(false);
}

void PinLock::lockProtectedContent()
{
    // A failed write still hides what is on screen now; it is reported in the log.
    clearPinVerified();
    ProtectedContentLock::instance()->raise();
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
