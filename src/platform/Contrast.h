#pragma once

#include <QColor>

// Legibility of text over a background, as the WCAG measures it.
namespace Contrast {

// The contrast ratio of two opaque colours, from 1 (none) to 21 (black on white).
double ratio(const QColor& a, const QColor& b);

// `foreground` as text over `background`: itself when it reads well enough, otherwise the same
// hue darkened (on a light background) or lightened (on a dark one) just enough to reach
// `minimum`. Accent colours stay recognisable and every text stays readable.
QColor readableOn(const QColor& foreground, const QColor& background, double minimum = 4.5);

// A quiet colour over `background` for what must still be seen (a separator, a switch's track,
// a disabled button's text): `ink`, the colour of text there, faded towards the background only
// as far as keeps `minimum`. Used where a palette's own "mid" colour can vanish into a dark
// background.
QColor subdued(const QColor& ink, const QColor& background, double minimum);

// The red of an error line, readable as small type over `background`, light or dark.
QColor errorRed(const QColor& background);

// `color` at `opacity` laid over the opaque `background`.
QColor over(const QColor& color, qreal opacity, const QColor& background);

} // namespace Contrast
