#pragma once

#include "jsontranslator.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace kavorlent {

// The user-interface language: Arabic (right to left), English or French. Texts
// are looked up in the language's JSON file among the program's assets; a change
// updates every text on screen at once and is remembered under "locale".
class Translations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages CONSTANT)

public:
    ~Translations() override;

    // The one instance, shared by C++ and QML.
    static Translations *instance();
    static Translations *create(QQmlEngine *engine, QJSEngine *);

    static QStringList supportedLanguages();
    // The language a run starts in: the saved one, else the device's, when either
    // is supported (country and script aside); otherwise Arabic.
    static QString startLanguage(const QString &saved, const QLocale &device);
    static QString translationFile(const QString &language);

    // Chooses the start language from the preferences and the device, and loads it.
    void initialise(const QLocale &device = QLocale::system());

    QString language() const { return m_language; }
    bool rightToLeft() const { return m_language == QLatin1String("ar"); }

    // Arabic, then English, then French, then Arabic again.
    Q_INVOKABLE void toggleLanguage();
    // Makes the language current and remembers it; nothing when it already is. One the
    // preferences file does not take holds for this run only, told by languageNotSaved.
    Q_INVOKABLE void setAppLocale(const QString &language);

    // Engines whose texts follow the language (the singleton's engines join by themselves).
    void addEngine(QQmlEngine *engine);

signals:
    void languageChanged();
    // The language in use could not be saved: the next start comes back in the saved one.
    void languageNotSaved();

private:
    // Private: Qt 6.4 builds a QML singleton with its default constructor when it has one.
    Translations() = default;
    void use(const QString &language);

    QString m_language = QStringLiteral("en");
    JsonTranslator m_translator;
    bool m_installed = false;
    QList<QPointer<QQmlEngine>> m_engines;
};

} // namespace kavorlent
