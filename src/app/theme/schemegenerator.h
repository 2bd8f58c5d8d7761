#pragma once

#include "hct.h"

#include <QColor>
#include <QHash>
#include <QString>

class QImage;

namespace kavorlent {

// All tones of one hue and chroma; tone 0 is black and tone 100 white.
struct TonalPalette {
    double hue = 0.0;
    double chroma = 0.0;

    QRgb tone(double t) const { return rgbFromHct(hue, chroma, t); }
};

// The five palettes a scheme draws its roles from, all derived from one seed colour.
struct CorePalettes {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    static CorePalettes fromSeed(QRgb seed);
};

// The Material 3 colour roles (by the names ColorScheme uses) of a light or dark
// scheme built from a seed colour.
QHash<QString, QColor> schemeFromSeed(QRgb seed, bool dark);

// The seed colour of a picture: its main lively hue, each pixel counting by its
// chroma. A picture without any (grey, nearly black or white) gives the fallback.
QRgb seedFromPicture(const QImage &picture, QRgb fallback);

} // namespace kavorlent
