// The theme choices: their start values, what survives a restart, the picture
// schemes and the blended change of ColorScheme.
#include "appstate.h"
#include "colorscheme.h"
#include "filescannotgrow.h"
#include "preferences.h"
#include "schemegenerator.h"
#include "testhome.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace kavorlent;

// Each case plays starts of the program by building AppState objects: one makes the choices, and a
// later one, after loadThemePreferences(), shows what was stored. The ColorScheme instance and the
// preferences are shared by all of them, so a case compares against the colours its latest
// AppState put there.
class TestAppState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::temporaryHome(); }
    // QtTest runs this before every case and every data row, so a colour stored by one cannot
    // become the start value of the next.
    void init() { preferences()->clear(); }

    void firstRunDefaults();
    void choicesSurviveRestart();
    void pictureSchemeLastsForTheRun();
    void laterSeedChoiceDropsLoadingPicture();
    void unreadablePictureLeavesTheme();
    void outOfRangeStoredSeedKeepsDefault_data();
    void outOfRangeStoredSeedKeepsDefault();
    void changeBlendsIntoColorScheme();
    void choiceNotSavedIsToldAndHoldsForTheRun_data();
    void choiceNotSavedIsToldAndHoldsForTheRun();
};

void TestAppState::firstRunDefaults()
{
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    QCOMPARE(state.themeMode(), AppState::FollowSystem);
    QCOMPARE(state.colorSelected(), AppState::defaultColorSeed);
    QCOMPARE(state.seedLabels().at(state.colorSelected()), "Deep Orange");
    QCOMPARE(state.schemeSource(), AppState::ColorSeed);
    // FollowSystem has to come out as light here, since the expected scheme is built with dark set
    // to false.
    QCOMPARE(ColorScheme::instance()->colors(), schemeFromSeed(0xFFFF5722, false));
}

void TestAppState::choicesSurviveRestart()
{
    {
        // The block ends this AppState before the next is built, so the next one can know the
        // choices only from the preferences.
        AppState state(AppState::bundledImageSources());
        state.applySeedColorChoice(8);
        // The argument means light: false gives Dark, and true gives Light.
        state.applyBrightnessChoice(false);
    }
    AppState restarted(AppState::bundledImageSources());
    restarted.loadThemePreferences();
    QCOMPARE(restarted.colorSelected(), 8);
    QCOMPARE(restarted.themeMode(), AppState::Dark);
    QVERIFY(restarted.isDark());
    // Shown at once, without waiting for a blend.
    QCOMPARE(ColorScheme::instance()->colors(), schemeFromSeed(0xFFE91E63, true));
    QVERIFY(ColorScheme::instance()->isDark());
}

// "Sea Grapes" gives its own scheme until the program ends; a restart comes back
// to the stored seed colour.
void TestAppState::pictureSchemeLastsForTheRun()
{
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    // The spy has to exist before the choice, or a signal could pass unseen.
    QSignalSpy sourceChanged(&state, &AppState::schemeSourceChanged);
    state.applyImageSchemeChoice(4);
    QCOMPARE(state.schemeSource(), AppState::ColorSeed); // the picture is not loaded yet
    QVERIFY(sourceChanged.wait());
    QCOMPARE(state.schemeSource(), AppState::Image);
    QCOMPARE(state.selectedImage(), 4);

    const QColor primary = state.lightScheme().value("primary");
    const QImage seaGrapes(":/assets/images/seagrapes.png");
    // Without this check a missing resource would go unnoticed: seedFromPicture() would return its
    // fallback, here 0, and the expected scheme would be built from that.
    QVERIFY(!seaGrapes.isNull());
    QCOMPARE(state.lightScheme(), schemeFromSeed(seedFromPicture(seaGrapes, 0), false));
    // Dark grows from the picture's light primary, so the two stay related.
    QCOMPARE(state.darkScheme(), schemeFromSeed(primary.rgb(), true));
    // The picture must leave no trace in the file, because the restart below goes by what is
    // stored.
    QVERIFY(!preferences()->contains("selectedImage"));

    AppState restarted(AppState::bundledImageSources());
    restarted.loadThemePreferences();
    QCOMPARE(restarted.schemeSource(), AppState::ColorSeed);
    QCOMPARE(restarted.colorSelected(), AppState::defaultColorSeed);
}

// The seed colour is chosen before the event loop has run again, so the picture is still loading
// and its result must be dropped when it comes.
void TestAppState::laterSeedChoiceDropsLoadingPicture()
{
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    state.applyImageSchemeChoice(1);
    state.applySeedColorChoice(2);
    // Runs the event loop for 50 ms, giving a late picture the time to arrive and do its harm
    // before the checks.
    QTest::qWait(50);
    QCOMPARE(state.schemeSource(), AppState::ColorSeed);
    QCOMPARE(state.colorSelected(), 2);
    QCOMPARE(state.selectedImage(), 0);
    QCOMPARE(preferences()->value("colorSelected").toInt(), 2);
}

