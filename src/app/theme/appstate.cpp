/*
 * Turns a choice of brightness, seed colour or sample picture into a set of role colours and
 * writes it into ColorScheme. The apply calls and loadThemePreferences() first update the fields,
 * then go through showScheme(), which works out light or dark, takes the matching scheme and
 * either sets it at once or starts the blend. Pictures take a detour through the event loop, and
 * the shared counter m_choice decides whether a finished load still counts. Only brightness and
 * seed colour reach the preferences, after they are already on show.
 */
#include "appstate.h"

#include "applog.h"
#include "colorscheme.h"
#include "preferences.h"
#include "schemegenerator.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QtQuickControls2/private/qquickstyle_p.h>

#include <array>

namespace kavorlent {
namespace {

// The position in the table is what gets saved as colorSelected and what defaultColorSeed refers
// to, so reordering or inserting entries changes which colour a stored choice brings back.
struct Seed {
    const char *label;
    QRgb color;
};

// The Material 3 baseline primary, then the 500 shades of the Material palette.
constexpr std::array<Seed, 9> kSeeds = { {
    { "M3 Baseline", 0x6750A4 },
    { "Indigo", 0x3F51B5 },
    { "Blue", 0x2196F3 },
    { "Teal", 0x009688 },
    { "Green", 0x4CAF50 },
    { "Yellow", 0xFFEB3B },
    { "Orange", 0xFF9800 },
    { "Deep Orange", 0xFF5722 },
    { "Pink", 0xE91E63 },
} };

// imageLabels() and bundledImageSources() both walk this table in order, so one index names the
// same picture in both.
struct Picture {
    const char *label;
    const char *file;
};

constexpr std::array<Picture, 6> kPictures = { {
    { "Leaves", "leaves.png" },
    { "Peonies", "peonies.png" },
    { "Bubbles", "bubbles.png" },
    { "Seaweed", "seaweed.png" },
    { "Sea Grapes", "seagrapes.png" },
    { "Petals", "petals.png" },
} };

// A stored themeMode is a boolean, true for light. FollowSystem has no stored form: it stays in
// force while the key is absent.
const QString kColorSelectedKey = QStringLiteral("colorSelected");
const QString kThemeModeKey = QStringLiteral("themeMode");

// QImageReader takes file names, not URLs, and Qt's resource files are named with a leading colon:
// qrc:/assets/images/leaves.png becomes :/assets/images/leaves.png.
QString readablePath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

// Straight-line blend per channel, alpha included: red going from 0.2 to 0.8 is 0.5 at progress
// 0.5.
QColor mixed(const QColor &from, const QColor &to, qreal progress)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * progress,
        from.greenF() + (to.greenF() - from.greenF()) * progress,
        from.blueF() + (to.blueF() - from.blueF()) * progress,
        from.alphaF() + (to.alphaF() - from.alphaF()) * progress);
}

} // namespace

AppState::AppState(QList<QUrl> imageSources, QObject *parent)
    : QObject(parent)
    , m_imageSources(std::move(imageSources))
{
    m_change.setDuration(changeDuration);
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal progress = value.toReal();
        QHash<QString, QColor> colors;
        // Walks the target's roles only. A role the old scheme lacked starts at its final colour,
        // so it does not fade in from an invalid one.
        for (auto it = m_changeTo.cbegin(); it != m_changeTo.cend(); ++it)
            colors.insert(
                it.key(), mixed(m_changeFrom.value(it.key(), it.value()), it.value(), progress));
        ColorScheme::instance()->setColors(colors, m_dark);
    });
}

AppState *AppState::instance()
{
    // Owned by the application, so its animation goes before Qt itself does.
    static QPointer<AppState> state;
    if (!state)
        state = new AppState(bundledImageSources(), QCoreApplication::instance());
    return state;
}

