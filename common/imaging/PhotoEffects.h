#pragma once

#include <QImage>

// The photo editor's effects, each a plain function of a picture: it returns a new
// picture in ARGB32 and leaves the one given as it was. A null picture, or one the
// picture library cannot work on, gives a null picture. The settings that change
// nothing (a swirl of 0 degrees, a gamma of 1...) give the picture back unchanged.
namespace imaging {

// By the picture library:

// Pixels turned about the centre: the given degrees at the centre, fading to none at
// the edge of the largest circle the picture holds. Negative degrees turn the other way.
QImage swirled(const QImage &image, double degrees);
// Pulled towards the centre (amount 1 to 100, as a share of the radius) or pushed out
// from it (-1 to -100).
QImage pinched(const QImage &image, int amount);
// Edges raised as in a relief, grey where the picture is flat.
QImage embossed(const QImage &image);
// A light blur: a Gaussian of one pixel's spread over the nearest pixels.
QImage gaussianBlurred(const QImage &image);
// Each channel raised to 1 / gamma: above 1 lighter, below 1 darker.
QImage gammaCorrected(const QImage &image, double gamma);
// A sine wave across the picture: rows shifted up and down by up to amplitude pixels,
// repeating every wavelength pixels; direction 1 makes columns shift sideways instead.
// The picture keeps its size.
QImage rippled(const QImage &image, int amplitude, int wavelength, int direction);
// Hue turned, saturation and luminance raised or lowered, each by -100 to 100 per
// cent (a hue of 100 turns it all the way round).
QImage hslAdjusted(const QImage &image, int hue, int saturation, int luminance);
// Turned clockwise by degrees; a turn that is no quarter turn widens the picture to
// hold the turned one and fills the corners white.
QImage turned(const QImage &image, double degrees);

// Our own:

// Every channel turned to its opposite (255 - value).
QImage negative(const QImage &image);
// Every channel above the threshold (0 to 255) turned to its opposite; those at or
// below it stay. 255 changes nothing.
QImage solarized(const QImage &image, int threshold);
// Each channel kept to `levels` evenly spaced values (2 to 255).
QImage posterized(const QImage &image, int levels);
// Seen through a lens over the largest ellipse the picture holds: convex enlarges the
// middle, concave shrinks it. Outside the ellipse nothing moves.
QImage parabolic(const QImage &image, bool concave);
// Red, green and blue each raised or lowered by the amount given (-255 to 255), and
// kept within 0 to 255.
QImage colourBalanced(const QImage &image, int red, int green, int blue);
// About `percent` of the pixels (0 to 100) get each channel moved by a random amount
// of at most `spread`; the same seed gives the same noise.
QImage noisy(const QImage &image, int percent, int spread, quint32 seed);
// The picture mixed with a softened copy of itself: 0 per cent leaves it, 100 gives
// the softened copy.
QImage blended(const QImage &image, int percent);

}  // namespace imaging
