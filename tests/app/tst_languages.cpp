// The user-interface language: the start language, the switch between the three,
// what is remembered, and the texts on screen following the change.
#include "filescannotgrow.h"
#include "jsontranslator.h"
#include "preferences.h"
#include "testhome.h"
#include "translations.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using namespace kavorlent;

namespace {

// Looks the key up in the language's own file, so the expected texts follow the files instead of
// being repeated here. An unreadable file, broken JSON and a missing key all give an empty string,
// which the caller has to check for.
QString translationOf(const QString &language, const QString &key)
{
    QFile file(Translations::translationFile(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toString();
}

} // namespace

// All cases work on the one Translations instance, whose language outlives a case: init() clears
// the stored preferences but not the language in use. Cases that count changes therefore set a
// known language first and create their spy only after that.
class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::temporaryHome(); }
    void init() { preferences()->clear(); }

    void startLanguage_data();
    void startLanguage();
    void initialiseReadsSavedLanguage();
    void toggleCyclesAndRemembers();
    void sameLanguageWritesNothing();
    void languageNotSavedIsToldAndHoldsForTheRun();
    void textsFollowTheLanguage();
    void missingOrBrokenFileShowsKeys_data();
    void missingOrBrokenFileShowsKeys();
};

// Only the language part of the device's locale counts: fr_FR and fr_CA both give French. A
// language without a translation, such as German, gives Arabic.
void TestLanguages::startLanguage_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French of France") << ""
                                      << "fr_FR"
                                      << "fr";
    QTest::newRow("French of Canada") << ""
                                      << "fr_CA"
                                      << "fr";
    QTest::newRow("English of Britain") << ""
                                        << "en_GB"
                                        << "en";
    QTest::newRow("Arabic of Algeria") << ""
                                       << "ar_DZ"
                                       << "ar";
    QTest::newRow("German") << ""
                            << "de_DE"
                            << "ar";
    // QLocale("C") is the plain C locale, which names no human language.
    QTest::newRow("no language") << ""
                                 << "C"
                                 << "ar";
    QTest::newRow("saved English beats an Arabic device") << "en"
                                                          << "ar_DZ"
                                                          << "en";
    QTest::newRow("saved French beats a German device") << "fr"
                                                        << "de_DE"
                                                        << "fr";
    // The device is English here on purpose: the expected "ar" shows that an unknown saved
    // language leads straight to Arabic and not to the device's language.
    QTest::newRow("saved nonsense falls back to Arabic") << "xx"
                                                         << "en_US"
                                                         << "ar";
}

void TestLanguages::startLanguage()
{
    QFETCH(QString, saved);
    QFETCH(QString, device);
    QFETCH(QString, expected);
    QCOMPARE(Translations::startLanguage(saved, QLocale(device)), expected);
}

void TestLanguages::initialiseReadsSavedLanguage()
{
    preferences()->setValue("locale", "fr");
    // The device is Arabic, so French can come only from the preference.
    Translations::instance()->initialise(QLocale(QLocale::Arabic, QLocale::Algeria));
    QCOMPARE(Translations::instance()->language(), "fr");

    preferences()->remove("locale");
    Translations::instance()->initialise(QLocale(QLocale::German));
    QCOMPARE(Translations::instance()->language(), "ar");
    QVERIFY(Translations::instance()->rightToLeft());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // A saved language beats the device's, so storing "ar" here would keep a device later set to
    // French in Arabic.
    QVERIFY2(!preferences()->contains("locale"), "the start language is not a choice to remember");
}

