/*
 * Turns a seed colour into the named colours of a light or dark scheme, and finds such a seed in a
 * picture. Both ways go through hue, chroma and tone: a seed is split by hctFromRgb, its hue and
 * chroma shape the palettes, and each role is one palette at one tone. The picture search groups
 * pixels by hue and averages the strongest group into a colour that can serve as the seed. Nothing
 * is kept between calls.
 */
#include "schemegenerator.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kavorlent {

CorePalettes CorePalettes::fromSeed(QRgb seed)
{
    // The seed's own tone is dropped, so a dark and a light seed of equal hue and chroma give the
    // same scheme. A seed chroma of 20 is raised to 48 for the primary, while 70 stays 70. The
    // last palette, for errors, ignores the seed. The values fill CorePalettes by position, so
    // their order must follow its members.
    const Hct hct = hctFromRgb(seed);
    // A dull seed still gives a lively primary; the accents keep its hue quieter,
    // the tertiary turns 60 degrees away, and the neutrals keep only a tint of it.
    return { { hct.hue, std::max(48.0, hct.chroma) }, { hct.hue, 16.0 }, { hct.hue + 60.0, 24.0 },
        { hct.hue, 4.0 }, { hct.hue, 8.0 }, { 25.0, 84.0 } };
}

QHash<QString, QColor> schemeFromSeed(QRgb seed, bool dark)
{
    const CorePalettes p = CorePalettes::fromSeed(seed);
    // Light and dark use the same palettes at mirrored tones.
    const auto t = [dark](int light, int darkTone) { return dark ? darkTone : light; };
    const auto c = [](QRgb rgb) { return QColor(rgb); };
    // A role and its "on" role share a palette and differ in tone, which gives the contrast:
    // primary and onPrimary are 40 and 100 in light, 80 and 20 in dark, 60 apart both times.
    // Changing one tone means checking its partner.
    return {
        { QStringLiteral("primary"), c(p.primary.tone(t(40, 80))) },
        { QStringLiteral("onPrimary"), c(p.primary.tone(t(100, 20))) },
        { QStringLiteral("primaryContainer"), c(p.primary.tone(t(90, 30))) },
        { QStringLiteral("onPrimaryContainer"), c(p.primary.tone(t(10, 90))) },
        { QStringLiteral("secondary"), c(p.secondary.tone(t(40, 80))) },
        { QStringLiteral("onSecondary"), c(p.secondary.tone(t(100, 20))) },
        { QStringLiteral("secondaryContainer"), c(p.secondary.tone(t(90, 30))) },
        { QStringLiteral("onSecondaryContainer"), c(p.secondary.tone(t(10, 90))) },
        { QStringLiteral("tertiary"), c(p.tertiary.tone(t(40, 80))) },
        { QStringLiteral("onTertiary"), c(p.tertiary.tone(t(100, 20))) },
        { QStringLiteral("tertiaryContainer"), c(p.tertiary.tone(t(90, 30))) },
        { QStringLiteral("onTertiaryContainer"), c(p.tertiary.tone(t(10, 90))) },
        { QStringLiteral("error"), c(p.error.tone(t(40, 80))) },
        { QStringLiteral("onError"), c(p.error.tone(t(100, 20))) },
        { QStringLiteral("errorContainer"), c(p.error.tone(t(90, 30))) },
        { QStringLiteral("onErrorContainer"), c(p.error.tone(t(10, 90))) },
        { QStringLiteral("background"), c(p.neutral.tone(t(99, 10))) },
        { QStringLiteral("onBackground"), c(p.neutral.tone(t(10, 90))) },
        { QStringLiteral("surface"), c(p.neutral.tone(t(99, 10))) },
        { QStringLiteral("onSurface"), c(p.neutral.tone(t(10, 90))) },
        { QStringLiteral("surfaceVariant"), c(p.neutralVariant.tone(t(90, 30))) },
        { QStringLiteral("onSurfaceVariant"), c(p.neutralVariant.tone(t(30, 80))) },
        { QStringLiteral("outline"), c(p.neutralVariant.tone(t(50, 60))) },
        { QStringLiteral("outlineVariant"), c(p.neutralVariant.tone(t(80, 30))) },
        { QStringLiteral("shadow"), c(p.neutral.tone(0)) },
        { QStringLiteral("scrim"), c(p.neutral.tone(0)) },
        { QStringLiteral("inverseSurface"), c(p.neutral.tone(t(20, 90))) },
        { QStringLiteral("onInverseSurface"), c(p.neutral.tone(t(95, 20))) },
        { QStringLiteral("inversePrimary"), c(p.primary.tone(t(80, 40))) },
        { QStringLiteral("surfaceTint"), c(p.primary.tone(t(40, 80))) },
    };
}

