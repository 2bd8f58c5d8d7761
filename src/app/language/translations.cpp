/*
 * Picks the interface language, loads its texts and brings the program over to it. Both the start
 * and a later change go through use(), which swaps the translator, the layout direction and the
 * engines' texts; only setAppLocale also saves the choice. The one instance belongs to the
 * application, which must therefore exist before the first call.
 */
#include "translations.h"

#include "applog.h"
#include "preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace kavorlent {
namespace {

const QString kLocaleKey = QStringLiteral("locale");

QString languageCode(const QString &tag)
{
    // Keeps the part before the first underscore or hyphen: "fr_CA" and "fr-CA" both give "fr".
    return tag.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
}

} // namespace

Translations::~Translations()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::removeTranslator(&m_translator);
}

Translations *Translations::instance()
{
    // Owned by the application, so it is gone before Qt itself is.
    static QPointer<Translations> translations;
    // The pointer turns null when the application deletes the object, so a later call builds a new
    // one.
    if (!translations) {
        translations = new Translations;
        translations->setParent(QCoreApplication::instance());
    }
    return translations;
}

Translations *Translations::create(QQmlEngine *engine, QJSEngine *)
{
    // Without this the QML engine could take ownership and delete an object that C++ still uses.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    instance()->addEngine(engine);
    return instance();
}

QStringList Translations::supportedLanguages()
{
    return { QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("fr") };
}

QString Translations::startLanguage(const QString &saved, const QLocale &device)
{
    // The device's language is looked at only when nothing is saved.
    const QString wanted
        = saved.isEmpty() ? QLocale::languageToCode(device.language()) : languageCode(saved);
    for (const QString &language : supportedLanguages()) {
        if (language == wanted)
            return language;
    }
    return QStringLiteral("ar");
}

QString Translations::translationFile(const QString &language)
{
    QString file = language;
    file.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral(":/assets/translations/") + file + QStringLiteral(".json");
}

void Translations::initialise(const QLocale &device)
{
    const QString saved = preferences()->value(kLocaleKey).toString();
    // Calls use() directly, so a language taken from the device is not written to the preferences.
    use(startLanguage(saved, device));
}

void Translations::toggleLanguage()
{
    if (m_language == QLatin1String("ar"))
        setAppLocale(QStringLiteral("en"));
    else if (m_language == QLatin1String("en"))
        setAppLocale(QStringLiteral("fr"));
    else
        setAppLocale(QStringLiteral("ar"));
}

void Translations::setAppLocale(const QString &language)
{
    if (!supportedLanguages().contains(language)) {
        qCWarning(lcApp) << "unsupported language" << language;
        return;
    }
    // m_language is "en" before anything is loaded, so the name alone does not prove that its
    // texts are in place.
    if (language == m_language && m_installed)
        return;
    use(language);
    if (!savePreferenceIfChanged(kLocaleKey, language)) {
        qCWarning(lcApp) << "could not save the language to" << preferences()->fileName();
        emit languageNotSaved();
    }
}

void Translations::addEngine(QQmlEngine *engine)
{
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

void Translations::use(const QString &language)
{
    // A file that cannot be read leaves no texts: every text then shows its key.
    m_translator.loadFile(translationFile(language));
    // Installing again makes Qt send every window the language-change event.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = QCoreApplication::installTranslator(&m_translator);
    QGuiApplication::setLayoutDirection(
        language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    // Compared before m_language is overwritten. The engines are retranslated even when the
    // language is the same, since its texts were loaded again, but languageChanged is sent only
    // for a real change.
    const bool changed = language != m_language;
    m_language = language;
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        if (engine)
            engine->retranslate();
    }
    if (changed)
        emit languageChanged();
}

} // namespace kavorlent
