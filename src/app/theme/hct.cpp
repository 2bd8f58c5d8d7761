#include "hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kavorlent {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
        m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
        m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

Mat3 inverse(const Mat3 &m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return { { { (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det,
                   (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
                   (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det },
        { (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det,
            (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det },
        { (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det,
            (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det } } };
}

// Linear sRGB (0..1) to CIE XYZ (0..100 scale divided by 100), IEC 61966-2-1 primaries, D65.
constexpr Mat3 kLinearSrgbToXyz = { { { 0.41233895, 0.35762064, 0.18051042 },
    { 0.2126, 0.7152, 0.0722 }, { 0.01932141, 0.11916382, 0.95034478 } } };

// XYZ to the sharpened cone space of CAM16 (Li et al., 2017).
constexpr Mat3 kXyzToCam16 = { { { 0.401288, 0.650173, -0.051461 },
    { -0.250268, 1.204414, 0.045854 }, { -0.002079, 0.048952, 0.953127 } } };

constexpr Vec3 kWhiteD65 = { 95.047, 100.0, 108.883 };
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double linearized(int component)
{
    const double c = component / 255.0;
    return c <= 0.040449936 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int delinearized(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

double degrees(double radians)
{
    const double d = radians * 180.0 / std::numbers::pi;
    return d < 0.0 ? d + 360.0 : (d >= 360.0 ? d - 360.0 : d);
}

// The constants of CAM16 for the viewing conditions HCT is defined in.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, z;
    Vec3 rgbD;
    Mat3 cam16ToXyz;
    Mat3 xyzToLinearSrgb;

    static const ViewingConditions &standard()
    {
        static const ViewingConditions conditions = make();
        return conditions;
    }

    // Cone response after adaptation and compression, kept signed.
    double compressed(double component) const
    {
        const double f = std::pow(fl * std::abs(component) / 100.0, 0.42);
        return std::copysign(400.0 * f / (f + 27.13), component);
    }

private:
    static ViewingConditions make()
    {
        ViewingConditions v {};
        const double adaptingLuminance = (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0;
        const double backgroundY = yFromLstar(50.0);
        // Average surround.
        const double f = 1.0;
        v.c = 0.69;
        v.nc = f;
        const Vec3 rgbW = multiply(kXyzToCam16, kWhiteD65);
        const double d = std::clamp(
            f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            v.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        v.fl = k4 * adaptingLuminance
            + 0.1 * (1.0 - k4) * (1.0 - k4) * std::cbrt(5.0 * adaptingLuminance);
        v.n = backgroundY / kWhiteD65[1];
        v.z = 1.48 + std::sqrt(v.n);
        v.nbb = 0.725 / std::pow(v.n, 0.2);
        v.ncb = v.nbb;
        Vec3 aw {};
        for (int i = 0; i < 3; ++i)
            aw[i] = v.compressed(v.rgbD[i] * rgbW[i]);
        // The 0.305 offset of the achromatic response cancels the 0.1 that the
        // classic compression adds to each cone, so both are left out.
        v.aw = (2.0 * aw[0] + aw[1] + 0.05 * aw[2]) * v.nbb;
        v.cam16ToXyz = inverse(kXyzToCam16);
        Mat3 toXyz = kLinearSrgbToXyz;
        for (auto &row : toXyz)
            for (double &x : row)
                x *= 100.0;
        v.xyzToLinearSrgb = inverse(toXyz);
        return v;
    }
};

struct Cam16 {
    double j, chroma, hue;
};

Cam16 cam16FromXyz(const Vec3 &xyz)
{
    const ViewingConditions &vc = ViewingConditions::standard();
    const Vec3 cone = multiply(kXyzToCam16, xyz);
    Vec3 adapted {};
    for (int i = 0; i < 3; ++i)
        adapted[i] = vc.compressed(vc.rgbD[i] * cone[i]);
    const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
    const double hue = degrees(std::atan2(b, a));
    const double achromatic = p2 * vc.nbb;
    const double j = 100.0 * std::pow(achromatic / vc.aw, vc.c * vc.z);
    const double eccentricity = 0.25 * (std::cos(hue * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double t
        = (50000.0 / 13.0 * vc.nc * vc.ncb * eccentricity * std::hypot(a, b)) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return { j, alpha * std::sqrt(j / 100.0), hue };
}

// XYZ of the colour with this CAM16 lightness, chroma and hue; false when no
// physically meaningful colour has them.
bool xyzFromCam16(double j, double chroma, double hue, Vec3 &xyz)
{
    const ViewingConditions &vc = ViewingConditions::standard();
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double h = hue * std::numbers::pi / 180.0;
    const double eccentricity = 0.25 * (std::cos(h + 2.0) + 3.8);
    const double achromatic = vc.aw * std::pow(j / 100.0, 1.0 / (vc.c * vc.z));
    const double p1 = eccentricity * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = achromatic / vc.nbb;
    const double hSin = std::sin(h);
    const double hCos = std::cos(h);
    const double denominator = 23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin;
    if (denominator <= 0.0)
        return false;
    const double gamma = 23.0 * (p2 + 0.305) * t / denominator;
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const Vec3 adapted = { (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
        (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0 };
    Vec3 cone {};
    for (int i = 0; i < 3; ++i) {
        const double r = std::abs(adapted[i]);
        if (r >= 400.0)
            return false;
        const double base = std::pow(27.13 * r / (400.0 - r), 1.0 / 0.42);
        cone[i] = std::copysign(100.0 / vc.fl * base, adapted[i]) / vc.rgbD[i];
    }
    xyz = multiply(vc.cam16ToXyz, cone);
    return true;
}

// Linear sRGB of the colour with this hue, chroma and luminance Y, when sRGB can show it.
bool linearSrgbAt(double hue, double chroma, double y, Vec3 &linear)
{
    // Y grows with J at fixed hue and chroma; where the model has no colour the
    // lightness is too low for that chroma, so the search moves up.
    double low = 0.0;
    double high = 100.0;
    Vec3 xyz {};
    for (int i = 0; i < 64; ++i) {
        const double mid = (low + high) / 2.0;
        if (!xyzFromCam16(mid, chroma, hue, xyz) || xyz[1] < y)
            low = mid;
        else
            high = mid;
    }
    if (!xyzFromCam16(high, chroma, hue, xyz) || std::abs(xyz[1] - y) > 1e-6 * std::max(1.0, y))
        return false;
    linear = multiply(ViewingConditions::standard().xyzToLinearSrgb, xyz);
    constexpr double slack = 1e-9;
    return std::all_of(
        linear.begin(), linear.end(), [](double c) { return c >= -slack && c <= 1.0 + slack; });
}

Cam16 cam16FromLinear(const Vec3 &linear)
{
    Vec3 xyz = multiply(kLinearSrgbToXyz, linear);
    for (double &c : xyz)
        c *= 100.0;
    return cam16FromXyz(xyz);
}

double hueDistance(double from, double to)
{
    const double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
    return d;
}

// Near black and white no colour of the tone may lie on the hue's line from the
// model's neutral. Walks the rim of the tone's slice of the sRGB cube instead: the
// colour on it with this hue and the chroma nearest the wish or, when the hue does
// not occur on the rim at all, the colour closest to the wished hue and chroma.
Vec3 edgeColorNearest(double hue, double chroma, double y)
{
    const Vec3 weight = kLinearSrgbToXyz[1];
    const double target = y / 100.0;
    // Corners of the slice: where the plane of equal luminance cuts the cube's edges.
    std::vector<Vec3> corners;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int cu = 0; cu < 2; ++cu) {
            for (int cv = 0; cv < 2; ++cv) {
                Vec3 p {};
                p[u] = cu;
                p[v] = cv;
                p[axis] = (target - weight[u] * cu - weight[v] * cv) / weight[axis];
                if (p[axis] >= 0.0 && p[axis] <= 1.0)
                    corners.push_back(p);
            }
        }
    }
    if (corners.empty())
        return { target, target, target };
    Vec3 centre {};
    for (const Vec3 &p : corners)
        for (int i = 0; i < 3; ++i)
            centre[i] += p[i] / corners.size();
    std::sort(corners.begin(), corners.end(), [&centre](const Vec3 &a, const Vec3 &b) {
        return std::atan2(a[2] - centre[2], a[0] - centre[0])
            < std::atan2(b[2] - centre[2], b[0] - centre[0]);
    });

    const auto along = [](const Vec3 &a, const Vec3 &b, double t) {
        return Vec3 { a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
            a[2] + (b[2] - a[2]) * t };
    };
    const double radians = hue * std::numbers::pi / 180.0;
    const double wishA = chroma * std::cos(radians);
    const double wishB = chroma * std::sin(radians);
    const auto distance = [&](const Cam16 &cam) {
        const double r = cam.hue * std::numbers::pi / 180.0;
        return std::hypot(cam.chroma * std::cos(r) - wishA, cam.chroma * std::sin(r) - wishB);
    };

    constexpr int steps = 200;
    Vec3 closest = corners.front();
    double closestDistance = std::numeric_limits<double>::max();
    Vec3 crossing {};
    double crossingChroma = -1.0;
    for (size_t edge = 0; edge < corners.size(); ++edge) {
        const Vec3 &a = corners[edge];
        const Vec3 &b = corners[(edge + 1) % corners.size()];
        double previousT = 0.0;
        double previous = hueDistance(hue, cam16FromLinear(a).hue);
        for (int step = 0; step <= steps; ++step) {
            const double t = double(step) / steps;
            const Cam16 cam = cam16FromLinear(along(a, b, t));
            if (distance(cam) < closestDistance) {
                closestDistance = distance(cam);
                closest = along(a, b, t);
            }
            const double d = hueDistance(hue, cam.hue);
            if (step > 0 && (d >= 0.0) != (previous >= 0.0) && std::abs(d) < 90.0
                && std::abs(previous) < 90.0) {
                double lo = previousT;
                double hi = t;
                for (int i = 0; i < 40; ++i) {
                    const double mid = (lo + hi) / 2.0;
                    const bool sameSide
                        = (hueDistance(hue, cam16FromLinear(along(a, b, mid)).hue) >= 0.0)
                        == (previous >= 0.0);
                    (sameSide ? lo : hi) = mid;
                }
                const Vec3 found = along(a, b, lo);
                const Cam16 foundCam = cam16FromLinear(found);
                // Only a true pass through the hue, not a jump across the neutral.
                if (std::abs(hueDistance(hue, foundCam.hue)) < 0.5
                    && (crossingChroma < 0.0
                        || std::abs(foundCam.chroma - chroma)
                            < std::abs(crossingChroma - chroma))) {
                    crossing = found;
                    crossingChroma = foundCam.chroma;
                }
            }
            previous = d;
            previousT = t;
        }
    }
    return crossingChroma >= 0.0 ? crossing : closest;
}

QRgb rgbFromLinear(const Vec3 &linear)
{
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

} // namespace

double yFromLstar(double lstar)
{
    const double ft = (lstar + 16.0) / 116.0;
    const double ft3 = ft * ft * ft;
    return 100.0 * (ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa);
}

double lstarFromY(double y)
{
    const double ratio = y / 100.0;
    return ratio <= kEpsilon ? kKappa * ratio : 116.0 * std::cbrt(ratio) - 16.0;
}

Hct hctFromRgb(QRgb color)
{
    Vec3 linear = { linearized(qRed(color)), linearized(qGreen(color)), linearized(qBlue(color)) };
    Vec3 xyz = multiply(kLinearSrgbToXyz, linear);
    for (double &c : xyz)
        c *= 100.0;
    const Cam16 cam = cam16FromXyz(xyz);
    return { cam.hue, cam.chroma, lstarFromY(xyz[1]) };
}

QRgb rgbFromHct(double hue, double chroma, double tone)
{
    if (tone <= 0.0)
        return qRgb(0, 0, 0);
    if (tone >= 100.0)
        return qRgb(255, 255, 255);
    hue = std::fmod(hue, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    const double y = yFromLstar(tone);
    const Vec3 grey = { y / 100.0, y / 100.0, y / 100.0 };
    if (chroma <= 0.0)
        return rgbFromLinear(grey);

    Vec3 linear {};
    if (linearSrgbAt(hue, chroma, y, linear))
        return rgbFromLinear(linear);
    // Out of gamut: the largest chroma sRGB shows at this hue and tone. The colours
    // inside form one stretch of chroma from 0 outward, except near black and
    // white, where the model's neutral itself lies outside sRGB.
    Vec3 best {};
    if (!linearSrgbAt(hue, 0.0, y, best))
        return rgbFromLinear(edgeColorNearest(hue, chroma, y));
    double low = 0.0;
    double high = chroma;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2.0;
        if (linearSrgbAt(hue, mid, y, linear)) {
            low = mid;
            best = linear;
        } else {
            high = mid;
        }
    }
    return rgbFromLinear(best);
}

} // namespace kavorlent