// Three presses from Arabic: English, French and back to Arabic.
void TestLanguages::toggleCyclesAndRemembers()
{
    Translations *translations = Translations::instance();
    // Sets the start of the cycle before the spy exists, so that this change is not among the
    // three counted below.
    translations->setAppLocale("ar");
    QSignalSpy changed(translations, &Translations::languageChanged);
    const QStringList expected = { "en", "fr", "ar" };
    for (const QString &language : expected) {
        translations->toggleLanguage();
        QCOMPARE(translations->language(), language);
        QCOMPARE(preferences()->value("locale").toString(), language);
    }
    QCOMPARE(changed.count(), 3);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

void TestLanguages::sameLanguageWritesNothing()
{
    Translations *translations = Translations::instance();
    translations->setAppLocale("en");
    // With the key gone while English stays in use, any write by the second setAppLocale("en")
    // would show as the key coming back.
    preferences()->remove("locale");
    QSignalSpy changed(translations, &Translations::languageChanged);
    translations->setAppLocale("en");
    QVERIFY(!preferences()->contains("locale"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// On a full disk the language changes and is told as not saved; the file keeps the saved
// one for the next start.
void TestLanguages::languageNotSavedIsToldAndHoldsForTheRun()
{
    Translations *translations = Translations::instance();
    translations->setAppLocale("en");
    // Stored by hand because setAppLocale() writes nothing when English is already in use, as it
    // is after the case before, while init() has removed the key.
    preferences()->setValue("locale", "en");
    preferences()->sync();
    QSignalSpy notSaved(translations, &Translations::languageNotSaved);
    {
        // Ends with the block, so the file can grow again for the write of the unrelated value
        // below.
        const test::FilesCannotGrow full;
        if (!full.isActive())
            QSKIP("this system cannot stop a file from growing");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the language"));
        // English is followed by French in the cycle, so this tries to store "fr" over the saved
        // "en".
        translations->toggleLanguage();
    }
    QCOMPARE(translations->language(), "fr");
    QCOMPARE(notSaved.count(), 1);
    // Makes the preferences write their file again; a "fr" still pending in them would now replace
    // the saved "en".
    preferences()->setValue("unrelated", 1);
    preferences()->sync();
    QFile file(preferences()->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("locale=en"), "the saved language is kept");

    // Back to the saved language, the file needs nothing: nothing is told.
    {
        const test::FilesCannotGrow full;
        // This is a real change, from French to English, but the file already says "en", so there
        // is nothing to save that could fail.
        translations->setAppLocale("en");
    }
    QCOMPARE(translations->language(), "en");
    QCOMPARE(notSaved.count(), 1);
}

// A text bound in QML changes at once, and a key no file has shows itself.
void TestLanguages::textsFollowTheLanguage()
{
    const QString french = translationOf("fr", "Close");
    const QString arabic = translationOf("ar", "Close");
    QVERIFY2(!french.isEmpty() && !arabic.isEmpty(), "the translation files lack \"Close\"");

    QQmlEngine engine;
    // A qsTr() binding is evaluated anew only when its engine retranslates, so Translations has to
    // know the engine before the language changes.
    Translations::instance()->addEngine(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject {\n"
                      "    property string known: qsTr(\"Close\")\n"
                      "    property string unknown: qsTr(\"No such text anywhere\")\n}",
        QUrl("qrc:/Probe.qml"));
    // Declared after the engine, so the probe is destroyed before it.
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no translation for.*No such text"));
    Translations::instance()->setAppLocale("fr");
    QCOMPARE(probe->property("known").toString(), french);
    QCOMPARE(probe->property("unknown").toString(), "No such text anywhere");

    // Announced a second time because one ignoreMessage() covers one message, and each language
    // change evaluates the unknown text again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no translation for.*No such text"));
    Translations::instance()->setAppLocale("ar");
    QCOMPARE(probe->property("known").toString(), arabic);
}

// The null QByteArray of "missing" stands for no file at all. "not JSON" breaks off inside an
// object, while "a list" is valid JSON with an array at the top, which is refused with the same
// warning.
void TestLanguages::missingOrBrokenFileShowsKeys_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing") << QByteArray() << "cannot read translation file";
    QTest::newRow("not JSON") << QByteArray("{\"Close\": ") << "is not a JSON object";
    QTest::newRow("a list") << QByteArray("[\"Close\"]") << "is not a JSON object";
}

void TestLanguages::missingOrBrokenFileShowsKeys()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, warning);
    const QString path = test::temporaryHome() + "/xx.json";
    // The rows share one path, so a file left by an earlier row has to go, or "missing" would find
    // it. Failing to remove a file that is not there does no harm.
    QFile::remove(path);
    if (!contents.isNull()) {
        // The inner block closes the file, which writes out its buffered contents before
        // loadFile() reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    JsonTranslator translator;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(!translator.loadFile(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no translation for \"Close\""));
    // A null string from a translator makes Qt fall back to the source text, which is how the key
    // itself comes to be shown.
    QCOMPARE(translator.translate("Main", "Close"), QString());
}

// The layout direction checked above belongs to QGuiApplication, so the cases need more than the
// core application that QTEST_GUILESS_MAIN would create.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
