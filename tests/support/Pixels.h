#pragma once

#include <QImage>
#include <QRect>

// How many pixels of the image (or of `area` in it) have exactly this colour;
// `bounds`, when given, grows to hold each of them.
int countPixels(const QImage &image, QRgb colour, QRect area = {}, QRect *bounds = nullptr);

// The contrast ratio, as WCAG 2 defines it, between the area's most common
// colour (its background) and the colour farthest from it in luminance that
// covers at least `minimum` pixels (its text): 1 when the text cannot be seen.
double contrastIn(const QImage &image, QRect area, int minimum = 4);
