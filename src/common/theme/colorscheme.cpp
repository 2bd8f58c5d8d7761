/*
 * Keeps the colours in a hash from role name to colour and shares them with C++ and QML through
 * one object. The getters look their own name up in that hash, so a role it lacks reads as an
 * invalid QColor. setColors() swaps the whole hash together with the dark flag, and the one signal
 * it emits refreshes every property. The contrast and opacity helpers are static and work on their
 * arguments alone.
 */
#include "colorscheme.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kavorlent {

// The keys must match the names given to KAVORLENT_COLOR_ROLE letter for letter, as the getters
// find them by name. QColor(QRgb) ignores the alpha byte, so these six-digit values are opaque.
ColorScheme::ColorScheme()
{
    // Material 3 baseline light scheme (seed #6750A4) until the theme sets its own.
    m_colors = {
        { QStringLiteral("primary"), QColor(QRgb(0x6750A4)) },
        { QStringLiteral("onPrimary"), QColor(QRgb(0xFFFFFF)) },
        { QStringLiteral("primaryContainer"), QColor(QRgb(0xEADDFF)) },
        { QStringLiteral("onPrimaryContainer"), QColor(QRgb(0x21005D)) },
        { QStringLiteral("secondary"), QColor(QRgb(0x625B71)) },
        { QStringLiteral("onSecondary"), QColor(QRgb(0xFFFFFF)) },
        { QStringLiteral("secondaryContainer"), QColor(QRgb(0xE8DEF8)) },
        { QStringLiteral("onSecondaryContainer"), QColor(QRgb(0x1D192B)) },
        { QStringLiteral("tertiary"), QColor(QRgb(0x7D5260)) },
        { QStringLiteral("onTertiary"), QColor(QRgb(0xFFFFFF)) },
        { QStringLiteral("tertiaryContainer"), QColor(QRgb(0xFFD8E4)) },
        { QStringLiteral("onTertiaryContainer"), QColor(QRgb(0x31111D)) },
        { QStringLiteral("error"), QColor(QRgb(0xB3261E)) },
        { QStringLiteral("onError"), QColor(QRgb(0xFFFFFF)) },
        { QStringLiteral("errorContainer"), QColor(QRgb(0xF9DEDC)) },
        { QStringLiteral("onErrorContainer"), QColor(QRgb(0x410E0B)) },
        { QStringLiteral("background"), QColor(QRgb(0xFFFBFE)) },
        { QStringLiteral("onBackground"), QColor(QRgb(0x1C1B1F)) },
        { QStringLiteral("surface"), QColor(QRgb(0xFFFBFE)) },
        { QStringLiteral("onSurface"), QColor(QRgb(0x1C1B1F)) },
        { QStringLiteral("surfaceVariant"), QColor(QRgb(0xE7E0EC)) },
        { QStringLiteral("onSurfaceVariant"), QColor(QRgb(0x49454F)) },
        { QStringLiteral("outline"), QColor(QRgb(0x79747E)) },
        { QStringLiteral("outlineVariant"), QColor(QRgb(0xCAC4D0)) },
        { QStringLiteral("shadow"), QColor(QRgb(0x000000)) },
        { QStringLiteral("scrim"), QColor(QRgb(0x000000)) },
        { QStringLiteral("inverseSurface"), QColor(QRgb(0x313033)) },
        { QStringLiteral("onInverseSurface"), QColor(QRgb(0xF4EFF4)) },
        { QStringLiteral("inversePrimary"), QColor(QRgb(0xD0BCFF)) },
        { QStringLiteral("surfaceTint"), QColor(QRgb(0x6750A4)) },
    };
}

ColorScheme *ColorScheme::instance()
{
    // Owned by the application, so it goes before Qt itself does.
    static QPointer<ColorScheme> scheme;
    if (!scheme) {
        // The constructor takes no parent, so it is set in a second step. Once the application
        // deletes the object, the QPointer turns null instead of dangling.
        scheme = new ColorScheme;
        scheme->setParent(QCoreApplication::instance());
    }
    return scheme;
}

ColorScheme *ColorScheme::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the singleton and delete it with itself, while C++
    // still shares it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

namespace {

// Undoes the sRGB curve of each channel before weighting, because luminance adds up only in linear
// light. The weights sum to 1, so black gives 0 and white 1; a grey with channels at 0.5 gives
// about 0.214. Alpha plays no part.
double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

} // namespace

// Replaces the opacity rather than multiplying it: a colour already at 0.5 given 0.5 stays at 0.5,
// not 0.25.
QColor ColorScheme::alpha(const QColor &color, double alpha)
{
    QColor tinted = color;
    tinted.setAlphaF(static_cast<float>(alpha));
    return tinted;
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 also
// keeps the divisor above zero for black: the 0.5 grey on black gives 0.264 / 0.05, about 5.3.
double ColorScheme::contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void ColorScheme::setColors(const QHash<QString, QColor> &colors, bool dark)
{
    if (colors == m_colors && dark == m_dark)
        return;
    // Nothing is merged with the old table, so the caller must pass all the roles.
    m_colors = colors;
    m_dark = dark;
    emit colorsChanged();
}

} // namespace kavorlent