AppState *AppState::create(QQmlEngine *, QJSEngine *)
{
    // The application already owns the object as its parent; without this mark the QML engine
    // could delete it as well.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QList<QUrl> AppState::bundledImageSources()
{
    QList<QUrl> sources;
    for (const Picture &picture : kPictures)
        sources.append(QUrl(QStringLiteral("qrc:/assets/images/") + QLatin1String(picture.file)));
    return sources;
}

QStringList AppState::seedLabels() const
{
    QStringList labels;
    for (const Seed &seed : kSeeds)
        labels.append(QString::fromLatin1(seed.label));
    return labels;
}

QVariantList AppState::seedColors() const
{
    QVariantList colors;
    // QColor's constructor from QRgb ignores the alpha byte, so the table's six-digit values come
    // out opaque.
    for (const Seed &seed : kSeeds)
        colors.append(QColor(seed.color));
    return colors;
}

QStringList AppState::imageLabels() const
{
    QStringList labels;
    for (const Picture &picture : kPictures)
        labels.append(QString::fromLatin1(picture.label));
    return labels;
}

QHash<QString, QColor> AppState::lightScheme() const
{
    if (m_schemeSource == Image)
        return m_imageScheme;
    return schemeFromSeed(kSeeds[m_colorSelected].color, false);
}

QHash<QString, QColor> AppState::darkScheme() const
{
    // The picture's dark scheme grows from its light primary, so both stay related.
    const QRgb seed = m_schemeSource == Image ? m_imageScheme.value(QStringLiteral("primary")).rgb()
                                              : kSeeds[m_colorSelected].color;
    return schemeFromSeed(seed, true);
}

void AppState::loadThemePreferences()
{
    const auto prefs = preferences();
    if (prefs->contains(kColorSelectedKey)) {
        bool ok = false;
        const int index = prefs->value(kColorSelectedKey).toInt(&ok);
        // The preference may hold text or an index outside the table, and lightScheme() uses
        // m_colorSelected unchecked. A bad value is logged and the current seed stays.
        if (ok && index >= 0 && index < int(kSeeds.size()))
            setColorSelected(index);
        else
            qCWarning(lcApp) << "ignoring stored colorSelected" << prefs->value(kColorSelectedKey);
    }
    if (prefs->contains(kThemeModeKey))
        setThemeMode(prefs->value(kThemeModeKey).toBool() ? Light : Dark);
    showScheme(false);
}

void AppState::applyBrightnessChoice(bool light)
{
    setThemeMode(light ? Light : Dark);
    showScheme(true);
    remember(kThemeModeKey, light);
}

void AppState::applySeedColorChoice(int index)
{
    if (index < 0 || index >= int(kSeeds.size())) {
        qCWarning(lcApp) << "no seed colour at index" << index;
        return;
    }
    // Cancels a picture still waiting to load: if that picture took number 1, this choice makes
    // the counter 2 and applyLoadedPicture() returns early. A rejected index leaves the counter
    // alone.
    ++m_choice;
    setColorSelected(index);
    if (m_schemeSource != ColorSeed) {
        m_schemeSource = ColorSeed;
        emit schemeSourceChanged();
    }
    showScheme(true);
    remember(kColorSelectedKey, index);
}

void AppState::applyImageSchemeChoice(int index)
{
    if (index < 0 || index >= m_imageSources.size()) {
        qCWarning(lcApp) << "no sample picture at index" << index;
        return;
    }
    const int choice = ++m_choice;
    // Loaded after this call returns, as a picture from elsewhere would be.
    QTimer::singleShot(0, this, [this, index, choice] { applyLoadedPicture(index, choice); });
}

void AppState::applyLoadedPicture(int index, int choice)
{
    if (choice != m_choice)
        return;
    const QUrl source = m_imageSources.at(index);
    QImageReader reader(readablePath(source));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lcApp) << "could not load sample picture" << source << reader.errorString();
        emit imageSchemeFailed(index);
        return;
    }
    // Set before the signals below, since a handler that asks for lightScheme() once the source is
    // Image reads this hash.
    m_imageScheme = schemeFromSeed(seedFromPicture(picture, kSeeds[0].color), false);
    if (m_selectedImage != index) {
        m_selectedImage = index;
        emit selectedImageChanged();
    }
    if (m_schemeSource != Image) {
        m_schemeSource = Image;
        emit schemeSourceChanged();
    }
    showScheme(true);
}

void AppState::setThemeMode(ThemeMode mode)
{
    if (mode == m_themeMode)
        return;
    m_themeMode = mode;
    emit themeModeChanged();
}

void AppState::setColorSelected(int index)
{
    if (index == m_colorSelected)
        return;
    m_colorSelected = index;
    emit colorSelectedChanged();
}

void AppState::showScheme(bool animated)
{
    const bool dark = m_themeMode == Dark
        || (m_themeMode == FollowSystem && QQuickStylePrivate::isDarkSystemTheme());
    if (dark != m_dark) {
        m_dark = dark;
        emit darkChanged();
    }
    const QHash<QString, QColor> target = dark ? darkScheme() : lightScheme();
    // Stopped before m_changeFrom and m_changeTo are replaced, so a running blend cannot write
    // over a scheme set at once. A new blend starts from the colours now in ColorScheme, so a
    // choice made halfway through continues without a jump.
    m_change.stop();
    if (!animated) {
        ColorScheme::instance()->setColors(target, dark);
        return;
    }
    m_changeFrom = ColorScheme::instance()->colors();
    m_changeTo = target;
    m_change.start();
}

void AppState::remember(const QString &key, const QVariant &value)
{
    if (savePreferenceIfChanged(key, value))
        return;
    qCWarning(lcApp) << "could not save preference" << key << "to" << preferences()->fileName();
    emit choiceNotSaved();
}

} // namespace kavorlent
