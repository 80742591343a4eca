/*
 * Computes WCAG relative luminance and contrast ratio. readableOn and subdued each run 20
 * bisection steps along a straight RGB mix: one finds the least shift towards black or white that
 * reaches a ratio, the other the furthest fade towards the background that keeps it. Each mixed
 * colour is rounded to 8-bit channels before its ratio is judged.
 */
#include "platform/Contrast.h"

#include <cmath>

namespace Contrast {

namespace {
double channel(double value)
{
    // Decodes sRGB: values up to 0.04045 are linear, and 0.5, for example, becomes about 0.214.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Rounded to the 8 bits a channel is painted with, so that a ratio promised is a ratio shown.
QColor mix(const QColor& a, const QColor& b, double towardsB)
{
    return QColor(QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * towardsB),
                                   float(a.greenF() + (b.greenF() - a.greenF()) * towardsB),
                                   float(a.blueF() + (b.blueF() - a.blueF()) * towardsB))
                      .rgb());
}
} // namespace

double ratio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // Putting the larger luminance on top keeps the ratio at least 1 whichever colour is lighter;
    // white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& foreground, const QColor& background, double minimum)
{
    const QColor opaque = foreground.toRgb();
    if (ratio(opaque, background) >= minimum)
        return opaque;
    // Black and white give equal contrast near luminance 0.179. Above 0.18 black contrasts more,
    // so the search heads for black.
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // The least change that reads: a search between the colour itself and black or white.
    double low = 0, high = 1;
    // high only ever moves to a mix that passes, so after 20 halvings it lies within about a
    // millionth of the least passing fraction. If no mix passes, it stays 1 and the result is
    // black or white itself.
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (ratio(mix(opaque, end, middle), background) >= minimum)
            high = middle;
        else
            low = middle;
    }
    return mix(opaque, end, high);
}

QColor subdued(const QColor& ink, const QColor& background, double minimum)
{
    const QColor opaque = ink.toRgb();
    // Ink already at or below the minimum cannot fade any further, so it is pushed away from the
    // background instead.
    if (ratio(opaque, background) <= minimum)
        return readableOn(opaque, background, minimum);
    // The furthest fade towards the background that still reads.
    double low = 0, high = 1;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        // Here low keeps the passing side, the reverse of readableOn, because mixing further
        // lowers the contrast.
        if (ratio(mix(opaque, background, middle), background) >= minimum)
            low = middle;
        else
            high = middle;
    }
    return mix(opaque, background, low);
}

QColor errorRed(const QColor& background)
{
    return readableOn(QColor(255, 59, 48), background);
}

QColor over(const QColor& color, qreal opacity, const QColor& background)
{
    // The colour's own alpha multiplies the opacity, so opacity 0.5 on a half-transparent colour
    // mixes a quarter of it over the background.
    const qreal alpha = opacity * color.alphaF();
    return mix(background.toRgb(), color.toRgb(), alpha);
}

} // namespace Contrast
