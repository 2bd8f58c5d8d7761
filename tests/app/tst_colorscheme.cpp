// The colour schemes built from seed colours and pictures, checked against the
// published Material 3 baseline (seed #6750A4).
#include "colorscheme.h"
#include "hct.h"
#include "schemegenerator.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace kavorlent;

namespace {

// The published baseline tokens were made with an earlier solver that settled
// for a tone within 0.2 and a chroma within 0.4 of the wish; an exact solver lands
// at most two steps away from them in each channel.
constexpr int kPublishedSlack = 2;

int channelDistance(const QColor &a, const QColor &b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
        std::abs(a.blue() - b.blue()) });
}

} // namespace

class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    void hctRoundTrip_data();
    void hctRoundTrip();
    void baselinePrimaryTones_data();
    void baselinePrimaryTones();
    void baselineScheme_data();
    void baselineScheme();
    void seedIsItsOwnPrimary();
    void outOfGamutKeepsHueAndTone();
    void pictureSeed();
    void contrastRatioBounds();
    void textRolesReadOnTheirBackgrounds_data();
    void textRolesReadOnTheirBackgrounds();
};

void TestColorScheme::hctRoundTrip_data()
{
    QTest::addColumn<QRgb>("color");
    for (QRgb rgb : { 0x6750A4u, 0xFF5722u, 0x009688u, 0xFFEB3Bu, 0x0000FFu, 0xFF0000u, 0x00FF00u,
             0x777777u, 0x010203u, 0xFEFEFAu })
        QTest::addRow("%06X", rgb) << QRgb(rgb | 0xFF000000u);
}

// Every sRGB colour is found again from its own hue, chroma and tone.
void TestColorScheme::hctRoundTrip()
{
    QFETCH(QRgb, color);
    const Hct hct = hctFromRgb(color);
    QCOMPARE(QColor(rgbFromHct(hct.hue, hct.chroma, hct.tone)).name(), QColor(color).name());
}

void TestColorScheme::baselinePrimaryTones_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("expected");
    // The published primary tonal palette of the baseline.
    const QList<QPair<int, QString>> tones = { { 100, "#ffffff" }, { 99, "#fffbff" },
        { 95, "#f6edff" }, { 90, "#eaddff" }, { 80, "#d0bcff" }, { 70, "#b69df8" },
        { 60, "#9a82db" }, { 50, "#7f67be" }, { 40, "#6750a4" }, { 30, "#4f378b" },
        { 20, "#381e72" }, { 10, "#21005d" }, { 0, "#000000" } };
    for (const auto &[tone, expected] : tones)
        QTest::addRow("T%d", tone) << tone << expected;
}

void TestColorScheme::baselinePrimaryTones()
{
    QFETCH(int, tone);
    QFETCH(QString, expected);
    const CorePalettes palettes = CorePalettes::fromSeed(0xFF6750A4);
    const QColor actual(palettes.primary.tone(tone));
    QVERIFY2(
        channelDistance(actual, QColor(expected)) <= kPublishedSlack, qPrintable(actual.name()));
}

void TestColorScheme::baselineScheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("expected");
    const QList<std::tuple<bool, const char *, const char *>> roles = {
        { false, "primary", "#6750a4" },
        { false, "onPrimary", "#ffffff" },
        { false, "primaryContainer", "#eaddff" },
        { false, "onPrimaryContainer", "#21005d" },
        { false, "secondary", "#625b71" },
        { false, "secondaryContainer", "#e8def8" },
        { false, "onSecondaryContainer", "#1d192b" },
        { false, "tertiary", "#7d5260" },
        { false, "tertiaryContainer", "#ffd8e4" },
        { false, "onTertiaryContainer", "#31111d" },
        { false, "error", "#ba1a1a" },
        { false, "errorContainer", "#ffdad6" },
        { false, "onErrorContainer", "#410002" },
        { false, "surface", "#fffbfe" },
        { false, "onSurface", "#1c1b1f" },
        { false, "surfaceVariant", "#e7e0ec" },
        { false, "onSurfaceVariant", "#49454f" },
        { false, "outline", "#79747e" },
        { false, "outlineVariant", "#cac4d0" },
        { false, "inverseSurface", "#313033" },
        { false, "onInverseSurface", "#f4eff4" },
        { false, "inversePrimary", "#d0bcff" },
        { true, "primary", "#d0bcff" },
        { true, "onPrimary", "#381e72" },
        { true, "primaryContainer", "#4f378b" },
        { true, "onPrimaryContainer", "#eaddff" },
        { true, "secondary", "#ccc2dc" },
        { true, "onSecondary", "#332d41" },
        { true, "secondaryContainer", "#4a4458" },
        { true, "tertiary", "#efb8c8" },
        { true, "onTertiary", "#492532" },
        { true, "tertiaryContainer", "#633b48" },
        { true, "error", "#ffb4ab" },
        { true, "onError", "#690005" },
        { true, "errorContainer", "#93000a" },
        { true, "surface", "#1c1b1f" },
        { true, "onSurface", "#e6e1e5" },
        { true, "surfaceVariant", "#49454f" },
        { true, "onSurfaceVariant", "#cac4d0" },
        { true, "outline", "#938f99" },
        { true, "inverseSurface", "#e6e1e5" },
        { true, "onInverseSurface", "#313033" },
        { true, "inversePrimary", "#6750a4" },
    };
    for (const auto &[dark, role, expected] : roles)
        QTest::addRow("%s %s", dark ? "dark" : "light", role) << dark << role << expected;
}