void TestAppState::unreadablePictureLeavesTheme()
{
    // The list holds one picture, so index 0 is valid and the failure can come only from loading
    // the file.
    AppState state({ QUrl::fromLocalFile(test::temporaryHome() + "/missing.png") });
    state.loadThemePreferences();
    const auto before = ColorScheme::instance()->colors();
    QSignalSpy failed(&state, &AppState::imageSchemeFailed);
    // Has to be announced before the warning comes. It is also a check: QtTest fails the case when
    // the message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not load sample picture"));
    state.applyImageSchemeChoice(0);
    QVERIFY(failed.wait());
    QCOMPARE(state.schemeSource(), AppState::ColorSeed);
    QCOMPARE(ColorScheme::instance()->colors(), before);
}

// The nine seed colours have the indexes 0 to 8, so -1 and 9 lie just outside. "pink" is
// different: QVariant::toInt() turns it into 0, which is a valid index, so only a check of the
// conversion can refuse it.
void TestAppState::outOfRangeStoredSeedKeepsDefault_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("negative") << QVariant(-1);
    QTest::newRow("past the last") << QVariant(9);
    QTest::newRow("not a number") << QVariant("pink");
}

void TestAppState::outOfRangeStoredSeedKeepsDefault()
{
    QFETCH(QVariant, stored);
    preferences()->setValue("colorSelected", stored);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignoring stored colorSelected"));
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    QCOMPARE(state.colorSelected(), AppState::defaultColorSeed);
}

void TestAppState::changeBlendsIntoColorScheme()
{
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    const auto target = schemeFromSeed(0xFF009688, false);
    // Created after loadThemePreferences(), so only the changes of the blend are counted.
    QSignalSpy changes(ColorScheme::instance(), &ColorScheme::colorsChanged);
    state.applySeedColorChoice(3);
    // Right after the choice the blend has not arrived; the next line runs the event loop until it
    // has, for two seconds at most.
    QVERIFY(ColorScheme::instance()->colors() != target);
    QTRY_COMPARE_WITH_TIMEOUT(ColorScheme::instance()->colors(), target, 2000);
    // A jump would give a single signal, so at least three prove steps in between.
    QVERIFY2(changes.count() > 2, "the new colours came in one jump");
}

void TestAppState::choiceNotSavedIsToldAndHoldsForTheRun_data()
{
    QTest::addColumn<bool>("brightness");
    QTest::newRow("seed colour") << false;
    QTest::newRow("brightness") << true;
}

// On a full disk the choice is shown and told as not saved; the file keeps the saved one,
// and a later write of the preferences does not save it behind the shopkeeper's back.
void TestAppState::choiceNotSavedIsToldAndHoldsForTheRun()
{
    QFETCH(bool, brightness);
    {
        // Puts seed colour 3 and light into the file while it can still grow; these are the saved
        // choices that must outlive the failure.
        AppState state(AppState::bundledImageSources());
        state.applySeedColorChoice(3);
        state.applyBrightnessChoice(true);
    }
    AppState state(AppState::bundledImageSources());
    state.loadThemePreferences();
    QSignalSpy notSaved(&state, &AppState::choiceNotSaved);
    {
        // The limit holds for the whole process until the block ends, so only the one choice is
        // made inside it.
        const test::FilesCannotGrow full;
        if (!full.isActive())
            QSKIP("this system cannot stop a file from growing");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save preference"));
        if (brightness)
            state.applyBrightnessChoice(false);
        else
            state.applySeedColorChoice(8);
    }
    QCOMPARE(notSaved.count(), 1);
    // Only the choice that was made moves: the brightness row gives Dark with colour 3, the seed
    // row Light with colour 8.
    QCOMPARE(state.themeMode(), brightness ? AppState::Dark : AppState::Light);
    QCOMPARE(state.colorSelected(), brightness ? 3 : 8);

    // An unrelated value makes the preferences write their file again. Had the failed choice
    // stayed pending in them, it would be saved here too.
    preferences()->setValue("unrelated", 1);
    preferences()->sync();
    // Reads the file itself, since preferences() could answer from memory.
    QFile file(preferences()->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY2(saved.contains("colorSelected=3") && saved.contains("themeMode=true"), saved);
    AppState restarted(AppState::bundledImageSources());
    restarted.loadThemePreferences();
    QCOMPARE(restarted.colorSelected(), 3);
    QCOMPARE(restarted.themeMode(), AppState::Light);

    // Back to the saved choice, the file needs nothing: nothing is told.
    {
        const test::FilesCannotGrow full;
        if (brightness)
            state.applyBrightnessChoice(true);
        else
            state.applySeedColorChoice(3);
    }
    // The spy has counted since before the first failure, so 1 means that going back added
    // nothing.
    QCOMPARE(notSaved.count(), 1);
}

QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
