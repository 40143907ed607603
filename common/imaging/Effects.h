#pragma once

#include <QImage>

// Picture effects as plain functions of a picture: each returns a new picture in
// ARGB32 and leaves the one given as it was; a null picture gives a null picture.
// The picture editors of the utility and the photo program apply them step by step.
namespace imaging {

// Adds percent of the full scale to each colour channel (a negative percent darkens).
QImage brightened(const QImage &image, int percent);
// Moves each channel away from mid-grey by percent of its distance (a negative
// percent brings it nearer).
QImage contrasted(const QImage &image, int percent);
// Passes of a 3 x 3 sharpening filter (centre 5, sides -1).
QImage sharpened(const QImage &image, int passes);
// Passes of a 3 x 3 averaging filter.
QImage softened(const QImage &image, int passes);
// Each pixel the average of the square of pixels within radius of it.
QImage blurred(const QImage &image, int radius);
// A 3 x 3 filter whose top, middle and bottom rows weigh top, middle and bottom; the
// weights are shared out so that the picture keeps its brightness. Weights that add
// up to nothing leave the picture as it is.
QImage matrixFiltered(const QImage &image, int top, int middle, int bottom);

// Upside down.
QImage flipped(const QImage &image);
// Left to right.
QImage mirrored(const QImage &image);
// Turned clockwise by degrees; quarter turns are exact, other angles widen the
// picture to hold the turned one and fill the corners white.
QImage rotated(const QImage &image, double degrees);
// Swirled about its centre: quarterTurns quarter turns at the centre, fading to none
// at the edge of the largest circle the picture holds, the faster the larger falloff.
QImage twisted(const QImage &image, int quarterTurns, int falloff);
// A picture of width x height covered with copies of the picture from its top left.
QImage tiled(const QImage &image, int width, int height);
// The part of width x height at left, top, cut to the picture; null when nothing of
// the picture lies there.
QImage cropped(const QImage &image, int left, int top, int width, int height);
// The picture stretched to width x height (at least one pixel each way).
QImage resized(const QImage &image, int width, int height);

}  // namespace imaging