void TestColorScheme::baselineScheme()
{
    QFETCH(bool, dark);
    QFETCH(QString, role);
    QFETCH(QString, expected);
    const QHash<QString, QColor> scheme = schemeFromSeed(0xFF6750A4, dark);
    QVERIFY2(scheme.contains(role), qPrintable(role));
    const QColor actual = scheme.value(role);
    QVERIFY2(
        channelDistance(actual, QColor(expected)) <= kPublishedSlack, qPrintable(actual.name()));
}

// The baseline seed sits at tone 40: the light primary is the seed itself.
void TestColorScheme::seedIsItsOwnPrimary()
{
    QCOMPARE(schemeFromSeed(0xFF6750A4, false).value("primary").name(), "#6750a4");
    QCOMPARE(schemeFromSeed(0xFF6750A4, true).value("inversePrimary").name(), "#6750a4");
}

// Yellow cannot be both dark and vivid: the tone and hue hold, chroma gives way.
void TestColorScheme::outOfGamutKeepsHueAndTone()
{
    const Hct yellow = hctFromRgb(0xFFFFEB3B);
    const Hct dark = hctFromRgb(rgbFromHct(yellow.hue, 120.0, 20.0));
    QVERIFY(qAbs(dark.tone - 20.0) < 0.5);
    QVERIFY(qAbs(dark.hue - yellow.hue) < 2.0);
    QVERIFY(dark.chroma < 60.0);
}

void TestColorScheme::pictureSeed()
{
    // Mostly teal with a red corner and grey: teal wins; a grey picture has no seed of its own.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&picture);
    painter.fillRect(0, 0, 100, 60, QColor(0x00, 0x96, 0x88));
    painter.fillRect(0, 60, 30, 40, QColor(0xE0, 0x20, 0x20));
    painter.end();
    const Hct seed = hctFromRgb(seedFromPicture(picture, 0xFF6750A4));
    QVERIFY2(
        qAbs(seed.hue - hctFromRgb(0xFF009688).hue) < 3.0, qPrintable(QString::number(seed.hue)));

    QImage grey(50, 50, QImage::Format_RGB32);
    grey.fill(QColor(0x70, 0x70, 0x70));
    QCOMPARE(seedFromPicture(grey, 0xFF6750A4), QRgb(0xFF6750A4));
    QCOMPARE(seedFromPicture(QImage(), 0xFF6750A4), QRgb(0xFF6750A4));
}

void TestColorScheme::contrastRatioBounds()
{
    QCOMPARE(ColorScheme::contrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(ColorScheme::contrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ColorScheme::contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // The grey that just reaches body-text contrast on white.
    QVERIFY(ColorScheme::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    QVERIFY(ColorScheme::contrastRatio(QColor(0x78, 0x78, 0x78), Qt::white) < 4.5);
}

void TestColorScheme::textRolesReadOnTheirBackgrounds_data()
{
    QTest::addColumn<QRgb>("seed");
    QTest::addColumn<bool>("dark");
    // The seed colours the user can choose, in both brightnesses.
    const QList<QPair<const char *, QRgb>> seeds
        = { { "baseline", 0xFF6750A4 }, { "indigo", 0xFF3F51B5 }, { "blue", 0xFF2196F3 },
              { "teal", 0xFF009688 }, { "green", 0xFF4CAF50 }, { "yellow", 0xFFFFEB3B },
              { "orange", 0xFFFF9800 }, { "deep orange", 0xFFFF5722 }, { "pink", 0xFFE91E63 } };
    for (const auto &[name, seed] : seeds) {
        QTest::addRow("%s light", name) << seed << false;
        QTest::addRow("%s dark", name) << seed << true;
    }
}

// Every text colour the views draw on a scheme colour reaches 4.5:1 on it, and the white
// text of a primary button reaches it on the button's filling.
void TestColorScheme::textRolesReadOnTheirBackgrounds()
{
    QFETCH(QRgb, seed);
    QFETCH(bool, dark);
    const QHash<QString, QColor> scheme = schemeFromSeed(seed, dark);
    const QList<QPair<QString, QString>> pairs = { { "onSurface", "surface" },
        { "onSurfaceVariant", "surface" }, { "onSurface", "surfaceVariant" },
        { "onSurfaceVariant", "surfaceVariant" }, { "primary", "surface" },
        { "onPrimary", "primary" }, { "onPrimaryContainer", "primaryContainer" },
        { "onSecondaryContainer", "secondaryContainer" }, { "onInverseSurface", "inverseSurface" },
        { "error", "surface" }, { "onError", "error" }, { "onBackground", "background" } };
    for (const auto &[text, background] : pairs) {
        const double ratio
            = ColorScheme::contrastRatio(scheme.value(text), scheme.value(background));
        QVERIFY2(ratio >= 4.5,
            qPrintable(QStringLiteral("%1 on %2: %3").arg(text, background).arg(ratio)));
    }
    const QColor filling = scheme.value(dark ? "primaryContainer" : "primary");
    QVERIFY2(ColorScheme::contrastRatio(Qt::white, filling) >= 4.5, qPrintable(filling.name()));
    // Dark-theme text is white.
    if (dark)
        QVERIFY(ColorScheme::contrastRatio(Qt::white, scheme.value("surface")) >= 4.5);
}

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
