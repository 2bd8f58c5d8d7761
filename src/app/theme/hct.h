#pragma once

#include <QRgb>

namespace kavorlent {

// A colour as hue and chroma of CAM16 (standard viewing conditions: D65 white,
// background of L* 50, average surround) and tone, the CIE L* of the colour.
// Tone is what decides contrast, so a palette varies tone at fixed hue and chroma.
struct Hct {
    double hue = 0.0; // degrees, [0, 360)
    double chroma = 0.0;
    double tone = 0.0; // 0 black .. 100 white
};

Hct hctFromRgb(QRgb color);

// The sRGB colour of exactly this hue and tone whose chroma is the requested one,
// or the largest that sRGB can show at that hue and tone when it cannot show it.
QRgb rgbFromHct(double hue, double chroma, double tone);

// CIE L* <-> relative luminance Y on the 0..100 scale.
double lstarFromY(double y);
double yFromLstar(double lstar);

} // namespace kavorlent