QRgb seedFromPicture(const QImage &picture, QRgb fallback)
{
    if (picture.isNull())
        return fallback;
    // A small copy carries the same colours and keeps the work short.
    const QImage small = picture.scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);

    constexpr int bins = 36;
    struct Bin {
        double weight = 0.0;
        double x = 0.0, y = 0.0, chroma = 0.0, tone = 0.0;
    };
    std::array<Bin, bins> hues {};
    for (int row = 0; row < small.height(); ++row) {
        // The cast relies on the conversion to Format_ARGB32 above, which stores one QRgb per
        // pixel.
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(row));
        for (int col = 0; col < small.width(); ++col) {
            if (qAlpha(line[col]) < 128)
                continue;
            const Hct hct = hctFromRgb(line[col]);
            // Greys, near-blacks and near-whites say nothing about the picture's colour.
            if (hct.chroma < 15.0 || hct.tone < 10.0 || hct.tone > 95.0)
                continue;
            // Vivid pixels count for more: the eye takes a picture's colour from its
            // lively parts more than from a wide dull background.
            const double weight = hct.chroma;
            // Each bin spans 10 degrees, so hue 47 falls in bin 4; the remainder keeps the index
            // inside the array.
            Bin &bin = hues[static_cast<int>(hct.hue / (360.0 / bins)) % bins];
            // Hue is summed as a vector because it wraps: 350 and 10 degrees average to 0 this
            // way, not to 180.
            const double radians = hct.hue * std::numbers::pi / 180.0;
            bin.weight += weight;
            bin.x += weight * std::cos(radians);
            bin.y += weight * std::sin(radians);
            bin.chroma += weight * hct.chroma;
            bin.tone += weight * hct.tone;
        }
    }

    // Neighbouring bins count together, so a hue lying on a bin edge is not split.
    int best = -1;
    double bestWeight = 0.0;
    for (int i = 0; i < bins; ++i) {
        const double weight
            = hues[(i + bins - 1) % bins].weight + hues[i].weight + hues[(i + 1) % bins].weight;
        // Bins without weight never win, so best stays -1 when no pixel counted, and the divisions
        // by sum.weight below never meet zero.
        if (weight > bestWeight) {
            best = i;
            bestWeight = weight;
        }
    }
    if (best < 0)
        return fallback;

    Bin sum;
    // Adding bins - 1 avoids a negative index: for best 0 this visits bins 35, 0 and 1.
    for (int i : { best + bins - 1, best, best + 1 }) {
        const Bin &bin = hues[i % bins];
        sum.weight += bin.weight;
        sum.x += bin.x;
        sum.y += bin.y;
        sum.chroma += bin.chroma;
        sum.tone += bin.tone;
    }
    // atan2 gives negative angles for the upper half of the circle, so -10 becomes 350 below.
    const double hue = std::atan2(sum.y, sum.x) * 180.0 / std::numbers::pi;
    return rgbFromHct(
        hue < 0.0 ? hue + 360.0 : hue, sum.chroma / sum.weight, sum.tone / sum.weight);
}

} // namespace kavorlent
